// Helpers for the text tests: a text object that records what it is asked
// to draw; the pixel view and read-back are the glyph tests' own.
#ifndef QOR_TEXT_TEST_SUPPORT_H
#define QOR_TEXT_TEST_SUPPORT_H

#include "QorGLTextBase.h"
#include "WglTestSupport.h"

#include <string>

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

#endif
