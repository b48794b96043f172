// Writes AVI test files of numbered pictures (AviPattern.h): uncompressed 8-,
// 24- and 32-bit and Motion JPEG by a RIFF writer of ours, the other codecs
// through libavcodec's encoders and the AVI muxer; and damaged variants.
#ifndef QOR_AVI_WRITER_H
#define QOR_AVI_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

enum class EQorAviCodec {
    Raw8,      // palette of the pattern's colours
    Raw24,
    Raw32,
    Mjpeg,     // libjpeg, one JPEG a frame
    Mpeg4,     // MPEG-4 Part 2 with two B-frames
    Msmpeg4v3,
    Cinepak,
    Msvideo1,
    Huffyuv,
    H264,      // with B-frames
};

// The smallest picture side written: the pattern's 4 x 4 cells.
const int g_nQorAviWriterMinSide = 4;
// The largest file of our RIFF writer: one RIFF chunk, whose 32-bit size
// counts all but its first eight bytes.
const uint64_t g_uQorAviRiffMaxBytes = 8 + uint64_t(0xFFFFFFFFu);

// The codec's name as the tool's command line spells it; null for none.
const char* QorAviCodecName(EQorAviCodec codec);
bool QorAviCodecFromName(const std::string& name, EQorAviCodec& codec);
// Whether the codec's file comes from our own RIFF writer.
bool QorAviCodecIsRiff(EQorAviCodec codec);
// Whether the codec keeps the pattern's colours exactly (no loss).
bool QorAviCodecIsLossless(EQorAviCodec codec);

struct SQorAviLayout {
    EQorAviCodec m_eCodec = EQorAviCodec::Raw24;
    int m_nWidth = 64;
    int m_nHeight = 48;
    int m_nFrames = 10;
    int m_nFramesPerSecond = 25;
    int m_nKeyInterval = 12; // encoders' group of pictures
    // Frames whose data is damaged: garbage in place of the frame's bytes
    // (a RIFF raw frame is cut to half its size). Indices in file order.
    std::vector<int> m_vDamaged;

    // Motion JPEG only: frames whose picture has half the width and height.
    std::vector<int> m_vHalfSize;

    // RIFF writer only: header values written in place of the true ones.
    int64_t m_nHeaderWidth = -1;  // -1 keeps the true value; others are cut to 32 bits
    int64_t m_nHeaderHeight = -1;
    int64_t m_nHeaderFrames = -1; // avih total frames and strh length
    bool m_bIndex = true;
    bool m_bIndexOffsetsPastEnd = false; // every idx1 offset points beyond the file
    bool m_bHugeLastChunk = false;       // the last frame chunk claims ~2 GiB
    bool m_bAudioOnly = false;           // one 'auds' stream and no video
    // A palette change chunk before this frame (8-bit only): red and blue
    // swap places from then on. -1 for none.
    int m_nPaletteChangeAt = -1;
};

// Writes the file; false with a reason in *error (a RIFF file larger than
// g_uQorAviRiffMaxBytes is refused).
bool QorWriteAvi(const std::string& path, const SQorAviLayout& layout, std::string* error);

// Parts of the writer, for the two back ends.
bool QorWriteRiffAvi(const std::string& path, const SQorAviLayout& layout, std::string* error);
bool QorWriteCodecAvi(const std::string& path, const SQorAviLayout& layout, std::string* error);

#endif
