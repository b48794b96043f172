// Opening an AVI video stream on FFmpeg's libraries. Only the AVI demuxer
// reads the file and only the file protocol opens it: a playlist, a concat
// script or a picture renamed .avi is refused instead of opening other files.
// One pass over the packets counts the frames present and notes key frames
// and palettes; the first picture gives the size and the decoder's delay.
#include "AVIStreamSource.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace {

// Decoders offered for AVI video; anything else counts as no decoder.
const char* const g_pDecoders =
    "rawvideo,mjpeg,mpeg4,msmpeg4v1,msmpeg4v2,msmpeg4,wmv1,wmv2,h263,h263p,h264,hevc,"
    "mpeg1video,mpeg2video,cinepak,msvideo1,msrle,huffyuv,ffvhuff,ffv1,zmbv,dvvideo,"
    "indeo3,indeo4,indeo5,tscc,tscc2,cscd,vp8,theora,utvideo,lagarith,magicyuv,fraps,"
    "qtrle,svq1,mszh,zlib,8bps,aura,aura2,flashsv,vp3,vp6,vp6f,png,jpegls,ljpeg";

// Pictures looked for when the stream is opened: enough for any reorder.
const int g_nLearnPackets = 64;
// Palette changes kept; a file with more plays on with the last one kept.
const size_t g_uMaxPalettes = 4096;

void CloseDemuxer(AVFormatContext* format)
{
    avformat_close_input(&format);
}

} // namespace

AVFormatContext* CQorAviStreamSource::OpenDemuxer(const std::string& path, LONG streamIndex, int* videoStream)
{
    // A plain file only: a FIFO or a device would block or never end.
    struct stat status;
    if (path.empty() || stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;
    const AVInputFormat* avi = av_find_input_format("avi");
    if (!avi)
        return nullptr;
    AVFormatContext* format = avformat_alloc_context();
    if (!format)
        return nullptr;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", "avi", 0);
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "codec_whitelist", g_pDecoders, 0);
    // The name is a file name, never a URL of another protocol.
    const std::string url = "file:" + path;
    const int code = avformat_open_input(&format, url.c_str(), avi, &options);
    av_dict_free(&options);
    if (code < 0)
        return nullptr; // avformat_open_input freed the context

    int found = -1;
    LONG seen = 0;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVStream* stream = format->streams[i];
        const bool video = stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
                           !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC);
        if (video && found < 0 && seen++ == streamIndex)
            found = static_cast<int>(i);
        else
            stream->discard = AVDISCARD_ALL;
    }
    if (found < 0) {
        CloseDemuxer(format);
        return nullptr;
    }
    *videoStream = found;
    return format;
}

AVCodecContext* CQorAviStreamSource::OpenDecoder(AVFormatContext* format, int videoStream)
{
    const AVCodecParameters* parameters = format->streams[videoStream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec)
        return nullptr;
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    if (!decoder)
        return nullptr;
    if (avcodec_parameters_to_context(decoder, parameters) < 0) {
        avcodec_free_context(&decoder);
        return nullptr;
    }
    decoder->pkt_timebase = format->streams[videoStream]->time_base;
    AVDictionary* options = nullptr;
    // Decoding stays on the calling thread.
    av_dict_set(&options, "threads", "1", 0);
    av_dict_set(&options, "codec_whitelist", g_pDecoders, 0);
    // No picture larger than the largest the stream calls accept.
    av_dict_set_int(&options, "max_pixels", int64_t(g_nQorAviMaxSide) * g_nQorAviMaxSide, 0);
    const int code = avcodec_open2(decoder, codec, &options);
    av_dict_free(&options);
    if (code < 0) {
        avcodec_free_context(&decoder);
        return nullptr;
    }
    return decoder;
}

