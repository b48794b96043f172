// The options form: the demonstration's options as controls of dialog 101,
// the capability check and the start of the demonstration.
#ifndef FRONDEL_DEMO_VIEW_H
#define FRONDEL_DEMO_VIEW_H

#include "LauncherOptions.h"
#include "QorMfc.h"

class CFrondelDemoView : public CFormView {
    DECLARE_DYNCREATE(CFrondelDemoView)
public:
    CFrondelDemoView();

    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange* exchange) override;

    // True when every feature the demonstration needs is present; otherwise
    // false after the box that lists what is missing.
    bool CheckSystem();

    SLauncherOptions m_Options;

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnExecute();
    afx_msg void OnNight();
    afx_msg void OnChoice();
    afx_msg void OnAbout();
    afx_msg void OnOpenHomePage();
    afx_msg void OnOpenCgPage();
    afx_msg void OnOpenProductPage();

private:
    void FillShadowList(int id, int items);
    void ApplyRules();
    void ShrinkFrameToFit();
};

#endif
