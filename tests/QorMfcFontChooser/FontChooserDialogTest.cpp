// The font dialog behind ChooseFontA under the virtual X server: what it
// opens on, what OK writes back (and only that), Escape and Cancel writing
// nothing, typed sizes it refuses, and the text base's popup redrawing its
// owner.
#include "DialogDriver.h"
#include "QorFontChooser.h"
#include "QorGLTextBase.h"
#include "QorWgl.h"
#include "TestGLContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string ItemText(HWND dialog, int id)
{
    // Text longer than 255 characters is cut to fit the buffer.
    char text[256] = {};
    ::GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
}

std::string Selected(HWND dialog, int id)
{
    HWND combo = ::GetDlgItem(dialog, id);
    // A negative index means nothing is selected, and the helper returns an empty string.
    int index = static_cast<int>(::SendMessageA(combo, CB_GETCURSEL, 0, 0));
    if (index < 0)
        return "";
    char text[256] = {};
    ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

void Select(HWND dialog, int id, const char* text)
{
    HWND combo = ::GetDlgItem(dialog, id);
    // A start index of -1 searches the whole list for an exact match. The assertion fails the test
    // when the entry is missing.
    int index = static_cast<int>(::SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(text)));
    ASSERT_GE(index, 0) << text;
    ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// Message boxes answer OK at once and are remembered.
struct SBoxes {
    static inline std::vector<std::string> s_Shown;
    // This hook replaces the message box. It records "caption: text" and answers IDOK without
    // showing anything, so the dialog's loop never blocks.
    static int Box(HWND, const char* text, const char* caption, UINT)
    {
        s_Shown.push_back(std::string(caption) + ": " + text);
        return IDOK;
    }
};

class FontChooserDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QorStartToolkit()) << "the toolkit needs the virtual X server";
        std::memset(&m_Font, 0, sizeof(m_Font));
        // Worked: -48 pixels at 96 dots per inch is 48 × 72 / 96 = 36 points, so the dialog shows
        // "36" and iPointSize is 360.
        m_Font.lfHeight = -48;
        m_Font.lfWidth = 7;
        m_Font.lfWeight = 400;
        m_Font.lfCharSet = 1;
        m_Font.lfOutPrecision = 4;
        m_Font.lfQuality = 2;
        std::strcpy(m_Font.lfFaceName, "Arial");
        m_Record.lStructSize = sizeof(m_Record);
        m_Record.lpLogFont = &m_Font;
        // The test only checks that the flags come back unchanged.
        m_Record.Flags = 0x10141;
        // Pure red matches a named colour, so the colour list opens on "Red".
        m_Record.rgbColors = RGB(255, 0, 0);
        m_Record.lCustData = 99;
        SBoxes::s_Shown.clear();
        // The call returns the previous hooks. They are captured, then re-installed with only the
        // message box replaced, and TearDown restores them.
        m_Previous = QorSetGuiHooks(SQorGuiHooks{nullptr, nullptr, nullptr});
        SQorGuiHooks hooks = m_Previous;
        hooks.m_pMessageBox = SBoxes::Box;
        QorSetGuiHooks(hooks);
    }
    void TearDown() override { QorSetGuiHooks(m_Previous); }

    LOGFONTA m_Font;
    CHOOSEFONTA m_Record{};
    SQorGuiHooks m_Previous{};
};

TEST_F(FontChooserDialogTest, OpensOnTheRecordAndOkUnchangedReturnsIt)
{
    m_Font.lfWeight = 650; // no style names it: kept as it is
    m_Font.lfUnderline = TRUE;
    LOGFONTA before = m_Font;
    std::string face, style, size, color;
    int underline = -1, strikeout = -1;
    // The driver must exist before ChooseFontA, because its timer runs the script inside the
    // dialog's modal loop. The script reads each control, then presses OK.
    CDialogDriver driver("Font", [&](HWND dialog) {
        face = Selected(dialog, IDC_QOR_FONT_FACE);
        style = Selected(dialog, IDC_QOR_FONT_STYLE);
        size = ItemText(dialog, IDC_QOR_FONT_SIZE);
        color = Selected(dialog, IDC_QOR_FONT_COLOR);
        underline = static_cast<int>(::IsDlgButtonChecked(dialog, IDC_QOR_FONT_UNDERLINE));
        strikeout = static_cast<int>(::IsDlgButtonChecked(dialog, IDC_QOR_FONT_STRIKEOUT));
        CDialogDriver::Click(dialog, IDOK);
    });
    ASSERT_EQ(ChooseFontA(&m_Record), TRUE);
    ASSERT_TRUE(driver.Ran());
    EXPECT_EQ(face, "Arial");
    EXPECT_EQ(style, "Bold");
    EXPECT_EQ(size, "36");
    EXPECT_EQ(color, "Red");
    EXPECT_EQ(underline, BST_CHECKED);
    EXPECT_EQ(strikeout, BST_UNCHECKED);
    // The whole LOGFONT is compared byte for byte, so an OK on an unchanged dialog must write back
    // even the weight 650 exactly.
    EXPECT_EQ(std::memcmp(&before, &m_Font, sizeof(m_Font)), 0);
    EXPECT_EQ(m_Record.iPointSize, 360);
    EXPECT_EQ(m_Record.rgbColors, RGB(255, 0, 0));
    EXPECT_EQ(m_Record.lCustData, 99);
    EXPECT_EQ(m_Record.Flags, 0x10141u);
}

