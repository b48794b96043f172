// A curve edit control without a window, driven through the window base's
// own handlers with a client size; it records the codes it would send.
#ifndef EDIT_CONTROL_FIXTURE_H
#define EDIT_CONTROL_FIXTURE_H

#include "BezierSplineEditControl.h"

#include <cmath>
#include <vector>

class CTestEditControl : public CBezierSplineEditControl {
public:
    using CBezierSplineEditControl::OnKeyDown;
    using CBezierSplineEditControl::OnLButtonDown;
    using CBezierSplineEditControl::OnLButtonUp;
    using CBezierSplineEditControl::OnMouseMove;
    using CBezierSplineEditControl::OnRButtonDown;
    using CBezierSplineEditControl::OnRButtonUp;
    using CBezierSplineEditControl::OnSize;
    using CBezierSplineEditControl::vWindowDraw;
    using CBezierSplineEditControl::vWindowInitialExposure;

    std::vector<unsigned> m_Codes;

    // Client size of 1000 x 1000 pixels: one pixel is 0.001 of the unit view.
    explicit CTestEditControl(int width = 1000, int height = 1000) { OnSize(SIZE_RESTORED, width, height); }

    // Client point of a curve position in the view of the last draw.
    CPoint ToClient(float x, float y) const
    {
        float view[4];
        GetViewRange(view);
        int w = const_cast<CTestEditControl*>(this)->GetWidth();
        int h = const_cast<CTestEditControl*>(this)->GetHeight();
        int px = static_cast<int>(std::lround((x - view[0]) / (view[1] - view[0]) * w));
        int py = static_cast<int>(std::lround((y - view[2]) / (view[3] - view[2]) * h));
        return CPoint(px, h - py);
    }
    void Hover(float x, float y) { OnMouseMove(0, ToClient(x, y)); }
    void Press(float x, float y) { OnLButtonDown(MK_LBUTTON, ToClient(x, y)); }
    void DragTo(float x, float y) { OnMouseMove(MK_LBUTTON, ToClient(x, y)); }
    void Release(float x, float y) { OnLButtonUp(0, ToClient(x, y)); }
    void RightPress(float x, float y)
    {
        OnRButtonDown(MK_RBUTTON, ToClient(x, y));
        OnRButtonUp(0, ToClient(x, y));
    }

protected:
    void Notify(unsigned code) override { m_Codes.push_back(code); }
};

#endif
