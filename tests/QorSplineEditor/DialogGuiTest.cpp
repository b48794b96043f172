// The "Curve Editor" and the curve preview under the virtual X server: the
// box rules on losing the focus and on Enter (real keys), a drag in the curve
// switching the picker to "Custom" (real mouse), presets, the picker's open
// list showing each preset's picture and a choice in it by mouse or keys,
// hidden boxes, tooltips, and the preview's modal dialog closed by OK or
// Cancel with the codes its parent receives.
#include <gtest/gtest.h>

#include "../QorMfc/MfcServerWindow.h"
#include "BezierSplineControl.h"
#include "SplineEditDialog.h"
#include "SplineEditorResources.h"
#include "SplineEval.h"
#include "SplinePresets.h"
#include "TestTempDir.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// The dialog keeps its size in the profile: a folder of the test's own.
class CProfileFolder : public ::testing::Environment {
public:
    void SetUp() override { ::setenv("XDG_CONFIG_HOME", m_Dir.Path().c_str(), 1); }

private:
    CTestTempDir m_Dir;
};
const auto* const g_Profile = ::testing::AddGlobalTestEnvironment(new CProfileFolder);

std::string Text(CWnd& window, int id)
{
    CString text;
    window.GetDlgItemText(id, text);
    return std::string(text);
}

void KillFocus(CWnd& dialog, int id)
{
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS),
                       reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->GetSafeHwnd()));
}

// How many pixels of a preset's picture, placed at a client point of a
// window, the screen shows in another colour (beyond a small tolerance).
int PictureMismatches(HWND window, int x, int y, int preset)
{
    POINT origin{x, y};
    ::ClientToScreen(window, &origin);
    const std::vector<uint32_t> picture = QorDrawSplinePresetPicture(preset);
    const std::vector<uint32_t> screen =
        ScreenPixels(origin.x, origin.y, kSplinePresetBitmapWidth, kSplinePresetBitmapHeight);
    if (screen.size() != picture.size())
        return -1;
    int mismatches = 0;
    for (size_t at = 0; at < screen.size(); ++at) {
        for (int shift : {0, 8, 16}) {
            int difference =
                static_cast<int>((screen[at] >> shift) & 0xFFu) - static_cast<int>((picture[at] >> shift) & 0xFFu);
            if (difference > 8 || difference < -8) {
                ++mismatches;
                break;
            }
        }
    }
    return mismatches;
}

HWND OpenPickerList()
{
    HWND list = nullptr;
    PumpUntil(
        [&] { return (list = ::FindWindowA("QorComboDropList", nullptr)) != nullptr && ::IsWindowVisible(list); });
    return list;
}

// Runs messages until the window shows the preset's picture at the client
// point (the screen has it only once the window was painted); the
// mismatches seen last otherwise.
int WaitForPicture(HWND window, int x, int y, int preset)
{
    int mismatches = -1;
    PumpUntil([&] { return (mismatches = PictureMismatches(window, x, y, preset)) == 0; });
    return mismatches;
}

class CDialogTest : public ::testing::Test {
protected:
    // Opens the dialog and waits until the server shows it holding the
    // keyboard: real keys and clicks reach it only from then on. Its caption
    // is the caller's, empty unless set: a name to find it by.
    void Open()
    {
        CServerWindow shown("Curve Editor");
        m_Dialog.SetTitle("Curve Editor");
        CSplineEditorResourceScope resources;
        ASSERT_TRUE(m_Dialog.Create(CSplineEditDialog::IDD, nullptr)) << "a display is needed";
        m_Dialog.ShowWindow(SW_SHOW);
        ASSERT_TRUE(shown.WaitShown(true)) << shown.Seen();
    }
    void TearDown() override
    {
        if (m_Dialog.GetSafeHwnd())
            m_Dialog.DestroyWindow();
        PumpFor(10);
    }
    CSplineEditDialog m_Dialog;
};

