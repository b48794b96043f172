// Scene set-up on the first paint: Initialize, the season set-up, the model
// and texture loading steps and the collision ground.
#include "DemoWindow.h"

#include "BarkTextures.h"
#include "CubeMapLoader.h"
#include "DemoRules.h"
#include "DemoSeasons.h"
#include "DemoShared.h"
#include "EffectTextures.h"
#include "ResourceImages.h"
#include "TreeInstance.h"

#include <FrondelRT.h>
#include <Gm3ModelLoader.h>
#include <QorImage.h>
#include <QorOpenGLExtensions.h>
#include <QorProcessCalls.h>

#include <cstdio>
#include <exception>
#include <iostream>

// LoadModels asks this for each machine and claw part, once for the normal file and once, with
// true, for the low-detail one.
const char* QorMachinePartFile(int part, bool lowDetail);

namespace {

// NV vertex program: the c[0] to c[3] transform gives R1, whose length (reciprocal of RSQ) becomes
// the fog coordinate; R1 through c[4] to c[7] gives the clip position, the c[80] to c[83]
// transform of the object position is negated into TEX2, and R1 through c[90] to c[93] goes to
// TEX3.
const char* const kFogProgram =
    "!!VP1.0DP4 R1.x,v[OPOS],c[0];DP4 R1.y,v[OPOS],c[1];DP4 R1.z,v[OPOS],c[2];DP4 R1.w,v[OPOS],c[3];"
    "MUL R2,R1,R1;ADD R3,R2.xxxx,R2.yyyy;ADD R4,R3,R2.zzzz;RSQ R5,R4.x;RCP R2,R5.x;MOV o[FOGC], R2.xxxx;"
    "DP4 o[HPOS].x,R1,c[4];DP4 o[HPOS].y,R1,c[5];DP4 o[HPOS].z,R1,c[6];DP4 o[HPOS].w,R1,c[7];"
    "MOV o[TEX0],v[TEX0];MOV o[TEX1],v[TEX1];MOV o[COL0],v[COL0];DP4 R4.x,v[OPOS],c[80];"
    "DP4 R4.y,v[OPOS],c[81];DP4 R4.z,v[OPOS],c[82];DP4 R4.w,v[OPOS],c[83];MOV o[TEX2],-R4;"
    "DP4 o[TEX3].x,R1,c[90];DP4 o[TEX3].y,R1,c[91];DP4 o[TEX3].z,R1,c[92];DP4 o[TEX3].w,R1,c[93];END";

// Indexed by season 0 to 3 in LoadSceneTextures, in the same order for both sizes.
const char* const kSmallGrounds[4] = {
    "..\\Data\\terrain maps\\ground_small_green.gm3", "..\\Data\\terrain maps\\ground_small.gm3",
    "..\\Data\\terrain maps\\ground_small_white.gm3", "..\\Data\\terrain maps\\ground_small_night.gm3"};
const char* const kLargeGrounds[4] = {
    "..\\Data\\terrain maps\\ground_large_green.gm3", "..\\Data\\terrain maps\\ground_large.gm3",
    "..\\Data\\terrain maps\\ground_large_white.gm3", "..\\Data\\terrain maps\\ground_large_night.gm3"};

// Installed as the loading hook during Initialize; it does nothing until the shared window pointer
// is set.
void LoadingProgress(float fade)
{
    CDemoWindow* window = QorDemoShared().m_pWindow;
    if (window != nullptr)
        window->ShowLoadingScreen(fade);
}

// A scene texture from an image file; a missing file is reported and gives 0.
unsigned LoadFileTexture(const char* file)
{
    try {
        CQorImage image(file);
        // Mipmapped minification, unlike the screen textures, since these are used in the scene.
        const unsigned texture = image.MakeTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
        return texture;
    } catch (const std::exception& e) {
        std::cerr << "Failed to load " << file << " - " << e.what() << std::endl;
        return 0;
    }
}

// A table of 4 x 4 keys the program carries; count in keys.
const float* KeyTable(const char* name, int& keys)
{
    size_t count = 0;
    const float* values = QorGetDemoTable(name, &count);
    // Each key is 16 floats, one 4 x 4 matrix, e.g. 48 floats give 3 keys and 20 floats give 1 key
    // with 4 floats unused; fewer than 16 floats give 0 keys and a null table.
    keys = static_cast<int>(count / 16);
    return keys > 0 ? values : nullptr;
}

} // namespace

