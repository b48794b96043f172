// The frame reader behind PGETFRAME: frame i is the i-th picture in display
// order, whether reached by playing on or by a jump, handed out as a packed
// 24-bit DIB (rows bottom first, padded to 4 bytes).
#ifndef QOR_AVI_STREAM_FRAME_READER_H
#define QOR_AVI_STREAM_FRAME_READER_H

#include "AVIStreamSource.h"

#include <cstdint>
#include <memory>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

class CQorAviFrameReader {
public:
    // Null when the file no longer opens, no decoder exists or it will not open.
    static std::unique_ptr<CQorAviFrameReader> Open(std::shared_ptr<const CQorAviStreamSource> source);
    ~CQorAviFrameReader();

    // The packed DIB of frame pos, valid until the next call; null for a
    // frame out of range or one that cannot be decoded (or has another size).
    void* GetFrame(LONG pos);

    CQorAviFrameReader(const CQorAviFrameReader&) = delete;
    CQorAviFrameReader& operator=(const CQorAviFrameReader&) = delete;

private:
    CQorAviFrameReader() = default;
    // Starts decoding again at a key packet (index into the key list), or at
    // the first packet for -1.
    bool Restart(int keyIndex);
    bool RestartFromStart();
    // The key packet to start from for frame pos, or -1 for the start.
    int KeyFor(int32_t pos) const;
    // Decodes on until frame pos comes out; false when it does not.
    bool DecodeTo(int32_t pos);
    bool ReadPacket();
    bool Convert(const AVFrame* picture);
    void ClosePending();

    std::shared_ptr<const CQorAviStreamSource> m_pSource;
    AVFormatContext* m_pFormat = nullptr;
    int m_nVideoStream = -1;
    AVCodecContext* m_pDecoder = nullptr;
    SwsContext* m_pScale = nullptr;
    AVPacket* m_pPacket = nullptr;
    AVFrame* m_pPicture = nullptr;
    // A picture that came out past the one asked for, kept for the next call.
    AVFrame* m_pPending = nullptr;
    int32_t m_nPending = -1;
    AVFrame* m_pConverted = nullptr; // the picture in BGR24, before its rows go to the DIB

    int32_t m_nNextPacket = 0;   // frame number of the next packet read
    int32_t m_nLastPicture = -1; // frame number of the last picture out
    int64_t m_nSeekTimestamp = 0;
    bool m_bIdentify = false;     // the next packet's number comes from the key list
    bool m_bFlushed = false;      // end of the file reached and the decoder drained
    bool m_bKeySeen = true;       // after a seek, pictures before a key picture are dropped
    bool m_bCheckLanding = false; // after a seek, the first picture must not be past the target
    bool m_bPaletteDue = true;    // the palette in force goes with the next packet

    std::vector<uint8_t> m_Dib; // header then bits
    size_t m_uStride = 0;
};

#endif
