// Entry points of the WGL extensions our programs call through this library:
// swap control, swapping several windows and buffer regions, filled from the
// WGL layer by QorULoadAllExt when the current context offers them.
// glWindowBackBufferHintEXT has no implementation here and stays null.
#ifndef QOR_WGL_ENTRIES_H
#define QOR_WGL_ENTRIES_H

#include <cstdint>

struct QorDeviceContextHandle;
struct WGLSWAP;

typedef int (*PFNWGLSWAPINTERVALEXTPROC)(int interval);
typedef int (*PFNWGLGETSWAPINTERVALEXTPROC)();
typedef uint32_t (*PFNWGLSWAPMULTIPLEBUFFERSPROC)(unsigned int count, const WGLSWAP* swaps);
typedef void* (*PFNWGLCREATEBUFFERREGIONARBPROC)(QorDeviceContextHandle* dc, int layer, unsigned int type);
typedef void (*PFNWGLDELETEBUFFERREGIONARBPROC)(void* region);
typedef int (*PFNWGLSAVEBUFFERREGIONARBPROC)(void* region, int x, int y, int width, int height);
typedef int (*PFNWGLRESTOREBUFFERREGIONARBPROC)(void* region, int x, int y, int width, int height, int xSource,
                                                int ySource);
typedef void (*PFNGLWINDOWBACKBUFFERHINTEXTPROC)();

#define QOR_GL_WGL_SWAP_CONTROL_ENTRIES(X)                                                                             \
    X(PFNWGLSWAPINTERVALEXTPROC, wglSwapIntervalEXT)                                                                   \
    X(PFNWGLGETSWAPINTERVALEXTPROC, wglGetSwapIntervalEXT)

#define QOR_GL_WGL_BUFFER_REGION_ENTRIES(X)                                                                            \
    X(PFNWGLCREATEBUFFERREGIONARBPROC, wglCreateBufferRegionARB)                                                       \
    X(PFNWGLDELETEBUFFERREGIONARBPROC, wglDeleteBufferRegionARB)                                                       \
    X(PFNWGLSAVEBUFFERREGIONARBPROC, wglSaveBufferRegionARB)                                                           \
    X(PFNWGLRESTOREBUFFERREGIONARBPROC, wglRestoreBufferRegionARB)

#define QOR_GL_WGL_ENTRIES(X)                                                                                          \
    QOR_GL_WGL_SWAP_CONTROL_ENTRIES(X)                                                                                 \
    QOR_GL_WGL_BUFFER_REGION_ENTRIES(X)                                                                                \
    X(PFNWGLSWAPMULTIPLEBUFFERSPROC, wglSwapMultipleBuffers)                                                           \
    X(PFNGLWINDOWBACKBUFFERHINTEXTPROC, glWindowBackBufferHintEXT)

#define QOR_GL_DECLARE_WGL_ENTRY(type, name) extern type name;
namespace QorGL {
QOR_GL_WGL_ENTRIES(QOR_GL_DECLARE_WGL_ENTRY)
}
#undef QOR_GL_DECLARE_WGL_ENTRY

#define wglSwapIntervalEXT QorGL::wglSwapIntervalEXT
#define wglGetSwapIntervalEXT QorGL::wglGetSwapIntervalEXT
#define wglSwapMultipleBuffers QorGL::wglSwapMultipleBuffers
#define wglCreateBufferRegionARB QorGL::wglCreateBufferRegionARB
#define wglDeleteBufferRegionARB QorGL::wglDeleteBufferRegionARB
#define wglSaveBufferRegionARB QorGL::wglSaveBufferRegionARB
#define wglRestoreBufferRegionARB QorGL::wglRestoreBufferRegionARB
#define glWindowBackBufferHintEXT QorGL::glWindowBackBufferHintEXT

// Fills the WGL entries from the current context: swap control when the WGL
// string lists WGL_EXT_swap_control, swapping several windows whenever a
// context is current. Buffer regions come with QorULoadBufferRegion.
void QorULoadWglEntries();

#endif