HRESULT CQorAviStreamSource::Open(const std::string& path, LONG streamIndex, std::unique_ptr<CQorAviStreamSource>& out)
{
    out.reset();
    struct stat status;
    if (path.empty() || stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return AVIERR_FILEOPEN;
    int videoStream = -1;
    AVFormatContext* format = OpenDemuxer(path, streamIndex, &videoStream);
    if (!format)
        return AVIERR_BADFORMAT;

    std::unique_ptr<CQorAviStreamSource> source(new CQorAviStreamSource());
    source->m_strPath = path;
    source->m_nStreamIndex = streamIndex;
    const HRESULT counted = source->Count(format, videoStream);
    const AVStream* stream = format->streams[videoStream];
    AVISTREAMINFOA& info = source->m_Info;
    info.fccType = streamtypeVIDEO;
    info.fccHandler = stream->codecpar->codec_tag;
    info.dwScale = stream->time_base.num > 0 ? DWORD(stream->time_base.num) : 1;
    info.dwRate = stream->time_base.den > 0 ? DWORD(stream->time_base.den) : 1;
    info.dwQuality = 0xFFFFFFFFu;
    CloseDemuxer(format);
    if (counted != AVIERR_OK)
        return counted;

    if (source->m_nWidth < 1 || source->m_nWidth > g_nQorAviMaxSide || source->m_nHeight < 1 ||
        source->m_nHeight > g_nQorAviMaxSide)
        return AVIERR_BADFORMAT;
    info.dwLength = DWORD(source->m_nFrames);
    info.rcFrame.left = 0;
    info.rcFrame.top = 0;
    info.rcFrame.right = source->m_nWidth;
    info.rcFrame.bottom = source->m_nHeight;
    out = std::move(source);
    return AVIERR_OK;
}

HRESULT CQorAviStreamSource::Count(AVFormatContext* format, int videoStream)
{
    const AVCodecParameters* parameters = format->streams[videoStream]->codecpar;
    m_nWidth = parameters->width;
    m_nHeight = parameters->height;

    // The first pictures are decoded on the way, for their size and the
    // decoder's delay; the first packet's palette reaches the decoder here.
    AVCodecContext* decoder = OpenDecoder(format, videoStream);
    AVPacket* packet = av_packet_alloc();
    AVFrame* picture = av_frame_alloc();
    if (!packet || !picture) {
        av_packet_free(&packet);
        av_frame_free(&picture);
        avcodec_free_context(&decoder);
        return AVIERR_MEMORY;
    }
    bool learnt = false;
    int sent = 0;
    auto receive = [&]() {
        while (!learnt && avcodec_receive_frame(decoder, picture) == 0) {
            learnt = true;
            m_nWidth = picture->width;
            m_nHeight = picture->height;
            // Pictures held back for reordering; a damaged first packet
            // makes the first picture's own number no guide.
            m_nDelay = decoder->has_b_frames;
            av_frame_unref(picture);
        }
    };

    while (m_nFrames < g_nQorAviMaxFrames && av_read_frame(format, packet) >= 0) {
        if (packet->stream_index != videoStream) {
            av_packet_unref(packet);
            continue;
        }
        // Seeks go by timestamp: a key packet whose timestamp does not rise
        // past the last one's is no place to seek to.
        if ((packet->flags & AV_PKT_FLAG_KEY) && packet->dts != AV_NOPTS_VALUE &&
            (m_vKeys.empty() || packet->dts > m_vKeys.back().m_nTimestamp))
            m_vKeys.push_back(SQorAviKeyFrame{m_nFrames, packet->dts});
        size_t bytes = 0;
        const uint8_t* palette = av_packet_get_side_data(packet, AV_PKT_DATA_PALETTE, &bytes);
        if (palette && bytes >= 1024 && m_vPalettes.size() < g_uMaxPalettes) {
            SQorAviPalette entry;
            entry.m_nFrame = m_nFrames;
            std::memcpy(entry.m_Entries.data(), palette, 1024);
            m_vPalettes.push_back(entry);
        }
        if (decoder && !learnt && sent < g_nLearnPackets) {
            // Our own packet numbers come back with the pictures.
            packet->dts = sent++;
            packet->pts = AV_NOPTS_VALUE;
            // A packet the decoder refuses is only no picture.
            avcodec_send_packet(decoder, packet);
            receive();
        }
        ++m_nFrames;
        av_packet_unref(packet);
    }
    if (decoder && !learnt && sent > 0) {
        avcodec_send_packet(decoder, nullptr);
        receive();
    }
    av_packet_free(&packet);
    av_frame_free(&picture);
    avcodec_free_context(&decoder);
    return AVIERR_OK;
}

const SQorAviPalette* CQorAviStreamSource::PaletteAt(int32_t frame) const
{
    const SQorAviPalette* found = nullptr;
    for (const SQorAviPalette& palette : m_vPalettes) {
        if (palette.m_nFrame > frame)
            break;
        found = &palette;
    }
    return found;
}
