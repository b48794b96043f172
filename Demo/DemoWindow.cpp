// The demonstration window: construction, options, the track duration, the
// runtime's light and vertex programs, and the output folders.
#include "DemoWindow.h"
#include "VertexProgramLoader.h"

#include "DemoShared.h"
#include "TreeInstance.h"

#include <FrondelRT.h>
#include <QorOpenGLExtensions.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

// The walking machine's parts in load order: file and low-detail file.
const char* const kMachineFiles[CDemoWindow::kMachineParts][2] = {
    {"..\\Data\\mech\\head.gm3", "..\\Data\\mech\\low_detail\\head_low.gm3"},
    {"..\\Data\\mech\\table.gm3", "..\\Data\\mech\\low_detail\\table_low.gm3"},
    {"..\\Data\\mech\\left_thigh.gm3", "..\\Data\\mech\\low_detail\\left_thigh_low.gm3"},
    {"..\\Data\\mech\\right_leg.gm3", "..\\Data\\mech\\low_detail\\right_leg_low.gm3"},
    {"..\\Data\\mech\\foot.gm3", "..\\Data\\mech\\low_detail\\foot_low.gm3"},
    {"..\\Data\\mech\\right_thigh.gm3", "..\\Data\\mech\\low_detail\\right_thigh_low.gm3"},
    {"..\\Data\\mech\\right_leg.gm3", "..\\Data\\mech\\low_detail\\right_leg_low.gm3"},
    {"..\\Data\\mech\\foot.gm3", "..\\Data\\mech\\low_detail\\foot_low.gm3"},
};

} // namespace

// Maps a part index to a model file: indexes 0 to 7 read the table above, 8 to 19 are the claw
// parts, and anything else gives null. The low-detail flag picks the table's second column or the
// low_detail file. For example, part 11 gives (11 - 8) / 3 = 1, which is odd, so it is a toe; part
// 14 gives 6 / 3 = 2, which is even, so it is a knuckle.
const char* QorMachinePartFile(int part, bool lowDetail)
{
    // Valid indexes run from 0 to kMachineParts + kClawParts - 1, that is 0 to 19; a negative
    // index or one of 20 or more returns null.
    if (part < 0 || part >= CDemoWindow::kMachineParts + CDemoWindow::kClawParts)
        return nullptr;
    if (part < CDemoWindow::kMachineParts)
        return kMachineFiles[part][lowDetail ? 1 : 0];
    // Claw parts: knuckles, toes, knuckles, toes, three each.
    const bool toe = ((part - CDemoWindow::kMachineParts) / 3) % 2 == 1;
    if (toe)
        return lowDetail ? "..\\Data\\mech\\low_detail\\toe_low.gm3" : "..\\Data\\mech\\toe.gm3";
    return lowDetail ? "..\\Data\\mech\\low_detail\\knuckle_low.gm3" : "..\\Data\\mech\\knuckle.gm3";
}

// Creates every model object from its file name up front. Machine and claw parts come from
// QorMachinePartFile at full detail, and each of the four season records gets its own grounds, sky
// and water. The shared wind record is reset, and the runtime's marker check is set.
CDemoWindow::CDemoWindow()
    : m_Church("..\\Data\\church\\church.gm3"),
      m_Graves("..\\Data\\graves\\graves.gm3"),
      m_Missile("..\\Data\\missile\\missile.gm3"),
      m_Bridge("..\\Data\\bridge\\bridge2.gm3"),
      m_MachineBox("machine"),
      m_vSun(-45097.98f, -207209.16f, 26940.25f),
      m_vSunDiffuse(1.0f, 1.0f, 1.0f, 1.0f),
      m_vSunAmbient(0.0f, 0.0f, 0.0f, 1.0f),
      m_vSunSpecular(1.0f, 1.0f, 1.0f, 1.0f)
{
    // Claw indexes are offset by kMachineParts so that QorMachinePartFile applies its knuckle/toe
    // pattern to them rather than reading the machine table.
    for (int i = 0; i < kMachineParts; ++i)
        m_pMachine[i].reset(new CAnimatedModel(QorMachinePartFile(i, false)));
    for (int i = 0; i < kClawParts; ++i)
        m_pClaws[i].reset(new CAnimatedModel(QorMachinePartFile(kMachineParts + i, false)));
    // Each season record owns separate objects through unique_ptr, even where two seasons name the
    // same sky file.
    for (SSeasonRecord& season : m_Seasons) {
        season.m_pLargeGround.reset(new CAnimatedModel("ground_large"));
        season.m_pSmallGround.reset(new CAnimatedModel("ground_small"));
        season.m_pSky.reset(new CAnimatedModel("..\\Data\\skies\\sky.gm3"));
        season.m_pWater.reset(new CWaterSurface());
    }
    // The rings show for a second after a change of distances, not at start.
    m_Rings.m_Timer = 1000.0;
    // Gives the region the two opposite corners of a cube 2000 units on a side around the centre;
    // x, for example, runs from -1004 to 996.
    const CVec centre(-4.0f, -1946.0f, 400.0f);
    m_NavigationRegion ^= centre - CVec(1000.0f, 1000.0f, 1000.0f);
    m_NavigationRegion ^= centre + CVec(1000.0f, 1000.0f, 1000.0f);

    // Puts the process-wide wind back to calm with the 0.8 ceiling, whatever an earlier window
    // left in the shared record.
    SDemoShared& shared = QorDemoShared();
    shared.m_fWindStrength = 0.0f;
    shared.m_fMaxWindStrength = 0.8f;
    CFrondelRT::SetMarkerCheck(1);
}

