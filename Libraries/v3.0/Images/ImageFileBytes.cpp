// Bounded byte access for the image codecs (see the header).
#include "ImageFileBytes.h"

#include <cstdio>

#include "QorWin32.h"

// The size comes from seeking to the end. The buffer is cleared first and again on any failure,
// and an empty file succeeds with an empty buffer.
bool QorReadFileBytes(const std::string& name, QorFileBytes& out)
{
    out.clear();
    FILE* file = std::fopen(QorResolvePath(name).c_str(), "rb");
    if (!file)
        return false;
    bool ok = false;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        long length = std::ftell(file);
        if (length >= 0 && static_cast<unsigned long>(length) <= QorMaxImageFileBytes &&
            std::fseek(file, 0, SEEK_SET) == 0) {
            out.resize(static_cast<size_t>(length));
            ok = out.empty() || std::fread(out.data(), 1, out.size(), file) == out.size();
        }
    }
    std::fclose(file);
    if (!ok)
        out.clear();
    return ok;
}

namespace {
size_t s_nImageByteLimit = size_t(1) << 30;
}

size_t QorGetImageByteLimit() { return s_nImageByteLimit; }
void QorSetImageByteLimit(size_t bytes) { s_nImageByteLimit = bytes; }

// Each division is tested before its multiplication, so nothing overflows, and a zero dimension
// gives 0 bytes and true. With the 1 GiB limit, 32768 x 32768 x 1 passes but x 3 fails.
bool QorImageByteCount(size_t width, size_t height, size_t depth, size_t& bytes)
{
    bytes = 0;
    if (width == 0 || height == 0 || depth == 0)
        return true;
    if (width > s_nImageByteLimit / height)
        return false;
    size_t pixels = width * height;
    if (pixels > s_nImageByteLimit / depth)
        return false;
    bytes = pixels * depth;
    return true;
}

unsigned char* QorAllocPixels(size_t bytes)
{
    // A zero request still allocates one byte, so every call returns a buffer of at least one
    // byte.
    return new unsigned char[bytes ? bytes : 1];
}