void CDemoWindow::Initialize()
{
    if (m_pHost != nullptr)
        m_pHost->GetWindowRect(m_nWindowRect);

    std::printf("set to %g\n", static_cast<double>(m_vSun.x));
    std::fflush(stdout);
    SDemoShared& shared = QorDemoShared();
    shared.m_fSun[0] = m_vSun.x;
    shared.m_fSun[1] = m_vSun.y;
    shared.m_fSun[2] = m_vSun.z;
    // Must be set before the loading hook is installed, or LoadingProgress draws nothing.
    shared.m_pWindow = this;

    m_bLoadingScreenUp = true;
    CCulledObject::SetLoadingProgressHook(LoadingProgress);
    // A -1 fade draws the first loading frame with no fade.
    ShowLoadingScreen(-1.0f);
    // SetupSeason also loads the sun sprites and opens the season's music before any model is
    // loaded.
    SetupSeason();

    QorULoadAllExt(false);
    if (m_pHost != nullptr)
        m_pHost->SetSwapInterval(0);

    shared.m_bWindyBranches = m_bWindyBranches;
    glClearColor(0.7f, 0.7f, 0.7f, 1.0f);

    LoadSceneTextures();
    CQorImage::ModifyDefaultImageOptFlags(0x10, 0x60);
    // LoadModels reads the trees that BuildCollisionGround uses below, so this order is required.
    LoadModels();

    m_Cameras.SetSceneRegion(m_NavigationRegion);
    m_Cameras.ResetAll();
    SetTrackDuration(60.0f);

    // Fades the finished loading screen to black over one second, alpha equal to the elapsed time;
    // when skipped, ShowLoadingScreen returns at once and the 5 ms sleep keeps the loop from
    // spinning.
    CQorWallTimer hold;
    hold = 0.0;
    hold.Start();
    for (;;) {
        const double elapsed = hold.Elapsed(CQorTimer::Seconds);
        if (elapsed >= 1.0)
            break;
        ShowLoadingScreen(static_cast<float>(elapsed));
        if (m_bSkipLoadingScreen)
            Sleep(5);
    }
    // Removing the hook stops later loads from drawing the loading screen.
    CCulledObject::SetLoadingProgressHook(nullptr);
    m_bLoadingScreenUp = false;

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHT0);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.35f);
    glEnable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (m_bFog)
        glEnable(GL_FOG);

    // With both map codes 0 shadows are turned off; the map sizes come from each code and the
    // client height.
    if (m_nMapCode0 == 0 && m_nMapCode1 == 0)
        m_bShadows = false;
    const int height = GetClientHeight();
    SetShadowMapSizes(QorShadowMapSize(m_nMapCode0, height), QorShadowMapSize(m_nMapCode1, height));
    InitShadowMaps(m_bChurchAnimatedOption);

    glEnable(GL_NORMALIZE);
    glDepthFunc(GL_LEQUAL);
    // m_bLoadingImageTried stays set, so a later ShowLoadingScreen call would draw no image rather
    // than reload it.
    if (m_nLoadingTexture != 0) {
        glDeleteTextures(1, &m_nLoadingTexture);
        m_nLoadingTexture = 0;
    }

    // Taken after every model has loaded, so it holds all objects registered during loading.
    m_vCulled = CCulledObject::Registry();
    BuildCollisionGround();

    // Each season's water gets its own look before it is made, so with
    // "-loop" every surface takes its season's cube map.
    for (int season = 0; season < 4; ++season) {
        const SSeasonLook* look = QorSeasonLook(season);
        m_Seasons[season].m_pWater->m_nSeason = look->m_nWaterLook;
        if (season == SeasonIndex() || m_bLoop)
            m_Seasons[season].m_pWater->Init();
    }

    // A failure is only reported and the list is not set; RenderShadowCasters0 calls it only when
    // nonzero.
    try {
        CGm3ModelLoader loader;
        loader.Load(CQorFilename("..\\Data\\spotlight\\spotlight.gm3"), false);
        m_nSpotlightList = loader.MakeDisplayList(Gm3RenderTextured);
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
    }
    m_nFogProgram = LoadVertexProgram(kFogProgram);

    if (m_pHost != nullptr)
        m_pHost->ShowCursor(false);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (m_pHost != nullptr)
        m_pHost->SwapBuffers();

    if (m_bMusic)
        CurrentSeason().m_Music.Play();

    // Both timers start only now, so loading time counts neither toward the path nor toward the
    // first frame.
    m_PathTimer = 0.0;
    m_PathTimer.Start();
    m_FrameTimer = 0.0;
    m_FrameTimer.Start();
    m_bFrameTimed = false;
}

