// SHBrowseForFolderA: a modal dialog of the layer with a folder tree, the
// title text, a status line and an edit box on request, and the callback's
// BFFM_ messages; item lists, the shell allocator and COM's start and end.
#include "QorFileDialogs.h"

#include "QorMfcResources.h"
#include "QorToolkit.h"
#include "QorWindowClasses.h"
#include "QorWindowLayer.h"

#include <wx/defs.h>
#include <wx/dirctrl.h>
#include <wx/treectrl.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <sys/stat.h>

// Variable-length record: QorItemIdListFromPath allocates room past m_szPath for the whole folder
// path, and SHGetPathFromIDListA refuses any list whose first four bytes are not "QIL" with its
// NUL.
struct QorItemIdList {
    char m_szMagic[4]; // "QIL"
    char m_szPath[1];  // the folder, NUL-terminated
};

namespace {

const char g_szTreeClass[] = "QorFolderTree";
// Private message the tree sends its parent, the browse dialog, when its selection changes.
const UINT g_uTreeChanged = WM_USER + 0x7E20;
// Private message BrowseProc posts to itself so the hook's answer is applied only after
// WM_INITDIALOG and BFFM_INITIALIZED have finished.
const UINT g_uApplyAnswer = WM_USER + 0x7E21;
const int g_nTree = 0x3741;
const int g_nTitle = 0x3742;
const int g_nStatus = 0x3743;
const int g_nEdit = 0x3744;

QorFolderBrowserHook g_pHook = nullptr;

// State of one SHBrowseForFolderA call, living on its stack for the whole modal loop; m_sChosen
// stays empty unless OK or an applied answer ends the dialog.
struct SBrowse {
    BROWSEINFOA* m_pInfo = nullptr;
    HWND m_hDialog = nullptr;
    std::string m_sChosen;
    bool m_bAnswered = false;
    std::string m_sAnswer;
    std::string m_sStart;
};

// The tree is made showing this folder first; it tells its parent of changes.
thread_local std::string t_sNextFolder;

// Per-window state of a tree control; m_hNotify is the parent that gets g_uTreeChanged.
struct STree : CQorControlState {
    HWND m_hNotify = nullptr;
};

wxGenericDirCtrl* Tree(HWND tree)
{
    return QorNative<wxGenericDirCtrl>(tree);
}

// Window-class factory for the tree: it opens at t_sNextFolder, so SHBrowseForFolderA must set
// that folder before it creates the dialog.
wxWindow* MakeTree(SQorWindow& window, wxWindow* parent)
{
    auto* tree = new wxGenericDirCtrl(parent, wxID_ANY, wxString::FromUTF8(t_sNextFolder.c_str()), wxDefaultPosition,
                                      wxDefaultSize, wxDIRCTRL_DIR_ONLY | wxBORDER_SUNKEN);
    auto state = std::make_unique<STree>();
    state->m_hNotify = window.m_hParent;
    window.m_pState = std::move(state);
    HWND handle = window.m_hWnd;
    // The handler looks the window record up by handle on each event, so it sends nothing once the
    // record or its state is gone.
    tree->Bind(wxEVT_DIRCTRL_SELECTIONCHANGED, [handle](wxTreeEvent& event) {
        event.Skip();
        SQorWindow* record = QorWindow(handle);
        if (record && record->m_pState && static_cast<STree&>(*record->m_pState).m_hNotify)
            QorSendMessage(static_cast<STree&>(*record->m_pState).m_hNotify, g_uTreeChanged, 0, 0);
    });
    return tree;
}

// Asking for arrows and characters keeps those keys in the tree rather than letting the dialog use
// them for navigation.
LRESULT TreeProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE)
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    return DefWindowProcA(handle, message, wParam, lParam);
}

