// The demonstration's command line built from the form's values, the
// desktop and the keys held.
#include "LauncherCommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The command line as separate pieces; every piece after the program name carries its own leading
// blank, so the expected whole line is the pieces joined with nothing between them.
typedef std::vector<std::string> Pieces;

// Default-constructed options with only the window size changed; the default Size1024 matches
// kDesktop1024, so the size piece is followed by " -noreschange" unless a test changes the size or
// the desktop.
SLauncherOptions StartValues(int windowSize = SLauncherOptions::Size1024)
{
    SLauncherOptions options;
    options.m_nWindowSize = windowSize;
    return options;
}

// Width, height and bits per pixel of the 1024 x 768 window at 32-bit colour, the desktop on which
// the start values keep the display mode.
const SLauncherDesktop kDesktop1024{1024, 768, 32};
// Shift and Control both up; as the key test shows, the first flag adds " -noreschange" and the
// second " -benchmark".
const SLauncherKeys kNoKeys{false, false};

// Counts exact matches of a whole piece, so a test can prove a word appears once, twice or not at
// all.
size_t Count(const Pieces& pieces, const std::string& piece)
{
    return static_cast<size_t>(std::count(pieces.begin(), pieces.end(), piece));
}

TEST(LauncherCommandLine, StartValuesOnAMatchingDesktopGiveTheKnownPieces)
{
    // Order from the start values: name, vertex arrays, size, kept mode, depth, fog, low wind,
    // level of detail, CinemaScope aspect, Spring, camera 0, windy branches, then each buffer's
    // size after its own word and the animation word last; sound on and invert off write nothing.
    const Pieces expected = {"FrondelRTDemo.exe", " -var",      " -1024",       " -noreschange", " -32bit",
                             " -fog",              " -lowind",   " -lod",        " -cinemawide2", " -spring",
                             " -cam2",             " -windybranches", " -mech",  " full",         " -church",
                             " full",              " animated"};
    EXPECT_EQ(LauncherCommandPieces(StartValues(), kDesktop1024, kNoKeys), expected);
    EXPECT_EQ(LauncherCommandLine(StartValues(), kDesktop1024, kNoKeys),
              "FrondelRTDemo.exe -var -1024 -noreschange -32bit -fog -lowind -lod -cinemawide2 -spring -cam2 "
              "-windybranches -mech full -church full animated");
}

// With every box off but invert, a 640 window on a 1024 desktop drops " -noreschange", sound off
// writes " -nosnd", invert writes " -invert", unticked animation writes " static", and shadows off
// add " -noshadows" at the very end.
TEST(LauncherCommandLine, EverythingOffLeavesOnlyTheFixedPieces)
{
    SLauncherOptions options = StartValues(SLauncherOptions::Size640);
    options.m_bFog = options.m_bLevelOfDetail = options.m_bLowWind = options.m_bVertexArrays = 0;
    options.m_bWindyBranches = options.m_bAnimated = options.m_bDynamicShadows = 0;
    options.m_bSound = 0;
    options.m_bInvertMouse = 1;
    options.m_nAspect = SLauncherOptions::Standard;
    options.m_nEnvironment = SLauncherOptions::Winter;
    options.m_nCamera = SLauncherOptions::SinglePath;
    EXPECT_EQ(LauncherCommandLine(options, kDesktop1024, kNoKeys),
              "FrondelRTDemo.exe -640 -32bit -nosnd -4x3 -winter -cam1 -invert -mech full -church full static "
              "-noshadows");
}

// Both buffers Disabled write " none" after " -mech" and " -church" and add " -noshadows" even
// though the shadow check box stays ticked.
TEST(LauncherCommandLine, BothBuffersDisabledEndWithNoShadowsWhileTheBoxStaysOn)
{
    SLauncherOptions options = StartValues();
    options.m_nShadowBuffer1 = options.m_nShadowBuffer2 = SLauncherOptions::Disabled;
    options.m_bAnimated = 0;
    const Pieces pieces = LauncherCommandPieces(options, kDesktop1024, kNoKeys);
    // The last six pieces; this line has far more than six, so end() - 6 stays inside the vector.
    const Pieces tail(pieces.end() - 6, pieces.end());
    EXPECT_EQ(tail, (Pieces{" -mech", " none", " -church", " none", " static", " -noshadows"}));
    // Building the line does not write the buffers' rule back into the options: the check box
    // still reads 1.
    EXPECT_EQ(options.m_bDynamicShadows, 1);

    // One disabled buffer leaves the shadows on.
    options.m_nShadowBuffer1 = SLauncherOptions::Quarter;
    // With buffer 1 at Quarter only buffer 2 is Disabled, which is not enough for " -noshadows".
    EXPECT_EQ(Count(LauncherCommandPieces(options, kDesktop1024, kNoKeys), " -noshadows"), 0u);
}

