// The minimal folder chooser; see DirectoryBrowse.h.
#include "DirectoryBrowse.h"

#include "QorFileDialog.h"
#include "QorFileDialogs.h"

// The path is both the folder the browser preselects and, after a choice, the result.
struct CDirectoryBrowse::SRecord {
    CString m_strTitle = "Select Directory";
    CString m_strPath;
};

CDirectoryBrowse::CDirectoryBrowse() : m_pRecord(new SRecord) {}

CDirectoryBrowse::~CDirectoryBrowse() { delete m_pRecord; }

void CDirectoryBrowse::SetTitle(const char* title) { m_pRecord->m_strTitle = title; }
void CDirectoryBrowse::SetInitialPath(CString& path) { m_pRecord->m_strPath = path; }
void CDirectoryBrowse::GetDirectory(CString& path) { path = m_pRecord->m_strPath; }

bool CDirectoryBrowse::DoModal()
{
    CoInitialize(nullptr);
    char display[MAX_PATH] = "";
    BROWSEINFOA info = {};
    info.pszDisplayName = display;
    info.lpszTitle = m_pRecord->m_strTitle.GetString();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = &QorBrowsePreselect;
    // An empty path passes 0, so QorBrowsePreselect gets no folder. Otherwise it gets the stored
    // path's buffer, which lives through the modal browse.
    info.lParam = m_pRecord->m_strPath.IsEmpty() ? 0 : reinterpret_cast<LPARAM>(m_pRecord->m_strPath.GetString());
    LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
    bool picked = false;
    if (chosen != nullptr) {
        char path[MAX_PATH];
        // When the choice has no file-system path, the stored path keeps its old value and false
        // is returned.
        if (SHGetPathFromIDListA(chosen, path)) {
            m_pRecord->m_strPath = path;
            picked = true;
        }
        // The shell's item list is freed whether or not its path could be read.
        CoTaskMemFree(chosen);
    }
    CoUninitialize();
    return picked;
}
