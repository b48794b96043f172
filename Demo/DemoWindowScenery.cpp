// The scenery passes of the frame: sky, sun and its flare visibility, grounds
// and models with the shadow maps applied, the walking machine, missiles,
// smoke and the explosion by day, and the night spotlight (lights, cone and
// the lamp's glare).
#include "DemoWindow.h"

#include "DemoSeasons.h"
#include "FlareLayout.h"

#include <Plane.h>
#include <QorOpenGLExtensions.h>

#include <GL/glu.h>

#include <cmath>

namespace {

// The lamp on the machine's head, in the head's frame, and its tilt.
const float kLamp[3] = {1.117f, -26.557f, 6.731f};
const float kLampTilt = 33.690067f;

// Samples the head's animation track at the path time, narrowed to float.
CTransform HeadMatrix(const CAnimatedModel& head, double time)
{
    return head.m_Track.TransformAt(static_cast<float>(time));
}

// Head x lamp offset x tilt: the frame the cone and the glare stand in.
CTransform LampFrame(const CAnimatedModel& head, double time)
{
    CTransform frame = HeadMatrix(head, time);
    // The offset is applied in the head's frame first, then the tilt about the offset point's x
    // axis.
    frame.Translate(kLamp[0], kLamp[1], kLamp[2]);
    frame.Rotate(kLampTilt, 'x');
    return frame;
}

// The pixel count of a query that has been issued at least once.
int QueryPixels(unsigned query)
{
    // Returns 0 when the id is 0 or the read entry point is not loaded. Reading a pixel count
    // waits until the GPU has finished that query. Counts beyond the int range are clamped before
    // the cast.
    GLuint pixels = 0;
    if (query != 0 && glGetOcclusionQueryuivNV != nullptr)
        glGetOcclusionQueryuivNV(query, GL_PIXEL_COUNT_NV, &pixels);
    return static_cast<int>(pixels > 0x7FFFFFFFu ? 0x7FFFFFFFu : pixels);
}

bool QueriesAvailable()
{
    // All four NV occlusion-query entry points must be loaded; callers skip their query work
    // otherwise.
    return glGenOcclusionQueriesNV != nullptr && glBeginOcclusionQueryNV != nullptr &&
           glEndOcclusionQueryNV != nullptr && glGetOcclusionQueryuivNV != nullptr;
}

// A fan of four triangles around (0, -5, 0), closed by repeating the first rim vertex; it is the
// lamp shape drawn for both glare queries.
void LampShape()
{
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(0.0f, -5.0f, 0.0f);
    glVertex3f(-10.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, -10.0f);
    glVertex3f(10.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, 10.0f);
    glVertex3f(-10.0f, 0.0f, 0.0f);
    glEnd();
}

} // namespace

void CDemoWindow::DrawSky()
{
    // Fog and depth testing are off while the sky draws, so the sky is neither fogged nor rejected
    // by depth. Fog comes back only if it was on before; depth testing is always re-enabled.
    const bool fog = glIsEnabled(GL_FOG) == GL_TRUE;
    if (fog)
        glDisable(GL_FOG);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_DEPTH_TEST);
    CurrentSeason().m_pSky->UpdateVisibility(false);
    glEnable(GL_DEPTH_TEST);
    if (fog)
        glEnable(GL_FOG);
}

