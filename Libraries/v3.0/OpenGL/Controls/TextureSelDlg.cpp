// The "Texture Selector" dialog: its buttons, option menus, key colours,
// alpha sensitivity and caption.
#include "TextureSelDlg.h"

#include "QorImage.h"
#include "ResizeAnchors.h"
#include "TextureFileChoice.h"
#include "TextureSelResources.h"
#include "TextureSelText.h"

#include <vector>

BEGIN_MESSAGE_MAP(CTextureSelDlg, CResizingDialog)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_QOR_TEXSEL_OPEN, OnOpenTexture)
    ON_BN_CLICKED(IDC_QOR_TEXSEL_ORIGIN, OnSelectOrigin)
    ON_BN_CLICKED(IDC_QOR_TEXSEL_WHITE, OnWhiteKey)
    ON_BN_CLICKED(IDC_QOR_TEXSEL_BLACK, OnBlackKey)
    ON_EN_CHANGE(IDC_QOR_TEXSEL_ALPHA, OnChangeAlpha)
    ON_EN_KILLFOCUS(IDC_QOR_TEXSEL_ALPHA, OnKillFocusAlpha)
    ON_BN_CLICKED(IDC_QOR_TEXSEL_TILE, OnTile)
    ON_BN_CLICKED(IDC_QOR_TEXSEL_ZOOMIN, OnZoomIn)
    ON_BN_CLICKED(IDC_QOR_TEXSEL_ZOOMOUT, OnZoomOut)
    ON_BN_CLICKED(IDC_QOR_TEXSEL_COMPRESSION, OnCompression)
    ON_BN_CLICKED(IDC_QOR_TEXSEL_SCALE, OnScaleMethod)
    ON_BN_CLICKED(IDC_QOR_TEXSEL_MAXSIZE, OnMaximumSize)
    ON_BN_CLICKED(IDC_QOR_TEXSEL_DEPTH, OnColorDepth)
END_MESSAGE_MAP()

CTextureSelDlg::CTextureSelDlg(CWnd*)
    : CResizingDialog(IDD, nullptr), m_strAlpha("0"), m_nWorkingFlags(CQorImage::GetDefaultImageOptFlags())
{
    // The dialog template comes from the library's own resource module, not the application's.
    m_lpDialogTemplate = QorFindDialogTemplate(QorTextureSelResourceModule(), IDD);
    m_pParentWnd = nullptr;
    // The placeholder grows with the dialog, and OK and Cancel move with its bottom-right corner;
    // OnSize moves the preview onto the placeholder.
    SetControlInfo(IDC_QOR_TEXSEL_PLACEHOLDER, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);
    SetControlInfo(IDOK, ANCHOR_MOVE_X | ANCHOR_MOVE_Y);
    SetControlInfo(IDCANCEL, ANCHOR_MOVE_X | ANCHOR_MOVE_Y);
}

CTextureSelDlg::~CTextureSelDlg() = default;

// May run before the dialog window exists; the caption and exchange are then skipped, and the file
// path is only stored for the first exchange.
void CTextureSelDlg::SetTexture(CQorTextureInfo& info)
{
    m_Preview.SetImage(info);
    m_strFilePath = info.GetFilename().c_str();
    if (m_hWnd) {
        SetWindowText(m_strFilePath);
        UpdateData(FALSE);
    }
}

// The preview's description, including any file opened in the dialog.
CQorTextureInfo CTextureSelDlg::GetTexture() { return m_Preview.GetImage(); }

// Enabling also starts picking, and disabling leaves the picking flag set, though it shows only
// together with m_bOriginAllowed. The button is pressed only if it already exists; OnInitDialog
// sets it again from the flags.
void CTextureSelDlg::EnableOrigin(bool allowed)
{
    m_bOriginAllowed = allowed;
    m_bOriginPicking = true;
    m_Preview.SetOriginMode(allowed, allowed);
    if (m_btnOrigin.m_hWnd)
        m_btnOrigin.SetPressed(allowed);
}

void CTextureSelDlg::SetOrigin(CVec origin) { m_Preview.SetOrigin(origin); }
CVec CTextureSelDlg::GetOrigin() { return m_Preview.GetOrigin(); }

