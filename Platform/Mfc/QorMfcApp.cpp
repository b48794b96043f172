// The application object, its message loop, profile functions and the
// program entry.
#include "QorMfcApp.h"

#include "QorMfcControlBar.h"

#include "QorMessageQueue.h"
#include "QorMfcDocument.h"
#include "QorProfile.h"
#include "QorToolkit.h"
#include "QorWindowLayer.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

// Runs an MFC-style application. The CWinApp constructor stores the object in a global that both
// AfxGetApp and AfxGetThread return. QorMfcRunMain keeps argc and argv and calls AfxWinMain, which
// starts the toolkit, fills in the application's names, runs InitApplication and InitInstance, and
// then runs either Run or ExitInstance. Run calls OnIdle while the queue is empty and passes each
// message through QorMfcPumpMessage, where PreTranslateMessage can consume it before translation
// and dispatch. Keys bound for native controls reach the same PreTranslate path through the input
// filter registered during static initialization. Profile calls forward to the INI store, and the
// application owns its document templates.
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
END_MESSAGE_MAP()

int __argc = 0;
char** __argv = nullptr;

namespace {

// The most recently constructed CWinApp; its destructor clears this only if the pointer still
// names that object.
CWinApp* g_pApp = nullptr;

// Drops the directory (either slash) and the last extension but keeps a leading dot:
// "/usr/bin/tool.x" gives "tool", ".rc" stays ".rc", "a.b.c" gives "a.b", and null gives "".
std::string BaseName(const char* path)
{
    std::string name = path ? path : "";
    size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name = name.substr(0, dot);
    return name;
}

// Uses argv[0] when QorMfcRunMain stored it, otherwise the executable link under /proc (leaving
// room for the terminator), and "app" when both fail.
std::string ProgramName()
{
    if (__argc > 0 && __argv && __argv[0])
        return BaseName(__argv[0]);
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length > 0) {
        path[length] = '\0';
        return BaseName(path);
    }
    return "app";
}

// The program's name, where no application object names the program.
const char* ProgramNameText()
{
    // Computed on the first call only; the static keeps the returned pointer valid for the rest of
    // the program.
    static const std::string name = ProgramName();
    return name.c_str();
}

// Every box of the application: over the window the user works in (the
// active one, else the main window), titled with the application's name.
int ShowApplicationBox(const char* appName, const char* prompt, UINT type)
{
    HWND owner = ::GetActiveWindow();
    // A hidden or disabled active window is not used as owner; the main window replaces it only
    // when visible, otherwise the box has no owner.
    if (!owner || !::IsWindowVisible(owner) || !::IsWindowEnabled(owner)) {
        CWnd* main = AfxGetMainWnd();
        owner = main && ::IsWindowVisible(main->m_hWnd) ? main->m_hWnd : nullptr;
    }
    return ::MessageBoxA(owner, prompt, appName && *appName ? appName : ProgramNameText(), type);
}

// True means the message was consumed. Without a thread object, the tree walk is given a null
// window.
bool PreTranslate(MSG& msg)
{
    if (CWinThread* thread = AfxGetThread())
        return thread->PreTranslateMessage(&msg) != FALSE;
    return CWnd::WalkPreTranslateTree(nullptr, &msg) != FALSE;
}

// Keys going to native controls pass the same filters as queued input.
bool InputFilter(MSG& msg)
{
    return PreTranslate(msg);
}

// Runs during static initialization; the flag only exists to make the call happen.
const bool g_bFilterSet = (QorSetInputFilter(InputFilter), true);

} // namespace

BOOL QorMfcPumpMessage()
{
    MSG msg;
    // GetMessage returns zero for WM_QUIT, but the message is still stored so ExitInstance can
    // return its wParam as the exit code.
    if (!::GetMessageA(&msg, nullptr, 0, 0)) {
        if (CWinThread* thread = AfxGetThread())
            thread->m_msgCur = msg;
        return FALSE;
    }
    if (CWinThread* thread = AfxGetThread())
        thread->m_msgCur = msg;
    // Keys a native control took passed the filters already; its mouse
    // messages are seen by the filters now (they cannot stop the control).
    bool filtered = CQorMessageQueue::LastWasDelivered() && msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
    // When filtered is true, PreTranslate is not called again. Otherwise, a true result from it
    // drops the message without translation or dispatch.
    if (filtered || !PreTranslate(msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return TRUE;
}

void QorMfcPumpPending()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        // WM_QUIT stays queued because it was only peeked, so the outer Run loop still sees it and
        // ends.
        if (msg.message == WM_QUIT)
            break;
        if (!QorMfcPumpMessage())
            break;
    }
    // Runs however the loop ended: empty queue, WM_QUIT or a failed pump.
    QorMfcDeleteTemporaries();
}

