// The "Material Chooser" under the virtual X server: the group it opens on,
// sliders and pickers writing into the material, the lights and background
// lists kept for the next chooser, the preset grid opened by a held press
// (drag onto a sphere and release, Escape, hover), the first showing of the
// grid keeping changes made before it, QorChooseMaterial's OK and Cancel,
// and the material swatch that opens the chooser.
#include <gtest/gtest.h>

#include "../QorMfc/MfcTestSupport.h"
#include "GLPopupWnd.h"
#include "MaterialControl.h"
#include "MaterialControlValues.h"
#include "MaterialDialog.h"
#include "MaterialDialogTemplate.h"
#include "MaterialPreviewScene.h"
#include "MaterialPreviewSettings.h"
#include "QorMaterial.h"
#include "WindowKeys.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class CNamedMaterial : public CQorMaterial {
public:
    explicit CNamedMaterial(const CQorMaterial& material) : CQorMaterial(material) {}
    using CQorMaterial::GetName;
};

class CTestDialog : public CMaterialDialog {
public:
    using CMaterialDialog::m_Ambient;
    using CMaterialDialog::m_Background;
    using CMaterialDialog::m_Diffuse;
    using CMaterialDialog::m_Emissive;
    using CMaterialDialog::m_Group;
    using CMaterialDialog::m_Lights;
    using CMaterialDialog::m_Specular;
};

// Keys for the chooser while the test thread sits in its modal loop.
class CChooserKeys : public CWindowKeys {
public:
    explicit CChooserKeys(const char* keys) : CWindowKeys("^Material Chooser$", keys) {}
};

class CMaterialChooserTest : public ::testing::Test {
protected:
    // The presets are built with the first material: a case run alone
    // needs them as much as one run after the others.
    CQorMaterial m_Built;