void CTextureSelDlg::DoDataExchange(CDataExchange* exchange)
{
    CResizingDialog::DoDataExchange(exchange);
    // Raised for the whole exchange, so the EN_CHANGE caused by writing m_strAlpha into the edit
    // is not taken as typing.
    m_bExchanging = true;
    try {
        DDX_Control(exchange, IDC_QOR_TEXSEL_OPEN, m_btnOpen);
        DDX_Control(exchange, IDC_QOR_TEXSEL_ORIGIN, m_btnOrigin);
        DDX_Control(exchange, IDC_QOR_TEXSEL_WHITE, m_btnWhite);
        DDX_Control(exchange, IDC_QOR_TEXSEL_BLACK, m_btnBlack);
        DDX_Control(exchange, IDC_QOR_TEXSEL_COMPRESSION, m_btnCompression);
        DDX_Control(exchange, IDC_QOR_TEXSEL_SCALE, m_btnScale);
        DDX_Control(exchange, IDC_QOR_TEXSEL_MAXSIZE, m_btnMaxSize);
        DDX_Control(exchange, IDC_QOR_TEXSEL_DEPTH, m_btnDepth);
        DDX_Control(exchange, IDC_QOR_TEXSEL_TILE, m_btnTile);
        DDX_Control(exchange, IDC_QOR_TEXSEL_ZOOMIN, m_btnZoomIn);
        DDX_Control(exchange, IDC_QOR_TEXSEL_ZOOMOUT, m_btnZoomOut);
        DDX_Control(exchange, IDC_QOR_TEXSEL_ALPHA_SPIN, m_Spin);
        DDX_Text(exchange, IDC_QOR_TEXSEL_ALPHA, m_strAlpha);
        // Runs after DDX_Control has attached the buttons, so their enable state can now be set.
        EnableKeyButtons();
        m_btnOrigin.EnableWindow(m_bOriginAllowed);
    } catch (...) {
        // A failed exchange ends quietly; the dialog stays as it is.
    }
    m_bExchanging = false;
}

// Key colours need colour pixels.
void CTextureSelDlg::EnableKeyButtons()
{
    // Depth is bytes per pixel, so only 3- or 4-byte pictures enable the white and black keys.
    const bool keyable = m_Preview.GetImage().GetDepth() >= 3;
    if (m_btnWhite.m_hWnd)
        m_btnWhite.EnableWindow(keyable);
    if (m_btnBlack.m_hWnd)
        m_btnBlack.EnableWindow(keyable);
}

