// One frame of the fly-through: clocks, wind, camera, the passes in their
// fixed order, the trees, the fades, and the movie frame after the swap.
#include "DemoWindow.h"

#include "Billboards.h"
#include "DemoRules.h"
#include "DemoSeasons.h"
#include "DemoShared.h"
#include "SaveScreenshot.h"
#include "TreeInstance.h"

#include <FastTrig.h>
#include <FrondelRT.h>
#include <QorOpenGLExtensions.h>
#include <RotTransform.h>

#include <GL/glu.h>

#include <cstdio>
#include <iostream>

namespace {

// The spotlight's reach on a tree at night rides in the secondary colour.
void SetSecondaryGrey(float value)
{
    // The entry point is looked up once, on the first call, and kept in the static pointer; when
    // it is unavailable every call does nothing.
    typedef void (*SecondaryColour)(GLfloat, GLfloat, GLfloat);
    static SecondaryColour s_pCall = reinterpret_cast<SecondaryColour>(QorUGetProcAddress("glSecondaryColor3f"));
    if (s_pCall != nullptr)
        s_pCall(value, value, value);
}

// Hands the passes queued so far to the renderer: a software renderer's
// threads then rasterise them while this thread prepares the next pass,
// instead of everything waiting for the swap.
void StartRasterising()
{
    // glFlush hands over the queued commands without waiting for them to finish.
    glFlush();
}

} // namespace

