// CResizingDialog: a dialog base whose controls follow its size by anchor
// flags (ResizeAnchors.h: 1 moves right with the width change, 0x20 by half
// of it, 4 stretches the right edge; 2, 0x10 and 8 the same downwards). The
// size it is created with is its smallest; it draws a size grip and keeps
// its last size in the application profile, in the section named by its
// template id in hex, entries "CX" and "CY".
#ifndef QOR_RESIZING_DIALOG_H
#define QOR_RESIZING_DIALOG_H

#include "QorMfc.h"

#include <vector>

class CResizingDialog : public CDialog {
public:
    explicit CResizingDialog(UINT templateId, CWnd* parent = nullptr);

    // Registers a control with its anchor flags (before or after creation).
    void SetControlInfo(WORD controlId, WORD anchors);
    // Whether the last size is read and written (on by default).
    void SetRememberSize(BOOL remember) { m_bRememberSize = remember; }
    CSize GetMinimumSize() const { return m_MinSize; }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    struct SControl {
        WORD m_nId;
        WORD m_nAnchors;
        CRect m_Created; // in client coordinates at the created size
    };
    void RecordControl(SControl& control);

    UINT m_nTemplateId;
    std::vector<SControl> m_vControls;
    bool m_bInitialized = false;
    BOOL m_bRememberSize = TRUE;
    CSize m_MinSize;        // the window's created size
    CSize m_CreatedClient;  // and its client area
    CRect m_GripRect;
};

#endif
