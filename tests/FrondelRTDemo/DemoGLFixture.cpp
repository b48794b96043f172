// The gl tests' shared context, resources and null host.
#include "DemoGLFixture.h"

#include "TestGLContext.h"

#include <DemoShared.h>
#include <QorDemoResources.h>
#include <QorOpenGLExtensions.h>
#include <QorResources.h>

#include <GL/gl.h>

CTestGLContext& DemoContext()
{
    static CTestGLContext s_Context(640, 480);
    static bool s_bLoaded = false;
    s_Context.MakeCurrent();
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
    glFinish();
    ++m_nSwaps;
}