// Runs the frame's passes in fixed order: shadow maps, wind, then sky at a near plane of 10 and a
// far plane of 1e9. The scene update follows, then scenery, trees, billboards and underbrush at 1
// to 50000, then effects, fades and overlays. FramePassEnd marks each boundary.
void CDemoWindow::Draw()
{
    if (m_bFrameSuppressed)
        return;
    // A frame's time runs from the start of the frame before it; the first
    // frame after set-up or after the closing screen has none (0), so neither
    // the record nor the benchmark takes it for a rate.
    m_dFrameTime = m_bFrameTimed ? m_FrameTimer.Elapsed(CQorTimer::Seconds) : 0.0;
    m_Statistics.FrameDrawStartNotice();
    // Records path time against frames per second; a frame time of 0.02 s, for example, records
    // 50.
    if (m_bRecord && m_dFrameTime > 0.0)
        m_Record.Add(static_cast<float>(m_dPathTime), static_cast<float>(1.0 / m_dFrameTime));
    m_FrameTimer = 0.0;
    m_FrameTimer.Start();
    m_bFrameTimed = true;

    // Passes true in every season except night.
    if (m_bShadows)
        RenderShadowMap(SeasonIndex() != QorNight);
    FramePassEnd(PassShadowMaps);
    if (m_bWindyBranches)
        ComputeWindMatrices();

    CCulledObject::SetFrustumCulling(m_bFrustumCulling);
    CCulledObject::SetOcclusionCulling(m_bOcclusionCulling);
    m_Overlay.ResetCounters();

    const int width = GetClientWidth();
    const int height = GetClientHeight();
    // Fits a picture of aspect m_fAspect inside the client area. The rectangle is kept in
    // m_nViewport for later use in the frame.
    const SViewportRect picture = QorLetterbox(width, height, m_fAspect);
    glViewport(picture.m_nX, picture.m_nY, picture.m_nWidth, picture.m_nHeight);
    m_nViewport[0] = picture.m_nX;
    m_nViewport[1] = picture.m_nY;
    m_nViewport[2] = picture.m_nWidth;
    m_nViewport[3] = picture.m_nHeight;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The overlay is set up once, with the full client size rather than the letterboxed picture.
    if (m_bFirstFrame) {
        m_Overlay.Init(width, height, m_fAspect);
        m_bFirstFrame = false;
    }

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(30.0, m_fAspect, 10.0, 1e9);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Must come before UpdateCameraPosition, which reads the modelview matrix this call leaves.
    ApplyCamera();
    UpdateCameraPosition();
    if (m_bScenery) {
        DrawSky();
        UpdateSun();
        DrawSunSprite();
    }
    FramePassEnd(PassSky);

    // Only the projection changes here; the camera's modelview stays in force for the rest of the
    // frame.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(30.0, m_fAspect, 1.0, 50000.0);
    glMatrixMode(GL_MODELVIEW);
    // Runs after the camera is read, because it uses this frame's m_Modelview and m_fCamera.
    UpdateScene();

    if (m_bFog)
        glEnable(GL_FOG);
    else
        glDisable(GL_FOG);
    const float sun[4] = {m_vSun.x, m_vSun.y, m_vSun.z, 1.0f};
    // GL transforms the light position by the current modelview, so it is given after the camera
    // is applied; w = 1 makes light 0 positional.
    glLightfv(GL_LIGHT0, GL_POSITION, sun);

    const bool night = SeasonIndex() == QorNight;
    if (night)
        UpdateNightLights();
    if (m_bScenery)
        DrawScenery();
    StartRasterising();
    FramePassEnd(PassScenery);

    glDisable(GL_LIGHTING);
    if (m_bTrees) {
        glDisable(GL_BLEND);
        // The tree code reads the windy-branches switch from the shared record, so it is published
        // before the trees draw.
        QorDemoShared().m_bWindyBranches = m_bWindyBranches;
        glAlphaFunc(GL_GREATER, 0.33f);
        DrawTrees();
    }
    StartRasterising();

    if (m_bBillboards) {
        glDisable(GL_BLEND);
        glAlphaFunc(GL_GREATER, 0.33f);
        DrawBillboards();
        FramePassEnd(PassBillboards);
        // Underbrush gets shadow map 0 only when shadows are on and map 0 has a size.
        if (m_bShadows && m_nMapSize0 != 0) {
            ApplyShadowMap(0, 2, 0);
            CurrentSeason().m_Underbrush.Draw();
            DisableShadowTexturing();
        } else {
            CurrentSeason().m_Underbrush.Draw();
        }
    }
    FramePassEnd(PassUnderbrush);

    if (m_bScenery && !night)
        DrawMissilesAndSmoke();
    if (night)
        DrawSpotlightCone();

    // The lens flare is skipped in winter and drawn only while m_bSunInView is set.
    if (SeasonIndex() != QorWinter && m_bSunInView) {
        TestSunOcclusion();
        m_LensFlare.Draw();
    }

    // Passes the window rectangle in element order 0, 3, 2, 1.
    if (m_bFreeNavigation && m_bMouseDragging) {
        m_Cameras.OnFrame(m_nWindowRect[0], m_nWindowRect[3], m_nWindowRect[2], m_nWindowRect[1]);
        m_Cameras.m_pCurrent->Update(false);
    }

    // Rings draw only within a second of their timer restarting; the constructor's 1000 keeps them
    // hidden at start.
    if (m_Rings.m_Timer.Elapsed(CQorTimer::Seconds) < 1.0)
        m_Rings.Draw(m_fCamera[0], m_fCamera[1], m_fCamera[2], m_fLodNear, m_fLodFar);

    // Fades apply only on the path. A negative alpha means no fade: fade-in goes to black,
    // fade-out to white.
    if (!m_bFreeNavigation) {
        if (m_nCamera != 0)
            DrawCutFades();
        const float fadeIn = QorFadeInAlpha(m_dPathTime);
        if (fadeIn >= 0.0f)
            DrawFade(fadeIn, 0.0f, 0.0f, 0.0f);
        const float fadeOut = QorFadeOutAlpha(m_dPathTime, m_fPathDuration);
        if (fadeOut >= 0.0f)
            DrawFade(fadeOut, 1.0f, 1.0f, 1.0f);
    }

    if (m_bHelp)
        m_Overlay.DrawHelp();

    glEnable(GL_TEXTURE_2D);
    // In rate mode, the overlay is drawn with false and the statistics get the draw-end and swap
    // notices here.
    if (m_bRateMode) {
        m_Overlay.Draw(this, false);
        m_Statistics.FrameDrawEndNotice();
        m_Statistics.SwapCallNotice();
    } else {
        m_Overlay.Draw(this, true);
    }
    FramePassEnd(PassOverlays);
}

