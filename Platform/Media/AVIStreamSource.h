// The first video stream of an AVI file as the stream calls see it: opened
// through the AVI demuxer only, from a plain file, with its frames counted by
// the packets really present (no header or index count is trusted), the key
// packets and palettes noted, and the picture size taken from the decoder.
#ifndef QOR_AVI_STREAM_SOURCE_H
#define QOR_AVI_STREAM_SOURCE_H

#include "QorAviLimits.h"
#include "QorVfw.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;

struct SQorAviKeyFrame {
    int32_t m_nFrame;
    int64_t m_nTimestamp;
};

struct SQorAviPalette {
    int32_t m_nFrame = 0; // in force from this packet on
    std::array<uint8_t, 1024> m_Entries{};
};

class CQorAviStreamSource {
public:
    // AVIERR_OK and the source, or the error the stream calls report.
    static HRESULT Open(const std::string& path, LONG streamIndex, std::unique_ptr<CQorAviStreamSource>& out);

    // Opens the demuxer on the file: the AVI format only, the file protocol
    // only, every stream but the chosen video stream discarded. Null on
    // failure; *videoStream receives the stream's index in the container.
    static AVFormatContext* OpenDemuxer(const std::string& path, LONG streamIndex, int* videoStream);
    // A decoder for the stream, on the calling thread; null when none exists
    // or it will not open.
    static AVCodecContext* OpenDecoder(AVFormatContext* format, int videoStream);

    const std::string& GetPath() const { return m_strPath; }
    LONG GetStreamIndex() const { return m_nStreamIndex; }
    int32_t GetFrameCount() const { return m_nFrames; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    // Pictures the decoder holds back before giving the first one out.
    int GetReorderDelay() const { return m_nDelay; }
    // Packets flagged as key frames, by their place among the stream's
    // packets (the frame number), ascending, with the demuxer's timestamp.
    const std::vector<SQorAviKeyFrame>& GetKeyFrames() const { return m_vKeys; }
    // The palette in force at a packet, or null.
    const SQorAviPalette* PaletteAt(int32_t frame) const;
    const AVISTREAMINFOA& GetInfo() const { return m_Info; }

private:
    CQorAviStreamSource() = default;
    HRESULT Count(AVFormatContext* format, int videoStream);

    std::string m_strPath;
    LONG m_nStreamIndex = 0;
    int32_t m_nFrames = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nDelay = 0;
    std::vector<SQorAviKeyFrame> m_vKeys;
    std::vector<SQorAviPalette> m_vPalettes;
    AVISTREAMINFOA m_Info{};
};

#endif
