// GDI object calls: making fonts, selecting, deleting and describing every
// kind of object (pens, brushes and regions here, bitmaps and memory-DC fonts
// in the memory table), device capabilities and text measuring.
#include "QorWgl.h"

#include "QorDeviceContext.h"
#include "QorGdiFont.h"
#include "QorGdiMemory.h"
#include "QorGdiObjects.h"
#include "QorDisplaySettings.h"
#include "QorSystemMetrics.h"
#include "QorGdiState.h"

#include <cstdint>
#include <cstring>

namespace {
const int g_nLogicalDpi = 96;
}

// Returns the font object's own address as the handle, so CQorGdiFont::FromHandle, used by
// SelectObject, DeleteObject and GetObjectA, recognises it through the live-font set. A null
// description gives ERROR_INVALID_PARAMETER. A font that fails to open gives a null handle, with
// the error code left by the font's open step.
HFONT CreateFontIndirectA(const LOGFONTA* description)
{
    if (!description) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return reinterpret_cast<HFONT>(CQorGdiFont::Create(*description));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char* face)
{
    LOGFONTA description;
    // Zeroing first leaves the face name empty when face is null, and gives every field not set
    // below a value of zero.
    std::memset(&description, 0, sizeof(description));
    description.lfHeight = height;
    description.lfWidth = width;
    description.lfEscapement = escapement;
    description.lfOrientation = orientation;
    description.lfWeight = weight;
    // The three style flags become exactly 0 or 1, so any nonzero DWORD counts as set. The fields
    // after them are cut to their low byte.
    description.lfItalic = static_cast<BYTE>(italic != 0);
    description.lfUnderline = static_cast<BYTE>(underline != 0);
    description.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    description.lfCharSet = static_cast<BYTE>(charSet);
    description.lfOutPrecision = static_cast<BYTE>(outPrecision);
    description.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    description.lfQuality = static_cast<BYTE>(quality);
    description.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // At most LF_FACESIZE - 1 characters are copied, so the byte zeroed by the memset above still
    // ends even an over-long name.
    if (face)
        std::strncpy(description.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&description);
}

// Handles are tried in a fixed order: pens and brushes, then regions, then the memory table
// (bitmaps and memory-DC fonts), then fonts on a CQorDeviceContext, then fonts kept in the plain
// DC state. The first kind that matches decides the result, so a handle is never treated as two
// kinds at once.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    {
        // This lock covers only the inner block. It is released before QorGdiMemorySelect and the
        // device-context path run, and the last path takes it again.
        std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
        SQorPen* pen = CQorGdiObjects::FindPen(object);
        SQorBrush* brush = pen ? nullptr : CQorGdiObjects::FindBrush(object);
        if (pen || brush) {
            SQorDCState* state = QorGdiStateOf(dc);
            if (!state) {
                SetLastError(ERROR_INVALID_HANDLE);
                return nullptr;
            }
            HGDIOBJ previous;
            if (pen) {
                // A DC that never had a pen selected reports the stock black pen as the previous
                // one. For brushes the stock white brush plays the same part.
                previous = state->m_hPen ? static_cast<HGDIOBJ>(state->m_hPen) : GetStockObject(BLACK_PEN);
                state->m_hPen = static_cast<HPEN>(object);
            } else {
                previous = state->m_hBrush ? static_cast<HGDIOBJ>(state->m_hBrush) : GetStockObject(WHITE_BRUSH);
                state->m_hBrush = static_cast<HBRUSH>(object);
            }
            return previous;
        }
        if (CQorGdiObjects::FindRegion(object)) {
            // A region is passed on to SelectClipRgn. Its int result (the region kind) comes back
            // packed into the handle instead of a previous object.
            int kind = SelectClipRgn(dc, static_cast<HRGN>(object));
            return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(kind));
        }
    }
    HGDIOBJ previousObject = nullptr;
    // The call returns true only when the memory table owned the object; previousObject then holds
    // the answer, which may be null.
    if (QorGdiMemorySelect(dc, object, previousObject))
        return previousObject;
    CQorGdiFont* font = CQorGdiFont::FromHandle(object);
    if (!font) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Here the returned handle is the previous font object's address, which is null when no font
    // was selected.
    if (CQorDeviceContext* context = CQorDeviceContext::FromHandle(dc)) {
        CQorGdiFont* previous = context->GetSelectedFont();
        context->SetSelectedFont(font);
        return previous;
    }
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    // DCs that have no surface and are not a known device context have no state, so the call fails
    // with ERROR_INVALID_HANDLE.
    SQorDCState* state = QorGetDCSurface(dc) || QorIsDeviceContext(dc) ? QorGdiStateOf(dc) : nullptr;
    if (!state) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    HGDIOBJ previous = state->m_hFont;
    state->m_hFont = reinterpret_cast<HFONT>(object);
    return previous;
}

