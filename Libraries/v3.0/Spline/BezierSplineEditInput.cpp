// The edit control's input: picking, adding and deleting points on a press,
// dragging points and handles, hovering, and the Delete and Escape keys.
#include "BezierSplineEditImpl.h"

#include "QorErrorLog.h"

#include <cmath>
#include <limits>

namespace {

// The pick radius is in curve units, not pixels, so the area it covers on screen grows and shrinks
// with the view range and the window size.
const float kPickDistance = 0.1f;
// Key codes as GetKeyAsChar returns them, compared as signed chars in vWindowKeyboardHandler.
const signed char kDeleteKey = -113;
const signed char kEscapeKey = -106;

// Motion uses this to tell a drag from hovering; a press of any of the three buttons counts.
bool AnyButtonDown(CMouseState& mouse)
{
    return mouse.IsButtonDown(CMouseState::LEFT) || mouse.IsButtonDown(CMouseState::MIDDLE) ||
           mouse.IsButtonDown(CMouseState::RIGHT);
}

} // namespace

// Maps the pointer linearly from the client area onto the view range and stores it for Pick and
// the add step. For example, with the default view 0 .. 1 and a window 200 pixels wide, x = 50
// becomes 0.25. It returns false so callers skip an event that has no position.
bool CBezierSplineEditControl::StoreMousePosition(CMouseState& mouse)
{
    int width = GetWidth(), height = GetHeight();
    // A client area without width or height has no curve position.
    if (width <= 0 || height <= 0)
        return false;
    const float* view = m_pImpl->m_fViewRange;
    m_pImpl->m_fMouse[0] = view[0] + (view[1] - view[0]) * (static_cast<float>(mouse.GetX()) / static_cast<float>(width));
    m_pImpl->m_fMouse[1] = view[2] + (view[3] - view[2]) * (static_cast<float>(mouse.GetY()) / static_cast<float>(height));
    return true;
}

// With tangents hidden the step of 3 visits only indices 0, 3, 6, ..., which are the control
// points, so handles that are not drawn cannot be grabbed. The strict < keeps the earlier index
// when two distances tie. An empty polygon, or no entry within kPickDistance, gives -1.
int CBezierSplineEditControl::Pick() const
{
    const std::vector<CVec>& polygon = m_pImpl->m_vPolygon;
    CVec mouse(m_pImpl->m_fMouse[0], m_pImpl->m_fMouse[1]);
    size_t step = m_pImpl->m_bShowTangents ? 1 : 3;
    int nearest = -1;
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < polygon.size(); i += step) {
        float distance = CVec(polygon[i].x, polygon[i].y).Distance(mouse);
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return best <= kPickDistance ? nearest : -1;
}

void CBezierSplineEditControl::vWindowMouseButtonPress(CMouseState& mouse)
{
    if (!StoreMousePosition(mouse))
        return;
    SBezierSplineEditImpl& d = *m_pImpl;
    // The right button ends both modes, and notifications 1 and 2 let the dialog release the
    // delete and add buttons.
    if (mouse.IsButtonDown(CMouseState::RIGHT)) {
        d.m_bAddMode = false;
        d.m_bDeleteMode = false;
        Notify(1);
        Notify(2);
    }
    // The point removed is the one that the last hover selected. DeletePoint turns delete mode off
    // itself.
    if (d.m_bDeleteMode) {
        DeletePoint();
        Notify(1);
    }
    if (d.m_bAddMode) {
        float mouseX = d.m_fMouse[0];
        const std::vector<CVec>& samples = d.m_vSamples;
        // The last pair of neighbouring samples whose x range holds the mouse.
        int pair = -1;
        // No pair is found when the mouse x lies outside the sampled x range, and then the polygon
        // stays as it was.
        for (size_t i = 0; i + 1 < samples.size(); ++i)
            if (samples[i].x <= mouseX && mouseX <= samples[i + 1].x)
                pair = static_cast<int>(i);
        // This copy lets a rejected polygon be restored after AcceptEdit.
        std::vector<CVec> before = d.m_vPolygon;
        if (pair >= 0) {
            CVec b(samples[pair].x, samples[pair].y);
            CVec n(samples[pair + 1].x, samples[pair + 1].y);
            std::vector<CVec> added;
            bool inserted = false;
            for (size_t i = 0; i < before.size(); ++i) {
                added.push_back(before[i]);
                // Right after the out-handle of control point k.
                if (!inserted && i % 3 == 1 && i + 2 < before.size()) {
                    const CVec& pk = before[i - 1];
                    const CVec& pnext = before[i + 2];
                    if (pk.x <= mouseX && mouseX <= pnext.x) {
                        float toK = CVec(pk.x, pk.y).Distance(b);
                        float toNext = CVec(pnext.x, pnext.y).Distance(b);
                        // Each handle reaches a quarter of the distance to the nearer neighbouring
                        // point, along the direction of the sampled curve. For example, a nearer
                        // distance of 0.4 puts each handle 0.1 from the new point.
                        float nearer = toK < toNext ? toK : toNext;
                        CVec t = n - b;
                        t.Normalize();
                        t *= 0.25f * nearer;
                        added.push_back(b - t);
                        added.push_back(b);
                        added.push_back(b + t);
                        inserted = true;
                    }
                }
            }
            d.m_vPolygon = added;
        }
        // When AcceptEdit refuses the new polygon, the copy taken before restores it.
        if (!AcceptEdit()) {
            d.m_vPolygon = before;
            QorReportNoteMessage(true, "A control point cannont be added there");
        }
        // This is sent after every add, and add mode stays on for the next click.
        Notify(2);
    }
    // The selection is picked again after the edits, because indices shift when a point is
    // inserted or removed.
    d.m_nSelected = Pick();
    RequestRedraw();
}

