// Our own RIFF AVI writer: uncompressed DIB frames (8 bits with a palette,
// 24 and 32 bits; rows bottom first, padded to 4 bytes) and Motion JPEG made
// with libjpeg, with header values and damage chosen by the caller.
#include "AviPattern.h"
#include "AviWriter.h"
#include "QorWholeFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <new>

namespace {

// Keeps only the low 16 bits, low byte first: 0x1234 goes out as 0x34, 0x12.
void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

// Little-endian, low byte first: 40 goes out as 28 00 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    // Copies exactly four bytes with no terminator, so "\0\0\0\0" writes four zero bytes and every
    // tag needs at least four characters.
    out.insert(out.end(), tag, tag + 4);
}

void Patch32(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    // Overwrites bytes already written; at + 4 must not pass the end of out.
    for (int i = 0; i < 4; ++i)
        out[at + i] = uint8_t(value >> (8 * i));
}

// Starts a chunk or list; returns the place of its size field.
size_t Begin(std::vector<uint8_t>& out, const char* tag, const char* listType = nullptr)
{
    PutTag(out, tag);
    // The size field follows the tag and is zero until End fills it in. A list type comes after
    // it, so End counts the type in the list's size.
    const size_t at = out.size();
    Put32(out, 0);
    if (listType)
        PutTag(out, listType);
    return at;
}

void End(std::vector<uint8_t>& out, size_t at)
{
    // The size counts everything after the size field but not the pad byte added next. A chunk of
    // 3 data bytes gets size 3 and one zero pad, keeping every chunk at an even offset as RIFF
    // requires.
    Patch32(out, at, uint32_t(out.size() - at - 4));
    if (out.size() & 1)
        out.push_back(0);
}

uint32_t Truncated(int64_t value)
{
    // Keeps the low 32 bits of the two's complement value: -2 becomes 0xFFFFFFFE and 0x100000040
    // becomes 0x40.
    return uint32_t(uint64_t(value) & 0xFFFFFFFFu);
}

std::vector<uint8_t> EncodeJpeg(const std::vector<uint8_t>& rgb, int width, int height)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // With libjpeg's standard error manager, a fatal error ends the process instead of returning
    // here.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    // rgb must hold width x height x 3 bytes with rows top first. One scanline goes in per call,
    // and next_scanline advances each time.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&rgb[size_t(info.next_scanline) * width * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // The bytes are copied out before the compressor is destroyed. The memory destination's buffer
    // is then released with free.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return out;
}

int BitCount(EQorAviCodec codec)
{
    // The DIB bit count: Motion JPEG and every non-raw codec report 24.
    switch (codec) {
    case EQorAviCodec::Raw8:
        return 8;
    case EQorAviCodec::Raw32:
        return 32;
    default:
        return 24;
    }
}

// The palette of 8-bit files: the pattern's colours, red and blue swapped
// when `swapped`.
std::vector<uint8_t> Palette(bool swapped)
{
    // Writes 256 entries of four bytes each in blue, green, red, zero order, 1024 bytes in all.
    // Indices from ColourCount (6) up are mid grey.
    std::vector<uint8_t> out;
    for (int colour = 0; colour < 256; ++colour) {
        uint8_t rgb[3] = {128, 128, 128};
        if (colour < ColourCount) {
            int shown = colour;
            if (swapped && colour == Red)
                shown = Blue;
            else if (swapped && colour == Blue)
                shown = Red;
            QorAviPatternColour(shown, rgb);
        }
        out.push_back(rgb[2]);
        out.push_back(rgb[1]);
        out.push_back(rgb[0]);
        out.push_back(0);
    }
    return out;
}

