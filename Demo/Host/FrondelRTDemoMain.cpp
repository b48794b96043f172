// The program: the one demonstration window exists before main; main keeps
// the command line, applies it, changes the display mode, creates the window
// on SDL2 and runs the message loop. Every frame follows from the loop.
#include "SdlModeSource.h"
#include "SdlWindowHost.h"

#include <DemoOptions.h>
#include <DemoShared.h>
#include <DemoWindow.h>
#include <QorDemoResources.h>
#include <QorResources.h>

#include <iostream>
#include <string>

namespace {

// Constructed in this order before main and destroyed in reverse at exit:
// the window's display-mode changer takes its modes from SDL, and its
// destructor puts the desktop back.
CSdlModeSource g_ModeSource;
const bool g_bModeSourceSet = (CFullScreenOpenGL::SetModeSource(&g_ModeSource), true);
CDemoWindow g_DemoWindow;
std::string g_sCommandLine;

CSdlWindowHost& Host()
{
    // Made after the window, so at exit SDL closes (leaving full screen)
    // before the window object goes.
    static CSdlWindowHost s_Host(g_ModeSource);
    return s_Host;
}

void InitDemoInstance()
{
    const SDemoOptions options = CDemoCommandLine::Parse(g_sCommandLine);
    g_DemoWindow.ApplyOptions(options);
    if (options.m_bChangeMode)
        g_DemoWindow.GetResolutionChanger().ChangeResolution(options.m_nWidth, options.m_nHeight,
                                                             options.m_nColourBits, 60);
    if (!Host().CreateWindow(g_DemoWindow, options.m_nWidth, options.m_nHeight, options.m_nColourBits)) {
        std::cerr << "FrondelRTDemo: " << Host().GetError() << std::endl;
        QorDemoExit(1);
    }
    if (options.m_bTopmost)
        Host().SetTopmost();
}

} // namespace

int main(int argc, char** argv)
{
    (void)g_bModeSourceSet;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            g_sCommandLine += ' ';
        g_sCommandLine += argv[i];
    }
    QorSetResourceProvider(QorDemoResource);
    QorSetDemoTableProvider(QorDemoTable);

    if (!Host().Start()) {
        std::cerr << "FrondelRTDemo: " << Host().GetError() << std::endl;
        return 1;
    }
    InitDemoInstance();
    return Host().RunMessageLoop();
}
