// Font objects: Windows faces mapped to metric-compatible free fonts, cell
// heights from the description, advances, handles and measuring errors.
#include "QorFontMapper.h"
#include "QorGdiFont.h"
#include "QorWgl.h"
#include "TestGLContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Width 0 lets the mapper pick the face's own proportions; the tests below show a negative height
// asking for the character (em) height and a positive one for the whole cell height.
HFONT MakeFont(const char* face, int height, int weight = FW_NORMAL, bool italic = false)
{
    return CreateFontA(height, 0, 0, 0, weight, italic, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, 0, PROOF_QUALITY, 0,
                       face);
}

// The size starts at -1 so a call that writes nothing reads as -1 rather than a plausible 0;
// EXPECT rather than ASSERT is used because a gtest fatal assertion can only return from a void
// function.
int Width(HDC dc, const std::string& text)
{
    SIZE size = {-1, -1};
    EXPECT_TRUE(GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size));
    return size.cx;
}

// Each test gets a fresh context, built before SetUp runs; SetUp stops the test if it failed and
// takes the device context it made current, which every test measures with and selects its fonts
// into.
class WglFont : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Context.IsValid()) << m_Context.GetError();
        m_hDC = wglGetCurrentDC();
        ASSERT_NE(m_hDC, nullptr);
    }
    CTestGLContext m_Context;
    HDC m_hDC = nullptr;
};

} // namespace

// Matching ignores case ("ARIAL"); an unknown face falls back to DejaVu Sans, and a free family
// asked for by name maps to itself.
TEST_F(WglFont, WindowsFacesMapToMetricCompatibleFamilies)
{
    struct SCase {
        const char* m_pFace;
        const char* m_pFamily;
    } cases[] = {
        {"Arial", "Liberation Sans"},           {"ARIAL", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow"}, {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},     {"Georgia", "DejaVu Serif"},
        {"Symbol", "DejaVu Sans"},              {"Verdana", "DejaVu Sans"},
        {"No Such Face At All", "DejaVu Sans"}, {"DejaVu Sans Mono", "DejaVu Sans Mono"},
    };
    for (const SCase& c : cases) {
        HFONT font = MakeFont(c.m_pFace, -16);
        ASSERT_NE(font, nullptr) << c.m_pFace;
        CQorGdiFont* object = CQorGdiFont::FromHandle(font);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetFile().m_sFamily, c.m_pFamily) << c.m_pFace;
        // Success here shows the handle was still live after FromHandle looked it up.
        EXPECT_TRUE(DeleteObject(font));
    }
}

// Advances at an em of 2048 pixels equal the faces' design widths (Arial,
// Times New Roman and Courier New use a 2048-unit em); hinting may move a
// rounded advance by a pixel or two.
TEST_F(WglFont, AdvancesMatchTheWindowsFacesDesignWidths)
{
    struct SCase {
        const char* m_pFace;
        char m_cCharacter;
        int m_nDesignWidth;
    } cases[] = {
        {"Arial", ' ', 569},           {"Arial", 'A', 1366},          {"Arial", 'W', 1933},
        {"Arial", 'i', 455},           {"Arial", 'm', 1706},          {"Arial", '0', 1139},
        {"Times New Roman", 'A', 1479}, {"Times New Roman", 'i', 569}, {"Times New Roman", 'm', 1593},
        {"Courier New", 'i', 1229},    {"Courier New", 'W', 1229},
    };
    for (const SCase& c : cases) {
        // At an em of 2048 pixels one design unit is one pixel, so the measured advance can be
        // compared with the design width directly, e.g. Arial 'W' at 1933.
        HFONT font = MakeFont(c.m_pFace, -2048);
        ASSERT_NE(font, nullptr);
        SelectObject(m_hDC, font);
        EXPECT_NEAR(Width(m_hDC, std::string(1, c.m_cCharacter)), c.m_nDesignWidth, 2)
            << c.m_pFace << " '" << c.m_cCharacter << "'";
        DeleteObject(font);
    }
}