// Returns an empty rectangle when the placeholder is missing. Otherwise it converts the
// placeholder's screen rectangle to dialog client coordinates.
CRect CTextureSelDlg::PlaceholderRect()
{
    CRect rect(0, 0, 0, 0);
    CWnd* placeholder = GetDlgItem(IDC_QOR_TEXSEL_PLACEHOLDER);
    if (placeholder) {
        placeholder->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

BOOL CTextureSelDlg::OnInitDialog()
{
    // The icons come from this library's module.
    HINSTANCE previous = QorGetResourceHandle();
    // The icons load from this library's resources, and the previous handle is put back before
    // returning.
    QorSetResourceHandle(QorTextureSelResourceModule());
    CResizingDialog::OnInitDialog();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

    CRect area = PlaceholderRect();
    // The preview sits exactly over the placeholder; OnSize keeps it there.
    m_Preview.Create("OpenGL", "OpenGL", WS_CHILD | WS_VISIBLE, area, this, IDC_QOR_TEXSEL_PREVIEW);

    struct SButton {
        CButtonST* m_pButton;
        int m_nIcon;
        const char* m_pszTip;
    };
    const SButton buttons[] = {
        {&m_btnOpen, IDI_QOR_TEXSEL_OPEN, "Open Texture"},
        {&m_btnOrigin, IDI_QOR_TEXSEL_ORIGIN, "Select Origin"},
        {&m_btnWhite, IDI_QOR_TEXSEL_WHITE, "Treat white as transparent"},
        {&m_btnBlack, IDI_QOR_TEXSEL_BLACK, "Treat black as transparent"},
        {&m_btnCompression, IDI_QOR_TEXSEL_COMPRESSION, "Texture Compression"},
        {&m_btnScale, IDI_QOR_TEXSEL_SCALE, "Scale Method"},
        {&m_btnMaxSize, IDI_QOR_TEXSEL_MAXSIZE, "Maximum Texture Size"},
        {&m_btnDepth, IDI_QOR_TEXSEL_DEPTH, "Color Depth"},
        {&m_btnTile, IDI_QOR_TEXSEL_TILE, "Tile Texture"},
        {&m_btnZoomIn, IDI_QOR_TEXSEL_ZOOMIN, "Zoom In"},
        {&m_btnZoomOut, IDI_QOR_TEXSEL_ZOOMOUT, "Zoom Out"},
    };
    for (const SButton& button : buttons) {
        button.m_pButton->SetIcon(button.m_nIcon);
        CString tip(button.m_pszTip);
        button.m_pButton->SetTooltipText(&tip, TRUE);
    }

    // The alpha spin runs 0..100 in steps of 1 from the start.
    m_Spin.SetRange(0, 100);
    UDACCEL accel{1, 1};
    m_Spin.SetAccel(1, &accel);

    // The buttons clip their painting against sibling windows.
    for (int id : {IDOK, IDCANCEL})
        if (CWnd* button = GetDlgItem(id))
            button->ModifyStyle(0, WS_CLIPSIBLINGS);

    m_btnOrigin.SetPressed(m_bOriginAllowed && m_bOriginPicking);
    // Starting in picking mode turns tiling off and disables the view buttons.
    if (m_bOriginAllowed && m_bOriginPicking) {
        m_bTile = false;
        ShowViewButtons();
    }
    QorSetResourceHandle(previous);
    return TRUE;
}

// Tile, Zoom In and Zoom Out: unpressed while picking, usable only without it.
void CTextureSelDlg::ShowViewButtons()
{
    // The same condition as the origin button's pressed state in OnInitDialog.
    const bool picking = m_bOriginAllowed && m_bOriginPicking;
    for (CButtonST* button : {&m_btnTile, &m_btnZoomIn, &m_btnZoomOut}) {
        if (!button->m_hWnd)
            continue;
        if (picking)
            button->SetPressed(false);
        button->EnableWindow(!picking);
    }
}

void CTextureSelDlg::OnSize(UINT type, int cx, int cy)
{
    CResizingDialog::OnSize(type, cx, cy);
    // Resizes can arrive before the dialog or the preview window exists.
    if (m_hWnd && m_Preview.m_hWnd) {
        CRect area = PlaceholderRect();
        m_Preview.MoveWindow(&area, TRUE);
    }
}

BOOL CTextureSelDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only notifications with code 1 refresh the caption, from the file name, texture memory and
    // zoom percent. Every notification is still passed on to the base class.
    if (header && header->code == 1) {
        const CQorTextureInfo& info = m_Preview.GetImage();
        SetWindowText(QorTextureSelCaption(info.GetFilename(), m_Preview.GetTextureMemory(),
                                           m_Preview.GetZoomPercent())
                          .c_str());
        // The first exposure's load tells the picture's depth only now.
        EnableKeyButtons();
    }
    return CResizingDialog::OnNotify(wParam, lParam, result);
}

void CTextureSelDlg::OnOpenTexture()
{
    std::string path;
    // The path is copied only when the preview loaded it, so a failed load keeps the previous name
    // and caption.
    if (QorAskTextureFile("", "", path) && path.size() > 3 && m_Preview.LoadImage(path)) {
        m_strFilePath = path.c_str();
        UpdateData(FALSE);
    }
    // Takes focus back after the file dialog and repaints the preview whatever the outcome.
    SetFocus();
    m_Preview.WindowForceUpdate(true);
}

void CTextureSelDlg::OnSelectOrigin()
{
    m_bOriginPicking = !m_bOriginPicking;
    // The preview turns tiling off when picking starts.
    if (m_bOriginPicking)
        m_bTile = false;
    ShowViewButtons();
    m_Preview.SetOriginMode(m_bOriginPicking, m_bOriginAllowed);
    m_btnOrigin.SetPressed(m_bOriginPicking);
    m_Preview.WindowForceUpdate(true);
}

void CTextureSelDlg::KeyColorChanged()
{
    m_btnWhite.SetPressed(m_bWhiteKey);
    m_btnBlack.SetPressed(m_bBlackKey);
    // At most one key is set, because each handler clears the other; with neither, transparency is
    // cleared.
    if (m_bWhiteKey)
        m_Preview.SetTransparentColor(255, 255, 255);
    else if (m_bBlackKey)
        m_Preview.SetTransparentColor(0, 0, 0);
    else
        m_Preview.ClearTransparency();
    // Reloads the picture so the new key colour takes effect.
    m_Preview.LoadWithTransparency();
}

void CTextureSelDlg::OnWhiteKey()
{
    m_bWhiteKey = !m_bWhiteKey;
    // Pressing one key releases the other; pressing the pressed key again clears both.
    if (m_bWhiteKey)
        m_bBlackKey = false;
    KeyColorChanged();
}

void CTextureSelDlg::OnBlackKey()
{
    m_bBlackKey = !m_bBlackKey;
    if (m_bBlackKey)
        m_bWhiteKey = false;
    KeyColorChanged();
}

void CTextureSelDlg::ApplyAlpha(bool rewrite)
{
    // Reads the edit text first, so the tolerance follows what the user typed. A rewrite then puts
    // the value actually used back into the edit.
    UpdateData(TRUE);
    const int tolerance = QorAlphaSensitivityFromText(std::string(m_strAlpha));
    m_Preview.SetTolerance(tolerance);
    if (rewrite) {
        m_strAlpha.Format("%d", tolerance);
        UpdateData(FALSE);
    }
}

void CTextureSelDlg::OnChangeAlpha()
{
    // Our own rewrite of the text is no user change.
    if (!m_bExchanging)
        ApplyAlpha(false);
}

void CTextureSelDlg::OnKillFocusAlpha() { ApplyAlpha(true); }

BOOL CTextureSelDlg::PreTranslateMessage(MSG* msg)
{
    CWnd* edit = GetDlgItem(IDC_QOR_TEXSEL_ALPHA);
    // Enter in the alpha edit applies and rewrites the value and is consumed, so it does not press
    // the dialog's default button. Other keys and windows go to the base class.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && HIWORD(GetDefID()) == DC_HASDEFID && edit &&
        msg->hwnd == edit->m_hWnd) {
        ApplyAlpha(true);
        return TRUE;
    }
    return CResizingDialog::PreTranslateMessage(msg);
}