    void SetUp() override
    {
        QorSetPreviewLights(0);
        QorSetPreviewBackground(0);
    }
    // The toolkit drops closed windows at idle time: gone before the next
    // test looks for a chooser by its title.
    void TearDown() override { PumpFor(300); }
    // Opens the dialog modeless on the material and waits for its grid.
    void Open(CTestDialog& dialog, const CQorMaterial& material)
    {
        dialog.SetMaterial(material);
        ASSERT_TRUE(dialog.Create(IDD_MATERIAL_CHOOSER, nullptr)) << "a display is needed";
        dialog.ShowWindow(SW_SHOW);
        ASSERT_TRUE(PumpUntil([&] { return dialog.GetPreviewButton().GetGrid() != nullptr; }));
        PumpFor(50);
    }
    static int Slider(CDialog& dialog, int id)
    {
        return static_cast<int>(dialog.SendDlgItemMessage(id, TBM_GETPOS, 0, 0));
    }
    static void Scroll(CDialog& dialog, int id, int position)
    {
        dialog.SendDlgItemMessage(id, TBM_SETPOS, TRUE, position);
        dialog.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->GetSafeHwnd()));
    }
    static void Select(CDialog& dialog, CComboBox& list, int index)
    {
        list.SetCurSel(index);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(list.GetDlgCtrlID(), CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
    }
    static std::string Selected(CComboBox& list)
    {
        char text[64] = {};
        const int index = list.GetCurSel();
        if (index >= 0)
            list.GetLBText(index, text);
        return text;
    }
    // The button's centre in screen coordinates.
    static POINT ButtonCentre(CTestDialog& dialog)
    {
        RECT area{};
        dialog.GetPreviewButton().GetWindowRect(&area);
        return POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    }
    static bool PressPreviewButton(CTestDialog& dialog)
    {
        const POINT centre = ButtonCentre(dialog);
        if (!XdoTool("mousemove " + std::to_string(centre.x) + " " + std::to_string(centre.y) + " mousedown 1"))
            return false;
        CGLPopupWnd* grid = dialog.GetPreviewButton().GetGrid();
        return PumpUntil([&] { return grid->IsWindowVisible() != FALSE; });
    }
    // Moves the held pointer onto a cell of the shown grid, in two steps so
    // the grid sees motion inside itself, and waits until the grid hovers it
    // (a loaded machine can hand the motion over late).
    static ::testing::AssertionResult DragToCell(CGLPopupWnd* grid, int cell)
    {
        RECT area{};
        grid->GetWindowRect(&area);
        const int x = area.left + 35 * (cell % 9) + 17;
        const int y = area.top + 35 * (cell / 9) + 17;
        XdoTool("mousemove " + std::to_string(x - 4) + " " + std::to_string(y));
        PumpFor(60);
        XdoTool("mousemove " + std::to_string(x) + " " + std::to_string(y));
        if (PumpUntil([&] { return grid->GetHoveredIndex() == cell; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the grid hovers cell " << grid->GetHoveredIndex() << ", not " << cell;
    }
};

TEST_F(CMaterialChooserTest, OpensOnTheGroupOfTheFirstEqualPreset)
{
    CQorMaterial renamed = CQorMaterial::GetPresetMaterial(12, 35);
    renamed.SetName("not a preset name");
    const struct {
        CQorMaterial m_Material;
        int m_nGroup;
        const char* m_pszText;
    } cases[] = {
        {CQorMaterial::GetPresetMaterial(3, 5), 3, "Metal"},
        {renamed, 12, "Winter"},
        {CQorMaterial(), 0, "Artdeco"}, // matches no preset
    };
    for (const auto& row : cases) {
        CTestDialog dialog;
        Open(dialog, row.m_Material);
        EXPECT_EQ(dialog.m_Group.GetCount(), 13);
        EXPECT_EQ(dialog.m_Group.GetCurSel(), row.m_nGroup);
        EXPECT_EQ(Selected(dialog.m_Group), row.m_pszText);
        EXPECT_EQ(dialog.GetPreviewButton().GetGroup(), row.m_nGroup);
        EXPECT_EQ(dialog.GetPreviewButton().GetGrid()->GetGroup(), row.m_nGroup);
        EXPECT_EQ(Selected(dialog.m_Lights), "Bright");
        EXPECT_EQ(Selected(dialog.m_Background), "Standard");
        dialog.DestroyWindow();
    }
}

TEST_F(CMaterialChooserTest, SlidersShowAndSetShineAndOpacity)
{
    CQorMaterial shiny;
    shiny.SetShininess(128.0f);
    shiny.SetTransparency(0.4f);
    const struct {
        CQorMaterial m_Material;
        int m_nShine, m_nOpacity;
    } opening[] = {
        {shiny, 100, 40},
        {CQorMaterial::GetPresetMaterial(1, 0), 100, 100}, // 1470.36 lands at the end
        {CQorMaterial::GetPresetMaterial(2, 0), QorShineSliderPosition(120.242f), 65},
    };
    for (const auto& row : opening) {
        CTestDialog dialog;
        Open(dialog, row.m_Material);
        EXPECT_EQ(Slider(dialog, IDC_MATERIAL_SHINE), row.m_nShine);
        EXPECT_EQ(Slider(dialog, IDC_MATERIAL_OPACITY), row.m_nOpacity);
        dialog.DestroyWindow();
    }

    // Moving the shine slider alone rewrites the transparency from the
    // opacity slider: Glass_01's 0.65251 becomes 0.65.
    CTestDialog dialog;
    Open(dialog, CQorMaterial::GetPresetMaterial(2, 0));
    Scroll(dialog, IDC_MATERIAL_SHINE, 50);
    CQorMaterial edited = dialog.GetMaterial();
    EXPECT_FLOAT_EQ(edited.GetShininess(), 64.0f);
    EXPECT_FLOAT_EQ(edited.GetTransparency(), 0.65f);
    Scroll(dialog, IDC_MATERIAL_OPACITY, 40);
    edited = dialog.GetMaterial();
    for (const CVec& colour : {edited.GetAmbient(), edited.GetDiffuse(), edited.GetEmissive(), edited.GetSpecular()})
        EXPECT_FLOAT_EQ(colour.w, 0.4f);
    // The preview's grid holds the edited material too.
    EXPECT_TRUE(dialog.GetPreviewButton().GetMaterial() == edited);
    dialog.DestroyWindow();

    // Autumn_01's 1470.36: the slider's end, then 128 after any scroll.
    CTestDialog autumn;
    Open(autumn, CQorMaterial::GetPresetMaterial(1, 0));
    Scroll(autumn, IDC_MATERIAL_OPACITY, 100);
    EXPECT_FLOAT_EQ(autumn.GetMaterial().GetShininess(), 128.0f);
    autumn.DestroyWindow();
}

// A slider's knob as the screen shows it: the box of its near-white pixels
// in the slider's window (the theme's track and face are darker); "cut"
// when it touches the window's edge, where the window clips it.
struct SKnob {
    bool m_bFound = false, m_bCut = false;
    int m_nWidth = 0, m_nHeight = 0;
};

SKnob ShownKnob(HWND slider)
{
    RECT area{};
    ::GetWindowRect(slider, &area);
    const int width = area.right - area.left, height = area.bottom - area.top;
    const std::vector<uint32_t> shown = ScreenPixels(area.left, area.top, width, height);
    SKnob knob;
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height && !shown.empty(); ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = shown[static_cast<size_t>(y * width + x)];
            if (((pixel >> 16) & 0xFFu) >= 0xF0 && ((pixel >> 8) & 0xFFu) >= 0xF0 && (pixel & 0xFFu) >= 0xF0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    knob.m_bFound = right >= 0;
    knob.m_nWidth = right - left + 1;
    knob.m_nHeight = bottom - top + 1;
    knob.m_bCut = left == 0 || top == 0 || right == width - 1 || bottom == height - 1;
    return knob;
}

// At either end of its track and in between, a slider's knob shows whole:
// inside the slider's window and as wide as it is high.
TEST_F(CMaterialChooserTest, SliderKnobsShowWholeAtEveryPosition)
{
    CTestDialog dialog;
    Open(dialog, CQorMaterial());
    for (int id : {IDC_MATERIAL_SHINE, IDC_MATERIAL_OPACITY})
        for (int position : {0, 50, 100}) {
            dialog.SendDlgItemMessage(id, TBM_SETPOS, TRUE, position);
            HWND slider = dialog.GetDlgItem(id)->GetSafeHwnd();
            SKnob knob;
            // Each move is judged once the screen shows a knob that is whole.
            PumpUntil([&] {
                knob = ShownKnob(slider);
                return knob.m_bFound && !knob.m_bCut && std::abs(knob.m_nWidth - knob.m_nHeight) <= 1;
            });
            const std::string where = "slider " + std::to_string(id) + " at " + std::to_string(position);
            ASSERT_TRUE(knob.m_bFound) << where;
            EXPECT_FALSE(knob.m_bCut) << where << ": the window's edge cuts the knob";
            EXPECT_NEAR(knob.m_nWidth, knob.m_nHeight, 1) << where;
        }
    dialog.DestroyWindow();
}

TEST_F(CMaterialChooserTest, ARealDragOfTheShineSliderReachesTheMaterial)
{
    CTestDialog dialog;
    CQorMaterial dull;
    dull.SetShininess(0.0f);
    Open(dialog, dull);
    RECT area{};
    dialog.GetDlgItem(IDC_MATERIAL_SHINE)->GetWindowRect(&area);
    const int y = (area.top + area.bottom) / 2;
    XdoTool("mousemove " + std::to_string(area.left + 3) + " " + std::to_string(y) + " mousedown 1");
    PumpFor(60);
    XdoTool("mousemove " + std::to_string(area.right - 1) + " " + std::to_string(y));
    PumpFor(60);
    XdoTool("mouseup 1");
    ASSERT_TRUE(PumpUntil([&] { return dialog.GetMaterial().GetShininess() > 100.0f; }));
    EXPECT_FLOAT_EQ(dialog.GetMaterial().GetShininess(),
                    QorShininessFromSlider(Slider(dialog, IDC_MATERIAL_SHINE)));
    dialog.DestroyWindow();
}

TEST_F(CMaterialChooserTest, PickersShowTheColoursAndWriteOnlyRedGreenBlue)
{
    CQorMaterial glass = CQorMaterial::GetPresetMaterial(2, 0);
    CTestDialog dialog;
    Open(dialog, glass);
    const CVec diffuse = glass.GetDiffuse();
    EXPECT_EQ(dialog.m_Diffuse.GetColour(),
              RGB(QorColourByte(diffuse.x), QorColourByte(diffuse.y), QorColourByte(diffuse.z)));
    const struct {
        CColorPicker* m_pPicker;
        int m_nId;
        UINT m_nMessage;
        CVec (CQorMaterial::*m_pGet)() const;
    } cases[] = {
        {&dialog.m_Diffuse, IDC_MATERIAL_DIFFUSE, CPN_SELCHANGE, &CQorMaterial::GetDiffuse},
        {&dialog.m_Ambient, IDC_MATERIAL_AMBIENT, CPN_CLOSEUP, &CQorMaterial::GetAmbient},
        {&dialog.m_Specular, IDC_MATERIAL_SPECULAR, CPN_SELCHANGE, &CQorMaterial::GetSpecular},
        {&dialog.m_Emissive, IDC_MATERIAL_EMISSIVE, CPN_CLOSEUP, &CQorMaterial::GetEmissive},
    };
    for (const auto& row : cases) {
        row.m_pPicker->SetColour(RGB(255, 51, 0));
        dialog.SendMessage(row.m_nMessage, RGB(255, 51, 0), row.m_nId);
        const CVec colour = (dialog.GetMaterial().*row.m_pGet)();
        EXPECT_FLOAT_EQ(colour.x, 1.0f) << row.m_nId;
        EXPECT_FLOAT_EQ(colour.y, 0.2f) << row.m_nId;
        EXPECT_FLOAT_EQ(colour.z, 0.0f) << row.m_nId;
        EXPECT_FLOAT_EQ(colour.w, 0.65251f) << row.m_nId;
    }
    EXPECT_TRUE(dialog.GetPreviewButton().GetMaterial() == dialog.GetMaterial());
    dialog.DestroyWindow();
}

TEST_F(CMaterialChooserTest, ColoredLightsChangeThePreviewAndOutliveACancel)
{
    CQorMaterial material;
    {
        CTestDialog dialog;
        Open(dialog, material);
        const POINT centre = ButtonCentre(dialog);
        // Left of the sphere's centre: lit by the left light.
        const unsigned long bright = ScreenPixel(centre.x - 10, centre.y);
        Select(dialog, dialog.m_Lights, QOR_LIGHTS_COLORED);
        PumpFor(100);
        EXPECT_EQ(QorGetPreviewLights(), QOR_LIGHTS_COLORED);
        EXPECT_EQ(dialog.GetPreviewButton().GetGrid()->GetLightsMode(), QOR_LIGHTS_COLORED);
        const unsigned long coloured = ScreenPixel(centre.x - 10, centre.y);
        EXPECT_NE(bright, coloured);
        // The left light is red now.
        EXPECT_GT((coloured >> 16) & 0xFF, coloured & 0xFF);
        Select(dialog, dialog.m_Background, QOR_BACKGROUND_WHITE);
        PumpFor(100);
        EXPECT_EQ(ScreenPixel(centre.x - 40, centre.y - 36) & 0xFFFFFF, 0xFFFFFFul);
        dialog.DestroyWindow();
        // The toolkit drops a closed window at idle time: gone before the
        // keys below look for the next chooser by its title.
        PumpFor(300);
    }
    // Cancelled through the real keyboard: the choice stays for the next chooser.
    {
        CChooserKeys escape("Escape");
        EXPECT_FALSE(QorChooseMaterial(material));
        EXPECT_TRUE(escape.Wait()) << escape.Report();
    }
    EXPECT_EQ(QorGetPreviewLights(), QOR_LIGHTS_COLORED);
    CTestDialog next;
    Open(next, material);
    EXPECT_EQ(Selected(next.m_Lights), "Colored");
    EXPECT_EQ(Selected(next.m_Background), "White");
    next.DestroyWindow();
}

TEST_F(CMaterialChooserTest, PressDragAndReleaseOnASpherePicksThatPreset)
{
    CTestDialog dialog;
    Open(dialog, CQorMaterial::GetPresetMaterial(3, 5));
    ASSERT_TRUE(PressPreviewButton(dialog));
    CGLPopupWnd* grid = dialog.GetPreviewButton().GetGrid();
    // The grid opens under the button.
    RECT button{}, shown{};
    dialog.GetPreviewButton().GetWindowRect(&button);
    grid->GetWindowRect(&shown);
    EXPECT_EQ(shown.left, button.left);
    EXPECT_EQ(shown.top, button.bottom);
    EXPECT_EQ(shown.right - shown.left, 315);
    EXPECT_EQ(shown.bottom - shown.top, 140);
    // Hover follows the pointer.
    EXPECT_TRUE(DragToCell(grid, 30));
    ASSERT_TRUE(DragToCell(grid, 12));
    XdoTool("mouseup 1");
    ASSERT_TRUE(PumpUntil([&] { return !grid->IsWindowVisible(); }));
    PumpFor(50);
    const CQorMaterial picked = dialog.GetMaterial();
    EXPECT_TRUE(picked == CQorMaterial::GetPresetMaterial(3, 12));
    EXPECT_EQ(CNamedMaterial(picked).GetName(), "Metal_13");
    EXPECT_EQ(Slider(dialog, IDC_MATERIAL_SHINE), QorShineSliderPosition(picked.GetShininess()));
    const CVec specular = picked.GetSpecular();
    EXPECT_EQ(dialog.m_Specular.GetColour(),
              RGB(QorColourByte(specular.x), QorColourByte(specular.y), QorColourByte(specular.z)));
    dialog.DestroyWindow();
}

TEST_F(CMaterialChooserTest, EscapeInTheGridHidesItAndKeepsTheMaterial)
{
    const CQorMaterial start = CQorMaterial::GetPresetMaterial(5, 2);
    CTestDialog dialog;
    Open(dialog, start);
    ASSERT_TRUE(PressPreviewButton(dialog));
    CGLPopupWnd* grid = dialog.GetPreviewButton().GetGrid();
    ASSERT_TRUE(DragToCell(grid, 3));
    XdoTool("key Escape");
    ASSERT_TRUE(PumpUntil([&] { return !grid->IsWindowVisible(); }));
    XdoTool("mouseup 1");
    // The release changes nothing that shows: the grid opened by a second
    // press after it proves it handled. The press lands 10 pixels away, so
    // that it is no double click of the first.
    const POINT centre = ButtonCentre(dialog);
    ASSERT_TRUE(
        XdoTool("mousemove " + std::to_string(centre.x + 10) + " " + std::to_string(centre.y) + " mousedown 1"));
    ASSERT_TRUE(PumpUntil([&] { return grid->IsWindowVisible() != FALSE; })) << "a second press opens the grid";
    EXPECT_TRUE(dialog.GetMaterial() == start);
    EXPECT_TRUE(grid->GetMaterial() == start);
    XdoTool("key Escape");
    ASSERT_TRUE(PumpUntil([&] { return !grid->IsWindowVisible(); }));
    XdoTool("mouseup 1");
    dialog.DestroyWindow();
}

TEST_F(CMaterialChooserTest, TheGridsFirstShowingKeepsChangesMadeBeforeIt)
{
    CTestDialog dialog;
    CQorMaterial start;
    start.SetShininess(12.8f);
    Open(dialog, start);
    CGLPopupWnd* grid = dialog.GetPreviewButton().GetGrid();
    ASSERT_FALSE(grid->IsInitialised());
    Scroll(dialog, IDC_MATERIAL_SHINE, 75);
    ASSERT_TRUE(PressPreviewButton(dialog));
    ASSERT_TRUE(PumpUntil([&] { return grid->IsInitialised(); }));
    // Enter picks the grid's material as it stands.
    XdoTool("key Return");
    ASSERT_TRUE(PumpUntil([&] { return !grid->IsWindowVisible(); }));
    XdoTool("mouseup 1");
    PumpFor(50);
    EXPECT_FLOAT_EQ(dialog.GetMaterial().GetShininess(), 96.0f);
    EXPECT_EQ(Slider(dialog, IDC_MATERIAL_SHINE), 75);
    dialog.DestroyWindow();
}

TEST_F(CMaterialChooserTest, ChooseMaterialReturnsTheChoiceOnlyAfterOK)
{
    CQorMaterial material = CQorMaterial::GetPresetMaterial(7, 7);
    {
        CChooserKeys keys("Escape");
        EXPECT_FALSE(QorChooseMaterial(material));
        EXPECT_TRUE(keys.Wait()) << keys.Report();
    }
    EXPECT_TRUE(material == CQorMaterial::GetPresetMaterial(7, 7));
    // Enter presses the default button, OK.
    {
        CChooserKeys keys("Return");
        EXPECT_TRUE(QorChooseMaterial(material));
        EXPECT_TRUE(keys.Wait()) << keys.Report();
    }
    EXPECT_TRUE(material == CQorMaterial::GetPresetMaterial(7, 7));
}

class CSwatchParent : public CWnd {
public:
    std::vector<UINT> m_Codes;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        m_Codes.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
        return CWnd::OnNotify(wParam, lParam, result);
    }
};

TEST_F(CMaterialChooserTest, TheSwatchOpensTheChooserAndReportsOnlyAnOK)
{
    CSwatchParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "swatch parent", WS_POPUP | WS_VISIBLE, 600, 600, 160, 120, nullptr,
                                nullptr));
    CMaterialControl swatch;
    RECT area{0, 0, 160, 120};
    ASSERT_TRUE(swatch.Create("OpenGL", "swatch", WS_CHILD | WS_VISIBLE, area, &parent, 7));
    CQorMaterial material = CQorMaterial::GetPresetMaterial(4, 3);
    swatch.SetMaterial(material);
    // Its first exposure draws it: shown, and clickable, from then on.
    ASSERT_TRUE(PumpUntil([&] { return swatch.IsInitialised(); }));
    // Neon glows: the swatch shows its sphere in its own colour.
    const CVec glow = material.GetEmissive();
    POINT centre{80, 60};
    ClientToScreen(swatch.GetSafeHwnd(), &centre);
    const unsigned long pixel = ScreenPixel(centre.x, centre.y);
    EXPECT_EQ(((pixel >> 16) & 0xFF) > (pixel & 0xFF), glow.x > glow.z);

    // Cancel: nothing of the control changes, even if the lists moved.
    {
        CChooserKeys keys("Escape");
        ASSERT_TRUE(ClickAt(swatch.GetSafeHwnd(), 80, 60));
        EXPECT_TRUE(PumpUntil([&] { return keys.Finished(); }, QorTestWaitMilliseconds())) << keys.Report();
    }
    EXPECT_TRUE(parent.m_Codes.empty());
    EXPECT_TRUE(swatch.GetMaterial() == material);
    // OK: the material comes back with code 1 and the modes of the lists.
    QorSetPreviewLights(QOR_LIGHTS_DIM);
    {
        CChooserKeys keys("Return");
        // Away from the first click: the keys can close the first chooser
        // within the double-click time, and a double click opens nothing.
        ASSERT_TRUE(ClickAt(swatch.GetSafeHwnd(), 100, 75));
        EXPECT_TRUE(PumpUntil([&] { return keys.Finished(); }, QorTestWaitMilliseconds())) << keys.Report();
    }
    EXPECT_EQ(parent.m_Codes, (std::vector<UINT>{CMaterialControl::CODE_CHANGED}));
    EXPECT_TRUE(swatch.GetMaterial() == material);
    EXPECT_EQ(swatch.GetLightsMode(), QOR_LIGHTS_BRIGHT);
    // The swatch still takes the mouse afterwards: the chooser released it.
    EXPECT_NE(CWnd::GetCapture() ? CWnd::GetCapture()->GetSafeHwnd() : nullptr, swatch.GetSafeHwnd());
    swatch.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
