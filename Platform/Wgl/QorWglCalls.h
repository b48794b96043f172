// OpenGL on windows in WGL's shape: pixel formats are the screen's GLX
// frame-buffer configurations (RGBA, 8-bit channels, with a visual, no
// multisampling) numbered from 1 in a fixed order, chosen by the closest
// match; one format per window. Contexts are made on their first
// wglMakeCurrent, so wglShareLists before that shares. Swap interval, the
// WGL extension string, swaps of several windows and buffer regions.
#ifndef QOR_WGL_CALLS_H
#define QOR_WGL_CALLS_H

#include "QorWin32Gdi.h"

typedef uint16_t WORD;

struct PIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};
typedef PIXELFORMATDESCRIPTOR* LPPIXELFORMATDESCRIPTOR;

#define PFD_TYPE_RGBA 0
#define PFD_TYPE_COLORINDEX 1
#define PFD_MAIN_PLANE 0
#define PFD_OVERLAY_PLANE 1
#define PFD_UNDERLAY_PLANE (-1)
#define PFD_DOUBLEBUFFER 0x00000001u
#define PFD_STEREO 0x00000002u
#define PFD_DRAW_TO_WINDOW 0x00000004u
#define PFD_DRAW_TO_BITMAP 0x00000008u
#define PFD_SUPPORT_GDI 0x00000010u
#define PFD_SUPPORT_OPENGL 0x00000020u
#define PFD_GENERIC_FORMAT 0x00000040u
#define PFD_NEED_PALETTE 0x00000080u
#define PFD_NEED_SYSTEM_PALETTE 0x00000100u
#define PFD_SWAP_EXCHANGE 0x00000200u
#define PFD_SWAP_COPY 0x00000400u
#define PFD_SWAP_LAYER_BUFFERS 0x00000800u
#define PFD_GENERIC_ACCELERATED 0x00001000u
#define PFD_SUPPORT_DIRECTDRAW 0x00002000u
#define PFD_DEPTH_DONTCARE 0x20000000u
#define PFD_DOUBLEBUFFER_DONTCARE 0x40000000u
#define PFD_STEREO_DONTCARE 0x80000000u

// 0 when nothing fits (or the DC has no window); otherwise an index from 1.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request);
// Puts a GL drawable of the format over the DC's window; FALSE for a second
// format on the same window, an unknown index or a DC without a window.
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* request);
int GetPixelFormat(HDC dc);
// The number of formats; the record filled when the index is one of them.
int DescribePixelFormat(HDC dc, int format, UINT bytes, PIXELFORMATDESCRIPTOR* description);
BOOL SwapBuffers(HDC dc);

HGLRC wglCreateContext(HDC dc);
BOOL wglDeleteContext(HGLRC context);
// Releases whichever of EGL and GLX is current first. A context
// wglGetCurrentContext reported for another layer goes back on its own
// surfaces or drawable.
BOOL wglMakeCurrent(HDC dc, HGLRC context);
BOOL wglShareLists(HGLRC source, HGLRC target);
BOOL wglCopyContext(HGLRC source, HGLRC target, UINT mask);

typedef void (*PROC)();
PROC wglGetProcAddress(const char* name);

// The WGL extension functions, reached by their names through
// wglGetProcAddress (and through the extension library's entry points).
// WGL's extension string for the current context.
const char* QorWglGetExtensionsStringEXT();
const char* QorWglGetExtensionsStringARB(HDC dc);
// Interval 0 works where the host's swap control works or swaps never wait
// for the retrace (software renderers); other intervals need swap control.
BOOL QorWglSwapIntervalEXT(int interval);
int QorWglGetSwapIntervalEXT();

struct WGLSWAP {
    HDC hdc;
    UINT uiFlags;
};
#define WGL_SWAPMULTIPLE_MAX 16
#define WGL_SWAP_MAIN_PLANE 0x00000001u
// Swaps each entry; the result has bit i set for each entry swapped.
DWORD QorWglSwapMultipleBuffers(UINT count, const WGLSWAP* swaps);
BOOL wglSwapLayerBuffers(HDC dc, UINT planes);

// Buffer regions: rectangles of the colour, depth or stencil buffers kept
// in memory and drawn back (x, y: the lower-left corner in window pixels).
#define WGL_FRONT_COLOR_BUFFER_BIT_ARB 0x00000001u
#define WGL_BACK_COLOR_BUFFER_BIT_ARB 0x00000002u
#define WGL_DEPTH_BUFFER_BIT_ARB 0x00000004u
#define WGL_STENCIL_BUFFER_BIT_ARB 0x00000008u
HANDLE QorWglCreateBufferRegionARB(HDC dc, int layer, UINT type);
void QorWglDeleteBufferRegionARB(HANDLE region);
BOOL QorWglSaveBufferRegionARB(HANDLE region, int x, int y, int width, int height);
BOOL QorWglRestoreBufferRegionARB(HANDLE region, int x, int y, int width, int height, int xSource, int ySource);

// Whether buffer regions work on the current context.
bool QorBufferRegionsWork();
// Whether the WGL string lists WGL_EXT_swap_control on the current context
// (interval 0 can be had there).
bool QorSwapControlAvailable();
// Whether the host itself sets swap intervals on the current context (GLX's
// list, or an EGL context with a surface that takes the interval).
bool QorHostHasSwapControl();
// Whether the current context draws with one of Mesa's software renderers.
bool QorSoftwareRenderer();
// The names QOR_GL_HIDE_EXTENSIONS lists (blank-separated whole names) are
// dropped from every extension list of the layers.
bool QorExtensionHidden(const char* name);

#endif
