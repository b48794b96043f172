// Buffer regions by pixel copies: saving reads the rectangle of the asked
// buffers into memory, restoring draws it back at the window position with
// the caller's OpenGL state left as it was.
#include "QorWgl.h"

#include "QorGlxErrorTrap.h"
#include "QorWglContexts.h"
#include "QorWglWindow.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

namespace {

// One region handle: the DC and buffer bits given at creation, plus the last saved rectangle and
// its pixels. m_bSaved decides whether restoring is allowed.
struct SRegion {
    HDC m_hDC = nullptr;
    UINT m_nType = 0;
    bool m_bSaved = false;
    int m_nX = 0, m_nY = 0, m_nWidth = 0, m_nHeight = 0;
    std::vector<uint8_t> m_Color;  // RGBA rows bottom first
    // Depth holds one float per pixel and stencil one byte per pixel, in the same bottom-first row
    // order as colour.
    std::vector<float> m_Depth;
    std::vector<uint8_t> m_Stencil;
};

// Guards only the Regions set. The contents of a region are read and written without it.
std::mutex g_Mutex;

// Handles are raw SRegion pointers. This set of live ones lets Find and delete reject a stale or
// unknown handle without dereferencing it.
std::set<SRegion*>& Regions()
{
    static auto* regions = new std::set<SRegion*>();
    return *regions;
}

SRegion* Find(HANDLE handle)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    auto* region = static_cast<SRegion*>(handle);
    return Regions().count(region) ? region : nullptr;
}

typedef void (*PFNWINDOWPOS2I)(GLint, GLint);

// Looked up on each call. It is null when the current context does not expose glWindowPos2i, and
// restoring then fails.
PFNWINDOWPOS2I WindowPos()
{
    return reinterpret_cast<PFNWINDOWPOS2I>(wglGetProcAddress("glWindowPos2i"));
}

// Creation rejects both colour bits together. Any type without the front bit, including depth- or
// stencil-only types, yields GL_BACK.
GLenum ColorBuffer(UINT type)
{
    return (type & WGL_FRONT_COLOR_BUFFER_BIT_ARB) ? GL_FRONT : GL_BACK;
}

// A software renderer keeps no front buffer of its own for a double-buffered
// window (it reads back black): the X server holds what the swap showed.
// Reads the rectangle (rows bottom first, RGBA) from there; parts outside
// the window stay zero. False when the window's pixels cannot be had.
bool ReadFrontFromServer(HDC dc, int x, int y, int width, int height, std::vector<uint8_t>& color)
{
    IQorGLWindow* window = CQorWglContexts::WindowOf(dc);
    if (!window || !window->AttachedConfig() || !QorSoftwareRenderer())
        return false;
    auto* display = static_cast<Display*>(window->XDisplay());
    const Drawable drawable = window->Drawable();
    if (!display || !drawable)
        return false;
    // glFinish waits until earlier rendering has completed before the server's pixels are read.
    glFinish();
    // X errors raised by the requests below are collected by the trap and checked with Ok().
    CQorGlxErrorTrap trap(display);
    Window root = 0;
    int originX = 0, originY = 0;
    unsigned int windowWidth = 0, windowHeight = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, drawable, &root, &originX, &originY, &windowWidth, &windowHeight, &border, &depth))
        return false;
    // The part of the rectangle inside the window, in X's top-down rows.
    const long left = std::max<long>(x, 0), right = std::min<long>(static_cast<long>(x) + width, windowWidth);
    const long bottom = std::max<long>(y, 0), top = std::min<long>(static_cast<long>(y) + height, windowHeight);
    // Zeroing first leaves pixels outside the window at 0, alpha included.
    std::fill(color.begin(), color.end(), 0);
    if (left >= right || bottom >= top)
        return trap.Ok();
    XImage* image = XGetImage(display, drawable, static_cast<int>(left), static_cast<int>(windowHeight - top),
                              static_cast<unsigned>(right - left), static_cast<unsigned>(top - bottom), AllPlanes,
                              ZPixmap);
    if (!trap.Ok() || !image) {
        if (image)
            XDestroyImage(image);
        return false;
    }
    // Scales a masked field to 0–255. With mask 0xF800 the shift is 11 and largest is 31, so field
    // 31 gives 255 and field 16 gives 16*255/31 = 131.
    auto channel = [](unsigned long pixel, unsigned long mask) -> uint8_t {
        if (!mask)
            return 0;
        int shift = 0;
        while (!((mask >> shift) & 1ul))
            ++shift;
        unsigned long largest = mask >> shift;
        return static_cast<uint8_t>(((pixel & mask) >> shift) * 255ul / largest);
    };
    for (long row = bottom; row < top; ++row) {
        // X rows run top-down and GL rows bottom-up. With bottom 90 and top 100, window row 90 is
        // image row 100 - 1 - 90 = 9, the last of the 10 rows.
        const int imageRow = static_cast<int>(top - 1 - row);
        // The offset counts from the requested corner (x, y), not from the clipped one, so the
        // clipped part lands in its place inside the full rectangle.
        uint8_t* out = color.data() + (static_cast<size_t>(row - y) * static_cast<size_t>(width) +
                                       static_cast<size_t>(left - x)) * 4;
        for (long column = left; column < right; ++column, out += 4) {
            unsigned long pixel = XGetPixel(image, static_cast<int>(column - left), imageRow);
            out[0] = channel(pixel, image->red_mask);
            out[1] = channel(pixel, image->green_mask);
            out[2] = channel(pixel, image->blue_mask);
            out[3] = 255;
        }
    }
    XDestroyImage(image);
    return true;
}

} // namespace

