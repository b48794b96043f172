// Memory device contexts and bitmaps in plain memory, needing no display:
// CreateCompatibleDC, CreateDIBSection, CreateCompatibleBitmap, selecting,
// deleting and describing bitmaps. Window layers draw into the selected
// bitmap through QorGetSelectedBitmap.
#ifndef QOR_GDI_MEMORY_H
#define QOR_GDI_MEMORY_H

#include "QorWin32Gdi.h"

#include <cstddef>
#include <cstdint>

typedef uint16_t WORD;
struct QorBitmapHandle;
typedef QorBitmapHandle* HBITMAP;

#define BI_RGB 0u
#define DIB_RGB_COLORS 0u
#define DIB_PAL_COLORS 1u

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // > 0 rows bottom first, < 0 top first
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits; // a DIB section's bits; null for other bitmaps
};

struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
};

// Bytes of one DIB row: bits a pixel times width, padded to 4 bytes; 0 when
// the width or depth is out of range.
size_t QorDibStride(LONG width, WORD bitCount);

// A memory DC compatible with the screen (dc null), a context's DC or
// another memory DC. It starts with a 1 x 1 one-bit stock bitmap selected,
// as every memory DC does; null (last error set) for an unknown dc.
HDC CreateCompatibleDC(HDC dc);
// Frees a memory DC; its selected bitmap stays alive and becomes free to
// select elsewhere. FALSE for a handle that is no memory DC.
BOOL DeleteDC(HDC dc);

// A DIB section of 1, 4, 8, 16, 24 or 32 bits, BI_RGB, DIB_RGB_COLORS, in
// memory of ours (section must be null), zero-filled. Sides 1 .. 32768 and
// at most 1 GiB of bits. *bits receives the bits (null on failure).
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
// A 32-bit bitmap of the given sides for a memory DC; zero sides give the
// stock 1 x 1 bitmap.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);

// Drawing here is never batched.
BOOL GdiFlush();

// A bitmap's pixels as a window layer reads or draws them.
struct SQorBitmapBits {
    int m_nWidth = 0;
    int m_nHeight = 0;      // always positive
    bool m_bTopDown = false; // rows top first (a DIB section made with a negative height)
    int m_nBitCount = 0;
    size_t m_uStride = 0;    // bytes a row, padded to 4
    uint8_t* m_pBits = nullptr;
    const RGBQUAD* m_pColors = nullptr; // colour table of 1-, 4- and 8-bit bitmaps
    int m_nColors = 0;
};

// Whether the handle is a live memory DC of ours.
bool QorIsMemoryDC(HDC dc);
// The bitmap selected into a memory DC; false for any other handle.
bool QorGetSelectedBitmap(HDC dc, SQorBitmapBits& out);
// A bitmap's pixels; false when the handle is no live bitmap.
bool QorGetBitmapBits(HGDIOBJ bitmap, SQorBitmapBits& out);

// Hooks for the GDI object calls: each returns false when the handles are
// not memory DCs or bitmaps of ours and the caller goes on with fonts.
// A font selected into a memory DC is kept by it (the previous one comes back).
bool QorGdiMemorySelect(HDC dc, HGDIOBJ object, HGDIOBJ& previous);
bool QorGdiMemoryDelete(HGDIOBJ object, BOOL& result);
bool QorGdiMemoryGetObject(HGDIOBJ object, int bytes, void* out, int& result);
// The font selected into a memory DC (null for its default font).
bool QorGetMemoryDCFont(HDC dc, HGDIOBJ& font);
// A deleted font falls back to the default in every memory DC holding it.
void QorGdiMemoryForgetFont(HGDIOBJ font);

#endif
