// The demonstration itself: one window object holding the whole scene
// (forest, models, effects, cameras, statistics), the command-line options
// and the state of the fly-through, with the scene load on the first paint,
// the frame, the keys and the screens around each path.
#ifndef QOR_DEMO_WINDOW_H
#define QOR_DEMO_WINDOW_H

#include "AnimatedModel.h"
#include "BillboardType.h"
#include "BrushField.h"
#include "CameraManager.h"
#include "DemoOptions.h"
#include "DistanceRings.h"
#include "Explosion.h"
#include "FrameRateRecord.h"
#include "LensFlare.h"
#include "MusicPlayer.h"
#include "RKStatistics.h"
#include "SceneryState.h"
#include "ShadowMapWindow.h"
#include "MissilePath.h"
#include "StatsOverlay.h"
#include "TransformTrack.h"
#include "WaterSurface.h"

#include <QorBitmapText.h>
#include <QorWallTimer.h>
#include <Region.h>
#include <Transform.h>
#include <Vec.h>

#include <memory>
#include <string>
#include <vector>

class CFdwReader;
class CTreeInstance;

// What one season holds.
struct SSeasonRecord {
    std::unique_ptr<CAnimatedModel> m_pLargeGround;
    std::unique_ptr<CAnimatedModel> m_pSmallGround;
    std::unique_ptr<CAnimatedModel> m_pSky;
    std::vector<CAnimatedModel*> m_vList;
    std::unique_ptr<CWaterSurface> m_pWater;
    CBrushField m_Underbrush;
    CMusicPlayer m_Music;
    std::vector<CTreeInstance*>* m_pTrees = nullptr;
    std::vector<CTreeInstance*>* m_pCasters = nullptr;
    int m_nLoaderValue = 0;
    unsigned m_nLeafTexture = 0;
    std::vector<SBillboard> m_vBillboards;
    unsigned m_nBillboardTexture = 0;
};

class CDemoWindow : public CShadowMapWindow {
public:
    static const int kMachineParts = 8;
    static const int kClawParts = 12;

    CDemoWindow();
    ~CDemoWindow() override;

    // Copies the command line's settings into the switches (Part of start-up).
    void ApplyOptions(const SDemoOptions& options);

    // Scene set-up.
    void Initialize() override;
    void SetupSeason();
    void SetTrackDuration(float seconds);
    void SetRuntimeLight();
    unsigned LoadVertexProgram(const char* text);
    void BuildCollisionGround();
    void LoadModels();
    void LoadSceneTextures();
    void LoadForest();
    void ReadForestFile(const std::string& file, const std::string& folder, std::vector<CTreeInstance*>* set,
                        bool useCache);
    void MarkShadowTrees();
    void ApplyLeafTextureMap();
    void ReadBillboardFile();
    void ReadUnderbrushFile();
    // The current season, or every season with "-loop".
    bool SeasonLoaded(int season) const;
    // Message box, then the end with -1.
    void FailFdwRead(const CFdwReader& reader);

    // The frame.
    void Draw() override;
    void AfterSwap() override;
    // The frame's passes in drawing order. FramePassEnd is called as each
    // ends, so that a measuring subclass can attribute the work; it does
    // nothing here.
    enum EFramePass {
        PassShadowMaps,
        PassSky,
        PassScenery,
        PassBranches,
        PassLeaves,
        PassBillboards,
        PassUnderbrush,
        PassOverlays,
        PassCount
    };
    virtual void FramePassEnd(EFramePass) {}
    void UpdateScene();
    void ComputeWindMatrices();
    void DrawTrees();
    void SortTrees();
    void UpdateCameraPosition();
    void ApplyCamera();
    void DrawSky();
    void UpdateSun();
    void DrawSunSprite();
    void TestSunOcclusion();
    void DrawScenery();
    void DrawMachine(bool shadowPass);
    void DrawMissilesAndSmoke();
    void UpdateNightLights();
    void DrawSpotlightCone();
    void DrawSpotlightGlare();
    void DrawCutFades();
    void DrawBillboards();

    // Shadow-map casters and views.
    void RenderShadowCasters0(bool) override;
    void RenderShadowCasters1() override;
    void SetShadowView0() override;
    void SetShadowView1() override;
    CVec3 GetLightPosition() override;
    void DrawShadowTrees(float x, float y, float z, float directionX, float directionY, float directionZ);

    // Keys and mouse.
    void OnKey(CKeyState key) override;
    void OnMouseDown(CMouseState state) override;
    void OnMouseUp(CMouseState state) override;
    void OnMouseMotion(CMouseState state, int dx, int dy) override;
    void OnIdle() override;
    void OnResize(int, int) override {}
    void OnMouseDoubleClick(CMouseState) override {}
    void OnMouseWheel(CMouseState, int) override {}
    void OnUninitialize() override {}
    void OnNcPaint() override {}
    void AdjustLodDistances(bool nearSide, float direction);
    void AdjustWindStrength(float direction);
    void TakeScreenshot();

    // Screens around the path.
    void ShowLoadingScreen(float fade);
    void DrawFade(float alpha, float red, float green, float blue);
    void AdvancePathClock();
    void ShowClosingScreen();
    void DrawClosingScreen();
    void NextSeason();
    // Ends the process with 0 when Escape is held or a quit was asked for;
    // pumps the window system's queue without handling it.
    void CheckEscape();

