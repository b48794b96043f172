// The font dialog's faces, colours and sizes, and its answer without a display.
#include "QorFontChooser.h"
#include "QorFontChooserModel.h"
#include "QorWgl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <strings.h>
#include <cstring>

namespace {

TEST(FontChooserModelTest, SixteenStandardColoursAndCustomOtherwise)
{
    // The table holds sixteen colours, from Black first to White last.
    const std::vector<SQorNamedColor>& colors = QorFontDialogColors();
    ASSERT_EQ(colors.size(), 16u);
    EXPECT_STREQ(colors[0].m_pszName, "Black");
    EXPECT_STREQ(colors[15].m_pszName, "White");
    EXPECT_EQ(QorFontDialogColorIndex(RGB(255, 0, 0)), 9);
    EXPECT_EQ(QorFontDialogColorIndex(RGB(0, 0, 255)), 12);
    EXPECT_EQ(QorFontDialogColorIndex(RGB(128, 128, 128)), 7);
    EXPECT_EQ(QorFontDialogColorIndex(RGB(1, 2, 3)), -1);
    // Each colour's lookup returns its own position. So no two entries share a value, and a colour
    // outside the table gives -1.
    for (size_t i = 0; i < colors.size(); ++i)
        EXPECT_EQ(QorFontDialogColorIndex(colors[i].m_Color), static_cast<int>(i)) << colors[i].m_pszName;
}

TEST(FontChooserModelTest, FacesAreWindowsNamesAndInstalledFamiliesSortedOnce)
{
    // The input holds a duplicate and a lower-case "arial". The result merges in the Windows face
    // names, keeps one spelling per name, and sorts them case-insensitively.
    std::vector<std::string> faces = QorFontDialogFaces({"DejaVu Sans", "arial", "Zeta Sans", "Abc Mono", "DejaVu Sans"});
    auto has = [&](const char* name) { return std::count(faces.begin(), faces.end(), name); };
    EXPECT_EQ(has("Arial"), 1);  // the Windows spelling wins over a family spelled otherwise
    EXPECT_EQ(has("arial"), 0);
    EXPECT_EQ(has("Courier New"), 1);
    EXPECT_EQ(has("Times New Roman"), 1);
    EXPECT_EQ(has("DejaVu Sans"), 1);
    EXPECT_EQ(faces.front(), "Abc Mono");
    EXPECT_EQ(faces.back(), "Zeta Sans");
    // The strict ordering also proves that no two faces are equal ignoring case.
    for (size_t i = 1; i < faces.size(); ++i)
        EXPECT_LT(strcasecmp(faces[i - 1].c_str(), faces[i].c_str()), 0) << faces[i];
    // A family too long for a LOGFONT face is not offered.
    EXPECT_EQ(QorFontDialogFaces({std::string(LF_FACESIZE, 'x')}).size(), QorFontDialogWindowsFaces().size());
}

TEST(FontChooserModelTest, TypedSizesArePositiveDecimalNumbers)
{
    struct SCase {
        const char* m_pszText;
        bool m_bTaken;
        double m_fPoints;
    };
    // Accepted forms are digits with at most one point and optional surrounding spaces, up to
    // 1638. Refused forms are signs, exponents, commas, words, overflow, zero and 1639.
    const SCase cases[] = {
        {"12", true, 12.0},    {" 36 ", true, 36.0},  {"10.5", true, 10.5},   {".5", true, 0.5},
        {"1638", true, 1638.0}, {"1639", false, 0.0}, {"0", false, 0.0},      {"0.0", false, 0.0},
        {"-3", false, 0.0},    {"+3", false, 0.0},    {"", false, 0.0},       {"  ", false, 0.0},
        {"abc", false, 0.0},   {"12pt", false, 0.0},  {"1e2", false, 0.0},    {"1.2.3", false, 0.0},
        {"nan", false, 0.0},   {"inf", false, 0.0},   {"10,5", false, 0.0},   {"99999999999999999999", false, 0.0},
    };
    for (const SCase& c : cases) {
        // The value -1 marks the output, so a refused size must leave it untouched.
        double points = -1.0;
        EXPECT_EQ(QorParsePointSize(c.m_pszText, points), c.m_bTaken) << '"' << c.m_pszText << '"';
        if (c.m_bTaken)
            EXPECT_DOUBLE_EQ(points, c.m_fPoints) << c.m_pszText;
        else
            EXPECT_EQ(points, -1.0) << "a refused size changes nothing";
    }
}

TEST(FontChooserModelTest, SizesAndHeightsAt96DotsPerInch)
{
    // Height is minus round(points × 96 / 72). For example, 36 gives -48 and 12 gives -16.
    EXPECT_EQ(QorHeightFromPoints(36.0), -48);
    EXPECT_EQ(QorHeightFromPoints(12.0), -16);
    EXPECT_EQ(QorHeightFromPoints(10.0), -13); // 13.33 rounds to 13
    EXPECT_EQ(QorHeightFromPoints(10.5), -14);
    EXPECT_EQ(QorTenthsOfPoints(10.5), 105);
    EXPECT_DOUBLE_EQ(QorPointsFromHeight(-48), 36.0);
    // A positive height converts to the same points as its negative, so 16 gives 12.
    EXPECT_DOUBLE_EQ(QorPointsFromHeight(16), 12.0);
    EXPECT_EQ(QorPointSizeText(36.0), "36");
    EXPECT_EQ(QorPointSizeText(9.75), "9.75");
    EXPECT_EQ(QorPointSizeText(10.5), "10.5");
    // Every height shown as text and typed back gives the same height.
    for (LONG height = -1; height >= -200; --height) {
        double points = 0.0;
        ASSERT_TRUE(QorParsePointSize(QorPointSizeText(QorPointsFromHeight(height)), points)) << height;
        EXPECT_EQ(QorHeightFromPoints(points), height);
    }
}

TEST(FontChooserModelTest, WithoutADisplayTheDialogAnswersCancelAndWritesNothing)
{
    // With DISPLAY unset there is no X connection. Both entry points answer FALSE and leave
    // iPointSize at its initial 0.
    unsetenv("DISPLAY");
    LOGFONTA font{};
    font.lfHeight = -16;
    std::strcpy(font.lfFaceName, "Arial");
    CHOOSEFONTA record{};
    record.lStructSize = sizeof(record);
    record.lpLogFont = &font;
    record.Flags = 0x10141;
    record.rgbColors = RGB(255, 0, 0);
    LOGFONTA before = font;
    EXPECT_EQ(QorChooseFontDialog(&record), FALSE);
    EXPECT_EQ(ChooseFontA(&record), FALSE);
    EXPECT_EQ(std::memcmp(&before, &font, sizeof(font)), 0);
    EXPECT_EQ(record.iPointSize, 0);
    EXPECT_EQ(record.rgbColors, RGB(255, 0, 0));
}

} // namespace
