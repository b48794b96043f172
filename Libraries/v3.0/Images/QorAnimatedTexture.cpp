// Playing an AVI file's video stream as textures through the video-stream
// calls. Frames are copied row by row at the DIB's own stride into a buffer
// of ours and swapped to RGB on the way; a frame that cannot be decoded keeps
// the last good picture (black before any).
#include "QorAnimatedTexture.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "QorAviLimits.h"
#include "QorBaseImage.h"
#include "QorOpenGLExtensions.h"
#include "QorVfw.h"
#include "QorWgl.h"
#include "QorWin32Gui.h"

namespace {

// The side of the square DIB section and of the streaming texture; in streaming mode every frame
// is scaled to 256 by 256.
const int g_nStreamSide = 256;

// The pixel bits of a packed 24-bit DIB of the expected size, or null when
// the frame is missing or is not such a DIB.
const unsigned char* FrameBits(const void* frame, int width, int height, size_t& stride)
{
    if (!frame)
        return nullptr;
    BITMAPINFOHEADER header;
    // The header is copied out instead of read through a cast pointer, so the frame's alignment
    // does not matter.
    std::memcpy(&header, frame, sizeof(header));
    // Only uncompressed 24-bit frames whose size matches the stream exactly are used. A positive
    // height means the rows run bottom first. A header over 1024 bytes or over 256 colour entries
    // is refused.
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > 1024 || header.biBitCount != 24 ||
        header.biCompression != BI_RGB || header.biWidth != width || header.biHeight != height ||
        header.biClrUsed > 256)
        return nullptr;
    stride = QorDibStride(width, 24);
    // The pixels follow the header and the colour table of 4-byte entries; for example, a 40-byte
    // header with no colours puts them at offset 40.
    return static_cast<const unsigned char*>(frame) + header.biSize + size_t(header.biClrUsed) * 4;
}

