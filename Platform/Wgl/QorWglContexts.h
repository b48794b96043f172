// The contexts behind wglCreateContext's handles, the record of what was
// current when wglGetCurrentContext reported another layer's context, and
// the window behind a window DC. Internal to the WGL calls.
#ifndef QOR_WGL_CONTEXTS_H
#define QOR_WGL_CONTEXTS_H

#include "QorWglCalls.h"
#include "QorWglWindow.h"

#include <EGL/egl.h>
#include <GL/glx.h>

struct SQorWglContext {
    Display* m_pDisplay = nullptr;
    GLXFBConfig m_Config = nullptr;
    int m_nConfigId = 0;
    GLXContext m_Glx = nullptr;     // made at the first wglMakeCurrent
    SQorWglContext* m_pShareSource = nullptr;
    SQorWglContext* m_pShareRoot = nullptr; // the first context of its share group
    int m_nSwapInterval = 1;
};

// What another layer had current when its context was reported.
struct SQorForeignCurrent {
    bool m_bEgl = false;
    EGLDisplay m_EglDisplay = EGL_NO_DISPLAY;
    EGLSurface m_EglDraw = EGL_NO_SURFACE;
    EGLSurface m_EglRead = EGL_NO_SURFACE;
    Display* m_pGlxDisplay = nullptr;
    GLXDrawable m_GlxDrawable = 0;
    GLXDrawable m_GlxRead = 0;
};

class CQorWglContexts {
public:
    static SQorWglContext* Find(HGLRC context);
    // Our context current on this thread, or null.
    static SQorWglContext* Current();
    static HDC CurrentDC();
    // Remembers the current foreign context's surfaces under its handle.
    static void RememberForeign(HGLRC context);
    static bool FindForeign(HGLRC context, SQorForeignCurrent& out);
    // The GL window behind a window DC, or null.
    static IQorGLWindow* WindowOf(HDC dc);
    // Makes the GLX context on first use; false when GLX refuses.
    static bool Realize(SQorWglContext& context);
};

#endif