TEST_F(CDialogTest, BoxesAreAppliedWhenTheyLoseTheFocus)
{
    struct SCase {
        float minimum, maximum;
        int box;
        const char* typed;
        float expectMinimum, expectMaximum;
        const char *minText, *maxText;
    } cases[] = {
        {0.0f, 1.0f, 1005, "50", 0.0f, 0.5f, "0", "50"},
        {0.2f, 1.0f, 1005, "10", 0.1f, 0.1f, "10", "10"}, // pulls the minimum down
        {0.0f, 1.0f, 1004, "150", 1.5f, 1.5f, "150", "150"}, // pushes the maximum up
        {0.0f, 1.0f, 1005, "nan", 0.0f, 1.0f, "0", "100"},  // refused: the old value shows
        {0.0f, 1.0f, 1004, "-inf", 0.0f, 1.0f, "0", "100"},
        {0.0f, 1.0f, 1005, "1e41", 0.0f, 1.0f, "0", "100"}, // past the float range
    };
    Open();
    for (const SCase& c : cases) {
        m_Dialog.SetParameters(c.minimum, c.maximum, 0.0f);
        m_Dialog.SetDlgItemText(c.box, c.typed);
        KillFocus(m_Dialog, c.box);
        float minimum = 0, maximum = 0, variance = 0;
        m_Dialog.GetParameters(minimum, maximum, variance);
        EXPECT_FLOAT_EQ(minimum, c.expectMinimum) << c.typed;
        EXPECT_FLOAT_EQ(maximum, c.expectMaximum) << c.typed;
        EXPECT_EQ(Text(m_Dialog, 1004), c.minText) << c.typed;
        EXPECT_EQ(Text(m_Dialog, 1005), c.maxText) << c.typed;
    }
    // The band is the variance over the range.
    m_Dialog.SetParameters(0.0f, 0.5f, 0.0f);
    m_Dialog.SetDlgItemText(1006, "10");
    KillFocus(m_Dialog, 1006);
    EXPECT_EQ(Text(m_Dialog, 1006), "10");
    EXPECT_FLOAT_EQ(m_Dialog.m_EditControl.GetVar(), 0.2f);
}

TEST_F(CDialogTest, SegmentsAreHeldBetween2And1000)
{
    struct SCase {
        const char *typed, *shown;
    } cases[] = {{"0", "2"}, {"1", "2"}, {"", "2"}, {"5000", "1000"}, {"99999999999", "1000"}, {"-99999999999", "2"},
                 {"40", "40"}};
    Open();
    for (const SCase& c : cases) {
        m_Dialog.SetDlgItemText(1007, c.typed);
        KillFocus(m_Dialog, 1007);
        EXPECT_EQ(Text(m_Dialog, 1007), c.shown) << "'" << c.typed << "'";
        EXPECT_EQ(std::to_string(m_Dialog.m_EditControl.GetSegments()), c.shown);
    }
}

TEST_F(CDialogTest, EnterInABoxAppliesItAndKeepsTheDialogOpen)
{
    Open();
    m_Dialog.SetParameters(0.0f, 1.0f, 0.0f);
    CWnd* box = m_Dialog.GetDlgItem(1006);
    box->SetFocus();
    m_Dialog.SetDlgItemText(1006, "30");
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == box->GetSafeHwnd(); }));
    ASSERT_TRUE(XdoTool("key Return"));
    EXPECT_TRUE(PumpUntil([&] { return Text(m_Dialog, 1006) == "30" && m_Dialog.m_fVariance > 0.29f; }));
    PumpFor(100);
    EXPECT_TRUE(m_Dialog.IsWindowVisible());
    EXPECT_FLOAT_EQ(m_Dialog.m_fVariance, 0.3f);
}