// Deletes only the tree instances, which the three sets hold as raw pointers. It clears the shared
// window pointer only when that pointer names this window, so another window's registration is
// left in place.
CDemoWindow::~CDemoWindow()
{
    // Each instance is in one tree set; later instances may share earlier
    // ones' trees, so they go first.
    for (std::vector<CTreeInstance*>* set : {&m_vNightTrees, &m_vWinterTrees, &m_vGreenTrees}) {
        // Counts from size down to 1 and indexes i - 1, so the unsigned counter never goes below
        // zero; an empty set runs no iterations.
        for (size_t i = set->size(); i > 0; --i)
            delete (*set)[i - 1];
        set->clear();
    }
    SDemoShared& shared = QorDemoShared();
    if (shared.m_pWindow == this)
        shared.m_pWindow = nullptr;
}

// Straight copies from the command-line options. The invert option can only switch inversion on; a
// clear flag leaves the cameras as they were.
void CDemoWindow::ApplyOptions(const SDemoOptions& options)
{
    SetColourDepth(options.m_nColourBits);
    SetDoubleBuffer(options.m_bDoubleBuffer);
    m_fAspect = options.m_fAspect;
    m_bShadows = options.m_bShadows;
    m_nMapCode0 = options.m_nMap0Code;
    m_nMapCode1 = options.m_nMap1Code;
    m_bChurchAnimatedOption = options.m_bChurchAnimated;
    m_bFog = options.m_bFog;
    if (options.m_bInvert)
        m_Cameras.SetInvertY(true);
    m_bRecord = options.m_bRecord;
    m_bLod = options.m_bLod;
    m_bLowWind = options.m_bLowWind;
    m_bRateMode = options.m_bRate;
    m_bMusic = options.m_bMusic;
    m_bVar = options.m_bVar;
    m_bMovie = options.m_bMovie;
    m_nSeason = options.m_nSeason;
    m_nCamera = options.m_nCamera;
    m_bWindyBranches = options.m_bWindyBranches;
    m_bBenchmark = options.m_bBenchmark;
    m_bLoop = options.m_bLoop;
}

// Prefers the set the season record points at, which LoadForest fills in. Before that, it falls
// back on the season index: 2 gives the winter set, 3 the night set, and every other index the
// green set.
std::vector<CTreeInstance*>& CDemoWindow::CurrentTrees()
{
    std::vector<CTreeInstance*>* trees = CurrentSeason().m_pTrees;
    if (trees != nullptr)
        return *trees;
    switch (SeasonIndex()) {
    case 2: return m_vWinterTrees;
    case 3: return m_vNightTrees;
    default: return m_vGreenTrees;
    }
}

// Gives one duration to the camera track, the window's path duration, the shared record, and the
// track of each machine part, claw and missile. Only missiles already in m_vMissiles are reached;
// missiles added later keep their own duration.
void CDemoWindow::SetTrackDuration(float seconds)
{
    m_CameraTrack.SetDuration(seconds);
    m_fPathDuration = seconds;
    QorDemoShared().m_fTrackDuration = seconds;
    for (std::unique_ptr<CAnimatedModel>& part : m_pMachine)
        part->m_Track.SetDuration(seconds);
    for (std::unique_ptr<CAnimatedModel>& part : m_pClaws)
        part->m_Track.SetDuration(seconds);
    for (std::unique_ptr<CMissilePath>& missile : m_vMissiles)
        missile->m_Track.SetDuration(seconds);
}

// Builds runtime light 0 from the sun: x and y are negated, z is kept, and the specular colour
// goes into the third colour slot. Constant attenuation 1 with zero linear and quadratic terms
// leaves the light's strength the same at every distance. ReadForestFile calls this before each
// file's trees are loaded.
void CDemoWindow::SetRuntimeLight()
{
    SLightParams light = {};
    light.position[0] = -m_vSun.x;
    light.position[1] = -m_vSun.y;
    light.position[2] = m_vSun.z;
    for (int k = 0; k < 3; ++k) {
        light.diffuse[k] = m_vSunDiffuse[k];
        light.ambient[k] = m_vSunAmbient[k];
        light.third[k] = m_vSunSpecular[k];
    }
    light.attenuationSwitch = 1.0f;
    light.constantAttenuation = 1.0f;
    light.linearAttenuation = 0.0f;
    light.quadraticAttenuation = 0.0f;
    CFrondelRT::SetLight(0, light);
    CFrondelRT::EnableLight(0);
}

// Passes the program text to the shared loader together with the message it reports on success.
unsigned CDemoWindow::LoadVertexProgram(const char* text)
{
    return QorLoadDemoVertexProgram(text, "Successfully loaded the vertex program");
}

// Uses QOR_DEMO_MOVIE_DIR when it is set and not empty, otherwise the current directory ".";
// AfterSwap appends "/" and the frame name.
std::string CDemoWindow::MovieFolder()
{
    const char* env = std::getenv("QOR_DEMO_MOVIE_DIR");
    if (env != nullptr && env[0] != '\0')
        return env;
    return ".";
}
