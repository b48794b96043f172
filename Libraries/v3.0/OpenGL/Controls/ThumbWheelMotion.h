// The thumb wheel's value, angle and range and what the user's wheel steps,
// presses, drags and keys do to them, apart from any window: the wheel window
// holds one and forwards its callbacks, then notifies and repaints as told.
#ifndef QOR_THUMB_WHEEL_MOTION_H
#define QOR_THUMB_WHEEL_MOTION_H

#include <cstdint>

class CQorThumbWheelMotion {
public:
    enum ERepaint { NoRepaint = 0, Invalidate = 1, RepaintNow = 2 };
    // What the window does after a user action.
    struct SOutcome {
        bool m_bNotify = false;
        ERepaint m_eRepaint = NoRepaint;
    };
    struct SViewport {
        int m_nX = 0, m_nY = 0, m_nWidth = 0, m_nHeight = 0;
    };

    // Pixels of the reset strip at the wheel's end, and of its live zone.
    static const int ResetStrip = 12;
    static const int ResetZone = 10;

    CQorThumbWheelMotion();

    float GetValue() const { return m_fValue; }
    // No clamping and no notification; the angle follows the value.
    void SetValue(float value);
    // Stores the range only; the angle and value stay until the next change.
    // Turns below 1 count as 1.
    void SetRange(float minimum, float maximum, int turns);
    void SetResetValue(float value) { m_fResetValue = value; }
    void SetDrawReset(bool draw) { m_bDrawReset = draw; }
    void SetVertical(bool vertical) { m_bVertical = vertical; }
    void SetNoLimits(bool noLimits) { m_bNoLimits = noLimits; }
    void SetDeltaPerRev(float delta) { m_fDeltaPerRev = delta; }

    float GetMinimum() const { return m_fMinimum; }
    float GetMaximum() const { return m_fMaximum; }
    int GetTurns() const { return m_nTurns; }
    int GetFineFactor() const { return m_nFineFactor; }
    float GetAngle() const { return m_fAngle; }
    float GetDrawnAngle() const { return m_fDrawnAngle; }
    float GetResetValue() const { return m_fResetValue; }
    float GetDeltaPerRev() const { return m_fDeltaPerRev; }
    bool IsDrawReset() const { return m_bDrawReset; }
    bool IsVertical() const { return m_bVertical; }
    bool IsNoLimits() const { return m_bNoLimits; }
    bool IsResetPressed() const { return m_bResetPressed; }
    // The angle of the whole range in degrees: turns x fine factor x 360.
    int64_t GetFullAngle() const;

    // Mouse wheel, 120 a notch; always in range mode.
    SOutcome WheelMotion(int delta, int x, int y);
    // Any button, in the window's mouse coordinates: x from 0 at the left, y
    // flipped to count up from 1 at the bottom. With the reset button shown,
    // a press on its outer ten pixels resets and notifies.
    SOutcome Press(int x, int y, int clientWidth, int clientHeight);
    void Release() { m_bResetPressed = false; }
    // (dx, dy): movement since the last event, y upward.
    SOutcome Drag(int x, int y, int dx, int dy, int clientWidth, int clientHeight);
    // F5 to F8 (key codes 132 to 135) choose the fine factor 64, 32, 16, 1.
    SOutcome Key(int code);

    // The angle to draw now; it becomes the drawn angle.
    float TakeDrawAngle();
    // The wheel's viewport in a client area; false when nothing is left to draw.
    bool GetWheelViewport(int clientWidth, int clientHeight, SViewport& viewport) const;
    // The reset button's viewport; false when the button is not drawn.
    bool GetResetViewport(int clientWidth, int clientHeight, SViewport& viewport) const;
    bool IsAtResetValue() const { return m_fValue == m_fResetValue; }

private:
    int EffectiveTurns() const { return m_nTurns < 1 ? 1 : m_nTurns; }
    void AngleFromValue();
    void ValueFromAngle();
    void ClampAngle();
    void ClampValue();

    int m_nFineFactor = 1;
    int m_nTurns = 1;
    float m_fMinimum = 0.1f;
    float m_fMaximum = 99.9f;
    float m_fValue = 75.0f;
    float m_fResetValue = 0.0f;
    float m_fAngle = 270.18036f;
    float m_fDrawnAngle = 0.0f;
    float m_fDeltaPerRev = 1.0f;
    int m_nSavedX = 0;
    int m_nSavedY = 0;
    bool m_bResetPressed = false;
    bool m_bDrawReset = false;
    bool m_bVertical = false;
    bool m_bNoLimits = false;
};

#endif
