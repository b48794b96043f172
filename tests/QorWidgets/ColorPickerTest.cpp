// The colour picker under the virtual X server: its popup, selection
// tracking, picking, cancelling, the notifications to the parent and data
// exchange.
#include "ColorPicker.h"
#include "ColorPickerPalette.h"
#include "MfcTestSupport.h"
#include "QorColorDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace P = QorColorPalette;

// The picker's button id arrives as the lParam of every notification, which is how the tests tell
// which control sent it.
enum { IDD_PICK = 12001, IDC_DIFFUSE = 1011 };

// The dialog's only control is a plain push button; DDX_Control subclasses it as the picker.
const SQorDialogItem g_Items[] = {{IDC_DIFFUSE, "BUTTON", "", BS_PUSHBUTTON | WS_TABSTOP, 75, 11, 42, 13}};
const SQorDialogTemplate g_Pick = {IDD_PICK, "Pick", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 80,
                                   "MS Sans Serif", 8, g_Items, 1};
const SQorDialogTemplate* const g_Dialogs[] = {&g_Pick};

// The static lambda registers the resources once per process, although every test's SetUp calls
// this.
void RegisterModule()
{
    static HINSTANCE s_Module = [] {
        SQorResourceModule module;
        module.m_pszName = "colorpicker-test";
        module.m_ppDialogs = g_Dialogs;
        module.m_nDialogs = 1;
        return QorRegisterResources(module);
    }();
    (void)s_Module;
}

// One notification as the dialog received it: wParam carries the colour and lParam the control id.
struct SNote {
    UINT m_nMessage;
    COLORREF m_crColour;
    LPARAM m_nId;
};

class CPickDialog : public CDialog {
public:
    CPickDialog() : CDialog(IDD_PICK) {}
    CColorPicker m_Picker;
    // Red is the starting colour, and every test treats it as the old colour to compare against.
    COLORREF m_crDiffuse = RGB(255, 0, 0);
    std::vector<SNote> m_vNotes;

protected:
    // The control is exchanged before the colour, so the button is already the picker when the
    // colour is written to it or read from it.
    void DoDataExchange(CDataExchange* exchange) override
    {
        DDX_Control(exchange, IDC_DIFFUSE, m_Picker);
        DDX_ColourPicker(exchange, IDC_DIFFUSE, m_crDiffuse);
    }
    // The expected lists show that CPN_DROPDOWN and CPN_CLOSEUP fall inside this range too. Each
    // note is recorded before the default handling runs, so notes stay in arrival order.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= CPN_SELCHANGE && message <= CPN_SELENDCANCEL)
            m_vNotes.push_back(SNote{message, static_cast<COLORREF>(wParam), lParam});
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

class ColorPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterModule();
        // The dialog is created modeless, so the tests can drive it with sent messages. Pumping
        // for a while lets it show before any test begins.
        ASSERT_TRUE(m_Dialog.Create(IDD_PICK)) << "gui tests run under Xvfb";
        PumpFor(30);
    }
    void TearDown() override { m_Dialog.DestroyWindow(); }

    std::vector<UINT> Messages()
    {
        std::vector<UINT> out;
        for (const SNote& note : m_Dialog.m_vNotes)
            out.push_back(note.m_nMessage);
        return out;
    }
    // A cell's centre, in popup client coordinates, packed the way mouse messages carry points: x
    // in the low word and y in the high word.
    static LPARAM At(int cell)
    {
        CPoint centre = P::CellRect(cell).CenterPoint();
        return MAKELONG(centre.x, centre.y);
    }

    CPickDialog m_Dialog;
};

TEST_F(ColorPickerTest, DataExchangeBothWays)
{
    // Right after Create the picker already shows red, so creation pushed m_crDiffuse into the
    // control. Reading back with UpdateData(TRUE) checks the other direction.
    EXPECT_EQ(m_Dialog.m_Picker.GetColour(), RGB(255, 0, 0));
    m_Dialog.m_Picker.SetColour(RGB(1, 2, 3));
    m_Dialog.UpdateData(TRUE);
    EXPECT_EQ(m_Dialog.m_crDiffuse, RGB(1, 2, 3));
}

