// CButtonST: an owner-drawn push button, flat by default, that raises its
// border under the mouse, shows an icon beside or above its caption, has
// colours of its own for the normal and the active look, a tooltip and a
// cursor, and a latched pressed state that turns it into a tool button
// staying down while a mode is on. Attach it to a push button of a dialog.
#ifndef QOR_BUTTON_ST_H
#define QOR_BUTTON_ST_H

#include "QorMfc.h"
#include "QorMfcToolTipCtrl.h"

class CButtonST : public CButton {
public:
    enum { ST_ALIGN_HORIZ = 0, ST_ALIGN_VERT = 1 };

    CButtonST();
    ~CButtonST() override;

    // Icons from the resource chain; 0 as the second: the first serves both looks.
    void SetIcon(int iconIn, int iconOut = 0);
    // -1: no cursor of its own (TRUE); otherwise whether the cursor loaded.
    BOOL SetBtnCursor(int cursorId = -1);

    void SetFlat(BOOL state = TRUE);
    BOOL GetFlat();
    void SetAlign(int align);
    int GetAlign();
    void DrawBorder(BOOL enable = TRUE);
    void SetShowText(BOOL show = TRUE);
    BOOL GetShowText();

    void SetInactiveBgColor(COLORREF color, BOOL repaint = TRUE);
    void SetInactiveFgColor(COLORREF color, BOOL repaint = TRUE);
    void SetActiveBgColor(COLORREF color, BOOL repaint = TRUE);
    void SetActiveFgColor(COLORREF color, BOOL repaint = TRUE);
    void SetDefaultInactiveBgColor(BOOL repaint = FALSE);
    void SetDefaultInactiveFgColor(BOOL repaint = FALSE);
    void SetDefaultActiveBgColor(BOOL repaint = FALSE);
    void SetDefaultActiveFgColor(BOOL repaint = FALSE);
    COLORREF GetInactiveBgColor();
    COLORREF GetInactiveFgColor();
    COLORREF GetActiveBgColor();
    COLORREF GetActiveFgColor();

    void SetFlatFocus(BOOL drawFlatFocus, BOOL repaint = FALSE);
    BOOL GetFlatFocus();

    void SetTooltipText(CString* text, BOOL activate = TRUE);
    void SetTooltipText(int textId, BOOL activate = TRUE);
    void ActivateTooltip(BOOL enable = TRUE);

    BOOL GetDefault();
    // From now on the background is the parent's picture under the button.
    void DrawTransparent();

    static short GetVersionI() { return 25; }
    static const char* GetVersionC() { return "2.5"; }

    // The latched pressed look: SetPressed redraws, TogglePressed does not
    // (the button's own click that calls it redraws).
    void SetPressed(bool pressed);
    void TogglePressed();
    bool GetPressed() const { return m_bPressed; }
    // The tooltip (made on first use), for tests and owners.
    CToolTipCtrl& GetToolTip() { return m_ToolTip; }

protected:
    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnCaptureChanged(CWnd* window);
    afx_msg void OnEnable(BOOL enable);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    void InitToolTip();
    void SaveBackground(const CRect& client);
    void FreeBackground();
    void Repaint(BOOL repaint);

    int m_nAlign = ST_ALIGN_HORIZ;
    BOOL m_bShowText = TRUE;
    BOOL m_bDrawBorder = TRUE;
    BOOL m_bIsFlat = TRUE;
    BOOL m_MouseOnButton = FALSE;
    BOOL m_bDrawFlatFocus = FALSE;
    HCURSOR m_hCursor = nullptr;
    CToolTipCtrl m_ToolTip;
    HICON m_hIconIn = nullptr;
    HICON m_hIconOut = nullptr;
    BYTE m_cyIcon = 0;
    BYTE m_cxIcon = 0;
    HDC m_dcBk = nullptr;
    HBITMAP m_bmpBk = nullptr;
    HGDIOBJ m_pbmpOldBk = nullptr;
    BOOL m_bDrawTransparent = FALSE;
    BOOL m_bIsDefault = FALSE;
    COLORREF m_crInactiveBg;
    COLORREF m_crInactiveFg;
    COLORREF m_crActiveBg;
    COLORREF m_crActiveFg;
    bool m_bPressed = false;
};

#endif
