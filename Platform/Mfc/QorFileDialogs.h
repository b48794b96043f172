// The open and save dialogs and the folder browser in Windows shape.
//
// The file dialog is a modal window of the layer around the toolkit's file
// chooser with its own Open (Save) and Cancel buttons. Explorer-style hooks
// and child templates work as on Windows: the hook is the dialog procedure of
// a child dialog made from the template (an empty one without a template),
// which gets WM_INITDIALOG with the OPENFILENAMEA, the CDN_ notifications as
// WM_NOTIFY with an OFNOTIFYA, and may send the CDM_ messages to its parent,
// the common dialog. A template control with the id stc32 marks where the
// standard controls go; template controls right of it or below it move by
// the standard area's extra size. Paths are the file system's own (POSIX).
//
// The folder browser is a modal window of the layer around a folder tree,
// with the BFFM_ callback messages.
//
// Without a display every dialog answers FALSE at once. Tests and programs
// may answer them through QorSetFileDialogHook and QorSetFolderBrowserHook.
#ifndef QOR_FILE_DIALOGS_H
#define QOR_FILE_DIALOGS_H

#include "QorWinDialogs.h"
#include "QorWinWindows.h"

#include <cstddef>
#include <string>
#include <vector>

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

typedef UINT_PTR (*LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEA {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    const char* lpstrFilter;   // pairs of description and patterns ("*.tga;*.bmp"), ended by an empty text
    char* lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;        // 1 for the first pair
    char* lpstrFile;           // in: the initial name; out: the choice
    DWORD nMaxFile;
    char* lpstrFileTitle;
    DWORD nMaxFileTitle;
    const char* lpstrInitialDir;
    const char* lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    const char* lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    const char* lpTemplateName;
    void* pvReserved;
    DWORD dwReserved;
    DWORD FlagsEx;
};
typedef OPENFILENAMEA OPENFILENAME;
typedef OPENFILENAMEA* LPOPENFILENAMEA;
typedef OPENFILENAMEA* LPOPENFILENAME;
#define OPENFILENAME_SIZE_VERSION_400A offsetof(OPENFILENAMEA, pvReserved)
#define OPENFILENAME_SIZE_VERSION_400 OPENFILENAME_SIZE_VERSION_400A

#define OFN_READONLY 0x00000001u
#define OFN_OVERWRITEPROMPT 0x00000002u
#define OFN_HIDEREADONLY 0x00000004u
#define OFN_NOCHANGEDIR 0x00000008u
#define OFN_SHOWHELP 0x00000010u
#define OFN_ENABLEHOOK 0x00000020u
#define OFN_ENABLETEMPLATE 0x00000040u
#define OFN_ENABLETEMPLATEHANDLE 0x00000080u
#define OFN_NOVALIDATE 0x00000100u
#define OFN_ALLOWMULTISELECT 0x00000200u
#define OFN_EXTENSIONDIFFERENT 0x00000400u
#define OFN_PATHMUSTEXIST 0x00000800u
#define OFN_FILEMUSTEXIST 0x00001000u
#define OFN_CREATEPROMPT 0x00002000u
#define OFN_SHAREAWARE 0x00004000u
#define OFN_NOREADONLYRETURN 0x00008000u
#define OFN_NOTESTFILECREATE 0x00010000u
#define OFN_NONETWORKBUTTON 0x00020000u
#define OFN_NOLONGNAMES 0x00040000u
#define OFN_EXPLORER 0x00080000u
#define OFN_NODEREFERENCELINKS 0x00100000u
#define OFN_LONGNAMES 0x00200000u
#define OFN_ENABLEINCLUDENOTIFY 0x00400000u
#define OFN_ENABLESIZING 0x00800000u
#define OFN_DONTADDTORECENT 0x02000000u
#define OFN_FORCESHOWHIDDEN 0x10000000u

// Notifications to the hook (WM_NOTIFY, the header from the common dialog).
#define CDN_FIRST (0u - 601u)
#define CDN_INITDONE (CDN_FIRST - 0)
#define CDN_SELCHANGE (CDN_FIRST - 1)
#define CDN_FOLDERCHANGE (CDN_FIRST - 2)
#define CDN_SHAREVIOLATION (CDN_FIRST - 3)
#define CDN_HELP (CDN_FIRST - 4)
#define CDN_FILEOK (CDN_FIRST - 5)
#define CDN_TYPECHANGE (CDN_FIRST - 6)
#define CDN_INCLUDEITEM (CDN_FIRST - 7)
struct OFNOTIFYA {
    NMHDR hdr;
    OPENFILENAMEA* lpOFN;
    char* pszFile;
};
typedef OFNOTIFYA OFNOTIFY;
typedef OFNOTIFYA* LPOFNOTIFY;

// Messages the hook sends to the common dialog (its parent).
#define CDM_FIRST (WM_USER + 100)
#define CDM_GETSPEC (CDM_FIRST + 0)
#define CDM_GETFILEPATH (CDM_FIRST + 1)
#define CDM_GETFOLDERPATH (CDM_FIRST + 2)
#define CDM_GETFOLDERIDLIST (CDM_FIRST + 3)
#define CDM_SETCONTROLTEXT (CDM_FIRST + 4)
#define CDM_HIDECONTROL (CDM_FIRST + 5)
#define CDM_SETDEFEXT (CDM_FIRST + 6)
inline int CommDlg_OpenSave_GetSpec(HWND dialog, char* buffer, int count)
{
    return static_cast<int>(SendMessageA(dialog, CDM_GETSPEC, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buffer)));
}
inline int CommDlg_OpenSave_GetFilePath(HWND dialog, char* buffer, int count)
{
    return static_cast<int>(SendMessageA(dialog, CDM_GETFILEPATH, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buffer)));
}
inline int CommDlg_OpenSave_GetFolderPath(HWND dialog, char* buffer, int count)
{
    return static_cast<int>(SendMessageA(dialog, CDM_GETFOLDERPATH, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buffer)));
}
inline void CommDlg_OpenSave_SetControlText(HWND dialog, int id, const char* text)
{
    SendMessageA(dialog, CDM_SETCONTROLTEXT, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(text));
}
inline void CommDlg_OpenSave_HideControl(HWND dialog, int id)
{
    SendMessageA(dialog, CDM_HIDECONTROL, static_cast<WPARAM>(id), 0);
}
inline void CommDlg_OpenSave_SetDefExt(HWND dialog, const char* extension)
{
    SendMessageA(dialog, CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>(extension));
}

