// The "Material Chooser": opening on a material, the lists, sliders and
// pickers writing into it, and picks from the preset grid.
#include "MaterialDialog.h"

#include "MaterialControlValues.h"
#include "MaterialDialogTemplate.h"
#include "MaterialPreviewSettings.h"

namespace {

// Items are listed in the order of the mode numbers, so a list's selection index is passed on
// directly as the lights or background mode.
const char* const kLightsItems[] = {"Bright", "Dim", "Colored", "Single"};
const char* const kBackgroundItems[] = {"Standard", "Black", "Grey", "White"};

// Each component goes through QorColourByte, so a component above 1 becomes 255 and one below 0
// becomes 0.
COLORREF PickerColour(const CVec& colour)
{
    return RGB(QorColourByte(colour.x), QorColourByte(colour.y), QorColourByte(colour.z));
}

// The fourth component is always set to 1.0 whatever the material held; for example, byte 128
// gives about 0.502.
CVec ColourOf(COLORREF value)
{
    return CVec(QorColourFromByte(GetRValue(value)), QorColourFromByte(GetGValue(value)),
                QorColourFromByte(GetBValue(value)), 1.0f);
}

// The template's lists come with their items, as the dialog's init data.
void FillOnce(CComboBox& list, const char* const* items, int count)
{
    // A list that already has items is left alone, so the names are never added twice.
    if (list.GetCount() > 0)
        return;
    for (int i = 0; i < count; ++i)
        list.AddString(items[i]);
}

} // namespace

BEGIN_MESSAGE_MAP(CMaterialDialog, CDialog)
    ON_CBN_SELCHANGE(IDC_MATERIAL_GROUP, OnGroupChange)
    ON_CBN_SELCHANGE(IDC_MATERIAL_LIGHTS, OnLightsChange)
    ON_CBN_SELCHANGE(IDC_MATERIAL_BACKGROUND, OnBackgroundChange)
    ON_WM_HSCROLL()
    ON_MESSAGE(CPN_SELCHANGE, OnPickerChange)
    ON_MESSAGE(CPN_CLOSEUP, OnPickerChange)
END_MESSAGE_MAP()

CMaterialDialog::CMaterialDialog(CWnd* parent) : CDialog(IDD_MATERIAL_CHOOSER, parent)
{
    // The library's own template, whatever other modules register under 12001.
    m_lpDialogTemplate = QorMaterialChooserTemplate();
    // The button copies the process-wide modes before it has a window, and the owner pointer lets
    // the grid's pick notifications reach OnNotify.
    m_Preview.SetBackgroundMode(QorGetPreviewBackground());
    m_Preview.SetLightsMode(QorGetPreviewLights());
    m_Preview.SetOwnerDialog(this);
}

void CMaterialDialog::SetMaterial(const CQorMaterial& material)
{
    // The dialog edits its own copy; the caller's material changes only in QorChooseMaterial,
    // after OK.
    m_Material = material;
    m_Preview.SetMaterial(material);
}

int CMaterialDialog::FindPresetGroup(const CQorMaterial& material)
{
    const int groups = CQorMaterial::GetPresetGroupCount();
    // Groups and their presets are compared with == in order, so the first group holding an equal
    // preset is returned.
    for (int group = 0; group < groups; ++group) {
        const int size = CQorMaterial::GetPresetGroupSize(group);
        for (int index = 0; index < size; ++index)
            if (CQorMaterial::GetPresetMaterial(group, index) == material)
                return group;
    }
    return 0;
}

void CMaterialDialog::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    // DDX_Control subclasses each template control, and the preview button's PreSubclassWindow
    // then makes the button owner-draw and wide enough.
    DDX_Control(exchange, IDC_MATERIAL_PREVIEW, m_Preview);
    DDX_Control(exchange, IDC_MATERIAL_SPECULAR, m_Specular);
    DDX_Control(exchange, IDC_MATERIAL_AMBIENT, m_Ambient);
    DDX_Control(exchange, IDC_MATERIAL_EMISSIVE, m_Emissive);
    DDX_Control(exchange, IDC_MATERIAL_DIFFUSE, m_Diffuse);
    DDX_Control(exchange, IDC_MATERIAL_BACKGROUND, m_Background);
    DDX_Control(exchange, IDC_MATERIAL_LIGHTS, m_Lights);
    DDX_Control(exchange, IDC_MATERIAL_GROUP, m_Group);
}