// Advances the path clock and uses the change as the frame step. If the clock went backwards, the
// new time itself is the step: 59.9 to 0.1 gives a step of 0.1. The step feeds the cameras and
// each unshared tree's runtime clock. The camera and modelview are then copied into the shared
// record.
void CDemoWindow::UpdateScene()
{
    const double before = m_dPathTime;
    AdvancePathClock();
    double step = m_dPathTime - before;
    if (step < 0.0)
        step = m_dPathTime;
    m_Cameras.SetFrameTime(step);

    // Billboards, water, brush and underbrush all take this frame's camera, read just before in
    // UpdateCameraPosition.
    FaceBillboards(m_Modelview);
    SSeasonRecord& season = CurrentSeason();
    season.m_pWater->m_fCameraX = m_fCamera[0];
    season.m_pWater->m_fCameraY = m_fCamera[1];
    season.m_pWater->m_fCameraZ = m_fCamera[2];
    SetBrushCameraPosition(m_fCamera[0], m_fCamera[1], m_fCamera[2]);
    SDemoShared& shared = QorDemoShared();
    shared.m_fPathTime = static_cast<float>(m_dPathTime);

    season.m_Underbrush.FaceCamera(m_Modelview);
    UpdateSun();
    CCulledObject::UpdateFrustum(m_Modelview);
    // Sorts the current trees nearest first, after the frustum update.
    SortTrees();
    season.m_Underbrush.UpdateDistances();

    // Trees flagged m_bShared, and those without a loaded runtime, are skipped; the rest advance
    // their runtime time by the step.
    for (CTreeInstance* tree : CurrentTrees())
        if (!tree->m_bShared && tree->m_pTree != nullptr && tree->IsLoaded())
            tree->m_pTree->SetTime(tree->m_pTree->GetTime() + static_cast<float>(step));

    shared.m_Modelview = m_Modelview;
    for (int k = 0; k < 3; ++k)
        shared.m_fCamera[k] = m_fCamera[k];
    // Animated models take the path time as their common animation clock.
    CAnimatedModel::s_dAnimationTime = m_dPathTime;
}

// Free navigation uses the camera manager's current camera; otherwise the camera track's inverse
// transform is applied at the path time.
void CDemoWindow::ApplyCamera()
{
    if (m_bFreeNavigation)
        m_Cameras.ApplyCurrent();
    else
        m_CameraTrack.ApplyInverseAt(static_cast<float>(m_dPathTime));
}

// GL stores the matrix column-major. Elements 12 to 14 of the inverse are the camera position.
// Elements 2, 6 and 10 of the modelview form its third row, which is the eye's z axis in world
// coordinates; it points opposite the view direction.
void CDemoWindow::UpdateCameraPosition()
{
    glGetFloatv(GL_MODELVIEW_MATRIX, m_Modelview.m_fElements);
    m_ModelviewInverse = m_Modelview;
    m_ModelviewInverse.Invert();
    m_fCamera[0] = m_ModelviewInverse.m_fElements[12];
    m_fCamera[1] = m_ModelviewInverse.m_fElements[13];
    m_fCamera[2] = m_ModelviewInverse.m_fElements[14];
    const float* m = m_Modelview.m_fElements;
    CFrondelRT::SetCameraPos(m_fCamera[0], m_fCamera[1], m_fCamera[2], m[2], m[6], m[10]);
}

// Computes each tree's distance to the camera, then insertion-sorts ascending. When last frame's
// order still holds, each tree moves at most a few places and the pass is close to linear.
void CDemoWindow::SortTrees()
{
    std::vector<CTreeInstance*>& trees = CurrentTrees();
    for (CTreeInstance* tree : trees) {
        const float dx = tree->m_fPosition[0] - m_fCamera[0];
        const float dy = tree->m_fPosition[1] - m_fCamera[1];
        const float dz = tree->m_fPosition[2] - m_fCamera[2];
        tree->m_fDistance = QorFastSqrt(dx * dx + dy * dy + dz * dz);
    }
    // Insertion from the back: the order of the last frame is nearly right.
    for (size_t i = 1; i < trees.size(); ++i) {
        CTreeInstance* tree = trees[i];
        size_t j = i;
        // Strict > leaves trees at equal distance in their previous order.
        while (j > 0 && trees[j - 1]->m_fDistance > tree->m_fDistance) {
            trees[j] = trees[j - 1];
            --j;
        }
        trees[j] = tree;
    }
}

