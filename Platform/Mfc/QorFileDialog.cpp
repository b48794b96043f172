// GetOpenFileNameA and GetSaveFileNameA: a modal dialog of the layer holding
// the file chooser and the Open (Save) and Cancel buttons, with the
// explorer-style child dialog of the hook and template.
#include "QorFileDialogs.h"

#include "QorFileChooser.h"
#include "QorMfcResources.h"
#include "QorSystemMetrics.h"
#include "QorToolkit.h"
#include "QorWindowLayer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Private messages of the dialog.
const UINT g_uApplyAnswer = WM_USER + 0x7E10;

// The error CommDlgExtendedError reports, kept per thread: RunDialog resets it to 0 at each start,
// and RunDialog, FillRecord and MakeChild set it when they fail.
thread_local DWORD t_dwError = 0;
// Installed by QorSetFileDialogHook; RunDialog asks it before the dialog opens, and a true return
// marks the run answered so that m_Answer stands in for the user's choice.
QorFileDialogHook g_pHook = nullptr;

// The standard area in the dialog's units: the chooser above a row of buttons.
const RECT g_ChooserArea{4, 4, 376, 206};
// The buttons sit at the right under the chooser, whose bottom is at 206 units: each is 52 units
// wide, 4 apart, and Cancel ends 2 units inside the chooser's right edge.
const RECT g_OkArea{266, 212, 318, 226};
const RECT g_CancelArea{322, 212, 374, 226};
// The whole standard area, also used as the frame template's size; Layout maps it to pixels as
// m_Area.
const int g_nAreaWidth = 380;
const int g_nAreaHeight = 230;

// One dialog's state, on RunDialog's stack for the whole modal loop; FrameProc and ChildProc reach
// it through Runs() by the frame handle.
struct SRun {
    // The caller's record: its flags are read throughout, and FillRecord and type changes write
    // into it.
    OPENFILENAMEA* m_pRecord = nullptr;
    bool m_bSave = false;
    std::string m_sTitle;
    HWND m_hFrame = nullptr;
    // The hook's or template's child dialog; null when neither OFN_ENABLEHOOK nor
    // OFN_ENABLETEMPLATE is set, or when the template was not found.
    HWND m_hChild = nullptr;
    HWND m_hChooser = nullptr;
    HWND m_hOk = nullptr;
    HWND m_hCancel = nullptr;
    // Set by Layout when the child holds an stc32 control; the standard controls then live inside
    // the child, which fills the frame.
    bool m_bStc32 = false;
    SIZE m_Area{0, 0};       // the standard area in pixels
    POINT m_AreaOrigin{0, 0}; // where it lies in its container
    std::string m_sDefExt;
    // From the hook's return: while set, the chooser's own notifications are ignored and
    // g_uApplyAnswer is posted after WM_INITDIALOG.
    bool m_bAnswered = false;
    SQorFileDialogAnswer m_Answer;
    std::vector<std::string> m_Forced; // an answer's selection, in place of the chooser's
};

// The run being started on this thread, set around DialogBoxIndirectParamA, so ChildProc still
// finds it when its parent is not in Runs().
thread_local SRun* t_pStarting = nullptr;

std::map<HWND, SRun*>& Runs()
{
    // Allocated once on first use; entries are added at WM_INITDIALOG and erased at WM_DESTROY.
    static auto* runs = new std::map<HWND, SRun*>();
    return *runs;
}

SRun* RunOf(HWND frame)
{
    auto found = Runs().find(frame);
    return found != Runs().end() ? found->second : nullptr;
}

