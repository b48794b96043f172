// CStatusBarCtrl over msctls_statusbar32.
#ifndef QOR_MFC_STATUS_BAR_CTRL_H
#define QOR_MFC_STATUS_BAR_CTRL_H

#include "QorCommonControls.h"
#include "QorMfcWnd.h"

// Thin wrapper in which each call sends one status-bar message to m_hWnd, so the window must
// exist, through Create or attachment, before any call.
class CStatusBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CStatusBarCtrl)
public:
    CStatusBarCtrl() = default;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The drawing type flags are ORed into the pane index in a single WPARAM, so type must leave
    // the index bits clear; text goes to SB_SETTEXTA as given.
    BOOL SetText(const char* text, int pane, int type) { return static_cast<BOOL>(::SendMessageA(m_hWnd, SB_SETTEXTA, static_cast<WPARAM>(pane | type), reinterpret_cast<LPARAM>(text))); }
    CString GetText(int pane, int* type = nullptr) const;
    int GetTextLength(int pane, int* type = nullptr) const;
    // rights holds count right-edge positions in client coordinates, one per part; -1 makes a part
    // reach the window's right edge.
    BOOL SetParts(int count, int* rights) { return static_cast<BOOL>(::SendMessageA(m_hWnd, SB_SETPARTS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rights))); }
    // Fills at most count right edges into rights and returns how many parts the bar has.
    int GetParts(int count, int* rights) const { return static_cast<int>(::SendMessageA(m_hWnd, SB_GETPARTS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rights))); }
    BOOL GetBorders(int* borders) const { return static_cast<BOOL>(::SendMessageA(m_hWnd, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders))); }
    void SetMinHeight(int height) { ::SendMessageA(m_hWnd, SB_SETMINHEIGHT, static_cast<WPARAM>(height), 0); }
    // Simple mode shows one pane over the whole bar; the parts set with SetParts come back when it
    // is turned off.
    BOOL SetSimple(BOOL simple = TRUE) { return static_cast<BOOL>(::SendMessageA(m_hWnd, SB_SIMPLE, simple, 0)); }
    BOOL IsSimple() const { return static_cast<BOOL>(::SendMessageA(m_hWnd, SB_ISSIMPLE, 0, 0)); }
    BOOL GetRect(int pane, LPRECT rect) const { return static_cast<BOOL>(::SendMessageA(m_hWnd, SB_GETRECT, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(rect))); }
    BOOL SetIcon(int pane, HICON icon) { return static_cast<BOOL>(::SendMessageA(m_hWnd, SB_SETICON, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(icon))); }
    HICON GetIcon(int pane) const { return reinterpret_cast<HICON>(::SendMessageA(m_hWnd, SB_GETICON, static_cast<WPARAM>(pane), 0)); }
    void SetTipText(int pane, const char* text) { ::SendMessageA(m_hWnd, SB_SETTIPTEXTA, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(text)); }
};

#endif
