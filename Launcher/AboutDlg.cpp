// The about box.
#include "AboutDlg.h"

#include "LauncherPageOpener.h"
#include "Resource.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
ON_BN_CLICKED(IDC_PRODUCT_PAGE, OnOpenProductPage)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

BOOL CAboutDlg::OnInitDialog()
{
    // The base class runs first, so the dialog's controls exist before their text is set.
    CDialog::OnInitDialog();
    // The button shows the product page's address as its caption.
    SetDlgItemText(IDC_PRODUCT_PAGE, LauncherPageAddress(ELauncherPage::Product).c_str());
    return TRUE;
}

void CAboutDlg::OnOpenProductPage()
{
    // The page opens with the about box as its owner window.
    LauncherOpenPage(m_hWnd, ELauncherPage::Product);
}
