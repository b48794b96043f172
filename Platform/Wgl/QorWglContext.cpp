// Contexts: the one current on the thread whoever made it current (EGL in
// tests, GLX for windows, SDL2 for the demo), the contexts of
// wglCreateContext made on their first use, sharing, and making current.
#include "QorWgl.h"

#include "QorDeviceContext.h"
#include "QorGdiSurface.h"
#include "QorGlxErrorTrap.h"
#include "QorWglBitmapContexts.h"
#include "QorWglContexts.h"
#include "QorWglPixelFormats.h"

#include <map>
#include <mutex>
#include <set>

namespace {

// Guards the Live and Foreign containers.
std::mutex g_Mutex;

// Records made by wglCreateContext. An HGLRC counts as one of ours only when its pointer is in
// this set.
std::set<SQorWglContext*>& Live()
{
    static auto* live = new std::set<SQorWglContext*>();
    return *live;
}

// Contexts another layer made current, with the EGL surfaces or GLX drawables they were current on
// when wglGetCurrentContext reported them, so wglMakeCurrent can put them back.
std::map<HGLRC, SQorForeignCurrent>& Foreign()
{
    static auto* foreign = new std::map<HGLRC, SQorForeignCurrent>();
    return *foreign;
}

// What wglMakeCurrent last made current on this thread through GLX. Current() checks it again
// before trusting it.
thread_local HDC t_hCurrentDC = nullptr;
thread_local SQorWglContext* t_pCurrent = nullptr;

void ReleaseEgl()
{
    if (eglGetCurrentContext() != EGL_NO_CONTEXT)
        eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

// The trap keeps an X error from the release out of the default error handling.
void ReleaseGlx()
{
    if (glXGetCurrentContext()) {
        Display* display = glXGetCurrentDisplay();
        CQorGlxErrorTrap trap(display);
        glXMakeCurrent(display, None, nullptr);
    }
}

} // namespace

// The pointer is checked against the live set before any use, so a freed or unknown handle yields
// null.
SQorWglContext* CQorWglContexts::Find(HGLRC context)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    auto* record = reinterpret_cast<SQorWglContext*>(context);
    return Live().count(record) ? record : nullptr;
}

SQorWglContext* CQorWglContexts::Current()
{
    if (!t_pCurrent)
        return nullptr;
    // Another layer may have made something else current since.
    if (!Find(reinterpret_cast<HGLRC>(t_pCurrent)) || glXGetCurrentContext() != t_pCurrent->m_Glx ||
        !t_pCurrent->m_Glx || eglGetCurrentContext() != EGL_NO_CONTEXT) {
        // Both are cleared together so CurrentDC stops reporting a DC once this layer's context is
        // no longer current.
        t_pCurrent = nullptr;
        t_hCurrentDC = nullptr;
    }
    return t_pCurrent;
}

HDC CQorWglContexts::CurrentDC()
{
    return Current() ? t_hCurrentDC : nullptr;
}

// Takes a snapshot of the current surfaces, with EGL preferred when both APIs report a context.
// Nothing is stored when neither is current. A later call for the same handle overwrites the
// entry.
void CQorWglContexts::RememberForeign(HGLRC context)
{
    SQorForeignCurrent current;
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
        current.m_bEgl = true;
        current.m_EglDisplay = eglGetCurrentDisplay();
        current.m_EglDraw = eglGetCurrentSurface(EGL_DRAW);
        current.m_EglRead = eglGetCurrentSurface(EGL_READ);
    } else if (glXGetCurrentContext()) {
        current.m_pGlxDisplay = glXGetCurrentDisplay();
        current.m_GlxDrawable = glXGetCurrentDrawable();
        current.m_GlxRead = glXGetCurrentReadDrawable();
    } else {
        return;
    }
    std::lock_guard<std::mutex> lock(g_Mutex);
    Foreign()[context] = current;
}

