// A packed DIB in a global block as a toolkit image, for the clipboard and
// drag and drop. Internal to the window layer.
#ifndef QOR_DIB_IMAGE_H
#define QOR_DIB_IMAGE_H

#include "QorWin32.h"

class wxImage;

// 24- or 32-bit DIBs with rows padded to four bytes; false for anything else.
bool QorDibBlockToImage(HANDLE block, wxImage& image);

#endif
