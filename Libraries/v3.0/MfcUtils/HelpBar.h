// The help bar: QorUHelpDialog shows a page (an address or a file path) in
// a docking bar at the bottom of the main frame, created on first use, with
// Back, Forward, Home and Find above the page. QorUSetHelpDialogOptions
// sets the bar's title (used when the bar is made) and the home page.
#ifndef QOR_HELP_BAR_H
#define QOR_HELP_BAR_H

#include "ButtonST.h"
#include "WebBrowser2.h"

#include <string>

void QorUHelpDialog(std::string page);
void QorUSetHelpDialogOptions(std::string title, std::string homePage);

class CQorHelpDialog : public CDialog {
public:
    explicit CQorHelpDialog(CWnd* parent = nullptr);

    std::string m_sTitle;
    std::string m_sHomePage;
    CButtonST m_btnHome;
    CButtonST m_btnForward;
    CButtonST m_btnFind;
    CButtonST m_btnBack;
    CWebBrowser2 m_Browser;

    void OnCommandStateChange(long command, BOOL enable);

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnBack();
    afx_msg void OnForward();
    afx_msg void OnHome();
    afx_msg void OnFind();
    DECLARE_MESSAGE_MAP()
};

// The process's help dialog and its bar (for tests).
CQorHelpDialog& QorHelpDialog();
class CCoolDialogBar& QorHelpBar();

#endif