BOOL DeleteObject(HGDIOBJ object)
{
    // Deletion is tried in the same order of owners that SelectObject uses: the pen, brush and
    // region table, then the memory table, then fonts.
    if (CQorGdiObjects::Delete(object))
        return TRUE;
    BOOL deleted = FALSE;
    // True means the memory table owns the handle; deleted then carries its own result, which can
    // be FALSE.
    if (QorGdiMemoryDelete(object, deleted))
        return deleted;
    CQorGdiFont* font = CQorGdiFont::FromHandle(object);
    if (!font) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Each place that can hold the font is told to forget it before Destroy frees the object.
    CQorDeviceContext::ForgetFont(font);
    QorGdiMemoryForgetFont(font);
    QorGdiForgetFont(font);
    CQorGdiFont::Destroy(font);
    return TRUE;
}

// When out is null the needed size is returned. When bytes is too small, 0 is returned and nothing
// is written. An unknown handle also returns 0, with no error set.
int GetObjectA(HGDIOBJ object, int bytes, void* out)
{
    {
        std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
        if (SQorPen* pen = CQorGdiObjects::FindPen(object)) {
            if (!out)
                return static_cast<int>(sizeof(LOGPEN));
            if (bytes < static_cast<int>(sizeof(LOGPEN)))
                return 0;
            // The pen width goes into the x member of lopnWidth; the y member is always 0.
            LOGPEN description{static_cast<UINT>(pen->m_nStyle), POINT{pen->m_nWidth, 0}, pen->m_crColor};
            std::memcpy(out, &description, sizeof(description));
            return static_cast<int>(sizeof(LOGPEN));
        }
        if (SQorBrush* brush = CQorGdiObjects::FindBrush(object)) {
            if (!out)
                return static_cast<int>(sizeof(LOGBRUSH));
            if (bytes < static_cast<int>(sizeof(LOGBRUSH)))
                return 0;
            LOGBRUSH description{static_cast<UINT>(brush->m_nStyle), brush->m_crColor,
                                 static_cast<uintptr_t>(brush->m_nHatch)};
            std::memcpy(out, &description, sizeof(description));
            return static_cast<int>(sizeof(LOGBRUSH));
        }
    }
    int written = 0;
    // The memory table answers for its own objects, such as bitmaps, and its byte count is
    // returned unchanged.
    if (QorGdiMemoryGetObject(object, bytes, out, written))
        return written;
    CQorGdiFont* font = CQorGdiFont::FromHandle(object);
    if (!font)
        return 0;
    if (!out)
        return static_cast<int>(sizeof(LOGFONTA));
    if (bytes < static_cast<int>(sizeof(LOGFONTA)))
        return 0;
    std::memcpy(out, &font->GetDescription(), sizeof(LOGFONTA));
    return static_cast<int>(sizeof(LOGFONTA));
}

int GetDeviceCaps(HDC dc, int index)
{
    // An unknown DC answers 0 for every index, even the ones with defaults below.
    if (!QorIsDeviceContext(dc))
        return 0;
    if (IQorGdiSurface* surface = QorGetDCSurface(dc)) {
        int answer = surface->DeviceCaps(index);
        // -1 is the surface's way of saying "no answer", so the shared defaults below are used
        // instead.
        if (answer != -1)
            return answer;
    }
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return g_nLogicalDpi;
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case PLANES:
        return 1;
    case BITSPIXEL:
        return QorScreenBitsPerPixel();
    case HORZRES:
        return GetSystemMetrics(SM_CXSCREEN);
    case VERTRES:
        return GetSystemMetrics(SM_CYSCREEN);
    case HORZSIZE:
        // Millimetres are pixels times 25.4 divided by the dpi, written as 254 / 960 so MulDiv
        // stays in integers. For example, 1920 pixels gives 1920 * 254 / 960 = 508.
        return MulDiv(GetSystemMetrics(SM_CXSCREEN), 254, g_nLogicalDpi * 10);
    case VERTSIZE:
        return MulDiv(GetSystemMetrics(SM_CYSCREEN), 254, g_nLogicalDpi * 10);
    case NUMCOLORS:
        // 8 bits per pixel gives 1 << 8 = 256 colours. Deeper screens report -1, as for a
        // non-palette display.
        return QorScreenBitsPerPixel() > 8 ? -1 : 1 << QorScreenBitsPerPixel();
    case RASTERCAPS:
        return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHDIB;
    default:
        return 0;
    }
}

// The width is the sum of the selected font's per-character advances, with no kerning; the height
// is the font's cell height. Length 0 with null text succeeds with cx 0. An unknown DC gives
// ERROR_INVALID_HANDLE, bad arguments give ERROR_INVALID_PARAMETER, and a DC with no font gives
// ERROR_FILE_NOT_FOUND.
BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size)
{
    bool known = QorIsDeviceContext(dc);
    if (!known || !size || length < 0 || (length > 0 && !text)) {
        SetLastError(known ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    CQorGdiFont* font = QorGdiFontOf(dc);
    if (!font) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    long width = 0;
    for (int i = 0; i < length; ++i)
        width += font->GetAdvance(static_cast<unsigned char>(text[i]));
    // A very long string is clamped to INT32_MAX rather than wrapping.
    size->cx = static_cast<LONG>(width > INT32_MAX ? INT32_MAX : width);
    size->cy = font->GetCellHeight();
    return TRUE;
}
