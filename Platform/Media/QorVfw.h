// Video-stream calls in Windows shape: the first video stream of an AVI
// file, its information and length, frames decoded to packed 24-bit DIBs, and
// DrawDib stretching a DIB into the bitmap selected in a memory DC.
#ifndef QOR_VFW_H
#define QOR_VFW_H

#include "QorGdiMemory.h"
#include "QorWin32Gdi.h"

#include <cstdint>

typedef int32_t HRESULT;
typedef uint32_t ULONG;
typedef DWORD FOURCC;

struct QorAviStreamHandle;
typedef QorAviStreamHandle* PAVISTREAM;
struct QorGetFrameHandle;
typedef QorGetFrameHandle* PGETFRAME;
struct QorDrawDibHandle;
typedef QorDrawDibHandle* HDRAWDIB;
struct CLSID;

#define mmioFOURCC(a, b, c, d)                                                                     \
    ((DWORD)(BYTE)(a) | ((DWORD)(BYTE)(b) << 8) | ((DWORD)(BYTE)(c) << 16) | ((DWORD)(BYTE)(d) << 24))
#define streamtypeVIDEO mmioFOURCC('v', 'i', 'd', 's')

#define OF_READ 0x0000u
#define OF_SHARE_DENY_WRITE 0x0020u

// Results of the stream calls.
#define AVIERR_OK 0
#define AVIERR_UNSUPPORTED ((HRESULT)0x80044065)
#define AVIERR_BADFORMAT ((HRESULT)0x80044066)
#define AVIERR_MEMORY ((HRESULT)0x80044067)
#define AVIERR_NODATA ((HRESULT)0x80044071)
#define AVIERR_BADPARAM ((HRESULT)0x80044072)
#define AVIERR_FILEREAD ((HRESULT)0x8004406D)
#define AVIERR_FILEOPEN ((HRESULT)0x8004406F)
#define AVIERR_NOCOMPRESSOR ((HRESULT)0x80044069)

struct AVISTREAMINFOA {
    DWORD fccType;
    DWORD fccHandler;
    DWORD dwFlags;
    DWORD dwCaps;
    WORD wPriority;
    WORD wLanguage;
    DWORD dwScale;
    DWORD dwRate; // dwRate / dwScale frames a second
    DWORD dwStart;
    DWORD dwLength; // frames whose data lies in the file
    DWORD dwInitialFrames;
    DWORD dwSuggestedBufferSize;
    DWORD dwQuality;
    DWORD dwSampleSize;
    RECT rcFrame; // the decoder's picture size
    DWORD dwEditCount;
    DWORD dwFormatChangeCount;
    char szName[64];
};

// Counted like the system's: every AVIFileInit wants an AVIFileExit.
void AVIFileInit();
void AVIFileExit();

// Opens stream `index` (0 = the first) of type fccType (only streamtypeVIDEO)
// of an AVI file, read-only (mode OF_READ), handler null. The name goes
// through the path resolver; only the AVI demuxer reads it, from a plain
// file. Refused: a missing or unreadable file, not AVI, no such stream, a
// picture size outside 1 .. 16384. *stream is null on failure.
HRESULT AVIStreamOpenFromFileA(PAVISTREAM* stream, const char* file, DWORD fccType, LONG index, UINT mode,
                               CLSID* handler);
HRESULT AVIStreamInfoA(PAVISTREAM stream, AVISTREAMINFOA* info, LONG size);
// Frames of the stream; -1 for a null or released stream.
LONG AVIStreamLength(PAVISTREAM stream);
// The number of handles still held on the stream (0 frees it).
ULONG AVIStreamRelease(PAVISTREAM stream);
ULONG AVIStreamAddRef(PAVISTREAM stream);

// A frame reader giving packed DIBs of 24 bits, BI_RGB, rows bottom first
// padded to 4 bytes, no colour table. wanted null or 24-bit BI_RGB (of the
// stream's size or 0 x 0); null when no decoder exists or one will not open.
PGETFRAME AVIStreamGetFrameOpen(PAVISTREAM stream, const BITMAPINFOHEADER* wanted);
// Frame pos as a packed DIB that stays valid until the next call on the
// reader; null for a frame out of range or one that cannot be decoded.
void* AVIStreamGetFrame(PGETFRAME reader, LONG pos);
HRESULT AVIStreamGetFrameClose(PGETFRAME reader);

// Flags of DrawDibDraw (accepted, without effect here).
#define DDF_SAME_HDC 0x0004u
#define DDF_SAME_DRAW 0x0008u

HDRAWDIB DrawDibOpen();
BOOL DrawDibClose(HDRAWDIB drawing);
// Stretches the source rectangle of a DIB (8 bits with its colour table, 24
// or 32 bits, BI_RGB; bits null means they follow the header and table) to
// the destination rectangle of the 24- or 32-bit bitmap selected into a
// memory DC, sample by nearest pixel. Rectangles are in picture coordinates,
// top row 0; -1 for a destination or source size means the source's own.
// The destination is clipped to the bitmap; a source rectangle outside the
// picture, or any other bad argument, gives FALSE.
BOOL DrawDibDraw(HDRAWDIB drawing, HDC dc, int xDst, int yDst, int dxDst, int dyDst,
                 const BITMAPINFOHEADER* header, const void* bits, int xSrc, int ySrc, int dxSrc,
                 int dySrc, UINT flags);

#endif
