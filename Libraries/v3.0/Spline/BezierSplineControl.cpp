// The curve preview: drawing the sampled curve with its band, and the
// "Curve Editor" it opens on a press.
#include "BezierSplineControl.h"

#include "SplineEditDialog.h"
#include "SplineEval.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

struct SBezierSplineControlImpl {
    CSplineEditDialog m_Dialog;
    CSplineEval* m_pEval = nullptr;
    CVec m_Colors[3] = {CVec(0.0f, 0.7f, 0.0f, 1.0f), CVec(0.4f, 0.4f, 0.4f, 1.0f), CVec(0.1f, 0.1f, 0.0f, 1.0f)};
    COLORREF m_LightEdge = 0;
    COLORREF m_DarkEdge = 0;
    std::string m_sTitle = "Curve Editor";
};

namespace {

// The segments text as atoi reads it, held within the int range.
int SegmentsOf(const CString& text)
{
    // strtol reads leading decimal digits the way atoi does, so text with no number gives 0. Where
    // long is wider than int, the two checks below hold the value in the int range: for example, a
    // 64-bit long reading "5000000000" returns INT_MAX instead of a wrapped value.
    long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Sets an opaque GL colour from the red, green and blue bytes of a system COLORREF. glColor3ub
// sets alpha to full.
void EdgeColor(COLORREF color)
{
    glColor3ub(GetRValue(color), GetGValue(color), GetBValue(color));
}

} // namespace

BEGIN_MESSAGE_MAP(CBezierSplineControl, CQorOpenGLWnd)
END_MESSAGE_MAP()

CBezierSplineControl::CBezierSplineControl() : m_pImpl(new SBezierSplineControlImpl)
{
    // The control owns the evaluator it draws. This is the first one; it is freed in the
    // destructor and replaced whenever the dialog hands out a new one.
    m_pImpl->m_pEval = m_pImpl->m_Dialog.GetSplineEval();
    m_pImpl->m_LightEdge = GetSysColor(COLOR_BTNHIGHLIGHT);
    m_pImpl->m_DarkEdge = GetSysColor(COLOR_BTNSHADOW);
    SetSharedContext(false);
}

CBezierSplineControl::~CBezierSplineControl()
{
    // The evaluator lives outside the impl, so it must be deleted before the impl that points to
    // it.
    delete m_pImpl->m_pEval;
    delete m_pImpl;
}

void CBezierSplineControl::Notify(unsigned code)
{
    SetCode(code);
    PostUpdate();
}

INT_PTR CBezierSplineControl::RunDialog()
{
    return DoModalReleasingCapture(m_pImpl->m_Dialog);
}

void CBezierSplineControl::SetParameters(float minimum, float maximum, float variance)
{
    // The old values are read before the new ones are stored, so the change test below can compare
    // them.
    float oldMinimum = 0.0f, oldMaximum = 0.0f, oldVariance = 0.0f;
    m_pImpl->m_Dialog.GetParameters(oldMinimum, oldMaximum, oldVariance);
    m_pImpl->m_Dialog.SetParameters(minimum, maximum, variance);
    // The shown evaluator is rebuilt and redrawn only when a window exists and some value differs,
    // compared exactly as floats. Without a window, the dialog still keeps the new values.
    if (GetSafeHwnd() && (minimum != oldMinimum || maximum != oldMaximum || variance != oldVariance)) {
        delete m_pImpl->m_pEval;
        m_pImpl->m_pEval = m_pImpl->m_Dialog.GetSplineEval();
        WindowForceUpdate(false);
    }
}

void CBezierSplineControl::GetParameters(float& minimum, float& maximum, float& variance)
{
    m_pImpl->m_Dialog.GetParameters(minimum, maximum, variance);
}

CSplineEval* CBezierSplineControl::GetSplineEval()
{
    return m_pImpl->m_Dialog.GetSplineEval();
}

// Assigns into the evaluator already owned, so the pointer and its ownership stay the same. The
// dialog is given the same curve, so the next "Curve Editor" opens on it.
void CBezierSplineControl::SetSplineEval(CSplineEval& eval)
{
    *m_pImpl->m_pEval = eval;
    m_pImpl->m_Dialog.SetSplineEval(eval);
    WindowForceUpdate(false);
}

void CBezierSplineControl::SetSegments(int segments)
{
    m_pImpl->m_Dialog.SetSegments(segments);
}

void CBezierSplineControl::Enable(bool minimum, bool maximum, bool variance, bool segments)
{
    // Slot order is minimum, maximum, variance, segments; Percent and ShowParameters use the same
    // order for their flags.
    bool* flags = m_pImpl->m_Dialog.m_bEnable;
    flags[0] = minimum;
    flags[1] = maximum;
    flags[2] = variance;
    flags[3] = segments;
}

void CBezierSplineControl::Percent(bool minimum, bool maximum, bool variance)
{
    bool* flags = m_pImpl->m_Dialog.m_bPercent;
    flags[0] = minimum;
    flags[1] = maximum;
    flags[2] = variance;
}

void CBezierSplineControl::ShowParameters(bool minimum, bool maximum, bool variance, bool segments)
{
    bool* flags = m_pImpl->m_Dialog.m_bShow;
    flags[0] = minimum;
    flags[1] = maximum;
    flags[2] = variance;
    flags[3] = segments;
}

void CBezierSplineControl::SetTitle(std::string title)
{
    m_pImpl->m_sTitle = std::move(title);
}

void CBezierSplineControl::SetColor(EColors slot, CVec color)
{
    // Rejects slots outside the three colours, such as an int cast to EColors. Only the curve
    // colour is passed to the dialog's edit control, so both draw the curve alike.
    if (slot < CurveColor || slot > BackgroundColor)
        return;
    m_pImpl->m_Colors[slot] = color;
    if (slot == CurveColor)
        m_pImpl->m_Dialog.m_EditControl.SetColor(CBezierSplineEditControl::CurveColor, color);
}

const CSplineEval& CBezierSplineControl::GetShownEval() const { return *m_pImpl->m_pEval; }
CSplineEditDialog& CBezierSplineControl::GetDialog() { return m_pImpl->m_Dialog; }
const std::string& CBezierSplineControl::GetTitle() const { return m_pImpl->m_sTitle; }

CVec CBezierSplineControl::GetColor(EColors slot) const
{
    if (slot < CurveColor || slot > BackgroundColor)
        return CVec();
    return m_pImpl->m_Colors[slot];
}

void CBezierSplineControl::vWindowDraw()
{
    int width = GetWidth(), height = GetHeight();
    // Nothing to draw into, and the curve's columns divide by the width.
    if (width <= 0 || height <= 0)
        return;
    const CVec& background = m_pImpl->m_Colors[BackgroundColor];
    glClearColor(background[0], background[1], background[2], background[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, double(width), 0.0, double(height));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Whole-pixel coordinates name pixel corners: the frame's lines go
    // through the centres, or those at 0 would fall outside the window.
    glTranslatef(0.5f, 0.5f, 0.0f);

    // The frame is dark along the top (y = h - 1) and left edges, and light along the bottom and
    // right, which gives the sunken look.
    float w = static_cast<float>(width), h = static_cast<float>(height);
    glBegin(GL_LINES);
    EdgeColor(m_pImpl->m_DarkEdge);
    glVertex2f(1.0f, h - 1.0f);
    glVertex2f(w - 1.0f, h - 1.0f);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(0.0f, h);
    EdgeColor(m_pImpl->m_LightEdge);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(w, 0.0f);
    glVertex2f(w - 1.0f, 1.0f);
    glVertex2f(w - 1.0f, h - 1.0f);
    glEnd();

    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(1.0f);
    // The inner viewport leaves out the 1-pixel frame and maps the unit square onto it. A window 2
    // pixels wide or high draws only the frame.
    int innerWidth = width - 2, innerHeight = height - 2;
    if (innerWidth > 0 && innerHeight > 0) {
        glViewport(1, 1, innerWidth, innerHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluOrtho2D(0.0, 1.0, 0.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();

        const CSplineEval& eval = *m_pImpl->m_pEval;
        const CVec& curve = m_pImpl->m_Colors[CurveColor];
        glColor4f(curve[0], curve[1], curve[2], curve[3]);
        glBegin(GL_LINE_STRIP);
        // Draws one vertex per inner pixel column. With innerWidth 100, x runs 0, 0.01, …, 0.99,
        // so x = 1 itself is never sampled. Values of GetPoint outside 0..1 are clipped by the
        // view.
        for (int i = 0; i < innerWidth; ++i) {
            float x = static_cast<float>(i) / static_cast<float>(innerWidth);
            glVertex2f(x, eval.GetPoint(x));
        }
        glEnd();

        float range = eval.GetMax() - eval.GetMin();
        // A range without width has no band to scale.
        if (eval.GetVar() > 0.0f && range != 0.0f) {
            // Converts the variance into the unit view's scale. For example, min 0, max 10 and
            // variance 2 give an offset of 0.2. A negative range gives a negative offset, but
            // drawing both signs yields the same band.
            float offset = eval.GetVar() / range;
            const CVec& band = m_pImpl->m_Colors[VarianceColor];
            glColor4f(band[0], band[1], band[2], band[3]);
            for (float sign : {1.0f, -1.0f}) {
                glBegin(GL_LINE_STRIP);
                for (int i = 0; i < innerWidth; ++i) {
                    float x = static_cast<float>(i) / static_cast<float>(innerWidth);
                    glVertex2f(x, eval.GetPoint(x) + sign * offset);
                }
                glEnd();
            }
        }
    }
    // Clears the smoothing and blending set above, so later drawing in this context starts without
    // them.
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
}

void CBezierSplineControl::vWindowMouseButtonPress(CMouseState&)
{
    CSplineEditDialog& dialog = m_pImpl->m_Dialog;
    // The title is set before each run, so a SetTitle call takes effect on the next press.
    dialog.SetTitle(m_pImpl->m_sTitle);
    if (RunDialog() == IDOK) {
        delete m_pImpl->m_pEval;
        m_pImpl->m_pEval = dialog.GetSplineEval();
        WindowForceUpdate(false);
        if (CWnd* parent = GetParent())
            parent->SetFocus();
        // The segments text goes into the upper 16 bits with 1 in the low bits. For example, "12"
        // gives (12 << 16) | 1 = 786433. Only the low 16 bits of the count survive, so -1 becomes
        // 0xFFFF.
        unsigned segments = static_cast<unsigned>(SegmentsOf(dialog.m_sSegments));
        Notify(((segments & 0xFFFFu) << 16) | 1u);
        Notify(2);
    } else {
        // On cancel, the dialog is reset to the shown curve, so edits from the cancelled run do
        // not reappear on the next press.
        dialog.SetSplineEval(*m_pImpl->m_pEval);
    }
}

// The callbacks the control leaves empty.
void CBezierSplineControl::vWindowDestroyed() {}
void CBezierSplineControl::vWindowMouseButtonDoublePress(CMouseState&) {}
void CBezierSplineControl::vWindowMouseButtonRelease(CMouseState&) {}
void CBezierSplineControl::vWindowMouseWheelMotion(CMouseState&, short) {}
void CBezierSplineControl::vWindowExposure() {}
void CBezierSplineControl::vWindowPostSwap() {}
void CBezierSplineControl::vWindowInitialExposure() {}
void CBezierSplineControl::vWindowResized(int, int) {}
void CBezierSplineControl::vWindowKeyboardHandler(CKeyState&) {}
void CBezierSplineControl::vWindowAnimatingOverride() {}
void CBezierSplineControl::vWindowMouseMotion(CMouseState&, CPoint&) {}
void CBezierSplineControl::vWindowMenuItemSelected(unsigned) {}
