// A status bar for a host's frame window that shows the error store's newest
// message with its type icon: a click on the icon or the text opens the log,
// a right click shows the newest message's long description. Creating it
// installs the error log's fault filter.
#ifndef QOR_ERROR_STATUS_BAR_H
#define QOR_ERROR_STATUS_BAR_H

#include "QorMfc.h"

class CQorErrorStatusBar : public CStatusBar {
public:
    CQorErrorStatusBar();
    ~CQorErrorStatusBar() override;

    // Id 59393 at the frame's bottom; three panes: the host's (stretching),
    // the icon (32 pixels) and the text (300 pixels). False when the bar or
    // its panes cannot be made.
    bool Create(CFrameWnd* parent);

    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);

protected:
    DECLARE_MESSAGE_MAP()
};

#endif