// An empty path, or one stat cannot read, counts as no directory.
bool IsDirectory(const std::string& path)
{
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string TreePath(HWND dialog)
{
    wxGenericDirCtrl* tree = Tree(GetDlgItem(dialog, g_nTree));
    return tree ? tree->GetPath().utf8_string() : std::string();
}

// Last path part: "/home/u" gives "u"; "/" and "/a/" end in an empty part and so come back whole.
std::string DisplayName(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() ? path : name;
}

int Callback(SBrowse& browse, UINT message, LPARAM lParam)
{
    if (!browse.m_pInfo->lpfn)
        return 0;
    return browse.m_pInfo->lpfn(browse.m_hDialog, message, lParam, browse.m_pInfo->lParam);
}

// The item list lives only during the BFFM_SELCHANGED call and is freed right after, so the
// callback must copy any path it wants to keep.
void SelectionChanged(SBrowse& browse)
{
    std::string path = TreePath(browse.m_hDialog);
    if (browse.m_pInfo->ulFlags & BIF_EDITBOX)
        SetDlgItemTextA(browse.m_hDialog, g_nEdit, DisplayName(path).c_str());
    LPITEMIDLIST list = QorItemIdListFromPath(path.c_str());
    Callback(browse, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(list));
    CoTaskMemFree(list);
}

// Maps each open browse dialog to its SBrowse; WM_INITDIALOG adds the entry and WM_DESTROY removes
// it, and messages arriving before or after that get a null browse.
std::map<HWND, SBrowse*>& Browses()
{
    static auto* browses = new std::map<HWND, SBrowse*>();
    return *browses;
}

LRESULT BrowseProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto found = Browses().find(dialog);
    SBrowse* browse = found != Browses().end() ? found->second : nullptr;
    switch (message) {
    case WM_INITDIALOG: {
        browse = reinterpret_cast<SBrowse*>(lParam);
        browse->m_hDialog = dialog;
        Browses()[dialog] = browse;
        const BROWSEINFOA& info = *browse->m_pInfo;
        SetDlgItemTextA(dialog, g_nTitle, info.lpszTitle ? info.lpszTitle : "");
        ShowWindow(GetDlgItem(dialog, g_nStatus), (info.ulFlags & BIF_STATUSTEXT) ? SW_SHOW : SW_HIDE);
        ShowWindow(GetDlgItem(dialog, g_nEdit), (info.ulFlags & BIF_EDITBOX) ? SW_SHOW : SW_HIDE);
        if (info.hwndOwner && IsWindow(info.hwndOwner)) {
            RECT owner, self;
            GetWindowRect(info.hwndOwner, &owner);
            GetWindowRect(dialog, &self);
            // Centres over the owner, clamped at 0: owner left 100, right 500 and dialog width 200
            // give x = (100 + 500 - 200) / 2 = 200.
            int x = std::max(0, static_cast<int>((owner.left + owner.right - (self.right - self.left)) / 2));
            int y = std::max(0, static_cast<int>((owner.top + owner.bottom - (self.bottom - self.top)) / 2));
            SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        Callback(*browse, BFFM_INITIALIZED, 0);
        if (browse->m_bAnswered)
            PostMessageA(dialog, g_uApplyAnswer, 0, 0);
        return TRUE;
    }
    case g_uTreeChanged:
        if (browse)
            SelectionChanged(*browse);
        return TRUE;
    case g_uApplyAnswer:
        if (!browse)
            return TRUE;
        // An answer with an empty folder cancels, as the hook's contract says.
        if (browse->m_sAnswer.empty()) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        if (wxGenericDirCtrl* tree = Tree(GetDlgItem(dialog, g_nTree)))
            tree->SetPath(wxString::FromUTF8(browse->m_sAnswer.c_str()));
        browse->m_sChosen = browse->m_sAnswer;
        EndDialog(dialog, IDOK);
        return TRUE;
    // A nonzero wParam means lParam is a path string, zero means it is one of this file's item
    // lists; only an existing directory moves the tree.
    case BFFM_SETSELECTIONA: {
        std::string path;
        if (wParam)
            path = lParam ? reinterpret_cast<const char*>(lParam) : "";
        else if (lParam)
            path = reinterpret_cast<const QorItemIdList*>(lParam)->m_szPath;
        if (IsDirectory(path))
            if (wxGenericDirCtrl* tree = Tree(GetDlgItem(dialog, g_nTree)))
                tree->SetPath(wxString::FromUTF8(path.c_str()));
        return TRUE;
    }
    case BFFM_SETEXPANDED: {
        std::string path = wParam && lParam ? reinterpret_cast<const char*>(lParam) : "";
        if (IsDirectory(path))
            if (wxGenericDirCtrl* tree = Tree(GetDlgItem(dialog, g_nTree)))
                tree->ExpandPath(wxString::FromUTF8(path.c_str()));
        return TRUE;
    }
    case BFFM_SETSTATUSTEXTA:
        SetDlgItemTextA(dialog, g_nStatus, lParam ? reinterpret_cast<const char*>(lParam) : "");
        return TRUE;
    case BFFM_ENABLEOK:
        EnableWindow(GetDlgItem(dialog, IDOK), lParam ? TRUE : FALSE);
        return TRUE;
    case BFFM_SETOKTEXT:
        SetDlgItemTextA(dialog, IDOK, lParam ? reinterpret_cast<const char*>(lParam) : "OK");
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && browse) {
            std::string path = TreePath(dialog);
            // The edit box shows the selected folder's name from SelectionChanged, so an unchanged
            // name keeps the tree's path.
            if ((browse->m_pInfo->ulFlags & BIF_EDITBOX)) {
                // A name typed into the edit box is a folder under the selected one.
                char typed[MAX_PATH] = {};
                GetDlgItemTextA(dialog, g_nEdit, typed, sizeof(typed));
                std::string name = typed;
                if (!name.empty() && name != DisplayName(path))
                    path = name[0] == '/' ? name : path + (path.size() > 1 ? "/" : "") + name;
                // On failed validation the callback gets the typed text and the dialog stays open.
                if ((browse->m_pInfo->ulFlags & BIF_VALIDATE) && !IsDirectory(path)) {
                    Callback(*browse, BFFM_VALIDATEFAILEDA, reinterpret_cast<LPARAM>(typed));
                    return TRUE;
                }
            }
            // With no selection in the tree, OK does nothing.
            if (path.empty())
                return TRUE;
            browse->m_sChosen = path;
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        Browses().erase(dialog);
        return FALSE;
    default:
        return FALSE;
    }
}

// Positions are in dialog units; the status line and the edit box are always created and
// WM_INITDIALOG hides them unless their flags are set.
const SQorDialogItem g_BrowseItems[] = {
    {g_nTitle, "STATIC", "", SS_LEFT | SS_NOPREFIX, 7, 5, 216, 18},
    {g_nStatus, "STATIC", "", SS_LEFT | SS_NOPREFIX, 7, 24, 216, 9},
    {static_cast<UINT>(g_nTree), g_szTreeClass, "", WS_TABSTOP | WS_BORDER, 7, 35, 216, 172},
    {g_nEdit, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 211, 216, 12},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 117, 228, 50, 14},
    {IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 173, 228, 50, 14},
};
const SQorDialogTemplate g_BrowseTemplate{0,
                                          "Browse for Folder",
                                          WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                          0,
                                          0,
                                          230,
                                          248,
                                          "MS Shell Dlg",
                                          8,
                                          g_BrowseItems,
                                          sizeof(g_BrowseItems) / sizeof(g_BrowseItems[0])};

} // namespace

