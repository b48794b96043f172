// CBezierSplineControl: a small OpenGL control showing a sampled curve and
// its variance band in a sunken frame. A press opens its own "Curve Editor";
// on OK it takes the edited curve and tells its parent (codes
// (segments << 16) | 1, then 2).
#ifndef BEZIER_SPLINE_CONTROL_H
#define BEZIER_SPLINE_CONTROL_H

#include "QorOpenGLWnd.h"

#include <QorVector.h>

#include <string>

class CSplineEval;
class CSplineEditDialog;
struct SBezierSplineControlImpl;

class CBezierSplineControl : public CQorOpenGLWnd {
public:
    enum EColors { CurveColor = 0, VarianceColor = 1, BackgroundColor = 2 };

    CBezierSplineControl();
    ~CBezierSplineControl() override;

    void SetParameters(float minimum, float maximum, float variance);
    void GetParameters(float& minimum, float& maximum, float& variance);
    // A new evaluator owned by the caller.
    CSplineEval* GetSplineEval();
    void SetSplineEval(CSplineEval& eval);
    void SetSegments(int segments);
    void Enable(bool minimum, bool maximum, bool variance, bool segments);
    void Percent(bool minimum, bool maximum, bool variance);
    void ShowParameters(bool minimum, bool maximum, bool variance, bool segments);
    void SetTitle(std::string title);
    void SetColor(EColors slot, CVec color);

    // What tests read back: the evaluator shown, the dialog, the title.
    const CSplineEval& GetShownEval() const;
    CSplineEditDialog& GetDialog();
    const std::string& GetTitle() const;
    CVec GetColor(EColors slot) const;

protected:
    // Sends the code to the parent (SetCode, then PostUpdate).
    virtual void Notify(unsigned code);
    // Runs the dialog modally, the mouse released first; its result.
    virtual INT_PTR RunDialog();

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

    DECLARE_MESSAGE_MAP()

private:
    SBezierSplineControlImpl* m_pImpl;
};

#endif
