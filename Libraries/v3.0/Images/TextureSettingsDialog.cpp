// The texture settings dialog: opens on the default flags, and on OK changes
// them group by group.
#include "TextureSettingsDialog.h"

#include "QorImage.h"

namespace {

// These are the control ids of template 1000. DoDataExchange reaches the controls by these
// numbers, so they must match the ids in g_Items.
enum {
    IDC_SIZE_1024 = 1000,
    IDC_SIZE_512 = 1001,
    IDC_SIZE_256 = 1002,
    IDC_SIZE_128 = 1003,
    IDC_SIZE_AVAILABLE = 1004,
    IDC_HIGH_COMPRESSION = 1005,
    IDC_LOW_COMPRESSION = 1006,
    IDC_NO_COMPRESSION = 1007,
    IDC_SCALE_NEAREST = 1008,
    IDC_SCALE_DOWN = 1009,
    IDC_SCALE_UP = 1010,
    IDC_BICUBIC = 1011,
    IDC_BILINEAR = 1012,
    IDC_BOX = 1013,
    IDC_NEAREST = 1014,
    IDC_GLU = 1015,
    IDC_MIPMAPS = 1016,
    IDC_MIPMAP_EXTENSION = 1017,
    IDC_LINEAR = 1018,
    IDC_COLOR_16 = 1020,
    IDC_COLOR_8 = 1021,
    IDC_APPLY_TO = 1022,
    IDC_COLOR_32 = 1023,
    IDC_REPORT_LOAD_INFO = 1024,
    IDC_POINT = 1025,
};

// WS_GROUP on the first button of each radio group ends the group before it. DDX_Radio counts
// buttons forward from its first id until the next WS_GROUP, so a button's place in g_Items is its
// choice number.
const DWORD kRadio = BS_AUTORADIOBUTTON;
const DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
const DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
// This id is given to labels and group boxes that no code addresses.
const UINT kNoId = 0xFFFF;

// Template 1000 in the template's order; a group starts at each WS_GROUP.
const SQorDialogItem g_Items[] = {
    {IDC_NO_COMPRESSION, "BUTTON", "No Compression", kFirstRadio, 13, 16, 71, 12},
    {IDC_HIGH_COMPRESSION, "BUTTON", "High Compression", kRadio, 13, 27, 71, 12},
    {IDC_LOW_COMPRESSION, "BUTTON", "Low Compression", kRadio, 13, 38, 71, 12},
    {IDC_SIZE_AVAILABLE, "BUTTON", "Maximum size available", kFirstRadio, 102, 18, 89, 10},
    {IDC_SIZE_1024, "BUTTON", "Maximum size = 1024", kRadio, 102, 28, 82, 10},
    {IDC_SIZE_512, "BUTTON", "Maximum size = 512", kRadio, 102, 39, 82, 10},
    {IDC_SIZE_256, "BUTTON", "Maximum size = 256", kRadio, 102, 50, 82, 10},
    {IDC_SIZE_128, "BUTTON", "Maximum size = 128", kRadio, 102, 61, 82, 10},
    {IDC_COLOR_32, "BUTTON", "32 - bit colors max", kFirstRadio, 207, 18, 96, 10},
    {IDC_COLOR_16, "BUTTON", "16 - bit colors max", kRadio, 207, 28, 96, 10},
    {IDC_COLOR_8, "BUTTON", "8 - bit colors max", kRadio | WS_DISABLED, 207, 39, 96, 10},
    {IDC_SCALE_UP, "BUTTON", "Scale Up", kFirstRadio, 13, 90, 61, 12},
    {IDC_SCALE_NEAREST, "BUTTON", "Scale Nearest", kRadio, 13, 100, 61, 12},
    {IDC_SCALE_DOWN, "BUTTON", "Scale Down", kRadio, 13, 111, 61, 12},
    {IDC_BICUBIC, "BUTTON", "Bicubic", kFirstRadio, 102, 101, 44, 10},
    {IDC_BILINEAR, "BUTTON", "Bilinear", kRadio, 102, 112, 44, 10},
    {IDC_BOX, "BUTTON", "Box", kRadio, 102, 123, 44, 10},
    {IDC_LINEAR, "BUTTON", "Linear", kRadio, 153, 91, 44, 10},
    {IDC_NEAREST, "BUTTON", "Nearest", kRadio, 153, 101, 44, 10},
    {IDC_POINT, "BUTTON", "Point", kRadio, 153, 112, 44, 10},
    {IDC_GLU, "BUTTON", "GLU", kRadio, 153, 123, 44, 10},
    {IDC_MIPMAPS, "BUTTON", "Mipmaps", kCheck | WS_GROUP, 225, 92, 43, 11},
    {IDC_MIPMAP_EXTENSION, "BUTTON", "Mipmap Extension", kCheck, 225, 102, 72, 11},
    {IDC_APPLY_TO, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 45, 144, 136, 81, 0, true},
    {IDC_REPORT_LOAD_INFO, "BUTTON", "Report image load info", kCheck, 7, 146, 123, 11, 0, true},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 207, 143, 50, 14},
    {IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 260, 143, 50, 14},
    {kNoId, "BUTTON", "Compression", BS_GROUPBOX, 7, 7, 83, 71},
    {kNoId, "BUTTON", "Image Scaling", BS_GROUPBOX, 7, 81, 201, 56},
    {kNoId, "STATIC", "Resample Method:", SS_LEFT, 83, 90, 60, 10},
    {kNoId, "BUTTON", "Texture size", BS_GROUPBOX, 96, 7, 100, 71},
    {kNoId, "BUTTON", "Options", BS_GROUPBOX, 219, 81, 91, 56},
    {kNoId, "BUTTON", "Color Depth", BS_GROUPBOX, 201, 7, 109, 71},
    {kNoId, "STATIC", "Apply to:", SS_LEFT, 7, 144, 33, 10, 0, true},
};

