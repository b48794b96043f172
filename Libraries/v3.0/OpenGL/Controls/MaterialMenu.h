// CMaterialMenu: the material chooser's preview button. It shows the
// material as a lit sphere and, pressed and held, opens the grid of the
// chosen preset group under itself; a release on a sphere picks a preset.
#ifndef QOR_MATERIAL_MENU_H
#define QOR_MATERIAL_MENU_H

#include "QorMaterial.h"
#include "QorMfc.h"

class CGLPopupWnd;

class CMaterialMenu : public CButton {
public:
    CMaterialMenu();
    ~CMaterialMenu() override;

    // Before the grid exists the pending material takes it, afterwards the grid.
    void SetMaterial(const CQorMaterial& material);
    // A default material before the grid exists, afterwards the grid's.
    CQorMaterial GetMaterial() const;
    void SetGroup(int group);
    int GetGroup() const { return m_nGroup; }
    // Copies the button's modes into the grid and draws the preview into
    // the button; nothing before the grid exists.
    void UpdatePreview();

    void SetOwnerDialog(CWnd* owner) { m_pOwnerDialog = owner; }
    CWnd* GetOwnerDialog() const { return m_pOwnerDialog; }
    void SetBackgroundMode(int mode) { m_nBackgroundMode = mode; }
    int GetBackgroundMode() const { return m_nBackgroundMode; }
    void SetLightsMode(int mode) { m_nLightsMode = mode; }
    int GetLightsMode() const { return m_nLightsMode; }
    // The grid, null until the first paint made it.
    CGLPopupWnd* GetGrid() const { return m_pGrid; }

    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    void PreSubclassWindow() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnClicked();
    DECLARE_MESSAGE_MAP()

    // Makes the grid under the button, hidden; false when it cannot be made.
    bool CreateGrid();
    void DrawPreviewIntoButton();
    void HideGrid();
    void FocusTopLevel();
    // Widens the button to hold the thumb-sized border it draws, when needed.
    void Widen();

private:
    CGLPopupWnd* m_pGrid = nullptr;
    bool m_bGridCreated = false;
    CWnd* m_pOwnerDialog = nullptr;
    int m_nGroup = 0;
    int m_nBackgroundMode = 0;
    int m_nLightsMode = 0;
};

#endif