// Held keys are written before every option: Shift's " -noreschange" first, then Control's "
// -benchmark", and " -var" follows as usual.
TEST(LauncherCommandLine, KeysComeRightAfterTheProgramName)
{
    struct SCase {
        SLauncherKeys keys;
        Pieces head;
    };
    const SCase cases[] = {
        {{true, false}, {"FrondelRTDemo.exe", " -noreschange", " -var"}},
        {{false, true}, {"FrondelRTDemo.exe", " -benchmark", " -var"}},
        {{true, true}, {"FrondelRTDemo.exe", " -noreschange", " -benchmark", " -var"}},
    };
    for (const SCase& c : cases) {
        const Pieces pieces = LauncherCommandPieces(StartValues(), kDesktop1024, c.keys);
        // Compares only the first head.size() pieces; the cast makes the size a signed iterator
        // offset.
        EXPECT_EQ(Pieces(pieces.begin(), pieces.begin() + static_cast<long>(c.head.size())), c.head);
    }
    // Shift on the screen's own size says it twice.
    EXPECT_EQ(Count(LauncherCommandPieces(StartValues(), kDesktop1024, {true, false}), " -noreschange"), 2u);
}

// The mode is kept, with " -noreschange" right after the size word, only when desktop width,
// height and depth all equal what the chosen size and colour depth need.
TEST(LauncherCommandLine, DisplayModeIsKeptOnlyWhenTheDesktopAlreadyHasIt)
{
    struct SCase {
        int windowSize;
        bool sixteenBit;
        SLauncherDesktop desktop;
        const char* sizePiece;
        bool keep;
    };
    const SCase cases[] = {
        {SLauncherOptions::Size640, false, {640, 480, 32}, " -640", true},
        {SLauncherOptions::Size800, false, {800, 600, 32}, " -800", true},
        {SLauncherOptions::Size1024, false, {1024, 768, 32}, " -1024", true},
        {SLauncherOptions::Size1600, false, {1600, 1200, 32}, " -1600", true},
        // The 1280 window is 1280 x 960, but the desktop it keeps is 1280 x 1024.
        {SLauncherOptions::Size1280, false, {1280, 1024, 32}, " -1280", true},
        {SLauncherOptions::Size1280, false, {1280, 960, 32}, " -1280", false},
        {SLauncherOptions::Size1024, false, {1280, 1024, 32}, " -1024", false},
        {SLauncherOptions::Size1024, false, {1024, 600, 32}, " -1024", false},
        // The desktop's depth must be the one asked for.
        {SLauncherOptions::Size1024, true, {1024, 768, 16}, " -1024", true},
        {SLauncherOptions::Size1024, true, {1024, 768, 32}, " -1024", false},
        {SLauncherOptions::Size1024, false, {1024, 768, 16}, " -1024", false},
        {SLauncherOptions::Size1024, false, {1024, 768, 24}, " -1024", false},
    };
    for (const SCase& c : cases) {
        SLauncherOptions options = StartValues(c.windowSize);
        options.m_b16BitColor = c.sixteenBit ? 1 : 0;
        const Pieces pieces = LauncherCommandPieces(options, c.desktop, kNoKeys);
        // Finds the size word; the mode piece, when present, and then the depth piece follow it
        // directly.
        auto at = std::find(pieces.begin(), pieces.end(), c.sizePiece);
        ASSERT_NE(at, pieces.end()) << c.sizePiece;
        ASSERT_NE(at + 1, pieces.end());
        EXPECT_EQ(*(at + 1) == " -noreschange", c.keep) << c.sizePiece << " on " << c.desktop.m_nWidth << "x"
                                                        << c.desktop.m_nHeight << "x" << c.desktop.m_nBitsPerPixel;
        // The depth word sits two places after the size when the mode is kept, else one: for 1024
        // at 16 bits on a 1024 x 768 x 16 desktop the pieces run " -1024", " -noreschange", "
        // -16bit".
        EXPECT_EQ(*(at + (c.keep ? 2 : 1)), c.sixteenBit ? " -16bit" : " -32bit");
    }
}

