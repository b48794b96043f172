// Command line of the demonstration: word splitting and every option, as a
// table of command lines and the settings they must give.
#include "DemoOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

TEST(CommandLineTest, SplitsAtSpacesOnly)
{
    // Split breaks only at spaces. Runs of spaces collapse and leading or trailing spaces vanish,
    // while a tab stays inside its word, so "a\tb" is one word.
    const std::vector<std::string> expected = {"-fog", "-lod", "a\tb"};
    EXPECT_EQ(expected, CDemoCommandLine::Split("  -fog   -lod a\tb "));
    EXPECT_TRUE(CDemoCommandLine::Split("").empty());
    EXPECT_TRUE(CDemoCommandLine::Split("    ").empty());
}

TEST(CommandLineTest, EmptyLineGivesTheDefaults)
{
    // With no words nothing is set, so Parse must return the starting values that every case in
    // OptionsAndTheirArguments changes from.
    const SDemoOptions o = CDemoCommandLine::Parse("");
    EXPECT_EQ(640, o.m_nWidth);
    EXPECT_EQ(480, o.m_nHeight);
    EXPECT_EQ(32, o.m_nColourBits);
    EXPECT_FLOAT_EQ(2.35f, o.m_fAspect);
    EXPECT_EQ(0, o.m_nSeason);
    EXPECT_EQ(1, o.m_nCamera);
    EXPECT_TRUE(o.m_bShadows);
    EXPECT_EQ(1, o.m_nMap0Code);
    EXPECT_EQ(1, o.m_nMap1Code);
    EXPECT_FALSE(o.m_bChurchAnimated);
    EXPECT_TRUE(o.m_bMusic);
    EXPECT_TRUE(o.m_bChangeMode);
    EXPECT_TRUE(o.m_bDoubleBuffer);
    EXPECT_FALSE(o.m_bLoop);
    EXPECT_FALSE(o.m_bFog);
}

// Each case pairs one command line with a predicate, so it checks only the fields its options
// touch.
struct SLineCase {
    const char* m_pLine;
    std::function<bool(const SDemoOptions&)> m_Check;
};

