// CGLPrint's read-back, rescaling, clipboard copies and snapshot.
#include "GLPrint.h"

#include "2PassScale.h"
#include "Filters.h"
#include "GLPrintImpl.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <new>
#include <vector>

namespace {

// 32767 is the largest short, and Scale takes its sizes as shorts.
const int kMaxScaleSide = 32767;

// The viewport of the current context gives the frame size; a zero side, or no viewport set,
// fails.
bool FrameSize(int& width, int& height)
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    width = viewport[2];
    height = viewport[3];
    return width > 0 && height > 0;
}

// The frame as packed rows of BGR or BGRA.
std::vector<unsigned char> ReadFrame(int width, int height, int bytes)
{
    // Example: 640 by 480 at 3 bytes gives 921600 bytes.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) *
                                      static_cast<size_t>(bytes));
    // With alignment 1, rows have no padding; at the default of 4, a 641-pixel BGR row of 1923
    // bytes would take 1924 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, bytes == 4 ? GL_BGRA : GL_BGR, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The frame at the asked size and depth: read at 32 bits when it must be
// rescaled (the scaler works on 4-byte pixels), packed to 24 after.
bool ReadSized(int& width, int& height, int bits, std::vector<unsigned char>& out)
{
    if (bits != 24 && bits != 32)
        return false;
    int frameWidth = 0, frameHeight = 0;
    if (!FrameSize(frameWidth, frameHeight))
        return false;
    const int bytes = bits / 8;
    // A -1 for either side means the frame's own size, and the sizes are written back through the
    // references.
    if (width == -1 || height == -1 || (width == frameWidth && height == frameHeight)) {
        width = frameWidth;
        height = frameHeight;
        out = ReadFrame(frameWidth, frameHeight, bytes);
        return true;
    }
    if (width < 1 || height < 1 || width > kMaxScaleSide || height > kMaxScaleSide || frameWidth > kMaxScaleSide ||
        frameHeight > kMaxScaleSide)
        return false;
    std::vector<unsigned char> frame = ReadFrame(frameWidth, frameHeight, 4);
    std::vector<unsigned char> scaled(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    if (!CGLPrint::Scale(frame.data(), scaled.data(), static_cast<short>(frameWidth), static_cast<short>(frameHeight),
                         static_cast<short>(width), static_cast<short>(height)))
        return false;
    if (bytes == 4) {
        out.swap(scaled);
        return true;
    }
    // Each 4-byte BGRA pixel loses its fourth byte: 2 pixels take 8 bytes before and 6 after.
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    out.resize(pixels * 3);
    for (size_t i = 0; i < pixels; ++i)
        std::memcpy(&out[i * 3], &scaled[i * 4], 3);
    return true;
}

} // namespace

CGLPrint::CGLPrint() : m_pImpl(new SGLPrintImpl()) {}

CGLPrint::~CGLPrint()
{
    delete[] m_pImpl->m_pSnapshot;
    delete m_pImpl;
}

// The row's bits are rounded up to whole 32-bit words, given in bytes: 641 pixels at 24 bits is
// 15384 bits, which becomes 481 words or 1924 bytes.
size_t CGLPrint::PaddedRow(int width, int bits)
{
    return (static_cast<size_t>(width) * static_cast<size_t>(bits) + 31u) / 32u * 4u;
}

bool CGLPrint::Scale(unsigned char* source, unsigned char* result, short sourceWidth, short sourceHeight,
                     short resultWidth, short resultHeight)
{
    if (!source || !result || sourceWidth < 1 || sourceHeight < 1 || resultWidth < 1 || resultHeight < 1)
        return false;
    C2PassScale<CBilinearFilter> scaler;
    // Pixels are taken as 32-bit words in place; the buffers are byte arrays.
    std::vector<uint32_t> in(static_cast<size_t>(sourceWidth) * static_cast<size_t>(sourceHeight));
    std::memcpy(in.data(), source, in.size() * 4);
    std::vector<uint32_t> out(static_cast<size_t>(resultWidth) * static_cast<size_t>(resultHeight));
    if (!scaler.Scale(in.data(), static_cast<unsigned>(sourceWidth), static_cast<unsigned>(sourceHeight), out.data(),
                      static_cast<unsigned>(resultWidth), static_cast<unsigned>(resultHeight)))
        return false;
    std::memcpy(result, out.data(), out.size() * 4);
    return true;
}

