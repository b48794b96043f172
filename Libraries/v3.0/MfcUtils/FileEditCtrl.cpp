// The path field with its browse button; see FileEditCtrl.h.
#include "FileEditCtrl.h"

#include "FlatButtonDraw.h"
#include "QorUtilityFunctions.h"

#include <cstring>
#include <sys/stat.h>

#ifndef OUT_STRING_PRECIS
// These are defined only when the headers do not define them, so the CreateFont call below builds
// either way.
#define OUT_STRING_PRECIS 1
#endif
#ifndef CLIP_CHARACTER_PRECIS
#define CLIP_CHARACTER_PRECIS 1
#endif

// The button's left-button-up goes back to the field. The control handles its own size, focus and
// enable changes and the click of its button child (IDC_FEC_BUTTON) by OnBrowse.
BEGIN_MESSAGE_MAP(CFEButton, CButton)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CFileEditCtrl, CEdit)
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ENABLE()
    ON_BN_CLICKED(CFileEditCtrl::IDC_FEC_BUTTON, OnBrowse)
END_MESSAGE_MAP()

namespace {

// Preselects the field's folder when it exists, unless the owner put a callback of its own.
int CALLBACK PreselectExisting(HWND browser, UINT message, LPARAM, LPARAM data)
{
    // data is the lParam BrowseFolder sets: the field's text. It is selected only once the browser
    // is initialized and stat finds the path, and TRUE tells the browser that lParam is a path
    // string.
    const char* path = reinterpret_cast<const char*>(data);
    struct stat info;
    if (message == BFFM_INITIALIZED && path != nullptr && path[0] != '\0' && ::stat(path, &info) == 0)
        SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, data);
    return 0;
}

} // namespace

void CFEButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    QorDrawBrowseButton(item->hDC, item->rcItem, (item->itemState & ODS_SELECTED) != 0,
                        (item->itemState & ODS_DISABLED) != 0);
}

void CFEButton::OnLButtonUp(UINT flags, CPoint point)
{
    // The base handler runs first so the click still reaches the button. The field's OnSetFocus
    // then passes the focus on to its inner edit.
    CButton::OnLButtonUp(flags, point);
    // The focus goes back to the field.
    if (CWnd* container = GetParent())
        container->SetFocus();
}

CFileEditCtrl::CFileEditCtrl() { m_szPath[0] = '\0'; }

CFileEditCtrl::~CFileEditCtrl()
{
    delete m_pFileDialog;
    delete m_pBrowseInfo;
}

BOOL CFileEditCtrl::Create(UINT controlId, CDialog* dialog, bool folder)
{
    // The dialog's window must exist, since the placeholder is looked up in it and the field
    // becomes its child.
    if (dialog == nullptr || dialog->m_hWnd == nullptr)
        return FALSE;
    CRect rect(10, 10, 300, 30);
    if (CWnd* placeholder = dialog->GetDlgItem(static_cast<int>(controlId))) {
        placeholder->GetWindowRect(&rect);
        dialog->ScreenToClient(&rect);
        placeholder->ShowWindow(SW_HIDE);
    }
    m_bFolder = folder;
    // FEC_FOLDER marks folder mode in the outer window's style as well as in m_bFolder.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | ES_AUTOHSCROLL | (folder ? FEC_FOLDER : 0u);
    // The field takes the placeholder's id, so the dialog's own ids (OK is 1) stay theirs.
    if (!CWnd::CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(0, LoadCursorA(nullptr, IDC_ARROW)), "", style, rect,
                        dialog, controlId))
        return FALSE;
    // Only visibility, disabled state, alignment and case bits pass to the inner edit, which does
    // the text work.
    DWORD kept = style & (WS_VISIBLE | WS_DISABLED | ES_LEFT | ES_CENTER | ES_RIGHT | ES_UPPERCASE | ES_LOWERCASE);
    CRect client;
    GetClientRect(&client);
    // The button is a square of the client height at the right end, and the edit fills the rest.
    // With a 200×20 client, the edit spans 0–180 and the button 180–200.
    m_Edit.Create(kept | WS_CHILD | WS_CLIPSIBLINGS | ES_READONLY | ES_AUTOHSCROLL,
                  CRect(0, 0, std::max(0, client.Width() - client.Height()), client.Height()), this, IDC_FEC_EDIT);
    m_Button.Create("", (style & (WS_VISIBLE | WS_DISABLED)) | WS_CHILD | WS_CLIPSIBLINGS | BS_OWNERDRAW,
                    CRect(std::max(0, client.Width() - client.Height()), 0, client.Width(), client.Height()), this,
                    IDC_FEC_BUTTON);
    // 9-point MS Sans Serif at the screen's resolution.
    HDC screen = ::GetDC(nullptr);
    // Without a screen DC, 96 is assumed: -(96 × 9 / 72) is -12, and a negative height asks for
    // that character height.
    int logicalY = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr)
        ::ReleaseDC(nullptr, screen);
    m_Font.CreateFont(-(logicalY * 9 / 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_STRING_PRECIS,
                      CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif");
    m_Edit.SetFont(&m_Font);
    if (folder) {
        // Folder mode allocates only the browse info and file mode only the dialog, so the
        // destructor deletes one real object and one null.
        m_pBrowseInfo = new BROWSEINFOA();
        m_pBrowseInfo->hwndOwner = m_hWnd;
        m_pBrowseInfo->pszDisplayName = m_szPath;
        m_pBrowseInfo->lpszTitle = "Browse for Folder";
        m_pBrowseInfo->ulFlags = BIF_RETURNONLYFSDIRS;
    } else {
        m_pFileDialog = new CQorFileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, this);
    }
    return TRUE;
}

