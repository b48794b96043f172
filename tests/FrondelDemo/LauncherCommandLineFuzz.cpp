// Fuzz target of the launcher's command line: any form values the form can
// hold, any desktop and keys. The pieces join into the line; the line starts
// the demonstration's program; and the demonstration, reading the words the
// program gets, takes up every option of the form.
#include "DemoOptions.h"
#include "FuzzBytes.h"
#include "FuzzQuiet.h"
#include "LauncherCommandLine.h"
#include "LauncherOptions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

int Choice(SFuzzBytes& in, int count)
{
    return in.Byte() % count;
}

// A check box holds any int; only zero is off.
int Check(SFuzzBytes& in)
{
    const uint8_t b = in.Byte();
    return b < 128 ? b % 2 : int(int8_t(b));
}

struct SSize {
    int m_nWidth, m_nHeight;
};
// The window each size opens, and the desktop that already has it.
const SSize kWindows[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 960}, {1600, 1200}};
const SSize kDesktops[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}};
const float kAspects[] = {1.33f, 1.77f, 1.83f, 2.35f};
const int kCameras[] = {1, 2, 0};
const int kMapCodes[] = {1, 2, 3, 0};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SFuzzBytes in{data, size};
    SLauncherOptions o;
    o.m_nAspect = Choice(in, 4);
    o.m_bFog = Check(in);
    o.m_bLevelOfDetail = Check(in);
    o.m_bLowWind = Check(in);
    o.m_bSound = Check(in);
    o.m_bVertexArrays = Check(in);
    o.m_nEnvironment = Choice(in, 5);
    o.m_b16BitColor = Check(in);
    o.m_nWindowSize = Choice(in, 5);
    o.m_bInvertMouse = Check(in);
    o.m_bDynamicShadows = Check(in);
    o.m_bWindyBranches = Check(in);
    o.m_nShadowBuffer1 = Choice(in, 4);
    o.m_nShadowBuffer2 = Choice(in, 4);
    o.m_bAnimated = Check(in);
    o.m_nCamera = Choice(in, 3);
    // The form applies its rules after each exchange, and Night's on choosing it.
    const uint8_t rules = in.Byte();
    if (rules & 1)
        LauncherApplyNight(o);
    if (rules & 2)
        LauncherNormalise(o);

    const uint8_t screen = in.Byte();
    SLauncherDesktop desktop{0, 0, 0};
    if (screen < 5 * 32) {
        desktop.m_nWidth = kDesktops[screen % 5].m_nWidth;
        desktop.m_nHeight = kDesktops[screen % 5].m_nHeight;
    } else {
        desktop.m_nWidth = in.Byte() * 16;
        desktop.m_nHeight = in.Byte() * 16;
    }
    const uint8_t depth = in.Byte();
    desktop.m_nBitsPerPixel = depth % 3 == 0 ? 16 : (depth % 3 == 1 ? 32 : depth);
    const uint8_t held = in.Byte();
    const SLauncherKeys keys{(held & 1) != 0, (held & 2) != 0};

    const std::vector<std::string> pieces = LauncherCommandPieces(o, desktop, keys);
    const std::string line = LauncherCommandLine(o, desktop, keys);
    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
        QOR_FUZZ_CHECK(i == 0 || (pieces[i].size() > 1 && pieces[i][0] == ' ' &&
                                  pieces[i].find_first_of(" \t", 1) == std::string::npos));
        joined += pieces[i];
    }
    QOR_FUZZ_CHECK(joined == line);

    // The program's words are the line's, split at blanks; the demonstration
    // joins all but the program's name into its command line.
    std::vector<std::string> words = CDemoCommandLine::Split(line);
    QOR_FUZZ_CHECK(!words.empty() && words[0] == "FrondelRTDemo.exe");
    std::string arguments;
    for (size_t i = 1; i < words.size(); ++i)
        arguments += (i > 1 ? " " : "") + words[i];
    const SDemoOptions d = CDemoCommandLine::Parse(arguments);

    const bool sameDesktop = desktop.m_nWidth == kDesktops[o.m_nWindowSize].m_nWidth &&
                             desktop.m_nHeight == kDesktops[o.m_nWindowSize].m_nHeight &&
                             desktop.m_nBitsPerPixel == (o.m_b16BitColor ? 16 : 32);
    QOR_FUZZ_CHECK(d.m_bChangeMode == !(keys.m_bShift || sameDesktop));
    QOR_FUZZ_CHECK(d.m_bBenchmark == keys.m_bControl);
    QOR_FUZZ_CHECK(d.m_bVar == (o.m_bVertexArrays != 0));
    QOR_FUZZ_CHECK(d.m_nWidth == kWindows[o.m_nWindowSize].m_nWidth);
    QOR_FUZZ_CHECK(d.m_nHeight == kWindows[o.m_nWindowSize].m_nHeight);
    QOR_FUZZ_CHECK(d.m_nColourBits == (o.m_b16BitColor ? 16 : 32));
    QOR_FUZZ_CHECK(d.m_bFog == (o.m_bFog != 0));
    QOR_FUZZ_CHECK(d.m_bLowWind == (o.m_bLowWind != 0));
    QOR_FUZZ_CHECK(d.m_bLod == (o.m_bLevelOfDetail != 0));
    QOR_FUZZ_CHECK(d.m_bMusic == (o.m_bSound != 0));
    QOR_FUZZ_CHECK(d.m_fAspect == kAspects[o.m_nAspect]);
    QOR_FUZZ_CHECK(d.m_bLoop == (o.m_nEnvironment == SLauncherOptions::Loop));
    QOR_FUZZ_CHECK(d.m_nSeason == (o.m_nEnvironment == SLauncherOptions::Loop ? 0 : o.m_nEnvironment));
    QOR_FUZZ_CHECK(d.m_nCamera == kCameras[o.m_nCamera]);
    QOR_FUZZ_CHECK(d.m_bInvert == (o.m_bInvertMouse != 0));
    QOR_FUZZ_CHECK(d.m_bWindyBranches == (o.m_bWindyBranches != 0));
    QOR_FUZZ_CHECK(d.m_nMap0Code == kMapCodes[o.m_nShadowBuffer1]);
    QOR_FUZZ_CHECK(d.m_nMap1Code == kMapCodes[o.m_nShadowBuffer2]);
    QOR_FUZZ_CHECK(d.m_bChurchAnimated == (o.m_bAnimated != 0));
    const bool bothDisabled = o.m_nShadowBuffer1 == SLauncherOptions::Disabled &&
                              o.m_nShadowBuffer2 == SLauncherOptions::Disabled;
    QOR_FUZZ_CHECK(d.m_bShadows == (o.m_bDynamicShadows != 0 && !bothDisabled));
    // What the form has no control for keeps the demonstration's default.
    const SDemoOptions defaults;
    QOR_FUZZ_CHECK(d.m_bTopmost == defaults.m_bTopmost && d.m_bDoubleBuffer == defaults.m_bDoubleBuffer &&
                   d.m_bRecord == defaults.m_bRecord && d.m_bRate == defaults.m_bRate &&
                   d.m_bMovie == defaults.m_bMovie);
    return 0;
}
