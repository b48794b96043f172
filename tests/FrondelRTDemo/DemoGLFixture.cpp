// The gl tests' shared context, resources and null host.
#include "DemoGLFixture.h"

#include "TestGLContext.h"

#include <DemoShared.h>
#include <DemoWindow.h>
#include <QorDemoResources.h>
#include <QorOpenGLExtensions.h>
#include <QorResources.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

// Holds the folder the tests began in. OpenDemoWindow sets it and CloseDemoWindow returns to it;
// it stays empty when getcwd fails, and then no return is made.
std::string& PreviousFolder()
{
    static std::string s_sFolder;
    return s_sFolder;
}

} // namespace

CTestGLContext& DemoContext()
{
    static CTestGLContext s_Context(640, 480);
    static bool s_bLoaded = false;
    // Made current on every call, so each caller can issue gl calls straight after.
    s_Context.MakeCurrent();
    // Extensions load once per process, and only on a valid context; an invalid context simply
    // tries again on the next call.
    if (!s_bLoaded && s_Context.IsValid()) {
        QorULoadAllExt(false);
        s_bLoaded = true;
    }
    return s_Context;
}

void InstallDemoResources()
{
    QorSetResourceProvider(QorDemoResource);
    QorSetDemoTableProvider(QorDemoTable);
}

std::string DemoDataFolder()
{
    return QOR_DEMO_DATA_DIR;
}

void CNullWindowHost::SwapBuffers()
{
    // Blocks until the frame is finished, so pixels read after the swap are complete.
    glFinish();
    ++m_nSwaps;
}

CNullWindowHost& DemoHost()
{
    static CNullWindowHost s_Host;
    return s_Host;
}

CDemoWindow* OpenDemoWindow(const SDemoOptions& options)
{
    DemoContext();
    InstallDemoResources();
    char* folder = getcwd(nullptr, 0);
    PreviousFolder() = folder != nullptr ? folder : "";
    std::free(folder);
    const std::string exe = DemoDataFolder() + "/Exe";
    // The first paint loads the scene from this folder, so the folder must be entered before the
    // window is made.
    if (chdir(exe.c_str()) != 0) {
        ADD_FAILURE() << "cannot enter " << exe;
        return nullptr;
    }
    CDemoWindow* window = new CDemoWindow();
    window->ApplyOptions(options);
    window->SetHost(&DemoHost());
    window->HandleSize(640, 480);
    // The first paint loads the scene and draws the first frame.
    window->HandlePaint();
    return window;
}

void CloseDemoWindow(CDemoWindow* window)
{
    CTestGLContext& context = DemoContext();
    if (context.IsValid())
        context.MakeCurrent();
    delete window;
    if (!PreviousFolder().empty()) {
        EXPECT_EQ(0, chdir(PreviousFolder().c_str()));
    }
}
