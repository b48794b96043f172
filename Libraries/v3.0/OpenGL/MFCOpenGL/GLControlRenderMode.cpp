// CGLControl's debug render modes: one channel of the finished frame (alpha,
// depth, red, green, blue or luminance) drawn over it in grey.
#include "GLControl.h"

#include "GLControlImpl.h"

#include <GL/gl.h>

#include <cstdio>
#include <vector>

namespace {

// Shared by every control, remade when the size changes.
std::vector<unsigned char>& Buffer3()
{
    // resize keeps the vector's capacity, so frames of the same size reuse the memory.
    static std::vector<unsigned char> s_Buffer;
    return s_Buffer;
}

std::vector<unsigned char>& Buffer4()
{
    static std::vector<unsigned char> s_Buffer;
    return s_Buffer;
}

} // namespace

void CGLControl::HandleRenderMode()
{
    const ERenderMode mode = m_pImpl->m_eRenderMode;
    if (mode == ERM_NORMAL || !m_pImpl->m_hRC)
        return;
    const int width = m_pImpl->m_nWidth, height = m_pImpl->m_nHeight;
    if (width <= 0 || height <= 0)
        return;
    // These four would change the pixels drawn back by glDrawPixels, so they are turned off for
    // the draw. Only those that were on are turned back on at the end.
    const GLenum capabilities[] = {GL_BLEND, GL_ALPHA_TEST, GL_LIGHTING, GL_TEXTURE_2D};
    bool enabled[4];
    for (int i = 0; i < 4; ++i) {
        enabled[i] = glIsEnabled(capabilities[i]) == GL_TRUE;
        glDisable(capabilities[i]);
    }
    glReadBuffer(GL_BACK);
    glDrawBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<unsigned char>& rgb = Buffer3();
    std::vector<unsigned char>& rgba = Buffer4();
    bool draw = true;
    GLenum drawFormat = GL_RGB;
    switch (mode) {
    case ERM_ALPHA:
        // The buffer is sized for the RGB result, although the read fills only one byte a pixel.
        rgb.resize(pixels * 3);
        glReadPixels(0, 0, width, height, GL_ALPHA, GL_UNSIGNED_BYTE, rgb.data());
        // Spread in place from the last pixel down, so nothing is read after it was written.
        for (size_t i = pixels; i-- > 0;) {
            unsigned char alpha = rgb[i];
            rgb[i * 3] = rgb[i * 3 + 1] = rgb[i * 3 + 2] = alpha;
        }
        break;
    case ERM_DEPTH:
        rgba.resize(pixels * 4);
        glFinish();
        // Each pixel takes four bytes. Each value is rebuilt lowest byte first, and bits 16 to 23
        // are kept and inverted. So a depth of 0 turns white (255) and 0xFFFFFFFF turns black.
        glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, rgba.data());
        for (size_t i = 0; i < pixels; ++i) {
            unsigned char* p = &rgba[i * 4];
            uint32_t value = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                             static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
            unsigned char grey = static_cast<unsigned char>(~(value >> 16) & 0xFFu);
            p[0] = p[1] = p[2] = grey;
            // The depth image is drawn as RGBA with every alpha byte set to 0.
            p[3] = 0;
        }
        drawFormat = GL_RGBA;
        break;
    case ERM_RED:
    case ERM_GREEN:
    case ERM_BLUE:
    case ERM_LUMINANCE: {
        rgb.resize(pixels * 3);
        glFinish();
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        for (size_t i = 0; i < pixels; ++i) {
            unsigned char* p = &rgb[i * 3];
            unsigned char value;
            if (mode == ERM_LUMINANCE)
                value = static_cast<unsigned char>((222 * p[0] + 707 * p[1] + 71 * p[2]) * 0.001);
            else
                value = p[mode - ERM_RED];
            p[0] = p[1] = p[2] = value;
        }
        glViewport(0, 0, width, height);
        break;
    }
    default:
        std::fputs("Default reached for RenderMode\n", stderr);
        draw = false;
        break;
    }
    // The grey image is drawn over the back buffer from raster position (0, 0) with an identity
    // modelview.
    if (draw) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRasterPos2i(0, 0);
        glDrawPixels(width, height, drawFormat, GL_UNSIGNED_BYTE, drawFormat == GL_RGBA ? rgba.data() : rgb.data());
    }
    for (int i = 0; i < 4; ++i)
        if (enabled[i])
            glEnable(capabilities[i]);
}