// Control ids of the standard area.
#define chx1 0x0410
#define pshHelp 0x040E
#define stc2 0x0441
#define stc3 0x0442
#define stc4 0x0443
#define stc32 0x045F
#define lst1 0x0460
#define lst2 0x0461
#define cmb1 0x0470
#define cmb2 0x0471
#define cmb13 0x047C
#define edt1 0x0480

// CommDlgExtendedError's answers.
#define CDERR_DIALOGFAILURE 0xFFFFu
#define CDERR_INITIALIZATION 0x0002u
#define CDERR_FINDRESFAILURE 0x0006u
#define CDERR_STRUCTSIZE 0x0001u
#define FNERR_SUBCLASSFAILURE 0x3001u
#define FNERR_INVALIDFILENAME 0x3002u
#define FNERR_BUFFERTOOSMALL 0x3003u

// TRUE with the choice in lpstrFile: the full path, or with
// OFN_ALLOWMULTISELECT and several files the folder and each name, ended by
// NUL characters and an empty name; nFileOffset and nFileExtension point
// into it, nFilterIndex is the filter shown. FALSE when cancelled, when no
// display exists, or when the choice does not fit lpstrFile (then
// CommDlgExtendedError gives FNERR_BUFFERTOOSMALL and the first two bytes
// hold the size needed; nothing is cut).
BOOL GetOpenFileNameA(OPENFILENAMEA* record);
BOOL GetSaveFileNameA(OPENFILENAMEA* record);
DWORD CommDlgExtendedError();
// The name part of a path, into the buffer; the size needed when it is too small.
short GetFileTitleA(const char* path, char* buffer, WORD count);

