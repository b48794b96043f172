// The options form's exchange, rules and handlers.
#include "FrondelDemoView.h"

#include "LauncherCommandLine.h"
#include "LauncherPageOpener.h"
#include "LauncherProgramPath.h"
#include "LauncherSystemCheck.h"
#include "QorKeyState.h"
#include "QorProcess.h"
#include "QorWgl.h"
#include "Resource.h"

#include <cstdio>
#include <string>
#include <utility>

IMPLEMENT_DYNCREATE(CFrondelDemoView, CFormView)

BEGIN_MESSAGE_MAP(CFrondelDemoView, CFormView)
ON_BN_CLICKED(IDC_EXECUTE, OnExecute)
ON_BN_CLICKED(IDC_NIGHT, OnNight)
ON_BN_CLICKED(IDC_SPRING, OnChoice)
ON_BN_CLICKED(IDC_FALL, OnChoice)
ON_BN_CLICKED(IDC_WINTER, OnChoice)
ON_BN_CLICKED(IDC_LOOP, OnChoice)
ON_CBN_SELCHANGE(IDC_SHADOW_BUFFER1, OnChoice)
ON_CBN_SELCHANGE(IDC_SHADOW_BUFFER2, OnChoice)
ON_BN_CLICKED(ID_APP_ABOUT, OnAbout)
ON_STN_CLICKED(IDC_HOME_PICTURE, OnOpenHomePage)
ON_BN_CLICKED(IDC_CG_PAGE, OnOpenCgPage)
ON_BN_CLICKED(IDC_PRODUCT_PAGE, OnOpenProductPage)
END_MESSAGE_MAP()

namespace {

// Labels of both shadow-size lists, in the order of SLauncherOptions::EShadowSize, so a list index
// is the option's value. A list filled with only 3 items lacks the last label, "Disabled".
const char* const kShadowSizes[] = {"Full", "Half", "Quarter", "Disabled"};

} // namespace

CFrondelDemoView::CFrondelDemoView() : CFormView(IDD_FRONDELDEMO_FORM) {}

// Empties the list, then adds the first items labels. items must be at most 4, because
// kShadowSizes is indexed directly. Emptying also drops the selection, so each caller selects an
// entry afterwards.
void CFrondelDemoView::FillShadowList(int id, int items)
{
    auto* list = static_cast<CComboBox*>(GetDlgItem(id));
    if (!list)
        return;
    list->ResetContent();
    for (int i = 0; i < items; ++i)
        list->AddString(kShadowSizes[i]);
}

void CFrondelDemoView::OnInitialUpdate()
{
    // Set before anything is exchanged, so the form starts on the screen's own size: a
    // 1280-pixel-wide screen gives Size1280, and any width not in the list gives Size1024.
    m_Options.m_nWindowSize = LauncherStartWindowSize(GetSystemMetrics(SM_CXSCREEN));
    // The two page buttons show the address they open, taken from the profile or else the built-in
    // default.
    SetDlgItemText(IDC_CG_PAGE, LauncherPageAddress(ELauncherPage::Cg).c_str());
    SetDlgItemText(IDC_PRODUCT_PAGE, LauncherPageAddress(ELauncherPage::Product).c_str());
    ShrinkFrameToFit();
    FillShadowList(IDC_SHADOW_BUFFER1, 4);
    FillShadowList(IDC_SHADOW_BUFFER2, 4);
    // Index 0 is Full in both lists, matching the start values of m_nShadowBuffer1 and
    // m_nShadowBuffer2.
    static_cast<CComboBox*>(GetDlgItem(IDC_SHADOW_BUFFER1))->SetCurSel(0);
    static_cast<CComboBox*>(GetDlgItem(IDC_SHADOW_BUFFER2))->SetCurSel(0);
    CFormView::OnInitialUpdate();
}