bool CQorWglContexts::FindForeign(HGLRC context, SQorForeignCurrent& out)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    auto found = Foreign().find(context);
    if (found == Foreign().end())
        return false;
    out = found->second;
    return true;
}

// Null for a DC without a surface, or for a surface without a GL window.
IQorGLWindow* CQorWglContexts::WindowOf(HDC dc)
{
    IQorGdiSurface* surface = QorGetDCSurface(dc);
    return surface ? surface->GetGLWindow() : nullptr;
}

// Creates the GLX context on demand. Share sources are realized first, recursively: in a chain
// where C shares from B and B from A, A is made, then B sharing A, then C sharing B. On failure
// m_Glx stays null, so a later call tries again.
bool CQorWglContexts::Realize(SQorWglContext& context)
{
    if (context.m_Glx)
        return true;
    GLXContext share = nullptr;
    if (context.m_pShareSource) {
        if (!Realize(*context.m_pShareSource))
            return false;
        share = context.m_pShareSource->m_Glx;
    }
    CQorGlxErrorTrap trap(context.m_pDisplay);
    // An RGBA context with direct rendering requested.
    GLXContext made = glXCreateNewContext(context.m_pDisplay, context.m_Config, GLX_RGBA_TYPE, share, True);
    if (!trap.Ok() || !made) {
        if (made)
            glXDestroyContext(context.m_pDisplay, made);
        return false;
    }
    context.m_Glx = made;
    return true;
}

// This layer's own context wins. Otherwise the handle is the raw EGLContext or GLXContext pointer,
// EGL first, and its surfaces are remembered. A bitmap context comes back through the EGL branch
// under the same handle QorBitmapCreateContext returned.
HGLRC wglGetCurrentContext()
{
    if (SQorWglContext* ours = CQorWglContexts::Current())
        return reinterpret_cast<HGLRC>(ours);
    EGLContext egl = eglGetCurrentContext();
    HGLRC reported = egl != EGL_NO_CONTEXT ? reinterpret_cast<HGLRC>(egl) : reinterpret_cast<HGLRC>(glXGetCurrentContext());
    if (reported)
        CQorWglContexts::RememberForeign(reported);
    return reported;
}

HDC wglGetCurrentDC()
{
    if (HDC ours = CQorWglContexts::CurrentDC())
        return ours;
    // Falls back to the device context registered for the reported handle, if there is one.
    CQorDeviceContext* dc = CQorDeviceContext::ForContext(wglGetCurrentContext());
    return dc ? dc->GetHandle() : nullptr;
}

HGLRC wglCreateContext(HDC dc)
{
    // Bitmap DCs are checked first because they take the EGL path.
    if (QorIsBitmapGLDC(dc))
        return QorBitmapCreateContext(dc);
    IQorGLWindow* window = CQorWglContexts::WindowOf(dc);
    if (!window || !window->AttachedConfig()) {
        SetLastError(2000u); // the DC has no pixel format
        return nullptr;
    }
    auto* display = static_cast<Display*>(window->XDisplay());
    const std::vector<SQorPixelFormat>& formats = CQorPixelFormats::Of(display);
    int index = CQorPixelFormats::IndexOfConfig(formats, window->AttachedConfig());
    if (index == 0) {
        SetLastError(2000u);
        return nullptr;
    }
    // No GLX context exists yet. Realize makes it on the first wglMakeCurrent, or earlier when the
    // record is a share source. Pointing the root at itself starts the record in its own share
    // group.
    auto* made = new SQorWglContext();
    made->m_pDisplay = display;
    made->m_Config = formats[static_cast<size_t>(index - 1)].m_Config;
    made->m_nConfigId = window->AttachedConfig();
    made->m_pShareRoot = made;
    std::lock_guard<std::mutex> lock(g_Mutex);
    Live().insert(made);
    return reinterpret_cast<HGLRC>(made);
}

