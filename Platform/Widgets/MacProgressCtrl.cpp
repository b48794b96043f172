// The Mac-style progress bar control; see MacProgressCtrl.h.
#include "MacProgressCtrl.h"

#include "MacProgressDraw.h"

// The bar starts in the system highlight colour, and the field defaults give range 0 to 100,
// position 0 and step 10.
CMacProgressCtrl::CMacProgressCtrl() : m_crColor(GetSysColor(COLOR_HIGHLIGHT)) {}

BOOL CMacProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The class repaints the whole window on any resize, which the drawing needs because the bar's
    // length scales with the width.
    const char* className = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, nullptr, nullptr);
    return CWnd::Create(className, "", style, rect, parent, id);
}

// The setters go through SendMessage, so a control made here and a subclassed dialog control both
// change state only in WindowProc; the pair is packed into the low and high words.
void CMacProgressCtrl::SetRange(short lower, short upper) { SendMessage(PBM_SETRANGE, 0, MAKELONG(lower, upper)); }

void CMacProgressCtrl::SetRange32(int lower, int upper)
{
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), static_cast<LPARAM>(upper));
}

// Read straight from the fields WindowProc keeps, without sending a message.
void CMacProgressCtrl::GetRange(int& lower, int& upper)
{
    lower = m_nLower;
    upper = m_nUpper;
}

int CMacProgressCtrl::SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos))); }

int CMacProgressCtrl::GetPos() { return m_nPos; }

int CMacProgressCtrl::OffsetPos(int delta)
{
    return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta)));
}

int CMacProgressCtrl::SetStep(int step) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step))); }

int CMacProgressCtrl::StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }

void CMacProgressCtrl::SetColor(COLORREF color) { SendMessage(PBM_SETBARCOLOR, 0, static_cast<LPARAM>(color)); }

// Taking 64 bits lets callers add before clamping without int overflow. The upper bound is applied
// first, so when lower is above upper the result is lower. Range 0..100: 150 gives 100 and -5
// gives 0.
int CMacProgressCtrl::Clamp(int64_t pos) const
{
    if (pos > m_nUpper)
        pos = m_nUpper;
    if (pos < m_nLower)
        pos = m_nLower;
    return static_cast<int>(pos);
}

void CMacProgressCtrl::Redraw()
{
    // Does nothing before the window exists; FALSE leaves the background unerased because WM_PAINT
    // fills the client area itself.
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

LRESULT CMacProgressCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Kept before any change so that the position requests can return the earlier position.
    int previous = m_nPos;
    switch (message) {
    case PBM_SETRANGE:
        // The 16-bit form's bounds are unsigned words.
        m_nLower = LOWORD(lParam);
        m_nUpper = HIWORD(lParam);
        m_nPos = Clamp(m_nPos);
        Redraw();
        return MAKELONG(static_cast<WORD>(previous), 0);
    case PBM_SETRANGE32: {
        int oldLower = m_nLower, oldUpper = m_nUpper;
        m_nLower = static_cast<int>(wParam);
        m_nUpper = static_cast<int>(lParam);
        m_nPos = Clamp(m_nPos);
        Redraw();
        // Each old bound is cut to 16 bits to fit its word of the result.
        return MAKELONG(static_cast<WORD>(oldLower), static_cast<WORD>(oldUpper));
    }
    case PBM_GETRANGE:
        return wParam != 0 ? m_nLower : m_nUpper;
    case PBM_SETPOS:
        m_nPos = Clamp(static_cast<int>(wParam));
        if (m_nPos != previous)
            Redraw();
        return previous;
    case PBM_GETPOS:
        return m_nPos;
    case PBM_DELTAPOS:
        // The sum is made in 64 bits, so a large delta clamps to a bound instead of overflowing.
        m_nPos = Clamp(static_cast<int64_t>(m_nPos) + static_cast<int>(wParam));
        Redraw();
        return previous;
    case PBM_SETSTEP: {
        int oldStep = m_nStep;
        m_nStep = static_cast<int>(wParam);
        return oldStep;
    }
    case PBM_STEPIT: {
        // Past the end the position wraps to the start, as progress controls do.
        int64_t next = static_cast<int64_t>(m_nPos) + m_nStep;
        // Range 0..100, position 95, step 10: next is 105, which becomes 0 + 5 = 5. A step that
        // lands below lower is clamped to lower.
        m_nPos = Clamp(next > m_nUpper ? m_nLower + (next - m_nUpper) : next);
        Redraw();
        return previous;
    }
    case PBM_SETBARCOLOR: {
        COLORREF old = m_crColor;
        m_crColor = static_cast<COLORREF>(lParam);
        Redraw();
        return static_cast<LRESULT>(old);
    }
    case WM_ERASEBKGND:
        // Nonzero tells the system the background is done; the WM_PAINT case paints everything.
        return TRUE;
    case WM_PAINT: {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        QorDrawMacProgress(dc.GetSafeHdc(), client, m_nLower, m_nUpper, m_nPos, m_crColor);
        return 0;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}
