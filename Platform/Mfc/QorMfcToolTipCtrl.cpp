// CToolTipCtrl, and the tooltips CWnd gives its children (EnableToolTips).
#include "QorMfcToolTipCtrl.h"

#include "QorMfcApp.h"
#include "QorMfcTemporaries.h"

#include <set>

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {
// Windows of the tooltip class without an object of their own come back from FromHandle as
// CToolTipCtrl temporaries.
const bool g_bTemporary =
    (QorRegisterTemporaryWndClass(TOOLTIPS_CLASSA, []() -> CWnd* { return new CToolTipCtrl(); }), true);
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    // A top-most tool window floats over its owner; with WS_POPUP the parent handle becomes the
    // owner rather than a container, and the default position and size leave placement to the
    // control.
    return CWnd::CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | style, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent ? parent->m_hWnd : nullptr, nullptr);
}

// Every tool call builds its TOOLINFOA here, so a tool is found again by the same window and id it
// was added with. For id 0 the tool is keyed by the window's own handle under its parent, with
// TTF_IDISHWND; otherwise it is keyed by the window handle and id.
void CToolTipCtrl::FillInToolInfo(TOOLINFOA& info, CWnd* window, UINT_PTR toolId)
{
    info = TOOLINFOA{};
    info.cbSize = sizeof(TOOLINFOA);
    HWND handle = window ? window->m_hWnd : nullptr;
    if (toolId == 0) {
        info.hwnd = ::GetParent(handle);
        info.uFlags = TTF_IDISHWND;
        info.uId = reinterpret_cast<UINT_PTR>(handle);
    } else {
        info.hwnd = handle;
        info.uId = toolId;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* window, const char* text, LPCRECT rect, UINT_PTR toolId)
{
    TOOLINFOA info;
    FillInToolInfo(info, window, toolId);
    if (rect)
        info.rect = *rect;
    info.lpszText = const_cast<char*>(text);
    return static_cast<BOOL>(::SendMessageA(m_hWnd, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
}

BOOL CToolTipCtrl::AddTool(CWnd* window, UINT textId, LPCRECT rect, UINT_PTR toolId)
{
    TOOLINFOA info;
    FillInToolInfo(info, window, toolId);
    if (rect)
        info.rect = *rect;
    // With hinst set, the control treats lpszText as a resource id and loads the string from that
    // module itself.
    info.hinst = AfxGetResourceHandle();
    info.lpszText = const_cast<char*>(MAKEINTRESOURCEA(textId));
    return static_cast<BOOL>(::SendMessageA(m_hWnd, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR toolId)
{
    TOOLINFOA info;
    FillInToolInfo(info, window, toolId);
    ::SendMessageA(m_hWnd, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::GetText(CString& text, CWnd* window, UINT_PTR toolId) const
{
    // The buffer is zeroed so the result is empty if the control writes nothing; wParam tells the
    // control that it holds 1024 bytes.
    char buffer[1024] = {};
    TOOLINFOA info;
    FillInToolInfo(info, window, toolId);
    info.lpszText = buffer;
    ::SendMessageA(m_hWnd, TTM_GETTEXTA, sizeof(buffer), reinterpret_cast<LPARAM>(&info));
    text = buffer;
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFOA* info, CWnd* window, UINT_PTR toolId) const
{
    // A null info gives FALSE without sending; otherwise info is overwritten with the tool's key
    // and then filled by the control.
    if (!info)
        return FALSE;
    FillInToolInfo(*info, window, toolId);
    return static_cast<BOOL>(::SendMessageA(m_hWnd, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(info)));
}

void CToolTipCtrl::SetToolRect(CWnd* window, UINT_PTR toolId, LPCRECT rect)
{
    TOOLINFOA info;
    FillInToolInfo(info, window, toolId);
    if (rect)
        info.rect = *rect;
    ::SendMessageA(m_hWnd, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(const char* text, CWnd* window, UINT_PTR toolId)
{
    TOOLINFOA info;
    FillInToolInfo(info, window, toolId);
    info.lpszText = const_cast<char*>(text);
    ::SendMessageA(m_hWnd, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(UINT textId, CWnd* window, UINT_PTR toolId)
{
    TOOLINFOA info;
    FillInToolInfo(info, window, toolId);
    info.hinst = AfxGetResourceHandle();
    info.lpszText = const_cast<char*>(MAKEINTRESOURCEA(textId));
    ::SendMessageA(m_hWnd, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

BOOL CToolTipCtrl::HitTest(CWnd* window, CPoint point, TOOLINFOA* info) const
{
    // point is in the client coordinates of window; cbSize is set so the control can fill ti,
    // which is copied out only on a hit.
    TTHITTESTINFOA test{};
    test.hwnd = window ? window->m_hWnd : nullptr;
    test.pt = point;
    test.ti.cbSize = sizeof(TOOLINFOA);
    BOOL hit = static_cast<BOOL>(::SendMessageA(m_hWnd, TTM_HITTESTA, 0, reinterpret_cast<LPARAM>(&test)));
    if (hit && info)
        *info = test.ti;
    return hit;
}

// The windows with EnableToolTips share one tooltip of the thread.
namespace {

// State shared by every window that called EnableToolTips: the set of enabled windows and the one
// tool now registered with the tip. m_LastTool came from m_hLastWindow with hit id m_nLastHit,
// where -1 means none, so that tool can be removed when the mouse moves to another.
struct SWindowTips {
    std::set<HWND> m_Enabled;
    // Its window goes with the toolkit; the object stays for the process.
    CToolTipCtrl* m_pTip = nullptr;
    HWND m_hLastWindow = nullptr;
    INT_PTR m_nLastHit = -1;
    TOOLINFOA m_LastTool{};
};

SWindowTips& WindowTips()
{
    // Allocated once and never freed, so it stays usable during static destruction.
    static auto* tips = new SWindowTips();
    return *tips;
}

} // namespace

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFOA* toolInfo) const
{
    // point is in this window's client coordinates; only a visible direct child counts, and its
    // control id is the hit value.
    HWND child = ::ChildWindowFromPoint(m_hWnd, point);
    if (!child || child == m_hWnd || !::IsWindowVisible(child))
        return -1;
    INT_PTR hit = ::GetDlgCtrlID(child);
    if (toolInfo) {
        toolInfo->hwnd = m_hWnd;
        toolInfo->uId = reinterpret_cast<UINT_PTR>(child);
        toolInfo->uFlags |= TTF_IDISHWND;
        // The tip asks this window for the text through a notification when it is about to show.
        toolInfo->lpszText = LPSTR_TEXTCALLBACKA;
        // Controls that are not buttons get a tip centred under them rather than one at the
        // cursor.
        if (!(::SendMessageA(child, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
            toolInfo->uFlags |= TTF_NOTBUTTON | TTF_CENTERTIP;
    }
    return hit;
}

BOOL CWnd::EnableToolTips(BOOL enable)
{
    SWindowTips& tips = WindowTips();
    // Disabling always succeeds and removes the shown tool if it came from this window.
    if (!enable) {
        tips.m_Enabled.erase(m_hWnd);
        if (tips.m_hLastWindow == m_hWnd)
            CancelToolTips();
        return TRUE;
    }
    if (!m_hWnd)
        return FALSE;
    if (!tips.m_pTip)
        tips.m_pTip = new CToolTipCtrl();
    // The shared tip object is made once, and its window is created on the first enable, owned by
    // the window enabling it then; TTS_ALWAYSTIP shows tips even while the window is inactive.
    if (!tips.m_pTip->m_hWnd && !tips.m_pTip->Create(this, TTS_ALWAYSTIP))
        return FALSE;
    tips.m_Enabled.insert(m_hWnd);
    return TRUE;
}

void PASCAL CWnd::CancelToolTips(BOOL)
{
    SWindowTips& tips = WindowTips();
    if (tips.m_pTip && tips.m_pTip->m_hWnd) {
        tips.m_pTip->Pop();
        // The last tool added by FilterToolTipMessage is deleted so that the next one replaces it.
        if (tips.m_nLastHit != -1)
            tips.m_pTip->SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tips.m_LastTool));
    }
    tips.m_nLastHit = -1;
    tips.m_hLastWindow = nullptr;
}

void CWnd::FilterToolTipMessage(MSG* msg)
{
    SWindowTips& tips = WindowTips();
    // Only mouse messages reach the tip, and only for windows with tooltips enabled and a live tip
    // window.
    if (!msg || !m_hWnd || msg->message < WM_MOUSEFIRST || msg->message > WM_MOUSELAST ||
        !tips.m_Enabled.count(m_hWnd) || !tips.m_pTip || !tips.m_pTip->m_hWnd)
        return;
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))
        return;
    // The mouse position is in the client coordinates of the window that got the message; mapping
    // it through the screen makes it relative to this window for OnToolHitTest.
    POINT point{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
    ::ClientToScreen(msg->hwnd, &point);
    ::ScreenToClient(m_hWnd, &point);
    TOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    INT_PTR hit = OnToolHitTest(CPoint(point), &tool);
    // A new tool is registered only when the hit id, the window or the tool handle changes. Moving
    // from the child with id 1001 to the one with 1002 deletes the first tool and adds the second,
    // while moves within one child leave it registered.
    if (hit != tips.m_nLastHit || tips.m_hLastWindow != m_hWnd || tool.uId != tips.m_LastTool.uId) {
        CancelToolTips();
        if (hit != -1) {
            tips.m_pTip->SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
            tips.m_nLastHit = hit;
            tips.m_hLastWindow = m_hWnd;
            tips.m_LastTool = tool;
        }
    }
    // Every mouse message is relayed, so the tip can time its showing and hiding against the tool
    // now registered.
    tips.m_pTip->RelayEvent(msg);
}
