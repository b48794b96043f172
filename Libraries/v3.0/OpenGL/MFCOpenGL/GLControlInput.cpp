// CGLControl's mouse and keyboard handling: as CQorOpenGLWnd's, with every
// callback going to the parent after it was told the active control.
#include "GLControl.h"

#include "GLControlImpl.h"
#include "GLInterface.h"
#include "MouseMessage.h"

// Every button and move message goes through here with the control's height, the same height the
// wheel handler uses to flip y.
void CGLControl::StoreMouse(CMouseState::EMouseButtonType button, UINT flags, CPoint point)
{
    QorStoreMouseMessage(m_pImpl->m_MouseState, button, flags, point, m_pImpl->m_nHeight);
}

void CGLControl::ButtonDown(CMouseState::EMouseButtonType button, UINT flags, CPoint point)
{
    StoreMouse(button, flags, point);
    // The held flag and the capture let moves outside the window keep reaching the parent.
    // OnCaptureChanged clears the flag if another window takes the capture.
    m_pImpl->m_bButtonHeld = true;
    if (m_hWnd) {
        ::SetFocus(m_hWnd);
        ::SetCapture(m_hWnd);
    }
    if (ParentReady())
        m_pImpl->m_pParent->vWindowMouseButtonPress(m_pImpl->m_MouseState);
}

void CGLControl::ButtonUp(CMouseState::EMouseButtonType button, UINT flags, CPoint point)
{
    StoreMouse(button, flags, point);
    // A release is forwarded only after a press was seen here, and the capture is kept until no
    // button remains down in flags.
    if (m_pImpl->m_bButtonHeld && ParentReady())
        m_pImpl->m_pParent->vWindowMouseButtonRelease(m_pImpl->m_MouseState);
    if (!(flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
        ReleaseMouseCapture();
}

void CGLControl::DoublePress(CMouseState::EMouseButtonType button, UINT flags, CPoint point)
{
    StoreMouse(button, flags, point);
    // A middle double click leaves focus where it is.
    if (m_hWnd && button != CMouseState::MIDDLE)
        ::SetFocus(m_hWnd);
    if (ParentReady())
        m_pImpl->m_pParent->vWindowMouseButtonDoublePress(m_pImpl->m_MouseState);
}

void CGLControl::OnLButtonDown(UINT flags, CPoint point) { ButtonDown(CMouseState::LEFT, flags, point); }
void CGLControl::OnMButtonDown(UINT flags, CPoint point) { ButtonDown(CMouseState::MIDDLE, flags, point); }
void CGLControl::OnRButtonDown(UINT flags, CPoint point) { ButtonDown(CMouseState::RIGHT, flags, point); }
void CGLControl::OnLButtonUp(UINT flags, CPoint point) { ButtonUp(CMouseState::LEFT, flags, point); }
void CGLControl::OnMButtonUp(UINT flags, CPoint point) { ButtonUp(CMouseState::MIDDLE, flags, point); }
void CGLControl::OnRButtonUp(UINT flags, CPoint point) { ButtonUp(CMouseState::RIGHT, flags, point); }
void CGLControl::OnLButtonDblClk(UINT flags, CPoint point) { DoublePress(CMouseState::LEFT, flags, point); }
void CGLControl::OnMButtonDblClk(UINT flags, CPoint point) { DoublePress(CMouseState::MIDDLE, flags, point); }
void CGLControl::OnRButtonDblClk(UINT flags, CPoint point) { DoublePress(CMouseState::RIGHT, flags, point); }

void CGLControl::OnMouseMove(UINT flags, CPoint point)
{
    CMouseState& mouse = m_pImpl->m_MouseState;
    // The delta is measured before the early return, so the stored position stays current even
    // when no callback follows.
    CPoint before = mouse.GetCoords();
    StoreMouse(CMouseState::NONE, flags, point);
    CPoint after = mouse.GetCoords();
    CPoint delta(after.x - before.x, after.y - before.y);
    // Moves reach the parent only with tracking on or a button held since a press here. Even then,
    // a button or modifier must be down, or tracking on.
    if (!m_pImpl->m_bTrackMouse && !m_pImpl->m_bButtonHeld)
        return;
    bool buttonHeld = (flags & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON)) != 0;
    if ((buttonHeld || CMouseState::IsShiftDown() || CMouseState::IsCntlDown() || CMouseState::IsAltDown() ||
         m_pImpl->m_bTrackMouse) &&
        ParentReady())
        m_pImpl->m_pParent->vWindowMouseMotion(mouse, delta);
}

BOOL CGLControl::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    CMouseState& mouse = m_pImpl->m_MouseState;
    QorStoreMouseButtons(mouse, flags);
    // Wheel positions arrive in screen coordinates. After conversion y is flipped, so with height
    // 512 a client y of 10 becomes 502.
    POINT client{point.x, point.y};
    if (m_hWnd)
        ::ScreenToClient(m_hWnd, &client);
    CPoint flipped(client.x, m_pImpl->m_nHeight - client.y);
    mouse.SetCoords(flipped);
    if (ParentReady())
        m_pImpl->m_pParent->vWindowMouseWheelMotion(mouse, delta);
    if (m_hWnd)
        return CWnd::OnMouseWheel(flags, delta, point);
    return FALSE;
}

void CGLControl::KeyDown(UINT key, UINT repeat, bool system)
{
    CKeyState state;
    state.SetRepeatCount(repeat);
    unsigned char ch = 0;
    // The key map is updated before the Ctrl test, so a system Ctrl press is still recorded.
    bool newlyPressed = m_pImpl->m_KeyMap.KeyDown(static_cast<int>(key), ch);
    // Ctrl alone reaches no callback as a system key.
    if (system && key == 17)
        return;
    // A key that is already down is forwarded again only when the key map gave a character other
    // than 255.
    if (newlyPressed || ch != 255) {
        state.SetKeyAsChar(ch);
        if (ParentReady())
            m_pImpl->m_pParent->vWindowKeyboardHandler(state);
    }
}

void CGLControl::OnKeyDown(UINT key, UINT repeat, UINT) { KeyDown(key, repeat, false); }
void CGLControl::OnSysKeyDown(UINT key, UINT repeat, UINT) { KeyDown(key, repeat, true); }

// Releases only update the key map; the parent gets no callback for them.
void CGLControl::OnKeyUp(UINT key, UINT, UINT)
{
    unsigned char ch = 0;
    m_pImpl->m_KeyMap.KeyUp(static_cast<int>(key), ch);
}

void CGLControl::OnSysKeyUp(UINT key, UINT, UINT)
{
    unsigned char ch = 0;
    m_pImpl->m_KeyMap.KeyUp(static_cast<int>(key), ch);
}

void CGLControl::OnCaptureChanged(CWnd* window)
{
    // The held flag survives only when the capture moves to this same window.
    if (!window || window->m_hWnd != m_hWnd)
        m_pImpl->m_bButtonHeld = false;
}
