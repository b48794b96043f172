// Keys and mouse during the fly-through: switches, level-of-detail and wind
// steps, screenshots, restart and free navigation.
#include "DemoWindow.h"

#include "DemoRules.h"
#include "DemoShared.h"
#include "SaveScreenshot.h"
#include "TreeInstance.h"

#include <FrondelRT.h>
#include <QorWin32.h>

#include <GL/gl.h>

#include <cctype>
#include <string>

namespace {

const int kKeyEscape = 150;
const int kKeyF1 = 128;
const int kKeyRightAlt = 159;

} // namespace

void CDemoWindow::OnKey(CKeyState key)
{
    // Only the low byte of the key code is used. Codes of 128 or more become 0 before tolower, so
    // those keys never match a character branch and are tested by their raw code instead.
    const int code = key.GetKeyAsCode() & 0xFF;
    const int c = std::tolower(code < 128 ? code : 0);

    if (code == kKeyEscape)
        QorDemoExit(0);
    if (c == 'k') {
        m_bBranches = !m_bBranches;
    } else if (c == 'l') {
        m_bLeaves = !m_bLeaves;
    } else if (c == 'y') {
        m_bWindyBranches = !m_bWindyBranches;
        // The wind switch is copied into the shared state, so readers of QorDemoShared see the
        // same value as this window.
        QorDemoShared().m_bWindyBranches = m_bWindyBranches;
    } else if (c == 'h' || c == '?' || code == kKeyF1) {
        m_bHelp = !m_bHelp;
    } else if (c == 'v') {
        m_bFrustumCulling = !m_bFrustumCulling;
    } else if (c == 'o') {
        m_bOcclusionCulling = !m_bOcclusionCulling;
    } else if (c == 'f') {
        m_bFog = !m_bFog;
    } else if (c == 't') {
        m_bTrees = !m_bTrees;
    } else if (c == 's') {
        // A plain 's' does nothing here; only Ctrl+S toggles the scenery.
        if (CKeyState::IsCntlDown())
            m_bScenery = !m_bScenery;
    } else if (c == 'b') {
        m_bBillboards = !m_bBillboards;
    } else if (c == 'm') {
        m_bShadows = !m_bShadows;
    } else if (c == 'g') {
        m_Cameras.ToggleFollowGround();
    } else if (c == 'i') {
        m_Cameras.ToggleInvertY();
    } else if (c == 'n') {
        m_Cameras.ResetAll();
    } else if (c == 'x') {
        m_bWater = !m_bWater;
    } else if (c == 'z') {
        TakeScreenshot();
    } else if (c == ' ') {
        m_bRateMode = !m_bRateMode;
    } else if (c == '/') {
        // The near distance takes a step of -999 instead of -1; QorStepLodDistances decides how
        // far that actually moves it.
        AdjustLodDistances(true, -999.0f);
    } else if (c == ',') {
        AdjustLodDistances(true, -1.0f);
    } else if (c == '.') {
        AdjustLodDistances(true, 1.0f);
    } else if (c == '<') {
        AdjustLodDistances(false, -1.0f);
    } else if (c == '>') {
        AdjustLodDistances(false, 1.0f);
    } else if (c == '[') {
        AdjustWindStrength(-1.0f);
    } else if (c == ']') {
        AdjustWindStrength(1.0f);
    } else if (code == kKeyRightAlt) {
        m_bFreeNavigation = !m_bFreeNavigation;
        // The music changes to the free-navigation track only when free navigation is turned on;
        // turning it off leaves the music alone.
        if (m_bFreeNavigation && m_bMusic) {
            CurrentSeason().m_Music.Stop();
            CurrentSeason().m_Music.Open("..//data//free_nav.mp3", this);
            CurrentSeason().m_Music.Play();
        }
    } else if (c == 'r') {
        // Restart: the path timer is stopped, zeroed and started again, and the camera frame time
        // and the path time are set back to zero, so the fly-through begins again from its start.
        m_PathTimer.Stop();
        m_PathTimer = 0.0;
        m_PathTimer.Start();
        m_Cameras.SetFrameTime(0.0);
        if (m_bMusic)
            CurrentSeason().m_Music.Play();
        m_dPathTime = 0.0;
    }
}

void CDemoWindow::TakeScreenshot()
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::string name;
    // Counts up from 1 to the first FrondelDemo_N.tga that _access reports as absent, so earlier
    // shots are not overwritten; with _1 and _2 present, _3 is written.
    for (int n = 1;; ++n) {
        name = "FrondelDemo_" + std::to_string(n) + ".tga";
        if (_access(name.c_str(), 0) != 0)
            break;
    }
    // Captures the whole current GL viewport: x, y, width and height.
    SaveScreenshot(viewport[0], viewport[1], viewport[2], viewport[3], name.c_str(), 1);
}

void CDemoWindow::AdjustLodDistances(bool nearSide, float direction)
{
    // QorStepLodDistances updates m_fLodNear and m_fLodFar in place. The new limits are then
    // pushed to each current tree instance that has a tree; null trees are skipped.
    QorStepLodDistances(nearSide, direction, m_fLodNear, m_fLodFar);
    for (CTreeInstance* tree : CurrentTrees())
        if (tree->m_pTree != nullptr)
            tree->m_pTree->SetLodLimits(m_fLodNear, m_fLodFar);
    // The rings timer is zeroed and restarted on every level-of-detail step.
    m_Rings.m_Timer = 0.0;
    m_Rings.m_Timer.Start();
}

void CDemoWindow::AdjustWindStrength(float direction)
{
    SDemoShared& shared = QorDemoShared();
    // Wind strength lives only in the shared state, and the stepped value replaces it there.
    shared.m_fWindStrength = QorStepWindStrength(shared.m_fWindStrength, direction);
}

void CDemoWindow::OnMouseDown(CMouseState state)
{
    // Only left or middle presses set the held flag, but OnMouseUp clears it only on a left
    // release. A middle-button hold therefore stays set until a left release.
    if (state.IsButtonDown(CMouseState::LEFT) || state.IsButtonDown(CMouseState::MIDDLE))
        m_bMouseHeld = true;
    m_LastPress = state;
    m_bMouseDragging = false;
    // Any press stops every camera's motion first; the camera set then decides whether a drag
    // begins.
    m_Cameras.StopAll();
    m_bMouseDragging = m_Cameras.MouseDown(state);
}

void CDemoWindow::OnMouseUp(CMouseState state)
{
    if (state.GetEventButton() == CMouseState::LEFT)
        m_bMouseHeld = false;
    m_bMouseDragging = m_Cameras.MouseUp(state);
}

void CDemoWindow::OnMouseMotion(CMouseState state, int, int)
{
    // Motion reaches the cameras only while a button is held, or at any time when camera 4 is
    // current.
    if (m_bMouseHeld || m_Cameras.m_nCurrent == 4)
        m_bMouseDragging = m_Cameras.MouseMove(state);
}

void CDemoWindow::OnIdle()
{
    // Each idle call asks the host for a redraw, when a host is set.
    if (m_pHost != nullptr)
        m_pHost->Invalidate();
}
