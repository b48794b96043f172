// The launcher application: a single-document program whose only view is
// the options form.
#ifndef FRONDEL_DEMO_H
#define FRONDEL_DEMO_H

#include "QorMfc.h"

class CFrondelDemoApp : public CWinApp {
public:
    CFrondelDemoApp();
    BOOL InitInstance() override;
    int ExitInstance() override;

    afx_msg void OnAppAbout();

protected:
    DECLARE_MESSAGE_MAP()

private:
    bool m_bNoDisplay = false;
};

#endif
