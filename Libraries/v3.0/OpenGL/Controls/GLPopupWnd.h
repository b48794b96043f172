// CGLPopupWnd: the popup grid of preset materials that the chooser's
// preview button opens: up to 36 lit spheres in 9 columns and 4 rows of
// 35 x 35 pixels, hover by pointer, pick by left release or Enter, cancel
// by Escape; it also draws the current material into the button.
#ifndef QOR_GL_POPUP_WND_H
#define QOR_GL_POPUP_WND_H

#include "OpenGLControlWnd.h"
#include "QorMaterial.h"

class CGLPopupWnd : public COpenGLControlWnd {
public:
    enum {
        GRID_COLUMNS = 9,
        GRID_ROWS = 4,
        GRID_CELL = 35,
        GRID_WIDTH = 315,
        GRID_HEIGHT = 140,
        // The preview button's drawing area, in pixels.
        PREVIEW_WIDTH = 87,
        PREVIEW_HEIGHT = 78
    };
    // Notification codes to the owner (wParam and NMHDR.code alike).
    enum ECode { CODE_PICKED = 0, CODE_CANCELLED = 1, CODE_REDRAW = 2 };

    // owner: the window that receives the grid's notifications.
    explicit CGLPopupWnd(CWnd* owner = nullptr);

    // The cell under a bottom-up pointer (it may be 36 or more, a cell no
    // preset fills), or -1 when the pointer lies outside the grid.
    static int CellAt(int x, int y);

    // Draws the current material as one sphere into another window's device
    // context with the grid's rendering context.
    void DrawPreview(HDC dc);
    // The preview scene with the grid's lights and background modes.
    void SetupPreviewLights();
    void DrawPreviewBackground();

    CWnd* GetOwnerWnd() const { return m_pOwnerWnd; }
    void SetOwnerWnd(CWnd* owner) { m_pOwnerWnd = owner; }
    CQorMaterial GetMaterial() const { return m_Material; }
    void SetMaterial(const CQorMaterial& material) { m_Material = material; }
    int GetGroup() const { return m_nGroup; }
    void SetGroup(int group) { m_nGroup = group; }
    int GetBackgroundMode() const { return m_nBackgroundMode; }
    void SetBackgroundMode(int mode) { m_nBackgroundMode = mode; }
    int GetLightsMode() const { return m_nLightsMode; }
    void SetLightsMode(int mode) { m_nLightsMode = mode; }
    int GetHoveredIndex() const { return m_nHovered; }
    bool IsOutside() const { return m_bOutside; }
    unsigned int GetSphereList() const { return m_nSphereList; }
    // The presets of the grid's group; 0 for a group the library lacks.
    int GetGroupSize() const;

protected:
    void vWindowMouseButtonRelease(CMouseState& mouse) override;
    void vWindowDraw() override;
    void vWindowMouseButtonPress(CMouseState& mouse) override;
    void vWindowKeyboardHandler(CKeyState& key) override;
    void vWindowAnimatingOverride() override;
    void vWindowMouseMotion(CMouseState& mouse, CPoint& delta) override;

    // WM_NOTIFY to the owner: wParam and NMHDR.code are the code.
    virtual void Notify(unsigned int code);
    // The sphere's display list, compiled in the current context when none
    // exists yet (the hover is cleared and the grid redrawn then).
    void EnsureSphereList();
    void InvalidateGrid();

private:
    CWnd* m_pOwnerWnd;
    unsigned int m_nSphereList = 0;
    int m_nHovered = -1;
    int m_nGroup = 0;
    CQorMaterial m_Material;
    int m_nBackgroundMode = 0;
    int m_nLightsMode = 0;
    bool m_bOutside = false;
};

#endif
