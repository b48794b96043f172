// CToolTipCtrl over tooltips_class32.
#ifndef QOR_MFC_TOOL_TIP_CTRL_H
#define QOR_MFC_TOOL_TIP_CTRL_H

#include "QorCommonControls.h"
#include "QorMfcWnd.h"

// Each member sends one tooltip message to m_hWnd, so the tip window must exist first; tools are
// named by a window and an id, as described at AddTool.
class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;
    // A hidden pop-up owned by the parent.
    virtual BOOL Create(CWnd* parent, DWORD style = 0);
    // Tool 0 is the window itself (its whole area); other ids name a
    // rectangle of the window's client area.
    BOOL AddTool(CWnd* window, const char* text = LPSTR_TEXTCALLBACKA, LPCRECT rect = nullptr, UINT_PTR toolId = 0);
    BOOL AddTool(CWnd* window, UINT textId, LPCRECT rect = nullptr, UINT_PTR toolId = 0);
    void DelTool(CWnd* window, UINT_PTR toolId = 0);
    // FALSE keeps the tools registered but stops tips from showing until the tip is activated
    // again.
    void Activate(BOOL activate) { ::SendMessageA(m_hWnd, TTM_ACTIVATE, activate, 0); }
    void GetText(CString& text, CWnd* window, UINT_PTR toolId = 0) const;
    BOOL GetToolInfo(TOOLINFOA* info, CWnd* window, UINT_PTR toolId = 0) const;
    // info goes to the control as given, so the caller fills cbSize and the tool's key.
    void SetToolInfo(TOOLINFOA* info) { ::SendMessageA(m_hWnd, TTM_SETTOOLINFOA, 0, reinterpret_cast<LPARAM>(info)); }
    void SetToolRect(CWnd* window, UINT_PTR toolId, LPCRECT rect);
    void UpdateTipText(const char* text, CWnd* window, UINT_PTR toolId = 0);
    void UpdateTipText(UINT textId, CWnd* window, UINT_PTR toolId = 0);
    void RelayEvent(MSG* msg) { ::SendMessageA(m_hWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
    // TTDT_AUTOMATIC sets the initial delay to delay milliseconds and derives the other delays
    // from it.
    void SetDelayTime(UINT delay) { ::SendMessageA(m_hWnd, TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(delay)); }
    // time is cut to 16 bits and packed in the low word; 500 ms, for example, gives an lParam of
    // 500.
    void SetDelayTime(DWORD which, int time) { ::SendMessageA(m_hWnd, TTM_SETDELAYTIME, which, MAKELPARAM(static_cast<WORD>(time), 0)); }
    int GetDelayTime(DWORD which) const { return static_cast<int>(::SendMessageA(m_hWnd, TTM_GETDELAYTIME, which, 0)); }
    int GetToolCount() const { return static_cast<int>(::SendMessageA(m_hWnd, TTM_GETTOOLCOUNT, 0, 0)); }
    BOOL HitTest(CWnd* window, CPoint point, TOOLINFOA* info) const;
    void Pop() { ::SendMessageA(m_hWnd, TTM_POP, 0, 0); }
    void Popup() { ::SendMessageA(m_hWnd, TTM_POPUP, 0, 0); }
    void Update() { ::SendMessageA(m_hWnd, TTM_UPDATE, 0, 0); }
    // Returns the previous width; -1 lets tips grow without wrapping.
    int SetMaxTipWidth(int width) { return static_cast<int>(::SendMessageA(m_hWnd, TTM_SETMAXTIPWIDTH, 0, width)); }
    int GetMaxTipWidth() const { return static_cast<int>(::SendMessageA(m_hWnd, TTM_GETMAXTIPWIDTH, 0, 0)); }
    void SetTipBkColor(COLORREF color) { ::SendMessageA(m_hWnd, TTM_SETTIPBKCOLOR, color, 0); }
    void SetTipTextColor(COLORREF color) { ::SendMessageA(m_hWnd, TTM_SETTIPTEXTCOLOR, color, 0); }
    BOOL GetCurrentTool(TOOLINFOA* info) const { return static_cast<BOOL>(::SendMessageA(m_hWnd, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(info))); }

private:
    // Builds the key that every tool member sends, so they all find a tool the same way.
    static void FillInToolInfo(TOOLINFOA& info, CWnd* window, UINT_PTR toolId);
};

#endif
