// CQorOpenGLWnd's mouse and keyboard handling: positions stored with y
// counted up from the bottom (height - y), capture while a button is held,
// the key map's codes handed to the keyboard callback.
#include "QorOpenGLWnd.h"

#include "QorOpenGLWndImpl.h"
#include "MouseMessage.h"

// Turns the window's mouse and keyboard messages into calls of its vWindow handlers, each made
// between BeginOpenGLDrawing and EndOpenGLDrawing. Every mouse message first passes through
// StoreMouse, which writes the button, flags and position into the shared m_MouseState and uses
// m_nHeight to flip y, so the handlers read that state rather than the message. A press sets
// m_bButtonHeld and takes focus and capture. A release calls the release handler only while that
// flag is set, and drops capture once no button flag remains. OnCaptureChanged clears the flag
// when capture goes to another window, and key presses reach the handler through the key map's
// translation.
void CQorOpenGLWnd::StoreMouse(CMouseState::EMouseButtonType button, UINT flags, CPoint point)
{
    QorStoreMouseMessage(m_pImpl->m_MouseState, button, flags, point, m_pImpl->m_nHeight);
}

void CQorOpenGLWnd::ButtonDown(CMouseState::EMouseButtonType button, UINT flags, CPoint point)
{
    StoreMouse(button, flags, point);
    // Set before the press handler runs, so ButtonUp calls the release handler only for presses
    // this window saw.
    m_pImpl->m_bButtonHeld = true;
    // Focus brings later key messages to this window; capture keeps move and release messages
    // coming while the cursor is outside it.
    if (m_hWnd) {
        ::SetFocus(m_hWnd);
        ::SetCapture(m_hWnd);
    }
    BeginOpenGLDrawing();
    vWindowMouseButtonPress(m_pImpl->m_MouseState);
    EndOpenGLDrawing();
}

