// The layer between the window class and the demonstration window that gives
// the scene its two depth shadow maps and the combiner set-ups applying them:
// map 0 follows the walking machine (the spotlight at night), map 1 is a
// fixed view of the church. The maps are drawn into the window's own frame
// buffer, copied into depth textures and projected on unit 3.
#ifndef QOR_SHADOW_MAP_WINDOW_H
#define QOR_SHADOW_MAP_WINDOW_H

#include "FullScreenOpenGL.h"
#include "ShadowSchedule.h"

#include <Vec.h>
#include <Vec3.h>

#include <GL/gl.h>

// 4 x 4 double matrices in OpenGL order: out = a x b, and a copy.
void MultiplyMatrix4d(double out[16], const double a[16], const double b[16]);
void CopyMatrix4d(double out[16], const double in[16]);

class CShadowMapWindow : public CFullScreenOpenGL {
public:
    static const int kCombinerLists = 14;

    CShadowMapWindow();

    void SetShadowMapSizes(int map0, int map1);
    // Chooses the depth format, makes the two depth textures and the lists.
    void InitShadowMaps(bool churchAnimated);
    void BuildCombinerLists();
    // After a season change, so the lists carry the new darkness.
    void RebuildCombinerLists();
    // Once a frame before the picture: the maps that are due.
    void RenderShadowMap(bool notNight);
    // The map's depth texture on unit 3 with its projection, an extra texture
    // projected from map 0's light on unit 2, then the combiner list.
    void ApplyShadowMap(int map, int list, GLuint extraTexture);
    void CallCombinerList(int list);
    void DisableCombiners();
    void DisableShadowTexturing();
    GLuint CreateShadowTexture();
    void CopyShadowTexture(GLenum target, GLuint texture, int size);
    // Eye-linear planes of bias x projection x view on the active unit, also
    // loaded into c[90] to c[93] for the vertex programs.
    void SetShadowTexGen(const double view[16], const double projection[16]);
    void DisableTexGen();
    // Inside an open display list: the text with const0 for its "%s", through
    // nvparse; errors are printed as "NVPARSE: ..." lines.
    void CompileCombinerList(const char* text, float const0);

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
    // The alternation of the map refreshes (frame counter).
    CShadowSchedule m_Schedule;
    bool m_bMapsInitialised = false;
    // Maps drawn so far (tests).
    int m_nMapsDrawn[2] = {0, 0};
};

#endif