TEST_F(ColorPickerTest, TrackingFollowsThePointerAndAClickPicks)
{
    CColorPicker& picker = m_Dialog.m_Picker;
    picker.SetTrackSelection(TRUE);
    picker.SendMessage(BM_CLICK);
    // BM_CLICK opens the popup, which the test then fetches; pumping first gives it time to
    // appear.
    PumpFor(20);
    CColorPopup* popup = picker.GetPopup();
    ASSERT_NE(popup, nullptr);
    // With tracking on, each hover moves the picker's colour at once and sends a CPN_SELCHANGE, so
    // the move to cell 20 adds a second one before the click.
    popup->SendMessage(WM_MOUSEMOVE, 0, At(13));
    EXPECT_EQ(picker.GetColour(), P::Colour(13));
    popup->SendMessage(WM_MOUSEMOVE, 0, At(20));
    popup->SendMessage(WM_LBUTTONUP, 0, At(20));
    EXPECT_EQ(picker.GetColour(), P::Colour(20));
    // Releasing the button on a cell picks it and closes the popup, so the picker no longer holds
    // one.
    EXPECT_EQ(picker.GetPopup(), nullptr);
    const std::vector<UINT> want = {CPN_DROPDOWN, CPN_SELCHANGE, CPN_SELCHANGE, CPN_SELENDOK, CPN_CLOSEUP};
    EXPECT_EQ(Messages(), want);
    for (const SNote& note : m_Dialog.m_vNotes)
        EXPECT_EQ(note.m_nId, IDC_DIFFUSE);
    // Note 0 is the drop-down, so note 1 is the first hover, the one over cell 13.
    EXPECT_EQ(m_Dialog.m_vNotes[1].m_crColour, P::Colour(13));
}

// The popup stands out from the dialog of the same colour under it: a
// raised edge, light at its top and left, dark at its bottom and right.
TEST_F(ColorPickerTest, ThePopupShowsARaisedEdge)
{
    CColorPicker& picker = m_Dialog.m_Picker;
    picker.SendMessage(BM_CLICK);
    CColorPopup* popup = nullptr;
    // PumpUntil both waits for the popup and stores it in popup for the checks that follow.
    ASSERT_TRUE(PumpUntil([&] { return (popup = picker.GetPopup()) != nullptr; }));
    RECT area{};
    popup->GetWindowRect(&area);
    const int width = area.right - area.left, height = area.bottom - area.top;
    // Turns a COLORREF (red in the low byte) into 0xRRGGBB, the form the comparisons expect from
    // ScreenPixels.
    auto rgb = [](int index) {
        const COLORREF colour = GetSysColor(index);
        return static_cast<uint32_t>(GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour));
    };
    std::vector<uint32_t> shown;
    // Pixels are in rows, top to bottom: pixel (x, y) is at y * width + x.
    auto at = [&](int x, int y) { return shown[static_cast<size_t>(y * width + x)]; };
    // The screen is grabbed again until all four edge midpoints match, because the popup can be
    // painted after it becomes visible.
    const bool edged = PumpUntil([&] {
        shown = ScreenPixels(area.left, area.top, width, height);
        return shown.size() == static_cast<size_t>(width * height) && at(width / 2, 0) == rgb(COLOR_3DLIGHT) &&
               at(0, height / 2) == rgb(COLOR_3DLIGHT) && at(width / 2, height - 1) == rgb(COLOR_3DDKSHADOW) &&
               at(width - 1, height / 2) == rgb(COLOR_3DDKSHADOW);
    });
    // The failure message below reads pixels through at, so it needs a captured image.
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(edged) << std::hex << "top " << at(width / 2, 0) << ", left " << at(0, height / 2) << ", bottom "
                       << at(width / 2, height - 1) << ", right " << at(width - 1, height / 2) << "; the face is "
                       << rgb(COLOR_BTNFACE);
    // Escape closes the popup before TearDown destroys the dialog.
    popup->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST_F(ColorPickerTest, EscapePutsTheOldColourBack)
{
    CColorPicker& picker = m_Dialog.m_Picker;
    picker.SetTrackSelection(TRUE);
    picker.DropDown();
    CColorPopup* popup = picker.GetPopup();
    ASSERT_NE(popup, nullptr);
    popup->SendMessage(WM_MOUSEMOVE, 0, At(5));
    EXPECT_EQ(picker.GetColour(), P::Colour(5));
    // Escape cancels: the hover's colour is dropped and red comes back. That restore arrives as a
    // second CPN_SELCHANGE, which is note 2.
    popup->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(picker.GetColour(), RGB(255, 0, 0));
    const std::vector<UINT> want = {CPN_DROPDOWN, CPN_SELCHANGE, CPN_SELCHANGE, CPN_SELENDCANCEL, CPN_CLOSEUP};
    EXPECT_EQ(Messages(), want);
    EXPECT_EQ(m_Dialog.m_vNotes[2].m_crColour, RGB(255, 0, 0));
}

