// The eight music pieces: synthesised and encoded as MPEG-1 Layer III.
#ifndef QOR_DEMO_MUSIC_H
#define QOR_DEMO_MUSIC_H

#include <string>
#include <vector>

struct SDemoPiece {
    const char* m_szFile;  // file name under Data
    int m_nSeed;
    double m_fTempo;       // beats per minute
    int m_nRoot;           // MIDI note of the key
    bool m_bMinor;
    int m_nStyle;          // 0 pastoral, 1 bells, 2 night, 3 driving
};

const std::vector<SDemoPiece>& DemoPieces();
namespace DemoMusicFormat {
const int kRate = 44100;
const double kSeconds = 34.0;
}
// Mono samples of a piece.
std::vector<float> DemoSynthesise(const SDemoPiece& piece);
// MP3 bytes of mono samples; throws std::runtime_error when the encoder fails.
std::string DemoEncodeMp3(const std::vector<float>& samples);

#endif
