// The thumb wheel's mapping between value and angle and its reactions to the
// user. Degenerate ranges stay finite: an empty range puts the wheel at angle
// 0 and the value at the minimum, a reversed one clamps between its smaller
// and larger bound, and the full angle is a 64-bit product.
#include "ThumbWheelMotion.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {

// Beyond the float range a result stays at the largest float of its sign.
float ToFloat(double value)
{
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}

} // namespace

CQorThumbWheelMotion::CQorThumbWheelMotion() = default;

int64_t CQorThumbWheelMotion::GetFullAngle() const
{
    return static_cast<int64_t>(EffectiveTurns()) * m_nFineFactor * 360;
}

void CQorThumbWheelMotion::AngleFromValue()
{
    double range = static_cast<double>(m_fMaximum) - m_fMinimum;
    double angle = range == 0.0 ? 0.0
                                : (static_cast<double>(m_fValue) - m_fMinimum) *
                                      static_cast<double>(GetFullAngle()) / range;
    m_fAngle = std::isnan(angle) ? 0.0f : ToFloat(angle);
}

void CQorThumbWheelMotion::ValueFromAngle()
{
    double range = static_cast<double>(m_fMaximum) - m_fMinimum;
    m_fValue = ToFloat(range * m_fAngle / static_cast<double>(GetFullAngle()) + m_fMinimum);
}

void CQorThumbWheelMotion::ClampAngle()
{
    float full = static_cast<float>(GetFullAngle());
    if (!(m_fAngle >= 0.0f))
        m_fAngle = 0.0f;
    else if (m_fAngle > full)
        m_fAngle = full;
}

void CQorThumbWheelMotion::ClampValue()
{
    float low = m_fMinimum < m_fMaximum ? m_fMinimum : m_fMaximum;
    float high = m_fMinimum < m_fMaximum ? m_fMaximum : m_fMinimum;
    if (!(m_fValue >= low))
        m_fValue = low;
    else if (m_fValue > high)
        m_fValue = high;
}

void CQorThumbWheelMotion::SetValue(float value)
{
    m_fValue = value;
    AngleFromValue();
}

void CQorThumbWheelMotion::SetRange(float minimum, float maximum, int turns)
{
    m_fMinimum = minimum;
    m_fMaximum = maximum;
    m_nTurns = turns;
}

CQorThumbWheelMotion::SOutcome CQorThumbWheelMotion::WheelMotion(int delta, int x, int y)
{
    m_fAngle = ToFloat(m_fAngle + delta * 0.1);
    ClampAngle();
    m_nSavedX = x;
    m_nSavedY = y;
    ValueFromAngle();
    ClampValue();
    SOutcome outcome;
    outcome.m_bNotify = true;
    // Sub-degree turns are not worth a redraw.
    if (std::trunc(std::fabs(static_cast<double>(m_fAngle) - m_fDrawnAngle)) != 0.0)
        outcome.m_eRepaint = Invalidate;
    return outcome;
}

CQorThumbWheelMotion::SOutcome CQorThumbWheelMotion::Press(int x, int y, int clientWidth, int clientHeight)
{
    m_nSavedX = x;
    m_nSavedY = y;
    SOutcome outcome;
    if (!m_bDrawReset)
        return outcome;
    // The window's x counts from 0 and its flipped y from 1, so both tests
    // take the last ten pixels and leave the strip's two inner ones to drags.
    bool onReset = m_bVertical ? y > clientHeight - ResetZone : x >= clientWidth - ResetZone;
    if (!onReset)
        return outcome;
    m_bResetPressed = true;
    m_fValue = m_fResetValue;
    AngleFromValue();
    outcome.m_bNotify = true;
    outcome.m_eRepaint = RepaintNow;
    return outcome;
}

CQorThumbWheelMotion::SOutcome CQorThumbWheelMotion::Drag(int x, int y, int dx, int dy, int clientWidth,
                                                          int clientHeight)
{
    SOutcome outcome;
    // A wheel with no area has no pixels to turn by.
    if (m_bResetPressed || clientWidth <= 0 || clientHeight <= 0)
        return outcome;
    double extent = m_bVertical ? clientHeight : clientWidth;
    outcome.m_bNotify = true;
    if (!m_bNoLimits) {
        double d = (m_bVertical ? dy : dx) * -55.0 / extent;
        m_fAngle = ToFloat(m_fAngle - d);
        ClampAngle();
        m_nSavedX = x;
        m_nSavedY = y;
        ValueFromAngle();
        ClampValue();
        outcome.m_eRepaint = RepaintNow;
        return outcome;
    }
    int64_t move = m_bVertical ? static_cast<int64_t>(y) - m_nSavedY : static_cast<int64_t>(x) - m_nSavedX;
    double d = static_cast<double>(move) * -55.0 / extent;
    float old = m_fAngle;
    m_fAngle = ToFloat(m_fAngle - d);
    m_nSavedX = x;
    m_nSavedY = y;
    m_fValue = ToFloat(m_fValue + (static_cast<double>(m_fAngle) - old) * m_fDeltaPerRev / 360.0);
    if (std::llabs(static_cast<long long>(dx)) > 1 || std::llabs(static_cast<long long>(dy)) > 1)
        outcome.m_eRepaint = RepaintNow;
    return outcome;
}

CQorThumbWheelMotion::SOutcome CQorThumbWheelMotion::Key(int code)
{
    SOutcome outcome;
    outcome.m_eRepaint = Invalidate;
    int fine = 0;
    switch (code) {
    case 132: fine = 64; break;
    case 133: fine = 32; break;
    case 134: fine = 16; break;
    case 135: fine = 1; break;
    default: return outcome;
    }
    // The wheel keeps its relative position; the value stays.
    double part = static_cast<double>(m_fAngle) / static_cast<double>(GetFullAngle());
    m_nFineFactor = fine;
    m_fAngle = ToFloat(static_cast<double>(GetFullAngle()) * part);
    return outcome;
}

float CQorThumbWheelMotion::TakeDrawAngle()
{
    m_fDrawnAngle = m_fAngle;
    return m_fAngle;
}

bool CQorThumbWheelMotion::GetWheelViewport(int clientWidth, int clientHeight, SViewport& viewport) const
{
    int w = clientWidth, h = clientHeight;
    if (m_bDrawReset)
        (m_bVertical ? h : w) -= ResetStrip;
    if (w <= 0 || h <= 0)
        return false;
    viewport = SViewport{0, 0, w, h};
    return true;
}

bool CQorThumbWheelMotion::GetResetViewport(int clientWidth, int clientHeight, SViewport& viewport) const
{
    if (!m_bDrawReset)
        return false;
    int w = clientWidth, h = clientHeight;
    if (m_bVertical) {
        h -= ResetStrip;
        if (h <= ResetStrip || w <= 0)
            return false;
        viewport = SViewport{0, h, w, ResetStrip};
    } else {
        w -= ResetStrip;
        if (w <= ResetStrip || h <= 0)
            return false;
        viewport = SViewport{w, 0, ResetStrip, h};
    }
    return true;
}