TEST_F(CDialogTest, ThePickerListsThePresetsAndSetsTheCurve)
{
    Open();
    CComboBox& picker = m_Dialog.m_PresetPicker;
    ASSERT_EQ(picker.GetCount(), 8);
    EXPECT_EQ(picker.GetCurSel(), 7);
    const char* const names[] = {"Linear Decay", "Linear Growth", "Conical", "Constant",
                                 "Round",        "Droop",         "Rise",    "Custom"};
    for (int i = 0; i < 8; ++i) {
        CString text;
        picker.GetLBText(i, text);
        EXPECT_STREQ(static_cast<const char*>(text), names[i]);
        EXPECT_NE(picker.GetItemDataPtr(i), nullptr);
    }
    // Items and the field are the tallest picture and 6 more.
    EXPECT_EQ(picker.GetItemHeight(0), 22);
    EXPECT_EQ(picker.GetItemHeight(-1), 22);
    picker.SetCurSel(4);
    m_Dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1008, CBN_SELCHANGE), reinterpret_cast<LPARAM>(picker.GetSafeHwnd()));
    EXPECT_EQ(m_Dialog.m_EditControl.GetPolygon(), CSplinePresets::GetCurve(4).GetSplinePoints());
    // Its own string operations add nothing.
    EXPECT_EQ(m_Dialog.m_PresetPicker.AddString("more"), -1);
    EXPECT_EQ(picker.GetCount(), 8);
}

// The closed box shows the chosen preset's whole name: its dark text spans
// the width the name takes in the box's font, and ends before the button.
TEST_F(CDialogTest, TheFieldShowsEachPresetsWholeName)
{
    Open();
    CBitmapPickerCombo& picker = m_Dialog.m_PresetPicker;
    ASSERT_NE(::GetFocus(), picker.GetSafeHwnd()) << "the field is judged unhighlighted, black on white";
    CRect client;
    picker.GetClientRect(&client);
    // Inside the sunken frame and left of the drop button.
    const int left = 2, right = client.right - 2 - GetSystemMetrics(SM_CXVSCROLL);
    CClientDC dc(&picker);
    CFont* previous = dc.SelectObject(picker.GetFont());
    for (int item = 0; item < 8; ++item) {
        CString name;
        picker.GetLBText(item, name);
        const int width = dc.GetTextExtent(name).cx;
        picker.SetCurSel(item);
        picker.Invalidate();
        int first = -1, last = -1;
        PumpUntil([&] {
            POINT origin{0, 0};
            ::ClientToScreen(picker.GetSafeHwnd(), &origin);
            const std::vector<uint32_t> shown = ScreenPixels(origin.x, origin.y, client.right, client.bottom);
            first = last = -1;
            for (int x = left; x < right && !shown.empty(); ++x)
                for (int y = 3; y < client.bottom - 3; ++y) {
                    const uint32_t pixel = shown[static_cast<size_t>(y * client.right + x)];
                    // The text's ink; the pictures hold no colour this dark.
                    if (((pixel >> 16) & 0xFFu) < 0x60 && ((pixel >> 8) & 0xFFu) < 0x60 && (pixel & 0xFFu) < 0x60) {
                        first = first < 0 ? x : first;
                        last = x;
                        break;
                    }
                }
            // A glyph's ink lies within a pixel or two of its advance.
            return first >= 0 && std::abs((last - first + 1) - width) <= 3;
        });
        EXPECT_NEAR(last - first + 1, width, 3) << name << ": ink from " << first << " to " << last;
        EXPECT_LT(last, right - 1) << name;
    }
    dc.SelectObject(previous);
}

