// MP3 start check: ID3v2 tag size, frame header fields and frame length.
#include "QorMp3Probe.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

struct SFrame {
    int version; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    int sampleRate;
    std::size_t length; // bytes of the whole frame
};

// Kilobits a second of Layer III by bitrate index 1..14.
const int kMpeg1Rates[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
const int kMpeg2Rates[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
const int kSampleRates[3] = {44100, 48000, 32000};

bool ParseHeader(const unsigned char* h, SFrame& frame)
{
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0)
        return false;
    const int version = (h[1] >> 3) & 3;
    const int layer = (h[1] >> 1) & 3;
    const int rateIndex = (h[2] >> 4) & 15;
    const int sampleIndex = (h[2] >> 2) & 3;
    const int padding = (h[2] >> 1) & 1;
    // Version 1 is reserved; layer 1 means Layer III; free and bad bitrates
    // and the reserved sample rate give no frame length.
    if (version == 1 || layer != 1 || rateIndex == 0 || rateIndex == 15 || sampleIndex == 3)
        return false;
    const int divisor = version == 3 ? 1 : version == 2 ? 2 : 4;
    frame.version = version;
    frame.sampleRate = kSampleRates[sampleIndex] / divisor;
    const int kbits = version == 3 ? kMpeg1Rates[rateIndex] : kMpeg2Rates[rateIndex];
    const std::size_t samplesPerByte = version == 3 ? 144 : 72;
    frame.length = samplesPerByte * 1000u * static_cast<std::size_t>(kbits) / static_cast<std::size_t>(frame.sampleRate) +
                   static_cast<std::size_t>(padding);
    return true;
}

struct SFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool ReadAt(std::FILE* file, long offset, unsigned char* bytes, std::size_t count)
{
    return std::fseek(file, offset, SEEK_SET) == 0 && std::fread(bytes, 1, count, file) == count;
}

} // namespace

bool QorProbeMp3File(const std::string& path, std::string& error)
{
    std::unique_ptr<std::FILE, SFileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot open the file";
        return false;
    }
    unsigned char tag[10] = {};
    long start = 0;
    if (ReadAt(file.get(), 0, tag, sizeof(tag)) && tag[0] == 'I' && tag[1] == 'D' && tag[2] == '3') {
        // The tag's size: four 7-bit bytes, header and optional footer not counted.
        if ((tag[6] | tag[7] | tag[8] | tag[9]) & 0x80) {
            error = "bad ID3 tag size";
            return false;
        }
        const long size = (long(tag[6]) << 21) | (long(tag[7]) << 14) | (long(tag[8]) << 7) | long(tag[9]);
        start = 10 + size + ((tag[5] & 0x10) ? 10 : 0);
    }
    unsigned char header[4] = {};
    SFrame first{};
    if (!ReadAt(file.get(), start, header, sizeof(header)) || !ParseHeader(header, first)) {
        error = "no MPEG Layer III frame at the start";
        return false;
    }
    // A stream of one frame ends right after it; otherwise the next header
    // must follow and agree.
    const long next = start + static_cast<long>(first.length);
    if (std::fseek(file.get(), 0, SEEK_END) != 0) {
        error = "cannot read the file";
        return false;
    }
    const long size = std::ftell(file.get());
    if (size < next) {
        error = "first frame cut short";
        return false;
    }
    if (size == next)
        return true;
    SFrame second{};
    if (!ReadAt(file.get(), next, header, sizeof(header)) || !ParseHeader(header, second) ||
        second.version != first.version || second.sampleRate != first.sampleRate) {
        error = "no second frame where the first ends";
        return false;
    }
    return true;
}
