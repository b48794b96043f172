// Windows-shaped GDI types our font and OpenGL code uses: device contexts,
// OpenGL contexts, font handles and descriptions, glyph metrics for outline
// lists and the font dialog record; plus MulDiv and the thread's last error.
#ifndef QOR_WIN32_GDI_H
#define QOR_WIN32_GDI_H

#include "QorWin32Gui.h"

#include <cstdint>

typedef uint8_t BYTE;
typedef char CHAR;
typedef float FLOAT;
typedef uint32_t COLORREF;

struct QorDeviceContextHandle;
typedef QorDeviceContextHandle* HDC;
struct QorGLContextHandle;
typedef QorGLContextHandle* HGLRC;
struct QorFontHandle;
typedef QorFontHandle* HFONT;
typedef void* HGDIOBJ;

#define LF_FACESIZE 32

// Device capabilities.
#define LOGPIXELSX 88
#define LOGPIXELSY 90

// Font weights, character sets, precisions and qualities.
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_NORMAL 400
#define FW_BOLD 700
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define OUT_TT_PRECIS 4
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define PROOF_QUALITY 2
#define DEFAULT_PITCH 0

// Formats of outline display lists.
#define WGL_FONT_LINES 0
#define WGL_FONT_POLYGONS 1

// Font dialog flags.
#define CF_SCREENFONTS 0x00000001u
#define CF_INITTOLOGFONTSTRUCT 0x00000040u
#define CF_EFFECTS 0x00000100u
#define CF_FORCEFONTEXIST 0x00010000u

// Last-error codes set by the font and context calls.
#define ERROR_SUCCESS 0u
#define ERROR_FILE_NOT_FOUND 2u
#define ERROR_INVALID_HANDLE 6u
#define ERROR_NOT_ENOUGH_MEMORY 8u
#define ERROR_INVALID_PARAMETER 87u

#define RGB(r, g, b)                                                                               \
    ((COLORREF)(((BYTE)(r)) | ((COLORREF)((BYTE)(g)) << 8) | ((COLORREF)((BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)((rgb)&0xFFu))
#define GetGValue(rgb) ((BYTE)(((rgb) >> 8) & 0xFFu))
#define GetBValue(rgb) ((BYTE)(((rgb) >> 16) & 0xFFu))

struct SIZE {
    LONG cx;
    LONG cy;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct LOGFONTA {
    LONG lfHeight;   // < 0 character height, > 0 cell height, 0 default (pixels)
    LONG lfWidth;
    LONG lfEscapement;  // tenths of a degree
    LONG lfOrientation; // tenths of a degree
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};

struct POINTFLOAT {
    FLOAT x;
    FLOAT y;
};

// Metrics of one outline glyph in em units (the font's em is 1.0).
struct GLYPHMETRICSFLOAT {
    FLOAT gmfBlackBoxX;
    FLOAT gmfBlackBoxY;
    POINTFLOAT gmfptGlyphOrigin; // upper left corner of the black box
    FLOAT gmfCellIncX;
    FLOAT gmfCellIncY;
};

struct CHOOSEFONTA {
    DWORD lStructSize;
    HWND hwndOwner;
    HDC hDC;
    LOGFONTA* lpLogFont;
    int iPointSize; // tenths of a point
    DWORD Flags;
    COLORREF rgbColors;
    LPARAM lCustData;
    int nSizeMin;
    int nSizeMax;
};

// a * b / c rounded to the nearest integer (halves away from zero) without
// overflow on the way; -1 when c is 0 or the result does not fit.
int MulDiv(int a, int b, int c);

// The calling thread's last error, set by the calls that document it.
DWORD GetLastError();
void SetLastError(DWORD code);

#endif