void QorRegisterFolderTreeClass()
{
    QorAddBuiltInClass(g_szTreeClass, TreeProc, 0, GetSysColorBrush(COLOR_WINDOW), MakeTree);
}

// The hook runs first; without a toolkit only a non-empty hook answer gives a result, otherwise
// the dialog opens and a hook answer is applied from inside it.
LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* info)
{
    if (!info)
        return nullptr;
    SBrowse browse;
    browse.m_pInfo = info;
    if (g_pHook)
        browse.m_bAnswered = g_pHook(*info, browse.m_sAnswer);
    if (!QorStartToolkit()) {
        if (!browse.m_bAnswered || browse.m_sAnswer.empty())
            return nullptr;
        browse.m_sChosen = browse.m_sAnswer;
    } else {
        char current[4096] = {};
        // The start folder is the root list's path, else the working directory, else "/" when
        // getcwd fails.
        std::string start = info->pidlRoot ? info->pidlRoot->m_szPath : (getcwd(current, sizeof(current)) ? current : "/");
        t_sNextFolder = start;
        INT_PTR result = DialogBoxIndirectParamA(nullptr, &g_BrowseTemplate, info->hwndOwner, BrowseProc,
                                                 reinterpret_cast<LPARAM>(&browse));
        if (result != IDOK || browse.m_sChosen.empty())
            return nullptr;
    }
    if (info->pszDisplayName) {
        std::string name = DisplayName(browse.m_sChosen);
        // Cut to MAX_PATH - 1 = 259 characters so the NUL still fits the caller's MAX_PATH buffer.
        size_t count = std::min<size_t>(name.size(), MAX_PATH - 1);
        std::memcpy(info->pszDisplayName, name.data(), count);
        info->pszDisplayName[count] = '\0';
    }
    return QorItemIdListFromPath(browse.m_sChosen.c_str());
}

