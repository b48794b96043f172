// The statistics counter: the frame-rate notices of the frame, drawn as a
// text box (mode 1), a box alone (4) or the frame-rate graph of the
// statistics bar (2).
#ifndef QOR_RK_STATISTICS_H
#define QOR_RK_STATISTICS_H

#include <QorBitmapText.h>
#include <QorFrameRate.h>

#include <string>

class CRKStatistics : public CQorFrameRate {
public:
    CRKStatistics() = default;

    // 0 draws nothing; any mode but 0, 1, 2 and 4 throws QorSystemError.
    // Blending and alpha testing are as before afterwards.
    void Draw(int mode);

    bool m_bFontPending = true;
    std::string m_sText;
    CQorBitmapText m_Text;
    float m_fTextHeight = -1.0f;
    float m_fTextWidth = -1.0f;
    float m_fTop = 0.0f;
    int m_nCalls = 0;

private:
    void DrawTextBox(bool withText);
    void DrawGraph();
};

#endif