BOOL wglDeleteContext(HGLRC handle)
{
    // Handles are tried as bitmap contexts first, then as this layer's records, then as remembered
    // foreign handles.
    if (QorIsBitmapGLContext(handle))
        return QorBitmapDeleteContext(handle);
    SQorWglContext* context = CQorWglContexts::Find(handle);
    if (!context) {
        std::lock_guard<std::mutex> lock(g_Mutex);
        // A context of another layer is that layer's to delete.
        return Foreign().erase(handle) ? TRUE : FALSE;
    }
    // When this thread has the context current, GLX is released first so it is not destroyed while
    // current here.
    if (t_pCurrent == context) {
        ReleaseGlx();
        t_pCurrent = nullptr;
        t_hCurrentDC = nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        Live().erase(context);
        // Contexts sharing with this one keep their lists; they only lose the link.
        for (SQorWglContext* other : Live()) {
            if (other->m_pShareSource == context)
                other->m_pShareSource = nullptr;
            if (other->m_pShareRoot == context)
                other->m_pShareRoot = other;
        }
    }
    // The GLX object exists only if the context was realized.
    if (context->m_Glx) {
        CQorGlxErrorTrap trap(context->m_pDisplay);
        glXDestroyContext(context->m_pDisplay, context->m_Glx);
    }
    delete context;
    return TRUE;
}

BOOL wglShareLists(HGLRC sourceHandle, HGLRC targetHandle)
{
    SQorWglContext* source = CQorWglContexts::Find(sourceHandle);
    SQorWglContext* target = CQorWglContexts::Find(targetHandle);
    // Both contexts must be this layer's own and on the same X display.
    if (!source || !target || source == target || source->m_pDisplay != target->m_pDisplay)
        return FALSE;
    // GLX shares only at creation: a target never made current is made again sharing.
    if (!target->m_Glx) {
        // The source is realized now so its GLX context can be passed as the share context when
        // the target is created.
        if (!CQorWglContexts::Realize(*source))
            return FALSE;
        target->m_pShareSource = source;
        target->m_pShareRoot = source->m_pShareRoot;
        return TRUE;
    }
    // Once the target's GLX context exists, no sharing can be added. The result is TRUE only if
    // both already have the same root, such as two contexts made sharing with the same source.
    return source->m_pShareRoot == target->m_pShareRoot ? TRUE : FALSE;
}

// Always FALSE: copying state between contexts is not done here.
BOOL wglCopyContext(HGLRC, HGLRC, UINT)
{
    return FALSE;
}