// BGR rows of `stride` bytes into packed RGB rows, bottom row first in both.
void CopySwapped(const unsigned char* bits, size_t stride, int width, int height, unsigned char* rgb)
{
    // The input stride can exceed width*3 because of DIB row padding; the output rows are packed
    // at exactly width*3.
    for (int y = 0; y < height; ++y) {
        const unsigned char* in = bits + size_t(y) * stride;
        unsigned char* out = rgb + size_t(y) * width * 3;
        for (int x = 0; x < width; ++x, in += 3, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
}

void ReportDamaged(int frame)
{
    std::fprintf(stderr, "AVI frame %d could not be decoded\n", frame);
}

} // namespace

// In store-all mode (the default), every frame becomes its own rectangle texture at load time.
// Otherwise one 256-by-256 texture is refilled from the DIB section each time GetFrame runs.
struct SQorAnimatedTextureData {
    AVISTREAMINFOA m_StreamInfo{};
    PAVISTREAM m_pStream = nullptr;
    PGETFRAME m_pFrameReader = nullptr;
    BITMAPINFOHEADER m_StreamHeader{};
    int m_nFrameCount = 0;
    int m_nFrameWidth = 0;
    int m_nFrameHeight = 0;
    // Points into memory owned by the frame reader, and is valid only until that reader closes.
    const unsigned char* m_pFrameBits = nullptr;
    HDRAWDIB m_hDrawDib = nullptr;
    HBITMAP m_hBitmap = nullptr;
    void* m_pBitmapBits = nullptr;
    HDC m_hMemoryDC = nullptr;
    int m_nCurrentFrame = 0;
    bool m_bStreamTextureMade = false;
    unsigned m_nStreamTexture = 0;
    bool m_bStoreAllFrames = true;
    std::vector<unsigned> m_vFrameTextures;

    HGDIOBJ m_hFirstBitmap = nullptr; // the memory DC's own bitmap, put back before deleting ours
    std::vector<unsigned char> m_Picture; // the last good picture, packed RGB rows bottom first
    // Counts AVIFileInit calls so that the destructor can make the same number of AVIFileExit
    // calls.
    int m_nFileInits = 0;

    // Releases the loaded file: reader, stream, DIB section and frame
    // textures (deleted when a context is current).
    void ReleaseFile()
    {
        // The frame reader is closed before the stream it was opened from is released.
        if (m_pFrameReader)
            AVIStreamGetFrameClose(m_pFrameReader);
        m_pFrameReader = nullptr;
        if (m_pStream)
            AVIStreamRelease(m_pStream);
        m_pStream = nullptr;
        if (m_hBitmap) {
            // The DC's original bitmap is selected back first, because a bitmap still selected
            // into a DC cannot be deleted.
            SelectObject(m_hMemoryDC, m_hFirstBitmap);
            DeleteObject(m_hBitmap);
        }
        m_hBitmap = nullptr;
        m_pBitmapBits = nullptr;
        // Without a current GL context the names are only forgotten. The memory DC, the DrawDib
        // handle and the stream texture outlive the file.
        if (!m_vFrameTextures.empty() && wglGetCurrentContext())
            glDeleteTextures(GLsizei(m_vFrameTextures.size()), m_vFrameTextures.data());
        m_vFrameTextures.clear();
        m_nFrameCount = 0;
        m_nFrameWidth = 0;
        m_nFrameHeight = 0;
        m_pFrameBits = nullptr;
        m_nCurrentFrame = 0;
        m_Picture.clear();
    }
};

CQorAnimatedTexture::CQorAnimatedTexture() : m_pData(new SQorAnimatedTextureData())
{
    m_pData->m_hMemoryDC = CreateCompatibleDC(nullptr);
    m_pData->m_hDrawDib = DrawDibOpen();
}

CQorAnimatedTexture::~CQorAnimatedTexture()
{
    SQorAnimatedTextureData* data = m_pData;
    // ReleaseFile runs first so that our bitmap is deselected before the DC is deleted.
    data->ReleaseFile();
    if (data->m_nStreamTexture && wglGetCurrentContext())
        glDeleteTextures(1, &data->m_nStreamTexture);
    if (data->m_hMemoryDC)
        DeleteDC(data->m_hMemoryDC);
    if (data->m_hDrawDib)
        DrawDibClose(data->m_hDrawDib);
    for (int i = 0; i < data->m_nFileInits; ++i)
        AVIFileExit();
    delete data;
}

void CQorAnimatedTexture::StoreAllFrames(bool all)
{
    m_pData->m_bStoreAllFrames = all;
}

void CQorAnimatedTexture::LoadAviFile(std::string file)
{
    SQorAnimatedTextureData* data = m_pData;
    // Every load releases the previous file and adds one AVIFileInit, even if it then fails.
    data->ReleaseFile();
    AVIFileInit();
    ++data->m_nFileInits;

    if (AVIStreamOpenFromFileA(&data->m_pStream, file.c_str(), streamtypeVIDEO, 0, OF_READ, nullptr) != AVIERR_OK ||
        AVIStreamInfoA(data->m_pStream, &data->m_StreamInfo, sizeof(data->m_StreamInfo)) != AVIERR_OK) {
        data->ReleaseFile();
        MessageBoxA(nullptr, "Failed To Open The AVI Stream", "Error", MB_OK | MB_ICONWARNING);
        return;
    }
    const RECT& frame = data->m_StreamInfo.rcFrame;
    // The sides come from the frame rectangle; 64-bit arithmetic keeps the subtraction from
    // overflowing before the limit test.
    const int64_t width = int64_t(frame.right) - frame.left;
    const int64_t height = int64_t(frame.bottom) - frame.top;
    const LONG length = AVIStreamLength(data->m_pStream);
    if (width < 1 || width > g_nQorAviMaxSide || height < 1 || height > g_nQorAviMaxSide || length < 0) {
        data->ReleaseFile();
        MessageBoxA(nullptr, "Failed To Open The AVI Stream", "Error", MB_OK | MB_ICONWARNING);
        return;
    }
    data->m_nFrameWidth = int(width);
    data->m_nFrameHeight = int(height);
    data->m_nFrameCount = int(length);

    BITMAPINFOHEADER& header = data->m_StreamHeader;
    // A 256-by-256, 24-bit, bottom-up DIB section is made even in store-all mode, where GetFrame
    // does not draw into it.
    std::memset(&header, 0, sizeof(header));
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = g_nStreamSide;
    header.biHeight = g_nStreamSide;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    BITMAPINFO info{};
    info.bmiHeader = header;
    data->m_hBitmap = CreateDIBSection(data->m_hMemoryDC, &info, DIB_RGB_COLORS, &data->m_pBitmapBits, nullptr, 0);
    if (data->m_hBitmap) {
        HGDIOBJ previous = SelectObject(data->m_hMemoryDC, data->m_hBitmap);
        // Only the first selection records the DC's own bitmap; later loads would return that same
        // bitmap after ReleaseFile.
        if (!data->m_hFirstBitmap)
            data->m_hFirstBitmap = previous;
    }

    // The whole set of frames must fit the image library's limit before
    // anything is uploaded.
    size_t frameBytes = 0;
    // The check divides instead of multiplying, so frameBytes*count cannot overflow. For example,
    // 196608-byte frames times 100 frames need a limit of at least 19660800. With 0 frames, or in
    // streaming mode, only one frame is checked.
    const bool fits = QorPixelBufferBytes(width, height, 3, frameBytes) &&
                      (!data->m_bStoreAllFrames || data->m_nFrameCount == 0 ||
                       frameBytes <= QorMaxPixelBufferBytes / size_t(data->m_nFrameCount));
    data->m_pFrameReader = fits ? AVIStreamGetFrameOpen(data->m_pStream, nullptr) : nullptr;
    if (!data->m_pFrameReader) {
        data->ReleaseFile();
        MessageBoxA(nullptr, "Failed To Open The AVI Frame", "Error", MB_OK | MB_ICONWARNING);
        return;
    }
    if (!data->m_bStoreAllFrames)
        return;

    // Starts black, so damaged frames before the first good one upload zeros. Later damaged frames
    // repeat the last good picture.
    data->m_Picture.assign(frameBytes, 0);
    data->m_vFrameTextures.reserve(size_t(data->m_nFrameCount));
    for (int i = 0; i < data->m_nFrameCount; ++i) {
        size_t stride = 0;
        const unsigned char* bits = FrameBits(AVIStreamGetFrame(data->m_pFrameReader, i), data->m_nFrameWidth,
                                              data->m_nFrameHeight, stride);
        if (bits) {
            data->m_pFrameBits = bits;
            CopySwapped(bits, stride, data->m_nFrameWidth, data->m_nFrameHeight, data->m_Picture.data());
        } else {
            ReportDamaged(i);
        }
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_RECTANGLE_NV, name);
        // Packed RGB rows are not always a multiple of four bytes, so unpacking must use byte
        // alignment.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glTexParameteri(GL_TEXTURE_RECTANGLE_NV, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_RECTANGLE_NV, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        // Rectangle textures take the frame's own width and height, without scaling.
        glTexImage2D(GL_TEXTURE_RECTANGLE_NV, 0, GL_RGB, data->m_nFrameWidth, data->m_nFrameHeight, 0, GL_RGB,
                     GL_UNSIGNED_BYTE, data->m_Picture.data());
        data->m_vFrameTextures.push_back(name);
    }
    // Reports frameBytes times the frame count, the size of the pixel data handed to GL.
    std::printf("Texture Memory used = %d\n", int(frameBytes * size_t(data->m_nFrameCount)));
    std::fflush(stdout);
}

