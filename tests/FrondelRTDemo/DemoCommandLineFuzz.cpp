// Fuzz target of the demonstration's command line: any bytes as the text.
// Words never hold a blank; how words are spaced, and a word that is no
// option in front, change nothing; every setting stays in its range; and an
// option written after the text, past the words an option there may take,
// always takes effect.
#include "DemoOptions.h"
#include "FuzzQuiet.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Exact float equality is enough for the aspect because InRange requires it to be one of four
// fixed literals.
bool Same(const SDemoOptions& a, const SDemoOptions& b)
{
    return a.m_nWidth == b.m_nWidth && a.m_nHeight == b.m_nHeight && a.m_nColourBits == b.m_nColourBits &&
           a.m_bDoubleBuffer == b.m_bDoubleBuffer && a.m_fAspect == b.m_fAspect &&
           a.m_bChangeMode == b.m_bChangeMode && a.m_bTopmost == b.m_bTopmost && a.m_bShadows == b.m_bShadows &&
           a.m_nMap0Code == b.m_nMap0Code && a.m_nMap1Code == b.m_nMap1Code &&
           a.m_bChurchAnimated == b.m_bChurchAnimated && a.m_bFog == b.m_bFog && a.m_bInvert == b.m_bInvert &&
           a.m_bRecord == b.m_bRecord && a.m_bLod == b.m_bLod && a.m_bLowWind == b.m_bLowWind &&
           a.m_bRate == b.m_bRate && a.m_bMusic == b.m_bMusic && a.m_bVar == b.m_bVar &&
           a.m_bMovie == b.m_bMovie && a.m_nSeason == b.m_nSeason && a.m_nCamera == b.m_nCamera &&
           a.m_bWindyBranches == b.m_bWindyBranches && a.m_bBenchmark == b.m_bBenchmark && a.m_bLoop == b.m_bLoop;
}

// Width and height are checked as pairs, so a mixed size such as 800 × 480 fails even though each
// number appears in some known size.
bool InRange(const SDemoOptions& o)
{
    const bool knownSize = (o.m_nWidth == 640 && o.m_nHeight == 480) || (o.m_nWidth == 800 && o.m_nHeight == 600) ||
                           (o.m_nWidth == 1024 && o.m_nHeight == 768) || (o.m_nWidth == 1280 && o.m_nHeight == 960) ||
                           (o.m_nWidth == 1600 && o.m_nHeight == 1200);
    const bool knownAspect = o.m_fAspect == 1.33f || o.m_fAspect == 1.77f || o.m_fAspect == 1.83f || o.m_fAspect == 2.35f;
    return knownSize && knownAspect && (o.m_nColourBits == 8 || o.m_nColourBits == 16 || o.m_nColourBits == 32) &&
           o.m_nMap0Code >= 0 && o.m_nMap0Code <= 3 && o.m_nMap1Code >= 0 && o.m_nMap1Code <= 3 &&
           o.m_nSeason >= 0 && o.m_nSeason <= 3 && o.m_nCamera >= 0 && o.m_nCamera <= 2;
}

// A plain function pointer is enough because none of the lambdas in the table captures anything.
struct SLastWord {
    const char* m_pWords;
    bool (*m_pHolds)(const SDemoOptions&);
};

// Options written last and what they must leave set.
const SLastWord kLastWords[] = {
    {"-noshadows", [](const SDemoOptions& o) { return !o.m_bShadows; }},
    {"-800", [](const SDemoOptions& o) { return o.m_nWidth == 800 && o.m_nHeight == 600; }},
    {"-1600", [](const SDemoOptions& o) { return o.m_nWidth == 1600 && o.m_nHeight == 1200; }},
    {"-4x3", [](const SDemoOptions& o) { return o.m_fAspect == 1.33f; }},
    {"-cinemawide1", [](const SDemoOptions& o) { return o.m_fAspect == 1.83f; }},
    {"-noreschange", [](const SDemoOptions& o) { return !o.m_bChangeMode; }},
    {"-topmost", [](const SDemoOptions& o) { return o.m_bTopmost; }},
    {"-fog", [](const SDemoOptions& o) { return o.m_bFog; }},
    {"-16bit", [](const SDemoOptions& o) { return o.m_nColourBits == 16; }},
    {"-singlebuffer", [](const SDemoOptions& o) { return !o.m_bDoubleBuffer; }},
    {"-record", [](const SDemoOptions& o) { return o.m_bRecord; }},
    {"-nosnd", [](const SDemoOptions& o) { return !o.m_bMusic; }},
    {"-movie", [](const SDemoOptions& o) { return o.m_bMovie; }},
    {"-night", [](const SDemoOptions& o) { return o.m_nSeason == 3; }},
    {"-fall", [](const SDemoOptions& o) { return o.m_nSeason == 1; }},
    {"-cam1", [](const SDemoOptions& o) { return o.m_nCamera == 0; }},
    {"-cam3", [](const SDemoOptions& o) { return o.m_nCamera == 2; }},
    {"-loop", [](const SDemoOptions& o) { return o.m_bLoop; }},
    {"-mech half", [](const SDemoOptions& o) { return o.m_nMap0Code == 2; }},
    {"-mech none", [](const SDemoOptions& o) { return o.m_nMap0Code == 0; }},
    {"-church quarter animated", [](const SDemoOptions& o) { return o.m_nMap1Code == 3 && o.m_bChurchAnimated; }},
    {"-church full static", [](const SDemoOptions& o) { return o.m_nMap1Code == 1 && !o.m_bChurchAnimated; }},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty input has no selector byte, so it is skipped.
    if (size == 0)
        return 0;
    // The first byte picks the option written last; the rest is the text.
    const SLastWord& last = kLastWords[data[0] % (sizeof(kLastWords) / sizeof(kLastWords[0]))];
    // The rest becomes the text as raw bytes, zero bytes included, because the length is passed
    // explicitly.
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::vector<std::string> words = CDemoCommandLine::Split(text);
    std::string joined;
    for (const std::string& word : words) {
        // Every word must be non-empty and free of spaces, and rejoining the words with single
        // spaces must split back to the same list.
        QOR_FUZZ_CHECK(!word.empty() && word.find(' ') == std::string::npos);
        joined += (joined.empty() ? "" : " ") + word;
    }
    QOR_FUZZ_CHECK(CDemoCommandLine::Split(joined) == words);

    const SDemoOptions options = CDemoCommandLine::Parse(text);
    QOR_FUZZ_CHECK(InRange(options));
    // Extra spaces around the single-spaced form must not change the result. Neither must an
    // unknown leading word, which takes no argument, so the text's own words are read as before.
    QOR_FUZZ_CHECK(Same(options, CDemoCommandLine::Parse("  " + joined + " ")));
    QOR_FUZZ_CHECK(Same(options, CDemoCommandLine::Parse("-unknown " + text)));

    // Two words after the text are the most an option there can still take.
    const SDemoOptions then = CDemoCommandLine::Parse(text + " filler filler " + last.m_pWords);
    // Both the chosen option's effect and the range rules must hold for the longer line.
    QOR_FUZZ_CHECK(last.m_pHolds(then));
    QOR_FUZZ_CHECK(InRange(then));
    return 0;
}