CWinThread::CWinThread()
{
    m_nThreadID = ::GetCurrentThreadId();
}

CWinThread::~CWinThread() = default;

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

BOOL CWinThread::PreTranslateMessage(MSG* msg)
{
    CWnd* main = AfxGetMainWnd();
    // With no main window, the walk is given a null window, as in PreTranslate.
    if (CWnd::WalkPreTranslateTree(main ? main->m_hWnd : nullptr, msg))
        return TRUE;
    // A modeless window outside the main window's tree still gets its chance.
    if (main && msg->hwnd) {
        // IsWindow guards against an m_pMainWnd whose window is already destroyed.
        if (QorTopLevelWindow(msg->hwnd) != main->m_hWnd && ::IsWindow(main->m_hWnd))
            return main->PreTranslateMessage(msg);
    }
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    return QorMfcPumpMessage();
}

BOOL CWinThread::OnIdle(LONG count)
{
    // Count 0 (or less) updates command UI on a visible main window and asks for more idle time;
    // any later count releases temporaries and returns FALSE, which ends idling in Run.
    if (count <= 0) {
        // Bars and the like update their command states.
        if (CWnd* main = AfxGetMainWnd())
            if (main->m_hWnd && main->IsWindowVisible())
                main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
        return TRUE;
    }
    QorMfcDeleteTemporaries();
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* msg)
{
    // Timer, paint and mouse-move messages do not reset the idle count, so a steady timer does not
    // rerun the count-0 update after every tick.
    return msg->message != WM_TIMER && msg->message != WM_PAINT && msg->message != WM_MOUSEMOVE;
}

int CWinThread::Run()
{
    bool idle = true;
    LONG idleCount = 0;
    for (;;) {
        // Example: after an idle message the queue empties; OnIdle(0) updates command UI and
        // returns TRUE, then OnIdle(1) releases temporaries and returns FALSE, so PumpMessage then
        // blocks in GetMessage until input arrives.
        while (idle && !::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                idle = false;
        }
        do {
            // The only exit from Run: PumpMessage returns FALSE on WM_QUIT.
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

int CWinThread::ExitInstance()
{
    // The WM_QUIT wParam when the loop ended; on AfxWinMain's failure path it is whatever m_msgCur
    // last held, or 0 if nothing was pumped.
    return static_cast<int>(m_msgCur.wParam);
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pMainWnd;
}

CWinApp::CWinApp(const char* appName)
{
    // The name is kept in m_sAppName so the pointer outlives the argument; a null name leaves
    // m_pszAppName null for AfxWinMain to set from the executable name.
    if (appName) {
        m_sAppName = appName;
        m_pszAppName = m_sAppName.c_str();
    }
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    // The application owns every template passed to AddDocTemplate.
    for (CDocTemplate* docTemplate : m_Templates)
        delete docTemplate;
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return CWinThread::ExitInstance();
}

int CWinApp::DoMessageBox(const char* prompt, UINT type, UINT)
{
    return ShowApplicationBox(m_pszAppName, prompt, type);
}

void CWinApp::WinHelp(DWORD_PTR, UINT) {}

void CWinApp::SetRegistryKey(const char* key)
{
    // A null key is stored as empty. The pointers refer to member strings and stay valid until the
    // next call reassigns them.
    m_sRegistryKey = key ? key : "";
    m_pszRegistryKey = m_sRegistryKey.c_str();
    // With a registry key the profile is named after the application.
    m_sProfileName = m_pszAppName ? m_pszAppName : ProgramName();
    m_pszProfileName = m_sProfileName.c_str();
    QorSetProfileApplication(m_pszRegistryKey, m_pszProfileName);
}

void CWinApp::SetRegistryKey(UINT stringId)
{
    CString key;
    key.LoadString(stringId);
    SetRegistryKey(key);
}

void CWinApp::LoadStdProfileSettings(UINT) {}

UINT CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue)
{
    return QorGetProfileInt(section, entry, defaultValue);
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value)
{
    return QorWriteProfileInt(section, entry, value);
}

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue)
{
    // A null default is passed to the store as an empty string.
    return CString(QorGetProfileString(section, entry, defaultValue ? defaultValue : "").c_str());
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value)
{
    return QorWriteProfileString(section, entry, value);
}

BOOL CWinApp::GetProfileBinary(const char* section, const char* entry, BYTE** data, UINT* bytes)
{
    // Both outputs are cleared first, so every FALSE return leaves a null pointer and zero bytes.
    if (data)
        *data = nullptr;
    if (bytes)
        *bytes = 0;
    std::vector<BYTE> read;
    if (!data || !bytes || !QorGetProfileBinary(section, entry, read))
        return FALSE;
    // The caller frees it with delete[], as MFC's callers do.
    *data = new BYTE[read.size() ? read.size() : 1];
    std::memcpy(*data, read.data(), read.size());
    *bytes = static_cast<UINT>(read.size());
    return TRUE;
}

BOOL CWinApp::WriteProfileBinary(const char* section, const char* entry, BYTE* data, UINT bytes)
{
    return QorWriteProfileBinary(section, entry, data, bytes);
}

HCURSOR CWinApp::LoadCursor(UINT id) const { return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)); }
HCURSOR CWinApp::LoadCursor(const char* name) const { return ::LoadCursorA(AfxGetResourceHandle(), name); }
HCURSOR CWinApp::LoadStandardCursor(const char* name) const { return ::LoadCursorA(nullptr, name); }
HICON CWinApp::LoadIcon(UINT id) const { return ::LoadIconA(nullptr, MAKEINTRESOURCEA(id)); }
HICON CWinApp::LoadIcon(const char* name) const { return ::LoadIconA(nullptr, name); }
HICON CWinApp::LoadStandardIcon(const char* name) const { return ::LoadIconA(nullptr, name); }

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (docTemplate)
        m_Templates.push_back(docTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    // A position is index plus one cast to a pointer, so null marks the end. With two templates,
    // position 1 returns index 0 and moves to 2; position 2 returns index 1 and moves to null.
    return m_Templates.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(1));
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& position) const
{
    // A null position wraps to the largest size_t, fails the bounds check and returns null.
    size_t index = reinterpret_cast<uintptr_t>(position) - 1;
    if (index >= m_Templates.size()) {
        position = nullptr;
        return nullptr;
    }
    position = index + 1 < m_Templates.size() ? reinterpret_cast<POSITION>(static_cast<uintptr_t>(index + 2)) : nullptr;
    return m_Templates[index];
}

void CCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL)
{
    // Only the first plain argument is used; it becomes the file name and switches the command to
    // FileOpen. Flags and later names are ignored.
    if (!flag && m_strFileName.IsEmpty() && param) {
        m_strFileName = param;
        m_nShellCommand = FileOpen;
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    for (int i = 1; i < __argc; ++i) {
        const char* param = __argv[i];
        // A leading '-' or '/' marks a flag and is stripped. For "app -x doc.txt", ParseParam
        // receives ("x", TRUE, FALSE) and then ("doc.txt", FALSE, TRUE).
        bool flag = param[0] == '-' || param[0] == '/';
        info.ParseParam(flag ? param + 1 : param, flag ? TRUE : FALSE, i == __argc - 1);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        // FileNew counts as success only when it produced a main window; commands other than
        // FileNew and FileOpen do nothing and succeed.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    default:
        return TRUE;
    }
}

void CWinApp::OnFileNew()
{
    // Only the first registered template is used, here and in OpenDocumentFile.
    if (!m_Templates.empty())
        m_Templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

CDocument* CWinApp::OpenDocumentFile(const char* name)
{
    return m_Templates.empty() ? nullptr : m_Templates.front()->OpenDocumentFile(name);
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWinThread* AfxGetThread()
{
    // Always the application object, which also serves as the thread object.
    return g_pApp;
}

CWnd* AfxGetMainWnd()
{
    HWND main = QorGetMainWindow();
    if (main && ::IsWindow(main))
        return CWnd::FromHandle(main);
    // A live m_pMainWnd is recorded as the layer's main window, so later calls take the first
    // branch.
    if (g_pApp && g_pApp->m_pMainWnd && ::IsWindow(g_pApp->m_pMainWnd->m_hWnd)) {
        QorSetMainWindow(g_pApp->m_pMainWnd->m_hWnd);
        return g_pApp->m_pMainWnd;
    }
    return nullptr;
}

const char* AfxGetAppName()
{
    return g_pApp && g_pApp->m_pszAppName ? g_pApp->m_pszAppName : ProgramNameText();
}

HINSTANCE AfxGetInstanceHandle()
{
    return g_pApp && g_pApp->m_hInstance ? g_pApp->m_hInstance : QorProgramModule();
}

HINSTANCE AfxGetResourceHandle()
{
    HINSTANCE current = QorGetResourceHandle();
    // A handle set with AfxSetResourceHandle takes priority over the instance handle.
    return current ? current : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE module)
{
    QorSetResourceHandle(module);
}

HINSTANCE AfxFindResourceHandle(const char* name, const char*)
{
    // Integer ids are searched among dialog templates, bitmaps, icons and strings, in that order,
    // and the module of the first hit is returned; string names, misses and the type argument fall
    // back to the current resource handle.
    if (name && IS_INTRESOURCE(name)) {
        UINT id = static_cast<UINT>(reinterpret_cast<uintptr_t>(name));
        HINSTANCE found = nullptr;
        if (QorFindDialogTemplate(nullptr, id, &found) || QorFindBitmap(nullptr, id, &found) ||
            QorFindIcon(nullptr, id, &found) || QorFindString(nullptr, id, &found))
            return found;
    }
    return AfxGetResourceHandle();
}

int AfxMessageBox(const char* text, UINT type, UINT helpId)
{
    // Goes through the application's DoMessageBox so that overrides apply.
    if (g_pApp)
        return g_pApp->DoMessageBox(text, type, helpId);
    return ShowApplicationBox(nullptr, text, type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId)
{
    CString text;
    text.LoadString(stringId);
    return AfxMessageBox(text, type, helpId);
}

void AfxPostQuitMessage(int exitCode)
{
    ::PostQuitMessage(exitCode);
}

BOOL AfxOleInit()
{
    return TRUE;
}

BOOL AfxInitRichEdit()
{
    return TRUE;
}

int AfxWinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int show)
{
    CWinApp* app = AfxGetApp();
    if (!app) {
        std::fprintf(stderr, "AfxWinMain: the program has no application object\n");
        return -1;
    }
    // The toolkit starts before any application field is filled in or InitInstance runs.
    QorStartToolkit();
    app->m_hInstance = instance ? instance : QorProgramModule();
    app->m_hPrevInstance = previous;
    app->m_sCommandLine = commandLine ? commandLine : "";
    // Points into m_sCommandLine, which holds its own copy, so it stays valid while the
    // application lives.
    app->m_lpCmdLine = &app->m_sCommandLine[0];
    app->m_nCmdShow = show;
    app->m_sExeName = ProgramName();
    app->m_pszExeName = app->m_sExeName.c_str();
    if (!app->m_pszAppName) {
        app->m_sAppName = app->m_sExeName;
        app->m_pszAppName = app->m_sAppName.c_str();
    }
    // The profile is registered without a registry key only when SetRegistryKey has not already
    // named it.
    if (!app->m_pszProfileName) {
        app->m_sProfileName = app->m_sAppName;
        app->m_pszProfileName = app->m_sProfileName.c_str();
        QorSetProfileApplication(nullptr, app->m_pszProfileName);
    }
    int exitCode = 0;
    // InitInstance is skipped when InitApplication fails; any main window created is destroyed
    // before ExitInstance.
    if (!app->InitApplication() || !app->InitInstance()) {
        if (app->m_pMainWnd && ::IsWindow(app->m_pMainWnd->m_hWnd))
            app->m_pMainWnd->DestroyWindow();
        exitCode = app->ExitInstance();
    } else {
        // A main window already set in the layer takes priority over m_pMainWnd.
        if (app->m_pMainWnd && ::IsWindow(app->m_pMainWnd->m_hWnd) && !QorGetMainWindow())
            QorSetMainWindow(app->m_pMainWnd->m_hWnd);
        exitCode = app->Run();
    }
    // Temporaries are released before the toolkit ends.
    QorMfcDeleteTemporaries();
    QorEndToolkit();
    return exitCode;
}

int QorMfcRunMain(int argc, char** argv)
{
    __argc = argc;
    __argv = argv;
    QorSetToolkitArguments(argc, argv);
    std::string commandLine;
    // The arguments after argv[0] are joined by single spaces with no quoting, so the arguments "a
    // b" and "c" give "a b c".
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    return AfxWinMain(QorProgramModule(), nullptr, &commandLine[0], SW_SHOWDEFAULT);
}
