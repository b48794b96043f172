// A program in MFC's shape for the application tests: one global CWinApp
// and no main of its own. Its command line says what InitInstance does.
#include "QorMfc.h"

#include <cstdio>
#include <cstring>

namespace {

class CProbeFrame : public CFrameWnd {
protected:
    void PostNcDestroy() override
    {
        std::printf("closed\n");
        CFrameWnd::PostNcDestroy();
    }
};

class CProbeApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        std::string line = m_lpCmdLine ? m_lpCmdLine : "";
        if (line == "fail")
            return FALSE;
        if (line == "quit") {
            PostQuitMessage(9);
            return TRUE;
        }
        if (line == "frame") {
            auto* frame = new CProbeFrame();
            if (!frame->Create(nullptr, "probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 210, 110))) {
                delete frame;
                return FALSE;
            }
            m_pMainWnd = frame;
            // Closing the main window ends the message loop.
            frame->PostMessage(WM_CLOSE);
            return TRUE;
        }
        return FALSE;
    }
    int ExitInstance() override
    {
        int code = CWinApp::ExitInstance();
        std::printf("exit %d main %s\n", code, AfxGetMainWnd() ? "set" : "gone");
        return std::strcmp(m_lpCmdLine, "fail") == 0 ? 7 : code;
    }
};

CProbeApp g_App;

} // namespace
