// The off-screen run: a memory DC with a DIB section, a pixel format chosen
// for drawing to bitmaps, a context made current on it, and the frame read
// back from its back buffer into a file.
#include "QorGLToMem.h"

#include "GLPrint.h"
#include "QorWgl.h"
#include "QorWin32.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Process-wide, as one run at a time.
struct SRun {
    // This starts at 32. Each Save stores its bit depth here, so the next Begin builds its DIB and
    // pixel format with the depth of the last save.
    int m_nBits = 32;
    int m_nWidth = 640;
    int m_nHeight = 480;
    HDC m_hDC = nullptr;
    BITMAPINFO m_Info{};
    HBITMAP m_hDib = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    HGLRC m_hRC = nullptr;
    // Holds the frame read back by Save: width × height × bytes per pixel, with no row padding. It
    // is emptied after each save.
    std::vector<unsigned char> m_Pixels;
};

// A function-local static, so every CQorGLToMem object works on the same run, built on first use.
SRun& Run()
{
    static SRun s_Run;
    return s_Run;
}

PIXELFORMATDESCRIPTOR BitmapDescriptor(int bits)
{
    PIXELFORMATDESCRIPTOR d{};
    d.nSize = 40;
    d.nVersion = 1;
    d.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL | PFD_GENERIC_ACCELERATED;
    d.iPixelType = PFD_TYPE_RGBA;
    d.cColorBits = static_cast<BYTE>(bits);
    d.cAccumBits = 32;
    d.cAccumRedBits = d.cAccumGreenBits = d.cAccumBlueBits = d.cAccumAlphaBits = 8;
    d.cDepthBits = 32;
    d.cStencilBits = 8;
    d.iLayerType = PFD_MAIN_PLANE;
    return d;
}

// Order matters here. The old bitmap goes back into the DC before the DIB is deleted, and the
// context is unbound before it is deleted. Every handle is then nulled, so a second call does
// nothing.
void EndRun()
{
    SRun& run = Run();
    if (run.m_hDC && run.m_hOldBitmap)
        SelectObject(run.m_hDC, run.m_hOldBitmap);
    if (run.m_hDib)
        DeleteObject(run.m_hDib);
    if (run.m_hDC)
        DeleteDC(run.m_hDC);
    if (run.m_hRC) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(run.m_hRC);
    }
    run.m_hDC = nullptr;
    run.m_hDib = nullptr;
    run.m_hOldBitmap = nullptr;
    run.m_hRC = nullptr;
}

} // namespace

CQorGLToMem::~CQorGLToMem()
{
    Run().m_Pixels.clear();
    Run().m_Pixels.shrink_to_fit();
}

// A run counts only once its context exists; a Begin that failed at the pixel format leaves this
// false.
bool CQorGLToMem::IsRunning()
{
    return Run().m_hRC != nullptr;
}

