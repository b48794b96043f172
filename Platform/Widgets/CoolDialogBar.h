// CCoolDialogBar: a docking control bar around a dialog: a caption strip
// with the title and a close box above the dialog, and an edge along the
// frame's view that drags the bar's size. The frame docks it at a side and
// lays it out with its other bars.
#ifndef QOR_COOL_DIALOG_BAR_H
#define QOR_COOL_DIALOG_BAR_H

#include "QorMfc.h"
#include "QorMfcControlBar.h"

#include <string>

class CCoolDialogBar : public CControlBar {
public:
    static const int kCaptionHeight = 16;
    static const int kEdge = 4; // the draggable edge

    CCoolDialogBar();
    ~CCoolDialogBar() override;

    // A bar of the frame (id) with dialog made inside it from the dialog's
    // own template; the bar's size fits the dialog. The style's bar part
    // (CBRS_) gives its side. FALSE when either window cannot be made.
    BOOL Create(CWnd* parentFrame, CDialog* dialog, CString& title, UINT id,
                DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP);
    CSize CalcDynamicLayout(int length, DWORD mode) override;
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    // The bar's thickness across its side.
    int GetBarSize() const { return m_nSize; }
    void SetBarSize(int size);
    CDialog* GetDialog() { return m_pDialog; }
    const std::string& GetTitle() const { return m_sTitle; }
    // Shows or hides the bar and lays its frame out again.
    void ShowBar(BOOL show);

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
    CRect DialogArea() const;
    void Relayout();
    bool Horizontal() const;

    CDialog* m_pDialog = nullptr;
    std::string m_sTitle;
    int m_nSize = 100;
    bool m_bDragging = false;
    int m_nDragStart = 0;
    int m_nDragStartSize = 0;
};

#endif
