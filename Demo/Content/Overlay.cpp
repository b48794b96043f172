// Overlay placement arithmetic and its rectangle-texture quad.
#include "Overlay.h"

#include "QorImage.h"
#include "QorOpenGLExtensions.h"

#include <cstdio>
#include <exception>

#ifndef GL_TEXTURE_RECTANGLE_NV
// Defined here when the GL headers lack the rectangle target, so the code builds either way.
#define GL_TEXTURE_RECTANGLE_NV 0x84F5
#endif

// Any std::exception from reading the image or below is caught and printed. The members are set
// only after the upload has finished.
void COverlay::Load(const std::string& file)
{
    try {
        CQorImage image(file);
        const int width = static_cast<int>(image.GetWidth());
        const int height = static_cast<int>(image.GetHeight());
        const GLenum format = image.GetFormat();
        // Enabled so the bind and the upload go to the rectangle target. It is turned off again
        // before returning, so later drawing does not inherit it.
        glEnable(GL_TEXTURE_RECTANGLE_NV);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_RECTANGLE_NV, texture);
        // An alignment of 1 lets rows of any byte width upload without padding. For example, a
        // 5-pixel RGB row is 15 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Rectangle textures allow no repeat wrap, so both axes clamp.
        glTexParameteri(GL_TEXTURE_RECTANGLE_NV, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_RECTANGLE_NV, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_RECTANGLE_NV, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        // The internal format is the same as the upload format the image reports.
        glTexImage2D(GL_TEXTURE_RECTANGLE_NV, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE,
                     image.GetData());
        glDisable(GL_TEXTURE_RECTANGLE_NV);
        // Set last, so a failure before this point leaves m_nTexture at 0 and Draw does nothing.
        m_nTexture = texture;
        m_nImageWidth = width;
        m_nImageHeight = height;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "COverlay: %s\n", error.what());
    }
}

// Only stores the values. The quad is worked out again by every ComputeQuad call.
void COverlay::SetPlacement(int screenWidth, int screenHeight, int horizontal, int vertical, float x, float y, float z)
{
    m_nScreenWidth = screenWidth;
    m_nScreenHeight = screenHeight;
    m_nHorzAlign = horizontal;
    m_nVertAlign = vertical;
    m_fX = x;
    m_fY = y;
    m_fZ = z;
}

// With the reference size, a 320 x 240 image gives w = 320 x 0.000625 = 0.2 and h = 240 x
// 0.00083333335 = 0.2. Against an 800 x 600 screen, a 160 x 60 image gives w = 0.2 and h = 0.1,
// then h becomes 0.116667.
SOverlayQuad COverlay::ComputeQuad()
{
    float w = 0.0f, h = 0.0f;
    if (m_bReferenceSize) {
        w = static_cast<float>(m_nImageWidth) * 0.000625f;
        h = static_cast<float>(m_nImageHeight) * 0.00083333335f;
    } else {
        if (m_nScreenWidth > 0)
            w = static_cast<float>(m_nImageWidth) / static_cast<float>(m_nScreenWidth);
        if (m_nScreenHeight > 0)
            h = static_cast<float>(m_nImageHeight) / static_cast<float>(m_nScreenHeight);
        // For the listed widths the height is fixed whatever the image height is. Other widths
        // keep the image-to-screen ratio.
        switch (m_nScreenWidth) {
        case 640: h = 0.11771f; break;
        case 800:
        case 1600: h = 0.116667f; break;
        case 1024: h = 0.12f; break;
        case 1280: h = 0.11667f; break;
        default: break;
        }
    }
    // The size last computed, kept on the object.
    m_fWidth = w;
    m_fHeight = h;
    // Left-edge alignment with x = 0.1 and w = 0.2 gives centre 0.2, so the quad spans 0.1 to 0.3.
    // Top-edge alignment with y = 0.9 and h = 0.1 gives centre 0.85, so it spans 0.8 to 0.9. Any
    // other value centres.
    const float cx = m_nHorzAlign == AlignLeftEdge ? m_fX + w / 2 : m_nHorzAlign == AlignRightEdge ? m_fX - w / 2 : m_fX;
    const float cy = m_nVertAlign == AlignTopEdge ? m_fY - h / 2 : m_nVertAlign == AlignBottomEdge ? m_fY + h / 2 : m_fY;
    return {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
}

void COverlay::Draw()
{
    // 0 until a Load has succeeded.
    if (m_nTexture == 0)
        return;
    const SOverlayQuad quad = ComputeQuad();
    // Modulated with the texel, so this colour's alpha fades the whole image.
    glColor4f(m_vColour.x, m_vColour.y, m_vColour.z, m_vColour.w);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Off so translucent texels blend instead of being discarded.
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_RECTANGLE_NV);
    glBindTexture(GL_TEXTURE_RECTANGLE_NV, m_nTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Rectangle textures take texel coordinates, so a 320 x 240 image uses (320, 240) at the top
    // right rather than (1, 1).
    const float w = static_cast<float>(m_nImageWidth), h = static_cast<float>(m_nImageHeight);
    glBegin(GL_QUADS);
    // t = 0 at the bottom edge puts the image's first row at the bottom of the quad.
    glTexCoord2f(0, 0);
    glVertex3f(quad.m_fLeft, quad.m_fBottom, m_fZ);
    glTexCoord2f(w, 0);
    glVertex3f(quad.m_fRight, quad.m_fBottom, m_fZ);
    glTexCoord2f(w, h);
    glVertex3f(quad.m_fRight, quad.m_fTop, m_fZ);
    glTexCoord2f(0, h);
    glVertex3f(quad.m_fLeft, quad.m_fTop, m_fZ);
    glEnd();
    // Blending and its function stay as set here for whatever draws next.
    glDisable(GL_TEXTURE_RECTANGLE_NV);
}