// The caller owns the result and frees it with delete[]. Rows are packed, not padded, and info is
// left untouched on failure, while m_nBits is set either way.
unsigned char* CGLPrint::ReadOpenGL_Buffer(SImageInfo& info, int width, int height, int bits)
{
    m_pImpl->m_nBits = bits;
    std::vector<unsigned char> pixels;
    if (!ReadSized(width, height, bits, pixels))
        return nullptr;
    // A failed allocation returns null rather than throwing.
    auto* buffer = new (std::nothrow) unsigned char[pixels.size()];
    if (!buffer)
        return nullptr;
    std::memcpy(buffer, pixels.data(), pixels.size());
    info.m_nWidth = width;
    info.m_nHeight = height;
    info.m_nBitsPerPixel = bits;
    info.m_nBytes = static_cast<int32_t>(pixels.size());
    return buffer;
}

// The block is a BITMAPINFOHEADER followed by rows padded to PaddedRow. GMEM_ZEROINIT zeroes the
// pad bytes, and rows are copied in the order glReadPixels gave them.
HGLOBAL QorPackedDib(const unsigned char* pixels, int width, int height, int bits)
{
    const size_t row = CGLPrint::PaddedRow(width, bits);
    const size_t packedRow = static_cast<size_t>(width) * static_cast<size_t>(bits / 8);
    const size_t bytes = row * static_cast<size_t>(height);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + bytes);
    auto* target = block ? static_cast<unsigned char*>(GlobalLock(block)) : nullptr;
    if (!target)
        return block ? GlobalFree(block) : nullptr;
    BITMAPINFOHEADER header = CGLPrint::GetBMPInfoHdr(width, height, bits);
    std::memcpy(target, &header, sizeof(header));
    for (int y = 0; y < height; ++y)
        std::memcpy(target + sizeof(header) + row * static_cast<size_t>(y), pixels + packedRow * static_cast<size_t>(y),
                    packedRow);
    GlobalUnlock(block);
    return block;
}

HGLOBAL CGLPrint::ReadOpenGL_Handle(SImageInfo& info, int width, int height, int bits)
{
    m_pImpl->m_nBits = bits;
    std::vector<unsigned char> pixels;
    if (!ReadSized(width, height, bits, pixels))
        return nullptr;
    HGLOBAL block = QorPackedDib(pixels.data(), width, height, bits);
    if (!block)
        return nullptr;
    info.m_nWidth = width;
    info.m_nHeight = height;
    info.m_nBitsPerPixel = bits;
    // Unlike the buffer version, m_nBytes counts the padded rows.
    info.m_nBytes = static_cast<int32_t>(PaddedRow(width, bits) * static_cast<size_t>(height));
    return block;
}

bool CGLPrint::CopyGLToClipboard(HWND owner, int width, int height, int bits)
{
    SImageInfo info;
    HGLOBAL block = ReadOpenGL_Handle(info, width, height, bits);
    if (!block)
        return false;
    if (!OpenClipboard(owner)) {
        GlobalFree(block);
        return false;
    }
    EmptyClipboard();
    // Once SetClipboardData succeeds, the clipboard owns the block; only on failure is it freed
    // here.
    if (!SetClipboardData(CF_DIB, block))
        GlobalFree(block);
    return CloseClipboard() != FALSE;
}

bool CGLPrint::CopyGLToClipboardOle(COleDataSource* source, int width, int height, int bits)
{
    if (!source)
        return false;
    SImageInfo info;
    HGLOBAL block = ReadOpenGL_Handle(info, width, height, bits);
    if (!block)
        return false;
    // The data source takes the block from here on, so it is not freed here.
    source->CacheGlobalData(CF_DIB, block);
    return true;
}

bool CGLPrint::RecordImageToPrint()
{
    // The old snapshot goes first, so a failed read leaves no snapshot and GetRecordSize reports 0
    // by 0.
    delete[] m_pImpl->m_pSnapshot;
    m_pImpl->m_pSnapshot = nullptr;
    SImageInfo info;
    // The snapshot is always the frame's own size at 32 bits.
    unsigned char* pixels = ReadOpenGL_Buffer(info, -1, -1, 32);
    if (!pixels)
        return false;
    m_pImpl->m_pSnapshot = pixels;
    m_pImpl->m_SnapshotInfo = info;
    return true;
}

void CGLPrint::GetRecordSize(int& width, int& height) const
{
    width = m_pImpl->m_pSnapshot ? m_pImpl->m_SnapshotInfo.m_nWidth : 0;
    height = m_pImpl->m_pSnapshot ? m_pImpl->m_SnapshotInfo.m_nHeight : 0;
}

bool CGLPrint::Print(HWND owner)
{
    // The recording's result is not checked, and printing goes ahead with whatever snapshot is
    // left.
    RecordImageToPrint();
    return PrintImageFromRecord(false, owner);
}
