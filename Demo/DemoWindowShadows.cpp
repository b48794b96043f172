// What the demonstration draws into its shadow maps and from where: the
// machine by day, the spotlight's view with its mask at night, the church
// from a fixed point, and the trees that cast into them.
#include "DemoWindow.h"

#include "DemoSeasons.h"
#include "DemoShared.h"
#include "TreeInstance.h"

#include <FrondelRT.h>
#include <QorOpenGLExtensions.h>

#include <GL/glu.h>

namespace {

// The lamp's offset in the frame of machine part 0, used both for the spotlight eye and for the
// fog program's lamp frame.
const float kLamp[3] = {1.117f, -26.557f, 6.731f};

// Copies the 16 elements in storage order into doubles for the stored light matrices.
void KeepMatrix(const CTransform& matrix, double out[16])
{
    for (int i = 0; i < 16; ++i)
        out[i] = matrix.m_fElements[i];
}

} // namespace

CVec3 CDemoWindow::GetLightPosition()
{
    // Follows machine part 1 along its track at the current path time.
    const CVec position = m_pMachine[1]->m_Track.PositionAt(static_cast<float>(m_dPathTime));
    return CVec3(position.x, position.y, position.z);
}

void CDemoWindow::SetShadowView0()
{
    // By day the map is a narrow 20 degree view from the sun onto the machine; at night a 53
    // degree view from the lamp on part 0.
    const bool night = SeasonIndex() == QorNight;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (night)
        gluPerspective(53.0, 1.0, 0.1, 5000.0);
    else
        gluPerspective(20.0, 1.0, 500.0, 5000.0);
    // The flag is cleared, so the projection is captured once per refresh, which NextSeason
    // requests when the season, and with it day or night, changes.
    if (m_bRefreshMap0) {
        glGetDoublev(GL_PROJECTION_MATRIX, m_dLightProjection0);
        m_bRefreshMap0 = false;
    }
    glMatrixMode(GL_MODELVIEW);

    CTransform view;
    if (!night) {
        const CVec3 light = GetLightPosition();
        // The target keeps the machine's x and y at a fixed height of 200, and the eye sits 2000
        // units back along m_vLightDirection.
        const CVec target(light.x, light.y, 200.0f);
        const CVec eye = target + m_vLightDirection * 2000.0f;
        view.LookAt(eye, target, CVec(0.0f, 0.0f, 1.0f));
        glLoadMatrixf(view.m_fElements);
        KeepMatrix(view, m_dLightView0);
        return;
    }

    const CTransform head = m_pMachine[0]->m_Track.TransformAt(static_cast<float>(m_dPathTime));
    const CVec lampLocal(kLamp[0], kLamp[1], kLamp[2]);
    const CVec lamp = head * lampLocal;
    // The aim lies (0, -450, -300) from the lamp in the head's frame, so the lamp points forward
    // and down as the head moves.
    const CVec aim = head * (lampLocal + CVec(0.0f, -1.5f, -1.0f) * 300.0f);
    view.LookAt(lamp, aim, CVec(0.0f, 0.0f, 1.0f));
    glLoadMatrixf(view.m_fElements);
    KeepMatrix(view, m_dLightView0);

    // The lamp frame the fog program turns positions into for the
    // spotlight's cube map: rows of its inverse in c[80] to c[83].
    CTransform frame = head;
    frame.Translate(kLamp[0], kLamp[1], kLamp[2]);
    frame.Rotate(33.690067f, 'x');
    frame.Invert();
    // Parameters are sent only when the NV entry point was loaded; each call passes one row of the
    // stored matrix, elements row, 4+row, 8+row and 12+row.
    if (glProgramParameter4fNV != nullptr) {
        const float* m = frame.m_fElements;
        for (int row = 0; row < 4; ++row)
            glProgramParameter4fNV(GL_VERTEX_PROGRAM_NV, static_cast<GLuint>(80 + row), m[row], m[4 + row],
                                   m[8 + row], m[12 + row]);
    }
}

// The church view is fixed, so it and the projection are captured only on refresh, while the view
// is loaded every call.
void CDemoWindow::SetShadowView1()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(20.0, 1.0, 500.0, 15000.0);
    if (m_bRefreshMap1) {
        glGetDoublev(GL_PROJECTION_MATRIX, m_dLightProjection1);
        m_Scenery.m_ChurchView.LookAt(CVec(-480.0f, -7755.0f, 1627.0f), CVec(277.0f, -1993.0f, 290.0f),
                                      CVec(0.0f, 0.0f, 1.0f));
        KeepMatrix(m_Scenery.m_ChurchView, m_dLightView1);
        m_bRefreshMap1 = false;
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(m_Scenery.m_ChurchView.m_fElements);
}

