// CGLPrint's files: Targa and BMP headers and the frame written as 24- or
// 32-bit Targa and BMP files (rows bottom first, BMP rows padded to four
// bytes); JPEG is not written.
#include "GLPrint.h"

#include "QorWin32.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Stores the low 16 bits of value low byte first, so the byte order in the file does not depend on
// the machine's.
void Put16(unsigned char* at, uint32_t value)
{
    at[0] = static_cast<unsigned char>(value & 0xFFu);
    at[1] = static_cast<unsigned char>((value >> 8) & 0xFFu);
}

// Writes the low half at `at` and the high half two bytes later, giving a four-byte little-endian
// value.
void Put32(unsigned char* at, uint32_t value)
{
    Put16(at, value & 0xFFFFu);
    Put16(at + 2, value >> 16);
}

// The 14 + 40 header bytes, little-endian whatever the machine.
void HeaderBytes(const BITMAPFILEHEADER& file, const BITMAPINFOHEADER& info, unsigned char out[54])
{
    Put16(out, file.bfType);
    Put32(out + 2, file.bfSize);
    Put16(out + 6, file.bfReserved1);
    Put16(out + 8, file.bfReserved2);
    Put32(out + 10, file.bfOffBits);
    Put32(out + 14, info.biSize);
    Put32(out + 18, static_cast<uint32_t>(info.biWidth));
    Put32(out + 22, static_cast<uint32_t>(info.biHeight));
    Put16(out + 26, info.biPlanes);
    Put16(out + 28, info.biBitCount);
    Put32(out + 30, info.biCompression);
    Put32(out + 34, info.biSizeImage);
    Put32(out + 38, static_cast<uint32_t>(info.biXPelsPerMeter));
    Put32(out + 42, static_cast<uint32_t>(info.biYPelsPerMeter));
    Put32(out + 46, info.biClrUsed);
    Put32(out + 50, info.biClrImportant);
}

// Used as the unique_ptr deleter, so each return path from a writer closes its file; a null
// pointer from a failed fopen is never passed here.
struct SFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Opens the resolved name in binary mode for writing, creating or truncating the file; the pointer
// is null when fopen fails, and callers return false on that.
std::unique_ptr<std::FILE, SFileCloser> OpenForWriting(const std::string& name)
{
    return std::unique_ptr<std::FILE, SFileCloser>(std::fopen(QorResolvePath(name).c_str(), "wb"));
}

} // namespace

BITMAPFILEHEADER CGLPrint::GetBMPFileHdr(int width, int height, int bits)
{
    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42; // "BM"
    // The size counts the 14-byte file header, the 40-byte info header and every padded row; no
    // colour table is written for 24- or 32-bit images.
    header.bfSize = static_cast<uint32_t>(PaddedRow(width, bits) * static_cast<size_t>(height) + 54u);
    // Pixels start straight after the two headers, at byte 54.
    header.bfOffBits = 54;
    return header;
}

BITMAPFILEHEADER CGLPrint::GetBMPFileHdr(SImageInfo info)
{
    return GetBMPFileHdr(info.m_nWidth, info.m_nHeight, info.m_nBitsPerPixel);
}

BITMAPINFOHEADER CGLPrint::GetBMPInfoHdr(int width, int height, int bits)
{
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bits);
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(PaddedRow(width, bits) * static_cast<size_t>(height));
    return header;
}

BITMAPINFOHEADER CGLPrint::GetBMPInfoHdr(SImageInfo info)
{
    return GetBMPInfoHdr(info.m_nWidth, info.m_nHeight, info.m_nBitsPerPixel);
}

unsigned char* CGLPrint::GetTGAFileHdr(int width, int height, int bits)
{
    // The trailing () zero-fills all 18 bytes, so only bytes 2, 12 to 15 and 16 carry values.
    auto* header = new unsigned char[18]();
    header[2] = 2;
    // Width and height take 16 bits each, at bytes 12 and 14; SaveTGA refuses larger sides because
    // of this.
    Put16(header + 12, static_cast<uint32_t>(width));
    Put16(header + 14, static_cast<uint32_t>(height));
    header[16] = static_cast<unsigned char>(bits);
    return header;
}

unsigned char* CGLPrint::GetTGAFileHdr(SImageInfo info)
{
    return GetTGAFileHdr(info.m_nWidth, info.m_nHeight, info.m_nBitsPerPixel);
}

