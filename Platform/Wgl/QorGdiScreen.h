// Figures of the X screen that device capabilities report: the bits a pixel
// of the root depth's pixmap format takes and the screen size. Internal to
// the GDI calls; without a display both are 0.
#ifndef QOR_GDI_SCREEN_H
#define QOR_GDI_SCREEN_H

#include "QorWin32Gdi.h"

int QorScreenBitsPerPixel();
SIZE QorScreenSize();

#endif
