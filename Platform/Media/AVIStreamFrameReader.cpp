// Frame-accurate reading. Packets are numbered by their place in the stream
// and the decoder hands each picture back with the number of the packet that
// was being decoded when it came out; minus the pictures the decoder holds
// back for reordering that is the picture's place in display order (pictures flushed at the end come
// without one and follow the last). A jump seeks to a key packet, one group
// of pictures earlier when the stream reorders, and decodes forward.
#include "AVIStreamFrameReader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <new>

std::unique_ptr<CQorAviFrameReader> CQorAviFrameReader::Open(std::shared_ptr<const CQorAviStreamSource> source)
{
    if (!source)
        return nullptr;
    std::unique_ptr<CQorAviFrameReader> reader(new CQorAviFrameReader());
    reader->m_pSource = source;
    reader->m_pFormat = CQorAviStreamSource::OpenDemuxer(source->GetPath(), source->GetStreamIndex(),
                                                        &reader->m_nVideoStream);
    if (!reader->m_pFormat)
        return nullptr;
    reader->m_pDecoder = CQorAviStreamSource::OpenDecoder(reader->m_pFormat, reader->m_nVideoStream);
    reader->m_pPacket = av_packet_alloc();
    reader->m_pPicture = av_frame_alloc();
    reader->m_pPending = av_frame_alloc();
    reader->m_pConverted = av_frame_alloc();
    if (!reader->m_pDecoder || !reader->m_pPacket || !reader->m_pPicture || !reader->m_pPending ||
        !reader->m_pConverted)
        return nullptr;

    const int width = source->GetWidth(), height = source->GetHeight();
    // The scaler writes whole vectors past a row's end, so it converts into
    // a frame with FFmpeg's aligned rows and padding, never into the DIB.
    reader->m_pConverted->format = AV_PIX_FMT_BGR24;
    reader->m_pConverted->width = width;
    reader->m_pConverted->height = height;
    if (av_frame_get_buffer(reader->m_pConverted, 0) < 0)
        return nullptr;
    reader->m_uStride = QorDibStride(width, 24);
    try {
        reader->m_Dib.assign(sizeof(BITMAPINFOHEADER) + reader->m_uStride * size_t(height), 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = DWORD(reader->m_uStride * size_t(height));
    std::memcpy(reader->m_Dib.data(), &header, sizeof(header));
    return reader;
}

CQorAviFrameReader::~CQorAviFrameReader()
{
    av_frame_free(&m_pConverted);
    av_frame_free(&m_pPending);
    av_frame_free(&m_pPicture);
    av_packet_free(&m_pPacket);
    sws_freeContext(m_pScale);
    avcodec_free_context(&m_pDecoder);
    avformat_close_input(&m_pFormat);
}

void* CQorAviFrameReader::GetFrame(LONG pos)
{
    if (pos < 0 || pos >= m_pSource->GetFrameCount())
        return nullptr;
    if (m_nPending == pos) {
        m_nPending = -1;
        const bool converted = Convert(m_pPending);
        av_frame_unref(m_pPending);
        return converted ? m_Dib.data() : nullptr;
    }
    if (m_nPending >= 0 && pos > m_nPending)
        ClosePending();
    // Play on while no better starting point lies ahead; jump otherwise.
    const int key = KeyFor(pos);
    const int32_t keyPacket = key < 0 ? 0 : m_pSource->GetKeyFrames()[size_t(key)].m_nFrame;
    const bool forward = pos > m_nLastPicture && !m_bFlushed && m_nPending < 0 && keyPacket <= m_nNextPacket;
    if (!forward && !Restart(key))
        return nullptr;
    if (!DecodeTo(pos))
        return nullptr;
    return m_Dib.data();
}

int CQorAviFrameReader::KeyFor(int32_t pos) const
{
    const std::vector<SQorAviKeyFrame>& keys = m_pSource->GetKeyFrames();
    auto after = std::upper_bound(keys.begin(), keys.end(), pos,
                                  [](int32_t frame, const SQorAviKeyFrame& key) { return frame < key.m_nFrame; });
    int index = int(after - keys.begin()) - 1;
    // Pictures shown before a key picture may be decoded after it.
    if (m_pSource->GetReorderDelay() > 0 && index >= 0)
        --index;
    if (index <= 0 || keys[size_t(index)].m_nFrame == 0)
        return -1;
    return index;
}

void CQorAviFrameReader::ClosePending()
{
    m_nPending = -1;
    av_frame_unref(m_pPending);
}

bool CQorAviFrameReader::RestartFromStart()
{
    ClosePending();
    avformat_close_input(&m_pFormat);
    avcodec_free_context(&m_pDecoder);
    m_pFormat = CQorAviStreamSource::OpenDemuxer(m_pSource->GetPath(), m_pSource->GetStreamIndex(), &m_nVideoStream);
    if (m_pFormat)
        m_pDecoder = CQorAviStreamSource::OpenDecoder(m_pFormat, m_nVideoStream);
    m_nNextPacket = 0;
    m_nLastPicture = -1;
    m_bIdentify = false;
    m_bFlushed = false;
    m_bKeySeen = true;
    m_bCheckLanding = false;
    m_bPaletteDue = true;
    return m_pFormat && m_pDecoder;
}

bool CQorAviFrameReader::Restart(int keyIndex)
{
    if (keyIndex < 0 || !m_pFormat || !m_pDecoder)
        return RestartFromStart();
    const SQorAviKeyFrame& key = m_pSource->GetKeyFrames()[size_t(keyIndex)];
    ClosePending();
    if (av_seek_frame(m_pFormat, m_nVideoStream, key.m_nTimestamp, AVSEEK_FLAG_BACKWARD) < 0)
        return RestartFromStart();
    avcodec_flush_buffers(m_pDecoder);
    m_nSeekTimestamp = key.m_nTimestamp;
    m_nNextPacket = key.m_nFrame;
    m_nLastPicture = key.m_nFrame - 1;
    m_bIdentify = true;
    m_bFlushed = false;
    m_bKeySeen = false;
    m_bCheckLanding = true;
    m_bPaletteDue = true;
    return true;
}

bool CQorAviFrameReader::ReadPacket()
{
    for (;;) {
        if (av_read_frame(m_pFormat, m_pPacket) < 0)
            return false;
        if (m_pPacket->stream_index == m_nVideoStream)
            break;
        av_packet_unref(m_pPacket);
    }
    if (m_bIdentify) {
        // The packet a seek landed on: its number from the key list.
        m_bIdentify = false;
        // Timestamps of key packets rise with their frame numbers.
        const std::vector<SQorAviKeyFrame>& keys = m_pSource->GetKeyFrames();
        auto found = std::lower_bound(keys.begin(), keys.end(), m_pPacket->dts,
                                      [](const SQorAviKeyFrame& key, int64_t dts) { return key.m_nTimestamp < dts; });
        if (found == keys.end() || found->m_nTimestamp != m_pPacket->dts || m_pPacket->dts > m_nSeekTimestamp) {
            av_packet_unref(m_pPacket);
            if (!RestartFromStart())
                return false;
            return ReadPacket();
        }
        m_nNextPacket = found->m_nFrame;
        m_nLastPicture = found->m_nFrame - 1;
    }
    if (m_bPaletteDue) {
        m_bPaletteDue = false;
        const SQorAviPalette* palette = m_pSource->PaletteAt(m_nNextPacket);
        // A fresh demuxer gives the file's first palette whatever packet it
        // reads first; the palette in force at this packet replaces it.
        if (palette) {
            size_t bytes = 0;
            uint8_t* data = av_packet_get_side_data(m_pPacket, AV_PKT_DATA_PALETTE, &bytes);
            if (!data || bytes < 1024)
                data = av_packet_new_side_data(m_pPacket, AV_PKT_DATA_PALETTE, 1024);
            if (data)
                std::memcpy(data, palette->m_Entries.data(), 1024);
        }
    }
    m_pPacket->dts = m_nNextPacket++;
    m_pPacket->pts = AV_NOPTS_VALUE;
    return true;
}

bool CQorAviFrameReader::DecodeTo(int32_t pos)
{
    if (!m_pDecoder)
        return false;
    for (;;) {
        while (avcodec_receive_frame(m_pDecoder, m_pPicture) == 0) {
            int32_t index = m_nLastPicture + 1;
            if (m_pPicture->pkt_dts != AV_NOPTS_VALUE)
                index = int32_t(std::max<int64_t>(m_pPicture->pkt_dts - m_pDecoder->has_b_frames, index));
            m_nLastPicture = index;
            if (!m_bKeySeen) {
                if (!m_pPicture->key_frame && m_pPicture->pict_type != AV_PICTURE_TYPE_I) {
                    av_frame_unref(m_pPicture);
                    if (index < pos)
                        continue;
                    // No key picture before the frame: decode it from the start.
                    if (!RestartFromStart())
                        return false;
                    break;
                }
                m_bKeySeen = true;
            }
            if (m_bCheckLanding) {
                m_bCheckLanding = false;
                if (index > pos) {
                    // The seek went past the frame: decode it from the start.
                    av_frame_unref(m_pPicture);
                    if (!RestartFromStart())
                        return false;
                    break;
                }
            }
            if (index < pos) {
                av_frame_unref(m_pPicture);
                continue;
            }
            if (index == pos) {
                const bool converted = Convert(m_pPicture);
                av_frame_unref(m_pPicture);
                return converted;
            }
            // Frame pos gave no picture; this one is kept for the next call.
            av_frame_move_ref(m_pPending, m_pPicture);
            m_nPending = index;
            return false;
        }
        if (m_bFlushed || !m_pDecoder)
            return false;
        if (!ReadPacket()) {
            if (!m_pDecoder)
                return false;
            avcodec_send_packet(m_pDecoder, nullptr);
            m_bFlushed = true;
            continue;
        }
        // A packet the decoder refuses is only a frame without a picture.
        avcodec_send_packet(m_pDecoder, m_pPacket);
        av_packet_unref(m_pPacket);
    }
}

bool CQorAviFrameReader::Convert(const AVFrame* picture)
{
    const int width = m_pSource->GetWidth(), height = m_pSource->GetHeight();
    // A picture of another size is damaged: its rows would not fit the DIB.
    if (picture->width != width || picture->height != height || picture->format < 0)
        return false;
    m_pScale = sws_getCachedContext(m_pScale, width, height, AVPixelFormat(picture->format), width, height,
                                    AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_pScale)
        return false;
    if (sws_scale(m_pScale, picture->data, picture->linesize, 0, height, m_pConverted->data,
                  m_pConverted->linesize) != height)
        return false;
    // Rows bottom first: start at the DIB's last row and step back.
    uint8_t* bits = m_Dib.data() + sizeof(BITMAPINFOHEADER);
    av_image_copy_plane(bits + m_uStride * size_t(height - 1), -int(m_uStride), m_pConverted->data[0],
                        m_pConverted->linesize[0], width * 3, height);
    return true;
}