TEST_F(CDialogTest, TheOpenListShowsEachPresetsPictureAndAClickChoosesIt)
{
    Open();
    CBitmapPickerCombo& picker = m_Dialog.m_PresetPicker;
    const int itemHeight = kSplinePresetBitmapHeight + 6;
    // The field shows "Custom" with its picture: the field starts 3 pixels in,
    // the picture 2 to the right, centred on the field's height.
    CRect field;
    picker.GetClientRect(&field);
    const int fieldTop = 3 + itemHeight / 2 - kSplinePresetBitmapHeight / 2;
    EXPECT_EQ(WaitForPicture(picker.GetSafeHwnd(), 5, fieldTop, 7), 0);

    ASSERT_TRUE(ClickAt(picker.GetSafeHwnd(), field.Width() / 3, field.Height() / 2));
    HWND list = OpenPickerList();
    ASSERT_NE(list, nullptr) << "a click on the box opens its list";
    CRect listClient;
    ::GetClientRect(list, &listClient);
    ASSERT_GE(listClient.Height(), 8 * itemHeight) << "all eight presets fit";
    // The list is judged once its paint has reached the screen: its pictures
    // all show (each is compared again below, with its name).
    PumpUntil([&] {
        for (int item = 0; item < 8; ++item)
            if (PictureMismatches(list, 2, item * itemHeight + 3, item) != 0)
                return false;
        return true;
    });
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    const uint32_t background = GetRValue(window) << 16 | GetGValue(window) << 8 | GetBValue(window);
    for (int item = 0; item < 8; ++item) {
        const int top = item * itemHeight;
        EXPECT_EQ(PictureMismatches(list, 2, top + 3, item), 0) << "item " << item << "'s picture";
        if (item == 7)
            continue; // the chosen item stands on the highlight
        // Its name beside the widest picture: pixels other than the background.
        int inked = 0;
        for (int x = kSplinePresetBitmapWidth + 4; x < kSplinePresetBitmapWidth + 40; ++x) {
            POINT point{x, top + itemHeight / 2};
            ::ClientToScreen(list, &point);
            for (int dy = -3; dy <= 3; ++dy)
                inked += ScreenPixel(point.x, point.y + dy) != background;
        }
        EXPECT_GT(inked, 0) << "item " << item << "'s name";
    }

    // Over "Conical" and a click: the list closes and the preset applies.
    POINT conical{listClient.Width() / 2, 2 * itemHeight + itemHeight / 2};
    ::ClientToScreen(list, &conical);
    ASSERT_TRUE(XdoTool("mousemove " + std::to_string(conical.x) + " " + std::to_string(conical.y - 2)));
    PumpFor(50);
    ASSERT_TRUE(XdoTool("mousemove " + std::to_string(conical.x) + " " + std::to_string(conical.y) + " click 1"));
    ASSERT_TRUE(PumpUntil([&] { return picker.GetCurSel() == 2; }));
    EXPECT_FALSE(::IsWindow(list));
    EXPECT_EQ(m_Dialog.m_EditControl.GetPolygon(), CSplinePresets::GetCurve(2).GetSplinePoints());
    EXPECT_EQ(WaitForPicture(picker.GetSafeHwnd(), 5, fieldTop, 2), 0) << "the field shows the chosen picture";
}

TEST_F(CDialogTest, KeysOnThePickerChooseAPresetAndKeepTheDialogOpen)
{
    struct SCase {
        std::vector<const char*> keys;
        int chosen; // the selection and the curve's preset afterwards
    } cases[] = {
        {{"Up"}, 6},                           // the closed box steps at once
        {{"Home"}, 0},
        {{"Down"}, 1},
        {{"alt+Down", "Down", "Down", "Return"}, 3}, // open, move, accept
        {{"F4", "Up", "Escape"}, 3},           // open, move, cancel: no change
        {{"F4", "End", "Up", "F4"}, 6},
    };
    Open();
    CBitmapPickerCombo& picker = m_Dialog.m_PresetPicker;
    picker.SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == picker.GetSafeHwnd(); }));
    for (const SCase& c : cases) {
        std::string typed;
        bool dropped = false;
        for (const char* key : c.keys) {
            typed += std::string(key) + " ";
            ASSERT_TRUE(XdoTool(std::string("key ") + key));
            // A key that opens or closes the list is followed once the list
            // did: the next key is the open (or closed) list's.
            const std::string name = key;
            if (name == "alt+Down" || name == "F4")
                dropped = !dropped;
            else if (name == "Return" || name == "Escape")
                dropped = false;
            ASSERT_TRUE(PumpUntil([&] { return (picker.GetDroppedState() != FALSE) == dropped; }))
                << typed << "left the list " << (dropped ? "closed" : "open");
        }
        EXPECT_TRUE(PumpUntil([&] { return picker.GetCurSel() == c.chosen && !picker.GetDroppedState(); }))
            << typed << "gave " << picker.GetCurSel();
        EXPECT_EQ(m_Dialog.m_EditControl.GetPolygon(), CSplinePresets::GetCurve(c.chosen).GetSplinePoints()) << typed;
        EXPECT_TRUE(m_Dialog.IsWindowVisible()) << typed << "Return and Escape are the open list's";
    }
}

