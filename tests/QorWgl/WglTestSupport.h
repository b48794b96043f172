// Pixel helpers for the glyph and text tests: a pixel-exact view, and the
// frame read back to find the box of lit pixels.
#ifndef QOR_WGL_TEST_SUPPORT_H
#define QOR_WGL_TEST_SUPPORT_H

#include <GL/gl.h>

#include <vector>

struct SLitBox {
    int m_nMinX = 1 << 30, m_nMinY = 1 << 30, m_nMaxX = -1, m_nMaxY = -1;
    int m_nCount = 0;
    bool Empty() const { return m_nCount == 0; }
};

// Pixels with any colour channel above half count as lit.
inline SLitBox ReadLitBox(int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    SLitBox box;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            if (p[0] > 128 || p[1] > 128 || p[2] > 128) {
                box.m_nCount++;
                if (x < box.m_nMinX) box.m_nMinX = x;
                if (y < box.m_nMinY) box.m_nMinY = y;
                if (x > box.m_nMaxX) box.m_nMaxX = x;
                if (y > box.m_nMaxY) box.m_nMaxY = y;
            }
        }
    }
    return box;
}

inline void ReadPixel(int x, int y, unsigned char rgba[4])
{
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

inline bool PixelLit(int x, int y)
{
    unsigned char rgba[4] = {0, 0, 0, 0};
    ReadPixel(x, y, rgba);
    return rgba[0] > 128 || rgba[1] > 128 || rgba[2] > 128;
}

// One world unit per pixel over the whole surface, cleared to black, the
// current colour white.
inline void PixelView(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 1, 1);
}

#endif
