// msctls_updown32: two drawn arrow buttons that step a position between two
// bounds (the up arrow goes towards the upper bound, which may be the
// smaller number), asking the parent first with UDN_DELTAPOS and then
// telling it by WM_VSCROLL or WM_HSCROLL; a buddy window may show the
// number and have the control placed beside it. Held buttons repeat.
#include "QorControlSupport.h"
#include "QorWindowClasses.h"

#include "QorGdi.h"
#include "QorMfcDC.h"
#include "QorWindowLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Timer id for auto-repeat. A press arms it at 400 ms, and each tick re-arms it at 80 ms while the
// arrow stays held.
const UINT_PTR g_uRepeatTimer = 1;

// Per-window state for an up-down control. Which bound is numerically larger is never assumed;
// each use takes the min and max of m_nLower and m_nUpper.
struct SUpDown : CQorControlState {
    int m_nLower = 100; // the system's default range runs from 100 down to 0
    int m_nUpper = 0;
    int m_nPos = 0;
    HWND m_hBuddy = nullptr;
    int m_nBase = 10;
    // Each entry gives the step to use once the arrow has been held for nSec seconds. The default
    // is a step of 1 from the start.
    std::vector<UDACCEL> m_Accel{UDACCEL{0, 1}};
    int m_nPressed = 0; // +1 up arrow held, -1 down arrow held
    // True while the pointer is still over the held arrow. It decides both the pushed drawing and
    // whether repeat ticks step.
    bool m_bInside = false;
    // Tick count at the press, used by Increment to measure how long the arrow has been held.
    DWORD m_dwPressTime = 0;
};

SUpDown& State(SQorWindow& window)
{
    return QorControlStateOf<SUpDown>(window);
}

bool Horizontal(const SQorWindow& window)
{
    return (window.m_dwStyle & UDS_HORZ) != 0;
}

// The arrow under a point: +1 the up (or right) arrow, -1 the other.
int ArrowAt(HWND handle, const SQorWindow& window, int x, int y)
{
    // A point outside the client area hits no arrow and gives 0.
    RECT client;
    GetClientRect(handle, &client);
    if (x < 0 || y < 0 || x >= client.right || y >= client.bottom)
        return 0;
    // In a 16x24 vertical control, y below 12 is the up arrow. In a horizontal control the right
    // half is the up arrow.
    if (Horizontal(window))
        return x >= client.right / 2 ? 1 : -1;
    return y < client.bottom / 2 ? 1 : -1;
}