void CQorAnimatedTexture::Advance()
{
    SQorAnimatedTextureData* data = m_pData;
    if (++data->m_nCurrentFrame >= data->m_nFrameCount - 1)
        data->m_nCurrentFrame = 0;
    // In streaming mode the new frame is decoded at once; in store-all mode only the index that
    // Bind uses changes.
    if (!data->m_bStoreAllFrames)
        GetFrame();
}

void CQorAnimatedTexture::SetFrame(int frame)
{
    SQorAnimatedTextureData* data = m_pData;
    data->m_nCurrentFrame = frame;
    // A negative index resets to frame 0.
    if (frame >= data->m_nFrameCount - 1 || frame < 0)
        data->m_nCurrentFrame = 0;
    if (!data->m_bStoreAllFrames)
        GetFrame();
}

void CQorAnimatedTexture::SetPercent(float x)
{
    SQorAnimatedTextureData* data = m_pData;
    if (!(x >= 0.0f))
        x = 0.0f; // NaN too
    if (x > 1.0f)
        x = 1.0f;
    const int last = data->m_nFrameCount - 1;
    // Maps 0 to 1 onto frames 0 to last with rounding; for example, 10 frames and x = 0.5 give
    // 9*0.5+0.5, frame 5. No frame is decoded here, even in streaming mode.
    data->m_nCurrentFrame = last > 0 ? int(double(last) * x + 0.5) : 0;
}

