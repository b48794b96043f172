// AVI files of the numbered pictures through libavcodec's encoders and the
// AVI muxer, and the codec table shared by the writer and its users.
#include "AviPattern.h"
#include "AviWriter.h"
#include "QorWholeFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace {

// One row per codec. m_bRiff routes the codec to QorWriteRiffAvi instead of libavcodec, which is
// why those rows carry no encoder id.
struct SCodecRow {
    EQorAviCodec m_eCodec;
    const char* m_pName;
    AVCodecID m_eId;
    bool m_bRiff;
    bool m_bLossless;
};

// The same names serve both QorAviCodecName and QorAviCodecFromName, so renaming a row changes
// what users must type.
const SCodecRow g_Codecs[] = {
    {EQorAviCodec::Raw8, "raw8", AV_CODEC_ID_NONE, true, true},
    {EQorAviCodec::Raw24, "raw24", AV_CODEC_ID_NONE, true, true},
    {EQorAviCodec::Raw32, "raw32", AV_CODEC_ID_NONE, true, true},
    {EQorAviCodec::Mjpeg, "mjpeg", AV_CODEC_ID_NONE, true, false},
    {EQorAviCodec::Mpeg4, "mpeg4", AV_CODEC_ID_MPEG4, false, false},
    {EQorAviCodec::Msmpeg4v3, "msmpeg4v3", AV_CODEC_ID_MSMPEG4V3, false, false},
    {EQorAviCodec::Cinepak, "cinepak", AV_CODEC_ID_CINEPAK, false, false},
    {EQorAviCodec::Msvideo1, "msvideo1", AV_CODEC_ID_MSVIDEO1, false, false},
    {EQorAviCodec::Huffyuv, "huffyuv", AV_CODEC_ID_HUFFYUV, false, true},
    {EQorAviCodec::H264, "h264", AV_CODEC_ID_H264, false, false},
};

// A linear search that gives nullptr for a codec the table lacks. Every query below then answers
// false or nullptr.
const SCodecRow* Row(EQorAviCodec codec)
{
    for (const SCodecRow& row : g_Codecs) {
        if (row.m_eCodec == codec)
            return &row;
    }
    return nullptr;
}

// Always returns false, so callers can write "return Fail(...)". error may be null when the caller
// wants no reason.
bool Fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

std::string AvText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

// Owns every FFmpeg object of one write. The free calls accept members that are still null, so an
// early return at any step releases only what was made.
struct SOutput {
    AVFormatContext* m_pFormat = nullptr;
    AVCodecContext* m_pCodec = nullptr;
    SwsContext* m_pScale = nullptr;
    AVFrame* m_pPicture = nullptr; // the drawn picture, laid out as the scaler reads it
    AVFrame* m_pFrame = nullptr;
    AVPacket* m_pPacket = nullptr;

    ~SOutput()
    {
        av_packet_free(&m_pPacket);
        av_frame_free(&m_pFrame);
        av_frame_free(&m_pPicture);
        sws_freeContext(m_pScale);
        avcodec_free_context(&m_pCodec);
        if (m_pFormat) {
            if (m_pFormat->pb)
                avio_closep(&m_pFormat->pb);
            avformat_free_context(m_pFormat);
        }
    }
};

// The same seed always yields the same bytes. Damage is therefore repeatable from run to run, and
// damaging one packet twice writes identical bytes. For an 800-byte packet, bytes 0 to 99 are kept
// and 100 to 799 are overwritten.
void Scramble(AVPacket* packet, uint32_t seed)
{
    uint32_t state = seed * 2654435761u + 7;
    // Keep the first bytes (start codes) so the decoder reaches the damage.
    for (int i = packet->size / 8; i < packet->size; ++i) {
        state = state * 1664525u + 1013904223u;
        packet->data[i] = uint8_t(state >> 24);
    }
}

// Pulls packets until the encoder wants more input (EAGAIN) or has been flushed (EOF). written
// counts packets in the order they leave the encoder, which is decode order once B-frames are on,
// so m_vDamaged names packet indices, not picture numbers.
bool Drain(SOutput& out, AVStream* stream, const SQorAviLayout& layout, int& written, std::string* error)
{
    for (;;) {
        int code = avcodec_receive_packet(out.m_pCodec, out.m_pPacket);
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return true;
        if (code < 0)
            return Fail(error, "encoding failed: " + AvText(code));
        for (int damaged : layout.m_vDamaged) {
            // If the packet cannot be made writable, it goes out undamaged.
            if (damaged == written && av_packet_make_writable(out.m_pPacket) >= 0)
                Scramble(out.m_pPacket, uint32_t(written));
        }
        ++written;
        // Packet times are in the codec's 1/fps units and are converted to the stream's time base,
        // which the muxer may have changed while writing the header.
        av_packet_rescale_ts(out.m_pPacket, out.m_pCodec->time_base, stream->time_base);
        out.m_pPacket->stream_index = stream->index;
        code = av_interleaved_write_frame(out.m_pFormat, out.m_pPacket);
        if (code < 0)
            return Fail(error, "writing failed: " + AvText(code));
    }
}

} // namespace

