// tooltips_class32: a drawn pop-up that shows the text of the tool under the
// mouse after a delay. Mouse messages reach it by TTM_RELAYEVENT, or, for
// tools added with TTF_SUBCLASS, as they are dispatched to the tool window.
// Texts may come by TTN_NEEDTEXT from the tool's window, also as a string
// resource id.
#include "QorControlSupport.h"
#include "QorWindowClasses.h"

#include "QorGdi.h"
#include "QorKeyState.h"
#include "QorMfcResources.h"
#include "QorSystemMetrics.h"
#include "QorWindowLayer.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Three timers share the tooltip window: the show timer waits the initial delay over a tool, the
// pop timer hides a shown tip after the auto-pop delay, and the leave timer checks every 100 ms
// whether the cursor has left the current tool.
enum : UINT_PTR { g_uShowTimer = 1, g_uPopTimer = 2, g_uLeaveTimer = 3 };

// One registered tool, keyed by the pair of its owner window and id; TTM_ADDTOOLA with a pair
// already present replaces that entry instead of adding a second.
struct STool {
    UINT m_uFlags = 0;
    HWND m_hWnd = nullptr;
    UINT_PTR m_uId = 0;
    RECT m_Rect{};
    HINSTANCE m_hInstance = nullptr;
    std::string m_sText;
    // Set when the tool was added with LPSTR_TEXTCALLBACKA, so its text is asked for by
    // TTN_NEEDTEXTA each time the tip is shown, and m_sText stays empty.
    bool m_bCallback = false;
    LPARAM m_Param = 0;
};

// Per-window state of one tooltip, reached through QorControlStateOf; m_nCurrent indexes m_Tools,
// so deleting a tool shifts it.
struct STooltip : CQorControlState {
    std::vector<STool> m_Tools;
    bool m_bActive = true;
    int m_nCurrent = -1;     // the tool under the mouse
    bool m_bShown = false;
    bool m_bSuppressed = false; // a click hid the tip of the current tool
    // Set by TTM_TRACKACTIVATE: relayed mouse messages are then ignored, the tip moves only by
    // TTM_TRACKPOSITION, and no pop or leave timer is started.
    bool m_bTracking = false;
    // Delays in milliseconds, each falling back to these values when TTM_SETDELAYTIME gives a
    // negative time.
    int m_nInitial = 500;
    int m_nAutoPop = 5000;
    int m_nReshow = 100;
    // Negative keeps every tip on one line; zero or more turns on word breaking at this pixel
    // width.
    int m_nMaxWidth = -1;
    COLORREF m_Background = CLR_DEFAULT;
    COLORREF m_Text = CLR_DEFAULT;
    // The text last shown, painted by WM_PAINT; it is kept apart from the tool's text so callback
    // text is fetched only when showing or updating.
    std::string m_sShown;
};

// Tooltips with subclassing tools see the mouse messages dispatched to them.
std::set<HWND>& Watchers()
{
    // Allocated once and never freed, so the set stays usable from exit-time code that runs after
    // static destructors.
    static auto* watchers = new std::set<HWND>();
    return *watchers;
}

STooltip& State(SQorWindow& window)
{
    return QorControlStateOf<STooltip>(window);
}

// Linear search on the owner window and id pair; -1 when no tool matches.
int FindTool(const STooltip& state, HWND window, UINT_PTR id)
{
    for (size_t n = 0; n < state.m_Tools.size(); ++n)
        if (state.m_Tools[n].m_hWnd == window && state.m_Tools[n].m_uId == id)
            return static_cast<int>(n);
    return -1;
}