std::vector<uint8_t> FrameBytes(const SQorAviLayout& layout, int frame, bool swappedPalette)
{
    const int width = layout.m_nWidth, height = layout.m_nHeight;
    // Integer halves: a 65 x 49 picture makes a 32 x 24 JPEG for a frame listed in m_vHalfSize.
    if (layout.m_eCodec == EQorAviCodec::Mjpeg) {
        for (int half : layout.m_vHalfSize) {
            if (half == frame)
                return EncodeJpeg(QorDrawAviPattern(frame, width / 2, height / 2), width / 2, height / 2);
        }
        return EncodeJpeg(QorDrawAviPattern(frame, width, height), width, height);
    }
    const int bytes = BitCount(layout.m_eCodec) / 8;
    // Rows are padded to a multiple of 4 bytes with zeros: a width of 5 at 3 bytes makes 15,
    // rounded up to 16.
    const size_t stride = (size_t(width) * bytes + 3) & ~size_t(3);
    std::vector<uint8_t> out(stride * height, 0);
    for (int y = 0; y < height; ++y) {
        // Picture row y is stored at row height - 1 - y, because the header's positive height
        // means rows bottom first.
        uint8_t* row = &out[size_t(height - 1 - y) * stride];
        for (int x = 0; x < width; ++x) {
            int colour = QorAviPatternColourAt(frame, width, height, x, y);
            if (bytes == 1) {
                // With the palette swapped, the same picture needs the other index.
                if (swappedPalette && (colour == Red || colour == Blue))
                    colour = colour == Red ? Blue : Red;
                // The index is the colour's enum value, because Palette lays the colours out in
                // that order.
                row[x] = uint8_t(colour);
                continue;
            }
            uint8_t rgb[3];
            QorAviPatternColour(colour, rgb);
            uint8_t* pixel = row + size_t(x) * bytes;
            // Stored blue first. In 32-bit pixels the fourth byte stays zero.
            pixel[0] = rgb[2];
            pixel[1] = rgb[1];
            pixel[2] = rgb[0];
        }
    }
    return out;
}

// Deterministic garbage for damaged frames.
void Scramble(std::vector<uint8_t>& bytes, uint32_t seed)
{
    // The seed is spread by a multiplication, then a linear congruential step yields each byte
    // from its top 8 bits. The same frame number always gives the same garbage, so a file can be
    // remade byte for byte.
    uint32_t state = seed * 2654435761u + 1;
    for (uint8_t& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = uint8_t(state >> 24);
    }
}

bool IsDamaged(const SQorAviLayout& layout, int frame)
{
    return std::find(layout.m_vDamaged.begin(), layout.m_vDamaged.end(), frame) != layout.m_vDamaged.end();
}

// The file's size from the header's, where the frames' sizes are known
// before they are made (all but Motion JPEG, counted at its chunk headers).
uint64_t PlannedBytes(const SQorAviLayout& layout, size_t headerBytes)
{
    const uint64_t bytes = uint64_t(BitCount(layout.m_eCodec) / 8);
    // One raw frame's padded size: 64 x 48 at 3 bytes is 192 x 48 = 9216 bytes. For Motion JPEG
    // the data stays 0, so only chunk headers and the index are counted.
    const uint64_t frame = (uint64_t(layout.m_nWidth) * bytes + 3) / 4 * 4 * uint64_t(layout.m_nHeight);
    uint64_t total = headerBytes;
    for (int f = 0; f < layout.m_nFrames; ++f) {
        uint64_t data = 0;
        if (layout.m_bAudioOnly)
            data = 320;
        else if (layout.m_eCodec != EQorAviCodec::Mjpeg)
            data = IsDamaged(layout, f) ? frame / 2 : frame;
        total += 8 + data + (data & 1);
        if (layout.m_eCodec == EQorAviCodec::Raw8 && f == layout.m_nPaletteChangeAt)
            total += 8 + 4 + 1024;
    }
    if (layout.m_bIndex && !(layout.m_bHugeLastChunk && layout.m_nFrames > 0))
        total += 8 + 16 * uint64_t(layout.m_nFrames);
    return total;
}

std::string TooLarge(uint64_t bytes)
{
    return "the file would be " + std::to_string(bytes) + " bytes or more, more than the 4 GiB an AVI file of one " +
           "RIFF chunk can hold";
}

// One idx1 record of 16 bytes. The offset is measured from the 'movi' list type.
struct SIndexEntry {
    char m_Tag[4];
    uint32_t m_uFlags;
    uint32_t m_uOffset;
    uint32_t m_uSize;
};