namespace {

bool SaveTGA(CGLPrint& print, const std::string& file, int width, int height, int bits)
{
    CGLPrint::SImageInfo info;
    // The buffer already holds packed rows, bottom first, in BGR or BGRA order, so it is written
    // after the header without any row padding.
    std::unique_ptr<unsigned char[]> pixels(print.ReadOpenGL_Buffer(info, width, height, bits));
    // Targa keeps sides in 16 bits.
    if (!pixels || info.m_nWidth > 65535 || info.m_nHeight > 65535)
        return false;
    auto out = OpenForWriting(file);
    if (!out)
        return false;
    std::unique_ptr<unsigned char[]> header(CGLPrint::GetTGAFileHdr(info));
    // Both writes must be complete for true; the && skips the pixel write when the header write
    // falls short, and the file is closed on return either way.
    bool ok = std::fwrite(header.get(), 1, 18, out.get()) == 18 &&
              std::fwrite(pixels.get(), 1, static_cast<size_t>(info.m_nBytes), out.get()) ==
                  static_cast<size_t>(info.m_nBytes);
    return ok;
}

} // namespace

bool CGLPrint::SaveTGA24(std::string file, int width, int height) { return SaveTGA(*this, file, width, height, 24); }
bool CGLPrint::SaveTGA32(std::string file, int width, int height) { return SaveTGA(*this, file, width, height, 32); }

bool CGLPrint::SaveBMP24(std::string file, int width, int height)
{
    SImageInfo info;
    std::unique_ptr<unsigned char[]> pixels(ReadOpenGL_Buffer(info, width, height, 24));
    return pixels && BMPSave(file, info, pixels.get());
}

bool CGLPrint::SaveBMP32(std::string file, int width, int height)
{
    SImageInfo info;
    std::unique_ptr<unsigned char[]> pixels(ReadOpenGL_Buffer(info, width, height, 32));
    return pixels && BMPSave(file, info, pixels.get());
}

bool CGLPrint::BMPSave(std::string file, SImageInfo info, unsigned char* pixels)
{
    if (!pixels || info.m_nWidth <= 0 || info.m_nHeight <= 0 ||
        (info.m_nBitsPerPixel != 24 && info.m_nBitsPerPixel != 32))
        return false;
    auto out = OpenForWriting(file);
    if (!out)
        return false;
    unsigned char header[54];
    HeaderBytes(GetBMPFileHdr(info), GetBMPInfoHdr(info), header);
    if (std::fwrite(header, 1, 54, out.get()) != 54)
        return false;
    // packed is the row length in the buffer; padded is the row length in the file. Copying packed
    // bytes into a zero-filled row of padded bytes leaves the padding at zero.
    const size_t packed = static_cast<size_t>(info.m_nWidth) * static_cast<size_t>(info.m_nBitsPerPixel / 8);
    const size_t padded = PaddedRow(info.m_nWidth, info.m_nBitsPerPixel);
    std::vector<unsigned char> row(padded, 0);
    // Rows go out in buffer order; the buffer is bottom first, and that matches the positive
    // height in the BMP header.
    for (int y = 0; y < info.m_nHeight; ++y) {
        std::memcpy(row.data(), pixels + packed * static_cast<size_t>(y), packed);
        if (std::fwrite(row.data(), 1, padded, out.get()) != padded)
            return false;
    }
    return true;
}

bool CGLPrint::BMPSave(std::string file, SImageInfo info, void* dib)
{
    // The argument is used as a global-memory handle; GlobalSize gives the block's full length,
    // and that whole length is written.
    HGLOBAL block = dib;
    const size_t size = GlobalSize(block);
    const auto* bytes = static_cast<const unsigned char*>(GlobalLock(block));
    // A block shorter than 40 bytes cannot hold the info header it has to start with.
    if (!bytes || size < 40) {
        GlobalUnlock(block);
        return false;
    }
    auto out = OpenForWriting(file);
    bool ok = false;
    if (out) {
        unsigned char header[54];
        HeaderBytes(GetBMPFileHdr(info), GetBMPInfoHdr(info), header);
        // Only the first 14 bytes, the file header built from info, are written; the block follows
        // as it is and supplies its own info header and rows. The size and offset fields come from
        // info, not from the block.
        ok = std::fwrite(header, 1, 14, out.get()) == 14 && std::fwrite(bytes, 1, size, out.get()) == size;
    }
    GlobalUnlock(block);
    return ok;
}

// JPEG output is not produced; both JPEG functions return false for any input.
bool CGLPrint::SaveJPEG24(std::string, int, int) { return false; }
bool CGLPrint::JPEGSave(std::string, SImageInfo, unsigned char*) { return false; }
