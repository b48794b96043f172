// Statistics bar, logo and help screen in the 0 to 1 units of a 2-D state.
#include "StatsOverlay.h"

#include "DemoShared.h"
#include "DemoWindow.h"
#include "FormatWithCommas.h"
#include "StatsLayout.h"

#include <QorImage.h>
#include <QorOpenGLExtensions.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>

#ifndef GL_TEXTURE_RECTANGLE_NV
#define GL_TEXTURE_RECTANGLE_NV 0x84F5
#endif

void CStatsOverlay::Init(int screenWidth, int screenHeight, float aspect)
{
    // The screen size is kept for the viewport that Enter2D sets on each call.
    m_bInitialised = true;
    m_nScreenWidth = screenWidth;
    m_nScreenHeight = screenHeight;
    m_HelpScreen.Load("..\\data\\HelpScreen_1600.png");
    m_HelpScreen.SetPlacement(screenWidth, screenHeight, 2, 2, 0.5f, 0.5f, 0.0f);
    m_HelpScreen.m_bReferenceSize = true;
    // The logo's anchor and offset depend on the aspect ratio, and its file depends on the screen
    // width.
    const SLogoPlacement placement = LogoPlacement(aspect);
    m_Logo.Load(LogoFile(screenWidth));
    m_Logo.SetPlacement(screenWidth, screenHeight, placement.m_nHorizontal, placement.m_nVertical, placement.m_fX,
                        placement.m_fY, 0.0f);
    m_Logo.m_vColour = CVec(1.0f, 1.0f, 1.0f, 1.0f);
}

void CStatsOverlay::ResetCounters()
{
    // Every registered object is reset and excluded. CountTriangles counts only the objects whose
    // exclusion flag has been cleared again since then.
    for (CCulledObject* object : CCulledObject::Registry()) {
        object->m_nDrawnTriangles = 0;
        object->m_bStatisticsExcluded = true;
    }
}

void CStatsOverlay::CountTriangles()
{
    // All five totals are rebuilt from zero on each call.
    m_nFrustumTriangles = m_nOccludedTriangles = m_nTotalTriangles = m_nDrawnTriangles = m_nTreeTriangles = 0;
    for (const CCulledObject* object : CCulledObject::Registry()) {
        if (object->m_bStatisticsExcluded)
            continue;
        switch (object->m_nState) {
        // Drawn objects add the triangles they actually drew, while culled objects add their whole
        // triangle count. The total therefore sums drawn, frustum-culled and occluded triangles.
        case CCulledObject::Drawn:
            m_nDrawnTriangles += object->m_nDrawnTriangles;
            m_nTotalTriangles += object->m_nDrawnTriangles;
            if (object->TypeId() == 2)
                m_nTreeTriangles += object->m_nDrawnTriangles;
            break;
        case CCulledObject::OutsideFrustum:
            m_nFrustumTriangles += object->m_nTriangleCount;
            m_nTotalTriangles += object->m_nTriangleCount;
            break;
        case CCulledObject::Occluded:
            m_nOccludedTriangles += object->m_nTriangleCount;
            m_nTotalTriangles += object->m_nTriangleCount;
            break;
        // Objects in any other state add nothing.
        default: break;
        }
    }
}

void CStatsOverlay::Draw(CDemoWindow* window, bool logoOnly)
{
    if (window == nullptr)
        return;
    // Only a frame with a time is counted, so the mean is of frame rates.
    const double frameTime = window->m_dFrameTime;
    // A frame time of 0 or less is skipped, which avoids a division by zero. At 0.016 s the rate
    // is 62.5.
    if (frameTime > 0.0) {
        ++m_nFrameCount;
        const float rate = static_cast<float>(1.0 / frameTime);
        m_fRateSum += rate;
        if (rate > m_fRateMax)
            m_fRateMax = rate;
        if (rate < m_fRateMin)
            m_fRateMin = rate;
    }
    // Everything up to Leave2D draws in the 0 to 1 screen units that Enter2D sets up.
    Enter2D();
    if (!logoOnly) {
        CountTriangles();
        DrawPieChart();
        DrawWindGauge(QorDemoShared().m_fWindStrength);
        // Mode 2 draws the frame-rate graph inside the statistics bar.
        window->m_Statistics.Draw(2);
        DrawBar();
        DrawTexts(*window);
    }
    // The logo is drawn even when logoOnly hides the statistics.
    m_Logo.Draw();
    Leave2D();
}

