// The colour buffer of a drawn frame, read back as RGB bytes, for tests that
// look at what a frame shows pixel by pixel.
#ifndef FROND_TEST_FRAME_PIXELS_H
#define FROND_TEST_FRAME_PIXELS_H

#include <GL/gl.h>

#include <cstddef>
#include <vector>

class CFramePixels {
public:
    // The window's lower-left WIDTH x HEIGHT pixels as they are now.
    CFramePixels(int width, int height) : m_nWidth(width), m_vPixels(static_cast<size_t>(width) * height * 3)
    {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, m_vPixels.data());
    }
    // Red, green and blue of the pixel; y counts from the bottom.
    const unsigned char* At(int x, int y) const
    {
        return m_vPixels.data() + (static_cast<size_t>(y) * m_nWidth + static_cast<size_t>(x)) * 3;
    }

private:
    int m_nWidth;
    std::vector<unsigned char> m_vPixels;
};

#endif
