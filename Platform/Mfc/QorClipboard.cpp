// The clipboard's blocks kept in the process and published through the
// toolkit's clipboard when it runs.
#include "QorClipboard.h"

#include "QorDibImage.h"
#include "QorToolkit.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/image.h>

#include <cstdint>
#include <cstring>
#include <map>

namespace {

// Only one open at a time; the owner window passed to OpenClipboard is not kept.
bool g_bOpen = false;
// The clipboard owns these blocks; a block is freed when replaced by another handle or when the
// clipboard is emptied.
std::map<UINT, HANDLE> g_Data;

void FreeAll()
{
    for (auto& entry : g_Data)
        GlobalFree(entry.second);
    g_Data.clear();
}

} // namespace

// A packed DIB (header, pixels bottom-up, rows padded to four bytes) of 24
// or 32 bits as a toolkit image; false for anything else.
bool QorDibBlockToImage(HANDLE block, wxImage& image)
{
    // The header is 40 bytes, read as BITMAPINFOHEADER: width at offset 4, height at 8, bit count
    // at 14.
    const size_t size = GlobalSize(block);
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
    if (!bytes || size < 40) {
        GlobalUnlock(block);
        return false;
    }
    int32_t width, height;
    uint16_t bits;
    std::memcpy(&width, bytes + 4, 4);
    std::memcpy(&height, bytes + 8, 4);
    std::memcpy(&bits, bytes + 14, 2);
    const size_t pixelBytes = bits / 8u;
    // A negative (top-down) height is rejected, as are 16-bit and palette DIBs.
    bool ok = width > 0 && height > 0 && width <= 32767 && height <= 32767 && (bits == 24 || bits == 32);
    // Rows are padded to four bytes, e.g. width 3 at 24 bits gives 9 bytes, rounded up to a stride
    // of 12.
    const size_t stride = ok ? (static_cast<size_t>(width) * pixelBytes + 3u) / 4u * 4u : 0;
    ok = ok && size >= 40 + stride * static_cast<size_t>(height);
    if (ok) {
        image.Create(width, height, false);
        for (int y = 0; y < height; ++y) {
            // Rows are stored bottom-up, so image row y comes from stored row height-1-y.
            const uint8_t* row = bytes + 40 + stride * static_cast<size_t>(height - 1 - y);
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = row + static_cast<size_t>(x) * pixelBytes;
                // Pixels are stored blue, green, red; a 32-bit pixel's fourth byte is ignored.
                image.SetRGB(x, y, p[2], p[1], p[0]);
            }
        }
    }
    GlobalUnlock(block);
    return ok;
}

namespace {

// Runs only while the toolkit is up. CF_TEXT and CF_DIB go into one composite object; other
// formats stay in this process only.
void Publish()
{
    if (!QorToolkitRunning() || !wxTheClipboard || !wxTheClipboard->Open())
        return;
    auto* composite = new wxDataObjectComposite();
    bool any = false;
    auto text = g_Data.find(CF_TEXT);
    if (text != g_Data.end()) {
        const char* chars = static_cast<const char*>(GlobalLock(text->second));
        size_t size = GlobalSize(text->second);
        if (chars)
            composite->Add(new wxTextDataObject(wxString::FromUTF8(chars, strnlen(chars, size))));
        GlobalUnlock(text->second);
        any = chars != nullptr;
    }
    auto dib = g_Data.find(CF_DIB);
    wxImage image;
    if (dib != g_Data.end() && QorDibBlockToImage(dib->second, image)) {
        composite->Add(new wxBitmapDataObject(wxBitmap(image)));
        any = true;
    }
    // SetData takes ownership of the composite; otherwise it is deleted here.
    if (any)
        wxTheClipboard->SetData(composite);
    else
        delete composite;
    wxTheClipboard->Close();
}

} // namespace

BOOL OpenClipboard(HWND)
{
    if (g_bOpen)
        return FALSE;
    g_bOpen = true;
    return TRUE;
}

BOOL CloseClipboard()
{
    if (!g_bOpen)
        return FALSE;
    g_bOpen = false;
    // Data reaches other programs only at close.
    Publish();
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!g_bOpen)
        return FALSE;
    FreeAll();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    // Null or empty blocks, or a closed clipboard, are refused and nullptr is returned, so the
    // caller still owns the block.
    if (!g_bOpen || !data || GlobalSize(data) == 0)
        return nullptr;
    auto found = g_Data.find(format);
    // Setting the same handle again doesn't free it.
    if (found != g_Data.end() && found->second != data)
        GlobalFree(found->second);
    g_Data[format] = data;
    return data;
}

// Works whether or not the clipboard is open.
HANDLE GetClipboardData(UINT format)
{
    auto found = g_Data.find(format);
    return found == g_Data.end() ? nullptr : found->second;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    return g_Data.count(format) ? TRUE : FALSE;
}