// Drives four oscillators from path time. Each yields two angles of up to 35 x strength degrees
// (28 at strength 0.8) about x and y, combined as r = y * x. Rows go to vertex program parameters
// 8 + 4i to 10 + 4i, with 11 + 4i set to (0,0,0,1); i = 1 uses 12 to 15. All four matrices also go
// to the runtime.
void CDemoWindow::ComputeWindMatrices()
{
    static const float kFrequencies[4][2] = {{0.15f, 0.17f}, {0.25f, 0.15f}, {0.19f, 0.05f}, {0.15f, 0.22f}};
    const float strength = QorDemoShared().m_fWindStrength;
    // The first call takes the current strength as the previous one, so the first rescale ratio is
    // 1.
    if (!m_bWindCaptured) {
        m_fPreviousWind = strength;
        m_bWindCaptured = true;
    }
    const float advance = static_cast<float>(m_dPathTime - m_dWindPathTime);
    for (float& phase : m_fWindPhase)
        phase += advance;
    m_dWindPathTime = m_dPathTime;

    std::vector<SWindMatrix> matrices;
    for (int i = 0; i < 4; ++i) {
        // Keeps phase x strength, the oscillator's argument, from jumping
        // when the strength changes.
        if (strength != 0.0f)
            m_fWindPhase[i] = m_fWindPhase[i] * m_fPreviousWind / strength;
        // Rescaling keeps phase x strength steady: phase 10 at previous strength 0.4 becomes 5 at
        // 0.8, and both products are 4. At strength 0 no rescale happens and u, a and b are 0,
        // giving identity matrices.
        const float u = m_fWindPhase[i] * strength * 20.0f;
        // The oscillator argument goes through the per-radian table; the resulting angles a and b
        // are in degrees and go through the per-degree table below.
        const float a = FastSin(u * kFrequencies[i][0], QorTableStepsPerRadian) * strength * 35.0f;
        const float b = FastSin(u * kFrequencies[i][1], QorTableStepsPerRadian) * strength * 35.0f;
        const float cosA = FastCos(a, QorTableStepsPerDegree);
        const float sinA = FastSin(a, QorTableStepsPerDegree);
        const float cosB = FastCos(b, QorTableStepsPerDegree);
        const float sinB = FastSin(b, QorTableStepsPerDegree);
        CRotTransform x;
        const float xRows[9] = {1.0f, 0.0f, 0.0f, 0.0f, cosA, sinA, 0.0f, -sinA, cosA};
        CRotTransform y;
        const float yRows[9] = {cosB, 0.0f, -sinB, 0.0f, 1.0f, 0.0f, sinB, 0.0f, cosB};
        for (int e = 0; e < 9; ++e) {
            x.m_fElements[e] = xRows[e];
            y.m_fElements[e] = yRows[e];
        }
        const CRotTransform r = y * x;
        // Parameters are written only when the extension entry point exists; the runtime gets the
        // matrices either way.
        if (glProgramParameter4fNV != nullptr) {
            for (int row = 0; row < 3; ++row)
                glProgramParameter4fNV(GL_VERTEX_PROGRAM_NV, static_cast<GLuint>(8 + 4 * i + row),
                                       r.m_fElements[row * 3], r.m_fElements[row * 3 + 1],
                                       r.m_fElements[row * 3 + 2], 0.0f);
            glProgramParameter4fNV(GL_VERTEX_PROGRAM_NV, static_cast<GLuint>(11 + 4 * i), 0.0f, 0.0f, 0.0f, 1.0f);
        }
        SWindMatrix matrix;
        for (int e = 0; e < 9; ++e)
            matrix.m[e] = r.m_fElements[e];
        matrices.push_back(matrix);
    }
    CFrondelRT::SetWindMatrices(matrices);
    // Kept for the next call's rescale.
    m_fPreviousWind = strength;
}