void CDemoWindow::RenderShadowCasters0(bool casters)
{
    // By day only the machine casts into map 0.
    if (SeasonIndex() != QorNight) {
        DrawMachine(true);
        return;
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    if (casters) {
        m_Church.Draw();
        m_Graves.Draw();
        const CVec head = m_pMachine[0]->m_Track.PositionAt(static_cast<float>(m_dPathTime));
        // Elements 2, 6 and 10 of the stored light view, its third row, serve as the tree drawing
        // direction.
        DrawShadowTrees(head.x, head.y, head.z, static_cast<float>(m_dLightView0[2]),
                        static_cast<float>(m_dLightView0[6]), static_cast<float>(m_dLightView0[10]));
    }
    // The mask in front of the light shapes the spotlight's circle.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // The mask gets its own orthographic projection and sits at 501, just past the 500 near plane;
    // the pushes keep the spotlight matrices for what follows.
    glOrtho(-52.0, 52.0, -52.0, 52.0, 500.0, 5000.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -501.0f);
    if (m_nSpotlightList != 0)
        glCallList(m_nSpotlightList);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_TEXTURE_2D);
}

void CDemoWindow::RenderShadowCasters1()
{
    const bool culling = m_Church.m_bCullingEnabled;
    // Culling is switched off just for this draw so the whole church reaches the map, then
    // restored.
    m_Church.m_bCullingEnabled = false;
    m_Church.UpdateVisibility(false);
    m_Church.m_bCullingEnabled = culling;
    DrawShadowTrees(m_vSun.x, m_vSun.y, m_vSun.z, static_cast<float>(m_dLightView1[2]),
                    static_cast<float>(m_dLightView1[6]), static_cast<float>(m_dLightView1[10]));
}

void CDemoWindow::DrawShadowTrees(float x, float y, float z, float directionX, float directionY, float directionZ)
{
    CFrondelRT::SetCameraPos(x, y, z, directionX, directionY, directionZ);
    if (m_bWindyBranches) {
        glEnable(GL_VERTEX_PROGRAM_NV);
        CFrondelRT::BindBranchVertexProgram(m_bFog ? 1 : 0);
    }
    DisableShadowTexturing();
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_ALPHA_TEST);
    SDemoShared& shared = QorDemoShared();
    // Level of detail is forced off while drawing casters and restored at the end, so the caller's
    // setting is kept.
    const bool lod = shared.m_bLodInForce;
    shared.m_bLodInForce = false;

    std::vector<CTreeInstance*>* casters = CurrentSeason().m_pCasters;
    if (m_bBranches && casters != nullptr) {
        glEnable(GL_CULL_FACE);
        for (CTreeInstance* tree : *casters) {
            // Casters draw at level 1.0 regardless of distance.
            if (tree->m_pTree != nullptr)
                tree->m_pTree->SetLodLevel(1.0f);
            tree->UpdateVisibility(true);
        }
    }
    if (m_bWindyBranches)
        glDisable(GL_VERTEX_PROGRAM_NV);
    if (m_bLeaves && casters != nullptr) {
        glDisable(GL_CULL_FACE);
        glBindTexture(GL_TEXTURE_2D, CurrentSeason().m_nLeafTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        // Leaves use a lower alpha cut-off than the scene's 0.35, which is restored after drawing
        // them.
        glAlphaFunc(GL_GREATER, 0.1f);
        const bool var = m_bVar && QorSeasonLook(SeasonIndex())->m_bVertexArrayRange;
        if (var)
            CFrondelRT::RenderLeavesStart();
        // At night the leaves stop gusting once the path passes 38 s.
        const bool gusts = SeasonIndex() != QorNight || m_dPathTime < 38.0;
        for (CTreeInstance* tree : *casters)
            tree->DrawLeaves(m_fPathFraction, gusts);
        if (var)
            CFrondelRT::RenderLeavesEnd();
        glAlphaFunc(GL_GREATER, 0.35f);
    }
    shared.m_bLodInForce = lod;
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_LIGHTING);
}