// "-mech" always takes the next word as a shadow-map size: full 1, half 2, quarter 3, none 0. Any
// other word is swallowed and leaves the code as it was, so "-mech -fog" keeps fog off. "-church"
// takes the next two words, a size and then animated or static. That is why "-church half -loop"
// leaves loop off and "-church -fog -lod" sets neither.
TEST(CommandLineTest, OptionsAndTheirArguments)
{
    // When two options set the same field, the later one wins: "-1600 -640" ends at 640 × 480 and
    // "-16bit -32bit" at 32 bits. The season follows the last season word, with -winter giving 2
    // and -night 3. "-camN" selects camera N − 1.
    const SLineCase cases[] = {
        {"-1280", [](const SDemoOptions& o) { return o.m_nWidth == 1280 && o.m_nHeight == 960; }},
        {"-800", [](const SDemoOptions& o) { return o.m_nWidth == 800 && o.m_nHeight == 600; }},
        {"-1024", [](const SDemoOptions& o) { return o.m_nWidth == 1024 && o.m_nHeight == 768; }},
        {"-1600", [](const SDemoOptions& o) { return o.m_nWidth == 1600 && o.m_nHeight == 1200; }},
        {"-1600 -640", [](const SDemoOptions& o) { return o.m_nWidth == 640 && o.m_nHeight == 480; }},
        {"-4x3", [](const SDemoOptions& o) { return o.m_fAspect == 1.33f; }},
        {"-16x9", [](const SDemoOptions& o) { return o.m_fAspect == 1.77f; }},
        {"-cinemawide1", [](const SDemoOptions& o) { return o.m_fAspect == 1.83f; }},
        {"-16x9 -cinemawide2", [](const SDemoOptions& o) { return o.m_fAspect == 2.35f; }},
        {"-16bit", [](const SDemoOptions& o) { return o.m_nColourBits == 16; }},
        {"-8bit", [](const SDemoOptions& o) { return o.m_nColourBits == 8; }},
        {"-16bit -32bit", [](const SDemoOptions& o) { return o.m_nColourBits == 32; }},
        {"-singlebuffer", [](const SDemoOptions& o) { return !o.m_bDoubleBuffer; }},
        {"-noreschange -topmost", [](const SDemoOptions& o) { return !o.m_bChangeMode && o.m_bTopmost; }},
        {"-noshadows", [](const SDemoOptions& o) { return !o.m_bShadows; }},
        {"-fog -invert -record -lod -lowind -rate -var -movie -windybranches -benchmark -loop",
         [](const SDemoOptions& o) {
             // All eleven flags in this line must come out set, so none of these options clears
             // another.
             return o.m_bFog && o.m_bInvert && o.m_bRecord && o.m_bLod && o.m_bLowWind && o.m_bRate && o.m_bVar &&
                    o.m_bMovie && o.m_bWindyBranches && o.m_bBenchmark && o.m_bLoop;
         }},
        {"-nosnd", [](const SDemoOptions& o) { return !o.m_bMusic; }},
        {"-fall", [](const SDemoOptions& o) { return o.m_nSeason == 1; }},
        {"-night -winter", [](const SDemoOptions& o) { return o.m_nSeason == 2; }},
        {"-winter -night", [](const SDemoOptions& o) { return o.m_nSeason == 3; }},
        {"-spring", [](const SDemoOptions& o) { return o.m_nSeason == 0; }},
        {"-cam1", [](const SDemoOptions& o) { return o.m_nCamera == 0; }},
        {"-cam3", [](const SDemoOptions& o) { return o.m_nCamera == 2; }},
        {"-cam3 -cam2", [](const SDemoOptions& o) { return o.m_nCamera == 1; }},
        // Size words of the shadow maps.
        {"-mech half", [](const SDemoOptions& o) { return o.m_nMap0Code == 2 && o.m_nMap1Code == 1; }},
        {"-mech quarter", [](const SDemoOptions& o) { return o.m_nMap0Code == 3; }},
        {"-mech none", [](const SDemoOptions& o) { return o.m_nMap0Code == 0; }},
        {"-mech half -mech full", [](const SDemoOptions& o) { return o.m_nMap0Code == 1; }},
        // A word after "-mech" is consumed even when it is no size.
        {"-mech -fog", [](const SDemoOptions& o) { return !o.m_bFog && o.m_nMap0Code == 1; }},
        {"-mech big -fog", [](const SDemoOptions& o) { return o.m_bFog && o.m_nMap0Code == 1; }},
        {"-mech", [](const SDemoOptions& o) { return o.m_nMap0Code == 1; }},
        {"-church half -loop",
         [](const SDemoOptions& o) { return o.m_nMap1Code == 2 && !o.m_bLoop && !o.m_bChurchAnimated; }},
        {"-church quarter animated",
         [](const SDemoOptions& o) { return o.m_nMap1Code == 3 && o.m_bChurchAnimated; }},
        {"-church quarter animated -church full static",
         [](const SDemoOptions& o) { return o.m_nMap1Code == 1 && !o.m_bChurchAnimated; }},
        {"-church", [](const SDemoOptions& o) { return o.m_nMap1Code == 1 && !o.m_bChurchAnimated; }},
        {"-church none", [](const SDemoOptions& o) { return o.m_nMap1Code == 0; }},
        {"-church -fog -lod", [](const SDemoOptions& o) { return !o.m_bFog && !o.m_bLod && o.m_nMap1Code == 1; }},
        {"-mech none -church none", [](const SDemoOptions& o) { return o.m_nMap0Code == 0 && o.m_nMap1Code == 0; }},
        // Words differing in case, tabs inside words and unknown words are skipped.
        {"-FOG -Fall -cam 2", [](const SDemoOptions& o) { return !o.m_bFog && o.m_nSeason == 0 && o.m_nCamera == 1; }},
        {"-fog\t-lod", [](const SDemoOptions& o) { return !o.m_bFog && !o.m_bLod; }},
        {"  -fog    -lod  ", [](const SDemoOptions& o) { return o.m_bFog && o.m_bLod; }},
    };
    // The streamed line names the failing case, since every case shares this one assertion.
    for (const SLineCase& c : cases)
        EXPECT_TRUE(c.m_Check(CDemoCommandLine::Parse(c.m_pLine))) << "command line: " << c.m_pLine;
}

} // namespace