    // Season data, current season record and its trees.
    SSeasonRecord& CurrentSeason() { return m_Seasons[SeasonIndex()]; }
    std::vector<CTreeInstance*>& CurrentTrees();
    int SeasonIndex() const { return m_nSeason >= 0 && m_nSeason < 4 ? m_nSeason : 0; }

    // Folders of the written files.
    static std::string MovieFolder();

    CLensFlare m_LensFlare;
    bool m_bBillboards = true;
    bool m_bBranches = true;
    bool m_bLeaves = true;
    bool m_bScenery = true;
    bool m_bTrees = true;
    bool m_bWater = true;
    bool m_bFog = false;
    bool m_bMovie = false;
    bool m_bLod = false;
    bool m_bLowWind = false;
    bool m_bOcclusionCulling = true;
    bool m_bRecord = false;
    bool m_bRateMode = false;
    bool m_bMusic = true;
    bool m_bFreeNavigation = false;
    bool m_bFrustumCulling = true;
    bool m_bWindyBranches = false;
    bool m_bVar = false;
    int m_nSeason = 0;
    int m_nCamera = 1;
    float m_fLodNear = 3500.0f;
    float m_fLodFar = 12500.0f;
    std::vector<CTreeInstance*> m_vGreenTrees;
    std::vector<CTreeInstance*> m_vWinterTrees;
    std::vector<CTreeInstance*> m_vNightTrees;
    std::vector<CTreeInstance*> m_vGreenCasters;
    std::vector<CTreeInstance*> m_vWinterCasters;
    std::vector<CTreeInstance*> m_vNightCasters;
    CAnimatedModel m_Church;
    CExplosion m_Explosion;
    CAnimatedModel m_Graves;
    std::vector<CCulledObject*> m_vCulled;
    CAnimatedModel m_Missile;
    std::vector<std::unique_ptr<CMissilePath>> m_vMissiles;
    CAnimatedModel m_Bridge;
    CCulledObject m_MachineBox;
    std::unique_ptr<CAnimatedModel> m_pMachine[kMachineParts];
    std::unique_ptr<CAnimatedModel> m_pClaws[kClawParts];
    double m_dFrameTime = 0.0;
    CQorWallTimer m_FrameTimer;
    // The frame timer runs from the start of a drawn frame: false after set-up
    // and after the closing screen, when the next frame's time is no frame's.
    bool m_bFrameTimed = false;
    CFrameRateRecord m_Record;
    CDistanceRings m_Rings;
    CStatsOverlay m_Overlay;
    CRKStatistics m_Statistics;
    CQorBitmapText m_BenchmarkText;
    CVec m_vSun;
    double m_dPathTime = 0.0;
    float m_fPathDuration = 60.0f;
    float m_fPathFraction = 0.0f;
    CQorWallTimer m_PathTimer;
    CTransformTrack m_CameraTrack{30.0f};
    CCameraManager m_Cameras;
    CTransform m_Modelview;
    CTransform m_ModelviewInverse;
    float m_fCamera[3] = {0.0f, 0.0f, 0.0f};
    CRegion m_NavigationRegion;
    bool m_bMouseDragging = false;
    int m_nWindowRect[4] = {0, 0, 0, 0};
    unsigned m_nClosingTexture = 0;
    unsigned m_nLoadingTexture = 0;
    bool m_bFrameSuppressed = false;
    std::vector<float> m_vCuts;
    CVec m_vSunDiffuse;
    CVec m_vSunAmbient;
    CVec m_vSunSpecular;
    unsigned m_nSpotlightList = 0;
    unsigned m_nBlurMap = 0;
    unsigned m_nBlackMap = 0;
    unsigned m_nSpotSmokeTexture = 0;
    unsigned m_nFlareTexture = 0;
    unsigned m_nSpotlightCubeMap = 0;
    unsigned m_nFogProgram = 0;
    bool m_bHelp = false;
    int m_nMapCode0 = 1;
    int m_nMapCode1 = 1;
    bool m_bChurchAnimatedOption = false;
    bool m_bBenchmark = false;
    bool m_bLoop = false;
    SSeasonRecord m_Seasons[4];
    bool m_bRefreshMap0 = true;
    bool m_bRefreshMap1 = true;
    bool m_bMouseHeld = false;
    CMouseState m_LastPress;

    // Per-frame values kept between frames.
    int m_nViewport[4] = {0, 0, 0, 0};
    bool m_bFirstFrame = true;
    bool m_bSunInView = false;
    int m_nMovieFrame = 0;
    double m_dMovieTime = 0.0;
    float m_fWindPhase[4] = {16.0f, 0.0f, 0.0f, 0.0f};
    float m_fPreviousWind = 0.0f;
    bool m_bWindCaptured = false;
    double m_dWindPathTime = 0.0;
    bool m_bSkipLoadingScreen = false;
    int m_nLoadingImageSize[2] = {0, 0};
    bool m_bLoadingImageTried = false;
    int m_nClosingImageSize[2] = {0, 0};
    bool m_bClosingImageTried = false;
    bool m_bLoadingScreenUp = false;
    bool m_bBenchmarkTextSet = false;
    SSceneryState m_Scenery;
};

#endif