void CTextureSelDlg::OnTile()
{
    m_bTile = !m_bTile;
    m_Preview.SetTile(m_bTile);
    // The dialog's own tiling flag drives both the preview and the button's pressed state.
    m_btnTile.SetPressed(m_bTile);
}

void CTextureSelDlg::OnZoomIn() { m_Preview.ZoomIn(); }
void CTextureSelDlg::OnZoomOut() { m_Preview.ZoomOut(); }

void CTextureSelDlg::ShowOptionMenu(CQorTextureOptionMenu::EMenu menu, int buttonId)
{
    std::vector<std::string> texts = CQorTextureOptionMenu::GetItems(menu, m_nWorkingFlags);
    std::vector<const char*> items;
    for (const std::string& text : texts)
        items.push_back(text.c_str());
    // The popup reads the item pointers up to the null entry; texts must outlive the popup.
    items.push_back(nullptr);
    CWinUPopupMenu popup(items.data());
    CRect rect(0, 0, 0, 0);
    if (CWnd* button = GetDlgItem(buttonId))
        button->GetWindowRect(&rect);
    const int choice = popup.Popup(m_hWnd, rect.left, rect.bottom);
    // A dismissed menu leaves the working flags and the preview untouched.
    if (choice < 0)
        return;
    // The working flags start as the image library's defaults and gather choices across all four
    // menus; each choice replaces only its own group.
    m_nWorkingFlags = CQorTextureOptionMenu::ApplyChoice(menu, m_nWorkingFlags, choice);
    m_Preview.SetImageOptFlags(m_nWorkingFlags);
}

void CTextureSelDlg::OnCompression() { ShowOptionMenu(CQorTextureOptionMenu::Compression, IDC_QOR_TEXSEL_COMPRESSION); }
void CTextureSelDlg::OnScaleMethod() { ShowOptionMenu(CQorTextureOptionMenu::ScaleMethod, IDC_QOR_TEXSEL_SCALE); }
void CTextureSelDlg::OnMaximumSize() { ShowOptionMenu(CQorTextureOptionMenu::MaximumSize, IDC_QOR_TEXSEL_MAXSIZE); }
void CTextureSelDlg::OnColorDepth() { ShowOptionMenu(CQorTextureOptionMenu::ColorDepth, IDC_QOR_TEXSEL_DEPTH); }

bool QorChooseTexture(CQorTextureInfo& info)
{
    CTextureSelDlg dialog(nullptr);
    dialog.SetTexture(info);
    if (dialog.DoModal() != IDOK)
        return false;
    // Only OK copies the dialog's description back; Cancel leaves info as it was.
    info = dialog.GetTexture();
    return true;
}