TEST_F(ColorPickerTest, WithoutTrackingTheColourWaitsForTheClick)
{
    CColorPicker& picker = m_Dialog.m_Picker;
    picker.DropDown();
    CColorPopup* popup = picker.GetPopup();
    ASSERT_NE(popup, nullptr);
    popup->SendMessage(WM_MOUSEMOVE, 0, At(7));
    // Without tracking, hovering changes nothing.
    EXPECT_EQ(picker.GetColour(), RGB(255, 0, 0));
    popup->SendMessage(WM_LBUTTONUP, 0, At(7));
    EXPECT_EQ(picker.GetColour(), P::Colour(7));
    // In this mode CPN_SELENDOK comes before the one CPN_SELCHANGE, the opposite of the tracking
    // order.
    const std::vector<UINT> want = {CPN_DROPDOWN, CPN_SELENDOK, CPN_SELCHANGE, CPN_CLOSEUP};
    EXPECT_EQ(Messages(), want);
}

// This stands in for the colour dialog. It checks the colour the dialog starts from, writes teal
// as the choice and returns TRUE to accept it.
BOOL ChooseTeal(CHOOSECOLORA* record)
{
    EXPECT_EQ(record->rgbResult, RGB(255, 0, 0)) << "the dialog starts from the picker's colour";
    record->rgbResult = RGB(0, 128, 128);
    return TRUE;
}

// Returning FALSE reports the dialog as cancelled, so the picker must keep its colour.
BOOL CancelChoice(CHOOSECOLORA*) { return FALSE; }

TEST_F(ColorPickerTest, MoreColoursOpensTheColourDialog)
{
    CColorPicker& picker = m_Dialog.m_Picker;
    // kMore is the strip below the cells that opens the colour dialog.
    CPoint more = P::CellRect(P::kMore).CenterPoint();
    QorChooseColorHook previous = QorSetChooseColorHook(&CancelChoice);
    picker.DropDown();
    ASSERT_NE(picker.GetPopup(), nullptr);
    picker.GetPopup()->SendMessage(WM_LBUTTONUP, 0, MAKELONG(more.x, more.y));
    // A cancelled dialog leaves red in place, and the popup is closed either way.
    EXPECT_EQ(picker.GetColour(), RGB(255, 0, 0));
    EXPECT_EQ(picker.GetPopup(), nullptr);
    QorSetChooseColorHook(&ChooseTeal);
    picker.DropDown();
    ASSERT_NE(picker.GetPopup(), nullptr);
    picker.GetPopup()->SendMessage(WM_LBUTTONUP, 0, MAKELONG(more.x, more.y));
    // The earlier hook is put back before the last check, so a failure there leaves the hook
    // restored.
    QorSetChooseColorHook(previous);
    EXPECT_EQ(picker.GetColour(), RGB(0, 128, 128));
}

} // namespace
