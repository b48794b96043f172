// Bitmap DCs' pixel formats and contexts on EGL's surfaceless platform.
#include "QorWglBitmapContexts.h"

#include "QorGdiMemory.h"
#include "QorWglPixelFormats.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <map>
#include <mutex>
#include <vector>

namespace {

// One bitmap pixel format: the EGL configuration a context is created on, paired with the
// descriptor DescribePixelFormat hands out. Its position in BitmapFormats, plus one, is the format
// index.
struct SBitmapFormat {
    EGLConfig m_Config = nullptr;
    PIXELFORMATDESCRIPTOR m_Description{};
};

// Holds what deleting and making current need: the context, its configuration and its pbuffer. The
// width and height are those of the bitmap selected when the context was made; nothing here
// follows later changes.
struct SBitmapContext {
    EGLContext m_Context = EGL_NO_CONTEXT;
    EGLConfig m_Config = nullptr;
    EGLSurface m_Surface = EGL_NO_SURFACE;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

// Guards Formats and Contexts. It is held only around map access and is released before any EGL
// call below.
std::mutex g_Mutex;
// The pixel format index set on each bitmap DC. The map is heap-allocated and never destroyed, so
// it stays usable during static destruction at exit.
std::map<HDC, int>& Formats()
{
    static auto* formats = new std::map<HDC, int>();
    return *formats;
}
// Live bitmap contexts, keyed by their handle, which is the EGLContext pointer itself.
std::map<HGLRC, SBitmapContext>& Contexts()
{
    static auto* contexts = new std::map<HGLRC, SBitmapContext>();
    return *contexts;
}

// The static local runs the lambda once, thread-safely. A failure is cached as well, so
// EGL_NO_DISPLAY is returned for the rest of the process without a retry.
EGLDisplay SurfacelessDisplay()
{
    static EGLDisplay s_Display = [] {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        // Without the EXT entry point the surfaceless platform cannot be named, so there is no
        // display.
        if (!getPlatformDisplay)
            return EGL_NO_DISPLAY;
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor))
            return EGL_NO_DISPLAY;
        return display;
    }();
    return s_Display;
}

// Reads one configuration attribute. The result is 0 when the query fails, because value starts at
// 0.
EGLint Attribute(EGLDisplay display, EGLConfig config, EGLint name)
{
    EGLint value = 0;
    eglGetConfigAttrib(display, config, name, &value);
    return value;
}

