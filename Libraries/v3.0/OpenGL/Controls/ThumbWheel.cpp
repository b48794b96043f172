// The thumb wheel window: its value mapping lives in CQorThumbWheelMotion;
// this file turns the window's callbacks into motion calls and draws the
// ribbed cylinder from two display lists built at the first exposure.
#include "ThumbWheel.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

// Both list names stay 0 until the first exposure builds them. m_fSize is the cylinder's radius,
// and m_Color is the solid's colour while enabled.
struct SQorThumbWheelData {
    CMouseState m_SavedMouse;
    CQorThumbWheelMotion m_Motion;
    unsigned m_nEnabledList = 0;
    unsigned m_nDisabledList = 0;
    float m_fSize = 2.0f;
    float m_Color[3] = {0.6f, 0.6f, 0.6f};
};

namespace {

struct SButtonFace {
    float m_fRed, m_fGreen, m_fBlue;
};

// The system colour is read on every call, so a colour change shows at the next draw; each byte
// maps from 0..255 to 0..1.
SButtonFace ButtonFace()
{
    COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    return SButtonFace{GetRValue(face) / 255.0f, GetGValue(face) / 255.0f, GetBValue(face) / 255.0f};
}

} // namespace

IMPLEMENT_DYNAMIC(CQorThumbWheel, CQorOpenGLWnd)

CQorThumbWheel::CQorThumbWheel() : m_pData(new SQorThumbWheelData)
{
    SetSharedContext(false);
}

CQorThumbWheel::~CQorThumbWheel()
{
    delete m_pData;
}

float CQorThumbWheel::GetValue() { return m_pData->m_Motion.GetValue(); }

void CQorThumbWheel::SetValue(float value)
{
    m_pData->m_Motion.SetValue(value);
    // Before the window exists only the value and angle change.
    if (m_hWnd)
        WindowForceUpdate(false);
}

void CQorThumbWheel::SetRange(float minimum, float maximum, int turns)
{
    m_pData->m_Motion.SetRange(minimum, maximum, turns);
}

void CQorThumbWheel::SetResetValue(float value) { m_pData->m_Motion.SetResetValue(value); }
void CQorThumbWheel::SetDrawReset(bool draw) { m_pData->m_Motion.SetDrawReset(draw); }
void CQorThumbWheel::SetSize(float size) { m_pData->m_fSize = size; }
void CQorThumbWheel::SetVertical(bool vertical) { m_pData->m_Motion.SetVertical(vertical); }
void CQorThumbWheel::SetNoLimits(bool noLimits) { m_pData->m_Motion.SetNoLimits(noLimits); }
void CQorThumbWheel::SetDeltaPerRev(float delta) { m_pData->m_Motion.SetDeltaPerRev(delta); }

void CQorThumbWheel::SetColor(float red, float green, float blue)
{
    m_pData->m_Color[0] = red;
    m_pData->m_Color[1] = green;
    m_pData->m_Color[2] = blue;
}

const CQorThumbWheelMotion& CQorThumbWheel::GetMotion() const { return m_pData->m_Motion; }

// m_bNotify posts to the parent. Invalidate asks for a later repaint, RepaintNow for an immediate
// one, and any other value repaints nothing.
void CQorThumbWheel::Apply(const CQorThumbWheelMotion::SOutcome& outcome)
{
    if (outcome.m_bNotify)
        PostUpdate();
    if (outcome.m_eRepaint == CQorThumbWheelMotion::Invalidate)
        WindowForceUpdate(false);
    else if (outcome.m_eRepaint == CQorThumbWheelMotion::RepaintNow)
        WindowForceUpdate(true);
}

// Callbacks.

void CQorThumbWheel::vWindowDestroyed() {}
// These callbacks do nothing; the wheel reacts to presses, releases, drags, the mouse wheel, keys,
// animation and draws.
void CQorThumbWheel::vWindowMouseButtonDoublePress(CMouseState&) {}
void CQorThumbWheel::vWindowExposure() {}
void CQorThumbWheel::vWindowPostSwap() {}
void CQorThumbWheel::vWindowResized(int, int) {}
void CQorThumbWheel::vWindowMenuItemSelected(unsigned) {}