// Copies the text from a TOOLINFOA: a callback marker keeps the text empty, a resource id is
// loaded from info.hinst into a 1024-byte buffer, and any other pointer is copied as a string.
void TakeText(STool& tool, const TOOLINFOA& info)
{
    tool.m_hInstance = info.hinst;
    tool.m_bCallback = info.lpszText == LPSTR_TEXTCALLBACKA;
    tool.m_sText.clear();
    if (tool.m_bCallback || !info.lpszText)
        return;
    if (IS_INTRESOURCE(info.lpszText)) {
        char buffer[1024] = {};
        LoadStringA(info.hinst, static_cast<UINT>(reinterpret_cast<uintptr_t>(info.lpszText)), buffer, sizeof(buffer));
        tool.m_sText = buffer;
    } else {
        tool.m_sText = info.lpszText;
    }
}

void FillInfo(const STool& tool, TOOLINFOA& info)
{
    info.uFlags = tool.m_uFlags;
    info.hwnd = tool.m_hWnd;
    info.uId = tool.m_uId;
    info.rect = tool.m_Rect;
    info.hinst = tool.m_hInstance;
    info.lParam = tool.m_Param;
}

// The tool's area on the screen.
bool ToolScreenRect(const STool& tool, RECT& rect)
{
    // With TTF_IDISHWND the id is itself a window handle and the tool is that whole window,
    // whatever rect was given.
    if (tool.m_uFlags & TTF_IDISHWND) {
        HWND window = reinterpret_cast<HWND>(tool.m_uId);
        return IsWindow(window) && IsWindowVisible(window) && GetWindowRect(window, &rect);
    }
    // Otherwise rect is in the owner's client coordinates, so both corners are mapped to the
    // screen; a hidden owner has no area.
    if (!IsWindow(tool.m_hWnd) || !IsWindowVisible(tool.m_hWnd))
        return false;
    rect = tool.m_Rect;
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ClientToScreen(tool.m_hWnd, &corners[0]);
    ClientToScreen(tool.m_hWnd, &corners[1]);
    rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    return true;
}

// The first tool, in order of adding, whose screen area holds the point; the right and bottom
// edges are outside.
int ToolAt(const STooltip& state, POINT screen)
{
    for (size_t n = 0; n < state.m_Tools.size(); ++n) {
        RECT area;
        if (ToolScreenRect(state.m_Tools[n], area) && screen.x >= area.left && screen.x < area.right &&
            screen.y >= area.top && screen.y < area.bottom)
            return static_cast<int>(n);
    }
    return -1;
}

// Sent, not posted, to the tool's owner, so the owner's code runs before this returns and may
// change the tooltip's tools or destroy it.
void Notify(HWND handle, const STool& tool, UINT code, NMHDR& header)
{
    header.hwndFrom = handle;
    header.idFrom = tool.m_uId;
    header.code = code;
    if (IsWindow(tool.m_hWnd))
        QorSendMessage(tool.m_hWnd, WM_NOTIFY, tool.m_uId, reinterpret_cast<LPARAM>(&header));
}

// The text to show: the tool's own or the one its window gives.
std::string ToolText(HWND handle, const STool& tool)
{
    if (!tool.m_bCallback)
        return tool.m_sText;
    // hinst starts null so a reply with a resource id and no instance loads from the null
    // instance.
    NMTTDISPINFOA info{};
    info.uFlags = tool.m_uFlags;
    info.lParam = tool.m_Param;
    info.hinst = nullptr;
    Notify(handle, tool, TTN_NEEDTEXTA, info.hdr);
    // The owner may answer three ways, tried in order: a string resource id, a text pointer, or
    // text written into szText.
    if (info.lpszText && IS_INTRESOURCE(info.lpszText)) {
        char buffer[1024] = {};
        LoadStringA(info.hinst, static_cast<UINT>(reinterpret_cast<uintptr_t>(info.lpszText)), buffer, sizeof(buffer));
        return buffer;
    }
    if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACKA)
        return info.lpszText;
    // strnlen stops at the buffer's size, so an szText filled without a terminator still yields at
    // most that many characters.
    return std::string(info.szText, strnlen(info.szText, sizeof(info.szText)));
}

