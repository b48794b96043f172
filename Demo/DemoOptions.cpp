// Command-line words of the demonstration, tested in a fixed order; the first
// match decides. Comparison is case-sensitive and whole-word.
#include "DemoOptions.h"

#include <cstring>

namespace {

// "full" 1, "half" 2, "quarter" 3, "none" 0; any other word changes nothing.
void ApplySizeWord(const std::string& word, int& code)
{
    if (word == "full")
        code = 1;
    else if (word == "half")
        code = 2;
    else if (word == "quarter")
        code = 3;
    else if (word == "none")
        code = 0;
}

// One argument-free word and the change it makes to the settings.
struct SSimpleOption {
    const char* m_pWord;
    void (*m_pApply)(SDemoOptions&);
};

// Options without arguments, in the order the words are tested.
const SSimpleOption kSimpleOptions[] = {
    {"-noshadows", [](SDemoOptions& o) { o.m_bShadows = false; }},
    {"-640", [](SDemoOptions& o) { o.m_nWidth = 640; o.m_nHeight = 480; }},
    {"-800", [](SDemoOptions& o) { o.m_nWidth = 800; o.m_nHeight = 600; }},
    {"-1024", [](SDemoOptions& o) { o.m_nWidth = 1024; o.m_nHeight = 768; }},
    {"-1280", [](SDemoOptions& o) { o.m_nWidth = 1280; o.m_nHeight = 960; }},
    {"-1600", [](SDemoOptions& o) { o.m_nWidth = 1600; o.m_nHeight = 1200; }},
    {"-4x3", [](SDemoOptions& o) { o.m_fAspect = 1.33f; }},
    {"-16x9", [](SDemoOptions& o) { o.m_fAspect = 1.77f; }},
    {"-cinemawide1", [](SDemoOptions& o) { o.m_fAspect = 1.83f; }},
    {"-cinemawide2", [](SDemoOptions& o) { o.m_fAspect = 2.35f; }},
    {"-noreschange", [](SDemoOptions& o) { o.m_bChangeMode = false; }},
    {"-topmost", [](SDemoOptions& o) { o.m_bTopmost = true; }},
    {"-fog", [](SDemoOptions& o) { o.m_bFog = true; }},
    {"-invert", [](SDemoOptions& o) { o.m_bInvert = true; }},
    {"-8bit", [](SDemoOptions& o) { o.m_nColourBits = 8; }},
    {"-16bit", [](SDemoOptions& o) { o.m_nColourBits = 16; }},
    {"-32bit", [](SDemoOptions& o) { o.m_nColourBits = 32; }},
    {"-singlebuffer", [](SDemoOptions& o) { o.m_bDoubleBuffer = false; }},
    {"-record", [](SDemoOptions& o) { o.m_bRecord = true; }},
    {"-lod", [](SDemoOptions& o) { o.m_bLod = true; }},
    {"-lowind", [](SDemoOptions& o) { o.m_bLowWind = true; }},
    {"-rate", [](SDemoOptions& o) { o.m_bRate = true; }},
    {"-nosnd", [](SDemoOptions& o) { o.m_bMusic = false; }},
    {"-var", [](SDemoOptions& o) { o.m_bVar = true; }},
    {"-movie", [](SDemoOptions& o) { o.m_bMovie = true; }},
    {"-spring", [](SDemoOptions& o) { o.m_nSeason = 0; }},
    {"-fall", [](SDemoOptions& o) { o.m_nSeason = 1; }},
    {"-winter", [](SDemoOptions& o) { o.m_nSeason = 2; }},
    {"-night", [](SDemoOptions& o) { o.m_nSeason = 3; }},
    {"-cam1", [](SDemoOptions& o) { o.m_nCamera = 0; }},
    {"-cam2", [](SDemoOptions& o) { o.m_nCamera = 1; }},
    {"-cam3", [](SDemoOptions& o) { o.m_nCamera = 2; }},
    {"-windybranches", [](SDemoOptions& o) { o.m_bWindyBranches = true; }},
    {"-benchmark", [](SDemoOptions& o) { o.m_bBenchmark = true; }},
    {"-loop", [](SDemoOptions& o) { o.m_bLoop = true; }},
};

} // namespace

// Example: "  -640  -fog" gives the two words "-640" and "-fog"; an empty or all-blank text gives
// no words.
std::vector<std::string> CDemoCommandLine::Split(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ') {
            if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

// Later words override earlier ones, e.g. "-640 -1024" leaves 1024 x 768. Each pass moves the
// index past exactly the words that option consumed.
void CDemoCommandLine::Apply(const std::vector<std::string>& words, SDemoOptions& options)
{
    const size_t count = words.size();
    size_t i = 0;
    while (i < count) {
        const std::string& word = words[i];
        // "-mech" always consumes the next word, even when it is not a size word, so "-mech -fog"
        // changes nothing and "-fog" is never applied; a "-mech" with nothing after it is skipped.
        if (word == "-mech") {
            if (i + 1 >= count) {
                i += 1;
                continue;
            }
            ApplySizeWord(words[i + 1], options.m_nMap0Code);
            i += 2;
            continue;
        }
        // "-church" consumes a size word and then a third word, whatever that word is; only
        // "animated" or "static" set the animation, so "-church half -fog" sets map 1 to half and
        // swallows "-fog". When only the size word follows, parsing stops after it.
        if (word == "-church") {
            if (i + 1 >= count) {
                i += 1;
                continue;
            }
            ApplySizeWord(words[i + 1], options.m_nMap1Code);
            if (i + 2 >= count) {
                i += 2;
                continue;
            }
            if (words[i + 2] == "animated")
                options.m_bChurchAnimated = true;
            else if (words[i + 2] == "static")
                options.m_bChurchAnimated = false;
            i += 3;
            continue;
        }
        // std::string equality against the table's C strings makes each match exact and
        // case-sensitive; the first matching entry is applied and the rest are skipped.
        for (const SSimpleOption& option : kSimpleOptions) {
            if (word == option.m_pWord) {
                option.m_pApply(options);
                break;
            }
        }
        i += 1;
    }
}

// Starts from the defaults of SDemoOptions, so any setting not named on the line keeps its default
// value.
SDemoOptions CDemoCommandLine::Parse(const std::string& text)
{
    SDemoOptions options;
    Apply(Split(text), options);
    return options;
}
