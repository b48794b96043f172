// The WGL entry points of the extension library, taken from the WGL layer.
#include "QorOpenGLExtensions.h"

#include "QorWglCalls.h"
#include "QorWgl.h"

// The names expand to QorGL:: members, defined here.
#define QOR_GL_DEFINE_WGL_ENTRY(type, name) type name = nullptr;
// Each WGL entry starts as a null pointer; the header's defines make these names the QorGL::
// members.
QOR_GL_WGL_ENTRIES(QOR_GL_DEFINE_WGL_ENTRY)
#undef QOR_GL_DEFINE_WGL_ENTRY

void QorULoadWglEntries()
{
    // Without a current context, every entry filled here is null. Swap control also needs the WGL
    // layer to offer it and the hide override not to list it.
    bool current = ::wglGetCurrentContext() != nullptr;
    bool swapControl = current && QorSwapControlAvailable() && !QorExtensionHidden("WGL_EXT_swap_control");
    wglSwapIntervalEXT = swapControl ? &QorWglSwapIntervalEXT : nullptr;
    wglGetSwapIntervalEXT = swapControl ? &QorWglGetSwapIntervalEXT : nullptr;
    wglSwapMultipleBuffers = current ? &QorWglSwapMultipleBuffers : nullptr;
    // Reset on every call, since this library has no implementation for it.
    glWindowBackBufferHintEXT = nullptr;
}

bool QorULoadBufferRegion()
{
    // The four region entries are set or cleared together, so any one of them shows whether
    // regions are usable. This check does not test the current context itself.
    bool works = QorBufferRegionsWork() && !QorExtensionHidden("WGL_ARB_buffer_region");
    wglCreateBufferRegionARB = works ? &QorWglCreateBufferRegionARB : nullptr;
    wglDeleteBufferRegionARB = works ? &QorWglDeleteBufferRegionARB : nullptr;
    wglSaveBufferRegionARB = works ? &QorWglSaveBufferRegionARB : nullptr;
    wglRestoreBufferRegionARB = works ? &QorWglRestoreBufferRegionARB : nullptr;
    return works;
}
