// The about box (dialog 100): a picture, the product page's button and Close.
#ifndef ABOUT_DLG_H
#define ABOUT_DLG_H

#include "QorMfc.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    BOOL OnInitDialog() override;

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnOpenProductPage();
};

#endif
