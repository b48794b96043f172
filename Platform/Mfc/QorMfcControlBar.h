// CControlBar: a bar a frame keeps along one of its sides (status bar,
// dialog bars), laid out by RepositionBars and docked by the frame; bars
// update their command states at idle time.
#ifndef QOR_MFC_CONTROL_BAR_H
#define QOR_MFC_CONTROL_BAR_H

#include "QorMfcWnd.h"

// Bar styles (the low word of a bar's creation style).
#define CBRS_FLOATING 0x00000001u
#define CBRS_SIZE_FIXED 0x00000002u
#define CBRS_SIZE_DYNAMIC 0x00000004u
#define CBRS_HIDE_INPLACE 0x00000008u
#define CBRS_TOOLTIPS 0x00000010u
#define CBRS_FLYBY 0x00000020u
#define CBRS_FLOAT_MULTI 0x00000040u
#define CBRS_BORDER_3D 0x00000080u
#define CBRS_BORDER_LEFT 0x00000100u
#define CBRS_BORDER_TOP 0x00000200u
#define CBRS_BORDER_RIGHT 0x00000400u
#define CBRS_BORDER_BOTTOM 0x00000800u
#define CBRS_BORDER_ANY 0x00000F00u
#define CBRS_ALIGN_LEFT 0x00001000u
#define CBRS_ALIGN_TOP 0x00002000u
#define CBRS_ALIGN_RIGHT 0x00004000u
#define CBRS_ALIGN_BOTTOM 0x00008000u
#define CBRS_ALIGN_ANY 0x0000F000u
#define CBRS_GRIPPER 0x00400000u
#define CBRS_ALL 0x0040FFFFu
#define CBRS_NOALIGN 0x00000000u
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// CalcDynamicLayout modes.
#define LM_STRETCH 0x01u
#define LM_HORZ 0x02u
#define LM_MRUWIDTH 0x04u
#define LM_HORZDOCK 0x08u
#define LM_VERTDOCK 0x10u
#define LM_LENGTHY 0x20u
#define LM_COMMIT 0x40u

// Bar and dock-bar identifiers.
#define AFX_IDW_CONTROLBAR_FIRST 0xE800u
#define AFX_IDW_CONTROLBAR_LAST 0xE8FFu
#define AFX_IDW_TOOLBAR 0xE800u
#define AFX_IDW_DOCKBAR_TOP 0xE81Bu
#define AFX_IDW_DOCKBAR_LEFT 0xE81Cu
#define AFX_IDW_DOCKBAR_RIGHT 0xE81Du
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81Eu
#define AFX_IDW_DOCKBAR_FLOAT 0xE81Fu
#define ID_SEPARATOR 0u
#ifndef AFX_IDW_STATUS_BAR
#define AFX_IDW_STATUS_BAR 0xE801u
#endif

// The layer's messages of bar layout and idle updates.
#define WM_SIZEPARENT 0x0361u
#define WM_IDLEUPDATECMDUI 0x0363u

struct AFX_SIZEPARENTPARAMS {
    void* hDWP;  // unused: bars move at once
    RECT rect;   // what is left of the parent's client area
    SIZE sizeTotal;
    BOOL bStretch;
};

class CFrameWnd;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar() = default;
    ~CControlBar() override;

    // The size the bar wants along its side: the whole length when stretched.
    virtual CSize CalcFixedLayout(BOOL stretch, BOOL horizontal);
    virtual CSize CalcDynamicLayout(int length, DWORD mode);
    // Command states of the bar's items, at idle time.
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler);
    // The client area less the bar's borders.
    virtual void CalcInsideRect(CRect& rect, BOOL horizontal) const;
    virtual void DoPaint(CDC* dc);

    void EnableDocking(DWORD style);
    DWORD GetBarStyle() const { return m_dwStyle; }
    virtual void SetBarStyle(DWORD style);
    BOOL IsVisible() const;
    BOOL IsFloating() const { return FALSE; }
    BOOL IsHorzDocked() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
    CFrameWnd* GetDockingFrame() const;
    virtual int GetCount() const { return 0; }
    void SetBorders(int left = 0, int top = 0, int right = 0, int bottom = 0);

    DWORD m_dwStyle = 0;     // CBRS_ styles
    DWORD m_dwDockStyle = 0; // sides the bar may dock at
    CFrameWnd* m_pDockSite = nullptr;
    BOOL m_bAutoDelete = FALSE;
    int m_cxLeftBorder = 6;
    int m_cxRightBorder = 0;
    int m_cyTopBorder = 2;
    int m_cyBottomBorder = 2;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    // Takes the bar's share of the parent's rest (WM_SIZEPARENT).
    virtual void OnSizeParent(AFX_SIZEPARENTPARAMS* layout);
    // Splits a creation style into the window part and the bar part.
    DWORD TakeBarStyle(DWORD style);
};

#endif