void CDemoWindow::SetupSeason()
{
    // Sun sprites load once; later calls from NextSeason skip them.
    if (!m_LensFlare.m_bSpritesLoaded)
        m_LensFlare.LoadSunSprites("..\\Data\\Flares\\sunflare.tga", 0.15f, "..\\Data\\Flares\\moon.tga", 0.075f);

    const SSeasonLook& look = *QorSeasonLook(SeasonIndex());
    SSeasonRecord& season = CurrentSeason();
    SDemoShared& shared = QorDemoShared();

    // Vertex array range is used only when both the option and the season's look allow it.
    CFrondelRT::SetUseVertexArrayRange(m_bVar && look.m_bVertexArrayRange);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, look.m_fModelAmbient);
    m_fShadowDarkness = look.m_fShadowDarkness;
    m_vSunAmbient = CVec(look.m_fSunAmbient[0], look.m_fSunAmbient[1], look.m_fSunAmbient[2], look.m_fSunAmbient[3]);
    m_vSunDiffuse = CVec(look.m_fSunDiffuse[0], look.m_fSunDiffuse[1], look.m_fSunDiffuse[2], look.m_fSunDiffuse[3]);
    m_vSunSpecular =
        CVec(look.m_fSunSpecular[0], look.m_fSunSpecular[1], look.m_fSunSpecular[2], look.m_fSunSpecular[3]);
    glFogfv(GL_FOG_COLOR, look.m_fFogColour);
    season.m_pWater->m_nSeason = look.m_nWaterLook;
    shared.m_fWindStrength = 0.25f;
    shared.m_fMaxWindStrength = look.m_fMaxWind;

    // Music is opened only for cameras 0 to 2 with music on, one entry of the look's table per
    // camera.
    if (m_nCamera >= 0 && m_nCamera <= 2 && m_bMusic)
        season.m_Music.Open(look.m_pMusic[m_nCamera], this);
    m_LensFlare.m_bSun = look.m_bSun;

    m_vCuts = QorCameraCuts(m_nCamera);
    // An invalid camera is only reported; the cuts and path table are still looked up with it.
    if (m_nCamera < 0 || m_nCamera > 2)
        std::printf("ERROR:  Invalid camera %d\n", m_nCamera);

    int keys = 0;
    const float* table = KeyTable(QorCameraPathTableName(m_nCamera), keys);
    // A missing or too short table fills the track from a null pointer with 0 keys.
    m_CameraTrack.Fill(table, keys);
    RebuildCombinerLists();

    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, look.m_fFogStart);
    glFogf(GL_FOG_END, look.m_fFogEnd);
    glFogf(GL_FOG_DENSITY, look.m_fFogDensity);

    const float ambient[4] = {m_vSunAmbient.x, m_vSunAmbient.y, m_vSunAmbient.z, m_vSunAmbient.w};
    const float diffuse[4] = {m_vSunDiffuse.x, m_vSunDiffuse.y, m_vSunDiffuse.z, m_vSunDiffuse.w};
    const float specular[4] = {m_vSunSpecular.x, m_vSunSpecular.y, m_vSunSpecular.z, m_vSunSpecular.w};
    // The sun colours copied into arrays above become LIGHT0's colours.
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);

    // At night LIGHT1 becomes an enabled white light with weak distance attenuation, and LIGHT2
    // gets the same colours but stays disabled; in other seasons LIGHT1 is off.
    if (SeasonIndex() == QorNight) {
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        glLightfv(GL_LIGHT1, GL_AMBIENT, black);
        glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
        glLightfv(GL_LIGHT1, GL_SPECULAR, white);
        glLightf(GL_LIGHT1, GL_CONSTANT_ATTENUATION, 1.0f);
        glLightf(GL_LIGHT1, GL_LINEAR_ATTENUATION, 0.0001f);
        glLightf(GL_LIGHT1, GL_QUADRATIC_ATTENUATION, 0.000003f);
        glEnable(GL_LIGHT1);
        glLightfv(GL_LIGHT2, GL_AMBIENT, black);
        glLightfv(GL_LIGHT2, GL_DIFFUSE, white);
        glLightfv(GL_LIGHT2, GL_SPECULAR, white);
        glDisable(GL_LIGHT2);
    } else {
        glDisable(GL_LIGHT1);
    }
}

