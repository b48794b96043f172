// The render options dialog and the library's dialog templates.
#include "GLRenderDialog.h"

#include "QorImage.h"

#include <algorithm>

namespace {

// Id given to static labels that no code looks up.
const UINT kNoId = static_cast<UINT>(-1);
// ES_NUMBER lets the size fields take digits only, so the fields never hold negative values typed
// by the user.
const DWORD kEdit = ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP;
// UDS_AUTOBUDDY binds each spin to the control just before it in the item list. That is why each
// spin follows its edit: its position is written into that edit, without thousands separators.
const DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;

// Positions and sizes are in dialog units; the item order also sets the tab order and the spin
// buddies. IDC_FILE is a placeholder that OnInitDialog swaps for the file field.
const SQorDialogItem g_RenderItems[] = {
    {kNoId, "STATIC", "Width:", SS_LEFT, 7, 9, 26, 8},
    {CGLRenderDialog::IDC_WIDTH, "EDIT", "", kEdit, 36, 7, 50, 12},
    {CGLRenderDialog::IDC_WIDTH_SPIN, "msctls_updown32", "", kSpin, 86, 7, 10, 12},
    {kNoId, "STATIC", "Height:", SS_LEFT, 7, 25, 26, 8},
    {CGLRenderDialog::IDC_HEIGHT, "EDIT", "", kEdit, 36, 23, 50, 12},
    {CGLRenderDialog::IDC_HEIGHT_SPIN, "msctls_updown32", "", kSpin, 86, 23, 10, 12},
    {kNoId, "STATIC", "Size rounded to nearest multiple of 32", SS_LEFT, 104, 9, 140, 8},
    {CGLRenderDialog::IDC_ASPECT, "BUTTON", "Maintain Aspect Ratio", BS_AUTOCHECKBOX | WS_TABSTOP, 104, 24, 100, 10},
    {CGLRenderDialog::IDC_ALPHA, "BUTTON", "Alpha plane", BS_AUTOCHECKBOX | WS_TABSTOP, 210, 24, 60, 10, 0, true},
    {kNoId, "STATIC", "Filename:", SS_LEFT, 7, 42, 32, 8},
    {CGLRenderDialog::IDC_FILE, "STATIC", "", SS_LEFT, 42, 40, 246, 12},
    {IDOK, "BUTTON", "Render", BS_DEFPUSHBUTTON | WS_TABSTOP, 184, 58, 50, 14},
    {IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 238, 58, 50, 14},
};

// A 295 x 79 dialog-unit modal popup with caption and system menu, using 8-point MS Sans Serif.
const SQorDialogTemplate g_RenderTemplate = {CGLRenderDialog::IDD,
                                             "OpenGL Render Options",
                                             DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                             0,
                                             0,
                                             295,
                                             79,
                                             "MS Sans Serif",
                                             8,
                                             g_RenderItems,
                                             sizeof(g_RenderItems) / sizeof(g_RenderItems[0])};

const SQorDialogItem g_ModeItems[] = {
    {CGLRenderDialog::IDC_MODES, "SysListView32", "", LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP, 7, 7, 236,
     120},
    {IDOK, "BUTTON", "Select", BS_DEFPUSHBUTTON | WS_TABSTOP, 250, 7, 50, 14},
    {IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 250, 24, 50, 14},
    {CGLRenderDialog::IDC_OPTIONS, "BUTTON", "Options...", BS_PUSHBUTTON | WS_TABSTOP, 250, 113, 50, 14},
};

const SQorDialogTemplate g_ModesTemplate = {CGLRenderDialog::IDD_MODES,
                                            "Supported OpenGL Modes",
                                            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                            0,
                                            0,
                                            307,
                                            134,
                                            "MS Sans Serif",
                                            8,
                                            g_ModeItems,
                                            sizeof(g_ModeItems) / sizeof(g_ModeItems[0])};

const SQorDialogTemplate* const g_Dialogs[] = {&g_RenderTemplate, &g_ModesTemplate};

// Runs once during static initialisation and registers both templates under one module name;
// m_nDialogs has to match the two entries in g_Dialogs.
const HINSTANCE g_hModule = [] {
    SQorResourceModule module;
    module.m_pszName = "QorMFCOpenGL_v3.0";
    module.m_ppDialogs = g_Dialogs;
    module.m_nDialogs = 2;
    return QorRegisterResources(module);
}();

} // namespace

HINSTANCE QorMFCOpenGLResourceModule() { return g_hModule; }

BEGIN_MESSAGE_MAP(CGLRenderDialog, CDialog)
    ON_EN_CHANGE(IDC_WIDTH, OnChangeWidth)
    ON_EN_CHANGE(IDC_HEIGHT, OnChangeHeight)
    ON_EN_KILLFOCUS(IDC_WIDTH, OnKillFocusWidth)
    ON_EN_KILLFOCUS(IDC_HEIGHT, OnKillFocusHeight)
    ON_BN_CLICKED(IDC_ASPECT, OnAspectClicked)
END_MESSAGE_MAP()

CGLRenderDialog::CGLRenderDialog(CWnd* parent) : CDialog(IDD, parent) {}

// Rounds to the nearest multiple of 32, halves going up. Examples: 100 gives 116/32 = 3, so 96;
// 112 gives 128/32 = 4, so 128; 15 gives 0.
int CGLRenderDialog::RoundTo32(int size)
{
    return (size + 16) / 32 * 32;
}