// Restoring positions pixels with glWindowPos2i, so both a current context and that entry point
// are needed.
bool QorBufferRegionsWork()
{
    return wglGetCurrentContext() != nullptr && WindowPos() != nullptr;
}

HANDLE QorWglCreateBufferRegionARB(HDC dc, int layer, UINT type)
{
    const UINT known = WGL_FRONT_COLOR_BUFFER_BIT_ARB | WGL_BACK_COLOR_BUFFER_BIT_ARB | WGL_DEPTH_BUFFER_BIT_ARB |
                       WGL_STENCIL_BUFFER_BIT_ARB;
    // The layer must be 0. type needs at least one known bit, no unknown bits, and not both colour
    // buffers.
    if (!dc || layer != 0 || type == 0 || (type & ~known) ||
        ((type & WGL_FRONT_COLOR_BUFFER_BIT_ARB) && (type & WGL_BACK_COLOR_BUFFER_BIT_ARB))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Nothing is read at creation; the region stays unsaved until a save succeeds.
    auto* region = new SRegion();
    region->m_hDC = dc;
    region->m_nType = type;
    std::lock_guard<std::mutex> lock(g_Mutex);
    Regions().insert(region);
    return region;
}

void QorWglDeleteBufferRegionARB(HANDLE handle)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    auto* region = static_cast<SRegion*>(handle);
    // Only a handle still in the set is freed, so deleting twice or deleting an unknown handle
    // does nothing.
    if (Regions().erase(region))
        delete region;
}

