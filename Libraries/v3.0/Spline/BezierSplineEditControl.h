// CBezierSplineEditControl: the interactive OpenGL control of the "Curve
// Editor". It shows a Bezier curve y(x) on a grid with its points, handles,
// variance band and segment points, lets the user drag, add and delete
// points while the curve stays a function of x, reports to its parent by
// notification codes 1 to 4 and exchanges its curve as text, as a curve or
// from a sampled curve. Its non-window operations need no display.
#ifndef BEZIER_SPLINE_EDIT_CONTROL_H
#define BEZIER_SPLINE_EDIT_CONTROL_H

#include "QorOpenGLWnd.h"

#include <QorVector.h>

#include <string>
#include <vector>

class CBezierSpline;
class CSplineEval;
struct SBezierSplineEditImpl;

class CBezierSplineEditControl : public CQorOpenGLWnd {
public:
    enum ESegmentRenderType { SegmentsDashed = 0, SegmentsStrokes = 1, SegmentsHidden = 2 };
    enum EColors {
        CurveColor = 0,
        TangentColor,
        ControlPointColor,
        RingColor,
        HandleColor,
        SpareColor,
        VarianceColor,
        SegmentStrokeColor,
        SegmentLineColor,
        UnitSquareColor,
        GridColor,
        BackgroundColor,
        ColorCount
    };

    CBezierSplineEditControl();
    ~CBezierSplineEditControl() override;

    bool ShowTangents(bool show, bool toggle);
    bool ShowVariance(bool show, bool toggle);
    void AddControlPoint();
    void DeleteControlPoint();
    void SetSegments(unsigned segments);
    void SetSegmentRenderType(ESegmentRenderType type);
    ESegmentRenderType GetSegmentRenderType();
    void AdvanceSegmentRenderType();
    void DontRenderSegments();
    std::string GetSplineData();
    // A text that cannot be read (including fewer than 2 points or numbers
    // that are not finite) leaves the curve as it was and writes "Error = "
    // and the reason to standard error.
    void SetSplineData(std::string& text);
    void SetPreset(int preset);
    void SetColor(EColors slot, CVec color);
    // A new curve built from the polygon; the caller owns it.
    CBezierSpline* GetSpline();
    void SetVar(float variance);
    void SetGridSpacing(int x, int y);
    // Takes the evaluator's curve; a profile that cannot be read takes the
    // error path of SetSplineData.
    void SetSplineEval(CSplineEval& eval);
    void GetMousePos(float& x, float& y);
    void UpdateMousePosition(std::string label);

    // What the dialog and tests read back.
    const std::vector<CVec>& GetPolygon() const;
    const std::vector<CVec>& GetCurveSamples() const;
    const std::vector<CVec>& GetSegmentPoints() const;
    int GetSelected() const;
    bool IsAddMode() const;
    bool IsDeleteMode() const;
    bool AreTangentsShown() const;
    bool IsVarianceShown() const;
    float GetVar() const;
    unsigned GetSegments() const;
    CVec GetColor(EColors slot) const;
    const std::string& GetLabel() const;
    // x minimum, x maximum, y minimum, y maximum of the last draw.
    void GetViewRange(float range[4]) const;

protected:
    // Sends the code to the parent (SetCode, then PostUpdate).
    virtual void Notify(unsigned code);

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
    void DeletePoint();
    void CalcSegmentPoints();
    void DrawBorder(float xMin, float xMax, float yMin, float yMax);
    void DrawCircles(int width, int height);
    void DrawButton(int width, int height);

    // Stores the mouse position in curve coordinates; false for a client
    // area without width or height.
    bool StoreMousePosition(CMouseState& mouse);
    // The polygon entry nearest the stored mouse position within 0.1, or -1.
    int Pick() const;
    // Rebuilds the curve from the polygon; when it stays a function of x,
    // takes its samples and segment points and returns true.
    bool AcceptEdit();
    // A new polygon from a curve (samples and segment points follow).
    void TakeCurve(const CBezierSpline& curve);
    void RequestRedraw();

    SBezierSplineEditImpl* m_pImpl;
};

#endif
