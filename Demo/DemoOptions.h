// The demonstration's command line: the option settings with their defaults,
// splitting the text into words and applying the words in order.
#ifndef QOR_DEMO_OPTIONS_H
#define QOR_DEMO_OPTIONS_H

#include <string>
#include <vector>

struct SDemoOptions {
    int m_nWidth = 640;
    int m_nHeight = 480;
    int m_nColourBits = 32;
    bool m_bDoubleBuffer = true;
    float m_fAspect = 2.35f;
    bool m_bChangeMode = true;
    bool m_bTopmost = false;
    bool m_bShadows = true;
    int m_nMap0Code = 1; // 0 none, 1 full, 2 half, 3 quarter
    int m_nMap1Code = 1;
    bool m_bChurchAnimated = false;
    bool m_bFog = false;
    bool m_bInvert = false;
    bool m_bRecord = false;
    bool m_bLod = false;
    bool m_bLowWind = false;
    bool m_bRate = false;
    bool m_bMusic = true;
    bool m_bVar = false;
    bool m_bMovie = false;
    int m_nSeason = 0;
    int m_nCamera = 1;
    bool m_bWindyBranches = false;
    bool m_bBenchmark = false;
    bool m_bLoop = false;
};

class CDemoCommandLine {
public:
    // Words separated by blanks (the space character only); runs of blanks
    // give no empty words, a tab stays inside its word.
    static std::vector<std::string> Split(const std::string& text);
    // Applies the words in order onto the settings; unknown words and bad
    // size words are skipped without a message.
    static void Apply(const std::vector<std::string>& words, SDemoOptions& options);
    static SDemoOptions Parse(const std::string& text);
};

#endif
