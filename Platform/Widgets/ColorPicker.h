// CColorPicker: a push button showing a colour; a click opens a popup of
// forty colours under it. While the popup is open the colour follows the
// cell under the pointer when selection tracking is on; a click picks, Esc
// or a click elsewhere puts the old colour back. The parent hears of it by
// messages whose wParam is the colour and lParam the picker's control id.
#ifndef QOR_COLOR_PICKER_H
#define QOR_COLOR_PICKER_H

#include "QorMfc.h"

#define CPN_SELCHANGE (WM_USER + 1001)
#define CPN_DROPDOWN (WM_USER + 1002)
#define CPN_CLOSEUP (WM_USER + 1003)
#define CPN_SELENDOK (WM_USER + 1004)
#define CPN_SELENDCANCEL (WM_USER + 1005)

class CColorPopup;

class CColorPicker : public CButton {
public:
    CColorPicker();
    ~CColorPicker() override;

    COLORREF GetColour() const { return m_crColour; }
    void SetColour(COLORREF colour);
    COLORREF GetColor() const { return GetColour(); }
    void SetColor(COLORREF colour) { SetColour(colour); }
    void SetTrackSelection(BOOL track) { m_bTrackSelection = track; }
    BOOL GetTrackSelection() const { return m_bTrackSelection; }

    // Opens the popup under the button (what a click does).
    void DropDown();
    // The open popup, null while none is open.
    CColorPopup* GetPopup() { return m_pPopup; }

    // From the popup.
    void OnPopupHover(COLORREF colour);
    void OnPopupEnd(bool picked, COLORREF colour);

protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    afx_msg void OnClicked();
    DECLARE_MESSAGE_MAP()

private:
    void Notify(UINT message, COLORREF colour);

    COLORREF m_crColour;
    COLORREF m_crBeforeDrop;
    BOOL m_bTrackSelection = FALSE;
    CColorPopup* m_pPopup = nullptr;
    // A popup that has closed; freed once its own handlers have returned.
    CColorPopup* m_pClosed = nullptr;
};

// The popup of colours: a grid of cells and a "More Colors..." strip.
class CColorPopup : public CWnd {
public:
    explicit CColorPopup(CColorPicker* picker) : m_pPicker(picker) {}
    BOOL Open(CPoint topLeft, COLORREF current);
    int Hot() const { return m_nHot; }
    // The picker goes away first: the popup closes without telling it.
    void Forget() { m_pPicker = nullptr; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKillFocus(CWnd* next);
    DECLARE_MESSAGE_MAP()

private:
    void End(bool picked, COLORREF colour);

    CColorPicker* m_pPicker;
    int m_nHot = -1;
    int m_nCurrent = -1;
    COLORREF m_crStart = 0;
    bool m_bEnded = false;
    bool m_bChoosing = false;
};

// Data exchange of a picker's colour.
void DDX_ColourPicker(CDataExchange* exchange, int id, COLORREF& colour);

#endif