// The dialog is 317 by 164 dialog units with an 8-point font; the item count comes from the array,
// so it follows any change to g_Items.
const SQorDialogTemplate g_Template = {CTextureSettingsDialog::IDD,
                                       "Texture Settings",
                                       DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                       0,
                                       0,
                                       317,
                                       164,
                                       "MS Sans Serif",
                                       8,
                                       g_Items,
                                       sizeof(g_Items) / sizeof(g_Items[0])};

const SQorDialogTemplate* const g_Dialogs[] = {&g_Template};

// Registered when the library loads; needs no display.
const HINSTANCE g_hModule = [] {
    // This runs during static initialisation, before any dialog can be built; the handle it
    // returns is the one TextureSettingsDialog installs.
    SQorResourceModule module;
    module.m_pszName = "QorImages_v3.0";
    module.m_ppDialogs = g_Dialogs;
    module.m_nDialogs = 1;
    return QorRegisterResources(module);
}();

} // namespace

// Returns the handle kept at load, so calling it never registers again.
HINSTANCE QorImagesResourceModule() { return g_hModule; }

// CDialog looks IDD up in whichever resource module is current when the dialog is created.
CTextureSettingsDialog::CTextureSettingsDialog(CWnd* parent) : CDialog(IDD, parent) {}

// Only the seven flag choices are passed on; Apply to and Report load info play no part in the
// flag changes.
STextureSettingsChoices CTextureSettingsDialog::GetChoices() const
{
    STextureSettingsChoices choices;
    choices.m_nCompression = m_nCompression;
    choices.m_nSize = m_nSize;
    choices.m_nColorDepth = m_nColorDepth;
    choices.m_nScaling = m_nScaling;
    choices.m_nResampling = m_nResampling;
    choices.m_bMipmaps = m_bMipmaps;
    choices.m_bMipmapExtension = m_bMipmapExtension;
    return choices;
}

void CTextureSettingsDialog::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    // Each DDX_Radio names its group's first button, and the int holds the index of the checked
    // button counted from it, or -1 when none is checked.
    DDX_Radio(exchange, IDC_NO_COMPRESSION, m_nCompression);
    DDX_Radio(exchange, IDC_SIZE_AVAILABLE, m_nSize);
    DDX_Radio(exchange, IDC_COLOR_32, m_nColorDepth);
    DDX_Radio(exchange, IDC_SCALE_UP, m_nScaling);
    DDX_Radio(exchange, IDC_BICUBIC, m_nResampling);
    DDX_Check(exchange, IDC_MIPMAPS, m_bMipmaps);
    DDX_Check(exchange, IDC_MIPMAP_EXTENSION, m_bMipmapExtension);
    DDX_CBIndex(exchange, IDC_APPLY_TO, m_nApplyTo);
    DDX_Check(exchange, IDC_REPORT_LOAD_INFO, m_bReportLoadInfo);
}

BOOL CTextureSettingsDialog::OnInitDialog()
{
    // The members are filled before CDialog::OnInitDialog, whose data exchange copies them into
    // the controls; in the other order, the controls would open on the members' earlier values.
    STextureSettingsChoices choices = QorTextureSettingsFromFlags(CQorImage::GetDefaultImageOptFlags());
    m_nCompression = choices.m_nCompression;
    m_nSize = choices.m_nSize;
    m_nColorDepth = choices.m_nColorDepth;
    m_nScaling = choices.m_nScaling;
    m_nResampling = choices.m_nResampling;
    m_bMipmaps = choices.m_bMipmaps;
    m_bMipmapExtension = choices.m_bMipmapExtension;
    // Apply to opens on the first list entry, and Report load info opens unchecked, every time.
    m_nApplyTo = 0;
    m_bReportLoadInfo = 0;
    return CDialog::OnInitDialog();
}

void CTextureSettingsDialog::OnOK()
{
    // CDialog::OnOK reads the controls back into the members before the dialog ends, so the
    // changes below use what the user picked.
    CDialog::OnOK();
    // Each change goes to the shared default flags in the order QorTextureSettingsChanges lists
    // them.
    for (const STextureSettingsChange& change : QorTextureSettingsChanges(GetChoices()))
        CQorImage::ModifyDefaultImageOptFlags(change.m_nSet, change.m_nClear);
}

void TextureSettingsDialog()
{
    // The template is registered under this library's module rather than the application's, so the
    // handle is swapped in for DoModal and the caller's handle is put back afterwards.
    HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(QorImagesResourceModule());
    CTextureSettingsDialog dialog;
    dialog.DoModal();
    AfxSetResourceHandle(previous);
}
