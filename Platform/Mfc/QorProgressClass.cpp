// msctls_progress32: a drawn progress bar with its range, position, step and
// colours; smooth or in blocks, horizontal or vertical.
#include "QorControlSupport.h"
#include "QorWindowClasses.h"

#include "QorGdi.h"

#include <algorithm>

namespace {

// Per-window state reached through QorControlStateOf. The range is 0–100, the step 10 and both
// colours CLR_DEFAULT until messages change them.
struct SProgress : CQorControlState {
    int m_nLow = 0;
    int m_nHigh = 100;
    int m_nPos = 0;
    int m_nStep = 10;
    COLORREF m_Bar = CLR_DEFAULT;
    COLORREF m_Background = CLR_DEFAULT;
};

// Fills the whole client area with the background colour. It then fills a bar inside a 1-pixel
// inset whose length is in proportion to the position within the range.
void Paint(HWND handle, SQorWindow& window, SProgress& state)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle, &paint);
    if (!dc)
        return;
    RECT client;
    GetClientRect(handle, &client);
    HBRUSH background = CreateSolidBrush(QorResolveColour(state.m_Background, COLOR_3DFACE));
    FillRect(dc, &client, background);
    DeleteObject(background);
    RECT inner = client;
    InflateRect(&inner, -1, -1);
    const bool vertical = (window.m_dwStyle & PBS_VERTICAL) != 0;
    int length = vertical ? inner.bottom - inner.top : inner.right - inner.left;
    int span = state.m_nHigh - state.m_nLow;
    // Example: range 0–100, position 30 and an inner length of 200 give 30·200/100 = 60 pixels. An
    // empty or inverted range fills nothing, and the clamp keeps the fill within the bar.
    int filled = span > 0 ? static_cast<int>(static_cast<long long>(state.m_nPos - state.m_nLow) * length / span) : 0;
    filled = std::clamp(filled, 0, std::max(length, 0));
    HBRUSH bar = CreateSolidBrush(QorResolveColour(state.m_Bar, COLOR_HIGHLIGHT));
    if (window.m_dwStyle & PBS_SMOOTH) {
        RECT done = inner;
        // Vertical bars fill from the bottom up.
        if (vertical)
            done.top = inner.bottom - filled;
        else
            done.right = inner.left + filled;
        FillRect(dc, &done, bar);
    } else {
        // Blocks two thirds of the bar's thickness long with a 2-pixel gap.
        int thickness = vertical ? inner.right - inner.left : inner.bottom - inner.top;
        // Example: a thickness of 18 gives blocks 12 long, each starting 14 after the last. A
        // block is drawn whenever it starts below the filled length, so the last one may reach
        // past the fill, but never past the bar's end.
        int block = std::max(2, thickness * 2 / 3);
        for (int at = 0; at < filled; at += block + 2) {
            int end = std::min(at + block, length);
            RECT piece = inner;
            if (vertical) {
                piece.bottom = inner.bottom - at;
                piece.top = inner.bottom - end;
            } else {
                piece.left = inner.left + at;
                piece.right = inner.left + end;
            }
            FillRect(dc, &piece, bar);
        }
    }
    DeleteObject(bar);
    EndPaint(handle, &paint);
}

// Clamps to the range whichever end is larger and repaints only when the value changes. It returns
// the old position, which PBM_SETPOS, PBM_DELTAPOS and PBM_STEPIT all pass back as their answer.
int SetPosition(HWND handle, SProgress& state, int position)
{
    int previous = state.m_nPos;
    state.m_nPos = std::clamp(position, std::min(state.m_nLow, state.m_nHigh), std::max(state.m_nLow, state.m_nHigh));
    if (state.m_nPos != previous)
        InvalidateRect(handle, nullptr, FALSE);
    return previous;
}

LRESULT ProgressProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return 0;
    SProgress& state = QorControlStateOf<SProgress>(*window);
    switch (message) {
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
        // The old range is packed into two 16-bit halves for the reply.
        LRESULT previous = MAKELPARAM(static_cast<WORD>(state.m_nLow), static_cast<WORD>(state.m_nHigh));
        if (message == PBM_SETRANGE) {
            // PBM_SETRANGE takes unsigned 16-bit ends from lParam, while PBM_SETRANGE32 takes full
            // ints from wParam and lParam.
            state.m_nLow = LOWORD(lParam);
            state.m_nHigh = HIWORD(lParam);
        } else {
            state.m_nLow = static_cast<int>(wParam);
            state.m_nHigh = static_cast<int>(lParam);
        }
        // Pulls the current position back inside the new range.
        SetPosition(handle, state, state.m_nPos);
        InvalidateRect(handle, nullptr, FALSE);
        return previous;
    }
    case PBM_GETRANGE: {
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) {
            range->iLow = state.m_nLow;
            range->iHigh = state.m_nHigh;
        }
        // A non-zero wParam asks for the low end, zero for the high end.
        return wParam ? state.m_nLow : state.m_nHigh;
    }
    case PBM_SETPOS:
        return SetPosition(handle, state, static_cast<int>(wParam));
    case PBM_DELTAPOS:
        return SetPosition(handle, state, state.m_nPos + static_cast<int>(wParam));
    case PBM_GETPOS:
        return state.m_nPos;
    case PBM_SETSTEP: {
        int previous = state.m_nStep;
        state.m_nStep = static_cast<int>(wParam);
        return previous;
    }
    case PBM_STEPIT: {
        // Past the top the bar starts again from the bottom.
        int next = state.m_nPos + state.m_nStep;
        // Example: range 0–100, position 95, step 10: next is 105, which becomes 0 + 5 = 5. A
        // negative step that goes below the low end comes back down from the high end in the same
        // way.
        if (next > state.m_nHigh)
            next = state.m_nLow + (next - state.m_nHigh);
        else if (next < state.m_nLow)
            next = state.m_nHigh - (state.m_nLow - next);
        return SetPosition(handle, state, next);
    }
    case PBM_SETBARCOLOR: {
        COLORREF previous = state.m_Bar;
        state.m_Bar = static_cast<COLORREF>(lParam);
        InvalidateRect(handle, nullptr, FALSE);
        return previous;
    }
    case PBM_SETBKCOLOR: {
        COLORREF previous = state.m_Background;
        state.m_Background = static_cast<COLORREF>(lParam);
        InvalidateRect(handle, nullptr, FALSE);
        return previous;
    }
    case WM_PAINT:
        Paint(handle, *window, state);
        return 0;
    // Reports the erase as done, because Paint fills the whole client area itself.
    case WM_ERASEBKGND:
        return 1;
    default:
        break;
    }
    return DefWindowProcA(handle, message, wParam, lParam);
}

} // namespace

void QorRegisterProgressClass()
{
    QorAddBuiltInClass(PROGRESS_CLASSA, ProgressProc, 0, GetSysColorBrush(COLOR_3DFACE), nullptr);
}