// Text calls go to the inner edit, not the outer window.
void CFileEditCtrl::SetWindowText(LPCSTR text) { m_Edit.SetWindowText(text); }
void CFileEditCtrl::GetWindowText(CString& text) const { m_Edit.GetWindowText(text); }
int CFileEditCtrl::GetWindowText(LPSTR text, int count) const { return m_Edit.GetWindowText(text, count); }
int CFileEditCtrl::GetWindowTextLength() const { return m_Edit.GetWindowTextLength(); }
void CFileEditCtrl::SetFont(CFont* font, BOOL redraw) { m_Edit.SetFont(font, redraw); }

OPENFILENAMEA* CFileEditCtrl::GetOpenFileName() { return m_pFileDialog != nullptr ? &m_pFileDialog->m_ofn : nullptr; }
BROWSEINFOA* CFileEditCtrl::GetBrowseInfo() { return m_pBrowseInfo; }

POSITION CFileEditCtrl::GetStartPosition()
{
    return m_pFileDialog != nullptr ? m_pFileDialog->GetStartPosition() : nullptr;
}

CString CFileEditCtrl::GetNextPathName(POSITION& position)
{
    return m_pFileDialog != nullptr ? m_pFileDialog->GetNextPathName(position) : CString();
}

void CFileEditCtrl::OnSize(UINT type, int cx, int cy)
{
    CEdit::OnSize(type, cx, cy);
    // The same split as in Create is kept on every resize. The children may not exist yet when the
    // first size message arrives.
    if (m_Edit.m_hWnd != nullptr)
        m_Edit.MoveWindow(0, 0, std::max(0, cx - cy), cy);
    if (m_Button.m_hWnd != nullptr)
        m_Button.MoveWindow(std::max(0, cx - cy), 0, cy, cy);
}

void CFileEditCtrl::OnSetFocus(CWnd*)
{
    if (m_Edit.m_hWnd != nullptr)
        m_Edit.SetFocus();
}

void CFileEditCtrl::OnEnable(BOOL enable)
{
    if (m_Edit.m_hWnd != nullptr)
        m_Edit.EnableWindow(enable);
    if (m_Button.m_hWnd != nullptr)
        m_Button.EnableWindow(enable);
}

void CFileEditCtrl::OnBrowse() { Browse(); }

void CFileEditCtrl::Browse()
{
    if (m_bFolder)
        BrowseFolder();
    else
        BrowseFile();
}

void CFileEditCtrl::NotifyParent()
{
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return;
    // The parent gets code 1 with the control's own id, which is the placeholder's id.
    NMHDR header = {};
    header.hwndFrom = m_hWnd;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    header.code = 1;
    parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&header));
}

void CFileEditCtrl::BrowseFolder()
{
    CString current;
    GetWindowText(current);
    // PreselectExisting is installed only when the owner has set no callback of its own. lParam
    // points into current, which lives until this method returns, past the modal browse.
    if (m_pBrowseInfo->lpfn == nullptr || m_pBrowseInfo->lpfn == &PreselectExisting) {
        m_pBrowseInfo->lpfn = &PreselectExisting;
        m_pBrowseInfo->lParam = reinterpret_cast<LPARAM>(current.GetString());
    }
    // The shell writes the folder's name here; ours to keep while it works.
    char display[MAX_PATH] = "";
    char* ownerDisplay = m_pBrowseInfo->pszDisplayName;
    // The shell writes the display name into a local buffer; the owner's pointer is put back after
    // the browse.
    m_pBrowseInfo->pszDisplayName = display;
    LPITEMIDLIST chosen = SHBrowseForFolderA(m_pBrowseInfo);
    m_pBrowseInfo->pszDisplayName = ownerDisplay;
    if (chosen == nullptr)
        return;
    char path[MAX_PATH];
    BOOL found = SHGetPathFromIDListA(chosen, path);
    // The item list is freed before the result is checked, so it is released on every path.
    CoTaskMemFree(chosen);
    // A path too long for the field's buffer changes nothing.
    if (!found)
        return;
    std::memcpy(m_szPath, path, sizeof(m_szPath));
    SetWindowText(m_szPath);
    NotifyParent();
}

void CFileEditCtrl::BrowseFile()
{
    CString current;
    GetWindowText(current);
    // The folder string is kept in a member so that lpstrInitialDir still points at live text
    // while the dialog runs.
    m_sInitialFolder = QorUGetFolderPart(current.GetString());
    m_pFileDialog->m_ofn.lpstrInitialDir = m_sInitialFolder.c_str();
    if (m_pFileDialog->DoModal() != IDOK)
        return;
    std::string joined;
    POSITION position = m_pFileDialog->GetStartPosition();
    // Several chosen files are joined as "C:\d\a.txt; C:\d\b.txt"; one file gives its path alone.
    while (position != nullptr) {
        if (!joined.empty())
            joined += "; ";
        joined += m_pFileDialog->GetNextPathName(position).GetString();
    }
    SetWindowText(joined.c_str());
    NotifyParent();
}