// Rounds the selection to the nearest control point: handles 3k - 1 and 3k + 1 both become 3k, so
// 2, 3 and 4 all give 3, and -1 gives 0. It then erases that point's in-handle, the point and its
// out-handle.
void CBezierSplineEditControl::DeletePoint()
{
    SBezierSplineEditImpl& d = *m_pImpl;
    std::vector<CVec> before = d.m_vPolygon;
    int selected = ((d.m_nSelected + 1) / 3) * 3;
    d.m_nSelected = selected;
    int size = static_cast<int>(d.m_vPolygon.size());
    // The end points, 0 and size - 1, are never removed. With only two points (size 4) nothing is
    // erased.
    if (1 < selected && selected < size - 1)
        d.m_vPolygon.erase(d.m_vPolygon.begin() + (selected - 1), d.m_vPolygon.begin() + (selected + 2));
    if (!AcceptEdit()) {
        d.m_vPolygon = before;
        QorReportNoteMessage(true, "The control point cannont deleted");
    } else {
        RequestRedraw();
    }
    // Delete mode ends after one attempt, whether or not the attempt was accepted.
    d.m_bDeleteMode = false;
}

void CBezierSplineEditControl::vWindowMouseMotion(CMouseState& mouse, CPoint& delta)
{
    if (!StoreMousePosition(mouse))
        return;
    SBezierSplineEditImpl& d = *m_pImpl;
    const float* view = d.m_fViewRange;
    // These turn the pixel delta into curve units. For example, a 200-pixel width over a range of
    // 1 gives 200 pixels per unit, so a 10-pixel move becomes 0.05.
    float pixelsPerUnitX = static_cast<float>(GetWidth()) / (view[1] - view[0]);
    float pixelsPerUnitY = static_cast<float>(GetHeight()) / (view[3] - view[2]);
    int size = static_cast<int>(d.m_vPolygon.size());
    float deltaX = static_cast<float>(delta.x);
    float deltaY = static_cast<float>(delta.y);
    // The end points move only vertically.
    if (d.m_nSelected == 0 || d.m_nSelected == size - 1)
        deltaX = 0.0f;
    CVec move(deltaX / pixelsPerUnitX, deltaY / pixelsPerUnitY);

    // Notification 3 makes the dialog show the pointer's position as a label for as long as a
    // button is held.
    bool held = AnyButtonDown(mouse);
    if (held)
        Notify(3);
    // A drag edits the polygon only when a valid entry is selected and neither Ctrl nor Shift is
    // held.
    if (held && d.m_nSelected >= 0 && d.m_nSelected < size && !CMouseState::IsCntlDown() &&
        !CMouseState::IsShiftDown()) {
        Notify(4);
        std::vector<CVec> before = d.m_vPolygon;
        std::vector<CVec>& polygon = d.m_vPolygon;
        int s = d.m_nSelected;
        polygon[s] += move;
        // In the layout, control points sit at 3k, out-handles at 3k + 1 and in-handles at 3k + 2,
        // just before point 3k + 3. So s - 2 and s + 2 reach the other handle of the same point,
        // which moves by the opposite amount.
        switch (s % 3) {
        case 0: // a control point takes its handles along
            if (s > 0)
                polygon[s - 1] += move;
            if (s + 1 < size)
                polygon[s + 1] += move;
            break;
        case 1: // an out-handle mirrors into the in-handle of its point
            if (s - 2 >= 0)
                polygon[s - 2] -= move;
            break;
        default: // an in-handle mirrors into the out-handle of its point
            if (s + 2 < size)
                polygon[s + 2] -= move;
            break;
        }
        if (AcceptEdit())
            RequestRedraw();
        else
            d.m_vPolygon = before;
        return;
    }
    // Hovering only changes the selection. In add or delete mode it is held within 2 .. size - 3.
    // For example, with 3 points (size 7) it stays in 2 .. 4, which DeletePoint rounds to the
    // middle point 3.
    if (!held) {
        int previous = d.m_nSelected;
        int selected = Pick();
        if (d.m_bAddMode || d.m_bDeleteMode) {
            if (selected < 2)
                selected = 2;
            if (selected > size - 3)
                selected = size - 3;
        }
        d.m_nSelected = selected;
        // In add mode the control redraws on every hover move, even when the selection stays the
        // same.
        if (selected != previous || d.m_bAddMode)
            RequestRedraw();
        return;
    }
    if (d.m_bAddMode)
        RequestRedraw();
}

void CBezierSplineEditControl::vWindowMouseButtonRelease(CMouseState&)
{
    // Releasing a button clears the label that the drag showed.
    m_pImpl->m_sLabel.clear();
    RequestRedraw();
}

void CBezierSplineEditControl::vWindowKeyboardHandler(CKeyState& key)
{
    // The Delete key removes the selected point even when delete mode is off. Escape leaves both
    // modes and tells the dialog.
    signed char code = static_cast<signed char>(key.GetKeyAsChar());
    if (code == kDeleteKey) {
        DeletePoint();
    } else if (code == kEscapeKey) {
        m_pImpl->m_bAddMode = false;
        m_pImpl->m_bDeleteMode = false;
        Notify(1);
        Notify(2);
    }
}