void CQorOpenGLWnd::ButtonUp(CMouseState::EMouseButtonType button, UINT flags, CPoint point)
{
    StoreMouse(button, flags, point);
    // A release with no recorded press reaches no handler, for example when the press went to
    // another window or capture was taken away.
    if (m_pImpl->m_bButtonHeld) {
        BeginOpenGLDrawing();
        vWindowMouseButtonRelease(m_pImpl->m_MouseState);
        EndOpenGLDrawing();
    }
    // The flags list the buttons still down after this release, so capture is kept while another
    // button is held, for example when left is released with right still down.
    if (!(flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
        ReleaseMouseCapture();
}

void CQorOpenGLWnd::DoublePress(CMouseState::EMouseButtonType button, UINT flags, CPoint point)
{
    StoreMouse(button, flags, point);
    if (m_hWnd)
        ::SetFocus(m_hWnd);
    BeginOpenGLDrawing();
    vWindowMouseButtonDoublePress(m_pImpl->m_MouseState);
    EndOpenGLDrawing();
}

void CQorOpenGLWnd::OnLButtonDown(UINT flags, CPoint point) { ButtonDown(CMouseState::LEFT, flags, point); }
void CQorOpenGLWnd::OnMButtonDown(UINT flags, CPoint point) { ButtonDown(CMouseState::MIDDLE, flags, point); }
void CQorOpenGLWnd::OnRButtonDown(UINT flags, CPoint point) { ButtonDown(CMouseState::RIGHT, flags, point); }
void CQorOpenGLWnd::OnLButtonUp(UINT flags, CPoint point) { ButtonUp(CMouseState::LEFT, flags, point); }
void CQorOpenGLWnd::OnMButtonUp(UINT flags, CPoint point) { ButtonUp(CMouseState::MIDDLE, flags, point); }
void CQorOpenGLWnd::OnRButtonUp(UINT flags, CPoint point) { ButtonUp(CMouseState::RIGHT, flags, point); }
void CQorOpenGLWnd::OnLButtonDblClk(UINT flags, CPoint point) { DoublePress(CMouseState::LEFT, flags, point); }
void CQorOpenGLWnd::OnRButtonDblClk(UINT flags, CPoint point) { DoublePress(CMouseState::RIGHT, flags, point); }

void CQorOpenGLWnd::OnMouseMove(UINT flags, CPoint point)
{
    CMouseState& mouse = m_pImpl->m_MouseState;
    // The delta is taken across StoreMouse, so it is in flipped coordinates: with height 100, a
    // move from window y 10 to y 4 stores 90 and then 96, a delta of +6.
    CPoint before = mouse.GetCoords();
    StoreMouse(CMouseState::NONE, flags, point);
    CPoint after = mouse.GetCoords();
    CPoint delta(after.x - before.x, after.y - before.y);
    // With no tracking and no press seen here, the motion is recorded but not passed on.
    if (!m_pImpl->m_bTrackMouse && !m_pImpl->m_bButtonHeld)
        return;
    bool buttonHeld = (flags & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON)) != 0;
    // When a press was seen but the message reports no button and no modifier is down, the motion
    // is dropped.
    if (buttonHeld || CMouseState::IsShiftDown() || CMouseState::IsCntlDown() || CMouseState::IsAltDown() ||
        m_pImpl->m_bTrackMouse) {
        BeginOpenGLDrawing();
        vWindowMouseMotion(mouse, delta);
        EndOpenGLDrawing();
    }
}

BOOL CQorOpenGLWnd::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    CMouseState& mouse = m_pImpl->m_MouseState;
    QorStoreMouseButtons(mouse, flags);
    // Wheel positions arrive in screen coordinates, unlike the button messages, so they are
    // converted to client coordinates before the same y flip.
    POINT client{point.x, point.y};
    if (m_hWnd)
        ::ScreenToClient(m_hWnd, &client);
    CPoint flipped(client.x, m_pImpl->m_nHeight - client.y);
    mouse.SetCoords(flipped);
    BeginOpenGLDrawing();
    vWindowMouseWheelMotion(mouse, delta);
    EndOpenGLDrawing();
    // After the handler, the base class also gets the wheel message.
    if (m_hWnd)
        return CWnd::OnMouseWheel(flags, delta, point);
    return FALSE;
}

void CQorOpenGLWnd::KeyDown(UINT key, UINT repeat, bool system)
{
    // The system flag does not change handling; system and ordinary key presses go the same way.
    static_cast<void>(system);
    CKeyState state;
    state.SetRepeatCount(repeat);
    unsigned char ch = 0;
    // The key map reports whether the key is newly pressed and writes its character into ch.
    bool newlyPressed = m_pImpl->m_KeyMap.KeyDown(static_cast<int>(key), ch);
    // The handler is called for a new press, or for a repeat whose character is not 255.
    if (newlyPressed || ch != 255) {
        state.SetKeyAsChar(ch);
        BeginOpenGLDrawing();
        vWindowKeyboardHandler(state);
        EndOpenGLDrawing();
    }
}

void CQorOpenGLWnd::OnKeyDown(UINT key, UINT repeat, UINT) { KeyDown(key, repeat, false); }
void CQorOpenGLWnd::OnSysKeyDown(UINT key, UINT repeat, UINT) { KeyDown(key, repeat, true); }

void CQorOpenGLWnd::OnKeyUp(UINT key, UINT, UINT)
{
    unsigned char ch = 0;
    // Key releases only update the key map; no handler is called.
    m_pImpl->m_KeyMap.KeyUp(static_cast<int>(key), ch);
}

void CQorOpenGLWnd::OnSysKeyUp(UINT key, UINT, UINT)
{
    unsigned char ch = 0;
    m_pImpl->m_KeyMap.KeyUp(static_cast<int>(key), ch);
}

void CQorOpenGLWnd::OnCaptureChanged(CWnd* window)
{
    // Another window took the mouse (a menu, a dialog): no release will come.
    if (!window || window->m_hWnd != m_hWnd)
        m_pImpl->m_bButtonHeld = false;
}
