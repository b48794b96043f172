// CCoolDialogBar: a docking bar around a dialog, docked at the bottom of
// its parent frame: a caption strip with the title and a close box above
// the dialog, a top edge that drags the bar's height, and a frame layout
// that gives the bar its room above the status bar (the frame's view pane
// ends where the bar begins).
#ifndef QOR_COOL_DIALOG_BAR_H
#define QOR_COOL_DIALOG_BAR_H

#include "QorMfc.h"

#include <string>

#ifndef CBRS_ALIGN_ANY
#define CBRS_ALIGN_LEFT 0x1000u
#define CBRS_ALIGN_TOP 0x2000u
#define CBRS_ALIGN_RIGHT 0x4000u
#define CBRS_ALIGN_BOTTOM 0x8000u
#define CBRS_ALIGN_ANY 0xF000u
#define CBRS_BORDER_RIGHT 0x0400u
#define CBRS_TOOLTIPS 0x0010u
#define CBRS_FLYBY 0x0020u
#define CBRS_SIZE_DYNAMIC 0x0040u
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_BOTTOM CBRS_ALIGN_BOTTOM
#endif
#ifndef AFX_IDW_DOCKBAR_BOTTOM
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81Eu
#endif

class CCoolDialogBar : public CWnd {
public:
    static const int kCaptionHeight = 16;
    static const int kEdge = 4; // the draggable top edge

    CCoolDialogBar();
    ~CCoolDialogBar() override;

    // A child of the frame (id), with dialog made inside it (the dialog's
    // own template); its height fits the dialog. FALSE when either window
    // cannot be made.
    BOOL Create(CWnd* parentFrame, CDialog* dialog, CString& title, UINT id,
                DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM);
    void SetBarStyle(DWORD style) { m_dwBarStyle = style; }
    DWORD GetBarStyle() const { return m_dwBarStyle; }
    void EnableDocking(DWORD align) { m_dwDockStyle = align; }
    // Docks at the bottom of the parent frame and lays the frame out again.
    void DockAtBottom();
    void ShowBar(BOOL show);
    BOOL IsBarVisible() const;
    int GetBarHeight() const { return m_nHeight; }
    void SetBarHeight(int height);
    CDialog* GetDialog() { return m_pDialog; }
    const std::string& GetTitle() const { return m_sTitle; }

    // Lays out a frame holding docked bars: bars above its status bar, the
    // view pane above them.
    static void LayoutFrame(HWND frame);

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CRect CloseBox() const;

    CDialog* m_pDialog = nullptr;
    std::string m_sTitle;
    DWORD m_dwBarStyle = 0;
    DWORD m_dwDockStyle = 0;
    int m_nHeight = 100;
    bool m_bDocked = false;
    bool m_bDragging = false;
    int m_nDragStartY = 0;
    int m_nDragStartHeight = 0;
};

#endif