BOOL QorWglSaveBufferRegionARB(HANDLE handle, int x, int y, int width, int height)
{
    SRegion* region = Find(handle);
    // Each side is capped at 16384, so the colour copy is at most 16384×16384×4 bytes, which is 1
    // GiB.
    if (!region || !wglGetCurrentContext() || width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return FALSE;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The caller's pack settings and read buffer are pushed so they come back at the end.
    // Alignment 1 with no row length or skips packs rows tightly at width*4 bytes.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPushAttrib(GL_PIXEL_MODE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    if (region->m_nType & (WGL_FRONT_COLOR_BUFFER_BIT_ARB | WGL_BACK_COLOR_BUFFER_BIT_ARB)) {
        region->m_Color.resize(pixels * 4);
        // For the front buffer the X server's copy is tried first. On failure, or for the back
        // buffer, the pixels come from glReadPixels.
        if (!(region->m_nType & WGL_FRONT_COLOR_BUFFER_BIT_ARB) ||
            !ReadFrontFromServer(region->m_hDC, x, y, width, height, region->m_Color)) {
            glReadBuffer(ColorBuffer(region->m_nType));
            glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, region->m_Color.data());
        }
    }
    if (region->m_nType & WGL_DEPTH_BUFFER_BIT_ARB) {
        region->m_Depth.resize(pixels);
        glReadPixels(x, y, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, region->m_Depth.data());
    }
    if (region->m_nType & WGL_STENCIL_BUFFER_BIT_ARB) {
        region->m_Stencil.resize(pixels);
        glReadPixels(x, y, width, height, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, region->m_Stencil.data());
    }
    glPopAttrib();
    glPopClientAttrib();
    // The rectangle is recorded even when reading failed; m_bSaved tells whether it can be used.
    region->m_nX = x;
    region->m_nY = y;
    region->m_nWidth = width;
    region->m_nHeight = height;
    // glGetError returns one pending flag, so an error the caller left before this call also makes
    // the save fail.
    region->m_bSaved = glGetError() == GL_NO_ERROR;
    return region->m_bSaved ? TRUE : FALSE;
}

BOOL QorWglRestoreBufferRegionARB(HANDLE handle, int x, int y, int width, int height, int xSource, int ySource)
{
    SRegion* region = Find(handle);
    PFNWINDOWPOS2I windowPos = WindowPos();
    // Restoring needs a successful save and glWindowPos2i.
    if (!region || !region->m_bSaved || !windowPos || width <= 0 || height <= 0)
        return FALSE;
    // The source rectangle inside what was saved, cut to it.
    int left = std::max(0, xSource - region->m_nX), bottom = std::max(0, ySource - region->m_nY);
    // Saved at (10, 20) at 100×50, a restore from source (30, 20) of width 100 gives left 20,
    // bottom 0 and width min(100, 80) = 80.
    width = std::min(width, region->m_nWidth - left);
    height = std::min(height, region->m_nHeight - bottom);
    if (width <= 0 || height <= 0)
        return FALSE;
    // Every attribute is pushed, so each disable and mask change below is undone by glPopAttrib.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Each of these can alter or drop drawn pixels. The depth test is enabled again only for the
    // depth pass.
    for (GLenum capability : {GL_ALPHA_TEST, GL_BLEND, GL_DITHER, GL_FOG, GL_LIGHTING, GL_LOGIC_OP, GL_SCISSOR_TEST,
                              GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D, GL_STENCIL_TEST, GL_DEPTH_TEST})
        glDisable(capability);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The row length is the saved width, and the skips select the sub-rectangle inside the saved
    // data without copying it.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, region->m_nWidth);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, left);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, bottom);
    glPixelZoom(1.0f, 1.0f);
    // glWindowPos sets the raster position straight in window coordinates, bypassing the matrices
    // and clipping of glRasterPos.
    windowPos(x, y);
    if (!region->m_Color.empty()) {
        glDrawBuffer(ColorBuffer(region->m_nType));
        glDrawPixels(width, height, GL_RGBA, GL_UNSIGNED_BYTE, region->m_Color.data());
    }
    if (!region->m_Depth.empty()) {
        // Colour writes are off so only depth is written. glDrawPixels writes depth only while the
        // depth test is enabled, and GL_ALWAYS lets every value through.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        glDepthMask(GL_TRUE);
        glDrawPixels(width, height, GL_DEPTH_COMPONENT, GL_FLOAT, region->m_Depth.data());
        glDisable(GL_DEPTH_TEST);
    }
    if (!region->m_Stencil.empty()) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // Colour writes stay off, and the full mask lets every stencil bit be written.
        glStencilMask(0xFFFFFFFFu);
        glDrawPixels(width, height, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, region->m_Stencil.data());
    }
    // Front-buffer changes are flushed so they appear without a swap.
    if (region->m_nType & WGL_FRONT_COLOR_BUFFER_BIT_ARB)
        glFlush();
    glPopClientAttrib();
    glPopAttrib();
    // As with saving, an error pending from before the call also gives FALSE.
    return glGetError() == GL_NO_ERROR ? TRUE : FALSE;
}