void CStatsOverlay::DrawHelp()
{
    Enter2D();
    m_HelpScreen.Draw();
    Leave2D();
}

void CStatsOverlay::Enter2D()
{
    // The enable switches and the viewport are saved here and restored by glPopAttrib in Leave2D.
    // Both matrices are pushed here and popped there, so the two calls must be paired.
    glPushAttrib(GL_ENABLE_BIT | GL_VIEWPORT_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, m_nScreenWidth, m_nScreenHeight);
    // Both axes run from 0 to 1, so positions in this class are fractions of the screen width and
    // height.
    glOrtho(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void CStatsOverlay::Leave2D()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    // The matrix mode is left at modelview.
    glPopAttrib();
}

void CStatsOverlay::DrawPieChart()
{
    const float cx = 0.05f;
    const float cy = 0.9433333f;
    // The radii are separate because the x and y units are fractions of different screen lengths.
    const float rx = 0.039375f;
    const float ry = 0.0525f;
    for (const SPieSector& sector : PieSectors(m_nDrawnTriangles, m_nFrustumTriangles, m_nOccludedTriangles)) {
        glColor3fv(sector.m_fColour);
        glBegin(GL_TRIANGLE_STRIP);
        // A sector without segments gets four fixed vertices: the centre, its start point on the
        // rim, the centre again, and the rim point at angle 0.
        if (sector.m_nSegments == 0) {
            glVertex2f(cx, cy);
            glVertex2f(cx + rx * std::cos(sector.m_fStart), cy + ry * std::sin(sector.m_fStart));
            glVertex2f(cx, cy);
            glVertex2f(cx + rx, cy);
        } else {
            const float step = sector.m_fAngle / static_cast<float>(sector.m_nSegments);
            // Alternating centre and rim vertices make the strip a fan of m_nSegments triangles.
            for (int k = 0; k <= sector.m_nSegments; ++k) {
                float angle = sector.m_fStart + step * static_cast<float>(k);
                // A sector that closes the disc ends exactly at angle 0, instead of at the
                // accumulated sum of float steps.
                if (sector.m_bClosesDisc && k == sector.m_nSegments)
                    angle = 0.0f;
                glVertex2f(cx, cy);
                glVertex2f(cx + rx * std::cos(angle), cy + ry * std::sin(angle));
            }
        }
        glEnd();
    }
}

void CStatsOverlay::DrawWindGauge(float wind)
{
    // A full wind of 1 raises the top 0.21 above the base; at a wind of 0.5 the top is about
    // 0.9958.
    const float top = 0.8908333f + wind * 2.0f * 0.105f;
    glColor4f(0.7f, 0.7f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glVertex2f(0.211875f, 0.8908333f);
    glVertex2f(0.233125f, 0.8908333f);
    glVertex2f(0.233125f, top);
    glVertex2f(0.211875f, top);
    glEnd();
}

void CStatsOverlay::DrawBar()
{
    // The bar texture is loaded on the first call only. After a failure, m_bBarTried stops any
    // retry and m_nBarTexture stays 0.
    if (!m_bBarTried) {
        m_bBarTried = true;
        try {
            CQorImage image("..\\data\\StatsBar.png");
            const GLenum format = image.GetFormat();
            // A rectangle texture takes the image at its own size and uses texel coordinates
            // rather than 0 to 1.
            glEnable(GL_TEXTURE_RECTANGLE_NV);
            GLuint texture = 0;
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_RECTANGLE_NV, texture);
            // Image rows are read tightly packed, with no padding at the end of each row.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glTexParameteri(GL_TEXTURE_RECTANGLE_NV, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_RECTANGLE_NV, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            // No mipmaps are made, so the minification filter must not use them.
            glTexParameteri(GL_TEXTURE_RECTANGLE_NV, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexImage2D(GL_TEXTURE_RECTANGLE_NV, 0, static_cast<GLint>(format), static_cast<GLsizei>(image.GetWidth()),
                         static_cast<GLsizei>(image.GetHeight()), 0, format, GL_UNSIGNED_BYTE, image.GetData());
            glDisable(GL_TEXTURE_RECTANGLE_NV);
            m_nBarTexture = texture;
        } catch (const std::exception& error) {
            std::cerr << "..\\data\\StatsBar.png: " << error.what() << std::endl;
        }
    }
    if (m_nBarTexture == 0)
        return;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_RECTANGLE_NV);
    glBindTexture(GL_TEXTURE_RECTANGLE_NV, m_nBarTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, 0.8825f);
    // These are texel coordinates: the quad spans texels 0 to 1600 across and 0 to 141 up.
    glTexCoord2f(1600.0f, 0.0f);
    glVertex2f(1.0f, 0.8825f);
    glTexCoord2f(1600.0f, 141.0f);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, 141.0f);
    glVertex2f(0.0f, 1.0f);
    glEnd();
    glDisable(GL_TEXTURE_RECTANGLE_NV);
}