void CDemoWindow::LoadModels()
{
    CQorImage::ModifyDefaultImageOptFlags(0x10, 0x60);
    CQorImage::ModifyDefaultImageOptFlags(0x04000000, 0x0FF00000);
    LoadBarkTextures();
    LoadForest();
    // When LoadForest leaves m_bFrameSuppressed set, billboards, buildings, machine, explosion and
    // water are all skipped.
    if (m_bFrameSuppressed)
        return;
    ReadBillboardFile();
    ReadUnderbrushFile();

    m_Church.Load("..\\Data\\church\\church.gm3", false, 0);
    m_Graves.Load("..\\Data\\graves\\graves.gm3", false, 0);
    m_Bridge.Load("..\\Data\\bridge\\bridge2.gm3", false, 0);

    for (int part = 0; part < kMachineParts + kClawParts; ++part) {
        // Indices below kMachineParts are machine parts and the rest claws, e.g. index
        // kMachineParts is claw 0; track names count from 1, so part 0 reads "machine_track_01".
        CAnimatedModel& model = part < kMachineParts ? *m_pMachine[part] : *m_pClaws[part - kMachineParts];
        model.Load(QorMachinePartFile(part, false), false, 0);
        model.Load(QorMachinePartFile(part, true), true, 0);
        char name[32];
        std::snprintf(name, sizeof name, "machine_track_%02d", part + 1);
        int keys = 0;
        const float* table = KeyTable(name, keys);
        model.SetTrack(table, keys);
        model.m_bCullingEnabled = false;
    }

    LoadExplosionTexture(175);
    // Only the current season's water is made here.
    CurrentSeason().m_pWater->Init();
}

