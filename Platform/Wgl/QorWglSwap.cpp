// Swapping buffers of one or several windows, the swap interval, WGL's
// extension string and wglGetProcAddress.
#include "QorWgl.h"

#include "QorDeviceContext.h"
#include "QorGlxErrorTrap.h"
#include "QorWglContexts.h"

#include <GL/gl.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

// Signatures of glXSwapIntervalEXT and glXSwapIntervalMESA as they are called below.
typedef void (*PFNSWAPINTERVALEXT)(Display*, GLXDrawable, int);
typedef int (*PFNSWAPINTERVALMESA)(unsigned int);

// Matches whole space-separated words only. Example: "GLX_EXT_swap_control_tear" does not match
// "GLX_EXT_swap_control" because '_' follows; the search resumes one character past each partial
// hit.
bool HasWord(const char* list, const char* word)
{
    // Hidden names are missing from the GLX list as from every other.
    if (!list || !word || !*word || QorExtensionHidden(word))
        return false;
    const size_t length = std::strlen(word);
    for (const char* at = std::strstr(list, word); at; at = std::strstr(at + 1, word)) {
        bool startOk = at == list || at[-1] == ' ';
        bool endOk = at[length] == ' ' || at[length] == '\0';
        if (startOk && endOk)
            return true;
    }
    return false;
}

// The GLX extensions the server and library both offer on the current display.
const char* CurrentGlxExtensions(Display*& display)
{
    // Null when no GLX context is current, in which case there is no list to read.
    display = glXGetCurrentDisplay();
    if (!display)
        return nullptr;
    return glXQueryExtensionsString(display, DefaultScreen(display));
}

// Sets the interval with the host's swap control; false when it has none
// (the unlisted calls are never made: they end programs under Xvfb).
bool HostSwapInterval(int interval, bool& hasControl)
{
    // hasControl tells whether the host offers swap control at all; the return value tells whether
    // this interval was set.
    hasControl = false;
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
        // EGL has no list to read: the call answers (it fails without a surface).
        hasControl = eglSwapInterval(eglGetCurrentDisplay(), interval) == EGL_TRUE;
        if (!hasControl)
            eglGetError();
        return hasControl;
    }
    Display* display = nullptr;
    const char* extensions = CurrentGlxExtensions(display);
    if (!extensions)
        return false;
    if (HasWord(extensions, "GLX_EXT_swap_control")) {
        auto set = reinterpret_cast<PFNSWAPINTERVALEXT>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalEXT")));
        if (!set)
            return false;
        hasControl = true;
        // The EXT call returns nothing, so success is whatever the trap reports once the call is
        // done.
        CQorGlxErrorTrap trap(display);
        set(display, glXGetCurrentDrawable(), interval);
        return trap.Ok();
    }
    if (HasWord(extensions, "GLX_MESA_swap_control")) {
        auto set = reinterpret_cast<PFNSWAPINTERVALMESA>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalMESA")));
        if (!set)
            return false;
        hasControl = true;
        // The MESA call returns 0 on success.
        return set(static_cast<unsigned>(interval)) == 0;
    }
    return false;
}

// The interval recorded for this thread when the current context is not one of ours; it starts at
// 1, the same default as SQorWglContext.
thread_local int t_nForeignInterval = 1;

} // namespace

// Whether the current host offers swap control. Under GLX its list says so;
// EGL is asked by setting the interval the context already has.
bool QorHostHasSwapControl()
{
    // EGL is probed by re-setting the interval already recorded, so the probe leaves the interval
    // unchanged.
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
        bool hasControl = false;
        HostSwapInterval(QorWglGetSwapIntervalEXT(), hasControl);
        return hasControl;
    }
    Display* display = nullptr;
    const char* extensions = CurrentGlxExtensions(display);
    return extensions && (HasWord(extensions, "GLX_EXT_swap_control") || HasWord(extensions, "GLX_MESA_swap_control"));
}

// Software renderers never wait for the retrace.
bool QorSoftwareRenderer()
{
    // A null renderer string, for example with no current GL context, counts as not software.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe") ||
                        std::strstr(renderer, "swrast"));
}

bool QorExtensionHidden(const char* name)
{
    // The variable holds whitespace-separated names, and each is compared exactly.
    const char* hidden = std::getenv("QOR_GL_HIDE_EXTENSIONS");
    if (!hidden || !name || !*name)
        return false;
    std::istringstream words(hidden);
    std::string word;
    while (words >> word)
        if (word == name)
            return true;
    return false;
}

bool QorSwapControlAvailable()
{
    if (!wglGetCurrentContext())
        return false;
    return QorHostHasSwapControl() || QorSoftwareRenderer();
}