// The branch pass runs first: each tree's UpdateVisibility sets the m_nState the leaf pass then
// tests, so the order cannot change. On exit, alpha test is 0.35 and lighting is on, whatever they
// were on entry.
void CDemoWindow::DrawTrees()
{
    glDisable(GL_LIGHTING);
    std::vector<CTreeInstance*>& trees = CurrentTrees();
    const bool night = SeasonIndex() == QorNight;
    const bool mapZero = m_bShadows && m_nMapSize0 != 0;
    const int fog = m_bFog ? 1 : 0;

    if (m_bWindyBranches) {
        glEnable(GL_VERTEX_PROGRAM_NV);
        // Program number is fog + 2 x shadows; fog and shadows both on give 3.
        CFrondelRT::BindBranchVertexProgram(fog + 2 * (m_bShadows ? 1 : 0));
    }
    if (m_bBranches) {
        glEnable(GL_CULL_FACE);
        // Runs of hidden trees share the query boxes' state.
        CCulledObject::BeginQueryRun();
        // At night, every tree uses the shadow-map setup (0, 7, 0). Trees the light-frustum test
        // puts outside get secondary grey 0, the others 1.
        if (night) {
            ApplyShadowMap(0, 7, 0);
            CCulledObject::UpdateLightFrustum(m_dLightProjection0, m_dLightView0);
            for (CTreeInstance* tree : trees) {
                SetSecondaryGrey(tree->OutsideLightFrustum(0.74f) ? 0.0f : 1.0f);
                tree->UpdateVisibility(false);
            }
            CCulledObject::SettleQueries();
            DisableShadowTexturing();
        } else {
            for (CTreeInstance* tree : trees) {
                // For shadow receivers, pending queries are settled on both sides of the
                // shadow-map state change. With windy branches, receivers bind program fog + 2 and
                // the others fog.
                const bool receiver = mapZero && tree->m_bShadowReceiver;
                if (receiver) {
                    CCulledObject::SettleQueries();
                    ApplyShadowMap(0, 2, 0);
                    if (m_bWindyBranches)
                        CFrondelRT::BindBranchVertexProgram(fog + 2);
                } else if (m_bWindyBranches) {
                    CFrondelRT::BindBranchVertexProgram(fog);
                }
                tree->UpdateVisibility(false);
                if (receiver) {
                    CCulledObject::SettleQueries();
                    DisableShadowTexturing();
                }
            }
        }
        CCulledObject::EndQueryRun();
    }
    if (m_bWindyBranches)
        glDisable(GL_VERTEX_PROGRAM_NV);
    StartRasterising();
    FramePassEnd(PassBranches);

    if (m_bLeaves) {
        glDisable(GL_CULL_FACE);
        glBindTexture(GL_TEXTURE_2D, CurrentSeason().m_nLeafTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glAlphaFunc(GL_GREATER, 0.1f);
        glEnable(GL_ALPHA_TEST);
        // Gusts stop at night after 38 seconds of path time.
        const bool gusts = !(night && m_dPathTime > 38.0);
        const bool var = m_bVar && QorSeasonLook(SeasonIndex())->m_bVertexArrayRange;
        if (night) {
            ApplyShadowMap(0, 7, 0);
            for (CTreeInstance* tree : trees) {
                if (tree->m_nState != CCulledObject::Drawn)
                    continue;
                SetSecondaryGrey(tree->OutsideLightFrustum(0.74f) ? 0.0f : 1.0f);
                tree->DrawLeaves(m_fPathFraction, gusts);
            }
            DisableShadowTexturing();
        } else {
            // Non-receivers are drawn first, inside one vertex-array-range run when allowed.
            // Receivers follow with the range off and shadow map 0 on, then the range switch is
            // set back to var.
            if (var)
                CFrondelRT::RenderLeavesStart();
            for (CTreeInstance* tree : trees)
                if (tree->m_nState == CCulledObject::Drawn && !tree->m_bShadowReceiver)
                    tree->DrawLeaves(m_fPathFraction, gusts);
            if (var)
                CFrondelRT::RenderLeavesEnd();
            if (mapZero)
                ApplyShadowMap(0, 2, 0);
            CFrondelRT::SetUseVertexArrayRange(false);
            for (CTreeInstance* tree : trees)
                if (tree->m_nState == CCulledObject::Drawn && tree->m_bShadowReceiver)
                    tree->DrawLeaves(m_fPathFraction, gusts);
            CFrondelRT::SetUseVertexArrayRange(var);
            if (mapZero)
                DisableShadowTexturing();
        }
    }
    FramePassEnd(PassLeaves);
    glAlphaFunc(GL_GREATER, 0.35f);
    glEnable(GL_LIGHTING);
}

void CDemoWindow::DrawCutFades()
{
    // A negative alpha from the cut list means no fade this frame.
    const float alpha = QorCutFadeAlpha(m_vCuts, m_fPathFraction);
    if (alpha >= 0.0f)
        DrawFade(alpha, 0.0f, 0.0f, 0.0f);
}

// Writes one numbered image per drawn frame into MovieFolder, for example frame_00042.tga, and
// logs the save status. The counter advances even when a save fails.
void CDemoWindow::AfterSwap()
{
    if (!m_bMovie || m_bFrameSuppressed)
        return;
    char frame[32];
    std::snprintf(frame, sizeof frame, "frame_%05d.tga", m_nMovieFrame);
    ++m_nMovieFrame;
    const std::string name = MovieFolder() + "/" + frame;
    // Saves the whole client area, letterbox bars included, not only the picture viewport.
    const int result = SaveScreenshot(0, 0, GetClientWidth(), GetClientHeight(), name.c_str(), 1);
    std::cerr << "writing " << name << ", status: " << result << std::endl;
}