TEST_F(CDialogTest, ADragInTheCurveSwitchesThePickerToCustom)
{
    Open();
    CComboBox& picker = m_Dialog.m_PresetPicker;
    picker.SetCurSel(3); // Constant: flat at half from x = 0 to 1
    m_Dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1008, CBN_SELCHANGE), reinterpret_cast<LPARAM>(picker.GetSafeHwnd()));
    CBezierSplineEditControl& control = m_Dialog.m_EditControl;
    ASSERT_NE(control.GetSafeHwnd(), nullptr);
    control.WindowForceUpdate(true);
    ASSERT_TRUE(PumpUntil([&] { return control.IsInitialised(); }));
    ASSERT_EQ(picker.GetCurSel(), 3);
    float before = control.GetPolygon()[0].y;
    CRect client;
    control.GetClientRect(&client);
    // The first point, at the left edge and half height.
    POINT start{3, client.Height() / 2};
    ::ClientToScreen(control.GetSafeHwnd(), &start);
    ASSERT_TRUE(MoveMouseTo(control.GetSafeHwnd(), 3, client.Height() / 2));
    ASSERT_TRUE(XdoTool("mousedown 1"));
    // The press takes hold of the first point; the moves then drag it.
    ASSERT_TRUE(PumpUntil([&] { return control.IsButtonHeld(); })) << "the press reaches the curve";
    for (int step = 1; step <= 4; ++step) {
        ASSERT_TRUE(XdoTool("mousemove " + std::to_string(start.x) + " " + std::to_string(start.y - 8 * step)));
        PumpFor(40);
    }
    ASSERT_TRUE(XdoTool("mouseup 1"));
    EXPECT_TRUE(PumpUntil([&] { return picker.GetCurSel() == 7; }));
    EXPECT_GT(control.GetPolygon()[0].y, before);
    EXPECT_FLOAT_EQ(control.GetPolygon()[0].x, 0.0f);
}

TEST_F(CDialogTest, ToolTipsComeByControl)
{
    Open();
    const int ids[] = {1008, 1012, 1020, 1004};
    for (int id : ids) {
        NMTTDISPINFOA info{};
        info.hdr.hwndFrom = m_Dialog.GetSafeHwnd(); // the tooltip's window in real use
        info.hdr.idFrom = reinterpret_cast<UINT_PTR>(m_Dialog.GetDlgItem(id)->GetSafeHwnd());
        info.hdr.code = TTN_NEEDTEXT;
        info.uFlags = TTF_IDISHWND;
        m_Dialog.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_STREQ(info.szText, CSplineEditDialog::ToolText(id)) << id;
    }
}

TEST(DialogFlags, HiddenBoxesFollowTheShowFlags)
{
    CSplineEditDialog dialog;
    dialog.m_bShow[CSplineEditDialog::MinimumBox] = false;
    dialog.m_bShow[CSplineEditDialog::SegmentsBox] = false;
    dialog.m_bEnable[CSplineEditDialog::VarianceBox] = false;
    {
        CSplineEditorResourceScope resources;
        ASSERT_TRUE(dialog.Create(CSplineEditDialog::IDD, nullptr)) << "a display is needed";
    }
    dialog.ShowWindow(SW_SHOW);
    PumpFor(30);
    struct SCase {
        int id;
        bool visible;
    } cases[] = {{1004, false}, {1034, false}, {1009, false}, {1007, false}, {1030, false},
                 {1005, true},  {1032, true},  {1006, true},  {1035, true}};
    for (const SCase& c : cases)
        EXPECT_EQ(dialog.GetDlgItem(c.id)->IsWindowVisible() != FALSE, c.visible) << c.id;
    EXPECT_FALSE(dialog.GetDlgItem(1006)->IsWindowEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(1014)->IsWindowEnabled());
    EXPECT_EQ(dialog.m_EditControl.GetSegmentRenderType(), CBezierSplineEditControl::SegmentsHidden);
    dialog.DestroyWindow();
}