TEST_F(FontChooserDialogTest, OkWritesTheChosenFaceSizeStyleEffectsAndColourOnly)
{
    CDialogDriver driver("Font", [](HWND dialog) {
        Select(dialog, IDC_QOR_FONT_FACE, "Courier New");
        Select(dialog, IDC_QOR_FONT_STYLE, "Bold Italic");
        ::SetDlgItemTextA(dialog, IDC_QOR_FONT_SIZE, "10.5");
        // Each click toggles a box. Both start unchecked in this fixture, so both end checked.
        CDialogDriver::Click(dialog, IDC_QOR_FONT_STRIKEOUT);
        CDialogDriver::Click(dialog, IDC_QOR_FONT_UNDERLINE);
        Select(dialog, IDC_QOR_FONT_COLOR, "Blue");
        CDialogDriver::Click(dialog, IDOK);
    });
    ASSERT_EQ(ChooseFontA(&m_Record), TRUE);
    EXPECT_STREQ(m_Font.lfFaceName, "Courier New");
    EXPECT_EQ(m_Font.lfHeight, -14);
    EXPECT_EQ(m_Font.lfWeight, 700);
    EXPECT_EQ(m_Font.lfItalic, TRUE);
    EXPECT_EQ(m_Font.lfUnderline, TRUE);
    EXPECT_EQ(m_Font.lfStrikeOut, TRUE);
    EXPECT_EQ(m_Record.iPointSize, 105);
    EXPECT_EQ(m_Record.rgbColors, RGB(0, 0, 255));
    // Fields the dialog does not edit stay as they were.
    EXPECT_EQ(m_Font.lfWidth, 7);
    EXPECT_EQ(m_Font.lfCharSet, 1);
    EXPECT_EQ(m_Font.lfOutPrecision, 4);
    EXPECT_EQ(m_Font.lfQuality, 2);
}