void CQorAnimatedTexture::Bind()
{
    SQorAnimatedTextureData* data = m_pData;
    if (data->m_bStoreAllFrames) {
        // Only one texture target is enabled at a time, so the other target's texture cannot take
        // effect.
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_TEXTURE_RECTANGLE_NV);
        // An empty texture list or an out-of-range index leaves the previous binding in place.
        if (data->m_nCurrentFrame >= 0 && size_t(data->m_nCurrentFrame) < data->m_vFrameTextures.size())
            glBindTexture(GL_TEXTURE_RECTANGLE_NV, data->m_vFrameTextures[size_t(data->m_nCurrentFrame)]);
        return;
    }
    glDisable(GL_TEXTURE_RECTANGLE_NV);
    glEnable(GL_TEXTURE_2D);
    // Before the first GetFrame this binds name 0.
    glBindTexture(GL_TEXTURE_2D, data->m_nStreamTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
}

void CQorAnimatedTexture::GetFrame()
{
    SQorAnimatedTextureData* data = m_pData;
    // With no frames there is no picture to wait for.
    if (!data->m_pFrameReader || !data->m_pBitmapBits || data->m_nFrameCount == 0)
        return;
    size_t stride = 0;
    const void* frame = AVIStreamGetFrame(data->m_pFrameReader, data->m_nCurrentFrame);
    const unsigned char* bits = FrameBits(frame, data->m_nFrameWidth, data->m_nFrameHeight, stride);
    if (!bits) {
        // The bitmap still holds the last good picture.
        ReportDamaged(data->m_nCurrentFrame);
    } else {
        data->m_pFrameBits = bits;
        // Scales the frame into the 256-by-256 DIB section through the memory DC; the section, not
        // the frame, is then read back.
        if (!DrawDibDraw(data->m_hDrawDib, data->m_hMemoryDC, 0, 0, g_nStreamSide, g_nStreamSide,
                         static_cast<const BITMAPINFOHEADER*>(frame), bits, 0, 0, data->m_nFrameWidth,
                         data->m_nFrameHeight, 0))
            std::fputs("DrawDibDraw failed\n", stderr);
    }
    data->m_Picture.resize(size_t(g_nStreamSide) * g_nStreamSide * 3);
    // The DIB section is read back whether or not this frame drew, so a bad frame shows the last
    // picture drawn into it.
    CopySwapped(static_cast<const unsigned char*>(data->m_pBitmapBits), QorDibStride(g_nStreamSide, 24),
                g_nStreamSide, g_nStreamSide, data->m_Picture.data());

    const bool first = !data->m_bStreamTextureMade;
    if (first)
        glGenTextures(1, &data->m_nStreamTexture);
    glBindTexture(GL_TEXTURE_2D, data->m_nStreamTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // Clears any earlier error, so the code printed below belongs to the upload alone.
    glGetError();
    // The first upload allocates the texture; later ones replace its contents in place at the same
    // size.
    if (first)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, g_nStreamSide, g_nStreamSide, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     data->m_Picture.data());
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, g_nStreamSide, g_nStreamSide, GL_RGB, GL_UNSIGNED_BYTE,
                        data->m_Picture.data());
    std::printf("Error code = 0x%x\n", glGetError());
    std::fflush(stdout);
    data->m_bStreamTextureMade = true;
}
