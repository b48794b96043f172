// The OpenGL context current on the thread, whichever layer made it current:
// EGL (tests, surfaceless) or GLX (window layers make GLX or EGL current
// underneath), and the device context that stands for it.
#include "QorWgl.h"

#include "QorDeviceContext.h"

#include <EGL/egl.h>
#include <GL/glx.h>

HGLRC wglGetCurrentContext()
{
    EGLContext egl = eglGetCurrentContext();
    if (egl != EGL_NO_CONTEXT)
        return reinterpret_cast<HGLRC>(egl);
    return reinterpret_cast<HGLRC>(glXGetCurrentContext());
}

HDC wglGetCurrentDC()
{
    CQorDeviceContext* dc = CQorDeviceContext::ForContext(wglGetCurrentContext());
    return dc ? dc->GetHandle() : nullptr;
}