TEST_F(FontChooserDialogTest, EscapeAndCancelWriteNothing)
{
    // The loop runs once closing by Escape and once by Cancel, with a fresh driver each time.
    for (bool escape : {true, false}) {
        LOGFONTA before = m_Font;
        // The value -5 marks iPointSize, so any write to it during the dialog would show.
        m_Record.iPointSize = -5;
        CDialogDriver driver("Font", [escape](HWND dialog) {
            ::SetDlgItemTextA(dialog, IDC_QOR_FONT_SIZE, "20");
            Select(dialog, IDC_QOR_FONT_COLOR, "Lime");
            if (escape)
                CDialogDriver::PressKey(dialog, IDC_QOR_FONT_STRIKEOUT, VK_ESCAPE);
            else
                CDialogDriver::Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(ChooseFontA(&m_Record), FALSE) << (escape ? "Escape" : "Cancel");
        EXPECT_TRUE(driver.Ran());
        EXPECT_EQ(std::memcmp(&before, &m_Font, sizeof(m_Font)), 0);
        EXPECT_EQ(m_Record.iPointSize, -5);
        EXPECT_EQ(m_Record.rgbColors, RGB(255, 0, 0));
    }
}

TEST_F(FontChooserDialogTest, ATypedSizeThatIsNoPositiveNumberIsRefused)
{
    // Each of these is refused: text with no digits, zero, a negative number and an empty string.
    for (const char* typed : {"abc", "0", "-12", ""}) {
        SBoxes::s_Shown.clear();
        LOGFONTA before = m_Font;
        bool stillOpen = false;
        CDialogDriver driver("Font", [&](HWND dialog) {
            ::SetDlgItemTextA(dialog, IDC_QOR_FONT_SIZE, typed);
            // OK with a bad size shows the hooked message box and leaves the dialog open. The
            // visibility is read before Cancel closes it, so ChooseFontA returns FALSE.
            CDialogDriver::Click(dialog, IDOK);
            stillOpen = ::IsWindowVisible(dialog) != FALSE;
            CDialogDriver::Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(ChooseFontA(&m_Record), FALSE) << typed;
        EXPECT_TRUE(stillOpen) << typed;
        EXPECT_EQ(SBoxes::s_Shown, std::vector<std::string>{"Font: Size must be a number."}) << typed;
        EXPECT_EQ(std::memcmp(&before, &m_Font, sizeof(m_Font)), 0) << typed;
    }
}

TEST_F(FontChooserDialogTest, AColourOutsideTheSixteenIsKeptAsCustom)
{
    // This colour matches none of the named sixteen. The list shows "Custom" and OK keeps the
    // exact value.
    m_Record.rgbColors = RGB(1, 2, 3);
    std::string color;
    CDialogDriver driver("Font", [&](HWND dialog) {
        color = Selected(dialog, IDC_QOR_FONT_COLOR);
        CDialogDriver::Click(dialog, IDOK);
    });
    ASSERT_EQ(ChooseFontA(&m_Record), TRUE);
    EXPECT_EQ(color, "Custom");
    EXPECT_EQ(m_Record.rgbColors, RGB(1, 2, 3));
}

TEST_F(FontChooserDialogTest, AFaceTheListLacksIsOfferedAndKept)
{
    // The face is absent from the list. It must be added, selected, and written back unchanged.
    std::strcpy(m_Font.lfFaceName, "No Such Face 42");
    std::string face;
    CDialogDriver driver("Font", [&](HWND dialog) {
        face = Selected(dialog, IDC_QOR_FONT_FACE);
        CDialogDriver::Click(dialog, IDOK);
    });
    ASSERT_EQ(ChooseFontA(&m_Record), TRUE);
    EXPECT_EQ(face, "No Such Face 42");
    EXPECT_STREQ(m_Font.lfFaceName, "No Such Face 42");
}

// This concrete text base draws nothing, so PopupFontSelector can run without any rendering.
class CTextProbe : public CQorGLTextBase {
public:
    void Draw(std::string, float, float, float) override {}
    const CRegion& GetExtents() override { return m_Extents; }
    const CRegion& GetExtents(std::string) override { return m_Extents; }
    void Init() override {}
    void Reset() override { CQorGLTextBase::Reset(); }
};

TEST_F(FontChooserDialogTest, PopupFontSelectorOpensOnArial36AndRedrawsItsOwner)
{
    CTestGLContext context;
    QOR_REQUIRE_GL_CONTEXT(context);
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100,
                               nullptr, nullptr));
    // Fifty dispatch rounds let the owner's first messages through. ValidateRect then clears its
    // update region, so only a redraw after OK can leave one.
    for (int i = 0; i < 50; ++i)
        QorToolkitDispatch(false);
    owner.ValidateRect(nullptr);
    CTextProbe text;
    // The blue component is 1, so the colour list opens on "Blue".
    text.SetColor(0.0f, 0.0f, 1.0f, 1.0f);
    std::string face, size, color;
    CDialogDriver driver("Font", [&](HWND dialog) {
        face = Selected(dialog, IDC_QOR_FONT_FACE);
        size = ItemText(dialog, IDC_QOR_FONT_SIZE);
        color = Selected(dialog, IDC_QOR_FONT_COLOR);
        Select(dialog, IDC_QOR_FONT_COLOR, "Green");
        CDialogDriver::Click(dialog, IDOK);
    });
    text.PopupFontSelector(owner.m_hWnd);
    EXPECT_EQ(face, "Arial");
    EXPECT_EQ(size, "36");
    EXPECT_EQ(color, "Blue");
    EXPECT_EQ(text.GetLogFont().lfHeight, -48);
    EXPECT_STREQ(text.GetLogFont().lfFaceName, "Arial");
    // Green is stored with its green channel at 128, which becomes 128/255 as a float, and its
    // blue channel at 0.
    EXPECT_FLOAT_EQ(text.GetColor()[1], 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(text.GetColor()[2], 0.0f);
    RECT update{};
    EXPECT_TRUE(::GetUpdateRect(owner.m_hWnd, &update, FALSE)) << "the owner is redrawn after OK";
    owner.DestroyWindow();
}

} // namespace