// An answer in place of the user: the paths chosen (none cancels) and the
// filter (1-based, 0 keeps the record's). With a display the dialog still
// opens, its hook sees the selection change and OK as the user's would.
struct SQorFileDialogAnswer {
    std::vector<std::string> m_Paths;
    DWORD m_nFilterIndex = 0;
};
// Returns true when it answered; false lets the dialog run for the user.
typedef bool (*QorFileDialogHook)(const OPENFILENAMEA& request, bool save, SQorFileDialogAnswer& answer);
QorFileDialogHook QorSetFileDialogHook(QorFileDialogHook hook);

// The folder browser.
struct QorItemIdList;
typedef QorItemIdList ITEMIDLIST;
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef int (*BFFCALLBACK)(HWND browser, UINT message, LPARAM lParam, LPARAM data);

struct BROWSEINFOA {
    HWND hwndOwner;
    LPCITEMIDLIST pidlRoot;
    char* pszDisplayName; // MAX_PATH characters: the chosen folder's name
    const char* lpszTitle;
    UINT ulFlags;
    BFFCALLBACK lpfn;
    LPARAM lParam;
    int iImage;
};
typedef BROWSEINFOA BROWSEINFO;
typedef BROWSEINFOA* LPBROWSEINFOA;
typedef BROWSEINFOA* LPBROWSEINFO;

#define BIF_RETURNONLYFSDIRS 0x00000001u
#define BIF_DONTGOBELOWDOMAIN 0x00000002u
#define BIF_STATUSTEXT 0x00000004u
#define BIF_RETURNFSANCESTORS 0x00000008u
#define BIF_EDITBOX 0x00000010u
#define BIF_VALIDATE 0x00000020u
#define BIF_NEWDIALOGSTYLE 0x00000040u
#define BIF_USENEWUI (BIF_NEWDIALOGSTYLE | BIF_EDITBOX)
#define BIF_NONEWFOLDERBUTTON 0x00000200u

// Callback messages and the messages the callback sends to the browser.
#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
#define BFFM_VALIDATEFAILEDA 3
#define BFFM_SETSTATUSTEXTA (WM_USER + 100)
#define BFFM_ENABLEOK (WM_USER + 101)
#define BFFM_SETSELECTIONA (WM_USER + 102)
#define BFFM_SETOKTEXT (WM_USER + 105)
#define BFFM_SETEXPANDED (WM_USER + 106)
#define BFFM_SETSTATUSTEXT BFFM_SETSTATUSTEXTA
#define BFFM_SETSELECTION BFFM_SETSELECTIONA

// The chosen folder as an item list the caller frees (CoTaskMemFree or the
// shell allocator); null when cancelled or without a display.
LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* info);
// The folder's path into a MAX_PATH buffer; FALSE when it does not fit.
BOOL SHGetPathFromIDListA(LPCITEMIDLIST list, char* path);
// An item list of a path (freed like the browser's).
LPITEMIDLIST QorItemIdListFromPath(const char* path);
void CoTaskMemFree(void* memory);
void* CoTaskMemAlloc(size_t bytes);
void ILFree(LPITEMIDLIST list);

// The shell's allocator (one for the process).
struct IMalloc {
    virtual void* Alloc(size_t bytes);
    virtual void* Realloc(void* memory, size_t bytes);
    virtual void Free(void* memory);
    virtual size_t GetSize(void* memory);
    virtual ULONG AddRef() { return 1; }
    virtual ULONG Release() { return 1; }
    virtual ~IMalloc() = default;
};
typedef IMalloc* LPMALLOC;
#ifndef S_OK
#define S_OK 0
#endif
#ifndef S_FALSE
#define S_FALSE 1
#endif
#ifndef E_FAIL
#define E_FAIL ((HRESULT)0x80004005L)
#endif
#ifndef SUCCEEDED
#define SUCCEEDED(result) ((HRESULT)(result) >= 0)
#define FAILED(result) ((HRESULT)(result) < 0)
#endif
HRESULT SHGetMalloc(IMalloc** allocator);
HRESULT CoInitialize(void* reserved);
HRESULT CoInitializeEx(void* reserved, DWORD mode);
void CoUninitialize();

// An answer in place of the user: the folder (empty cancels).
typedef bool (*QorFolderBrowserHook)(const BROWSEINFOA& request, std::string& folder);
QorFolderBrowserHook QorSetFolderBrowserHook(QorFolderBrowserHook hook);

#endif
