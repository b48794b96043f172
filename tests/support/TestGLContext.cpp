// Headless EGL context on the surfaceless Mesa platform.
#include "TestGLContext.h"

#include "TestLeakPlant.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <cstdlib>

namespace {

// The extension entry point is looked up at run time; without it there is no way to ask for the
// surfaceless platform, and the result is EGL_NO_DISPLAY.
EGLDisplay OpenSurfacelessDisplay()
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

} // namespace

// Each handle is stored as soon as it exists, so the destructor releases just what was made; at
// the first failing step m_sError names it, the constructor returns, and m_bValid stays false.
CTestGLContext::CTestGLContext(int width, int height) : m_nWidth(width), m_nHeight(height)
{
    // Pixel tests need the same renderer on every machine.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    // The third argument 0 leaves any value the environment already has.
    setenv("GALLIUM_DRIVER", "llvmpipe", 0);

    EGLDisplay display = OpenSurfacelessDisplay();
    if (display == EGL_NO_DISPLAY) {
        m_sError = "no surfaceless EGL display";
        return;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        m_sError = "eglInitialize failed";
        return;
    }
    // Stored only once initialised, so the destructor does nothing when the display never came up.
    m_pDisplay = display;
    // Chooses desktop OpenGL rather than OpenGL ES for the context made below, which asks for the
    // compatibility profile.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        m_sError = "desktop OpenGL API not available";
        return;
    }
    // A pbuffer-capable, desktop-GL config with 8 bits per colour channel, 24-bit depth and 8-bit
    // stencil.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                    EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8,
                                    EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // At most one config is asked for; a count of 0 means none matched.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
        m_sError = "no RGBA8 depth24 pbuffer config";
        return;
    }
    // The pbuffer takes the constructor's size, so reads up to width by height pixels stay inside
    // it.
    const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttribs);
    if (surface == EGL_NO_SURFACE) {
        m_sError = "eglCreatePbufferSurface failed";
        return;
    }
    m_pSurface = surface;
    const EGLint contextAttribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                     EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        m_sError = "eglCreateContext failed";
        return;
    }
    m_pContext = context;
    if (!MakeCurrent()) {
        m_sError = "eglMakeCurrent failed";
        return;
    }
    m_bValid = true;
}

CTestGLContext::~CTestGLContext()
{
    if (!m_pDisplay)
        return;
    // The leak is planted while the context still exists, so every gl test program can show the
    // sanitizer build still reports a leak.
    QorTestPlantLeakIfAsked();
    // The context is unbound first, so context and surface are destroyed while no longer current.
    eglMakeCurrent(m_pDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_pContext)
        eglDestroyContext(m_pDisplay, m_pContext);
    if (m_pSurface)
        eglDestroySurface(m_pDisplay, m_pSurface);
    // The display stays initialised: Mesa keeps per-display state that a
    // later context in the same process reuses.
}

bool CTestGLContext::MakeCurrent()
{
    return eglMakeCurrent(m_pDisplay, m_pSurface, m_pSurface, m_pContext) == EGL_TRUE;
}

// Undoes MakeCurrent; MakeCurrent can bind the same context again later.
void CTestGLContext::ReleaseCurrent()
{
    eglMakeCurrent(m_pDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}