// A width limit gives word-wrapped lines; with none the text is one line, and TTS_NOPREFIX keeps
// ampersands as they are.
UINT TextFormat(const SQorWindow& window, const STooltip& state)
{
    UINT format = (window.m_dwStyle & TTS_NOPREFIX) ? DT_NOPREFIX : 0u;
    return format | (state.m_nMaxWidth >= 0 ? DT_WORDBREAK : DT_SINGLELINE);
}

// Measures with the control's own font and the same format Paint uses, so the window fits what
// Paint draws.
SIZE TextSize(SQorWindow& window, const STooltip& state, const std::string& text)
{
    HDC dc = GetDC(window.m_hWnd);
    HGDIOBJ old = SelectObject(dc, QorControlFont(window));
    // With no width limit the 4000-pixel box only bounds the single line DrawText measures.
    RECT box{0, 0, state.m_nMaxWidth >= 0 ? state.m_nMaxWidth : 4000, 0};
    DrawTextA(dc, text.c_str(), -1, &box, TextFormat(window, state) | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(window.m_hWnd, dc);
    // Adds 4 pixels on each side and 3 above and below, the same margin Paint removes: a 100 by 13
    // text gives a 108 by 19 window.
    return SIZE{box.right - box.left + 8, box.bottom - box.top + 6};
}

// Always stops the pop and leave timers, even when no tip is shown; the show timer is left for
// callers to stop.
void Hide(HWND handle)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return;
    STooltip& state = State(*window);
    KillTimer(handle, g_uPopTimer);
    KillTimer(handle, g_uLeaveTimer);
    if (!state.m_bShown)
        return;
    state.m_bShown = false;
    ShowWindow(handle, SW_HIDE);
    if (state.m_nCurrent >= 0 && state.m_nCurrent < static_cast<int>(state.m_Tools.size())) {
        // Copied, because the TTN_POP sent below may run code that changes m_Tools.
        STool tool = state.m_Tools[static_cast<size_t>(state.m_nCurrent)];
        NMHDR header{};
        Notify(handle, tool, TTN_POP, header);
    }
}

// Shows the current tool's tip at at, or centred below the tool for TTF_CENTERTIP, else 20 pixels
// below the cursor; an empty text shows nothing.
void Show(HWND handle, POINT* at)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return;
    STooltip& state = State(*window);
    if (state.m_nCurrent < 0 || state.m_nCurrent >= static_cast<int>(state.m_Tools.size()))
        return;
    // A copy, since TTN_NEEDTEXTA in ToolText runs the owner's code, which may change the tool
    // list.
    STool tool = state.m_Tools[static_cast<size_t>(state.m_nCurrent)];
    std::string text = ToolText(handle, tool);
    // Looked up again after the owner's code ran; state is only touched through the fresh lookup.
    if ((window = QorWindow(handle)) == nullptr)
        return;
    STooltip& live = State(*window);
    if (text.empty()) {
        return;
    }
    live.m_sShown = text;
    // The window's text is the tip shown (GetWindowText reads it).
    SetWindowTextA(handle, text.c_str());
    if ((window = QorWindow(handle)) == nullptr)
        return;
    SIZE size = TextSize(*window, live, text);
    POINT place{0, 0};
    RECT area;
    if (at) {
        place = *at;
    } else if ((tool.m_uFlags & TTF_CENTERTIP) && ToolScreenRect(tool, area)) {
        place = POINT{(area.left + area.right - size.cx) / 2, area.bottom + 2};
    } else {
        GetCursorPos(&place);
        place.y += 20;
    }
    // Kept on the screen.
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Clamped so the whole tip stays on the screen: on a 1024-pixel screen a 108-pixel tip asked
    // for at x 1000 goes to 916.
    place.x = std::max(0, std::min<int>(place.x, screenWidth - size.cx));
    place.y = std::max(0, std::min<int>(place.y, screenHeight - size.cy));
    SetWindowPos(handle, HWND_TOPMOST, place.x, place.y, size.cx, size.cy, SWP_NOACTIVATE);
    live.m_bShown = true;
    ShowWindow(handle, SW_SHOWNOACTIVATE);
    InvalidateRect(handle, nullptr, TRUE);
    NMHDR header{};
    Notify(handle, tool, TTN_SHOW, header);
    // Tracking tips stay until TTM_TRACKACTIVATE ends them, so only untracked ones get the pop and
    // leave timers.
    if (!live.m_bTracking) {
        SetTimer(handle, g_uPopTimer, static_cast<UINT>(live.m_nAutoPop), nullptr);
        SetTimer(handle, g_uLeaveTimer, 100, nullptr);
    }
}

