// CCommonDialog and CFileDialog.
#include "QorMfcFileDialog.h"

#include "QorMfcApp.h"

#include <cstring>
#include <string>
#include <vector>

// Runs the common open or save dialog and attaches this object to the dialog's child window while
// it is up. DoModal puts a hook and the Explorer flag into the OPENFILENAMEA record and publishes
// this object in a thread-local pointer. On WM_INITDIALOG the hook subclasses the child window and
// calls OnInitDialog. While the dialog is open, the name and folder getters ask the parent dialog
// through CommDlg_OpenSave messages; afterwards they read the record's buffers. CDN_ notifications
// go to overridable handlers, and GetStartPosition with GetNextPathName walk the NUL-separated
// multiple-selection result.
IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

namespace {
// Thread-local, so dialogs started on different threads never see each other's object; it is
// non-null only while DoModal waits in the Open or Save call.
thread_local CFileDialog* t_pStarting = nullptr;

// Keeps the trailing separator: "C:\a\b.txt" gives "C:\a\", and a path with no slash gives an
// empty string.
std::string FolderPart(const std::string& path)
{
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
} // namespace

// Template id 0, because the common dialog builds its own window.
CCommonDialog::CCommonDialog(CWnd* parent) : CDialog(static_cast<UINT>(0), parent) {}

void CCommonDialog::OnOK()
{
    // If data exchange fails, the dialog stays open; otherwise Default passes the command to the
    // window's original procedure.
    if (!UpdateData(TRUE))
        return;
    Default();
}

void CCommonDialog::OnCancel()
{
    Default();
}

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExtension, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent, DWORD, BOOL)
    : CCommonDialog(parent), m_bOpenFileDialog(openFileDialog)
{
    std::memset(&m_ofn, 0, sizeof(m_ofn));
    std::memset(m_szFileTitle, 0, sizeof(m_szFileTitle));
    std::memset(m_szFileName, 0, sizeof(m_szFileName));
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof(m_szFileName);
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof(m_szFileTitle);
    m_ofn.Flags = flags | OFN_ENABLEHOOK | OFN_EXPLORER;
    m_ofn.hInstance = AfxGetResourceHandle();
    if (defaultExtension) {
        m_strDefExt = defaultExtension;
        // m_strDefExt is a member, so the pointer stored in the record stays valid for the
        // object's lifetime.
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (fileName)
        std::strncpy(m_szFileName, fileName, sizeof(m_szFileName) - 1);
    if (filter) {
        // "a|b|c|d||": the bars become the record's NUL characters.
        m_strFilter = filter;
        m_sFilterPairs = filter;
        for (char& ch : m_sFilterPairs)
            if (ch == '|')
                ch = '\0';
        // Adds the double NUL that ends the list, so "Text|*.txt|" becomes "Text\0*.txt\0\0\0";
        // lpstrFilter points into this member, so changing it later would leave the pointer
        // dangling.
        m_sFilterPairs += std::string(2, '\0');
        m_ofn.lpstrFilter = m_sFilterPairs.c_str();
    }
}

UINT_PTR CFileDialog::HookProcedure(HWND child, UINT message, WPARAM, LPARAM)
{
    // Returns 0 for other messages so that the dialog handles them itself.
    if (message != WM_INITDIALOG)
        return 0;
    CFileDialog* dialog = t_pStarting;
    // With no object waiting, the hook still returns TRUE for WM_INITDIALOG.
    if (!dialog)
        return TRUE;
    // From now on the object is the child dialog.
    dialog->SubclassWindow(child);
    return dialog->OnInitDialog();
}

INT_PTR CFileDialog::DoModal()
{
    // PreModal supplies the owner window.
    m_ofn.hwndOwner = PreModal();
    // Set again in case Flags were changed after construction; without them the hook would not be
    // called.
    m_ofn.Flags |= OFN_ENABLEHOOK | OFN_EXPLORER;
    m_ofn.lpfnHook = &CFileDialog::HookProcedure;
    // The previous value is restored afterwards, so a dialog opened from inside another's handlers
    // hands the pointer back to the outer one.
    CFileDialog* previous = t_pStarting;
    t_pStarting = this;
    BOOL chosen = m_bOpenFileDialog ? GetOpenFileNameA(&m_ofn) : GetSaveFileNameA(&m_ofn);
    t_pStarting = previous;
    // The child window is gone once the call returns, so the handle is released before PostModal
    // runs.
    if (m_hWnd)
        Detach();
    PostModal();
    return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    // m_hWnd is set only between the hook's subclassing and Detach, and its parent is the Explorer
    // dialog that answers these messages; a reply of 0 or less falls back to the record's buffer.
    if (m_hWnd && ::GetParent(m_hWnd)) {
        char path[4096] = {};
        if (CommDlg_OpenSave_GetFilePath(::GetParent(m_hWnd), path, sizeof(path)) > 0)
            return CString(path);
    }
    return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const
{
    if (m_hWnd && ::GetParent(m_hWnd)) {
        char name[4096] = {};
        if (CommDlg_OpenSave_GetSpec(::GetParent(m_hWnd), name, sizeof(name)) > 0)
            return CString(name);
    }
    // The title buffer is used next, and the path after its last separator is used last.
    if (m_ofn.lpstrFileTitle && m_ofn.lpstrFileTitle[0])
        return CString(m_ofn.lpstrFileTitle);
    std::string path = static_cast<const char*>(GetPathName());
    size_t slash = path.find_last_of("/\\");
    return CString(slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1);
}

CString CFileDialog::GetFileExt() const
{
    std::string name = static_cast<const char*>(GetFileName());
    size_t dot = name.find_last_of('.');
    // Takes the text after the last dot: "a.tar.gz" gives "gz", and a name with no dot gives an
    // empty string.
    return dot == std::string::npos ? CString() : CString(name.c_str() + dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    std::string name = static_cast<const char*>(GetFileName());
    size_t dot = name.find_last_of('.');
    // substr with npos keeps the whole name when there is no dot: "report.txt" gives "report", and
    // "README" stays "README".
    return CString(name.substr(0, dot).c_str());
}

CString CFileDialog::GetFolderPath() const
{
    if (m_hWnd && ::GetParent(m_hWnd)) {
        char folder[4096] = {};
        if (CommDlg_OpenSave_GetFolderPath(::GetParent(m_hWnd), folder, sizeof(folder)) > 0)
            return CString(folder);
    }
    std::string folder = FolderPart(static_cast<const char*>(GetPathName()));
    // Strips the trailing separator but keeps a one-character root: "C:\a\" becomes "C:\a", and
    // "/" stays "/".
    if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return CString(folder.c_str());
}

POSITION CFileDialog::GetStartPosition() const
{
    // The walk starts at the buffer itself, which GetNextPathName treats as its first call.
    return reinterpret_cast<POSITION>(m_ofn.lpstrFile);
}

CString CFileDialog::GetNextPathName(POSITION& position) const
{
    const char* buffer = m_ofn.lpstrFile;
    const char* at = reinterpret_cast<const char*>(position);
    // Cleared first, so every early return ends the walk.
    position = nullptr;
    if (!at || !buffer || at < buffer || at >= buffer + m_ofn.nMaxFile)
        return CString();
    // Every read stays inside the caller's buffer, ended or not.
    const char* end = buffer + m_ofn.nMaxFile;
    // strnlen keeps each read within the buffer even if no NUL is found.
    auto text = [end](const char* from) { return std::string(from, strnlen(from, static_cast<size_t>(end - from))); };
    auto next = [end](const char* from, size_t length) -> const char* {
        const char* after = from + length + 1;
        // Null at the end of the buffer or at the empty string that ends the list.
        return after < end && *after ? after : nullptr;
    };
    std::string folder = text(buffer);
    if (at == buffer) {
        // A single file, or no multiple selection: the whole text.
        at = (m_ofn.Flags & OFN_ALLOWMULTISELECT) ? next(buffer, folder.size()) : nullptr;
        if (!at)
            return CString(folder.c_str());
    }
    std::string name = text(at);
    position = reinterpret_cast<POSITION>(const_cast<char*>(next(at, name.size())));
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return CString((folder + name).c_str());
}

void CFileDialog::SetTemplate(UINT templateId)
{
    // MAKEINTRESOURCEA turns the numeric id into the pointer form that lpTemplateName takes.
    SetTemplate(MAKEINTRESOURCEA(templateId));
}

void CFileDialog::SetTemplate(const char* templateName)
{
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = templateName;
    m_ofn.hInstance = AfxGetResourceHandle();
}

void CFileDialog::SetControlText(int id, const char* text)
{
    // These helpers act only while the dialog is open; with no handle they do nothing.
    if (m_hWnd)
        CommDlg_OpenSave_SetControlText(::GetParent(m_hWnd), id, text);
}

void CFileDialog::HideControl(int id)
{
    if (m_hWnd)
        CommDlg_OpenSave_HideControl(::GetParent(m_hWnd), id);
}

void CFileDialog::SetDefExt(const char* extension)
{
    if (m_hWnd)
        CommDlg_OpenSave_SetDefExt(::GetParent(m_hWnd), extension);
}

BOOL CFileDialog::OnFileNameOK()
{
    // OnNotify stores this value in *result for CDN_FILEOK; subclasses override it.
    return FALSE;
}

// Empty hooks that subclasses override for the matching CDN_ notifications.
void CFileDialog::OnInitDone() {}
void CFileDialog::OnFileNameChange() {}
void CFileDialog::OnFolderChange() {}
void CFileDialog::OnTypeChange() {}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // A null header is reported as not handled.
    if (!header)
        return FALSE;
    switch (header->code) {
    case CDN_INITDONE:
        OnInitDone();
        return TRUE;
    case CDN_SELCHANGE:
        OnFileNameChange();
        return TRUE;
    case CDN_FOLDERCHANGE:
        OnFolderChange();
        return TRUE;
    case CDN_TYPECHANGE:
        OnTypeChange();
        return TRUE;
    case CDN_FILEOK:
        if (result)
            *result = OnFileNameOK();
        return TRUE;
    default:
        // Other notification codes go to the base class.
        return CCommonDialog::OnNotify(wParam, lParam, result);
    }
}
