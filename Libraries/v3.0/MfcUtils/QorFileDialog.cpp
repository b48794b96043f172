// The file dialog and folder chooser; see QorFileDialog.h. Filter
// conversion, selection walk and path parts are in FileDialogParts.
#include "QorFileDialog.h"

#include "FileDialogParts.h"

#include <cstring>

namespace {

// Centres the explorer dialog over the main window when it is ready, kept
// inside the desktop.
UINT_PTR CentringHook(HWND hookDialog, UINT message, WPARAM, LPARAM lParam)
{
    // Every path returns 0, so the dialog's default handling goes on; the move happens once, when
    // CDN_INITDONE arrives.
    if (message != WM_NOTIFY || reinterpret_cast<NMHDR*>(lParam)->code != CDN_INITDONE)
        return 0;
    CWnd* main = AfxGetMainWnd();
    // The hook gets the child dialog; the visible explorer frame is its parent, so the parent is
    // moved.
    HWND frame = GetParent(hookDialog);
    if (main == nullptr || main->m_hWnd == nullptr || frame == nullptr)
        return 0;
    CRect mainRect, dialog, desktop;
    main->GetWindowRect(&mainRect);
    GetWindowRect(frame, &dialog);
    desktop.SetRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    // Example: a main window from 100 to 900 with a 400-wide dialog gives x = 100 + 400 - 200 =
    // 300.
    int x = mainRect.left + mainRect.Width() / 2 - dialog.Width() / 2;
    int y = mainRect.top + mainRect.Height() / 2 - dialog.Height() / 2;
    // The left and top edges are held 5 pixels in, but the right and bottom checks run after these
    // and take precedence.
    if (x <= 0)
        x = 5;
    if (y <= 0)
        y = 5;
    if (x + dialog.Width() >= desktop.right)
        x = desktop.right - dialog.Width() - 5;
    if (y + dialog.Height() >= desktop.bottom)
        y = desktop.bottom - dialog.Height() - 5;
    SetWindowPos(frame, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return 0;
}

// The member pointer selects which field of the split path is returned.
CString Part(const char* path, std::string SQorPathParts::*part)
{
    SQorPathParts parts = QorSplitPath(path);
    return CString((parts.*part).c_str());
}

} // namespace

int CALLBACK QorBrowsePreselect(HWND browser, UINT message, LPARAM, LPARAM data)
{
    // TRUE tells the browser that data is a path string; a null data pointer means no
    // preselection.
    if (message == BFFM_INITIALIZED && data != 0)
        SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, data);
    return 0;
}

CQorFileDialog::CQorFileDialog(BOOL open, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags, LPCSTR filter,
                               CWnd* parent)
    : m_bOpenFileDialog(open)
{
    std::memset(&m_ofn, 0, sizeof(m_ofn));
    m_szFileName[0] = m_szFileTitle[0] = m_szFolder[0] = '\0';
    m_sFilter = QorConvertFilter(filter);
    if (fileName != nullptr) {
        // strncpy does not terminate a name of 259 bytes or more, so the last byte is set by hand.
        std::strncpy(m_szFileName, fileName, kBufferSize - 1);
        m_szFileName[kBufferSize - 1] = '\0';
    }
    m_ofn.lpstrDefExt = defaultExtension;
    m_ofn.lpfnHook = &CentringHook;
    // The hook gets CDN_INITDONE only with both OFN_ENABLEHOOK and OFN_EXPLORER set, so these are
    // added to the caller's flags.
    m_ofn.Flags = flags | OFN_ENABLEHOOK | OFN_EXPLORER | OFN_ENABLESIZING;
    // The owner falls back from the parent to the main window and then to the desktop.
    CWnd* owner = parent != nullptr ? parent : AfxGetMainWnd();
    if (owner == nullptr)
        owner = CWnd::GetDesktopWindow();
    m_ofn.hwndOwner = owner != nullptr ? owner->m_hWnd : nullptr;
    // Points the record at this object's buffers and filter string; every constructor and the
    // assignment need this.
    PointAtOwnBuffers();
}

CQorFileDialog::CQorFileDialog()
{
    std::memset(&m_ofn, 0, sizeof(m_ofn));
    m_szFileName[0] = m_szFileTitle[0] = m_szFolder[0] = '\0';
    PointAtOwnBuffers();
}

// Members are default-built first, so the assignment starts from an empty filter string.
CQorFileDialog::CQorFileDialog(const CQorFileDialog& other) { *this = other; }

