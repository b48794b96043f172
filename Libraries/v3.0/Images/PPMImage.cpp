// Binary Netpbm codec (see the header).
#include "PPMImage.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "QorWin32.h"

namespace {

// Matches the six characters that isspace accepts in the "C" locale, without depending on the
// current locale.
bool IsSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The next header token; '#' starts a comment that runs to the end of its line.
bool NextToken(const uint8_t* data, size_t size, size_t& pos, std::string& token)
{
    // Skips white space and whole comment lines before the word. A word ends at white space, at
    // '#' or after 32 characters, so a longer word is split in two.
    token.clear();
    while (pos < size) {
        if (data[pos] == '#') {
            while (pos < size && data[pos] != '\n')
                ++pos;
        } else if (IsSpace(data[pos])) {
            ++pos;
        } else {
            break;
        }
    }
    while (pos < size && !IsSpace(data[pos]) && data[pos] != '#' && token.size() < 32)
        token.push_back(char(data[pos++]));
    return !token.empty();
}

bool NextNumber(const uint8_t* data, size_t size, size_t& pos, long& value)
{
    std::string token;
    // Only all-digit words of up to 10 characters reach std::stol, so signs, spaces and letters
    // are rejected here. A 32-character word fails the length test.
    if (!NextToken(data, size, pos, token) || token.size() > 10)
        return false;
    for (char c : token)
        if (c < '0' || c > '9')
            return false;
    value = std::stol(token);
    return true;
}

}  // namespace

EPPMResult DecodePPM(const uint8_t* data, size_t size, SQorDecodedImage& out)
{
    out = SQorDecodedImage();
    size_t pos = 0;
    std::string magic;
    // Only the first two characters are checked; "P6" gives 3 channels and "P5" gives 1.
    if (!NextToken(data, size, pos, magic) || magic.size() < 2 || magic[0] != 'P' ||
        (magic[1] != '6' && magic[1] != '5'))
        return EPPMResult::NotSupported;
    uint32_t depth = magic[1] == '6' ? 3 : 1;
    long width = 0, height = 0, maximum = 0;
    if (!NextNumber(data, size, pos, width) || !NextNumber(data, size, pos, height) ||
        !NextNumber(data, size, pos, maximum))
        return EPPMResult::Malformed;
    // Samples above 255 take two bytes each, which this codec does not read.
    if (maximum < 1 || maximum > 255)
        return EPPMResult::NotSupported;
    // One white-space character separates the header from the samples.
    if (pos >= size || !IsSpace(data[pos]))
        return EPPMResult::Malformed;
    // Exactly one separator is consumed, because the first sample may itself be a white-space
    // byte.
    ++pos;
    size_t bytes = 0;
    if (width < 1 || height < 1 || !QorImageByteCount(size_t(width), size_t(height), depth, bytes))
        return EPPMResult::Malformed;
    // Enough samples must follow; bytes after them are ignored.
    if (size - pos < bytes)
        return EPPMResult::Malformed;
    out.width = uint32_t(width);
    out.height = uint32_t(height);
    out.depth = depth;
    out.pixels.resize(bytes);
    size_t rowBytes = size_t(width) * depth;
    // The file stores rows top first. For example, with height 4, file row 0 goes to row 3.
    for (size_t y = 0; y < size_t(height); ++y)
        std::memcpy(&out.pixels[(size_t(height) - 1 - y) * rowBytes], data + pos + y * rowBytes, rowBytes);
    return EPPMResult::Ok;
}

CPPMImage::CPPMImage()
{
    SetData(0, 0, 3, nullptr);
}

bool CPPMImage::Read(std::string file)
{
    QorFileBytes bytes;
    if (!BeginFileRead(file, bytes))
        return false;
    SQorDecodedImage image;
    EPPMResult result = DecodePPM(bytes.data(), bytes.size(), image);
    // Unsupported kinds get a fixed message; broken files get one that names the file.
    if (result == EPPMResult::NotSupported) {
        SetErrorText("Format not supported.");
        return false;
    }
    if (result != EPPMResult::Ok) {
        SetErrorText(FormatString("Could not read file [%s]", file.c_str()));
        return false;
    }
    TakeDecoded(image);
    return true;
}

bool CPPMImage::Save(std::string file)
{
    if (GetDepth() != 3) {
        SetErrorText("PPM saving only supported for RGB files.");
        return false;
    }
    const unsigned char* pixels = GetData(0);
    unsigned width = GetWidth(), height = GetHeight();
    // A null pixel buffer is reported the same way as a file that fails to open.
    FILE* out = pixels ? std::fopen(QorResolvePath(file).c_str(), "wb") : nullptr;
    if (!out) {
        SetErrorText(FormatString("Could not open file [%s]", file.c_str()));
        return false;
    }
    // A maximum of 255 means one byte per sample, matching the 8-bit buffer.
    std::fprintf(out, "P6\n%d\n%d\n255\n", int(width), int(height));
    size_t rowBytes = size_t(width) * 3;
    for (size_t y = height; y-- > 0;)
        std::fwrite(pixels + y * rowBytes, 1, rowBytes, out);
    std::fclose(out);
    return true;
}