// Turns a mouse message meant for a tool window into tooltip state: which tool the cursor is over
// and which timer runs.
void Relay(HWND handle, const MSG& msg)
{
    SQorWindow* window = QorWindow(handle);
    if (!window || msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST)
        return;
    STooltip& state = State(*window);
    if (!state.m_bActive || state.m_bTracking)
        return;
    // Mouse message coordinates are in the client area of msg.hwnd, but WM_MOUSEWHEEL carries
    // screen coordinates, so for it the cursor position is read instead.
    POINT screen{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    if (msg.message == WM_MOUSEWHEEL)
        GetCursorPos(&screen);
    else
        ClientToScreen(msg.hwnd, &screen);
    int tool = ToolAt(state, screen);
    // Any button or wheel message hides the tip and marks the tool under the mouse as suppressed,
    // so further moves over it start no timer.
    if (msg.message != WM_MOUSEMOVE) {
        // Clicks hide the tip until the mouse goes to another tool.
        Hide(handle);
        KillTimer(handle, g_uShowTimer);
        if ((window = QorWindow(handle)) != nullptr) {
            State(*window).m_nCurrent = tool;
            State(*window).m_bSuppressed = tool >= 0;
        }
        return;
    }
    // Moving within the same tool only (re)starts the show wait, unless the tip is up or
    // suppressed; SetTimer with the same id restarts it.
    if (tool == state.m_nCurrent) {
        if (!state.m_bShown && !state.m_bSuppressed && tool >= 0)
            SetTimer(handle, g_uShowTimer, static_cast<UINT>(state.m_nInitial), nullptr);
        return;
    }
    // Moving from a shown tip to another tool uses the short reshow delay, 100 ms by default,
    // instead of the initial 500 ms.
    bool wasShown = state.m_bShown;
    Hide(handle);
    if ((window = QorWindow(handle)) == nullptr)
        return;
    STooltip& live = State(*window);
    live.m_nCurrent = tool;
    live.m_bSuppressed = false;
    KillTimer(handle, g_uShowTimer);
    if (tool >= 0)
        SetTimer(handle, g_uShowTimer, static_cast<UINT>(wasShown ? live.m_nReshow : live.m_nInitial), nullptr);
}

// Fills the client area with the tip colour, frames it, and draws m_sShown inside the same 4 and 3
// pixel margins TextSize added.
void Paint(HWND handle, SQorWindow& window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle, &paint);
    if (!dc)
        return;
    STooltip& state = State(window);
    RECT client;
    GetClientRect(handle, &client);
    HBRUSH background = CreateSolidBrush(QorResolveColour(state.m_Background, COLOR_INFOBK));
    FillRect(dc, &client, background);
    DeleteObject(background);
    FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
    HGDIOBJ old = SelectObject(dc, QorControlFont(window));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, QorResolveColour(state.m_Text, COLOR_INFOTEXT));
    RECT text = client;
    InflateRect(&text, -4, -3);
    DrawTextA(dc, state.m_sShown.c_str(), -1, &text, TextFormat(window, state));
    SelectObject(dc, old);
    EndPaint(handle, &paint);
}

// Keeps this tooltip in Watchers only while one of its tools has TTF_SUBCLASS, so
// QorTooltipsObserve looks only at tooltips that need it.
void UpdateWatching(HWND handle, const STooltip& state)
{
    bool subclassing = std::any_of(state.m_Tools.begin(), state.m_Tools.end(),
                                   [](const STool& tool) { return (tool.m_uFlags & TTF_SUBCLASS) != 0; });
    if (subclassing)
        Watchers().insert(handle);
    else
        Watchers().erase(handle);
}