BOOL QorWglSwapIntervalEXT(int interval)
{
    // Negative intervals and calls without a current context fail with ERROR_INVALID_PARAMETER.
    if (!wglGetCurrentContext() || interval < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool hasControl = false;
    bool set = HostSwapInterval(interval, hasControl);
    // Without swap control a software renderer has interval 0 already, and only that.
    if (!hasControl)
        set = interval == 0 && QorSoftwareRenderer();
    if (!set) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The interval is stored on our context when one is current, otherwise per thread.
    if (SQorWglContext* ours = CQorWglContexts::Current())
        ours->m_nSwapInterval = interval;
    else
        t_nForeignInterval = interval;
    return TRUE;
}

int QorWglGetSwapIntervalEXT()
{
    if (SQorWglContext* ours = CQorWglContexts::Current())
        return ours->m_nSwapInterval;
    return t_nForeignInterval;
}

const char* QorWglGetExtensionsStringEXT()
{
    // Rebuilt on every call because availability depends on the current context; the pointer stays
    // valid until this thread calls again.
    thread_local std::string t_Text;
    t_Text.clear();
    const char* names[] = {"WGL_ARB_extensions_string", "WGL_EXT_extensions_string", "WGL_ARB_buffer_region",
                           "WGL_EXT_swap_control"};
    for (const char* name : names) {
        if (std::strcmp(name, "WGL_EXT_swap_control") == 0 && !QorSwapControlAvailable())
            continue;
        if (std::strcmp(name, "WGL_ARB_buffer_region") == 0 && !QorBufferRegionsWork())
            continue;
        if (QorExtensionHidden(name))
            continue;
        if (!t_Text.empty())
            t_Text += ' ';
        t_Text += name;
    }
    return t_Text.c_str();
}

const char* QorWglGetExtensionsStringARB(HDC)
{
    return QorWglGetExtensionsStringEXT();
}

BOOL SwapBuffers(HDC dc)
{
    // Our window swaps only with an attached configuration and a drawable; otherwise the call
    // returns FALSE.
    if (IQorGLWindow* window = CQorWglContexts::WindowOf(dc)) {
        GLXDrawable drawable = window->AttachedConfig() ? window->Drawable() : 0;
        if (!drawable)
            return FALSE;
        auto* display = static_cast<Display*>(window->XDisplay());
        CQorGlxErrorTrap trap(display);
        glXSwapBuffers(display, drawable);
        return trap.Ok() ? TRUE : FALSE;
    }
    // The DC standing for another layer's current context swaps its surface.
    if (!CQorDeviceContext::FromHandle(dc))
        return FALSE;
    // The swap targets whatever EGL or GLX surface is current, not one looked up from dc; the GLX
    // path reports TRUE without checking for errors.
    if (eglGetCurrentContext() != EGL_NO_CONTEXT)
        return eglSwapBuffers(eglGetCurrentDisplay(), eglGetCurrentSurface(EGL_DRAW)) ? TRUE : FALSE;
    if (glXGetCurrentContext()) {
        glXSwapBuffers(glXGetCurrentDisplay(), glXGetCurrentDrawable());
        return TRUE;
    }
    return FALSE;
}

BOOL wglSwapLayerBuffers(HDC dc, UINT planes)
{
    // Only the main-plane bit is honoured; overlay-only requests return FALSE.
    return (planes & WGL_SWAP_MAIN_PLANE) ? SwapBuffers(dc) : FALSE;
}

DWORD QorWglSwapMultipleBuffers(UINT count, const WGLSWAP* swaps)
{
    // The result is a mask where bit i is set when swaps[i] was swapped; entries with a null hdc,
    // and failed swaps, leave their bit clear.
    if (!swaps || count > WGL_SWAPMULTIPLE_MAX)
        return 0;
    DWORD swapped = 0;
    for (UINT i = 0; i < count; ++i)
        if (swaps[i].hdc && SwapBuffers(swaps[i].hdc))
            swapped |= 1u << i;
    return swapped;
}

PROC wglGetProcAddress(const char* name)
{
    if (!name)
        return nullptr;
    struct SEntry {
        const char* m_pszName;
        PROC m_pProc;
    };
    // The WGL extension entry points that are answered here instead of by the host loader.
    static const SEntry s_Entries[] = {
        {"wglGetExtensionsStringEXT", reinterpret_cast<PROC>(&QorWglGetExtensionsStringEXT)},
        {"wglGetExtensionsStringARB", reinterpret_cast<PROC>(&QorWglGetExtensionsStringARB)},
        {"wglSwapIntervalEXT", reinterpret_cast<PROC>(&QorWglSwapIntervalEXT)},
        {"wglGetSwapIntervalEXT", reinterpret_cast<PROC>(&QorWglGetSwapIntervalEXT)},
        {"wglSwapMultipleBuffers", reinterpret_cast<PROC>(&QorWglSwapMultipleBuffers)},
        {"wglCreateBufferRegionARB", reinterpret_cast<PROC>(&QorWglCreateBufferRegionARB)},
        {"wglDeleteBufferRegionARB", reinterpret_cast<PROC>(&QorWglDeleteBufferRegionARB)},
        {"wglSaveBufferRegionARB", reinterpret_cast<PROC>(&QorWglSaveBufferRegionARB)},
        {"wglRestoreBufferRegionARB", reinterpret_cast<PROC>(&QorWglRestoreBufferRegionARB)},
    };
    // Without a current context even names in the table return null.
    if (!wglGetCurrentContext())
        return nullptr;
    for (const SEntry& entry : s_Entries) {
        if (std::strcmp(entry.m_pszName, name) != 0)
            continue;
        // Swap control and buffer regions answer only where the string lists them.
        if (std::strstr(name, "SwapInterval") && !HasWord(QorWglGetExtensionsStringEXT(), "WGL_EXT_swap_control"))
            return nullptr;
        if (std::strstr(name, "BufferRegion") && !HasWord(QorWglGetExtensionsStringEXT(), "WGL_ARB_buffer_region"))
            return nullptr;
        return entry.m_pProc;
    }
    // Any other wgl name is unknown and is never passed on to the host.
    if (std::strncmp(name, "wgl", 3) == 0)
        return nullptr;
    // Everything else is looked up through the host: through EGL when an EGL context is current,
    // otherwise through GLX.
    if (eglGetCurrentContext() != EGL_NO_CONTEXT)
        return reinterpret_cast<PROC>(eglGetProcAddress(name));
    return reinterpret_cast<PROC>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}
