// Frame-rate text box and graph.
#include "RKStatistics.h"

#include "RateGraph.h"
#include "StatsLayout.h"

#include <QorGlobals_v3.0.h>
#include <QorOpenGLExtensions.h>

#include <cstdio>

void CRKStatistics::Draw(int mode)
{
    // Modes 1, 2 and 4 each draw something; mode 0 only passes through the saving and restoring of
    // state below.
    if (mode != 0 && mode != 1 && mode != 2 && mode != 4)
        throw QorSystemError("CRKStatistics::Draw - unknown case in switch.");
    // The blend and alpha-test switches are read before they are changed, so they can be set again
    // after drawing.
    const GLboolean blending = glIsEnabled(GL_BLEND);
    const GLboolean alphaTest = glIsEnabled(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    // The font is set up on the first call that draws, not in the constructor, because its size
    // comes from the viewport height of the current context.
    if (mode != 0 && m_bFontPending) {
        m_bFontPending = false;
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        m_Text.SetSize(RateTextSize(viewport[3]));
        m_Text.SetColor(0.8f, 0.8f, 0.8f, 1.0f);
        m_Text.SetAlignType(CQorGLTextBase::TopLeft);
    }
    if (mode == 1)
        DrawTextBox(true);
    else if (mode == 4)
        DrawTextBox(false);
    else if (mode == 2)
        DrawGraph();
    if (!blending)
        glDisable(GL_BLEND);
    if (!alphaTest)
        glEnable(GL_ALPHA_TEST);
}

void CRKStatistics::DrawTextBox(bool withText)
{
    if (withText) {
        // Calls with text are counted so that the text is rebuilt once every 50 of them, not every
        // frame.
        ++m_nCalls;
        const std::vector<double> history = GetDrawHistory();
        m_Text.SetAlignType(CQorGLTextBase::BottomLeft);
        // Nothing to tell before the first frame was timed.
        if (history.empty())
            return;
        // Only every fiftieth call measures new text. Between those calls the box keeps the size
        // of the last measured string.
        if (m_nCalls >= 50) {
            char text[128];
            std::snprintf(text, sizeof text, "Frame rate: %.1f Hz, %3.1f ms", GetFrameRate(), history.back());
            m_sText = text;
            const CRegion& extents = m_Text.GetExtents(m_sText);
            // The box is sized from the text's extents, so a longer string widens the box when the
            // text is next refreshed.
            m_fTextHeight = extents.m_vMax.y - extents.m_vMin.y;
            m_fTextWidth = extents.m_vMax.x - extents.m_vMin.x;
            m_nCalls = 0;
        }
    }
    // Both sizes start at -1, so no box is drawn until some text has been measured at least once.
    if (m_fTextHeight < 0.0f || m_fTextWidth < 0.0f)
        return;
    const float left = 5.0f;
    // The box is 3 percent wider than the text: with a text 200 wide it runs from 5 to 211.
    const float right = 5.0f + 1.03f * m_fTextWidth;
    const float top = m_fTop - 5.0f;
    // The box is 3 higher than the text, and the text is placed 2 above its bottom edge.
    const float bottom = m_fTop - 8.0f - m_fTextHeight;
    glColor4f(0.2f, 0.2f, 0.2f, 0.65f);
    glBegin(GL_QUADS);
    glVertex2f(left, bottom);
    glVertex2f(right, bottom);
    glVertex2f(right, top);
    glVertex2f(left, top);
    glEnd();
    if (withText && !m_sText.empty()) {
        m_Text.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        m_Text.Draw(m_sText, left + 1.0f, bottom + 2.0f, 0.0f);
    }
}

void CRKStatistics::DrawGraph()
{
    // The graph works in the overlay's 0 to 1 units. The background quad is drawn before the
    // history is checked, so it shows even when there is no line.
    const float left = 0.2475f;
    const float right = 0.62f;
    float bottom = 0.89166665f;
    float top = 0.99666667f;
    glColor4f(0.2f, 0.2f, 0.2f, 0.65f);
    glBegin(GL_QUADS);
    glVertex2f(left, bottom);
    glVertex2f(right, bottom);
    glVertex2f(right, top);
    glVertex2f(left, top);
    glEnd();
    // The plot area is inset from the top and bottom edges of the background.
    top -= 0.004166667f;
    bottom += 0.0125f;
    m_Text.SetAlignType(CQorGLTextBase::MiddleLeft);

    const CRateGraph graph(GetSwapHistory());
    if (!graph.HasLine())
        return;
    const double largest = graph.GetLargest();
    // The strip at the right of the width is kept for the Hz labels.
    const float lineRight = right - 0.04375f;
    for (double rate : graph.GridRates()) {
        // Grid lines and the plotted line share one scale: a rate of 30 with a largest of 60 lands
        // halfway between bottom and top.
        const float y = bottom + static_cast<float>(rate / largest) * (top - bottom);
        glColor3f(0.4f, 0.4f, 0.4f);
        glBegin(GL_LINES);
        glVertex2f(left, y);
        glVertex2f(lineRight, y);
        glEnd();
        char label[32];
        std::snprintf(label, sizeof label, "%3.0f Hz", rate);
        m_Text.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        m_Text.Draw(label, right - 0.0371875f, y, 0.0f);
    }
    const std::vector<double>& rates = graph.GetRates();
    // Points are spread evenly, so the first sits at left and the last at lineRight.
    const float step = (right - left - 0.04375f) / static_cast<float>(rates.size() - 1);
    glLineWidth(2.0f);
    glColor3f(0.75f, 0.75f, 0.0f);
    glBegin(GL_LINE_STRIP);
    for (size_t i = 0; i < rates.size(); ++i)
        glVertex2f(left + step * static_cast<float>(i),
                   bottom + static_cast<float>(rates[i] / largest) * (top - bottom));
    glEnd();
    // The line width is set back to 1 for any later line drawing.
    glLineWidth(1.0f);
}