TEST_F(WglFont, HeightsFollowTheDescriptionSign)
{
    HFONT em16 = MakeFont("Arial", -16);
    HFONT em32 = MakeFont("Arial", -32);
    HFONT cell20 = MakeFont("Arial", 20);
    HFONT defaultSize = MakeFont("Arial", 0);
    SIZE size;

    SelectObject(m_hDC, em16);
    // An empty string still reports the font's cell height in cy, with cx 0, so it serves as the
    // baseline cell for the checks below.
    ASSERT_TRUE(GetTextExtentPoint32A(m_hDC, "", 0, &size));
    EXPECT_EQ(size.cx, 0);
    int cell16 = size.cy;
    // A character height of 16 gives a cell a little taller (ascent + descent).
    EXPECT_GE(cell16, 17);
    EXPECT_LE(cell16, 19);

    SelectObject(m_hDC, em32);
    ASSERT_TRUE(GetTextExtentPoint32A(m_hDC, "x", 1, &size));
    // Doubling the em doubles ascent plus descent; the tolerance of 1 absorbs each height's
    // separate rounding.
    EXPECT_NEAR(size.cy, 2 * cell16, 1);

    // A positive height is the cell height itself.
    SelectObject(m_hDC, cell20);
    ASSERT_TRUE(GetTextExtentPoint32A(m_hDC, "x", 1, &size));
    EXPECT_NEAR(size.cy, 20, 1);

    // Height 0 is the default size, 12 points at 96 dots per inch.
    SelectObject(m_hDC, defaultSize);
    ASSERT_TRUE(GetTextExtentPoint32A(m_hDC, "x", 1, &size));
    // 12 points at 96 dots per inch is 12 * 96 / 72 = 16 pixels, so height 0 must give exactly the
    // cell of the -16 font.
    EXPECT_EQ(size.cy, cell16);

    for (HFONT font : {em16, em32, cell20, defaultSize})
        DeleteObject(font);
}

TEST_F(WglFont, ExtentIsTheSumOfTheAdvances)
{
    HFONT font = MakeFont("Arial", -16);
    SelectObject(m_hDC, font);
    int sum = 0;
    for (char c : std::string("Hello, World"))
        sum += Width(m_hDC, std::string(1, c));
    // Equality holds only if the whole string is measured with no kerning or rounding beyond the
    // per-character advances.
    EXPECT_EQ(Width(m_hDC, "Hello, World"), sum);

    HFONT mono = MakeFont("Courier New", -16);
    SelectObject(m_hDC, mono);
    int cell = Width(m_hDC, "M");
    EXPECT_GT(cell, 0);
    // Courier New maps to Liberation Mono, so every printable ASCII character from 32 to 126 must
    // share the advance of 'M'.
    for (int c = 32; c <= 126; ++c)
        EXPECT_EQ(Width(m_hDC, std::string(1, static_cast<char>(c))), cell) << "character " << c;
    DeleteObject(font);
    DeleteObject(mono);
}

TEST_F(WglFont, BoldAndItalicComeFromTheFamilyOrAreSynthesised)
{
    HFONT regular = MakeFont("Arial", -64);
    HFONT bold = MakeFont("Arial", -64, FW_BOLD);
    HFONT italic = MakeFont("Arial", -64, FW_NORMAL, true);
    HFONT heavyGeorgia = MakeFont("Georgia", -64, FW_HEAVY);
    for (HFONT font : {regular, bold, italic, heavyGeorgia})
        ASSERT_NE(font, nullptr);
    SelectObject(m_hDC, regular);
    int regularWidth = Width(m_hDC, "Hammock");
    SelectObject(m_hDC, bold);
    EXPECT_GT(Width(m_hDC, "Hammock"), regularWidth) << "bold glyphs are wider";
    // Different file paths show that the family's own bold and italic files were loaded, not the
    // regular file reused.
    EXPECT_NE(CQorGdiFont::FromHandle(bold)->GetFile().m_sPath, CQorGdiFont::FromHandle(regular)->GetFile().m_sPath);
    EXPECT_NE(CQorGdiFont::FromHandle(italic)->GetFile().m_sPath, CQorGdiFont::FromHandle(regular)->GetFile().m_sPath);
    for (HFONT font : {regular, bold, italic, heavyGeorgia})
        DeleteObject(font);
}

