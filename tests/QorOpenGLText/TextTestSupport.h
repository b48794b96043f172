// Helpers for the text tests: a text object that records what it is asked
// to draw, and pixel read-back of the lit area.
#ifndef QOR_TEXT_TEST_SUPPORT_H
#define QOR_TEXT_TEST_SUPPORT_H

#include "QorGLTextBase.h"

#include <GL/gl.h>

#include <string>
#include <vector>

class CRecordingText : public CQorGLTextBase {
public:
    void Draw(std::string text, float x, float y, float z) override
    {
        m_sDrawn = text;
        m_fX = x;
        m_fY = y;
        m_fZ = z;
        ++m_nDraws;
    }
    const CRegion& GetExtents() override { return m_Extents; }
    const CRegion& GetExtents(std::string) override { return m_Extents; }
    void Init() override { m_bRebuild = false; }
    void Reset() override { CQorGLTextBase::Reset(); }
    void ClearRebuild() { m_bRebuild = false; }

    std::string m_sDrawn;
    float m_fX = -1, m_fY = -1, m_fZ = -1;
    int m_nDraws = 0;
};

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

// One world unit per pixel over the whole surface, cleared to black.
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
}

#endif