// Makes the frame's client area exactly the form's template size. It adds the frame's border
// thickness (window rect minus client rect) to the template size. For example, a 400 x 300 form
// with a 500 x 400 window and a 484 x 361 client area gives a 416 x 339 frame. Position and
// z-order stay as they were. The view then fills the client area.
void CFrondelDemoView::ShrinkFrameToFit()
{
    CWnd* frame = GetParentFrame();
    if (!frame)
        return;
    const CSize form = GetTemplateSize();
    CRect outer, inner;
    frame->GetWindowRect(&outer);
    frame->GetClientRect(&inner);
    frame->SetWindowPos(nullptr, 0, 0, form.cx + outer.Width() - inner.Width(), form.cy + outer.Height() - inner.Height(),
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    MoveWindow(0, 0, form.cx, form.cy);
}

// Each DDX_Radio names the first button of its group and stores the zero-based index of the
// checked one. DDX_CBIndex stores the list's selected index.
void CFrondelDemoView::DoDataExchange(CDataExchange* exchange)
{
    CFormView::DoDataExchange(exchange);
    DDX_Radio(exchange, IDC_ASPECT_STANDARD, m_Options.m_nAspect);
    DDX_Check(exchange, IDC_FOG, m_Options.m_bFog);
    DDX_Check(exchange, IDC_LOD, m_Options.m_bLevelOfDetail);
    DDX_Check(exchange, IDC_LOW_WIND, m_Options.m_bLowWind);
    DDX_Check(exchange, IDC_SOUND, m_Options.m_bSound);
    DDX_Check(exchange, IDC_VERTEX_ARRAYS, m_Options.m_bVertexArrays);
    DDX_Radio(exchange, IDC_SPRING, m_Options.m_nEnvironment);
    DDX_Check(exchange, IDC_16BIT, m_Options.m_b16BitColor);
    DDX_Radio(exchange, IDC_SIZE_640, m_Options.m_nWindowSize);
    DDX_Check(exchange, IDC_INVERT_MOUSE, m_Options.m_bInvertMouse);
    DDX_Check(exchange, IDC_DYNAMIC_SHADOWS, m_Options.m_bDynamicShadows);
    DDX_Check(exchange, IDC_WINDY_BRANCHES, m_Options.m_bWindyBranches);
    DDX_CBIndex(exchange, IDC_SHADOW_BUFFER1, m_Options.m_nShadowBuffer1);
    DDX_CBIndex(exchange, IDC_SHADOW_BUFFER2, m_Options.m_nShadowBuffer2);
    DDX_Check(exchange, IDC_ANIMATED, m_Options.m_bAnimated);
    DDX_Radio(exchange, IDC_CAMERA_DAYLIGHT, m_Options.m_nCamera);
    // Runs after the exchange in either direction, so the enabled states and list 1 always follow
    // the values just read or written.
    ApplyRules();
}

// After every exchange, either way: what Night and buffer 2 leave enabled,
// and the sizes list 1 offers.
void CFrondelDemoView::ApplyRules()
{
    // The four listed controls are enabled or disabled together from one LauncherEnabling result.
    // A control that GetDlgItem cannot find is skipped.
    const SLauncherEnabling enabling = LauncherEnabling(m_Options);
    const std::pair<int, bool> states[] = {
        {IDC_DYNAMIC_SHADOWS, enabling.m_bDynamicShadows},
        {IDC_VERTEX_ARRAYS, enabling.m_bVertexArrays},
        {IDC_SHADOW_BUFFER2, enabling.m_bShadowBuffer2},
        {IDC_ANIMATED, enabling.m_bAnimated},
    };
    for (const auto& state : states)
        if (CWnd* control = GetDlgItem(state.first))
            control->EnableWindow(state.second ? TRUE : FALSE);
    // Refilling list 1 drops its selection, so the value is normalised and selected again. At
    // Night the list has 3 items, so Disabled (index 3) would have no entry; LauncherNormalise
    // first turns it into Full.
    FillShadowList(IDC_SHADOW_BUFFER1, enabling.m_nShadowBuffer1Items);
    LauncherNormalise(m_Options);
    if (auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_SHADOW_BUFFER1)))
        list->SetCurSel(m_Options.m_nShadowBuffer1);
}

// Reading the form also runs ApplyRules, so a change of season, Loop or a shadow list updates the
// enabled controls at once.
void CFrondelDemoView::OnChoice()
{
    UpdateData(TRUE);
}

// Reads first so every other value on the form is kept. Then the Night settings are applied, and
// the values are written back so the controls show them. The write-back also reruns ApplyRules,
// which disables the Night-only controls.
void CFrondelDemoView::OnNight()
{
    UpdateData(TRUE);
    LauncherApplyNight(m_Options);
    UpdateData(FALSE);
}

bool CFrondelDemoView::CheckSystem()
{
    // An empty text is taken as nothing missing. Otherwise the text itself is shown in the box.
    const std::string missing = LauncherRunCheck();
    if (missing.empty())
        return true;
    MessageBox(missing.c_str(), "OpenGL Features Missing", MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// Steps, in order: capability check, read the form, read the desktop size and colour depth, read
// the keys held at the click, build the command line, change folder, start the program. The two
// late failures are only printed to stderr; no box appears.
void CFrondelDemoView::OnExecute()
{
    if (!CheckSystem())
        return;
    UpdateData(TRUE);
    // The screen's DC is only needed for its bits per pixel, and it is released straight away.
    HDC screen = ::GetDC(nullptr);
    const SLauncherDesktop desktop{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                   GetDeviceCaps(screen, BITSPIXEL)};
    ::ReleaseDC(nullptr, screen);
    // A negative GetKeyState means the key is down. Shift adds " -noreschange" and Control adds "
    // -benchmark".
    const SLauncherKeys keys{GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0};
    const std::string commandLine = LauncherCommandLine(m_Options, desktop, keys);
    std::string folder, error;
    // The command line names the program without a folder, so the current folder is changed first.
    // If that fails, nothing is started.
    if (!LauncherEnterExeFolder(folder, error)) {
        std::fprintf(stderr, "FrondelDemo: cannot make %s the current folder: %s\n", folder.c_str(), error.c_str());
        return;
    }
    const UINT started = WinExec(commandLine.c_str(), SW_SHOWNORMAL);
    // WinExec returns a value greater than 31 on success, and an error code otherwise.
    if (started <= 31)
        std::fprintf(stderr, "FrondelDemo: cannot start FrondelRTDemo.exe in %s (error %u)\n", folder.c_str(), started);
}

void CFrondelDemoView::OnAbout()
{
    // The application handles the about command.
    AfxGetApp()->OnCmdMsg(ID_APP_ABOUT, CN_COMMAND, nullptr, nullptr);
}

// Each page handler returns at once. A failure to start the opener, or a failure status from it,
// is reported by a box from the page-opener code.
void CFrondelDemoView::OnOpenHomePage()
{
    LauncherOpenPage(m_hWnd, ELauncherPage::Home);
}

void CFrondelDemoView::OnOpenCgPage()
{
    LauncherOpenPage(m_hWnd, ELauncherPage::Cg);
}

void CFrondelDemoView::OnOpenProductPage()
{
    LauncherOpenPage(m_hWnd, ELauncherPage::Product);
}