// RGBA pbuffer configurations of 8-bit channels for desktop OpenGL, in
// the order of their ids, read once.
const std::vector<SBitmapFormat>& BitmapFormats()
{
    // Built on first use. Without a display or configurations the list is empty, and every format
    // index is then out of range.
    static const std::vector<SBitmapFormat> s_Formats = [] {
        std::vector<SBitmapFormat> formats;
        EGLDisplay display = SurfacelessDisplay();
        EGLint count = 0;
        if (display == EGL_NO_DISPLAY || !eglGetConfigs(display, nullptr, 0, &count) || count <= 0)
            return formats;
        // The first eglGetConfigs call only counted. This one fills the array and updates count to
        // how many configurations were written.
        std::vector<EGLConfig> configs(static_cast<size_t>(count));
        eglGetConfigs(display, configs.data(), count, &count);
        // Keying by EGL_CONFIG_ID orders the formats by id whatever order eglGetConfigs returns. A
        // duplicate id keeps the configuration seen last.
        std::map<EGLint, EGLConfig> byId;
        for (EGLConfig config : configs) {
            // Kept are single-sampled RGB configurations with exactly 8-bit red, green and blue
            // that can back a pbuffer and render desktop OpenGL. Alpha, depth and stencil sizes
            // may vary.
            if (!(Attribute(display, config, EGL_SURFACE_TYPE) & EGL_PBUFFER_BIT) ||
                !(Attribute(display, config, EGL_RENDERABLE_TYPE) & EGL_OPENGL_BIT) ||
                Attribute(display, config, EGL_COLOR_BUFFER_TYPE) != EGL_RGB_BUFFER ||
                Attribute(display, config, EGL_RED_SIZE) != 8 || Attribute(display, config, EGL_GREEN_SIZE) != 8 ||
                Attribute(display, config, EGL_BLUE_SIZE) != 8 || Attribute(display, config, EGL_SAMPLE_BUFFERS) != 0)
                continue;
            byId[Attribute(display, config, EGL_CONFIG_ID)] = config;
        }
        for (const auto& entry : byId) {
            SBitmapFormat format;
            format.m_Config = entry.second;
            PIXELFORMATDESCRIPTOR& d = format.m_Description;
            d.nSize = sizeof(PIXELFORMATDESCRIPTOR);
            d.nVersion = 1;
            // Only bitmap drawing and OpenGL are claimed; PFD_DOUBLEBUFFER and PFD_DRAW_TO_WINDOW
            // are never set.
            d.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL;
            d.iPixelType = PFD_TYPE_RGBA;
            d.cColorBits = 24;
            d.cRedBits = d.cGreenBits = d.cBlueBits = 8;
            // Blue is in the low byte, green at bit 8, red at bit 16, and alpha, if any, at bit
            // 24. cBlueShift stays 0 from the value-initialised descriptor.
            d.cRedShift = 16;
            d.cGreenShift = 8;
            // Clamps an EGL size into a byte: -1 gives 0, 300 gives 255, 24 stays 24.
            auto byte = [](EGLint v) { return static_cast<BYTE>(v < 0 ? 0 : v > 255 ? 255 : v); };
            d.cAlphaBits = byte(Attribute(display, entry.second, EGL_ALPHA_SIZE));
            d.cAlphaShift = d.cAlphaBits ? 24 : 0;
            d.cDepthBits = byte(Attribute(display, entry.second, EGL_DEPTH_SIZE));
            d.cStencilBits = byte(Attribute(display, entry.second, EGL_STENCIL_SIZE));
            d.iLayerType = PFD_MAIN_PLANE;
            formats.push_back(format);
        }
        return formats;
    }();
    return s_Formats;
}

} // namespace

// A memory DC counts only when its selected bitmap has pixel data and 24 or 32 bits per pixel. Any
// other DC takes the window path in the WGL entry points.
bool QorIsBitmapGLDC(HDC dc)
{
    SQorBitmapBits bits;
    return QorIsMemoryDC(dc) && QorGetSelectedBitmap(dc, bits) && bits.m_pBits &&
           (bits.m_nBitCount == 24 || bits.m_nBitCount == 32);
}

// A null handle is false before any lookup.
bool QorIsBitmapGLContext(HGLRC context)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    return context && Contexts().count(context) != 0;
}

// The DC is ignored, so every bitmap DC is offered the same list and an index names the same
// configuration on any of them.
int QorBitmapChoosePixelFormat(HDC, const PIXELFORMATDESCRIPTOR* request)
{
    if (!request)
        return 0;
    // The closest-match rules of the window formats, on the bitmap formats.
    std::vector<SQorPixelFormat> candidates;
    // Only the descriptors are copied. Candidates keep BitmapFormats' order, so a position Choose
    // picks is also a position in that list.
    for (const SBitmapFormat& format : BitmapFormats()) {
        SQorPixelFormat candidate;
        candidate.m_Description = format.m_Description;
        candidates.push_back(candidate);
    }
    return CQorPixelFormats::Choose(candidates, *request);
}

// The range is checked before locking, since BitmapFormats may do EGL work on first use. A DC's
// format is set once: repeating the same index succeeds, and a different one fails.
BOOL QorBitmapSetPixelFormat(HDC dc, int format)
{
    if (format < 1 || static_cast<size_t>(format) > BitmapFormats().size())
        return FALSE;
    std::lock_guard<std::mutex> lock(g_Mutex);
    auto found = Formats().find(dc);
    if (found != Formats().end())
        return found->second == format ? TRUE : FALSE;
    // Entries are only ever added, never erased, so a DC handle keeps its format.
    Formats()[dc] = format;
    return TRUE;
}

// 0 means no format was set on this DC.
int QorBitmapGetPixelFormat(HDC dc)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    auto found = Formats().find(dc);
    return found == Formats().end() ? 0 : found->second;
}