void CQorThumbWheel::vWindowMouseButtonRelease(CMouseState&)
{
    m_pData->m_Motion.Release();
}

void CQorThumbWheel::vWindowMouseWheelMotion(CMouseState& mouse, short delta)
{
    m_pData->m_SavedMouse = mouse;
    // The motion turns 0.1 degree per unit of delta, so a delta of 120 turns the wheel 12 degrees
    // before clamping.
    Apply(m_pData->m_Motion.WheelMotion(delta, mouse.GetX(), mouse.GetY()));
}

void CQorThumbWheel::vWindowMouseButtonPress(CMouseState& mouse)
{
    m_pData->m_SavedMouse = mouse;
    // The client size lets the motion tell whether the press landed on the reset strip.
    Apply(m_pData->m_Motion.Press(mouse.GetX(), mouse.GetY(), GetWidth(), GetHeight()));
}

void CQorThumbWheel::vWindowMouseMotion(CMouseState& mouse, CPoint& delta)
{
    CQorThumbWheelMotion& motion = m_pData->m_Motion;
    // The same conditions under which Drag ignores the move also keep the saved mouse state
    // unchanged.
    if (!motion.IsResetPressed() && GetWidth() > 0 && GetHeight() > 0)
        m_pData->m_SavedMouse = mouse;
    Apply(motion.Drag(mouse.GetX(), mouse.GetY(), delta.x, delta.y, GetWidth(), GetHeight()));
}

void CQorThumbWheel::vWindowKeyboardHandler(CKeyState& key)
{
    // Codes 132 to 135 change the fine factor; any other code only asks for a repaint.
    Apply(m_pData->m_Motion.Key(key.GetKeyAsCode()));
}

void CQorThumbWheel::vWindowAnimatingOverride()
{
    WindowForceUpdate(false);
}

// Drawing.

void CQorThumbWheel::DrawWireCylinder(int n, float length, float radius)
{
    // Angles run from 0 to pi in n steps, so n = 64 gives 65 points over the half of the circle
    // with y >= 0. Each rib runs from 10% to 90% of the length, the far edge is 2 pixels wide, and
    // the near edge 1 pixel.
    const double pi = 3.14159265358979323846;
    auto x = [&](int i) { return static_cast<float>(std::cos(pi * i / n) * radius); };
    auto y = [&](int i) { return static_cast<float>(std::sin(pi * i / n) * radius); };
    glBegin(GL_LINES);
    for (int i = 0; i <= n; ++i) {
        glVertex3f(x(i), y(i), 0.1f * length);
        glVertex3f(x(i), y(i), 0.9f * length);
    }
    glEnd();
    glLineWidth(2.0f);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= n; ++i)
        glVertex3f(x(i), y(i), length);
    glEnd();
    glLineWidth(1.0f);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= n; ++i)
        glVertex3f(x(i), y(i), 0.0f);
    glEnd();
}

// The solid's radius is 0.99 of the wire's, so the ribs sit just outside its surface; both are
// 0.25 long along z.
void CQorThumbWheel::BuildList(unsigned list, float red, float green, float blue)
{
    GLUquadric* quadric = gluNewQuadric();
    glNewList(list, GL_COMPILE);
    // The pop at the end of the list restores these enables after each call.
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The solid takes the colour current when the list is called.
    if (quadric)
        gluCylinder(quadric, 0.99 * m_pData->m_fSize, 0.99 * m_pData->m_fSize, 0.25, 32, 1);
    // Because this colour call is compiled into the list, it stays current after each glCallList.
    glColor4f(red, green, blue, 1.0f);
    DrawWireCylinder(64, 0.25f, m_pData->m_fSize);
    glPopAttrib();
    glEndList();
    // The compiled list keeps the geometry, so the quadric is not needed once the list is closed.
    if (quadric)
        gluDeleteQuadric(quadric);
}