bool IsDirectory(const std::string& path)
{
    // An empty path is false without calling stat; stat follows symbolic links, so a link to a
    // folder counts as a folder.
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

std::string FolderOf(const std::string& path)
{
    // The text before the last slash: "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives an
    // empty string.
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    // The text after the last slash: "/a/b.txt" gives "b.txt"; with no slash the whole path is
    // returned.
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The record's filter pairs in the toolkit's form: "*.*" is every file, and
// each "*.ext" also matches the extension in capitals.
std::string Wildcard(const char* filter)
{
    // The record's filter is NUL-ended strings in description/patterns pairs, closed by an empty
    // string; "Text\0*.txt;*.*\0\0" becomes "Text|*.txt;*.TXT;*".
    std::string out;
    // A null filter yields an empty string, which the chooser turns into a single all-files
    // filter.
    for (const char* at = filter; at && *at;) {
        std::string description = at;
        at += description.size() + 1;
        // A description with no pattern string after it ends the walk and is dropped.
        if (!*at)
            break;
        std::string patterns = at;
        at += patterns.size() + 1;
        std::string converted;
        size_t start = 0;
        // Running while start <= size reads the last segment after the final ';'; when no ';'
        // remains, start jumps past the end. Empty segments from ";;" or a trailing ';' are
        // skipped.
        while (start <= patterns.size()) {
            size_t end = patterns.find(';', start);
            std::string pattern = patterns.substr(start, end == std::string::npos ? std::string::npos : end - start);
            start = end == std::string::npos ? patterns.size() + 1 : end + 1;
            if (pattern.empty())
                continue;
            if (pattern == "*.*")
                pattern = "*";
            std::string upper = pattern;
            for (char& ch : upper)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            converted += (converted.empty() ? "" : ";") + pattern;
            // The capital form is added only when it differs, so "*" or "*.TXT" is not doubled.
            if (upper != pattern)
                converted += ";" + upper;
        }
        out += (out.empty() ? "" : "|") + description + "|" + converted;
    }
    return out;
}

// Sends an OFNOTIFYA from the frame to the child dialog and returns the child's answer; for
// CDN_FILEOK a nonzero result keeps the dialog open. With no child it returns 0.
LRESULT Notify(SRun& run, UINT code)
{
    if (!run.m_hChild || !IsWindow(run.m_hChild))
        return 0;
    OFNOTIFYA info{};
    info.hdr.hwndFrom = run.m_hFrame;
    info.hdr.idFrom = 0;
    info.hdr.code = code;
    info.lpOFN = run.m_pRecord;
    return QorSendMessage(run.m_hChild, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
}

std::vector<std::string> Selection(const SRun& run)
{
    // An answer's paths, while present, win over whatever the chooser shows.
    if (!run.m_Forced.empty())
        return run.m_Forced;
    return QorChooserPaths(run.m_hChooser);
}

// Writes the choice into the record; false (and the size needed in the
// first two bytes) when it does not fit.
bool FillRecord(OPENFILENAMEA& record, const std::vector<std::string>& paths, DWORD filterIndex)
{
    std::string text;
    WORD offset = 0, extension = 0;
    // Several paths become "folder/\0name\0name\0\0" with the offset just past the folder's NUL:
    // "/a/x" and "/a/y" give "/a/\0x\0y\0\0", offset 4, nine bytes, extension 0.
    bool multiple = paths.size() > 1;
    if (multiple) {
        // The folder ends with its separator, so folder and name join directly.
        std::string folder = FolderOf(paths.front());
        if (folder.empty() || folder.back() != '/')
            folder += '/';
        text = folder;
        text += '\0';
        offset = static_cast<WORD>(text.size());
        for (const std::string& path : paths) {
            text += NameOf(path);
            text += '\0';
        }
        text += '\0';
    } else {
        // One path: "/a/b.txt" gives offset 3 (the name) and extension 5 (past the dot); the dot
        // must lie inside the name, so "/a.d/b" gets extension 0.
        const std::string& path = paths.front();
        text = path;
        text += '\0';
        // A list's end, so a walk of the selection never reads older bytes.
        if (record.Flags & OFN_ALLOWMULTISELECT)
            text += '\0';
        size_t slash = path.find_last_of('/');
        offset = static_cast<WORD>(slash == std::string::npos ? 0 : slash + 1);
        size_t dot = path.find_last_of('.');
        extension = static_cast<WORD>(dot != std::string::npos && dot > offset ? dot + 1 : 0);
    }
    // The size counts every NUL and must fit nMaxFile; on failure the needed size, capped at
    // 0xFFFF, goes into the first two bytes when the buffer has room for them.
    if (!record.lpstrFile || text.size() > record.nMaxFile) {
        t_dwError = FNERR_BUFFERTOOSMALL;
        if (record.lpstrFile && record.nMaxFile >= 2) {
            WORD need = static_cast<WORD>(std::min<size_t>(text.size(), 0xFFFFu));
            std::memcpy(record.lpstrFile, &need, sizeof(need));
        }
        return false;
    }
    std::memcpy(record.lpstrFile, text.data(), text.size());
    record.nFileOffset = offset;
    record.nFileExtension = extension;
    // The title is the name alone for one path and empty for several, cut to nMaxFileTitle - 1
    // bytes and always NUL-ended.
    if (record.lpstrFileTitle && record.nMaxFileTitle > 0) {
        std::string title = multiple ? std::string() : NameOf(paths.front());
        size_t count = std::min<size_t>(title.size(), record.nMaxFileTitle - 1);
        std::memcpy(record.lpstrFileTitle, title.data(), count);
        record.lpstrFileTitle[count] = '\0';
    }
    // A zero index leaves the record's nFilterIndex as the caller set it.
    if (filterIndex)
        record.nFilterIndex = filterIndex;
    return true;
}

int Ask(SRun& run, const std::string& text, UINT type)
{
    // The message box is owned by the frame and carries the dialog's title; its button id is
    // returned.
    return MessageBoxA(run.m_hFrame, text.c_str(), run.m_sTitle.c_str(), type);
}

// Saved names without an extension get the default one.
void AddExtension(const SRun& run, std::vector<std::string>& paths)
{
    const OPENFILENAMEA& record = *run.m_pRecord;
    // An extension set by CDM_SETDEFEXT wins over the record's lpstrDefExt; only saves get one.
    // "/a/notes" becomes "/a/notes.txt", while "/a/notes.md" or "/a/.rc" stays as it is, since any
    // dot in the name counts.
    std::string extension = run.m_sDefExt.empty() && record.lpstrDefExt ? record.lpstrDefExt : run.m_sDefExt;
    if (run.m_bSave && !extension.empty())
        for (std::string& path : paths)
            if (NameOf(path).find('.') == std::string::npos)
                path += "." + extension;
}

// The checks the flags ask for, with the questions through message boxes.
bool Validate(SRun& run, const std::vector<std::string>& paths)
{
    const OPENFILENAMEA& record = *run.m_pRecord;
    // Each path is checked in turn and the first failure shows its message and returns false. Open
    // checks the folder, existence and the create question; save checks the folder and the
    // overwrite question.
    for (const std::string& path : paths) {
        std::string folder = FolderOf(path);
        // Only a path with a folder part has it checked, so a bare name skips this test.
        if ((record.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !folder.empty() && !IsDirectory(folder)) {
            Ask(run, folder + "\nThe path does not exist.\nCheck the path and try again.", MB_OK | MB_ICONWARNING);
            return false;
        }
        bool exists = Exists(path);
        if (!run.m_bSave && (record.Flags & OFN_FILEMUSTEXIST) && !exists) {
            Ask(run, NameOf(path) + "\nFile not found.\nCheck the file name and try again.", MB_OK | MB_ICONWARNING);
            return false;
        }
        if (!run.m_bSave && (record.Flags & OFN_CREATEPROMPT) && !exists &&
            Ask(run, NameOf(path) + "\nThis file does not exist.\nDo you want to create it?", MB_YESNO | MB_ICONQUESTION) !=
                IDYES)
            return false;
        if (run.m_bSave && (record.Flags & OFN_OVERWRITEPROMPT) && exists &&
            Ask(run, NameOf(path) + " already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONWARNING) != IDYES)
            return false;
    }
    return true;
}

// The Open or Save press: folders open, names are checked as the flags ask,
// the hook may refuse; then the dialog ends with the choice.
void Accept(SRun& run)
{
    // Reads the selection before testing whether it is forced, since an answer sets m_Forced just
    // before calling here.
    std::vector<std::string> paths = Selection(run);
    bool answering = !run.m_Forced.empty();
    if (paths.empty())
        return;
    // A single folder the user picks is opened in the chooser rather than taken; an answer naming
    // a folder goes on to the checks.
    if (paths.size() == 1 && IsDirectory(paths.front()) && !answering) {
        QorChooserSetFolder(run.m_hChooser, paths.front());
        return;
    }
    OPENFILENAMEA& record = *run.m_pRecord;
    // The extension is added first, so the existence and overwrite checks see the final name.
    AddExtension(run, paths);
    if (!(record.Flags & OFN_NOVALIDATE) && !Validate(run, paths)) {
        // An answer that does not pass ends the dialog (nobody would press again).
        if (answering)
            EndDialog(run.m_hFrame, FALSE);
        return;
    }
    // An answer's nonzero index wins; otherwise the chooser's 0-based filter plus one when the
    // record has filters; 0 leaves nFilterIndex to FillRecord's rule.
    DWORD filter = run.m_Answer.m_nFilterIndex ? run.m_Answer.m_nFilterIndex
                                               : (record.lpstrFilter ? static_cast<DWORD>(QorChooserFilter(run.m_hChooser) + 1) : 0);
    // A buffer too small ends the dialog as cancelled, with FNERR_BUFFERTOOSMALL left for
    // CommDlgExtendedError.
    if (!FillRecord(record, paths, filter)) {
        EndDialog(run.m_hFrame, FALSE);
        return;
    }
    // CDN_FILEOK is sent after the record is filled, so the hook reads the final paths through
    // lpOFN.
    if (Notify(run, CDN_FILEOK)) {
        // The hook kept the dialog open; an answer cannot be given twice.
        if (answering)
            EndDialog(run.m_hFrame, FALSE);
        return;
    }
    // Unless OFN_NOCHANGEDIR is set, the working directory becomes the first path's folder; a
    // failing chdir does not stop the dialog.
    if (!(record.Flags & OFN_NOCHANGEDIR)) {
        std::string folder = FolderOf(paths.front());
        if (!folder.empty() && chdir(folder.c_str()) != 0)
            folder.clear();
    }
    EndDialog(run.m_hFrame, TRUE);
}

// The hook's child dialog: its procedure is the hook; the standard buttons
// that live inside it (stc32) still work the common dialog.
LRESULT ChildProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The hook sees every message of the child first; its nonzero return becomes the result.
    SRun* run = RunOf(GetParent(child));
    if (!run)
        run = t_pStarting;
    if (!run)
        return FALSE;
    OPENFILENAMEA& record = *run->m_pRecord;
    LRESULT handled = FALSE;
    if ((record.Flags & OFN_ENABLEHOOK) && record.lpfnHook)
        handled = static_cast<LRESULT>(record.lpfnHook(child, message, wParam, lParam));
    // Open and Cancel clicks the hook leaves alone are passed on to the frame, so stc32 buttons
    // inside the child reach FrameProc's WM_COMMAND.
    if (!handled && message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
        (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) && run->m_hFrame && IsWindow(run->m_hFrame)) {
        QorSendMessage(run->m_hFrame, WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return handled;
}

RECT Pixels(HWND frame, const RECT& units)
{
    // MapDialogRect converts with the frame's font, so all dialog-unit areas scale with it.
    RECT rect = units;
    MapDialogRect(frame, &rect);
    return rect;
}

void PlaceStandardControls(SRun& run, int growX, int growY)
{
    // Each control goes at its unit position plus m_AreaOrigin; the chooser stretches by the
    // growth, while the buttons move by it, staying under the chooser's bottom-right corner. Sizes
    // never fall below one pixel.
    auto place = [&](HWND control, const RECT& units, bool stretch, bool moveX, bool moveY) {
        RECT rect = Pixels(run.m_hFrame, units);
        int x = run.m_AreaOrigin.x + rect.left + (moveX ? growX : 0);
        int y = run.m_AreaOrigin.y + rect.top + (moveY ? growY : 0);
        int width = rect.right - rect.left + (stretch ? growX : 0);
        int height = rect.bottom - rect.top + (stretch ? growY : 0);
        MoveWindow(control, x, y, std::max(width, 1), std::max(height, 1), TRUE);
    };
    place(run.m_hChooser, g_ChooserArea, true, false, false);
    place(run.m_hOk, g_OkArea, false, true, true);
    place(run.m_hCancel, g_CancelArea, false, true, true);
}

// The child template as a child window; its controls beside or below stc32
// move by the standard area's extra size.
void MakeChild(SRun& run)
{
    OPENFILENAMEA& record = *run.m_pRecord;
    // With only a hook and no template, this empty child template still gives the hook a child
    // dialog to work in.
    static const SQorDialogTemplate s_Empty{0, "", WS_CHILD, 0, 0, 0, 0, "MS Shell Dlg", 8, nullptr, 0};
    const SQorDialogTemplate* source = &s_Empty;
    HINSTANCE module = record.hInstance;
    if (record.Flags & OFN_ENABLETEMPLATE) {
        // The template is looked for in the record's module, then with a null module; module
        // receives where it was found.
        source = QorFindDialogTemplateByName(record.hInstance, record.lpTemplateName, &module);
        if (!source)
            source = QorFindDialogTemplateByName(nullptr, record.lpTemplateName, &module);
        if (!source) {
            t_dwError = CDERR_FINDRESFAILURE;
            return;
        }
    }
    // A copy drops popup, caption, frame and visibility styles and forces a control child, so no
    // template makes a top-level window; Layout shows it later.
    SQorDialogTemplate copy = *source;
    copy.m_dwStyle = (copy.m_dwStyle & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_VISIBLE)) | WS_CHILD |
                     WS_CLIPSIBLINGS | DS_CONTROL;
    // The record goes as lParam, as the hook's WM_INITDIALOG expects.
    run.m_hChild = CreateDialogIndirectParamA(module, &copy, run.m_hFrame, ChildProc,
                                              reinterpret_cast<LPARAM>(run.m_pRecord));
}

void Layout(SRun& run)
{
    // m_Area is the standard area's size in pixels, from the 380 by 230 units.
    RECT area = Pixels(run.m_hFrame, RECT{0, 0, g_nAreaWidth, g_nAreaHeight});
    run.m_Area = SIZE{area.right, area.bottom};
    HWND container = run.m_hFrame;
    SIZE client = run.m_Area;
    if (run.m_hChild) {
        RECT child;
        GetClientRect(run.m_hChild, &child);
        HWND marker = GetDlgItem(run.m_hChild, stc32);
        if (marker) {
            run.m_bStc32 = true;
            RECT place;
            GetWindowRect(marker, &place);
            POINT corner{place.left, place.top};
            ScreenToClient(run.m_hChild, &corner);
            int markerWidth = place.right - place.left, markerHeight = place.bottom - place.top;
            // The growth is how much the standard area exceeds the marker, never negative: area
            // 570x375 and marker 400x300 give dx 170 and dy 75, and a control starting at or right
            // of the marker's right edge moves 170 pixels right.
            int dx = std::max(0, static_cast<int>(run.m_Area.cx) - markerWidth);
            int dy = std::max(0, static_cast<int>(run.m_Area.cy) - markerHeight);
            for (HWND control = GetWindow(run.m_hChild, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
                if (control == marker)
                    continue;
                RECT at;
                GetWindowRect(control, &at);
                POINT topLeft{at.left, at.top};
                ScreenToClient(run.m_hChild, &topLeft);
                int x = topLeft.x + (topLeft.x >= corner.x + markerWidth ? dx : 0);
                int y = topLeft.y + (topLeft.y >= corner.y + markerHeight ? dy : 0);
                SetWindowPos(control, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            // The child grows by the same amounts and becomes the container, with the standard
            // area at the marker's corner.
            client = SIZE{child.right + dx, child.bottom + dy};
            container = run.m_hChild;
            run.m_AreaOrigin = corner;
            MoveWindow(run.m_hChild, 0, 0, client.cx, client.cy, TRUE);
        } else {
            // Without stc32 the child sits below the standard area, as wide as the wider of the
            // two: area 570x375 and child 400x60 give a 570x435 client with the child at y 375.
            client = SIZE{std::max<LONG>(run.m_Area.cx, child.right), run.m_Area.cy + child.bottom};
            MoveWindow(run.m_hChild, 0, run.m_Area.cy, client.cx, child.bottom, TRUE);
        }
        ShowWindow(run.m_hChild, SW_SHOWNA);
    }
    // The standard controls, in the frame or inside the child (stc32).
    SQorChooserSetup setup;
    OPENFILENAMEA& record = *run.m_pRecord;
    setup.m_bSave = run.m_bSave;
    setup.m_bMultiple = (record.Flags & OFN_ALLOWMULTISELECT) != 0;
    setup.m_bShowHidden = (record.Flags & OFN_FORCESHOWHIDDEN) != 0;
    setup.m_sWildcard = Wildcard(record.lpstrFilter);
    // nFilterIndex is 1-based; 0 picks the first filter.
    setup.m_nFilter = record.nFilterIndex > 0 ? static_cast<int>(record.nFilterIndex) - 1 : 0;
    // strnlen keeps the read inside nMaxFile bytes even when the buffer holds no NUL.
    std::string initial = record.lpstrFile && record.nMaxFile ? std::string(record.lpstrFile, strnlen(record.lpstrFile, record.nMaxFile)) : std::string();
    // The folder comes from lpstrFile if it names a folder, else lpstrInitialDir if it is one,
    // else the working directory, else "/".
    std::string folder = FolderOf(initial);
    if (!IsDirectory(folder))
        folder = record.lpstrInitialDir && IsDirectory(record.lpstrInitialDir) ? record.lpstrInitialDir : "";
    if (folder.empty()) {
        char current[4096] = {};
        folder = getcwd(current, sizeof(current)) ? current : "/";
    }
    setup.m_sDirectory = folder;
    setup.m_sFileName = NameOf(initial);
    setup.m_hNotify = run.m_hFrame;
    // The setup is one shared value that the chooser class reads at creation, so it must be set
    // just before that CreateWindowExA.
    QorSetNextChooser(setup);
    HINSTANCE instance = nullptr;
    // The ids lst1, IDOK and IDCANCEL let GetDlgItem and WM_COMMAND find the controls; the 10x10
    // sizes are replaced by PlaceStandardControls.
    run.m_hChooser = CreateWindowExA(0, QOR_FILE_CHOOSER_CLASS, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 10, 10,
                                     container, reinterpret_cast<HMENU>(static_cast<uintptr_t>(lst1)), instance, nullptr);
    run.m_hOk = CreateWindowExA(0, "BUTTON", run.m_bSave ? "&Save" : "&Open",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 10, 10, container,
                                reinterpret_cast<HMENU>(static_cast<uintptr_t>(IDOK)), instance, nullptr);
    run.m_hCancel = CreateWindowExA(0, "BUTTON", "Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 10,
                                    10, container, reinterpret_cast<HMENU>(static_cast<uintptr_t>(IDCANCEL)), instance,
                                    nullptr);
    if (run.m_hChild && !run.m_bStc32) {
        // The child comes after the standard controls in the tab order.
        SetWindowPos(run.m_hChild, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // No growth yet: the frame is sized to fit the area exactly.
    PlaceStandardControls(run, 0, 0);
    // The frame fits its client, centred over its owner.
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(run.m_hFrame, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(run.m_hFrame, GWL_EXSTYLE)));
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT owner{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (record.hwndOwner && IsWindow(record.hwndOwner))
        GetWindowRect(record.hwndOwner, &owner);
    // Centred over the owner, or over the screen with no owner, and kept from starting above or
    // left of the origin.
    int x = std::max(0, static_cast<int>((owner.left + owner.right - width) / 2));
    int y = std::max(0, static_cast<int>((owner.top + owner.bottom - height) / 2));
    SetWindowPos(run.m_hFrame, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // Focus goes to the chooser here, which is why WM_INITDIALOG returns FALSE.
    SetFocus(run.m_hChooser);
}

LRESULT CopyOut(const std::string& text, WPARAM room, LPARAM buffer)
{
    auto* out = reinterpret_cast<char*>(buffer);
    // Copies only when the room also holds the NUL, and returns length plus one either way: "abc"
    // with room 3 copies nothing and returns 4.
    if (out && room > text.size()) {
        std::memcpy(out, text.c_str(), text.size() + 1);
    }
    return static_cast<LRESULT>(text.size() + 1);
}

HWND StandardControl(SRun& run, int id)
{
    // The list, file-type and name ids all map to the chooser, which holds all three parts; other
    // ids give null, so CDM requests on them do nothing.
    switch (id) {
    case IDOK: return run.m_hOk;
    case IDCANCEL: return run.m_hCancel;
    case lst1:
    case lst2:
    case cmb13:
    case edt1: return run.m_hChooser;
    default: return nullptr;
    }
}

LRESULT FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam)
{
    SRun* run = RunOf(frame);
    switch (message) {
    case WM_INITDIALOG: {
        // The run comes as lParam only here; mapping it before MakeChild lets ChildProc find it by
        // its parent.
        run = reinterpret_cast<SRun*>(lParam);
        run->m_hFrame = frame;
        Runs()[frame] = run;
        OPENFILENAMEA& record = *run->m_pRecord;
        if (record.Flags & (OFN_ENABLEHOOK | OFN_ENABLETEMPLATE)) {
            MakeChild(*run);
            // A nonzero error here comes from MakeChild, since RunDialog reset it; the dialog ends
            // and RunDialog returns FALSE with that error.
            if (t_dwError) {
                EndDialog(frame, FALSE);
                return FALSE;
            }
        }
        Layout(*run);
        // Both notifications follow Layout, so the hook sees the controls already placed.
        Notify(*run, CDN_INITDONE);
        Notify(*run, CDN_FOLDERCHANGE);
        // Posted, so the answer is applied once the modal loop is running.
        if (run->m_bAnswered)
            PostMessageA(frame, g_uApplyAnswer, 0, 0);
        return FALSE; // the focus is set
    }
    case WM_COMMAND:
        if (!run)
            break;
        // The Open press arrives from the button, from the chooser's key handling or from
        // ChildProc's forwarding.
        if (LOWORD(wParam) == IDOK) {
            Accept(*run);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(frame, FALSE);
            return TRUE;
        }
        break;
    case QOR_CHOOSER_SELCHANGE:
        // An answered dialog is not the user's: the chooser's own changes do not count.
        if (run && run->m_bAnswered)
            return TRUE;
        if (run) {
            // A user's selection drops any forced answer, so Selection reads the chooser again.
            run->m_Forced.clear();
            Notify(*run, CDN_SELCHANGE);
        }
        return TRUE;
    case QOR_CHOOSER_FOLDERCHANGE:
        // An answered dialog is not the user's: the chooser's own changes do not count.
        if (run && run->m_bAnswered)
            return TRUE;
        if (run) {
            run->m_Forced.clear();
            Notify(*run, CDN_FOLDERCHANGE);
        }
        return TRUE;
    case QOR_CHOOSER_TYPECHANGE:
        // An answered dialog is not the user's: the chooser's own changes do not count.
        if (run && run->m_bAnswered)
            return TRUE;
        if (run) {
            // The record gets the new 1-based index before CDN_TYPECHANGE, so the hook reads it
            // there.
            run->m_pRecord->nFilterIndex = static_cast<DWORD>(QorChooserFilter(run->m_hChooser) + 1);
            Notify(*run, CDN_TYPECHANGE);
        }
        return TRUE;
    case QOR_CHOOSER_ACTIVATED:
        // An answered dialog is not the user's: the chooser's own changes do not count.
        if (run && run->m_bAnswered)
            return TRUE;
        // A file activated in the chooser is taken like an Open press.
        if (run)
            Accept(*run);
        return TRUE;
    case WM_SIZE:
        if (run && run->m_hChooser) {
            RECT client;
            GetClientRect(frame, &client);
            // With stc32 the child is stretched to the frame, and the growth is how far the
            // chooser already exceeds its base size plus the frame's gain over the child, never
            // negative.
            if (run->m_bStc32) {
                RECT child;
                GetClientRect(run->m_hChild, &child);
                int growX = client.right - child.right, growY = client.bottom - child.bottom;
                MoveWindow(run->m_hChild, 0, 0, client.right, client.bottom, TRUE);
                RECT chooser;
                GetWindowRect(run->m_hChooser, &chooser);
                (void)growX;
                (void)growY;
                RECT base = Pixels(frame, g_ChooserArea);
                int grownX = (chooser.right - chooser.left) - (base.right - base.left) + growX;
                int grownY = (chooser.bottom - chooser.top) - (base.bottom - base.top) + growY;
                PlaceStandardControls(*run, std::max(0, grownX), std::max(0, grownY));
            } else {
                int childHeight = 0;
                if (run->m_hChild) {
                    RECT child;
                    GetClientRect(run->m_hChild, &child);
                    childHeight = child.bottom;
                }
                // Without stc32 the growth is the client's excess over the standard area above the
                // child, which stays at the bottom at full width.
                int growX = std::max(0, static_cast<int>(client.right - run->m_Area.cx));
                int growY = std::max(0, static_cast<int>(client.bottom - childHeight - run->m_Area.cy));
                PlaceStandardControls(*run, growX, growY);
                if (run->m_hChild)
                    MoveWindow(run->m_hChild, 0, client.bottom - childHeight, client.right, childHeight, TRUE);
            }
        }
        return FALSE;
    case g_uApplyAnswer:
        if (!run)
            return TRUE;
        // An answer with no paths cancels the dialog.
        if (run->m_Answer.m_Paths.empty()) {
            EndDialog(frame, FALSE);
            return TRUE;
        }
        run->m_Forced = run->m_Answer.m_Paths;
        Notify(*run, CDN_SELCHANGE);
        // The run is looked up again after the hook's notification, and Accept runs only if the
        // frame is still mapped.
        if ((run = RunOf(frame)) != nullptr)
            Accept(*run);
        return TRUE;
    // Results of CDM requests go in DWL_MSGRESULT with TRUE returned; -1 means the frame has no
    // run.
    case CDM_GETFILEPATH: {
        if (!run)
            return -1;
        std::vector<std::string> paths = Selection(*run);
        // With nothing selected, the path is the shown folder joined with the typed name.
        std::string path = paths.empty() ? QorChooserFolder(run->m_hChooser) + "/" + QorChooserName(run->m_hChooser)
                                         : paths.front();
        SetWindowLongPtrA(frame, DWL_MSGRESULT, CopyOut(path, wParam, lParam));
        return TRUE;
    }
    case CDM_GETFOLDERPATH:
        if (!run)
            return -1;
        SetWindowLongPtrA(frame, DWL_MSGRESULT, CopyOut(QorChooserFolder(run->m_hChooser), wParam, lParam));
        return TRUE;
    case CDM_GETSPEC: {
        if (!run)
            return -1;
        std::vector<std::string> paths = Selection(*run);
        std::string name = paths.empty() ? QorChooserName(run->m_hChooser) : NameOf(paths.front());
        SetWindowLongPtrA(frame, DWL_MSGRESULT, CopyOut(name, wParam, lParam));
        return TRUE;
    }
    case CDM_SETCONTROLTEXT:
        if (run)
            if (HWND control = StandardControl(*run, static_cast<int>(wParam)))
                SetWindowTextA(control, reinterpret_cast<const char*>(lParam));
        return TRUE;
    case CDM_HIDECONTROL:
        if (run)
            if (HWND control = StandardControl(*run, static_cast<int>(wParam)))
                ShowWindow(control, SW_HIDE);
        return TRUE;
    case CDM_SETDEFEXT:
        if (run)
            run->m_sDefExt = lParam ? reinterpret_cast<const char*>(lParam) : "";
        return TRUE;
    case WM_DESTROY:
        // The run lives on RunDialog's stack and ends with the dialog, so its entry goes here.
        Runs().erase(frame);
        return FALSE;
    default:
        break;
    }
    return FALSE;
}

BOOL RunDialog(OPENFILENAMEA* record, bool save)
{
    t_dwError = 0;
    // Only a nonzero lStructSize is required; its value is not compared.
    if (!record || !record->lStructSize) {
        t_dwError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    SRun run;
    run.m_pRecord = record;
    run.m_bSave = save;
    run.m_sTitle = record->lpstrTitle ? record->lpstrTitle : (save ? "Save As" : "Open");
    // The hook sees the record before any display is started, so an answer works without one.
    if (g_pHook)
        run.m_bAnswered = g_pHook(*record, save, run.m_Answer);
    // With no toolkit the answer is written directly, with no checks and no notifications.
    if (!QorStartToolkit()) {
        // Without a display only an answer can choose.
        if (!run.m_bAnswered || run.m_Answer.m_Paths.empty())
            return FALSE;
        std::vector<std::string> paths = run.m_Answer.m_Paths;
        AddExtension(run, paths);
        return FillRecord(*record, paths, run.m_Answer.m_nFilterIndex) ? TRUE : FALSE;
    }
    // OFN_ENABLESIZING adds a sizing frame, which makes WM_SIZE relayout matter.
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | DS_MODALFRAME |
                  ((record->Flags & OFN_ENABLESIZING) ? WS_THICKFRAME : 0u);
    SQorDialogTemplate frame{0, run.m_sTitle.c_str(), style, 0, 0, g_nAreaWidth, g_nAreaHeight, "MS Shell Dlg", 8,
                             nullptr, 0};
    t_pStarting = &run;
    // EndDialog gives TRUE or FALSE here; a negative result means the dialog could not be made.
    INT_PTR result = DialogBoxIndirectParamA(nullptr, &frame, record->hwndOwner, FrameProc, reinterpret_cast<LPARAM>(&run));
    t_pStarting = nullptr;
    if (result < 0) {
        t_dwError = CDERR_DIALOGFAILURE;
        return FALSE;
    }
    return result == TRUE ? TRUE : FALSE;
}

} // namespace

BOOL GetOpenFileNameA(OPENFILENAMEA* record)
{
    // Open mode: FillRecord writes the choice into record, and FALSE means cancelled or failed,
    // told apart by CommDlgExtendedError.
    return RunDialog(record, false);
}

BOOL GetSaveFileNameA(OPENFILENAMEA* record)
{
    // Save mode: the default extension and the overwrite prompt apply.
    return RunDialog(record, true);
}

DWORD CommDlgExtendedError()
{
    // The last error of the calling thread; 0 after success or a plain cancel.
    return t_dwError;
}

short GetFileTitleA(const char* path, char* buffer, WORD count)
{
    if (!path)
        return -1;
    // The name after the last '/' and then after the last '\\', so "/d/a.txt" and "C:\\d\\a.txt"
    // both give "a.txt".
    std::string name = NameOf(path);
    size_t backslash = name.find_last_of('\\');
    if (backslash != std::string::npos)
        name = name.substr(backslash + 1);
    // Returns the needed size, length plus one, when buffer is null or too small: "a.txt" with
    // count 5 returns 6; a null path returns -1 and a copy returns 0.
    if (!buffer || count <= name.size())
        return static_cast<short>(name.size() + 1);
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return 0;
}

QorFileDialogHook QorSetFileDialogHook(QorFileDialogHook hook)
{
    // The previous hook is returned so a caller can restore it; passing null removes the hook.
    QorFileDialogHook previous = g_pHook;
    g_pHook = hook;
    return previous;
}
