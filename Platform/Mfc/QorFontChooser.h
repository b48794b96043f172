// The layer's font dialog behind ChooseFontA: faces (the Windows names the
// font mapper stands in for, and the installed families), style, size,
// underline, strike-out and the sixteen standard colours. Installed when the
// toolkit starts; without a display ChooseFontA keeps answering FALSE.
#ifndef QOR_FONT_CHOOSER_H
#define QOR_FONT_CHOOSER_H

#include "QorWin32Gdi.h"

// Control ids of the dialog.
enum {
    IDC_QOR_FONT_STRIKEOUT = 1040,
    IDC_QOR_FONT_UNDERLINE = 1041,
    IDC_QOR_FONT_FACE = 1136,
    IDC_QOR_FONT_STYLE = 1137,
    IDC_QOR_FONT_SIZE = 1138,
    IDC_QOR_FONT_COLOR = 1139,
};

// Opens on the record's LOGFONT and rgbColors. OK writes the face, height,
// weight, italic, underline and strike-out, iPointSize and rgbColors, and
// returns TRUE; Cancel and Escape write nothing and return FALSE.
BOOL QorChooseFontDialog(CHOOSEFONTA* record);

#endif
