// CGLPrint: the finished OpenGL frame read back (optionally rescaled),
// written as BMP or Targa, put on the clipboard as a device-independent
// bitmap, and printed through the page set-up and print dialogs, on the
// calling thread or on a print thread of its own.
#ifndef QOR_GL_PRINT_H
#define QOR_GL_PRINT_H

#include "QorGdi.h"
#include "QorOleData.h"

#include <cstdint>
#include <string>

#pragma pack(push, 2)
struct BITMAPFILEHEADER {
    uint16_t bfType;
    uint32_t bfSize;
    uint16_t bfReserved1;
    uint16_t bfReserved2;
    uint32_t bfOffBits;
};
#pragma pack(pop)

struct SGLPrintImpl;

class CGLPrint {
public:
    struct SImageInfo {
        int32_t m_nWidth = 0;
        int32_t m_nHeight = 0;
        int32_t m_nBitsPerPixel = 0;
        int32_t m_nBytes = 0;
    };

    CGLPrint();
    virtual ~CGLPrint();
    CGLPrint(const CGLPrint&) = delete;
    CGLPrint& operator=(const CGLPrint&) = delete;

    // Packed rows, bottom first, BGR or BGRA; null when nothing could be read.
    unsigned char* ReadOpenGL_Buffer(SImageInfo& info, int width, int height, int bits);
    // A movable block with a packed DIB (header and padded rows).
    HGLOBAL ReadOpenGL_Handle(SImageInfo& info, int width, int height, int bits);
    // Bilinear two-pass rescaling of 32-bit pixels; false for sizes outside 1..32767.
    static bool Scale(unsigned char* source, unsigned char* result, short sourceWidth, short sourceHeight,
                      short resultWidth, short resultHeight);

    bool SaveTGA24(std::string file, int width, int height);
    bool SaveTGA32(std::string file, int width, int height);
    bool SaveBMP24(std::string file, int width, int height);
    bool SaveBMP32(std::string file, int width, int height);
    bool BMPSave(std::string file, SImageInfo info, unsigned char* pixels);
    bool BMPSave(std::string file, SImageInfo info, void* dib);
    bool SaveJPEG24(std::string file, int width, int height);
    bool JPEGSave(std::string file, SImageInfo info, unsigned char* pixels);

    static BITMAPFILEHEADER GetBMPFileHdr(int width, int height, int bits);
    static BITMAPFILEHEADER GetBMPFileHdr(SImageInfo info);
    static BITMAPINFOHEADER GetBMPInfoHdr(int width, int height, int bits);
    static BITMAPINFOHEADER GetBMPInfoHdr(SImageInfo info);
    // A new 18-byte header; the caller frees it with delete[].
    static unsigned char* GetTGAFileHdr(int width, int height, int bits);
    static unsigned char* GetTGAFileHdr(SImageInfo info);

    bool CopyGLToClipboard(HWND owner, int width, int height, int bits);
    bool CopyGLToClipboardOle(COleDataSource* source, int width, int height, int bits);

    bool RecordImageToPrint();
    bool PrintImageFromRecord(bool threaded, HWND owner);
    bool Print(HWND owner);
    // The snapshot's size (0 without one).
    void GetRecordSize(int& width, int& height) const;

    // Bytes of one padded row.
    static size_t PaddedRow(int width, int bits);

private:
    static void PrintThread(void* job);
    HBITMAP DIBToDDB(void* dib, HDC dc);

    SGLPrintImpl* m_pImpl;
};

// The snapshot's size on paper: the printable width, or the printable
// height when the width would make it taller than the page allows.
void QorFitToPage(int sourceWidth, int sourceHeight, int printableWidth, int printableHeight, int& width, int& height);

#endif
