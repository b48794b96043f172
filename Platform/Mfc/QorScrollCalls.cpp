// Scroll-bar values of windows with WS_HSCROLL or WS_VSCROLL: kept per
// window and bar for the window's own scrolling (the drawn list view reads
// them); no toolkit scroll bars are shown for windows of our own drawing.
#include "QorWindowLayer.h"

#include <algorithm>
#include <map>

namespace {

// Scroll values kept per window and bar number. The map is created once and never destroyed, so
// calls made while statics are being destroyed still find it. QorForgetScrollBars removes a
// window's entries.
std::map<std::pair<HWND, int>, SCROLLINFO>& Bars()
{
    static auto* bars = new std::map<std::pair<HWND, int>, SCROLLINFO>();
    return *bars;
}

// The first use for a window and bar creates a zeroed entry; cbSize is set on every call.
SCROLLINFO& Bar(HWND window, int bar)
{
    SCROLLINFO& info = Bars()[std::make_pair(window, bar)];
    info.cbSize = sizeof(SCROLLINFO);
    return info;
}

int Clamp(const SCROLLINFO& info, int position)
{
    // The highest position still shows a full page at the end. Example: range 0–99 with page 10
    // gives 90; page 0 or 1 gives 99. A range smaller than the page pins the position at nMin.
    int highest = info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0);
    return std::max(info.nMin, std::min(position, std::max(highest, info.nMin)));
}

} // namespace

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL)
{
    if (!QorWindow(window) || !info)
        return 0;
    SCROLLINFO& kept = Bar(window, bar);
    if (info->fMask & SIF_RANGE) {
        kept.nMin = info->nMin;
        kept.nMax = info->nMax;
    }
    if (info->fMask & SIF_PAGE)
        kept.nPage = info->nPage;
    if (info->fMask & SIF_POS)
        kept.nPos = info->nPos;
    // The position is clamped after every update, so shrinking the range or growing the page also
    // moves it.
    kept.nPos = Clamp(kept, kept.nPos);
    return kept.nPos;
}

BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info)
{
    if (!QorWindow(window) || !info)
        return FALSE;
    const SCROLLINFO& kept = Bar(window, bar);
    if (info->fMask & SIF_RANGE) {
        info->nMin = kept.nMin;
        info->nMax = kept.nMax;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = kept.nPage;
    if (info->fMask & SIF_POS)
        info->nPos = kept.nPos;
    // No separate drag position is kept; the track position reported is the current position.
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = kept.nPos;
    return TRUE;
}

int SetScrollPos(HWND window, int bar, int position, BOOL redraw)
{
    if (!QorWindow(window))
        return 0;
    int previous = Bar(window, bar).nPos;
    // The aggregate fields are cbSize, fMask, nMin, nMax, nPage, nPos and nTrackPos; only SIF_POS
    // is set, so the range and page stay as they are.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, position, 0};
    SetScrollInfo(window, bar, &info, redraw);
    return previous;
}

int GetScrollPos(HWND window, int bar)
{
    return QorWindow(window) ? Bar(window, bar).nPos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int low, int high, BOOL redraw)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, low, high, 0, 0, 0};
    // The answer is TRUE exactly when the window is known.
    return SetScrollInfo(window, bar, &info, redraw), QorWindow(window) ? TRUE : FALSE;
}

BOOL GetScrollRange(HWND window, int bar, int* low, int* high)
{
    if (!QorWindow(window))
        return FALSE;
    const SCROLLINFO& kept = Bar(window, bar);
    if (low)
        *low = kept.nMin;
    if (high)
        *high = kept.nMax;
    return TRUE;
}

// No bar is shown or hidden; the call only reports whether the window exists.
BOOL ShowScrollBar(HWND window, int, BOOL)
{
    return QorWindow(window) ? TRUE : FALSE;
}

void QorForgetScrollBars(HWND window)
{
    // erase returns the following entry, so the loop advances without touching a removed one.
    for (auto it = Bars().begin(); it != Bars().end();)
        it = it->first.first == window ? Bars().erase(it) : std::next(it);
}
