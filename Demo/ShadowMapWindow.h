// The layer between the window class and the demonstration window that gives
// the scene its two depth shadow maps and the combiner set-ups applying them.
// Here the calls exist and do nothing yet; the scene draws without shadows.
#ifndef QOR_SHADOW_MAP_WINDOW_H
#define QOR_SHADOW_MAP_WINDOW_H

#include "FullScreenOpenGL.h"

#include <Vec.h>
#include <Vec3.h>

#include <GL/gl.h>

void MultiplyMatrix4d(double out[16], const double a[16], const double b[16]);
void CopyMatrix4d(double out[16], const double in[16]);

class CShadowMapWindow : public CFullScreenOpenGL {
public:
    static const int kCombinerLists = 14;

    CShadowMapWindow();

    void SetShadowMapSizes(int map0, int map1);
    void InitShadowMaps(bool churchAnimated);
    void BuildCombinerLists();
    void RebuildCombinerLists();
    void RenderShadowMap(bool notNight);
    void ApplyShadowMap(int map, int list, GLuint extraTexture);
    void CallCombinerList(int list);
    void DisableCombiners();
    void DisableShadowTexturing();
    GLuint CreateShadowTexture();
    void CopyShadowTexture(GLenum target, GLuint texture, int size);
    void SetShadowTexGen(const double view[16], const double projection[16]);
    void DisableTexGen();
    GLuint CompileCombinerList(const char* text, float const0);

    virtual void RenderShadowCasters0(bool) = 0;
    virtual void RenderShadowCasters1() = 0;
    virtual void SetShadowView0() = 0;
    virtual void SetShadowView1() = 0;
    virtual CVec3 GetLightPosition() = 0;

    bool m_bShadows = true;
    float m_fShadowDarkness = 1.0f;
    double m_dLightView0[16] = {};
    double m_dLightView1[16] = {};
    double m_dLightProjection0[16] = {};
    double m_dLightProjection1[16] = {};
    CVec m_vLightDirection;
    GLuint m_nDepthTextures[2] = {0, 0};
    GLenum m_nDepthFormat = 0;
    GLuint m_nCombinerLists[kCombinerLists] = {};
    bool m_bTexturesNotAllocated = true;
    int m_nMapSize0 = 0;
    int m_nMapSize1 = 0;
    bool m_bChurchAnimated = false;
};

#endif
