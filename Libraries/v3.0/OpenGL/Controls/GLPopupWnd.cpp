// The preset grid: drawing the cells, hover, pick and cancel, and the
// preview drawn into the chooser's button.
#include "GLPopupWnd.h"

#include "MaterialPreviewScene.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// The x scale of the background square, so it fills the button's wider area.
const float kBackgroundScale = 1.1154f;
const int kEscape = 150;
const int kEnter = 153;

// The model-view matrix is left current, so the caller's glLoadIdentity and glScalef act on it.
void Ortho(double left, double right, double bottom, double top)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(left, right, bottom, top);
    glMatrixMode(GL_MODELVIEW);
}

} // namespace

CGLPopupWnd::CGLPopupWnd(CWnd* owner) : m_pOwnerWnd(owner) {}

int CGLPopupWnd::CellAt(int x, int y)
{
    // Y counts up from the bottom. For example, (100,30) gives 100/35=2 and (140-30)/35=3, so cell
    // 2+27=29. A y from 0 to 4 gives row 4, cells 36 and up.
    if (x < 0 || x >= GRID_WIDTH || y < 0 || y >= GRID_HEIGHT)
        return -1;
    return x / GRID_CELL + GRID_COLUMNS * ((GRID_HEIGHT - y) / GRID_CELL);
}

int CGLPopupWnd::GetGroupSize() const
{
    // An out-of-range group gives 0, so the draw loop and picking do nothing.
    if (m_nGroup < 0 || m_nGroup >= CQorMaterial::GetPresetGroupCount())
        return 0;
    int size = CQorMaterial::GetPresetGroupSize(m_nGroup);
    // The size is capped at the 36 cells the grid holds.
    return size < GRID_COLUMNS * GRID_ROWS ? size : GRID_COLUMNS * GRID_ROWS;
}

void CGLPopupWnd::InvalidateGrid()
{
    if (m_hWnd)
        Invalidate(TRUE);
}

void CGLPopupWnd::Notify(unsigned int code)
{
    // With no owner, or an owner whose window does not exist yet, no notification is sent.
    if (!m_pOwnerWnd || !m_pOwnerWnd->m_hWnd)
        return;
    NMHDR header{};
    header.hwndFrom = m_hWnd;
    // idFrom is 0 while this grid has no window.
    header.idFrom = m_hWnd ? static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd)) : 0;
    header.code = code;
    ::SendMessageA(m_pOwnerWnd->m_hWnd, WM_NOTIFY, code, reinterpret_cast<LPARAM>(&header));
}

void CGLPopupWnd::SetupPreviewLights()
{
    QorSetupMaterialPreviewLights(m_nLightsMode);
}

void CGLPopupWnd::DrawPreviewBackground()
{
    QorDrawMaterialPreviewBackground(m_nBackgroundMode, kBackgroundScale);
}

void CGLPopupWnd::vWindowDraw()
{
    // Capture is taken on every draw so that moves beyond the grid still arrive and can set
    // m_bOutside.
    if (m_hWnd)
        ::SetCapture(m_hWnd);
    SetupPreviewLights();
    Ortho(-0.5, 0.5, -0.5, 0.5);
    const int count = GetGroupSize();
    for (int i = 0; i < count; ++i) {
        const int column = i % GRID_COLUMNS;
        const int row = i / GRID_COLUMNS;
        // The y origin is 105 minus 35 per row, so row 0 is the top strip of the 140-pixel grid,
        // matching CellAt's bottom-up rows. For example, i=10 gives column 1, row 1, and viewport
        // (35,70).
        glViewport(GRID_CELL * column, 105 - GRID_CELL * row, GRID_CELL, GRID_CELL);
        glLoadIdentity();
        DrawPreviewBackground();
        CQorMaterial::GetPresetMaterial(m_nGroup, i).Draw();
        // The hovered preset is drawn larger than the rest.
        const float scale = i == m_nHovered ? 0.88f : 0.75f;
        glScalef(scale, scale, scale);
        if (m_nSphereList)
            glCallList(m_nSphereList);
    }
    glPopAttrib();
}

void CGLPopupWnd::vWindowMouseMotion(CMouseState& mouse, CPoint&)
{
    m_nHovered = -1;
    const int cell = CellAt(mouse.GetX(), mouse.GetY());
    m_bOutside = cell < 0;
    if (m_bOutside)
        return;
    if (cell < GetGroupSize())
        m_nHovered = cell;
    InvalidateGrid();
}

void CGLPopupWnd::vWindowMouseButtonPress(CMouseState&)
{
    m_nHovered = -1;
}

void CGLPopupWnd::vWindowMouseButtonRelease(CMouseState& mouse)
{
    // A left release always notifies CODE_PICKED. Outside the grid or over an empty cell,
    // m_Material stays as it was.
    if (mouse.GetEventButton() != CMouseState::LEFT)
        return;
    if (!m_bOutside && m_nHovered >= 0 && m_nHovered < GetGroupSize())
        m_Material = CQorMaterial::GetPresetMaterial(m_nGroup, m_nHovered);
    Notify(CODE_PICKED);
}

void CGLPopupWnd::vWindowKeyboardHandler(CKeyState& key)
{
    switch (key.GetKeyAsCode()) {
    case kEscape:
        // The context is released before the owner hears of the cancel.
        ReleaseCurrent();
        Notify(CODE_CANCELLED);
        break;
    case kEnter:
        Notify(CODE_PICKED);
        break;
    default:
        // Any other key only redraws the grid.
        InvalidateGrid();
        break;
    }
}

void CGLPopupWnd::vWindowAnimatingOverride()
{
    InvalidateGrid();
}

void CGLPopupWnd::EnsureSphereList()
{
    if (m_nSphereList)
        return;
    m_nSphereList = QorMakePreviewSphereList();
    m_nHovered = -1;
    InvalidateGrid();
}

void CGLPopupWnd::DrawPreview(HDC dc)
{
    if (!dc)
        return;
    // The grid's context is made on its own window the first time it is needed.
    if (!GetRenderingContext())
        InitializeOpenGLWindow();
    // Creating the context can fail; nothing is drawn then.
    if (!GetRenderingContext())
        return;
    // The button's device context gets the pixel format so that the grid's context can be made
    // current on it.
    SetupPixelFormat(dc);
    if (!wglMakeCurrent(dc, GetRenderingContext()))
        return;
    EnsureSphereList();
    SetupPreviewLights();
    glViewport(0, 0, PREVIEW_WIDTH, PREVIEW_HEIGHT);
    // The half-width 0.5577 gives a width of 1.1154, which is 87/78, the button's aspect and
    // kBackgroundScale.
    Ortho(-0.5577, 0.5577, -0.5, 0.5);
    glLoadIdentity();
    DrawPreviewBackground();
    m_Material.Draw();
    glScalef(0.88f, 0.88f, 0.88f);
    glCallList(m_nSphereList);
    glPopAttrib();
    SwapBuffers(dc);
    // The context is released so that the grid's own window, or another one, can make a context
    // current afterwards.
    wglMakeCurrent(nullptr, nullptr);
}