void CDemoWindow::UpdateSun()
{
    SSceneryState& state = m_Scenery;
    // The projection is captured on the first call only and reused for every later sun projection,
    // so later projection changes do not move the sun's window position.
    if (!state.m_bFarProjectionKept) {
        glGetDoublev(GL_PROJECTION_MATRIX, state.m_dFarProjection);
        state.m_bFarProjectionKept = true;
    }
    GLdouble modelview[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    const GLint viewport[4] = {m_nViewport[0], m_nViewport[1], m_nViewport[2], m_nViewport[3]};
    GLdouble wx = 0.0, wy = 0.0, wz = 0.0;
    gluProject(m_vSun.x, m_vSun.y, m_vSun.z, modelview, state.m_dFarProjection, viewport, &wx, &wy, &wz);
    // Shifts y by half the gap between the client height and the viewport height; a 600-pixel
    // client with a 500-pixel viewport subtracts 50.
    wy -= (GetClientHeight() - m_nViewport[3]) * 0.5;
    state.m_fSunWindow[0] = static_cast<float>(wx);
    state.m_fSunWindow[1] = static_cast<float>(wy);
    // Fractions of the viewport's width and height; a zero-sized viewport gives 0 instead of
    // dividing by zero.
    state.m_fSunFraction[0] = m_nViewport[2] > 0 ? static_cast<float>(wx / m_nViewport[2]) : 0.0f;
    state.m_fSunFraction[1] = m_nViewport[3] > 0 ? static_cast<float>(wy / m_nViewport[3]) : 0.0f;

    // The view looks along the third row of the view rotation, negated.
    const float* m = m_Modelview.m_fElements;
    const CVec view(-m[2], -m[6], -m[10]);
    // The sun counts as in view when the view direction and the negated sun vector are at least
    // 1.5707963 apart, that is, when the view and the sun vector are at most that far apart.
    m_bSunInView = view.AngleBetween(-CVec(m_vSun.x, m_vSun.y, m_vSun.z)) >= 1.5707963f;
    state.m_fGlare = CFlareLayout::GlareFromPosition(state.m_fSunFraction[0], state.m_fSunFraction[1],
                                                     SeasonIndex() == QorNight);

    // The flare's shared state is overwritten every call with this frame's viewport size, sun
    // position and glare; TestSunOcclusion later replaces the glare.
    SFlareState& flare = CLensFlare::State();
    flare.m_nWidth = m_nViewport[2];
    flare.m_nHeight = m_nViewport[3];
    flare.m_bSunVisible = m_bSunInView;
    flare.m_vSunPixels = CVec(state.m_fSunWindow[0], state.m_fSunWindow[1]);
    flare.m_vSunFractions = CVec(state.m_fSunFraction[0], state.m_fSunFraction[1]);
    flare.m_fGlare = state.m_fGlare;
}

void CDemoWindow::DrawSunSprite()
{
    // Behind the camera the projection mirrors the sun into the picture.
    if (SeasonIndex() == QorWinter || !m_bSunInView)
        return;
    // Depth test off so the sprite is never hidden, alpha test off while blending. Afterwards
    // blend is turned off and alpha and depth tests turned on, whatever they were before.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    m_LensFlare.DrawSun();
    glEnable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

void CDemoWindow::TestSunOcclusion()
{
    SSceneryState& state = m_Scenery;
    if (!QueriesAvailable())
        return;
    // The first call creates the query and sizes the square; later calls read the previous frame's
    // count instead.
    const bool first = state.m_nSunQuery == 0;
    if (first) {
        // The half side is width × 25 × 0.000625, which is width / 64. For example, width 1024
        // gives b = 16, a 32 × 32 square and a full count of 1024 pixels.
        const float b = static_cast<float>(m_nViewport[2]) * 25.0f * 0.000625f;
        state.m_fSunHalfSide = b;
        state.m_nSunFullCount = static_cast<int>(2.0f * b * 2.0f * b);
        glGenOcclusionQueriesNV(1, &state.m_nSunQuery);
    } else {
        // Last frame's square: read before the next begins, so nothing waits.
        state.m_nSunVisiblePixels = QueryPixels(state.m_nSunQuery);
    }

    const float b = state.m_fSunHalfSide;
    const float x = state.m_fSunWindow[0];
    const float y = state.m_fSunWindow[1];
    glDisable(GL_TEXTURE_2D);
    // Colour and depth writes are masked, so the square only counts pixels that pass the depth
    // test and leaves the picture and the depth buffer unchanged.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Pixel-unit ortho places the square directly at the sun's window coordinates. With this
    // range, z = -1 maps to the far end of depth, so geometry already drawn hides it.
    glOrtho(0.0, m_nViewport[2], 0.0, m_nViewport[3], -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBeginOcclusionQueryNV(state.m_nSunQuery);
    glBegin(GL_QUADS);
    glVertex3f(x - b, y - b, -1.0f);
    glVertex3f(x + b, y - b, -1.0f);
    glVertex3f(x + b, y + b, -1.0f);
    glVertex3f(x - b, y + b, -1.0f);
    glEnd();
    glEndOcclusionQueryNV();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_TEXTURE_2D);
    // On the first frame there is no earlier result, so the count is read straight away, which
    // waits for this query to finish.
    if (first)
        state.m_nSunVisiblePixels = QueryPixels(state.m_nSunQuery);

    // The glare set in UpdateSun is replaced by one adjusted for the visible share of the square
    // out of its full count.
    CLensFlare::State().m_fGlare =
        CFlareLayout::GlareAfterOcclusion(state.m_fGlare, state.m_nSunVisiblePixels, state.m_nSunFullCount);
}

void CDemoWindow::DrawScenery()
{
    SSeasonRecord& season = CurrentSeason();
    CWaterSurface& water = *season.m_pWater;
    water.SetTime(static_cast<float>(m_dPathTime));
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // A map size of zero means that shadow map is absent; map0 and map1 choose between shadow-map
    // and combiner setups below.
    const bool map0 = m_nMapSize0 != 0;
    const bool map1 = m_nMapSize1 != 0;

    // There are three paths: shadows outside the night season, shadows at night with the
    // spotlight, and no shadows.
    if (m_bShadows && SeasonIndex() != QorNight) {
        glDisable(GL_LIGHTING);
        season.m_pLargeGround->UpdateVisibility(false);
        glEnable(GL_LIGHTING);
        glEnable(GL_CULL_FACE);
        m_Graves.UpdateVisibility(false);
        glDisable(GL_LIGHTING);
        if (map0) {
            ApplyShadowMap(0, 0, 0);
            season.m_pSmallGround->UpdateVisibility(false);
            glEnable(GL_LIGHTING);
            m_Bridge.UpdateVisibility(false);
            DisableShadowTexturing();
        } else {
            // Without map 0 the small ground uses combiner list 3, just as in the no-shadow path.
            CallCombinerList(3);
            season.m_pSmallGround->UpdateVisibility(false);
            DisableCombiners();
            glEnable(GL_LIGHTING);
            m_Bridge.UpdateVisibility(false);
        }
        if (map1)
            ApplyShadowMap(1, 1, 0);
        glDisable(GL_CULL_FACE);
        // Face culling is off for the church alone.
        m_Church.UpdateVisibility(false);
        glEnable(GL_CULL_FACE);
        DrawMachine(false);
        if (map1)
            DisableShadowTexturing();
        if (m_bWater) {
            glDisable(GL_LIGHTING);
            if (map0)
                ApplyShadowMap(0, 10, 0);
            else
                CallCombinerList(11);
            // The water's shadow-program flag follows m_bShadows, so it is true in both shadow
            // paths and false in the last.
            water.m_bShadowProgram = m_bShadows;
            water.UpdateVisibility(false);
            if (map0)
                DisableShadowTexturing();
            else
                DisableCombiners();
            glEnable(GL_LIGHTING);
        }
    } else if (m_bShadows) {
        glDisable(GL_LIGHTING);
        season.m_pLargeGround->UpdateVisibility(false);
        ApplyShadowMap(0, 4, 0);
        // At night the small ground draws with the fog vertex program and the spotlight cube map
        // on texture unit 2. Both are switched off again, and unit 0 made active, before the
        // bridge.
        if (glBindProgramNV != nullptr)
            glBindProgramNV(GL_VERTEX_PROGRAM_NV, m_nFogProgram);
        glEnable(GL_VERTEX_PROGRAM_NV);
        glActiveTextureARB(GL_TEXTURE2_ARB);
        glEnable(GL_TEXTURE_CUBE_MAP_ARB);
        glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, m_nSpotlightCubeMap);
        glActiveTextureARB(GL_TEXTURE0_ARB);
        season.m_pSmallGround->UpdateVisibility(false);
        glDisable(GL_VERTEX_PROGRAM_NV);
        glActiveTextureARB(GL_TEXTURE2_ARB);
        glDisable(GL_TEXTURE_CUBE_MAP_ARB);
        glDisable(GL_TEXTURE_2D);
        glActiveTextureARB(GL_TEXTURE0_ARB);
        ApplyShadowMap(0, 5, m_nBlurMap);
        glEnable(GL_LIGHTING);
        m_Bridge.UpdateVisibility(false);

        // The church takes the spotlight's pattern only in front of the lamp.
        const CTransform head = HeadMatrix(*m_pMachine[0], m_dPathTime);
        // The three points lie on the head's x and z axes, so the plane is the head's y = 0 plane
        // in world space. The fixed point is tested against it to choose the blur map or the black
        // map for the church.
        const CPlane lampPlane(head * CVec(-1.0f, 0.0f, 0.0f), head * CVec(1.0f, 0.0f, 0.0f),
                               head * CVec(0.0f, 0.0f, 1.0f));
        const bool lit = lampPlane.IsAbove(CVec(-4.0f, -1946.0f, 400.0f), 0.01f);
        ApplyShadowMap(0, 6, lit ? m_nBlurMap : m_nBlackMap);
        m_Church.UpdateVisibility(false);
        m_Graves.UpdateVisibility(false);
        if (m_bWater) {
            ApplyShadowMap(0, 12, 0);
            glDisable(GL_LIGHTING);
            water.m_bShadowProgram = m_bShadows;
            water.UpdateVisibility(false);
            glEnable(GL_LIGHTING);
        }
        DisableShadowTexturing();
        // LIGHT1's attenuation is raised while the machine draws, then set back to the lower
        // values for later passes (linear 0.001 against 0.0001).
        glLightf(GL_LIGHT1, GL_LINEAR_ATTENUATION, 0.001f);
        glLightf(GL_LIGHT1, GL_QUADRATIC_ATTENUATION, 0.00009f);
        DrawMachine(false);
        glLightf(GL_LIGHT1, GL_LINEAR_ATTENUATION, 0.0001f);
        glLightf(GL_LIGHT1, GL_QUADRATIC_ATTENUATION, 0.000003f);
    } else {
        glDisable(GL_LIGHTING);
        season.m_pLargeGround->UpdateVisibility(false);
        CallCombinerList(3);
        season.m_pSmallGround->UpdateVisibility(false);
        DisableCombiners();
        glEnable(GL_LIGHTING);
        m_Bridge.UpdateVisibility(false);
        m_Church.UpdateVisibility(false);
        DrawMachine(false);
        m_Graves.UpdateVisibility(false);
        if (m_bWater) {
            glDisable(GL_LIGHTING);
            CallCombinerList(11);
            water.m_bShadowProgram = m_bShadows;
            water.UpdateVisibility(false);
            DisableCombiners();
            glEnable(GL_LIGHTING);
        }
    }
}

void CDemoWindow::DrawMachine(bool shadowPass)
{
    const CVec3 light = GetLightPosition();
    // The cull box is 600 × 600 × 520, centred on the light position rather than on the machine's
    // parts.
    m_MachineBox.SetBounds(CVec3(light.x - 300.0f, light.y - 300.0f, light.z - 260.0f),
                           CVec3(light.x + 300.0f, light.y + 300.0f, light.z + 260.0f));
    // Outside the shadow pass the machine is skipped unless the box's visibility update leaves it
    // Drawn; the shadow pass draws it unconditionally.
    if (!shadowPass) {
        m_MachineBox.UpdateVisibility(false);
        if (m_MachineBox.m_nState != CCulledObject::Drawn)
            return;
    }
    // The shadow pass draws the parts' low-detail models.
    CAnimatedModel::s_bLowDetail = shadowPass;
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    for (std::unique_ptr<CAnimatedModel>& part : m_pMachine)
        part->UpdateVisibility(false);
    for (std::unique_ptr<CAnimatedModel>& part : m_pClaws)
        part->UpdateVisibility(false);
    // The static flag is cleared after drawing, so other animated models go back to full detail.
    CAnimatedModel::s_bLowDetail = false;
    glEnable(GL_TEXTURE_2D);
}

void CDemoWindow::DrawMissilesAndSmoke()
{
    const float time = static_cast<float>(m_dPathTime);
    DisableShadowTexturing();
    // Fog is remembered and turned off for missiles, smoke and the explosion; at the end it is
    // turned on again only if it was on before.
    const bool fog = glIsEnabled(GL_FOG) == GL_TRUE;
    glDisable(GL_FOG);
    glEnable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    for (std::unique_ptr<CMissilePath>& missile : m_vMissiles) {
        // Only missiles flying at the current path fraction are drawn, each placed by its own
        // track at the path time.
        if (!missile->Flies(m_fPathFraction))
            continue;
        glPushMatrix();
        missile->m_Track.ApplyAt(time);
        m_Missile.Draw();
        glPopMatrix();
    }

    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDepthMask(GL_FALSE);
    const CVec camera(m_fCamera[0], m_fCamera[1], m_fCamera[2]);
    CSmokeParticle::SetCameraPosition(camera);
    // The inverse view's columns are the camera's axes: sprites face it.
    CSmokeParticle::SetCameraRotation(&m_ModelviewInverse);
    // Smoke is updated and drawn from the last missile to the first.
    for (size_t k = m_vMissiles.size(); k > 0; --k) {
        CMissilePath& missile = *m_vMissiles[k - 1];
        missile.UpdateSmoke(time, m_fPathFraction);
        missile.m_Emitter.SortAndDraw();
    }
    // The rotation is reset to null once all smoke has been drawn.
    CSmokeParticle::SetCameraRotation(nullptr);

    m_Explosion.SetTime(time);
    // The explosion sits at the end of the third missile's track and starts once the path fraction
    // passes that missile's end fraction. With fewer than three missiles it keeps its old position
    // and is not started here.
    if (m_vMissiles.size() > 2) {
        const CMissilePath& third = *m_vMissiles[2];
        // The third missile's impact.
        m_Explosion.m_vPosition = third.m_Track.PositionAt(third.m_Track.GetDuration());
        if (m_fPathFraction > third.m_fEndFraction)
            m_Explosion.Start();
    }
    // The explosion is faced, updated and drawn every frame, whether or not it has started.
    m_Explosion.FaceCamera(camera);
    m_Explosion.Update();
    m_Explosion.Draw();

    glDepthMask(GL_TRUE);
    glEnable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    if (fog)
        glEnable(GL_FOG);
}

void CDemoWindow::UpdateNightLights()
{
    const CTransform head = HeadMatrix(*m_pMachine[0], m_dPathTime);
    // The lamp goes through the head transform into world space. A w of 1 makes both lights
    // positional, and GL transforms these positions by the modelview that is current at this call.
    const CVec lamp = head * CVec(kLamp[0], kLamp[1], kLamp[2]);
    const GLfloat lampPosition[4] = {lamp.x, lamp.y, lamp.z, 1.0f};
    glLightfv(GL_LIGHT1, GL_POSITION, lampPosition);
    const GLfloat camera[4] = {m_fCamera[0], m_fCamera[1], m_fCamera[2], 1.0f};
    glLightfv(GL_LIGHT2, GL_POSITION, camera);
}

void CDemoWindow::DrawSpotlightCone()
{
    const float t = static_cast<float>(m_dPathTime);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    DisableShadowTexturing();
    glEnable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D, m_nSpotSmokeTexture);
    // The texture matrix scrolls the smoke texture with time and scales coordinates down; at t =
    // 10 the offset is (1, 0, -0.5), and a rim coordinate of 100 becomes 0.8.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glTranslatef(t * 0.1f, 0.0f, t * -0.05f);
    glScalef(0.008f, 0.008f, 0.008f);
    glMatrixMode(GL_MODELVIEW);

    const CTransform frame = LampFrame(*m_pMachine[0], m_dPathTime);
    CTransform inverse = frame;
    inverse.Invert();
    // The camera is taken into the lamp frame; its angle in the frame's x–z plane sets which side
    // of the cone is brightest.
    const CVec camera = inverse * CVec(m_fCamera[0], m_fCamera[1], m_fCamera[2]);
    const float cameraAngle = std::atan2(camera.z, camera.x);

    glPushMatrix();
    glMultMatrixf(frame.m_fElements);
    glScalef(0.975f, 1.0f, 1.05f);
    const struct {
        float m_fRadius, m_fStrength;
    } strips[2] = {{200.0f * std::tan(0.5017822f), 0.35f}, {200.0f * std::tan(0.5148721f), 0.2f}};
    for (const auto& strip : strips) {
        glBegin(GL_QUAD_STRIP);
        // 150 vertices at steps of 1/149 turn, so vertex 149 lands on vertex 0 and closes the
        // strip.
        for (int k = 0; k < 150; ++k) {
            const float angle = -static_cast<float>(k) * 0.0067114094f * 6.2831855f;
            // Apex alpha is facing² × strength: full on the camera's side and on the opposite
            // side, zero at right angles. Rim vertices always have zero alpha, so each strip fades
            // towards its base.
            const float facing = std::cos(angle - cameraAngle);
            const float x = strip.m_fRadius * std::cos(angle);
            const float z = strip.m_fRadius * std::sin(angle);
            glColor4f(1.0f, 1.0f, 1.0f, facing * facing * strip.m_fStrength);
            glTexCoord2f(0.0f, 0.0f);
            glVertex3f(0.0f, 0.0f, 0.0f);
            glColor4f(1.0f, 1.0f, 1.0f, 0.0f);
            // Rim texture coordinates are the rim's x and z, scaled later by the texture matrix.
            glTexCoord2f(x, z);
            glVertex3f(x, -200.0f, z);
        }
        glEnd();
    }
    glPopMatrix();
    DrawSpotlightGlare();
}