TEST_F(WglFont, HandlesAreCheckedAndADeletedFontFallsBackToTheDefault)
{
    HFONT big = MakeFont("Arial", -40);
    ASSERT_NE(big, nullptr);
    SIZE size;
    // Before anything is selected the DC measures with its default font; its cell is the reference
    // for the fallback check after deletion.
    ASSERT_TRUE(GetTextExtentPoint32A(m_hDC, "x", 1, &size));
    int defaultCell = size.cy;

    EXPECT_EQ(SelectObject(m_hDC, big), nullptr) << "the default font has no handle";
    ASSERT_TRUE(GetTextExtentPoint32A(m_hDC, "x", 1, &size));
    EXPECT_GT(size.cy, defaultCell);

    HFONT other = MakeFont("Arial", -10);
    // Each select hands back the font it displaced, so a pair of swaps must return the handles in
    // turn.
    EXPECT_EQ(SelectObject(m_hDC, other), big);
    EXPECT_EQ(SelectObject(m_hDC, big), other);
    DeleteObject(other);

    // Deleting the font while it is still selected makes the DC measure with the default font
    // again, the same cell as before.
    EXPECT_TRUE(DeleteObject(big));
    ASSERT_TRUE(GetTextExtentPoint32A(m_hDC, "x", 1, &size));
    EXPECT_EQ(size.cy, defaultCell);

    // Stale and foreign handles are refused, never followed.
    EXPECT_FALSE(DeleteObject(big));
    EXPECT_EQ(SelectObject(m_hDC, big), nullptr);
    // The refused select leaves ERROR_INVALID_HANDLE as the thread's last error.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    int local = 0;
    // A pointer to a local int was never returned by a font call, so both the delete and a select
    // into it as a DC are refused.
    EXPECT_FALSE(DeleteObject(&local));
    EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(&local), other), nullptr);

    // A null description, a null DC, a negative count and a null string with a nonzero count each
    // make the call fail.
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
    EXPECT_FALSE(GetTextExtentPoint32A(nullptr, "x", 1, &size));
    EXPECT_FALSE(GetTextExtentPoint32A(m_hDC, "x", -1, &size));
    EXPECT_FALSE(GetTextExtentPoint32A(m_hDC, nullptr, 3, &size));
}

TEST_F(WglFont, DescriptionReadsBackWithTheFaceCut)
{
    LOGFONTA description;
    std::memset(&description, 0, sizeof(description));
    description.lfHeight = -12;
    description.lfWeight = FW_BOLD;
    std::memset(description.lfFaceName, 'x', sizeof(description.lfFaceName)); // no terminator
    HFONT font = CreateFontIndirectA(&description);
    ASSERT_NE(font, nullptr);
    LOGFONTA back;
    // GetObjectA reports the bytes written, the full LOGFONTA.
    ASSERT_EQ(GetObjectA(font, sizeof(back), &back), static_cast<int>(sizeof(LOGFONTA)));
    EXPECT_EQ(back.lfHeight, -12);
    EXPECT_EQ(back.lfWeight, FW_BOLD);
    // With LF_FACESIZE at 32, the 32 'x' bytes come back as 31 characters plus a terminator.
    EXPECT_EQ(std::strlen(back.lfFaceName), static_cast<size_t>(LF_FACESIZE - 1));
    DeleteObject(font);
}
