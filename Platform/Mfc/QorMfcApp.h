// The application: CWinThread's message loop (PumpMessage, idle time,
// PreTranslateMessage through the window tree), CWinApp with its profile
// functions on the INI store, and the program entry: a program defines one
// global CWinApp object; AfxWinMain starts the toolkit, runs InitInstance,
// the loop and ExitInstance, whose value is the exit code.
#ifndef QOR_MFC_APP_H
#define QOR_MFC_APP_H

#include "QorMfcWnd.h"

#include <string>
#include <vector>

class CDocTemplate;
class CCommandLineInfo;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    ~CWinThread() override;

    CWnd* m_pMainWnd = nullptr;
    CWnd* m_pActiveWnd = nullptr;
    BOOL m_bAutoDelete = FALSE;
    MSG m_msgCur{};

    virtual BOOL InitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual BOOL PumpMessage();
    virtual BOOL OnIdle(LONG count);
    virtual BOOL IsIdleMessage(MSG* msg);
    virtual int ExitInstance();
    virtual CWnd* GetMainWnd();
    DWORD m_nThreadID = 0;
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    const char* m_pszAppName = nullptr;
    const char* m_pszExeName = nullptr;
    const char* m_pszProfileName = nullptr;
    const char* m_pszRegistryKey = nullptr;
    const char* m_pszHelpFilePath = nullptr;
    HINSTANCE m_hInstance = nullptr;
    HINSTANCE m_hPrevInstance = nullptr;
    char* m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

    virtual BOOL InitApplication();
    int ExitInstance() override;
    virtual int DoMessageBox(const char* prompt, UINT type, UINT helpId);
    virtual void WinHelp(DWORD_PTR data, UINT command = 0);

    // The profile: an INI file named after the application (after
    // SetRegistryKey: the registry key's folder), the same store the
    // registry calls read.
    void SetRegistryKey(const char* key);
    void SetRegistryKey(UINT stringId);
    void LoadStdProfileSettings(UINT maxRecentFiles = 4);
    UINT GetProfileInt(const char* section, const char* entry, int defaultValue);
    BOOL WriteProfileInt(const char* section, const char* entry, int value);
    CString GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr);
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);
    BOOL GetProfileBinary(const char* section, const char* entry, BYTE** data, UINT* bytes);
    BOOL WriteProfileBinary(const char* section, const char* entry, BYTE* data, UINT bytes);

    HCURSOR LoadCursor(UINT id) const;
    HCURSOR LoadCursor(const char* name) const;
    HCURSOR LoadStandardCursor(const char* name) const;
    HICON LoadIcon(UINT id) const;
    HICON LoadIcon(const char* name) const;
    HICON LoadStandardIcon(const char* name) const;
    void Enable3dControls() {}
    void Enable3dControlsStatic() {}

    // Documents and views.
    void AddDocTemplate(CDocTemplate* docTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& position) const;
    void ParseCommandLine(CCommandLineInfo& info);
    BOOL ProcessShellCommand(CCommandLineInfo& info);
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnAppExit();
    virtual class CDocument* OpenDocumentFile(const char* name);

protected:
    DECLARE_MESSAGE_MAP()

private:
    std::string m_sAppName;
    std::string m_sExeName;
    std::string m_sProfileName;
    std::string m_sRegistryKey;
    std::string m_sCommandLine;
    std::vector<CDocTemplate*> m_Templates;
    friend int AfxWinMain(HINSTANCE, HINSTANCE, char*, int);
};

class CCommandLineInfo : public CObject {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 } m_nShellCommand = FileNew;
    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    CString m_strFileName;
    virtual void ParseParam(const char* param, BOOL flag, BOOL last);
};

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
// The application's main window: the Win32 layer's main window when one is
// set (QorSetMainWindow), else the application's m_pMainWnd.
CWnd* AfxGetMainWnd();
const char* AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
HINSTANCE AfxFindResourceHandle(const char* name, const char* type);
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = UINT(-1));
void AfxPostQuitMessage(int exitCode);
BOOL AfxOleInit();
BOOL AfxInitRichEdit();

// The program entry the layer's main calls; declared for programs with a
// main of their own.
int AfxWinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int show);
// What the layer's main does: keeps the arguments, then AfxWinMain.
int QorMfcRunMain(int argc, char** argv);
extern int __argc;
extern char** __argv;

// One message of the thread: GetMessage, then PreTranslateMessage (the
// thread's, or the window tree's without a thread object), translation and
// dispatch. FALSE for WM_QUIT.
BOOL QorMfcPumpMessage();
// Runs the toolkit and the thread's messages until the queue is empty.
void QorMfcPumpPending();

#endif