LPITEMIDLIST QorItemIdListFromPath(const char* path)
{
    if (!path)
        return nullptr;
    size_t length = std::strlen(path);
    // sizeof already holds the four magic bytes and one path byte, so "/tmp" (length 4) needs 5 +
    // 4 = 9 bytes: magic, then the path with its NUL.
    auto* list = static_cast<QorItemIdList*>(CoTaskMemAlloc(sizeof(QorItemIdList) + length));
    if (!list)
        return nullptr;
    std::memcpy(list->m_szMagic, "QIL", 4);
    std::memcpy(list->m_szPath, path, length + 1);
    return list;
}

BOOL SHGetPathFromIDListA(LPCITEMIDLIST list, char* path)
{
    if (!list || !path || std::memcmp(list->m_szMagic, "QIL", 4) != 0)
        return FALSE;
    size_t length = std::strlen(list->m_szPath);
    // A path of 259 characters fits with its NUL; 260 or more leaves an empty string and FALSE.
    if (length >= MAX_PATH) {
        path[0] = '\0';
        return FALSE;
    }
    std::memcpy(path, list->m_szPath, length + 1);
    return TRUE;
}

void* CoTaskMemAlloc(size_t bytes)
{
    // A request for zero bytes allocates one, so callers get a pointer that can be freed like any
    // other.
    return std::malloc(bytes ? bytes : 1);
}

void CoTaskMemFree(void* memory)
{
    std::free(memory);
}

void ILFree(LPITEMIDLIST list)
{
    CoTaskMemFree(list);
}

void* IMalloc::Alloc(size_t bytes)
{
    return CoTaskMemAlloc(bytes);
}

void* IMalloc::Realloc(void* memory, size_t bytes)
{
    // Zero is raised to one here as well, so realloc never gets a zero size.
    return std::realloc(memory, bytes ? bytes : 1);
}

void IMalloc::Free(void* memory)
{
    CoTaskMemFree(memory);
}

size_t IMalloc::GetSize(void*)
{
    // Block sizes are not tracked, so this answers the largest size_t value.
    return static_cast<size_t>(-1);
}

// Every caller receives the same static allocator; AddRef and Release return 1 and free nothing,
// so releasing it is harmless.
HRESULT SHGetMalloc(IMalloc** allocator)
{
    static IMalloc s_Allocator;
    if (!allocator)
        return E_FAIL;
    *allocator = &s_Allocator;
    return S_OK;
}

// Nothing needs starting, so both initialisers report success and CoUninitialize does nothing.
HRESULT CoInitialize(void*)
{
    return S_OK;
}

HRESULT CoInitializeEx(void*, DWORD)
{
    return S_OK;
}

void CoUninitialize() {}

// Returns the hook it replaces so a caller can put it back later.
QorFolderBrowserHook QorSetFolderBrowserHook(QorFolderBrowserHook hook)
{
    QorFolderBrowserHook previous = g_pHook;
    g_pHook = hook;
    return previous;
}
