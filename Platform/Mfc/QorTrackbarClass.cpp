// msctls_trackbar32 on the toolkit's slider: range, position, line and page
// sizes, ticks and a selection range are kept here; moving the thumb sends
// WM_HSCROLL or WM_VSCROLL with the TB_ codes to the parent.
#include "QorControlSupport.h"
#include "QorWindowClasses.h"

#include "QorWindowLayer.h"
#include "QorWxWindow.h"

#include <wx/slider.h>

#include <algorithm>
#include <set>

namespace {

// Per-window state for a trackbar. MakeTrackbar builds the slider from the range, position, line
// size and page size stored here, so values set before the slider exists still take effect. The
// tick, selection, thumb-length and buddy fields are only stored and returned by TrackbarProc.
struct STrackbar : CQorControlState {
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nPos = 0;
    int m_nLine = 1;
    int m_nPage = 20;
    int m_nTicFrequency = 1;
    std::set<int> m_Tics;
    int m_nSelStart = 0;
    int m_nSelEnd = 0;
    int m_nThumbLength = 20;
    // Index 0 holds the buddy set with a nonzero wParam in TBM_SETBUDDY, and index 1 holds the
    // buddy set with zero.
    HWND m_hBuddies[2] = {nullptr, nullptr};
};

STrackbar& State(SQorWindow& window)
{
    return QorControlStateOf<STrackbar>(window);
}

wxSlider* Slider(SQorWindow& window)
{
    // This is null when the window is not native or its outer widget is not a wxSlider. Every
    // caller then works from the stored state alone.
    return window.m_bNative ? dynamic_cast<wxSlider*>(window.m_pOuter) : nullptr;
}

void SendScroll(HWND handle, int code, int position)
{
    SQorWindow* window = QorWindow(handle);
    if (!window || !window->m_hParent)
        return;
    // TBS_VERT picks WM_VSCROLL. The low word of wParam carries the TB_ code and the high word
    // carries the position. lParam carries the trackbar's own handle so the parent can tell which
    // control scrolled.
    UINT message = (window->m_dwStyle & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    QorSendMessage(window->m_hParent, message, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(position)),
                   reinterpret_cast<LPARAM>(handle));
}

// The slider's value became the position; the parent hears the code.
void Moved(HWND handle, int code)
{
    SQorWindow* window = QorWindow(handle);
    wxSlider* slider = window ? Slider(*window) : nullptr;
    if (!slider)
        return;
    // The slider's value is copied into the state before the parent is told, so the stored
    // position matches what the user sees.
    State(*window).m_nPos = slider->GetValue();
    int position = State(*window).m_nPos;
    // Only TB_THUMBTRACK and TB_THUMBPOSITION carry the position. Every other code sends 0 in the
    // high word.
    SendScroll(handle, code, code == TB_THUMBTRACK || code == TB_THUMBPOSITION ? position : 0);
}

wxWindow* MakeTrackbar(SQorWindow& window, wxWindow* parent)
{
    HWND handle = window.m_hWnd;
    STrackbar& state = State(window);
    long style = (window.m_dwStyle & TBS_VERT) ? wxSL_VERTICAL : wxSL_HORIZONTAL;
    if (window.m_dwStyle & TBS_AUTOTICKS)
        style |= wxSL_AUTOTICKS;
    // The slider always gets a maximum above its minimum. With a minimum and maximum of both 5, it
    // gets 5..6.
    auto* slider = new wxSlider(parent, wxID_ANY, state.m_nPos, state.m_nMin, std::max(state.m_nMax, state.m_nMin + 1),
                                wxDefaultPosition, wxDefaultSize, style);
    slider->SetLineSize(state.m_nLine);
    slider->SetPageSize(state.m_nPage);
    // Maps each toolkit scroll event to the TB_ code the parent expects. Releasing the thumb
    // reports TB_THUMBPOSITION, and a finished change reports TB_ENDTRACK.
    const std::pair<wxEventTypeTag<wxScrollEvent>, int> codes[] = {
        {wxEVT_SCROLL_LINEUP, TB_LINEUP},     {wxEVT_SCROLL_LINEDOWN, TB_LINEDOWN},
        {wxEVT_SCROLL_PAGEUP, TB_PAGEUP},     {wxEVT_SCROLL_PAGEDOWN, TB_PAGEDOWN},
        {wxEVT_SCROLL_TOP, TB_TOP},           {wxEVT_SCROLL_BOTTOM, TB_BOTTOM},
        {wxEVT_SCROLL_THUMBTRACK, TB_THUMBTRACK}, {wxEVT_SCROLL_THUMBRELEASE, TB_THUMBPOSITION},
        {wxEVT_SCROLL_CHANGED, TB_ENDTRACK},
    };
    for (const auto& code : codes) {
        int value = code.second;
        // The lambda captures the handle, not the window pointer. Moved looks the window up again
        // on each event and returns if it is gone.
        slider->Bind(code.first, [handle, value](wxScrollEvent&) { Moved(handle, value); });
    }
    return slider;
}

void Clamp(HWND handle, SQorWindow& window, STrackbar& state)
{
    // The upper bound passed to std::clamp is never below the lower one. With a minimum of 10 and
    // a maximum of 5, the position becomes 10.
    state.m_nPos = std::clamp(state.m_nPos, state.m_nMin, std::max(state.m_nMin, state.m_nMax));
    if (wxSlider* slider = Slider(window)) {
        // Uses the same widening of an empty range as MakeTrackbar, so the slider's range never
        // collapses.
        slider->SetRange(state.m_nMin, std::max(state.m_nMax, state.m_nMin + 1));
        slider->SetValue(state.m_nPos);
    }
    (void)handle;
}

LRESULT TrackbarProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return 0;
    STrackbar& state = State(*window);
    switch (message) {
    case TBM_GETPOS:
        // Refreshes from the slider first, since the user may have moved the thumb since the last
        // event.
        if (wxSlider* slider = Slider(*window))
            state.m_nPos = slider->GetValue();
        return state.m_nPos;
    case TBM_GETRANGEMIN:
        return state.m_nMin;
    case TBM_GETRANGEMAX:
        return state.m_nMax;
    case TBM_SETPOS:
        state.m_nPos = static_cast<int>(lParam);
        Clamp(handle, *window, state);
        return 0;
    case TBM_SETRANGE:
        // The low word is the minimum and the high word the maximum, each read as signed 16 bits.
        // A word of 0xFFFF gives -1.
        state.m_nMin = static_cast<short>(LOWORD(lParam));
        state.m_nMax = static_cast<short>(HIWORD(lParam));
        Clamp(handle, *window, state);
        return 0;
    case TBM_SETRANGEMIN:
        state.m_nMin = static_cast<int>(lParam);
        Clamp(handle, *window, state);
        return 0;
    case TBM_SETRANGEMAX:
        state.m_nMax = static_cast<int>(lParam);
        Clamp(handle, *window, state);
        return 0;
    case TBM_SETTIC:
        // A tick outside the range is refused. The set drops duplicates and keeps the ticks
        // sorted, so TBM_GETTIC indexes them in ascending order.
        if (static_cast<int>(lParam) < state.m_nMin || static_cast<int>(lParam) > state.m_nMax)
            return FALSE;
        state.m_Tics.insert(static_cast<int>(lParam));
        return TRUE;
    case TBM_GETTIC: {
        // An index at or past the number of set ticks returns -1.
        if (wParam >= state.m_Tics.size())
            return -1;
        auto at = state.m_Tics.begin();
        std::advance(at, static_cast<long>(wParam));
        return *at;
    }
    case TBM_CLEARTICS:
        state.m_Tics.clear();
        return 0;
    case TBM_GETNUMTICS:
        // The count includes the two end ticks. For example, three set ticks give 5.
        return static_cast<LRESULT>(state.m_Tics.size()) + 2;
    case TBM_SETTICFREQ:
        // A frequency of 0 becomes 1.
        state.m_nTicFrequency = std::max(1, static_cast<int>(wParam));
        if (wxSlider* slider = Slider(*window))
            slider->SetTickFreq(state.m_nTicFrequency);
        return 0;
    case TBM_SETPAGESIZE: {
        // Returns the previous page size after storing and applying the new one. TBM_SETLINESIZE
        // below works the same way for the line size.
        int previous = state.m_nPage;
        state.m_nPage = static_cast<int>(lParam);
        if (wxSlider* slider = Slider(*window))
            slider->SetPageSize(state.m_nPage);
        return previous;
    }
    case TBM_GETPAGESIZE:
        return state.m_nPage;
    case TBM_SETLINESIZE: {
        int previous = state.m_nLine;
        state.m_nLine = static_cast<int>(lParam);
        if (wxSlider* slider = Slider(*window))
            slider->SetLineSize(state.m_nLine);
        return previous;
    }
    case TBM_GETLINESIZE:
        return state.m_nLine;
    case TBM_SETSEL:
        // Both ends are signed 16-bit words, as in TBM_SETRANGE. The selection is only stored and
        // is neither clamped nor shown on the slider.
        state.m_nSelStart = static_cast<short>(LOWORD(lParam));
        state.m_nSelEnd = static_cast<short>(HIWORD(lParam));
        return 0;
    case TBM_SETSELSTART:
        state.m_nSelStart = static_cast<int>(lParam);
        return 0;
    case TBM_SETSELEND:
        state.m_nSelEnd = static_cast<int>(lParam);
        return 0;
    case TBM_GETSELSTART:
        return state.m_nSelStart;
    case TBM_GETSELEND:
        return state.m_nSelEnd;
    case TBM_CLEARSEL:
        state.m_nSelStart = state.m_nSelEnd = 0;
        return 0;
    case TBM_SETTHUMBLENGTH:
        state.m_nThumbLength = static_cast<int>(wParam);
        return 0;
    case TBM_GETTHUMBLENGTH:
        return state.m_nThumbLength;
    case TBM_SETBUDDY: {
        // Stores the new buddy on its side and returns the one it replaced.
        int side = wParam ? 0 : 1;
        HWND previous = state.m_hBuddies[side];
        state.m_hBuddies[side] = reinterpret_cast<HWND>(lParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    case TBM_GETBUDDY:
        return reinterpret_cast<LRESULT>(state.m_hBuddies[wParam ? 0 : 1]);
    case WM_GETDLGCODE:
        // Asks the dialog to pass arrow keys to the control instead of using them for navigation.
        return DLGC_WANTARROWS;
    default:
        break;
    }
    // Any message not handled above goes to the default window procedure.
    return DefWindowProcA(handle, message, wParam, lParam);
}

} // namespace

void QorRegisterTrackbarClass()
{
    // MakeTrackbar is passed as the function that makes the native slider when the window is
    // created.
    QorAddBuiltInClass(TRACKBAR_CLASSA, TrackbarProc, CS_DBLCLKS, GetSysColorBrush(COLOR_3DFACE), MakeTrackbar);
}