bool WriteRiff(const std::string& path, const SQorAviLayout& layout, std::string* error)
{
    const bool audio = layout.m_bAudioOnly;
    const bool jpeg = layout.m_eCodec == EQorAviCodec::Mjpeg;
    const int bitCount = BitCount(layout.m_eCodec);
    // A header override of -1 writes the true value. Any other override is cut to 32 bits, so
    // negative or oversized values land in the file as their low bits.
    const uint32_t width = layout.m_nHeaderWidth != -1 ? Truncated(layout.m_nHeaderWidth) : uint32_t(layout.m_nWidth);
    const uint32_t height = layout.m_nHeaderHeight != -1 ? Truncated(layout.m_nHeaderHeight) : uint32_t(layout.m_nHeight);
    const uint32_t frames = layout.m_nHeaderFrames != -1 ? Truncated(layout.m_nHeaderFrames) : uint32_t(layout.m_nFrames);

    std::vector<uint8_t> out;
    const size_t riff = Begin(out, "RIFF", "AVI ");
    const size_t hdrl = Begin(out, "LIST", "hdrl");
    const size_t avih = Begin(out, "avih");
    // Microseconds a frame: 25 frames a second gives 40000. The caller has already refused a rate
    // below 1, so this never divides by zero.
    Put32(out, 1000000u / uint32_t(layout.m_nFramesPerSecond));
    // The rest of avih in order: maximum bytes a second, padding, flags, total frames, initial
    // frames, one stream, suggested buffer, width, height and four reserved words.
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, layout.m_bIndex ? 0x10u : 0u); // AVIF_HASINDEX
    Put32(out, frames);
    Put32(out, 0);
    Put32(out, 1);
    Put32(out, 0);
    Put32(out, width);
    Put32(out, height);
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    End(out, avih);

    const size_t strl = Begin(out, "LIST", "strl");
    const size_t strh = Begin(out, "strh");
    PutTag(out, audio ? "auds" : "vids");
    PutTag(out, audio ? "\0\0\0\0" : jpeg ? "MJPG" : "DIB ");
    // Flags, priority, language, initial frames, then scale 1. Rate / scale gives frames a second,
    // or 8000 samples a second for audio.
    Put32(out, 0);
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, 0);
    Put32(out, 1);
    Put32(out, audio ? 8000u : uint32_t(layout.m_nFramesPerSecond));
    Put32(out, 0);
    Put32(out, frames);
    Put32(out, 0);
    // Quality -1, then a sample size of 1 byte for 8-bit mono audio and 0 for video.
    Put32(out, 0xFFFFFFFFu);
    Put32(out, audio ? 1u : 0u);
    Put16(out, 0);
    Put16(out, 0);
    // The frame rectangle's right and bottom are 16-bit, so only the low 16 bits of the width and
    // height are kept.
    Put16(out, width);
    Put16(out, height);
    End(out, strh);
    const size_t strf = Begin(out, "strf");
    if (audio) {
        // 8000 samples a second of 8-bit mono PCM. Each 320-byte chunk of value 128 is 40 ms of
        // silence.
        Put16(out, 1); // PCM
        Put16(out, 1);
        Put32(out, 8000);
        Put32(out, 8000);
        Put16(out, 1);
        Put16(out, 8);
        Put16(out, 0);
    } else {
        // A 40-byte bitmap header: width, positive height (rows bottom first), one plane, bit
        // count, then compression, which is zero for raw DIBs.
        Put32(out, 40);
        Put32(out, width);
        Put32(out, height);
        Put16(out, 1);
        Put16(out, uint32_t(bitCount));
        if (jpeg)
            PutTag(out, "MJPG");
        else
            Put32(out, 0);
        Put32(out, 0);
        Put32(out, 0);
        Put32(out, 0);
        // The colours-used count of 256 matches the 1024-byte palette that follows for 8-bit
        // files.
        Put32(out, bitCount == 8 ? 256u : 0u);
        Put32(out, 0);
        if (bitCount == 8) {
            const std::vector<uint8_t> palette = Palette(false);
            out.insert(out.end(), palette.begin(), palette.end());
        }
    }
    End(out, strf);
    End(out, strl);
    End(out, hdrl);

    const size_t movi = Begin(out, "LIST", "movi");
    // Index offsets count from the 'movi' type, so the first chunk's offset is 4.
    const size_t moviTag = movi + 4;
    // The plan is checked once the headers are done, so an oversized raw file is refused before
    // any frame is drawn. The same figure then reserves the whole buffer up front.
    const uint64_t planned = PlannedBytes(layout, out.size());
    if (planned > g_uQorAviRiffMaxBytes) {
        if (error)
            *error = TooLarge(planned);
        return false;
    }
    out.reserve(size_t(planned));
    std::vector<SIndexEntry> index;
    // Once the palette change has been written, this stays true, and every later 8-bit frame uses
    // the swapped indices.
    bool swapped = false;
    for (int frame = 0; frame < layout.m_nFrames; ++frame) {
        if (layout.m_eCodec == EQorAviCodec::Raw8 && frame == layout.m_nPaletteChangeAt) {
            // AVIPALCHANGE: first entry, count, flags, then the entries.
            const size_t change = Begin(out, "00pc");
            // The first entry and the count are both written as zero, followed by 16-bit flags.
            out.push_back(0);
            out.push_back(0);
            Put16(out, 0);
            const std::vector<uint8_t> palette = Palette(true);
            for (size_t i = 0; i < palette.size(); i += 4) {
                // Palette holds blue, green, red; a palette change entry wants red, green, blue
                // and then flags, so the order is reversed.
                out.push_back(palette[i + 2]);
                out.push_back(palette[i + 1]);
                out.push_back(palette[i]);
                out.push_back(0);
            }
            End(out, change);
            swapped = true;
        }
        std::vector<uint8_t> bytes;
        // The stream 0 chunk tags: 'wb' for audio, 'dc' for compressed video, 'db' for
        // uncompressed video.
        const char* tag = audio ? "00wb" : jpeg ? "00dc" : "00db";
        if (audio)
            bytes.assign(320, 128);
        else
            bytes = FrameBytes(layout, frame, swapped);
        if (IsDamaged(layout, frame)) {
            // Scrambling keeps the chunk's size. Raw frames are halved instead, which PlannedBytes
            // has counted.
            if (jpeg || audio)
                Scramble(bytes, uint32_t(frame));
            else
                bytes.resize(bytes.size() / 2);
        }
        // Motion JPEG frames have their size only now.
        if (out.size() + 8 + bytes.size() > g_uQorAviRiffMaxBytes) {
            // Motion JPEG frames were planned with no data, so the 4 GiB bound is checked again
            // for each frame as it is made.
            if (error)
                *error = TooLarge(out.size() + 8 + bytes.size());
            return false;
        }
        // The entry is taken before Begin, so its offset points at the chunk's tag. Its size
        // leaves out the header and the pad.
        SIndexEntry entry;
        std::memcpy(entry.m_Tag, tag, 4);
        entry.m_uFlags = 0x10; // AVIIF_KEYFRAME
        entry.m_uOffset = uint32_t(out.size() - moviTag);
        entry.m_uSize = uint32_t(bytes.size());
        index.push_back(entry);
        const size_t chunk = Begin(out, tag);
        out.insert(out.end(), bytes.begin(), bytes.end());
        End(out, chunk);
        if (layout.m_bHugeLastChunk && frame == layout.m_nFrames - 1)
            Patch32(out, chunk, 0x7FFFFFF0u);
    }
    if (layout.m_bHugeLastChunk && layout.m_nFrames > 0) {
        // The list and the file claim the huge chunk too; no index follows.
        Patch32(out, movi, 0x7FFFFFF0u);
        Patch32(out, riff, 0x7FFFFFF0u);
    } else {
        End(out, movi);
        if (layout.m_bIndex) {
            const size_t idx1 = Begin(out, "idx1");
            for (const SIndexEntry& entry : index) {
                PutTag(out, entry.m_Tag);
                Put32(out, entry.m_uFlags);
                // Adding 0x40000000 moves every offset 1 GiB further, wrapping in 32 bits.
                Put32(out, layout.m_bIndexOffsetsPastEnd ? entry.m_uOffset + 0x40000000u : entry.m_uOffset);
                Put32(out, entry.m_uSize);
            }
            End(out, idx1);
        }
        End(out, riff);
    }

    // This final check covers the index too, which the per-frame checks did not see.
    if (out.size() > g_uQorAviRiffMaxBytes) {
        if (error)
            *error = TooLarge(out.size());
        return false;
    }
    return QorWriteWholeFile(path, out.data(), out.size(), error);
}

} // namespace

bool QorWriteRiffAvi(const std::string& path, const SQorAviLayout& layout, std::string* error)
{
    // A frame count of 0 is allowed and gives a file of headers and an empty movi list.
    if (layout.m_nWidth < g_nQorAviWriterMinSide || layout.m_nHeight < g_nQorAviWriterMinSide ||
        layout.m_nFrames < 0 || layout.m_nFramesPerSecond < 1) {
        if (error)
            *error = "bad picture size, frame count or rate";
        return false;
    }
    // The file is made in memory before it is written.
    try {
        // Vector growth for frames, the reserve or the whole file can throw here. The exception is
        // turned into an error message instead of ending the tool.
        return WriteRiff(path, layout, error);
    } catch (const std::bad_alloc&) {
        if (error)
            *error = "not enough memory to make " + path;
        return false;
    }
}
