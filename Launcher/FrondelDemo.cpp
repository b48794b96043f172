// Start-up of the launcher and its about box.
#include "FrondelDemo.h"

#include "AboutDlg.h"
#include "FrondelDemoDoc.h"
#include "FrondelDemoView.h"
#include "LauncherResources.h"
#include "MainFrame.h"
#include "QorToolkit.h"
#include "Resource.h"

#include <cstdio>
#include <cstdlib>

BEGIN_MESSAGE_MAP(CFrondelDemoApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

CFrondelDemoApp::CFrondelDemoApp() : CWinApp(kLauncherTitle) {}

BOOL CFrondelDemoApp::InitInstance()
{
    // Resources are registered before anything else.
    LauncherRegisterResources();
    // Without a running toolkit, the reason goes to standard error and start-up stops. The message
    // tells an unset DISPLAY apart from one that cannot be opened.
    if (!QorToolkitRunning()) {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            std::fprintf(stderr, "FrondelDemo: no display (DISPLAY is not set)\n");
        else
            std::fprintf(stderr, "FrondelDemo: cannot open the display %s\n", display);
        // ExitInstance reads this flag and returns 1 instead of the base class's exit code.
        m_bNoDisplay = true;
        return FALSE;
    }
    // No ActiveX controls exist here, so containment needs no set-up.
    Enable3dControls();
    SetRegistryKey("Local AppWizard-Generated Applications");
    // 0 keeps no recently used file list.
    LoadStdProfileSettings(0);
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CFrondelDemoDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CFrondelDemoView)));
    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    // If the command line cannot be carried out, start-up stops before the main window is shown.
    if (!ProcessShellCommand(commandLine))
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

int CFrondelDemoApp::ExitInstance()
{
    const int code = CWinApp::ExitInstance();
    // The base class's exit is still run when there was no display.
    return m_bNoDisplay ? 1 : code;
}

void CFrondelDemoApp::OnAppAbout()
{
    // Modal: the call returns only once the box closes.
    CAboutDlg about;
    about.DoModal();
}
