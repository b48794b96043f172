// The help screen: it names every key the demonstration takes, and drawn as
// the demonstration draws it (sized against 1600 x 1200, centred on the
// window) it lies inside the picture of every window size and aspect the
// command line offers, below the statistics bar and clear of the logo.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DemoHelpKeys.h"
#include "DemoOptions.h"
#include "DemoRules.h"
#include "DemoSetFixture.h"
#include "Overlay.h"
#include "QorImage.h"
#include "StatsLayout.h"

using namespace DemoSet;

namespace {

TEST(DemoHelpScreen, NamesEveryKeyTheDemonstrationTakes)
{
    // The key handler's keys, then the walk keys of free navigation.
    const char* keys[] = {"Esc", "H", "?", "F1", "K", "L", "Y", "V", "O", "F", "T", "Ctrl+S", "B", "M", "G", "I",
                          "N", "X", "Z", "Space", "/", ",", ".", "<", ">", "[", "]", "Right Alt", "R",
                          "W", "A", "S", "D", "Left Alt"};
    std::vector<std::string> listed;
    for (const SDemoHelpRow& row : DemoHelpRows())
        listed.insert(listed.end(), row.m_vKeys.begin(), row.m_vKeys.end());
    for (const char* key : keys)
        EXPECT_EQ(1, std::count(listed.begin(), listed.end(), key)) << key;
}

// The quad of an image of the data set placed as the overlay places it.
SOverlayQuad Quad(const std::string& relative, int width, int height, bool reference, int horizontal, int vertical,
                  float x, float y)
{
    CQorImage image(Path(relative));
    COverlay overlay;
    overlay.m_nImageWidth = static_cast<int>(image.GetWidth());
    overlay.m_nImageHeight = static_cast<int>(image.GetHeight());
    overlay.m_bReferenceSize = reference;
    overlay.SetPlacement(width, height, horizontal, vertical, x, y, 0.0f);
    return overlay.ComputeQuad();
}

TEST(DemoHelpScreen, FitsThePictureOfEveryWindowAndAspect)
{
    const float kStatsBarBottom = 0.8825f;
    for (const char* size : {"-640", "-800", "-1024", "-1280", "-1600"})
        for (const char* aspect : {"-4x3", "-16x9", "-cinemawide1", "-cinemawide2"}) {
            const std::string what = std::string(size) + " " + aspect;
            const SDemoOptions options = CDemoCommandLine::Parse(what);
            const int w = options.m_nWidth, h = options.m_nHeight;
            const SViewportRect picture = QorLetterbox(w, h, options.m_fAspect);
            const SOverlayQuad help = Quad("Data/HelpScreen_1600.png", w, h, true, 2, 2, 0.5f, 0.5f);
            EXPECT_GE(help.m_fLeft, 0.0f) << what;
            EXPECT_LE(help.m_fRight, 1.0f) << what;
            EXPECT_GE(help.m_fBottom * static_cast<float>(h), static_cast<float>(picture.m_nY)) << what;
            EXPECT_LE(help.m_fTop * static_cast<float>(h), static_cast<float>(picture.m_nY + picture.m_nHeight))
                << what;
            EXPECT_LE(help.m_fTop, kStatsBarBottom) << what;

            const std::string logoFile = LogoFile(w);
            const SLogoPlacement place = LogoPlacement(options.m_fAspect);
            const SOverlayQuad logo = Quad("Data/" + logoFile.substr(logoFile.rfind('\\') + 1), w, h, false,
                                           place.m_nHorizontal, place.m_nVertical, place.m_fX, place.m_fY);
            const bool apart = logo.m_fRight <= help.m_fLeft || help.m_fRight <= logo.m_fLeft ||
                               logo.m_fTop <= help.m_fBottom || help.m_fTop <= logo.m_fBottom;
            EXPECT_TRUE(apart) << what;
        }
}

} // namespace