// A parent that records its controls' codes and, once a modal dialog is up,
// plays the user in it.
class CParent : public CWnd {
public:
    std::vector<unsigned> m_Codes;
    std::function<bool()> m_User; // true when done
    bool m_bPlayed = false;

    BOOL Make()
    {
        return CreateEx(0, AfxRegisterWndClass(0), "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 320, 200,
                        nullptr, nullptr);
    }
    void PlayLater() { PostMessage(WM_APP + 1); }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        m_Codes.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
        return CWnd::OnNotify(wParam, lParam, result);
    }
    afx_msg LRESULT OnPlay(WPARAM, LPARAM)
    {
        // Until the dialog is up, look again after the next messages.
        if (m_User && !m_User()) {
            usleep(2000);
            PlayLater();
        } else if (m_User) {
            m_bPlayed = true;
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParent, CWnd)
    ON_MESSAGE(WM_APP + 1, OnPlay)
END_MESSAGE_MAP()

class CPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Parent.Make()) << "a display is needed";
        RECT area{10, 10, 210, 110};
        ASSERT_TRUE(m_Preview.Create("OpenGL", "curve", WS_CHILD | WS_VISIBLE, area, &m_Parent, 7));
        // Clicked only once the server shows it where the click goes.
        ASSERT_TRUE(PumpUntil(
            [&] { return m_Preview.IsInitialised() && ServerShowsAt(m_Preview.GetSafeHwnd(), 100, 50); }));
    }
    void TearDown() override
    {
        m_Preview.DestroyWindow();
        m_Parent.DestroyWindow();
        PumpFor(10);
    }
    // Clicks the preview and lets the user act once its dialog shows.
    void ClickAndPlay(const std::function<void(CSplineEditDialog&)>& user)
    {
        ClickAndPlayInSteps(
            [&user](CSplineEditDialog& dialog) {
                user(dialog);
                return true;
            },
            100, 50);
    }
    // The same for a user who acts in steps, called again while it returns
    // false, with messages run in between; the press at a point of the
    // preview (a second press must land away from the first, or it is a
    // double click, which opens nothing).
    void ClickAndPlayInSteps(const std::function<bool(CSplineEditDialog&)>& user, int x, int y)
    {
        CSplineEditDialog& dialog = m_Preview.GetDialog();
        m_Parent.m_bPlayed = false;
        m_Parent.m_User = [&dialog, user]() {
            if (!dialog.GetSafeHwnd() || !dialog.IsWindowVisible())
                return false;
            return user(dialog);
        };
        m_Parent.PlayLater();
        ASSERT_TRUE(ClickAt(m_Preview.GetSafeHwnd(), x, y));
        // The dialog runs inside the press's handling, which sends the codes
        // after it: this loop looks again only once all of that returned.
        ASSERT_TRUE(PumpUntil([&] { return m_Parent.m_bPlayed && dialog.GetSafeHwnd() == nullptr; }))
            << (m_Parent.m_bPlayed ? "the dialog stayed" : "the click opened no dialog");
    }
    CParent m_Parent;
    CBezierSplineControl m_Preview;
};

