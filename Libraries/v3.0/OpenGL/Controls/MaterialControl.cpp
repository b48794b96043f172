// The material swatch: the sphere drawn over the preview background in the
// control's modes, and the chooser opened by a left press.
#include "MaterialControl.h"

#include "MaterialDialog.h"
#include "MaterialPreviewScene.h"
#include "MaterialPreviewSettings.h"

#include <GL/gl.h>
#include <GL/glu.h>

struct SQorMaterialControlData {
    unsigned int m_nSphereList = 0;
    CQorMaterial m_Material;
    int m_nBackgroundMode = 0;
    int m_nLightsMode = 0;
};

CMaterialControl::CMaterialControl() : m_pData(new SQorMaterialControlData())
{
    SetSharedContext(false);
}

CMaterialControl::~CMaterialControl() = default;

void CMaterialControl::SetMaterial(CQorMaterial& material) { m_pData->m_Material = material; }
CQorMaterial CMaterialControl::GetMaterial() { return m_pData->m_Material; }
int CMaterialControl::GetBackgroundMode() const { return m_pData->m_nBackgroundMode; }
int CMaterialControl::GetLightsMode() const { return m_pData->m_nLightsMode; }

void CMaterialControl::vWindowDestroyed()
{
    // The list lived in the context that goes now.
    if (m_pData->m_nSphereList)
        glDeleteLists(m_pData->m_nSphereList, 1);
    m_pData->m_nSphereList = 0;
}

void CMaterialControl::vWindowDraw()
{
    int width = 0;
    int height = 0;
    WindowGetSize(width, height);
    // No area, no aspect: nothing to draw.
    if (width <= 0 || height <= 0)
        return;
    if (!m_pData->m_nSphereList)
        m_pData->m_nSphereList = QorMakePreviewSphereList();
    QorSetupMaterialPreviewLights(m_pData->m_nLightsMode);
    glViewport(0, 0, width, height);
    const double aspect = static_cast<double>(width) / static_cast<double>(height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(-aspect / 2.0, aspect / 2.0, -0.5, 0.5);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The model-view stretch spreads the background over the whole width.
    glScalef(static_cast<float>(aspect), 1.0f, 0.0f);
    QorDrawMaterialPreviewBackground(m_pData->m_nBackgroundMode, 1.0f);
    m_pData->m_Material.Draw();
    glLoadIdentity();
    glScalef(0.88f, 0.88f, 0.88f);
    glCallList(m_pData->m_nSphereList);
    glPopAttrib();
}

void CMaterialControl::vWindowMouseButtonPress(CMouseState& mouse)
{
    if (!mouse.IsButtonDown(CMouseState::LEFT))
        return;
    CMaterialDialog dialog(nullptr);
    dialog.SetMaterial(m_pData->m_Material);
    QorSetPreviewBackground(m_pData->m_nBackgroundMode);
    QorSetPreviewLights(m_pData->m_nLightsMode);
    // The chooser's own windows use their own contexts.
    EndGL();
    // The chooser gets the mouse this press took.
    const INT_PTR answer = DoModalReleasingCapture(dialog);
    if (answer != IDOK)
        return;
    m_pData->m_Material = dialog.GetMaterial();
    m_pData->m_nBackgroundMode = QorGetPreviewBackground();
    m_pData->m_nLightsMode = QorGetPreviewLights();
    SetCode(CODE_CHANGED);
    PostUpdate();
    WindowForceUpdate(false);
}
