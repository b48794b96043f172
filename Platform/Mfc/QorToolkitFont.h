// A GDI font as the toolkit font its native controls show: the same mapped
// family, pixel height, weight and style. Internal to the window layer.
#ifndef QOR_TOOLKIT_FONT_H
#define QOR_TOOLKIT_FONT_H

#include "QorGdi.h"

#include <wx/font.h>

// wxNullFont for a handle that is no font.
wxFont QorToolkitFontOf(HFONT font);

#endif
