// The help bar; see HelpBar.h.
#include "HelpBar.h"

#include "CoolDialogBar.h"
#include "MfcUtilsResources.h"

#include <cstdio>

// Keeps one help dialog and one docking bar for the process, each made on first use through a
// function-local static. QorUHelpDialog builds the bar on the main window the first time, with the
// library's resources current, then shows the bar and sends the embedded browser to the page.
// QorUSetHelpDialogOptions stores the title and home page; OnInitDialog reads them when the
// dialog's window is made, so options set before the first page take effect then. The browser
// reports whether Back and Forward are possible through CommandState, which enables the matching
// buttons.
BEGIN_MESSAGE_MAP(CQorHelpDialog, CDialog)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_QOR_HELP_BACK, OnBack)
    ON_BN_CLICKED(IDC_QOR_HELP_FORWARD, OnForward)
    ON_BN_CLICKED(IDC_QOR_HELP_HOME, OnHome)
    ON_BN_CLICKED(IDC_QOR_HELP_FIND, OnFind)
END_MESSAGE_MAP()

namespace {

// Height in pixels kept at the top of the client area for the button row; OnInitDialog and OnSize
// both place the browser below it.
const int kButtonStrip = 30;
const char kDefaultTitle[] = "Help";

// The title handed to the bar when it is created, held here so QorUSetHelpDialogOptions can set it
// before any window exists.
std::string& BarTitle()
{
    static std::string s_Title = kDefaultTitle;
    return s_Title;
}

// Plain-function bridge for the browser's command-state callback; data is the dialog that
// OnInitDialog registers with SetCommandStateHandler.
void CommandState(void* data, long command, BOOL enable)
{
    static_cast<CQorHelpDialog*>(data)->OnCommandStateChange(command, enable);
}

// The resource module current while the bar's windows are made, put back after.
class CResourceScope {
public:
    // The previous handle is saved before switching, so the destructor restores it on every path
    // out of the creating block, including a failed Create.
    explicit CResourceScope(HINSTANCE module) : m_hPrevious(AfxGetResourceHandle()) { AfxSetResourceHandle(module); }
    ~CResourceScope() { AfxSetResourceHandle(m_hPrevious); }

private:
    HINSTANCE m_hPrevious;
};

} // namespace

CQorHelpDialog& QorHelpDialog()
{
    static CQorHelpDialog s_Dialog(nullptr);
    return s_Dialog;
}

CCoolDialogBar& QorHelpBar()
{
    static CCoolDialogBar s_Bar;
    return s_Bar;
}

CQorHelpDialog::CQorHelpDialog(CWnd* parent) : CDialog(IDD_QOR_HELP, parent), m_sTitle(kDefaultTitle) {}

void CQorHelpDialog::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_QOR_HELP_HOME, m_btnHome);
    DDX_Control(exchange, IDC_QOR_HELP_FORWARD, m_btnForward);
    DDX_Control(exchange, IDC_QOR_HELP_FIND, m_btnFind);
    DDX_Control(exchange, IDC_QOR_HELP_BACK, m_btnBack);
}

BOOL CQorHelpDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    client.top += kButtonStrip;
    // Created here rather than from the template, so it fills the client area below the button
    // strip: a 300x200 client gives it 0,30 to 300,200.
    m_Browser.Create("Web", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, client, this, IDD_QOR_HELP);
    m_Browser.ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    m_Browser.ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP);
    // From here on, the browser's Back and Forward availability reaches OnCommandStateChange on
    // this dialog.
    m_Browser.SetCommandStateHandler(&CommandState, this);
    struct SButton {
        CButtonST* m_pButton;
        int m_nIcon;
        const char* m_pszTip;
    };
    const SButton buttons[] = {{&m_btnBack, IDI_QOR_HELP_BACK, "Navigate back"},
                               {&m_btnForward, IDI_QOR_HELP_FORWARD, "Navigate forward"},
                               {&m_btnHome, IDI_QOR_HELP_HOME, "Help home"},
                               {&m_btnFind, IDI_QOR_HELP_FIND, "Find in this page"}};
    for (const SButton& b : buttons) {
        b.m_pButton->SetIcon(b.m_nIcon, 0);
        CString tip(b.m_pszTip);
        b.m_pButton->SetTooltipText(&tip, TRUE);
    }
    // Nothing to go back or forward to yet.
    m_btnBack.EnableWindow(FALSE);
    m_btnForward.EnableWindow(FALSE);
    m_Browser.Navigate(m_sHomePage.c_str());
    SetWindowText(m_sTitle.c_str());
    return TRUE;
}