// The disabled ribs sit halfway between the button face and 0.2 grey: a face of 0.8 gives 0.5.
void CQorThumbWheel::vWindowInitialExposure()
{
    WindowSetInterval(0);
    SButtonFace face = ButtonFace();
    glClearColor(face.m_fRed, face.m_fGreen, face.m_fBlue, 0.0f);
    m_pData->m_nEnabledList = glGenLists(1);
    if (m_pData->m_nEnabledList)
        BuildList(m_pData->m_nEnabledList, 0.2f, 0.2f, 0.2f);
    m_pData->m_nDisabledList = glGenLists(1);
    if (m_pData->m_nDisabledList)
        BuildList(m_pData->m_nDisabledList, (face.m_fRed + 0.2f) * 0.5f, (face.m_fGreen + 0.2f) * 0.5f,
                  (face.m_fBlue + 0.2f) * 0.5f);
}

void CQorThumbWheel::vWindowDraw()
{
    DrawWheel(GetWidth(), GetHeight(), IsWindowEnabled() != FALSE);
}

void CQorThumbWheel::DrawWheel(int width, int height, bool enabled)
{
    CQorThumbWheelMotion& motion = m_pData->m_Motion;
    SButtonFace face = ButtonFace();
    // Set again on every draw so the current system colour is used.
    glClearColor(face.m_fRed, face.m_fGreen, face.m_fBlue, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    CQorThumbWheelMotion::SViewport wheel;
    // A client area the reset strip fills leaves no wheel to draw.
    if (!motion.GetWheelViewport(width, height, wheel))
        return;
    glViewport(wheel.m_nX, wheel.m_nY, wheel.m_nWidth, wheel.m_nHeight);

    const bool vertical = motion.IsVertical();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The viewport's height is positive here, because GetWheelViewport returned false otherwise,
    // so the aspect never divides by zero.
    gluPerspective(vertical ? 110.0 : 30.0, static_cast<double>(wheel.m_nWidth) / wheel.m_nHeight, 1.0, 50.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (vertical) {
        // The cylinder of radius m_fSize sits one unit beyond its surface from the eye. Turning 90
        // degrees about y lays its axis along x, and the horizontal case turns about x to stand it
        // along y.
        glTranslatef(-0.13f, 0.0f, -(m_pData->m_fSize + 1.0f));
        glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
    } else {
        glTranslatef(0.0f, 0.13f, -(m_pData->m_fSize + 1.0f));
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    }
    // While disabled, the solid takes the face colour and blends into the background.
    if (enabled)
        glColor3f(m_pData->m_Color[0], m_pData->m_Color[1], m_pData->m_Color[2]);
    else
        glColor3f(face.m_fRed, face.m_fGreen, face.m_fBlue);
    // TakeDrawAngle records the angle drawn, against which WheelMotion skips sub-degree redraws;
    // the rotation is about the cylinder's own axis.
    glRotatef(-motion.TakeDrawAngle(), 0.0f, 0.0f, 1.0f);
    glCallList(enabled ? m_pData->m_nEnabledList : m_pData->m_nDisabledList);

    CQorThumbWheelMotion::SViewport reset;
    if (!motion.GetResetViewport(width, height, reset))
        return;
    glViewport(reset.m_nX, reset.m_nY, reset.m_nWidth, reset.m_nHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Coordinates 0..2 put (1, 1) at the centre of the strip.
    glOrtho(0.0, 2.0, 0.0, 2.0, 1.0, -1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    // Two concentric points, 6 and 4 pixels wide, whose colours swap: at the reset value the ring
    // is light and the centre dark; otherwise the ring is dark and the centre light.
    const float light = 192.0f / 255.0f, dark = 0.6f;
    const bool atReset = motion.IsAtResetValue();
    glPointSize(6.0f);
    glColor3f(atReset ? light : dark, atReset ? light : dark, atReset ? light : dark);
    glBegin(GL_POINTS);
    glVertex2f(1.0f, 1.0f);
    glEnd();
    glPointSize(4.0f);
    glColor3f(atReset ? dark : light, atReset ? dark : light, atReset ? dark : light);
    glBegin(GL_POINTS);
    glVertex2f(1.0f, 1.0f);
    glEnd();
    // Turns depth testing back on after the flat reset points.
    glEnable(GL_DEPTH_TEST);
}