const char* QorAviCodecName(EQorAviCodec codec)
{
    const SCodecRow* row = Row(codec);
    return row ? row->m_pName : nullptr;
}

bool QorAviCodecFromName(const std::string& name, EQorAviCodec& codec)
{
    for (const SCodecRow& row : g_Codecs) {
        if (name == row.m_pName) {
            codec = row.m_eCodec;
            return true;
        }
    }
    return false;
}

bool QorAviCodecIsRiff(EQorAviCodec codec)
{
    const SCodecRow* row = Row(codec);
    return row && row->m_bRiff;
}

bool QorAviCodecIsLossless(EQorAviCodec codec)
{
    const SCodecRow* row = Row(codec);
    return row && row->m_bLossless;
}

bool QorWriteAvi(const std::string& path, const SQorAviLayout& layout, std::string* error)
{
    // Audio-only layouts always go to the RIFF writer, whatever codec they name.
    if (QorAviCodecIsRiff(layout.m_eCodec) || layout.m_bAudioOnly)
        return QorWriteRiffAvi(path, layout, error);
    return QorWriteCodecAvi(path, layout, error);
}

bool QorWriteCodecAvi(const std::string& path, const SQorAviLayout& layout, std::string* error)
{
    const SCodecRow* row = Row(layout.m_eCodec);
    if (!row || row->m_bRiff)
        return Fail(error, "not a libavcodec codec");
    // A frame count of zero passes and yields a file with only a header and a trailer.
    if (layout.m_nWidth < g_nQorAviWriterMinSide || layout.m_nHeight < g_nQorAviWriterMinSide || layout.m_nFrames < 0 ||
        layout.m_nFramesPerSecond < 1)
        return Fail(error, "bad picture size, frame count or rate");
    // Reasons come back in *error; the encoders' own chatter is not wanted.
    av_log_set_level(AV_LOG_QUIET);
    const AVCodec* codec = avcodec_find_encoder(row->m_eId);
    if (!codec)
        return Fail(error, std::string("no encoder for ") + row->m_pName);

    SOutput out;
    int code = avformat_alloc_output_context2(&out.m_pFormat, nullptr, "avi", path.c_str());
    if (code < 0 || !out.m_pFormat)
        return Fail(error, "no AVI muxer: " + AvText(code));
    AVStream* stream = avformat_new_stream(out.m_pFormat, nullptr);
    out.m_pCodec = avcodec_alloc_context3(codec);
    if (!stream || !out.m_pCodec)
        return Fail(error, "out of memory");

    AVCodecContext* context = out.m_pCodec;
    context->width = layout.m_nWidth;
    context->height = layout.m_nHeight;
    context->time_base = AVRational{1, layout.m_nFramesPerSecond};
    context->framerate = AVRational{layout.m_nFramesPerSecond, 1};
    context->gop_size = layout.m_nKeyInterval;
    // The encoder's first listed pixel format is used, or YUV 4:2:0 when it lists none. Huffyuv is
    // then forced to RGB24 below.
    context->pix_fmt = codec->pix_fmts ? codec->pix_fmts[0] : AV_PIX_FMT_YUV420P;
    context->thread_count = 1;
    if (layout.m_eCodec == EQorAviCodec::Huffyuv)
        context->pix_fmt = AV_PIX_FMT_RGB24;
    if (layout.m_eCodec == EQorAviCodec::Mpeg4 || layout.m_eCodec == EQorAviCodec::H264)
        context->max_b_frames = 2;
    if (layout.m_eCodec == EQorAviCodec::Mpeg4 || layout.m_eCodec == EQorAviCodec::Msmpeg4v3) {
        // Fine quantiser: the pattern's cells stay clear at small sizes.
        context->flags |= AV_CODEC_FLAG_QSCALE;
        // With QSCALE set, global_quality is a fixed quantiser expressed in lambda units, so this
        // asks for quantiser 3 on every frame.
        context->global_quality = FF_QP2LAMBDA * 3;
    }
    if (layout.m_eCodec == EQorAviCodec::H264) {
        av_opt_set(context->priv_data, "preset", "veryfast", 0);
        av_opt_set(context->priv_data, "crf", "18", 0);
        // Deterministic output whatever the machine's cores.
        av_opt_set(context->priv_data, "x264-params", "threads=1:bframes=2:b-pyramid=none", 0);
    }
    if (out.m_pFormat->oformat->flags & AVFMT_GLOBALHEADER)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    code = avcodec_open2(context, codec, nullptr);
    if (code < 0)
        return Fail(error, std::string("cannot open the ") + row->m_pName + " encoder: " + AvText(code));
    // This runs after opening, so the stream gets any extradata the encoder made.
    code = avcodec_parameters_from_context(stream->codecpar, context);
    if (code < 0)
        return Fail(error, "codec parameters: " + AvText(code));
    stream->time_base = context->time_base;

    // Same size on both sides, so the scaler only converts the pixel format. Point sampling keeps
    // the cells' edges hard.
    out.m_pScale = sws_getContext(layout.m_nWidth, layout.m_nHeight, AV_PIX_FMT_RGB24, layout.m_nWidth, layout.m_nHeight,
                                  context->pix_fmt, SWS_POINT, nullptr, nullptr, nullptr);
    out.m_pPicture = av_frame_alloc();
    out.m_pFrame = av_frame_alloc();
    out.m_pPacket = av_packet_alloc();
    if (!out.m_pScale || !out.m_pPicture || !out.m_pFrame || !out.m_pPacket)
        return Fail(error, "no converter to the encoder's pixel format");
    // The scaler reads and writes whole vectors past a row's end: both sides
    // need FFmpeg's aligned rows and padding, which a frame's buffer has.
    out.m_pPicture->format = AV_PIX_FMT_RGB24;
    out.m_pFrame->format = context->pix_fmt;
    // Alignment 0 lets FFmpeg choose the row alignment, so linesize may exceed width*3.
    for (AVFrame* frame : {out.m_pPicture, out.m_pFrame}) {
        frame->width = layout.m_nWidth;
        frame->height = layout.m_nHeight;
        if (av_frame_get_buffer(frame, 0) < 0)
            return Fail(error, "out of memory");
    }

    // The muxer writes a new file that replaces the old one only when complete.
    CQorWholeFile file(path);
    if (!file.Begin(error))
        return false;
    code = avio_open(&out.m_pFormat->pb, file.WritePath().c_str(), AVIO_FLAG_WRITE);
    if (code < 0)
        return Fail(error, "cannot create " + path + ": " + AvText(code));
    code = avformat_write_header(out.m_pFormat, nullptr);
    if (code < 0)
        return Fail(error, "AVI header: " + AvText(code));

    int written = 0;
    for (int frame = 0; frame < layout.m_nFrames; ++frame) {
        const std::vector<uint8_t> rgb = QorDrawAviPattern(frame, layout.m_nWidth, layout.m_nHeight);
        // The encoder may still hold the previous frame's buffer. Making the frame writable gives
        // it a buffer of its own before it is overwritten.
        if (av_frame_make_writable(out.m_pFrame) < 0)
            return Fail(error, "out of memory");
        // The drawn picture has tight rows of width*3 bytes, which are copied row by row into the
        // frame's padded rows.
        av_image_copy_plane(out.m_pPicture->data[0], out.m_pPicture->linesize[0], rgb.data(), layout.m_nWidth * 3,
                            layout.m_nWidth * 3, layout.m_nHeight);
        sws_scale(out.m_pScale, out.m_pPicture->data, out.m_pPicture->linesize, 0, layout.m_nHeight,
                  out.m_pFrame->data, out.m_pFrame->linesize);
        // pts is the picture number, in the codec's 1/fps time base.
        out.m_pFrame->pts = frame;
        code = avcodec_send_frame(context, out.m_pFrame);
        if (code < 0)
            return Fail(error, "encoding failed: " + AvText(code));
        if (!Drain(out, stream, layout, written, error))
            return false;
    }
    // A null frame starts the flush, and Drain then collects the delayed packets until EOF.
    avcodec_send_frame(context, nullptr);
    if (!Drain(out, stream, layout, written, error))
        return false;
    code = av_write_trailer(out.m_pFormat);
    if (code < 0)
        return Fail(error, "AVI trailer: " + AvText(code));
    // The last buffer goes out on closing, and a failed write may show only then.
    code = avio_closep(&out.m_pFormat->pb);
    if (code < 0)
        return Fail(error, "cannot write " + path + ": " + AvText(code));
    return file.Commit(error);
}
