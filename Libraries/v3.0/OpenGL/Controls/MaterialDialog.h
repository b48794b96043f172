// CMaterialDialog: the modal "Material Chooser" that edits a copy of a
// material with four colour pickers, the shine and opacity sliders, the
// preview button with its preset grid and the group, lights and background
// lists; QorChooseMaterial runs it on a material.
#ifndef QOR_MATERIAL_DIALOG_H
#define QOR_MATERIAL_DIALOG_H

#include "ColorPicker.h"
#include "MaterialMenu.h"
#include "QorMaterial.h"
#include "QorMfc.h"

class CMaterialDialog : public CDialog {
public:
    explicit CMaterialDialog(CWnd* parent = nullptr);

    // The dialog's material and the preview button's.
    void SetMaterial(const CQorMaterial& material);
    CQorMaterial GetMaterial() const { return m_Material; }

    CMaterialMenu& GetPreviewButton() { return m_Preview; }

    // The first group holding a preset equal to the material (names do not
    // count), or 0 when none does.
    static int FindPresetGroup(const CQorMaterial& material);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    afx_msg void OnGroupChange();
    afx_msg void OnLightsChange();
    afx_msg void OnBackgroundChange();
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg LRESULT OnPickerChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Pickers and sliders from the material.
    void ShowMaterialInControls();
    int SliderPos(int id);

    CMaterialMenu m_Preview;
    CColorPicker m_Specular;
    CColorPicker m_Ambient;
    CColorPicker m_Emissive;
    CColorPicker m_Diffuse;
    CComboBox m_Background;
    CComboBox m_Lights;
    CComboBox m_Group;
    CQorMaterial m_Material;
};

// Runs the chooser on the material; true with the material replaced after
// OK, false with it unchanged otherwise.
bool QorChooseMaterial(CQorMaterial& material);

#endif