CQorFileDialog& CQorFileDialog::operator=(const CQorFileDialog& other)
{
    if (this == &other)
        return *this;
    // The raw copy carries pointers into the other object's buffers; PointAtOwnBuffers below
    // repoints them.
    m_ofn = other.m_ofn;
    m_bOpenFileDialog = other.m_bOpenFileDialog;
    std::memcpy(m_szFileName, other.m_szFileName, kBufferSize);
    std::memcpy(m_szFileTitle, other.m_szFileTitle, kBufferSize);
    std::memcpy(m_szFolder, other.m_szFolder, kBufferSize);
    m_sFilter = other.m_sFilter;
    // A filter the caller put in the record himself stays his.
    bool ownFilter = other.m_ofn.lpstrFilter == other.m_sFilter.c_str() || other.m_ofn.lpstrFilter == nullptr;
    PointAtOwnBuffers();
    if (!ownFilter)
        m_ofn.lpstrFilter = other.m_ofn.lpstrFilter;
    return *this;
}

CQorFileDialog::~CQorFileDialog() {}

void CQorFileDialog::PointAtOwnBuffers()
{
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = kBufferSize;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = kBufferSize;
    m_ofn.lpstrFilter = m_sFilter.empty() ? nullptr : m_sFilter.c_str();
}

int CQorFileDialog::DoModal()
{
    // The size is set on every call, so a record copied or edited by the caller still has it.
    m_ofn.lStructSize = sizeof(OPENFILENAMEA);
    char before[kBufferSize];
    // A copy of the name buffer, put back when the selection did not fit.
    std::memcpy(before, m_szFileName, kBufferSize);
    BOOL chosen = m_bOpenFileDialog ? GetOpenFileNameA(&m_ofn) : GetSaveFileNameA(&m_ofn);
    if (!chosen) {
        // A selection that did not fit leaves the size it needs at the start: keep what was there.
        if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
            std::memcpy(m_szFileName, before, kBufferSize);
        return IDCANCEL;
    }
    return IDOK;
}

CString CQorFileDialog::GetPathName() const { return CString(m_szFileName, kBufferSize); }
CString CQorFileDialog::GetFileName() const { return CString(m_szFileTitle, kBufferSize); }
CString CQorFileDialog::GetFileTitle() const { return Part(GetPathName(), &SQorPathParts::m_sTitle); }
CString CQorFileDialog::GetFileExt() const { return Part(GetPathName(), &SQorPathParts::m_sExtension); }
CString CQorFileDialog::GetFileDrive() const { return Part(GetPathName(), &SQorPathParts::m_sDrive); }

CString CQorFileDialog::GetFileDir() const
{
    SQorPathParts parts = QorSplitPath(GetPathName().GetString());
    return CString((parts.m_sDrive + parts.m_sFolder).c_str());
}

POSITION CQorFileDialog::GetStartPosition() const
{
    // A position is a pointer into the name buffer, and the walk begins at its start.
    return reinterpret_cast<POSITION>(const_cast<char*>(m_szFileName));
}

CString CQorFileDialog::GetNextPathName(POSITION& position) const
{
    if (position == nullptr)
        return CString();
    // Converts the position back to an offset, so QorNextPathName works on the buffer and the
    // offset alone.
    size_t offset = static_cast<size_t>(reinterpret_cast<const char*>(position) - m_szFileName);
    // The walk reads no more than the smaller of the record's size and the real buffer.
    size_t size = std::min<size_t>(m_ofn.nMaxFile, kBufferSize);
    std::string path;
    bool ok = QorNextPathName(m_szFileName, size, (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0,
                              (m_ofn.Flags & OFN_EXPLORER) != 0, offset, path);
    // An offset of npos ends the walk: the position becomes null.
    position = offset == std::string::npos ? nullptr
                                           : reinterpret_cast<POSITION>(const_cast<char*>(m_szFileName) + offset);
    return ok ? CString(path.c_str()) : CString();
}

int CQorFileDialog::SelectFolder(LPCSTR title, LPCSTR initialFolder, UINT flags, CWnd* parent)
{
    IMalloc* allocator = nullptr;
    // The shell allocator is needed to free the item list the browser returns.
    if (SHGetMalloc(&allocator) != S_OK || allocator == nullptr)
        return IDCANCEL;
    char display[kBufferSize] = "";
    BROWSEINFOA info = {};
    info.hwndOwner = parent != nullptr ? parent->m_hWnd : nullptr;
    info.pszDisplayName = display;
    info.lpszTitle = title;
    info.ulFlags = flags | BIF_NEWDIALOGSTYLE;
    info.lpfn = &QorBrowsePreselect;
    // The initial folder reaches QorBrowsePreselect as its data argument.
    info.lParam = reinterpret_cast<LPARAM>(initialFolder);
    LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
    if (chosen == nullptr)
        return IDCANCEL;
    char path[MAX_PATH];
    BOOL found = SHGetPathFromIDListA(chosen, path);
    // The item list is freed whether or not a path could be made from it.
    allocator->Free(chosen);
    if (!found)
        return IDCANCEL;
    // The whole buffer is copied, the terminator included; m_szFolder changes only on success.
    std::memcpy(m_szFolder, path, kBufferSize);
    return IDOK;
}

CString CQorFileDialog::GetSelectedFolder() const { return CString(m_szFolder, kBufferSize); }