// A null description only asks for the count. An out-of-range index or a buffer smaller than the
// descriptor yields 0 and writes nothing.
int QorBitmapDescribePixelFormat(int format, UINT bytes, PIXELFORMATDESCRIPTOR* description)
{
    const std::vector<SBitmapFormat>& formats = BitmapFormats();
    if (description) {
        if (format < 1 || static_cast<size_t>(format) > formats.size() || bytes < sizeof(PIXELFORMATDESCRIPTOR))
            return 0;
        *description = formats[static_cast<size_t>(format - 1)].m_Description;
    }
    return static_cast<int>(formats.size());
}

// QorBitmapSetPixelFormat must have run on the DC. The pbuffer takes the size of the bitmap
// selected now, so a 640×480 DIB gets a 640×480 pbuffer.
HGLRC QorBitmapCreateContext(HDC dc)
{
    const int format = QorBitmapGetPixelFormat(dc);
    SQorBitmapBits bits;
    EGLDisplay display = SurfacelessDisplay();
    if (format == 0 || display == EGL_NO_DISPLAY || !QorGetSelectedBitmap(dc, bits))
        return nullptr;
    SBitmapContext made;
    // The index was range-checked when it was set, so format - 1 is a valid position.
    made.m_Config = BitmapFormats()[static_cast<size_t>(format - 1)].m_Config;
    made.m_nWidth = bits.m_nWidth;
    made.m_nHeight = bits.m_nHeight;
    // eglCreateContext makes a context for the API bound on the calling thread, so OpenGL is bound
    // here rather than the default OpenGL ES.
    eglBindAPI(EGL_OPENGL_API);
    const EGLint contextAttribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                     EGL_NONE};
    // The compatibility profile keeps the fixed-function calls available. No share context is
    // passed, so bitmap contexts share nothing.
    made.m_Context = eglCreateContext(display, made.m_Config, EGL_NO_CONTEXT, contextAttribs);
    if (made.m_Context == EGL_NO_CONTEXT)
        return nullptr;
    const EGLint surfaceAttribs[] = {EGL_WIDTH, made.m_nWidth, EGL_HEIGHT, made.m_nHeight, EGL_NONE};
    made.m_Surface = eglCreatePbufferSurface(display, made.m_Config, surfaceAttribs);
    // If the pbuffer fails, the context is destroyed so nothing is left half made.
    if (made.m_Surface == EGL_NO_SURFACE) {
        eglDestroyContext(display, made.m_Context);
        return nullptr;
    }
    // The handle is the EGL context itself, so the current-context query
    // reports it whoever asks.
    HGLRC handle = reinterpret_cast<HGLRC>(made.m_Context);
    std::lock_guard<std::mutex> lock(g_Mutex);
    Contexts()[handle] = made;
    return handle;
}

BOOL QorBitmapDeleteContext(HGLRC context)
{
    SBitmapContext gone;
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        // Handles not in the map, including window contexts, give FALSE.
        auto found = Contexts().find(context);
        if (found == Contexts().end())
            return FALSE;
        gone = found->second;
        // The context is removed from the map under the lock before destruction, so
        // QorIsBitmapGLContext stops reporting it first.
        Contexts().erase(found);
    }
    EGLDisplay display = SurfacelessDisplay();
    // The context is unbound only if it is current on this thread, since EGL would defer
    // destroying a context that is still current.
    if (eglGetCurrentContext() == gone.m_Context)
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroySurface(display, gone.m_Surface);
    eglDestroyContext(display, gone.m_Context);
    return TRUE;
}

// The DC is ignored: the context always draws and reads through its own pbuffer.
BOOL QorBitmapMakeCurrent(HDC, HGLRC context)
{
    SBitmapContext current;
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        auto found = Contexts().find(context);
        if (found == Contexts().end())
            return FALSE;
        // A copy is taken under the lock, so the EGL call runs without holding it.
        current = found->second;
    }
    // The API binding is per thread, and the context may have been created on another thread, so
    // OpenGL is bound again here.
    eglBindAPI(EGL_OPENGL_API);
    return eglMakeCurrent(SurfacelessDisplay(), current.m_Surface, current.m_Surface, current.m_Context) ? TRUE : FALSE;
}