BOOL CMaterialDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // UpdatePreview returns at once while the grid does not yet exist; the grid is made on the
    // button's first paint.
    m_Preview.SetMaterial(m_Material);
    m_Preview.SetBackgroundMode(QorGetPreviewBackground());
    m_Preview.SetLightsMode(QorGetPreviewLights());
    m_Preview.UpdatePreview();

    m_Specular.SetTrackSelection(TRUE);
    m_Ambient.SetTrackSelection(TRUE);
    m_Emissive.SetTrackSelection(TRUE);
    m_Diffuse.SetTrackSelection(TRUE);

    CQorMaterial libraryBuilt;
    static_cast<void>(libraryBuilt);
    const int groups = CQorMaterial::GetPresetGroupCount();
    // Names are added in group order, so a list index is a preset group number.
    for (int group = 0; group < groups; ++group)
        m_Group.AddString(CQorMaterial::GetPresetGroupName(group).c_str());
    // The group list opens on the material's preset group, or on group 0, and the button's grid is
    // given the same group.
    const int group = FindPresetGroup(m_Material);
    m_Group.SetCurSel(group);
    m_Preview.SetGroup(group);
    FillOnce(m_Lights, kLightsItems, 4);
    FillOnce(m_Background, kBackgroundItems, 4);
    // The lists show the shared modes, which the change handlers store back, so the next chooser
    // opens with the last choice.
    m_Lights.SetCurSel(QorGetPreviewLights());
    m_Background.SetCurSel(QorGetPreviewBackground());

    ShowMaterialInControls();
    return TRUE;
}

void CMaterialDialog::ShowMaterialInControls()
{
    m_Specular.SetColour(PickerColour(m_Material.GetSpecular()));
    m_Ambient.SetColour(PickerColour(m_Material.GetAmbient()));
    m_Emissive.SetColour(PickerColour(m_Material.GetEmissive()));
    m_Diffuse.SetColour(PickerColour(m_Material.GetDiffuse()));
    // TRUE makes the trackbar redraw; a shininess above 128 shows as position 100.
    SendDlgItemMessage(IDC_MATERIAL_SHINE, TBM_SETPOS, TRUE, QorShineSliderPosition(m_Material.GetShininess()));
    SendDlgItemMessage(IDC_MATERIAL_OPACITY, TBM_SETPOS, TRUE,
                       QorOpacitySliderPosition(m_Material.GetTransparency()));
}

int CMaterialDialog::SliderPos(int id)
{
    // TBM_GETPOS returns the trackbar's position as the message result.
    return static_cast<int>(SendDlgItemMessage(id, TBM_GETPOS, 0, 0));
}

void CMaterialDialog::OnGroupChange()
{
    // Only the grid's group changes; the dialog's material stays the same until a preset is
    // picked.
    m_Preview.SetGroup(m_Group.GetCurSel());
}

void CMaterialDialog::OnLightsChange()
{
    const int mode = m_Lights.GetCurSel();
    // The mode is stored process-wide first, then UpdatePreview copies the button's mode into the
    // grid and redraws the button.
    QorSetPreviewLights(mode);
    m_Preview.SetLightsMode(mode);
    m_Preview.UpdatePreview();
}

void CMaterialDialog::OnBackgroundChange()
{
    const int mode = m_Background.GetCurSel();
    QorSetPreviewBackground(mode);
    m_Preview.SetBackgroundMode(mode);
    m_Preview.UpdatePreview();
}

void CMaterialDialog::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    // Both values come from both sliders at every scroll message.
    m_Material.SetShininess(QorShininessFromSlider(SliderPos(IDC_MATERIAL_SHINE)));
    // Slider positions of 50 and 50 give a shininess of 64 and a transparency of 0.5.
    m_Material.SetTransparency(QorTransparencyFromSlider(SliderPos(IDC_MATERIAL_OPACITY)));
    m_Preview.SetMaterial(m_Material);
    m_Preview.UpdatePreview();
    CDialog::OnHScroll(code, position, bar);
}

LRESULT CMaterialDialog::OnPickerChange(WPARAM, LPARAM lParam)
{
    // DoDataExchange runs before the picker's colour is read.
    UpdateData(TRUE);
    // lParam holds the sending picker's id; any other id returns 0 without changing the material
    // or the preview.
    switch (static_cast<int>(lParam)) {
    case IDC_MATERIAL_SPECULAR:
        m_Material.SetSpecular(ColourOf(m_Specular.GetColour()));
        break;
    case IDC_MATERIAL_DIFFUSE:
        m_Material.SetDiffuse(ColourOf(m_Diffuse.GetColour()));
        break;
    case IDC_MATERIAL_EMISSIVE:
        m_Material.SetEmissive(ColourOf(m_Emissive.GetColour()));
        break;
    case IDC_MATERIAL_AMBIENT:
        m_Material.SetAmbient(ColourOf(m_Ambient.GetColour()));
        break;
    default:
        return 0;
    }
    m_Preview.SetMaterial(m_Material);
    m_Preview.UpdatePreview();
    return 0;
}

BOOL CMaterialDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // Code 0 is a pick or Enter in the preview button's grid.
    if (header && header->code == 0 && m_Preview.GetGrid()) {
        // The grid's material replaces the dialog's copy, and the pickers and sliders are then set
        // from it; the three lists are not changed.
        m_Material = m_Preview.GetMaterial();
        ShowMaterialInControls();
    }
    // Every notification, whether a pick or not, is still passed to CDialog.
    return CDialog::OnNotify(wParam, lParam, result);
}

bool QorChooseMaterial(CQorMaterial& material)
{
    CMaterialDialog dialog(nullptr);
    dialog.SetMaterial(material);
    // Any result other than IDOK, including Cancel or a failed DoModal, leaves the caller's
    // material unchanged.
    if (dialog.DoModal() != IDOK)
        return false;
    material = dialog.GetMaterial();
    return true;
}
