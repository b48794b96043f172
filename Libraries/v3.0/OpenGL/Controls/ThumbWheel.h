// CQorThumbWheel: a value control drawn in OpenGL as a ribbed cylinder seen
// from the side; dragging it or turning the mouse wheel over it changes a
// value within a range (or, unlimited, without one), each user change
// notified to the parent. An optional reset button at its end puts the
// value back to a reset value. Each wheel has its own rendering context.
#ifndef QOR_THUMB_WHEEL_H
#define QOR_THUMB_WHEEL_H

#include "QorOpenGLWnd.h"
#include "ThumbWheelMotion.h"

struct SQorThumbWheelData;

class CQorThumbWheel : public CQorOpenGLWnd {
    DECLARE_DYNAMIC(CQorThumbWheel)
public:
    CQorThumbWheel();
    ~CQorThumbWheel() override;
    CQorThumbWheel(const CQorThumbWheel&) = delete;
    CQorThumbWheel& operator=(const CQorThumbWheel&) = delete;

    float GetValue();
    // No clamping and no notification; the wheel turns to the value.
    void SetValue(float value);
    // Only stored: the angle stays until the value is set or turned.
    void SetRange(float minimum, float maximum, int turns);
    void SetResetValue(float value);
    void SetDrawReset(bool draw);
    // The cylinder's radius; the display lists take it at the first exposure.
    void SetSize(float size);
    void SetVertical(bool vertical);
    void SetNoLimits(bool noLimits);
    void SetDeltaPerRev(float delta);
    void SetColor(float red, float green, float blue);

protected:
    void vWindowDestroyed() override;
    void vWindowMouseButtonDoublePress(CMouseState& mouse) override;
    void vWindowMouseButtonRelease(CMouseState& mouse) override;
    void vWindowMouseWheelMotion(CMouseState& mouse, short delta) override;
    void vWindowExposure() override;
    void vWindowPostSwap() override;
    void vWindowDraw() override;
    void vWindowInitialExposure() override;
    void vWindowMouseButtonPress(CMouseState& mouse) override;
    void vWindowResized(int width, int height) override;
    void vWindowKeyboardHandler(CKeyState& key) override;
    void vWindowAnimatingOverride() override;
    void vWindowMouseMotion(CMouseState& mouse, CPoint& delta) override;
    void vWindowMenuItemSelected(unsigned item) override;

    // The draw on a client area as enabled or disabled; vWindowDraw passes
    // the window's own size and state.
    void DrawWheel(int width, int height, bool enabled);
    const CQorThumbWheelMotion& GetMotion() const;

private:
    void DrawWireCylinder(int n, float length, float radius);
    void BuildList(unsigned list, float red, float green, float blue);
    void Apply(const CQorThumbWheelMotion::SOutcome& outcome);

    SQorThumbWheelData* m_pData;
};

#endif