void CDemoWindow::DrawSpotlightGlare()
{
    SSceneryState& state = m_Scenery;
    const float t = static_cast<float>(m_dPathTime);
    const bool queries = QueriesAvailable();
    // As with the sun, the first call creates both queries and reads them right after issuing;
    // later calls read the previous frame's pair before issuing again.
    const bool first = state.m_nGlareQueries[0] == 0;
    if (queries && first) {
        glGenOcclusionQueriesNV(2, state.m_nGlareQueries);
    } else if (queries) {
        const int whole = QueryPixels(state.m_nGlareQueries[0]);
        const int seen = QueryPixels(state.m_nGlareQueries[1]);
        // Alpha is twice the ratio of visible to whole pixels; 300 of 1000 gives 0.6, and anything
        // over half visible gives more than 1.
        state.m_fGlareAlpha = whole > 0 ? 2.0f * static_cast<float>(seen) / static_cast<float>(whole) : 0.0f;
    }

    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    const CTransform frame = LampFrame(*m_pMachine[0], m_dPathTime);
    glPushMatrix();
    glMultMatrixf(frame.m_fElements);
    if (queries) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        // Query 0 uses ALWAYS to count the shape's full screen area, and query 1 uses LEQUAL to
        // count only unhidden pixels. Writes are masked, so neither pass changes the picture.
        glDepthFunc(GL_ALWAYS);
        glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
        glBeginOcclusionQueryNV(state.m_nGlareQueries[0]);
        LampShape();
        glEndOcclusionQueryNV();
        glDepthFunc(GL_LEQUAL);
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
        glBeginOcclusionQueryNV(state.m_nGlareQueries[1]);
        LampShape();
        glEndOcclusionQueryNV();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        if (first) {
            const int whole = QueryPixels(state.m_nGlareQueries[0]);
            const int seen = QueryPixels(state.m_nGlareQueries[1]);
            state.m_fGlareAlpha = whole > 0 ? 2.0f * static_cast<float>(seen) / static_cast<float>(whole) : 0.0f;
        }
    }

    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    // Coordinates of ±0.5 are rotated about their centre by sin(1.5 t) × 15 degrees, which swings
    // up to 15 either way, and then shifted by -0.5.
    glTranslatef(-0.5f, -0.5f, 0.0f);
    glRotatef(std::sin(1.5f * t) * 15.0f, 0.0f, 0.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    // Depth test is off, so the glare is never cut by geometry; its brightness comes only from the
    // query ratio.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, m_nFlareTexture);
    glColor4f(1.0f, 1.0f, 1.0f, state.m_fGlareAlpha);
    GLfloat m[16];
    // The first row and second row of the modelview's rotation are the eye's right and up axes in
    // the lamp frame, so the quad faces the viewer, with corners 5 along each.
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const CVec right(m[0], m[4], m[8]);
    const CVec up(m[1], m[5], m[9]);
    const CVec corners[4] = {(-right - up) * 5.0f, (right - up) * 5.0f, (right + up) * 5.0f, (up - right) * 5.0f};
    const float coords[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    glBegin(GL_QUADS);
    for (int k = 0; k < 4; ++k) {
        glTexCoord2f(coords[k][0], coords[k][1]);
        glVertex3f(corners[k].x, corners[k].y, corners[k].z);
    }
    glEnd();
    glPopMatrix();

    // The texture matrix is reset, so later passes do not inherit the glare's rotation.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    // The moon's occlusion square that may follow needs the depth test.
    glEnable(GL_DEPTH_TEST);
}