void CDemoWindow::LoadSceneTextures()
{
    m_nBlurMap = LoadFileTexture("..\\Data\\spotlight\\blurmap3.png");
    // Clamping stops the blur map from wrapping at its borders.
    if (m_nBlurMap != 0) {
        glBindTexture(GL_TEXTURE_2D, m_nBlurMap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    m_nBlackMap = LoadFileTexture("..\\Data\\spotlight\\blackmap.tga");
    m_nSpotSmokeTexture = LoadFileTexture("..\\Data\\spotlight\\smoke.png");
    m_nFlareTexture = LoadFileTexture("..\\Data\\spotlight\\flare2.png");
    CCubeMapLoader cubeMaps;
    const std::string black = "..\\Data\\spotlight\\black.png";
    // Five faces are black and only the fifth argument carries the spotlight mask.
    m_nSpotlightCubeMap = cubeMaps.LoadFiles(black, black, black, black, "..\\Data\\spotlight\\spotlight_mask.png", black);

    for (int s = 0; s < 4; ++s) {
        // Without looping only the current season's sky and grounds load, since no other season is
        // ever shown.
        if (s != SeasonIndex() && !m_bLoop)
            continue;
        SSeasonRecord& season = m_Seasons[s];
        const unsigned sky = LoadResourceTexture(QorSeasonLook(s)->m_nSkyResource);
        season.m_pSky->Load("..\\Data\\skies\\sky.gm3", false, sky);
        season.m_pSmallGround->Load(kSmallGrounds[s], false, 0);
        season.m_pLargeGround->Load(kLargeGrounds[s], false, 0);
    }
    // Culling is switched off for all four seasons, loaded or not.
    for (SSeasonRecord& season : m_Seasons) {
        season.m_pSky->m_bCullingEnabled = false;
        season.m_pSmallGround->m_bCullingEnabled = false;
        season.m_pLargeGround->m_bCullingEnabled = false;
    }

    m_LensFlare.LoadTextures("..\\Data\\Flares\\");
    CSmokeParticle::SetDrift(CVec(1.0f, 0.0f, 1.0f), 1.0f);
    m_Missile.Load("..\\Data\\missile\\missile.gm3", false, 0);
    m_Missile.m_bCullingEnabled = false;
    LoadSmokeTexture(174);
    for (int k = 0; k < 5; ++k) {
        // Each of the five missiles takes its row's first fraction twice, its second fraction and
        // its rate, and its track from smoke_path_1 to smoke_path_5.
        std::unique_ptr<CMissilePath> missile(new CMissilePath(
            CMissilePath::kFractions[k][0], CMissilePath::kFractions[k][0], CMissilePath::kFractions[k][1],
            CMissilePath::RateOf(k)));
        char name[32];
        std::snprintf(name, sizeof name, "smoke_path_%d", k + 1);
        int keys = 0;
        const float* table = KeyTable(name, keys);
        missile->m_Track.Fill(table, keys);
        m_vMissiles.push_back(std::move(missile));
    }
    m_Rings.Init();
}

void CDemoWindow::BuildCollisionGround()
{
    // A failure to read the collision mesh is only reported; the tree blocks below are still
    // added.
    try {
        CGm3ModelLoader loader;
        loader.Load(CQorFilename("..\\Data\\terrain maps\\ground_collision.gm3"), true);
        const std::vector<CGm3Group> groups = loader.GetGeometry();
        for (const CGm3Group& group : groups) {
            for (int i = 0; i < group.GetPolyCount(); ++i) {
                const CGm3Poly poly = group.GetPoly(i);
                m_Cameras.AddGroundTriangle(poly.m_vPositions[0].ToVec(), poly.m_vPositions[1].ToVec(),
                                            poly.m_vPositions[2].ToVec());
            }
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
    }
    for (CTreeInstance* tree : CurrentTrees()) {
        const float x = tree->m_fPosition[0];
        const float y = tree->m_fPosition[1];
        // Each tree gets two triangles making a 100-unit square at height 100000 around its
        // position, e.g. a tree at (10, 20) spans (-40, -30) to (60, 70).
        const float h = 100000.0f;
        m_Cameras.AddGroundTriangle(CVec(x - 50.0f, y - 50.0f, h), CVec(x + 50.0f, y - 50.0f, h),
                                    CVec(x + 50.0f, y + 50.0f, h));
        m_Cameras.AddGroundTriangle(CVec(x - 50.0f, y - 50.0f, h), CVec(x + 50.0f, y + 50.0f, h),
                                    CVec(x - 50.0f, y + 50.0f, h));
    }
}