TEST(LauncherCommandLine, EachChoiceWritesItsWord)
{
    struct SCase {
        // A pointer to member lets one table set the aspect, environment, camera or size field in
        // turn.
        int SLauncherOptions::*field;
        int value;
        const char* piece;
    };
    const SCase cases[] = {
        {&SLauncherOptions::m_nAspect, 0, " -4x3"},
        {&SLauncherOptions::m_nAspect, 1, " -16x9"},
        {&SLauncherOptions::m_nAspect, 2, " -cinemawide1"},
        {&SLauncherOptions::m_nAspect, 3, " -cinemawide2"},
        {&SLauncherOptions::m_nEnvironment, 0, " -spring"},
        {&SLauncherOptions::m_nEnvironment, 1, " -fall"},
        {&SLauncherOptions::m_nEnvironment, 2, " -winter"},
        {&SLauncherOptions::m_nEnvironment, 3, " -night"},
        {&SLauncherOptions::m_nEnvironment, 4, " -loop"},
        {&SLauncherOptions::m_nCamera, 0, " -cam2"},
        {&SLauncherOptions::m_nCamera, 1, " -cam3"},
        {&SLauncherOptions::m_nCamera, 2, " -cam1"},
        {&SLauncherOptions::m_nWindowSize, 0, " -640"},
        {&SLauncherOptions::m_nWindowSize, 1, " -800"},
        {&SLauncherOptions::m_nWindowSize, 3, " -1280"},
        {&SLauncherOptions::m_nWindowSize, 4, " -1600"},
    };
    // Every word of the four choice groups; camera numbers do not follow word order, value 0
    // writing " -cam2", 1 " -cam3" and 2 " -cam1".
    const char* const choiceWords[] = {" -4x3",   " -16x9",  " -cinemawide1", " -cinemawide2", " -spring", " -fall",
                                       " -winter", " -night", " -loop",        " -cam1",        " -cam2",   " -cam3",
                                       " -640",   " -800",   " -1024",        " -1280",        " -1600"};
    for (const SCase& c : cases) {
        SLauncherOptions options = StartValues();
        options.*c.field = c.value;
        const Pieces pieces = LauncherCommandPieces(options, {0, 0, 0}, kNoKeys);
        EXPECT_EQ(Count(pieces, c.piece), 1u) << c.piece;
        // Exactly one aspect, environment, camera and size word each.
        size_t words = 0;
        for (const char* word : choiceWords)
            words += Count(pieces, word);
        // Changing one field must leave the other three groups at their start words, so the total
        // stays four, one per group.
        EXPECT_EQ(words, 4u) << c.piece;
    }
}

// Buffer values 0 to 3 write " full", " half", " quarter" and " none", buffer 1 after " -mech" and
// buffer 2 after " -church", for all sixteen pairs.
TEST(LauncherCommandLine, ShadowSizeWordsFollowTheirOptions)
{
    const char* const words[] = {" full", " half", " quarter", " none"};
    for (int first = 0; first < 4; ++first) {
        for (int second = 0; second < 4; ++second) {
            SLauncherOptions options = StartValues();
            options.m_nShadowBuffer1 = first;
            options.m_nShadowBuffer2 = second;
            const Pieces pieces = LauncherCommandPieces(options, kDesktop1024, kNoKeys);
            auto mech = std::find(pieces.begin(), pieces.end(), " -mech");
            ASSERT_LT(mech + 4, pieces.end());
            EXPECT_EQ(*(mech + 1), words[first]);
            EXPECT_EQ(*(mech + 2), " -church");
            EXPECT_EQ(*(mech + 3), words[second]);
            // The start values keep animation ticked, so " animated" follows the church's size
            // word; " -noshadows", when both are none, comes after it.
            EXPECT_EQ(*(mech + 4), " animated");
        }
    }
}

// Aspect 7, environment -1 and size 5 lie outside their lists and write nothing, so there is no
// size word and hence no " -noreschange"; buffer 1 at -1 leaves " -mech" with no size after it,
// while buffer 2 still writes " full".
TEST(LauncherCommandLine, ValuesOutsideTheirListsWriteNoWord)
{
    SLauncherOptions options = StartValues();
    options.m_nAspect = 7;
    options.m_nEnvironment = -1;
    options.m_nWindowSize = 5;
    options.m_nShadowBuffer1 = -1;
    EXPECT_EQ(LauncherCommandLine(options, kDesktop1024, kNoKeys),
              "FrondelRTDemo.exe -var -32bit -fog -lowind -lod -cam2 -windybranches -mech -church full animated");
}

} // namespace