void CStatsOverlay::DrawTexts(const CDemoWindow& window)
{
    // The font is set up once, sized from the viewport height, which Enter2D has set to the screen
    // size.
    if (!m_bFontSet) {
        m_bFontSet = true;
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        m_Text.SetFontFace("Arial Narrow");
        m_Text.SetSize(StatsTextSize(viewport[3]));
        m_Text.SetFontWeight(static_cast<CQorGLTextBase::EFontWeight>(7));
    }
    m_Text.SetColor(0.8f, 0.8f, 0.0f, 1.0f);
    glColor4f(0.8f, 0.8f, 0.0f, 1.0f);
    const float rows[5] = {0.97833335f, 0.954375f, 0.9304167f, 0.9064584f, 0.8825f};
    const double frameTime = window.m_dFrameTime;
    char text[5][64];
    std::snprintf(text[0], sizeof text[0], "%s", FormatWithCommas(m_nDrawnTriangles).c_str());
    // The tree share is guarded against a drawn count of zero.
    std::snprintf(text[1], sizeof text[1], "%.0f %%",
                  m_nDrawnTriangles > 0 ? m_nTreeTriangles * 100.0 / m_nDrawnTriangles : 0.0);
    std::snprintf(text[2], sizeof text[2], "%.1f Hz", frameTime > 0.0 ? 1.0 / frameTime : 0.0);
    // This is millions of triangles per second: 2,000,000 triangles at 0.02 s gives 100.0 M, and
    // the same frame shows 50.0 Hz and 20.0 ms.
    std::snprintf(text[3], sizeof text[3], "%.1f M", frameTime > 0.0 ? m_nDrawnTriangles / frameTime * 0.000001 : 0.0);
    std::snprintf(text[4], sizeof text[4], "%.1f ms", frameTime * 1000.0);
    // The switch states line up with the text rows by index.
    const bool switches[5] = {window.m_bShadows, window.m_bOcclusionCulling, window.m_bFrustumCulling, window.m_bFog,
                              window.m_bWindyBranches};
    for (int row = 0; row < 5; ++row) {
        // Each row draws its value, then On or Off in a column further to the right.
        m_Text.Draw(text[row], 0.75125f, rows[row], 0.0f);
        m_Text.Draw(switches[row] ? "On" : "Off", 0.969375f, rows[row], 0.0f);
    }
}