BOOL wglMakeCurrent(HDC dc, HGLRC handle)
{
    // A null handle releases both GLX and EGL on this thread, whatever was current; the DC is
    // ignored.
    if (!handle) {
        ReleaseGlx();
        ReleaseEgl();
        t_pCurrent = nullptr;
        t_hCurrentDC = nullptr;
        return TRUE;
    }
    if (QorIsBitmapGLContext(handle)) {
        // A bitmap DC's context is EGL's: GLX goes first.
        ReleaseGlx();
        // This layer's record is cleared so Current() does not go on reporting a window context.
        t_pCurrent = nullptr;
        t_hCurrentDC = nullptr;
        return QorBitmapMakeCurrent(dc, handle);
    }
    if (SQorWglContext* context = CQorWglContexts::Find(handle)) {
        IQorGLWindow* window = CQorWglContexts::WindowOf(dc);
        // The DC's window must carry the GLX configuration and display the context was made for;
        // otherwise the call fails with ERROR_INVALID_HANDLE.
        if (!window || window->AttachedConfig() != context->m_nConfigId ||
            static_cast<Display*>(window->XDisplay()) != context->m_pDisplay) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        GLXDrawable drawable = window->Drawable();
        if (!drawable || !CQorWglContexts::Realize(*context)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // libglvnd refuses EGL and GLX current at once.
        ReleaseEgl();
        bool made = false;
        {
            CQorGlxErrorTrap trap(context->m_pDisplay);
            // Checking trap.Ok() treats an X error raised during the call as failure even when
            // glXMakeCurrent returned True.
            made = glXMakeCurrent(context->m_pDisplay, drawable, context->m_Glx) && trap.Ok();
        }
        if (!made) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        t_pCurrent = context;
        t_hCurrentDC = dc;
        return TRUE;
    }
    // A context another layer made current goes back on its own surfaces.
    SQorForeignCurrent foreign;
    // A handle never reported by wglGetCurrentContext cannot be made current here.
    if (!CQorWglContexts::FindForeign(handle, foreign)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    t_pCurrent = nullptr;
    t_hCurrentDC = nullptr;
    if (foreign.m_bEgl) {
        ReleaseGlx();
        // The EGLContext is the handle itself, as wglGetCurrentContext reported it.
        return eglMakeCurrent(foreign.m_EglDisplay, foreign.m_EglDraw, foreign.m_EglRead,
                              reinterpret_cast<EGLContext>(handle))
                   ? TRUE
                   : FALSE;
    }
    ReleaseEgl();
    CQorGlxErrorTrap trap(foreign.m_pGlxDisplay);
    // glXMakeContextCurrent restores the draw and read drawables separately, as they were
    // remembered.
    bool made = glXMakeContextCurrent(foreign.m_pGlxDisplay, foreign.m_GlxDrawable, foreign.m_GlxRead,
                                      reinterpret_cast<GLXContext>(handle));
    return made && trap.Ok() ? TRUE : FALSE;
}

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request)
{
    if (QorIsBitmapGLDC(dc))
        return QorBitmapChoosePixelFormat(dc, request);
    IQorGLWindow* window = CQorWglContexts::WindowOf(dc);
    if (!window || !request) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The window path reports an error for a DC without a window or a null request.
    return CQorPixelFormats::Choose(CQorPixelFormats::Of(static_cast<Display*>(window->XDisplay())), *request);
}

// The descriptor is not used; only the index decides which configuration is attached.
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*)
{
    if (QorIsBitmapGLDC(dc))
        return QorBitmapSetPixelFormat(dc, format);
    IQorGLWindow* window = CQorWglContexts::WindowOf(dc);
    if (!window) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const std::vector<SQorPixelFormat>& formats = CQorPixelFormats::Of(static_cast<Display*>(window->XDisplay()));
    if (format < 1 || static_cast<size_t>(format) > formats.size()) {
        SetLastError(2000u);
        return FALSE;
    }
    return window->AttachGL(formats[static_cast<size_t>(format - 1)].m_nConfigId) ? TRUE : FALSE;
}

int GetPixelFormat(HDC dc)
{
    if (QorIsBitmapGLDC(dc))
        return QorBitmapGetPixelFormat(dc);
    IQorGLWindow* window = CQorWglContexts::WindowOf(dc);
    // 0 when the window has no configuration attached, or when its configuration is not in the
    // list.
    if (!window || !window->AttachedConfig())
        return 0;
    return CQorPixelFormats::IndexOfConfig(CQorPixelFormats::Of(static_cast<Display*>(window->XDisplay())),
                                           window->AttachedConfig());
}

int DescribePixelFormat(HDC dc, int format, UINT bytes, PIXELFORMATDESCRIPTOR* description)
{
    if (QorIsBitmapGLDC(dc))
        return QorBitmapDescribePixelFormat(format, bytes, description);
    IQorGLWindow* window = CQorWglContexts::WindowOf(dc);
    // Without a window the result is 0, the same as a list with no formats.
    if (!window)
        return 0;
    const std::vector<SQorPixelFormat>& formats = CQorPixelFormats::Of(static_cast<Display*>(window->XDisplay()));
    // With a non-null description, an index out of range or a buffer that is too small gives 0.
    // With a null description, the count is returned.
    if (description && format >= 1 && static_cast<size_t>(format) <= formats.size() &&
        bytes >= sizeof(PIXELFORMATDESCRIPTOR))
        *description = formats[static_cast<size_t>(format - 1)].m_Description;
    else if (description)
        return 0;
    return static_cast<int>(formats.size());
}