void CQorHelpDialog::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // WM_SIZE can arrive before OnInitDialog creates the browser, hence the handle check; the
    // height is clamped so a dialog shorter than 30 pixels gives the browser 0 rather than a
    // negative height.
    if (m_Browser.m_hWnd != nullptr)
        m_Browser.SetWindowPos(nullptr, 0, kButtonStrip, cx, std::max(0, cy - kButtonStrip),
                               SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQorHelpDialog::OnCommandStateChange(long command, BOOL enable)
{
    // Command 1 drives Forward and 2 drives Back; other commands are ignored, and the handle
    // checks skip buttons not yet attached by DoDataExchange.
    if (command == 1 && m_btnForward.m_hWnd != nullptr)
        m_btnForward.EnableWindow(enable);
    else if (command == 2 && m_btnBack.m_hWnd != nullptr)
        m_btnBack.EnableWindow(enable);
}

void CQorHelpDialog::OnBack() { m_Browser.GoBack(); }
void CQorHelpDialog::OnForward() { m_Browser.GoForward(); }
void CQorHelpDialog::OnHome() { m_Browser.Navigate(m_sHomePage.c_str()); }

void CQorHelpDialog::OnFind()
{
    // Without a page there is nothing to search.
    if (m_Browser.GetDocument() != nullptr)
        m_Browser.FindInPage();
}

void QorUHelpDialog(std::string page)
{
    CQorHelpDialog& dialog = QorHelpDialog();
    CCoolDialogBar& bar = QorHelpBar();
    // Only the first call builds the bar; later calls go straight to showing it and navigating.
    if (dialog.m_hWnd == nullptr) {
        // OLE is initialised before the bar's dialog hosts the browser control.
        AfxOleInit();
        CResourceScope scope(QorMfcUtilsModule());
        CString title(BarTitle().c_str());
        CWnd* main = AfxGetMainWnd();
        if (bar.Create(main, &dialog, title, IDD_QOR_HELP, WS_CHILD | WS_VISIBLE | CBRS_LEFT)) {
            bar.SetBarStyle(bar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
            bar.EnableDocking(CBRS_ALIGN_ANY);
            // Docking needs a frame window; with any other main window the bar is created but not
            // docked.
            if (CFrameWnd* frame = dynamic_cast<CFrameWnd*>(main)) {
                frame->EnableDocking(CBRS_ALIGN_ANY);
                frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_BOTTOM);
            }
        } else {
            std::fprintf(stderr, "Failed to create help bar\n");
        }
    }
    // Shows a bar the user has hidden; if creation failed the handle is null and this is skipped.
    if (bar.m_hWnd != nullptr && !bar.IsVisible())
        bar.ShowBar(TRUE);
    dialog.m_Browser.Navigate(page.c_str());
}

void QorUSetHelpDialogOptions(std::string title, std::string homePage)
{
    BarTitle() = title;
    CQorHelpDialog& dialog = QorHelpDialog();
    // The window title changes at once only when the dialog exists; otherwise OnInitDialog applies
    // the stored title later, and BarTitle only matters for a bar not yet created.
    if (dialog.m_hWnd != nullptr)
        dialog.SetWindowText(title.c_str());
    dialog.m_sTitle = title;
    dialog.m_sHomePage = homePage;
}