std::string Format(const SQorWindow& window, const SUpDown& state, int value)
{
    char text[64];
    if (state.m_nBase == 16) {
        // Base 16 prints the value as unsigned with at least four hex digits, so 255 shows as
        // 0x00FF.
        std::snprintf(text, sizeof(text), "0x%04X", static_cast<unsigned>(value));
        return text;
    }
    std::snprintf(text, sizeof(text), "%d", value);
    std::string digits = text;
    if (window.m_dwStyle & UDS_NOTHOUSANDS)
        return digits;
    // Thousands separated by commas.
    size_t start = digits[0] == '-' ? 1 : 0;
    // Commas are inserted every three digits, counting from the right, and never ahead of the
    // first digit or the sign. -1234567 becomes -1,234,567.
    for (int at = static_cast<int>(digits.size()) - 3; at > static_cast<int>(start); at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

void ShowInBuddy(SQorWindow& window, SUpDown& state)
{
    // Only UDS_SETBUDDYINT makes the buddy show the number, and only while the buddy window still
    // exists.
    if ((window.m_dwStyle & UDS_SETBUDDYINT) && state.m_hBuddy && IsWindow(state.m_hBuddy))
        SetWindowTextA(state.m_hBuddy, Format(window, state, state.m_nPos).c_str());
}

// The position the buddy shows, when it shows a number.
bool ReadBuddy(const SUpDown& state, int& value)
{
    if (!state.m_hBuddy || !IsWindow(state.m_hBuddy))
        return false;
    char text[64] = {};
    // The text is capped at 63 characters by the buffer.
    GetWindowTextA(state.m_hBuddy, text, sizeof(text));
    std::string digits;
    // Commas are removed so that text written by Format, such as 1,234, reads back as 1234.
    for (const char* at = text; *at; ++at)
        if (*at != ',')
            digits += *at;
    char* end = nullptr;
    long parsed = std::strtol(digits.c_str(), &end, state.m_nBase == 16 ? 16 : 10);
    // Empty text, or text with anything left after the number, is not a position. With base 16,
    // strtol also accepts a 0x prefix.
    if (digits.empty() || (end && *end))
        return false;
    value = static_cast<int>(parsed);
    return true;
}

void AttachBuddy(HWND handle, SQorWindow& window, SUpDown& state)
{
    // Nothing is moved unless there is a buddy and the control is aligned to one side of it.
    if (!state.m_hBuddy || !(window.m_dwStyle & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
        return;
    // The control takes the buddy's height beside it; the buddy gives up the room.
    RECT buddy;
    GetWindowRect(state.m_hBuddy, &buddy);
    POINT corner{buddy.left, buddy.top};
    ScreenToClient(GetParent(handle), &corner);
    int width = window.m_Window.right - window.m_Window.left;
    int height = buddy.bottom - buddy.top;
    // The control keeps its own width and takes that much from the buddy. A buddy 100 wide beside
    // a 16-wide control shrinks to 84, and nothing moves if the buddy is no wider than the
    // control.
    int buddyWidth = buddy.right - buddy.left - width;
    if (buddyWidth < 1)
        return;
    if (window.m_dwStyle & UDS_ALIGNRIGHT) {
        MoveWindow(state.m_hBuddy, corner.x, corner.y, buddyWidth, height, TRUE);
        MoveWindow(handle, corner.x + buddyWidth, corner.y, width, height, TRUE);
    } else {
        MoveWindow(state.m_hBuddy, corner.x + width, corner.y, buddyWidth, height, TRUE);
        MoveWindow(handle, corner.x, corner.y, width, height, TRUE);
    }
}

int Increment(const SUpDown& state, DWORD heldFor)
{
    int step = 1;
    // The last entry whose time has been reached wins. With {0,1},{2,5} and 2.5 s held, the step
    // is 5. If no entry is reached, the step stays 1.
    for (const UDACCEL& accel : state.m_Accel)
        if (heldFor >= accel.nSec * 1000u)
            step = static_cast<int>(accel.nInc);
    return step;
}

// One step of the held arrow: the parent may refuse or change it.
void Step(HWND handle, int direction)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return;
    SUpDown& state = State(*window);
    int current = state.m_nPos;
    // With a number shown in the buddy, the buddy's text is the starting point when it parses.
    // Otherwise the stored position is used.
    if (window->m_dwStyle & UDS_SETBUDDYINT)
        ReadBuddy(state, current);
    // The sign makes the up arrow move toward m_nUpper. With the default range 100 to 0, toward is
    // -1, so the up arrow gives a delta of -1.
    int toward = state.m_nUpper >= state.m_nLower ? 1 : -1;
    NMUPDOWN change{};
    change.iPos = current;
    change.iDelta = direction * toward * Increment(state, GetTickCount() - state.m_dwPressTime);
    // A nonzero reply from the parent refuses the step. Otherwise any delta the parent wrote back
    // into iDelta is used.
    if (QorSendNotify(handle, UDN_DELTAPOS, &change.hdr))
        return;
    // The parent's handler may destroy the control, so the window and its state are looked up
    // again before they are used.
    if ((window = QorWindow(handle)) == nullptr)
        return;
    SUpDown& live = State(*window);
    int low = std::min(live.m_nLower, live.m_nUpper), high = std::max(live.m_nLower, live.m_nUpper);
    int next = current + change.iDelta;
    // Past a bound, UDS_WRAP jumps to the opposite bound; otherwise the value stops at the bound.
    // In 0..10 at 10 with a delta of +1, wrapping gives 0 and clamping gives 10.
    if (next > high || next < low) {
        if (window->m_dwStyle & UDS_WRAP)
            next = next > high ? low : high;
        else
            next = std::clamp(next, low, high);
    }
    // A step that changes neither the buddy's value nor the stored position sends nothing.
    if (next == current && next == live.m_nPos)
        return;
    live.m_nPos = next;
    ShowInBuddy(*window, live);
    UINT message = Horizontal(*window) ? WM_HSCROLL : WM_VSCROLL;
    // The parent is told with SB_THUMBPOSITION and the new position in the high word, which is
    // truncated to 16 bits.
    QorSendMessage(window->m_hParent, message, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(next)),
                   reinterpret_cast<LPARAM>(handle));
}

void Paint(HWND handle, SQorWindow& window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle, &paint);
    if (!dc)
        return;
    SUpDown& state = State(window);
    RECT client;
    GetClientRect(handle, &client);
    // The client area is split in half. The two halves together cover all of it, which is why
    // WM_ERASEBKGND can skip erasing.
    RECT first = client, second = client;
    if (Horizontal(window)) {
        first.right = second.left = client.right / 2;
    } else {
        first.bottom = second.top = client.bottom / 2;
    }
    UINT inactive = window.m_bEnabled ? 0u : DFCS_INACTIVE;
    // An arrow is drawn pushed only while it is held and the pointer is still over it.
    bool upPressed = state.m_nPressed == 1 && state.m_bInside;
    bool downPressed = state.m_nPressed == -1 && state.m_bInside;
    // first: the down (left) arrow of a horizontal control, the up arrow of a vertical one
    if (Horizontal(window)) {
        DrawFrameControl(dc, &first, DFC_SCROLL, DFCS_SCROLLLEFT | inactive | (downPressed ? DFCS_PUSHED : 0u));
        DrawFrameControl(dc, &second, DFC_SCROLL, DFCS_SCROLLRIGHT | inactive | (upPressed ? DFCS_PUSHED : 0u));
    } else {
        DrawFrameControl(dc, &first, DFC_SCROLL, DFCS_SCROLLUP | inactive | (upPressed ? DFCS_PUSHED : 0u));
        DrawFrameControl(dc, &second, DFC_SCROLL, DFCS_SCROLLDOWN | inactive | (downPressed ? DFCS_PUSHED : 0u));
    }
    EndPaint(handle, &paint);
}

LRESULT UpDownProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return 0;
    SUpDown& state = State(*window);
    switch (message) {
    case WM_CREATE:
        // This is done at WM_CREATE so the buddy is chosen from the windows that already exist.
        if (window->m_dwStyle & UDS_AUTOBUDDY) {
            // The window before it in z-order becomes its buddy.
            HWND previous = GetWindow(handle, GW_HWNDPREV);
            if (previous) {
                state.m_hBuddy = previous;
                AttachBuddy(handle, *window, state);
            }
        }
        return 0;
    case UDM_SETRANGE:
        // The low word is the upper bound and the high word the lower bound, each read as signed
        // 16 bits. UDM_GETRANGE packs them back the same way.
        state.m_nUpper = static_cast<short>(LOWORD(lParam));
        state.m_nLower = static_cast<short>(HIWORD(lParam));
        return 0;
    case UDM_GETRANGE:
        return MAKELONG(static_cast<WORD>(state.m_nUpper), static_cast<WORD>(state.m_nLower));
    // The 32-bit form takes the lower bound in wParam and the upper bound in lParam, with no
    // 16-bit limit.
    case UDM_SETRANGE32:
        state.m_nLower = static_cast<int>(wParam);
        state.m_nUpper = static_cast<int>(lParam);
        return 0;
    case UDM_GETRANGE32:
        if (auto* lower = reinterpret_cast<int*>(wParam))
            *lower = state.m_nLower;
        if (auto* upper = reinterpret_cast<int*>(lParam))
            *upper = state.m_nUpper;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        int previous = state.m_nPos;
        int low = std::min(state.m_nLower, state.m_nUpper), high = std::max(state.m_nLower, state.m_nUpper);
        // UDM_SETPOS reads a signed 16-bit word, while UDM_SETPOS32 takes the whole lParam. Either
        // value is clamped into the range, and the previous position is returned.
        int next = message == UDM_SETPOS ? static_cast<short>(LOWORD(lParam)) : static_cast<int>(lParam);
        state.m_nPos = std::clamp(next, low, high);
        ShowInBuddy(*window, state);
        return previous;
    }
    case UDM_GETPOS:
    case UDM_GETPOS32: {
        // A buddy showing a number holds the position; text that is no
        // number, or out of the range, is an error that keeps the position.
        int value = state.m_nPos;
        bool error = false;
        if (state.m_hBuddy && (window->m_dwStyle & UDS_SETBUDDYINT)) {
            int low = std::min(state.m_nLower, state.m_nUpper), high = std::max(state.m_nLower, state.m_nUpper);
            error = !ReadBuddy(state, value) || value < low || value > high;
            if (!error)
                state.m_nPos = value;
        }
        // UDM_GETPOS32 reports the error through the BOOL that lParam points to. UDM_GETPOS puts
        // it in the high word, so a nonzero high word means the buddy's text was rejected.
        if (message == UDM_GETPOS32) {
            if (auto* flag = reinterpret_cast<BOOL*>(lParam))
                *flag = error ? TRUE : FALSE;
            return state.m_nPos;
        }
        return MAKELONG(static_cast<WORD>(state.m_nPos), error ? 1 : 0);
    }
    case UDM_SETBUDDY: {
        HWND previous = state.m_hBuddy;
        state.m_hBuddy = reinterpret_cast<HWND>(wParam);
        AttachBuddy(handle, *window, state);
        return reinterpret_cast<LRESULT>(previous);
    }
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(state.m_hBuddy);
    case UDM_SETACCEL: {
        auto* accel = reinterpret_cast<const UDACCEL*>(lParam);
        // A null table or a count of zero is refused and leaves the old table.
        if (!accel || wParam == 0)
            return FALSE;
        state.m_Accel.assign(accel, accel + wParam);
        return TRUE;
    }
    case UDM_GETACCEL: {
        auto* out = reinterpret_cast<UDACCEL*>(lParam);
        // At most wParam entries are copied, but the return value is always the full number of
        // entries.
        size_t count = std::min<size_t>(wParam, state.m_Accel.size());
        if (out)
            std::copy(state.m_Accel.begin(), state.m_Accel.begin() + static_cast<long>(count), out);
        return static_cast<LRESULT>(state.m_Accel.size());
    }
    case UDM_SETBASE: {
        int previous = state.m_nBase;
        // Any base other than 10 or 16 returns 0 and keeps the current base.
        if (wParam != 10 && wParam != 16)
            return 0;
        state.m_nBase = static_cast<int>(wParam);
        ShowInBuddy(*window, state);
        return previous;
    }
    case UDM_GETBASE:
        return state.m_nBase;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        int arrow = ArrowAt(handle, *window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (!arrow)
            return 0;
        state.m_nPressed = arrow;
        state.m_bInside = true;
        // The press time starts the acceleration clock, and the first step happens at once rather
        // than on the first timer tick.
        state.m_dwPressTime = GetTickCount();
        SetCapture(handle);
        InvalidateRect(handle, nullptr, FALSE);
        Step(handle, arrow);
        // Step sends messages that may destroy the control, so the timer is armed only if the
        // window still exists.
        if (IsWindow(handle))
            SetTimer(handle, g_uRepeatTimer, 400, nullptr);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (state.m_nPressed) {
            bool inside = ArrowAt(handle, *window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)) == state.m_nPressed;
            // Repaints only when the pointer crosses on or off the held arrow, not on every move.
            if (inside != state.m_bInside) {
                state.m_bInside = inside;
                InvalidateRect(handle, nullptr, FALSE);
            }
        }
        return 0;
    case WM_TIMER:
        if (wParam == g_uRepeatTimer && state.m_nPressed) {
            // After the first 400 ms delay, the timer repeats every 80 ms. Ticks while the pointer
            // is off the arrow keep the timer running without stepping.
            SetTimer(handle, g_uRepeatTimer, 80, nullptr);
            if (state.m_bInside)
                Step(handle, state.m_nPressed);
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (state.m_nPressed) {
            state.m_nPressed = 0;
            KillTimer(handle, g_uRepeatTimer);
            // Capture is released only on a button-up that still holds it. On WM_CAPTURECHANGED
            // the capture has already gone elsewhere.
            if (message == WM_LBUTTONUP && GetCapture() == handle)
                ReleaseCapture();
            InvalidateRect(handle, nullptr, FALSE);
            // The parent always hears SB_ENDSCROLL with the current position when a press ends,
            // whether by release or by losing capture.
            if ((window = QorWindow(handle)) != nullptr) {
                UINT scroll = Horizontal(*window) ? WM_HSCROLL : WM_VSCROLL;
                QorSendMessage(window->m_hParent, scroll, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(State(*window).m_nPos)),
                               reinterpret_cast<LPARAM>(handle));
            }
        }
        return 0;
    case WM_ENABLE:
        InvalidateRect(handle, nullptr, FALSE);
        return 0;
    case WM_PAINT:
        Paint(handle, *window);
        return 0;
    case WM_ERASEBKGND:
        // Returning 1 marks the background as erased, since Paint covers the whole client area.
        return 1;
    default:
        break;
    }
    return DefWindowProcA(handle, message, wParam, lParam);
}

} // namespace

void QorRegisterUpDownClass()
{
    // CS_DBLCLKS makes fast second clicks arrive as WM_LBUTTONDBLCLK, which is handled as another
    // press. No native widget is made, so the control draws itself.
    QorAddBuiltInClass(UPDOWN_CLASSA, UpDownProc, CS_DBLCLKS, GetSysColorBrush(COLOR_3DFACE), nullptr);
}
