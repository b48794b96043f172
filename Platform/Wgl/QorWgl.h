// OpenGL-context and font calls in Windows shape: the context current on the
// thread (whoever made it current), a device context standing for it, font
// objects on FreeType and fontconfig, text measuring, and glyphs turned into
// bitmap or outline display lists. Logical resolution is 96 dots per inch.
#ifndef QOR_WGL_H
#define QOR_WGL_H

#include "QorWglCalls.h"
#include "QorWin32Gdi.h"

// The context current on this thread (EGL or GLX underneath); null when none.
HGLRC wglGetCurrentContext();
// A device context that stands for the current context (one per context,
// kept for the life of the process); null when no context is current.
HDC wglGetCurrentDC();

// Font objects. Face names of the common Windows fonts map to metric-
// compatible free fonts. Null (last error set) when no font can be opened.
HFONT CreateFontIndirectA(const LOGFONTA* description);
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char* face);
// Selects a font into a device context; returns the previous font (null for
// the context's default font), or null when either handle is not valid.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Deletes a font; a context that has it selected falls back to its default.
BOOL DeleteObject(HGDIOBJ object);
// The description a font was made from; 0 when the handle is not a font.
int GetObjectA(HGDIOBJ object, int bytes, void* out);

// LOGPIXELSX and LOGPIXELSY are 96 for a valid context; 0 for a null or
// unknown one, or another index.
int GetDeviceCaps(HDC dc, int index);
// Width: the sum of the characters' advances; height: the font's cell height
// (ascent plus descent), in pixels of the selected font.
BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size);

// Display lists listBase .. listBase + count - 1 for the characters first ..
// first + count - 1 of the selected font, made in the current OpenGL context.
// Bitmaps: one glBitmap each with its origin on the baseline and the cell
// advance as raster move.
BOOL wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase);
// Outlines in em units (the em is 1.0), in the xy plane at z = 0, extruded
// towards -z by extrusion; polygons with normals and side walls, or line
// loops. Each list ends by moving x by the cell advance. metrics (count
// entries, may be null) receives each glyph's box and advance.
BOOL wglUseFontOutlinesA(HDC dc, DWORD first, DWORD count, DWORD listBase, FLOAT deviation,
                         FLOAT extrusion, int format, GLYPHMETRICSFLOAT* metrics);

// The font dialog. Until a window layer installs a chooser it reports a
// cancelled dialog (FALSE) without touching the record.
typedef BOOL (*QorChooseFontFunction)(CHOOSEFONTA* record);
BOOL ChooseFontA(CHOOSEFONTA* record);
// Installs the chooser (null restores the cancelled default); returns the old one.
QorChooseFontFunction QorSetFontChooser(QorChooseFontFunction chooser);
// Asks the window layer to redraw a font dialog's owner after a change;
// nothing happens until a window layer installs its redraw.
typedef void (*QorRedrawOwnerFunction)(HWND owner);
void QorRedrawFontOwner(HWND owner);
QorRedrawOwnerFunction QorSetFontOwnerRedraw(QorRedrawOwnerFunction redraw);

#endif