// Window procedure of tooltips_class32: TTM_ messages edit the tool list and settings, while
// timers, relayed mouse messages and painting drive showing and hiding.
LRESULT TooltipProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return 0;
    STooltip& state = State(*window);
    // Read as a TOOLINFOA only in the cases that take one; other messages give lParam other
    // meanings.
    auto* info = reinterpret_cast<TOOLINFOA*>(lParam);
    switch (message) {
    case TTM_ADDTOOLA: {
        if (!info)
            return FALSE;
        STool tool;
        tool.m_uFlags = info->uFlags;
        tool.m_hWnd = info->hwnd;
        tool.m_uId = info->uId;
        tool.m_Rect = info->rect;
        tool.m_Param = info->lParam;
        TakeText(tool, *info);
        // Adding a tool whose window and id are already registered replaces that tool, keeping its
        // place in the list.
        int existing = FindTool(state, tool.m_hWnd, tool.m_uId);
        if (existing >= 0)
            state.m_Tools[static_cast<size_t>(existing)] = tool;
        else
            state.m_Tools.push_back(tool);
        UpdateWatching(handle, state);
        return TRUE;
    }
    case TTM_DELTOOLA: {
        int at = info ? FindTool(state, info->hwnd, info->uId) : -1;
        if (at < 0)
            return 0;
        // Removing a tool before the current one shifts the later tools down by one, so the index
        // follows its tool.
        if (at == state.m_nCurrent) {
            Hide(handle);
            state.m_nCurrent = -1;
        } else if (at < state.m_nCurrent) {
            --state.m_nCurrent;
        }
        state.m_Tools.erase(state.m_Tools.begin() + at);
        UpdateWatching(handle, state);
        return 0;
    }
    case TTM_NEWTOOLRECTA: {
        int at = info ? FindTool(state, info->hwnd, info->uId) : -1;
        if (at >= 0)
            state.m_Tools[static_cast<size_t>(at)].m_Rect = info->rect;
        return 0;
    }
    case TTM_GETTOOLINFOA: {
        int at = info ? FindTool(state, info->hwnd, info->uId) : -1;
        if (at < 0)
            return FALSE;
        FillInfo(state.m_Tools[static_cast<size_t>(at)], *info);
        return TRUE;
    }
    case TTM_SETTOOLINFOA: {
        int at = info ? FindTool(state, info->hwnd, info->uId) : -1;
        if (at < 0)
            return 0;
        STool& tool = state.m_Tools[static_cast<size_t>(at)];
        tool.m_uFlags = info->uFlags;
        tool.m_Rect = info->rect;
        tool.m_Param = info->lParam;
        TakeText(tool, *info);
        UpdateWatching(handle, state);
        return 0;
    }
    case TTM_UPDATETIPTEXTA: {
        int at = info ? FindTool(state, info->hwnd, info->uId) : -1;
        if (at < 0)
            return 0;
        TakeText(state.m_Tools[static_cast<size_t>(at)], *info);
        if (state.m_bShown && at == state.m_nCurrent) {
            state.m_sShown = ToolText(handle, state.m_Tools[static_cast<size_t>(at)]);
            InvalidateRect(handle, nullptr, TRUE);
        }
        return 0;
    }
    case TTM_GETTEXTA: {
        int at = info ? FindTool(state, info->hwnd, info->uId) : -1;
        // Copies the stored text only; callback tools give an empty string.
        if (at < 0 || !info->lpszText)
            return 0;
        // The caller's buffer: wParam characters, else the classic 80.
        size_t room = wParam ? static_cast<size_t>(wParam) : 80u;
        const std::string& text = state.m_Tools[static_cast<size_t>(at)].m_sText;
        // Keeps one character for the terminator: with the default room of 80, at most 79
        // characters are copied.
        size_t count = std::min(text.size(), room - 1);
        std::memcpy(info->lpszText, text.data(), count);
        info->lpszText[count] = '\0';
        return static_cast<LRESULT>(count);
    }
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(state.m_Tools.size());
    case TTM_ENUMTOOLSA: {
        if (!info || wParam >= state.m_Tools.size())
            return FALSE;
        FillInfo(state.m_Tools[wParam], *info);
        return TRUE;
    }
    case TTM_GETCURRENTTOOLA: {
        // True only while a tip is shown; info may be null to just ask that.
        if (!state.m_bShown || state.m_nCurrent < 0)
            return FALSE;
        if (info)
            FillInfo(state.m_Tools[static_cast<size_t>(state.m_nCurrent)], *info);
        return TRUE;
    }
    case TTM_HITTESTA: {
        // The point is in the client coordinates of test->hwnd and is mapped to the screen before
        // the tool lookup.
        auto* test = reinterpret_cast<TTHITTESTINFOA*>(lParam);
        if (!test)
            return FALSE;
        POINT screen = test->pt;
        ClientToScreen(test->hwnd, &screen);
        int at = ToolAt(state, screen);
        if (at < 0)
            return FALSE;
        FillInfo(state.m_Tools[static_cast<size_t>(at)], test->ti);
        return TRUE;
    }
    case TTM_ACTIVATE:
        state.m_bActive = wParam != 0;
        if (!state.m_bActive)
            Hide(handle);
        return 0;
    case TTM_SETDELAYTIME: {
        // The time is the signed low word of lParam, so -1 selects the default.
        int time = static_cast<int>(static_cast<short>(LOWORD(lParam)));
        switch (wParam) {
        case TTDT_AUTOMATIC:
            time = time < 0 ? 500 : time;
            state.m_nInitial = time;
            state.m_nAutoPop = time * 10;
            state.m_nReshow = time / 5;
            break;
        case TTDT_INITIAL: state.m_nInitial = time < 0 ? 500 : time; break;
        case TTDT_AUTOPOP: state.m_nAutoPop = time < 0 ? 5000 : time; break;
        case TTDT_RESHOW: state.m_nReshow = time < 0 ? 100 : time; break;
        default: break;
        }
        return 0;
    }
    case TTM_GETDELAYTIME:
        // Any code other than auto-pop and reshow returns the initial delay.
        return wParam == TTDT_AUTOPOP ? state.m_nAutoPop : wParam == TTDT_RESHOW ? state.m_nReshow : state.m_nInitial;
    case TTM_RELAYEVENT:
        if (lParam)
            Relay(handle, *reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_POP:
        Hide(handle);
        return 0;
    case TTM_POPUP:
        // With no current tool the tool under the cursor is taken; if there is none, Show does
        // nothing.
        if (state.m_nCurrent < 0) {
            POINT cursor;
            GetCursorPos(&cursor);
            state.m_nCurrent = ToolAt(state, cursor);
        }
        Show(handle, nullptr);
        return 0;
    case TTM_UPDATE:
        if (state.m_bShown && state.m_nCurrent >= 0) {
            state.m_sShown = ToolText(handle, state.m_Tools[static_cast<size_t>(state.m_nCurrent)]);
            InvalidateRect(handle, nullptr, TRUE);
        }
        return 0;
    case TTM_SETMAXTIPWIDTH: {
        int previous = state.m_nMaxWidth;
        // A negative width turns word breaking off again; the previous width is returned.
        state.m_nMaxWidth = static_cast<int>(lParam);
        return previous;
    }
    case TTM_GETMAXTIPWIDTH:
        return state.m_nMaxWidth;
    case TTM_SETTIPBKCOLOR:
        state.m_Background = static_cast<COLORREF>(wParam);
        return 0;
    case TTM_SETTIPTEXTCOLOR:
        state.m_Text = static_cast<COLORREF>(wParam);
        return 0;
    case TTM_GETTIPBKCOLOR:
        return static_cast<LRESULT>(QorResolveColour(state.m_Background, COLOR_INFOBK));
    case TTM_GETTIPTEXTCOLOR:
        return static_cast<LRESULT>(QorResolveColour(state.m_Text, COLOR_INFOTEXT));
    case TTM_WINDOWFROMPOINT:
        return lParam ? reinterpret_cast<LRESULT>(WindowFromPoint(*reinterpret_cast<POINT*>(lParam))) : 0;
    case TTM_TRACKACTIVATE: {
        int at = info ? FindTool(state, info->hwnd, info->uId) : -1;
        // Activating needs a registered tool; any other call, including one for an unknown tool,
        // hides the tip and ends tracking.
        if (wParam && at >= 0) {
            state.m_bTracking = true;
            state.m_nCurrent = at;
        } else {
            Hide(handle);
            state.m_bTracking = false;
        }
        return 0;
    }
    case TTM_TRACKPOSITION:
        if (state.m_bTracking) {
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            Show(handle, &at);
        }
        return 0;
    case WM_TIMER:
        // The show wait ends; the tip appears only if the cursor is still over the tool that
        // started it.
        if (wParam == g_uShowTimer) {
            KillTimer(handle, g_uShowTimer);
            POINT cursor;
            GetCursorPos(&cursor);
            // Still over the tool that started the wait.
            if (state.m_bActive && state.m_nCurrent >= 0 && ToolAt(state, cursor) == state.m_nCurrent)
                Show(handle, nullptr);
        } else if (wParam == g_uPopTimer) {
            // A tip that timed out stays hidden while the mouse stays over that tool.
            Hide(handle);
            if ((window = QorWindow(handle)) != nullptr)
                State(*window).m_bSuppressed = true;
        } else if (wParam == g_uLeaveTimer) {
            POINT cursor;
            GetCursorPos(&cursor);
            // Leaving the tool, or its owner becoming hidden, hides the tip and clears the current
            // tool so the next move starts fresh.
            if (ToolAt(state, cursor) != state.m_nCurrent) {
                Hide(handle);
                if ((window = QorWindow(handle)) != nullptr)
                    State(*window).m_nCurrent = -1;
            }
        }
        return 0;
    case WM_PAINT:
        Paint(handle, *window);
        return 0;
    // Paint fills the whole client area, so erasing is skipped.
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
        // The tip itself never holds the mouse.
        Hide(handle);
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    // Transparent to hit testing, so the mouse goes to the window under the tip and the tool keeps
    // receiving moves.
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_DESTROY:
        Watchers().erase(handle);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(handle, message, wParam, lParam);
}

} // namespace