void CGLRenderDialog::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_WIDTH, m_nWidth);
    // Out-of-range values fail validation, so the sizes kept after OK stay within 0 to the
    // maximum, the same range the spins are given.
    DDV_MinMaxInt(exchange, m_nWidth, 0, m_nMaxWidth);
    DDX_Text(exchange, IDC_HEIGHT, m_nHeight);
    DDV_MinMaxInt(exchange, m_nHeight, 0, m_nMaxHeight);
    DDX_Check(exchange, IDC_ALPHA, m_nAlphaPlane);
    DDX_Check(exchange, IDC_ASPECT, m_nMaintainAspect);
    // The file name lives in the file field, not in the hidden placeholder
    // that shares its id.
    if (m_FileEdit.GetSafeHwnd()) {
        if (exchange->m_bSaveAndValidate)
            m_FileEdit.GetWindowText(m_sFileName);
        else
            m_FileEdit.SetWindowText(m_sFileName);
    }
}

BOOL CGLRenderDialog::OnInitDialog()
{
    // Held true through set-up so that the EN_CHANGE notices raised while the fields are filled do
    // not run the aspect code.
    m_bUpdating = true;
    CDialog::OnInitDialog();
    // Once an arrow has been held for one second, the spins step by 32, the same multiple the
    // sizes round to.
    UDACCEL accel{1, 32};
    for (int spin : {IDC_WIDTH_SPIN, IDC_HEIGHT_SPIN}) {
        int high = spin == IDC_WIDTH_SPIN ? m_nMaxWidth : m_nMaxHeight;
        SendDlgItemMessage(spin, UDM_SETRANGE32, 0, high);
        SendDlgItemMessage(spin, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    }
    // The file field takes the placeholder's place and browses for a file to save.
    if (m_FileEdit.Create(IDC_FILE, this, false)) {
        m_FileEdit.SetWindowText(m_sFileName);
        m_sFilter = CQorImage::GetSaveFileFormatString();
        // The file dialog wants zero-separated filter pairs; the string is kept as a member so the
        // pointer given to the request stays valid while the dialog is open.
        std::replace(m_sFilter.begin(), m_sFilter.end(), '|', '\0');
        if (OPENFILENAMEA* request = m_FileEdit.GetOpenFileName()) {
            request->lpstrFilter = m_sFilter.c_str();
            request->lpstrDefExt = "tga";
        }
    }
    // The starting ratio is the window's width over its height, or 1 when the height is zero.
    m_fAspectRatio = m_nWindowHeight != 0 ? static_cast<float>(m_nWindowWidth) / m_nWindowHeight : 1.0f;
    m_bUpdating = false;
    return TRUE;
}

// A field that does not parse, such as an empty one, leaves the previous size in place.
void CGLRenderDialog::ReadFields()
{
    BOOL ok = FALSE;
    int width = static_cast<int>(GetDlgItemInt(IDC_WIDTH, &ok, TRUE));
    if (ok)
        m_nWidth = width;
    int height = static_cast<int>(GetDlgItemInt(IDC_HEIGHT, &ok, TRUE));
    if (ok)
        m_nHeight = height;
    m_nMaintainAspect = IsDlgButtonChecked(IDC_ASPECT) == BST_CHECKED ? 1 : 0;
}

// Refreshing one field changes the other: the guard keeps the two from
// answering each other for ever.
void CGLRenderDialog::OnChangeWidth()
{
    // Changes made before the dialog is shown are ignored, as are those raised by this dialog's
    // own SetDlgItemInt calls.
    if (m_bUpdating || !IsWindowVisible())
        return;
    m_bUpdating = true;
    ReadFields();
    if (m_nMaintainAspect && m_fAspectRatio > 0.0f) {
        // Example: with an 800x600 window the ratio is 1.333; typing 640 gives 640/1.333 = 480,
        // and RoundTo32(480) = 496/32*32 = 480.
        m_nHeight = RoundTo32(static_cast<int>(m_nWidth / m_fAspectRatio));
        SetDlgItemInt(IDC_HEIGHT, static_cast<UINT>(m_nHeight), TRUE);
    }
    m_bUpdating = false;
}

void CGLRenderDialog::OnChangeHeight()
{
    if (m_bUpdating || !IsWindowVisible())
        return;
    m_bUpdating = true;
    ReadFields();
    if (m_nMaintainAspect) {
        m_nWidth = RoundTo32(static_cast<int>(m_nHeight * m_fAspectRatio));
        SetDlgItemInt(IDC_WIDTH, static_cast<UINT>(m_nWidth), TRUE);
    }
    m_bUpdating = false;
}

void CGLRenderDialog::OnKillFocusWidth()
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    ReadFields();
    // Example: 500 becomes 516/32*32 = 512. The guard blocks the EN_CHANGE this raises, so the
    // other field is not recomputed after rounding.
    m_nWidth = RoundTo32(m_nWidth);
    SetDlgItemInt(IDC_WIDTH, static_cast<UINT>(m_nWidth), TRUE);
    m_bUpdating = false;
}

void CGLRenderDialog::OnKillFocusHeight()
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    ReadFields();
    m_nHeight = RoundTo32(m_nHeight);
    SetDlgItemInt(IDC_HEIGHT, static_cast<UINT>(m_nHeight), TRUE);
    m_bUpdating = false;
}

void CGLRenderDialog::OnAspectClicked()
{
    ReadFields();
    // Ticking the box takes the current fields' ratio, for example 640x480 gives 1.333, so later
    // edits keep that ratio and not the window's.
    if (m_nMaintainAspect && m_nHeight != 0)
        m_fAspectRatio = static_cast<float>(m_nWidth) / static_cast<float>(m_nHeight);
}

void CGLRenderDialog::OnOK()
{
    // The file text is read before the base class closes the dialog and runs the data exchange.
    if (m_FileEdit.GetSafeHwnd())
        m_FileEdit.GetWindowText(m_sFileName);
    CDialog::OnOK();
}
