// GDI font calls: making, selecting and deleting font objects, device
// capabilities at 96 dots per inch, and text measuring. Memory DCs and
// bitmaps are handed to their own table first.
#include "QorWgl.h"

#include "QorDeviceContext.h"
#include "QorGdiFont.h"
#include "QorGdiMemory.h"

#include <cstdint>
#include <cstring>

namespace {
const int g_nLogicalDpi = 96;
}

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
    std::memset(&description, 0, sizeof(description));
    description.lfHeight = height;
    description.lfWidth = width;
    description.lfEscapement = escapement;
    description.lfOrientation = orientation;
    description.lfWeight = weight;
    description.lfItalic = static_cast<BYTE>(italic != 0);
    description.lfUnderline = static_cast<BYTE>(underline != 0);
    description.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    description.lfCharSet = static_cast<BYTE>(charSet);
    description.lfOutPrecision = static_cast<BYTE>(outPrecision);
    description.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    description.lfQuality = static_cast<BYTE>(quality);
    description.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (face)
        std::strncpy(description.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&description);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    HGDIOBJ previousObject = nullptr;
    if (QorGdiMemorySelect(dc, object, previousObject))
        return previousObject;
    CQorDeviceContext* context = CQorDeviceContext::FromHandle(dc);
    CQorGdiFont* font = CQorGdiFont::FromHandle(object);
    if (!context || !font) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    CQorGdiFont* previous = context->GetSelectedFont();
    context->SetSelectedFont(font);
    return previous;
}

BOOL DeleteObject(HGDIOBJ object)
{
    BOOL deleted = FALSE;
    if (QorGdiMemoryDelete(object, deleted))
        return deleted;
    CQorGdiFont* font = CQorGdiFont::FromHandle(object);
    if (!font) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    CQorDeviceContext::ForgetFont(font);
    QorGdiMemoryForgetFont(font);
    CQorGdiFont::Destroy(font);
    return TRUE;
}

int GetObjectA(HGDIOBJ object, int bytes, void* out)
{
    int written = 0;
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
    if (!CQorDeviceContext::FromHandle(dc) && !QorIsMemoryDC(dc))
        return 0;
    if (index == LOGPIXELSX || index == LOGPIXELSY)
        return g_nLogicalDpi;
    return 0;
}

BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size)
{
    CQorDeviceContext* context = CQorDeviceContext::FromHandle(dc);
    if (!context || !size || length < 0 || (length > 0 && !text)) {
        SetLastError(context ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    CQorGdiFont* font = context->GetFontOrDefault();
    if (!font) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    long width = 0;
    for (int i = 0; i < length; ++i)
        width += font->GetAdvance(static_cast<unsigned char>(text[i]));
    size->cx = static_cast<LONG>(width > INT32_MAX ? INT32_MAX : width);
    size->cy = font->GetCellHeight();
    return TRUE;
}
