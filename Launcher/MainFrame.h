// The launcher's frame: a fixed-size window with a caption and a system
// menu only, no menu and no bars.
#ifndef MAIN_FRAME_H
#define MAIN_FRAME_H

#include "QorMfc.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame() = default;
    BOOL PreCreateWindow(CREATESTRUCT& create) override;

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg int OnCreate(LPCREATESTRUCT create);
};

#endif
