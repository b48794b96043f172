// CStatusBar: a control bar over msctls_statusbar32 whose panes come from
// indicator ids (their texts from the string resources), sized from their
// texts with stretching panes sharing the rest, updated at idle time
// through ON_UPDATE_COMMAND_UI of the pane ids.
#ifndef QOR_MFC_STATUS_BAR_H
#define QOR_MFC_STATUS_BAR_H

#include "QorMfcControlBar.h"
#include "QorMfcStatusBarCtrl.h"

#include <vector>

#define SBPS_NORMAL 0x0000u
#define SBPS_NOBORDERS SBT_NOBORDERS
#define SBPS_POPOUT SBT_POPOUT
#define SBPS_OWNERDRAW SBT_OWNERDRAW
#define SBPS_DISABLED 0x04000000u
#define SBPS_STRETCH 0x08000000u

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    virtual BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT id = AFX_IDW_STATUS_BAR);
    virtual BOOL CreateEx(CWnd* parent, DWORD controlStyle = 0, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                          UINT id = AFX_IDW_STATUS_BAR);
    // Panes from ids: an id's string resource is its text; ID_SEPARATOR
    // panes have no text and a quarter of the screen's width, and the first
    // of them stretches. FALSE when a text resource is missing.
    BOOL SetIndicators(const UINT* ids, int count);
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    UINT GetPaneStyle(int index) const;
    void SetPaneStyle(int index, UINT style);
    BOOL SetPaneText(int index, const char* text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    void GetPaneText(int index, CString& text) const { text = GetPaneText(index); }
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    void GetItemRect(int index, LPRECT rect) const;
    int GetCount() const override { return static_cast<int>(m_Panes.size()); }
    // The control's calls on the bar's window.
    CStatusBarCtrl& GetStatusBarCtrl() const;

    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    void CalcInsideRect(CRect& rect, BOOL horizontal) const override;
    virtual void DrawItem(LPDRAWITEMSTRUCT item);

    // Parts and texts follow the panes (the pane widths and the bar's width).
    void UpdateAllPanes(BOOL updateRects, BOOL updateText);

protected:
    struct SPane {
        UINT m_nId = 0;
        UINT m_nStyle = 0;
        int m_cxText = 0;
        CString m_strText;
    };
    std::vector<SPane> m_Panes;
    mutable CStatusBarCtrl m_Control; // a second view of the window, not attached to it

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    DECLARE_MESSAGE_MAP()
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg LRESULT OnSetText(WPARAM, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM, LPARAM);
};

#endif