bool CQorGLToMem::Begin(int width, int height)
{
    // A run left open is ended first, so its DC and context do not leak.
    if (Run().m_hDC || Run().m_hRC)
        EndRun();
    SRun& run = Run();
    // The size is checked after the old run is ended, so a bad size still leaves no run open.
    if (width < 1 || height < 1) {
        std::fprintf(stderr, "CQorGLToMem: no run of %d x %d\n", width, height);
        return false;
    }
    run.m_nWidth = width;
    run.m_nHeight = height;
    run.m_hDC = CreateCompatibleDC(nullptr);
    std::memset(&run.m_Info, 0, sizeof(run.m_Info));
    BITMAPINFOHEADER& header = run.m_Info.bmiHeader;
    header.biSize = 40;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(run.m_nBits);
    header.biCompression = BI_RGB;
    // The image size is the padded row length from CGLPrint::PaddedRow times the height.
    header.biSizeImage = static_cast<DWORD>(CGLPrint::PaddedRow(width, run.m_nBits) * static_cast<size_t>(height));
    void* bits = nullptr;
    // Each step runs only if the step before it produced a handle. The bitmap that was selected
    // before is kept so EndRun can put it back.
    run.m_hDib = run.m_hDC ? CreateDIBSection(run.m_hDC, &run.m_Info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (run.m_hDib)
        run.m_hOldBitmap = SelectObject(run.m_hDC, run.m_hDib);
    PIXELFORMATDESCRIPTOR descriptor = BitmapDescriptor(run.m_nBits);
    int format = run.m_hDC ? ChoosePixelFormat(run.m_hDC, &descriptor) : 0;
    // On failure the DC and DIB stay in the run; the next Begin or Save ends them.
    if (format == 0 || !SetPixelFormat(run.m_hDC, format, &descriptor)) {
        std::fputs("CQorGLToMem: no pixel format for the memory DC\n", stderr);
        return false;
    }
    run.m_hRC = wglCreateContext(run.m_hDC);
    if (!run.m_hRC || !wglMakeCurrent(run.m_hDC, run.m_hRC)) {
        std::fputs("CQorGLToMem: no context for the memory DC\n", stderr);
        return false;
    }
    // The context stays current after Begin, and the caller draws with it before saving.
    glViewport(0, 0, width, height);
    return true;
}

bool CQorGLToMem::Save(const std::string& file, int bits, bool bmp)
{
    SRun& run = Run();
    run.m_Pixels.clear();
    if (!run.m_hRC) {
        std::fputs("CQorGLToMem: nothing was rendered, no file written\n", stderr);
        EndRun();
        return false;
    }
    run.m_nBits = bits;
    // 24 bits give 3 bytes per pixel and 32 give 4; for example, a 640 × 480 frame at 24 bits
    // needs 921,600 bytes.
    const int bytes = bits / 8;
    run.m_Pixels.resize(static_cast<size_t>(run.m_nWidth) * static_cast<size_t>(run.m_nHeight) *
                        static_cast<size_t>(bytes));
    // Rendering is finished before the read. Pack alignment 1 keeps the rows tight so they match
    // the buffer size. GL_BGR and GL_BGRA give the blue-first byte order that BMP and Targa store,
    // and rows arrive bottom row first.
    glFinish();
    glFlush();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, run.m_nWidth, run.m_nHeight, bits == 32 ? GL_BGRA : GL_BGR, GL_UNSIGNED_BYTE,
                 run.m_Pixels.data());
    bool written = false;
    std::FILE* out = std::fopen(QorResolvePath(file).c_str(), "wb");
    if (out) {
        if (bmp) {
            BITMAPFILEHEADER fileHeader = CGLPrint::GetBMPFileHdr(run.m_nWidth, run.m_nHeight, bits);
            BITMAPINFOHEADER info = CGLPrint::GetBMPInfoHdr(run.m_nWidth, run.m_nHeight, bits);
            // This writer leaves the image size 0 and says 100 pixels a metre.
            info.biSizeImage = 0;
            info.biXPelsPerMeter = 100;
            info.biYPelsPerMeter = 100;
            // The 14-byte file header and the 40-byte info header are copied into one 54-byte
            // block and written together.
            unsigned char header[54];
            std::memcpy(header, &fileHeader, 14);
            std::memcpy(header + 14, &info, 40);
            written = std::fwrite(header, 1, 54, out) == 54;
            const size_t packed = static_cast<size_t>(run.m_nWidth) * static_cast<size_t>(bytes);
            // Each packed row is copied into a zero-filled buffer of the padded length, so any
            // padding bytes stay zero. The loop stops at the first short write.
            std::vector<unsigned char> row(CGLPrint::PaddedRow(run.m_nWidth, bits), 0);
            for (int y = 0; written && y < run.m_nHeight; ++y) {
                std::memcpy(row.data(), run.m_Pixels.data() + packed * static_cast<size_t>(y), packed);
                written = std::fwrite(row.data(), 1, row.size(), out) == row.size();
            }
        } else {
            std::unique_ptr<unsigned char[]> header(CGLPrint::GetTGAFileHdr(run.m_nWidth, run.m_nHeight, bits));
            // Targa keeps width and height in 16 bits, so larger frames write nothing. Rows go out
            // unpadded after the 18-byte header.
            written = run.m_nWidth <= 65535 && run.m_nHeight <= 65535 && std::fwrite(header.get(), 1, 18, out) == 18 &&
                      std::fwrite(run.m_Pixels.data(), 1, run.m_Pixels.size(), out) == run.m_Pixels.size();
        }
        std::fclose(out);
    }
    run.m_Pixels.clear();
    // Every save ends the run, whether written or not, so Begin must run again before the next
    // frame.
    EndRun();
    return written;
}

bool CQorGLToMem::SaveBMP24(std::string file) { return Save(file, 24, true); }
bool CQorGLToMem::SaveBMP32(std::string file) { return Save(file, 32, true); }
bool CQorGLToMem::SaveTGA24(std::string file) { return Save(file, 24, false); }
bool CQorGLToMem::SaveTGA32(std::string file) { return Save(file, 32, false); }
