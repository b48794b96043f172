// Shadow-map layer: the calls of the frame, doing nothing for now.
#include "ShadowMapWindow.h"

void MultiplyMatrix4d(double out[16], const double a[16], const double b[16])
{
    double result[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + r] * b[c * 4 + k];
            result[c * 4 + r] = sum;
        }
    CopyMatrix4d(out, result);
}

void CopyMatrix4d(double out[16], const double in[16])
{
    for (int i = 0; i < 16; ++i)
        out[i] = in[i];
}

CShadowMapWindow::CShadowMapWindow() : m_vLightDirection(-62605.117f, -205660.906f, 80129.047f)
{
    m_vLightDirection.Normalize();
}

void CShadowMapWindow::SetShadowMapSizes(int map0, int map1)
{
    m_nMapSize0 = map0;
    m_nMapSize1 = map1;
}

void CShadowMapWindow::InitShadowMaps(bool churchAnimated) { m_bChurchAnimated = churchAnimated; }
void CShadowMapWindow::BuildCombinerLists() { m_bTexturesNotAllocated = true; }
void CShadowMapWindow::RebuildCombinerLists() { BuildCombinerLists(); }
void CShadowMapWindow::RenderShadowMap(bool) {}
void CShadowMapWindow::ApplyShadowMap(int, int, GLuint) {}
void CShadowMapWindow::CallCombinerList(int) {}
void CShadowMapWindow::DisableCombiners() {}
void CShadowMapWindow::DisableShadowTexturing() {}
GLuint CShadowMapWindow::CreateShadowTexture() { return 0; }
void CShadowMapWindow::CopyShadowTexture(GLenum, GLuint, int) {}
void CShadowMapWindow::SetShadowTexGen(const double[16], const double[16]) {}
void CShadowMapWindow::DisableTexGen() {}
GLuint CShadowMapWindow::CompileCombinerList(const char*, float) { return 0; }
