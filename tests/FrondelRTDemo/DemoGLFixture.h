// One headless context for the whole gl test program (the tree runtime sets
// its extensions up once a process), the demonstration's resources and
// tables, and a window host that shows nothing.
#ifndef DEMO_GL_FIXTURE_H
#define DEMO_GL_FIXTURE_H

#include <WindowHost.h>

#include <string>

class CDemoWindow;
class CTestGLContext;
struct SDemoOptions;

// 640 x 480, current, with the extension entry points loaded.
CTestGLContext& DemoContext();
// Installs the program's resource and table providers.
void InstallDemoResources();
// The generated data set's folder.
std::string DemoDataFolder();

class CNullWindowHost : public CQorWindowHost {
public:
    int ChoosePixelFormat(int) override { return 1; }
    bool CreateContext() override { return true; }
    void MakeCurrent() override {}
    void DeleteContext() override {}
    void SwapBuffers() override;
    void SetSwapInterval(int) override {}
    void Invalidate() override { ++m_nInvalidations; }
    void GetWindowRect(int rect[4]) override
    {
        rect[0] = 0;
        rect[1] = 0;
        rect[2] = 640;
        rect[3] = 480;
    }
    void ShowCursor(bool) override {}
    void SetTopmost() override {}
    void SetFocus() override {}
    void SetCapture(bool) override {}
    int PumpEvents() override { return 0; }

    int m_nSwaps = 0;
    int m_nInvalidations = 0;
};

// The host that the windows of OpenDemoWindow draw on.
CNullWindowHost& DemoHost();
// The scene loaded with the options: the window on the shared context and
// the null host at 640 x 480, its first paint run from the data set's Exe
// folder. Null, after a failure, when that folder cannot be entered.
CDemoWindow* OpenDemoWindow(const SDemoOptions& options);
// Deletes the window with its context current and returns to the folder the
// tests began in.
void CloseDemoWindow(CDemoWindow* window);

#endif
