// OpenGL on memory DCs holding a DIB section: the pixel formats are the
// surfaceless EGL configurations that draw to pbuffers, described as
// drawing to bitmaps; a context draws into a pbuffer of the DIB's size, a
// real default framebuffer with a back buffer, and needs no display.
// Internal to the WGL calls.
#ifndef QOR_WGL_BITMAP_CONTEXTS_H
#define QOR_WGL_BITMAP_CONTEXTS_H

#include "QorWglCalls.h"

// A memory DC of ours with a 24- or 32-bit DIB section selected.
bool QorIsBitmapGLDC(HDC dc);
// A context made by QorBitmapCreateContext and not yet deleted.
bool QorIsBitmapGLContext(HGLRC context);

int QorBitmapChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request);
BOOL QorBitmapSetPixelFormat(HDC dc, int format);
int QorBitmapGetPixelFormat(HDC dc);
int QorBitmapDescribePixelFormat(int format, UINT bytes, PIXELFORMATDESCRIPTOR* description);
HGLRC QorBitmapCreateContext(HDC dc);
BOOL QorBitmapDeleteContext(HGLRC context);
BOOL QorBitmapMakeCurrent(HDC dc, HGLRC context);

#endif