TEST_F(CPreviewTest, OkSendsTheSegmentsCodeThen2AndShowsTheEditedCurve)
{
    ClickAndPlay([](CSplineEditDialog& dialog) {
        dialog.m_PresetPicker.SetCurSel(CSplineEval::LinearGrowth);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1008, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(dialog.m_PresetPicker.GetSafeHwnd()));
        dialog.SetDlgItemText(1007, "25");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(m_Parent.m_Codes, (std::vector<unsigned>{(25u << 16) | 1u, 2u}));
    EXPECT_NEAR(m_Preview.GetShownEval().GetPoint(1.0f), 1.0f, 1e-3f);
    EXPECT_EQ(m_Preview.GetDialog().GetSafeHwnd(), nullptr);
}

TEST_F(CPreviewTest, CancelKeepsTheShownCurveAndSendsNothing)
{
    std::string caption;
    m_Preview.SetTitle("Leaf Size");
    ClickAndPlay([&caption](CSplineEditDialog& dialog) {
        CString text;
        dialog.GetWindowText(text);
        caption = std::string(text);
        dialog.m_PresetPicker.SetCurSel(CSplineEval::Droop);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1008, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(dialog.m_PresetPicker.GetSafeHwnd()));
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(caption, "Leaf Size");
    EXPECT_TRUE(m_Parent.m_Codes.empty());
    EXPECT_FLOAT_EQ(m_Preview.GetShownEval().GetPoint(1.0f), 0.5f);
    for (const CVec& p : m_Preview.GetDialog().m_EditControl.GetPolygon())
        EXPECT_NEAR(p.y, 0.5f, 1e-5f);
}

// The Add button is latched exactly while add mode is on: after a point
// added with it (the mode stays on), and when the dialog opens again after
// it was cancelled in that mode (it opens without a mode).
TEST_F(CPreviewTest, TheAddButtonShowsAddModeAlsoAfterACancelledDialog)
{
    bool pressed = false, latched = false, adding = false;
    size_t points = 0, added = 0;
    auto start = std::chrono::steady_clock::now();
    ClickAndPlayInSteps(
        [&](CSplineEditDialog& dialog) {
            CBezierSplineEditControl& curve = dialog.m_EditControl;
            CRect area;
            curve.GetClientRect(&area);
            if (!pressed) {
                if (!curve.IsInitialised() || !ServerShowsAt(curve.GetSafeHwnd(), area.Width() / 3, area.Height() / 2))
                    return false;
                dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1012, BN_CLICKED),
                                   reinterpret_cast<LPARAM>(dialog.GetDlgItem(1012)->GetSafeHwnd()));
                points = curve.GetPolygon().size();
                pressed = ClickAt(curve.GetSafeHwnd(), area.Width() / 3, area.Height() / 2);
                start = std::chrono::steady_clock::now();
                return false;
            }
            // The press adds a point on the flat curve; the wait is bounded,
            // so a press that never arrives ends the dialog all the same.
            if (curve.GetPolygon().size() == points &&
                std::chrono::steady_clock::now() - start < std::chrono::seconds(QorTestWaitSeconds()))
                return false;
            added = curve.GetPolygon().size() - points;
            adding = curve.IsAddMode();
            latched = dialog.m_AddButton.GetPressed();
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0); // what Escape does
            return true;
        },
        60, 30);
    ASSERT_TRUE(pressed) << "the press in the curve";
    EXPECT_EQ(added, 3u) << "a point with its two handles was added";
    EXPECT_TRUE(adding) << "add mode stays on after an add";
    EXPECT_TRUE(latched) << "and so does its button";

    ClickAndPlay([&](CSplineEditDialog& dialog) {
        adding = dialog.m_EditControl.IsAddMode();
        latched = dialog.m_AddButton.GetPressed();
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(adding) << "the dialog opens without add mode";
    EXPECT_FALSE(latched);
}

TEST_F(CPreviewTest, SetParametersReplacesTheCurveOnlyForNewValues)
{
    const CSplineEval* shown = &m_Preview.GetShownEval();
    m_Preview.SetParameters(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(&m_Preview.GetShownEval(), shown);
    m_Preview.SetParameters(0.0f, 4.0f, 1.0f);
    EXPECT_NE(&m_Preview.GetShownEval(), shown);
    EXPECT_FLOAT_EQ(m_Preview.GetShownEval().GetMax(), 4.0f);
    EXPECT_FLOAT_EQ(m_Preview.GetShownEval().GetVar(), 1.0f);
}

TEST(TestSplineDialog, RunsWithAnEmptyCaption)
{
    CParent player;
    ASSERT_TRUE(player.Make()) << "a display is needed";
    std::string caption = "unset";
    player.m_User = [&caption]() {
        CWnd* active = CWnd::GetActiveWindow();
        if (!active || !active->GetDlgItem(1008))
            return false;
        CString text;
        active->GetWindowText(text);
        caption = std::string(text);
        active->SendMessage(WM_COMMAND, IDCANCEL, 0);
        return true;
    };
    player.PlayLater();
    TestSpline();
    EXPECT_EQ(caption, "");
    player.DestroyWindow();
}

} // namespace