// Called for mouse messages being dispatched: each watching tooltip with a TTF_SUBCLASS tool on
// the message's window gets it relayed, as if by TTM_RELAYEVENT.
void QorTooltipsObserve(const MSG& msg)
{
    if (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST || Watchers().empty())
        return;
    // Iterates a copy, because relaying sends notifications whose handlers may destroy a tooltip
    // and so erase it from Watchers.
    std::vector<HWND> watchers(Watchers().begin(), Watchers().end());
    for (HWND tooltip : watchers) {
        SQorWindow* window = QorWindow(tooltip);
        if (!window)
            continue;
        bool mine = false;
        for (const STool& tool : State(*window).m_Tools) {
            HWND toolWindow = (tool.m_uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.m_uId) : tool.m_hWnd;
            if ((tool.m_uFlags & TTF_SUBCLASS) && toolWindow == msg.hwnd)
                mine = true;
        }
        if (mine)
            Relay(tooltip, msg);
    }
}

void QorRegisterTooltipClass()
{
    // CS_SAVEBITS and the info background brush, with painting done by TooltipProc.
    QorAddBuiltInClass(TOOLTIPS_CLASSA, TooltipProc, CS_DBLCLKS | CS_SAVEBITS, GetSysColorBrush(COLOR_INFOBK), nullptr);
}
