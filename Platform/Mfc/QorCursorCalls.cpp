// Cursor shapes and icons by name: the standard shapes are the toolkit's
// stock cursors, resource cursors and icons come from the resource chain.
#include "QorWinWindows.h"

#include "QorToolkit.h"
#include "QorWindowLayer.h"

#include <wx/cursor.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <map>

namespace {

// Gives the Windows cursor and icon calls handles backed by toolkit cursors. LoadCursorA turns an
// integer id into a shape, either a stock toolkit cursor or a picture found through the resource
// lookup. HandleFor then gives each distinct shape one handle, a one-pixel icon recorded in the
// Shapes map. SetCursor remembers the handle and, while the toolkit runs, looks it up and installs
// the matching stock cursor or a cursor built from the picture's pixels. Standard icons loaded
// without an instance are drawn once and cached.
struct SCursorShape {
    wxStockCursor m_eStock = wxCURSOR_ARROW;
    const SQorPictureResource* m_pPicture = nullptr;
};

// Allocated once and never freed, so the map stays usable for calls made while static objects are
// being destroyed.
std::map<HCURSOR, SCursorShape>& Shapes()
{
    static auto* shapes = new std::map<HCURSOR, SCursorShape>();
    return *shapes;
}

// The handle SetCursor last received, which GetCursor returns; neither it nor the show count is
// tied to a window.
HCURSOR g_hCurrent = nullptr;
int g_nShowCount = 0;

// Any id without a case gives the arrow.
wxStockCursor StockOf(uintptr_t id)
{
    switch (id) {
    case 32513: return wxCURSOR_IBEAM;
    case 32514: return wxCURSOR_WAIT;
    case 32515: return wxCURSOR_CROSS;
    case 32516: return wxCURSOR_ARROW;
    case 32642: return wxCURSOR_SIZENWSE;
    case 32643: return wxCURSOR_SIZENESW;
    case 32644: return wxCURSOR_SIZEWE;
    case 32645: return wxCURSOR_SIZENS;
    case 32646: return wxCURSOR_SIZING;
    case 32648: return wxCURSOR_NO_ENTRY;
    case 32649: return wxCURSOR_HAND;
    case 32650: return wxCURSOR_ARROWWAIT;
    case 32651: return wxCURSOR_QUESTION_ARROW;
    default: return wxCURSOR_ARROW;
    }
}

// A handle for a shape: a one-pixel transparent icon the GDI calls know.
HCURSOR HandleFor(const SCursorShape& shape)
{
    // A linear search over the known handles, so loading the same shape twice returns the same
    // handle and handles can be compared.
    for (auto& entry : Shapes())
        if (entry.second.m_eStock == shape.m_eStock && entry.second.m_pPicture == shape.m_pPicture)
            return entry.first;
    uint32_t pixel = 0;
    HCURSOR made = QorCreateIconFromPixels(1, 1, &pixel, 0, 0, false);
    // If the icon cannot be made, nullptr is returned and nothing is recorded.
    if (made)
        Shapes()[made] = shape;
    return made;
}

} // namespace

HCURSOR LoadCursorA(HINSTANCE instance, const char* name)
{
    // Only integer ids are accepted; a string name fails with ERROR_FILE_NOT_FOUND.
    if (!name || !IS_INTRESOURCE(name)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    SCursorShape shape;
    // An instance, or an id below 32512, means a resource cursor that must exist; otherwise the id
    // picks a stock shape. For example, id 32513 with no instance gives the I-beam.
    if (instance || id < 32512) {
        shape.m_pPicture = QorFindCursor(instance, static_cast<UINT>(id));
        if (!shape.m_pPicture) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return nullptr;
        }
    } else {
        shape.m_eStock = StockOf(id);
    }
    return HandleFor(shape);
}

HICON LoadIconA(HINSTANCE instance, const char* name)
{
    if (!name || !IS_INTRESOURCE(name)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    // A resource icon gets a new handle on every call, unlike the cached standard icons below.
    if (const SQorPictureResource* picture = QorFindIcon(instance, static_cast<UINT>(id)))
        return QorCreateIconFromPixels(picture->m_nWidth, picture->m_nHeight, picture->m_pPixels, 0, 0, true);
    if (!instance && id >= 32512 && id <= 32518) {
        // The standard icons: a plain framed square, the same on every machine.
        static std::map<uintptr_t, HICON> s_Icons;
        // Each standard icon is created once per id and kept for the rest of the run.
        HICON& icon = s_Icons[id];
        if (!icon) {
            uint32_t pixels[32 * 32];
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    pixels[y * 32 + x] = (x == 0 || y == 0 || x == 31 || y == 31) ? 0xFF000000u : 0xFFFFFFFFu;
            icon = QorCreateIconFromPixels(32, 32, pixels, 0, 0, true);
        }
        return icon;
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous = g_hCurrent;
    g_hCurrent = cursor;
    // The handle is recorded before this check, so a cursor set before the toolkit starts is
    // returned by GetCursor but not shown.
    if (!QorToolkitRunning())
        return previous;
    auto found = Shapes().find(cursor);
    // A null or unknown handle puts back the toolkit's default cursor.
    if (!cursor || found == Shapes().end()) {
        wxSetCursor(wxNullCursor);
        return previous;
    }
    if (found->second.m_pPicture) {
        const SQorPictureResource& picture = *found->second.m_pPicture;
        // Unpacks each 32-bit pixel; for example, 0x80FF0000 gives red 255, green 0, blue 0 and
        // alpha 128. The hot spot goes with the image so the cursor points where the picture says.
        wxImage image(picture.m_nWidth, picture.m_nHeight);
        image.InitAlpha();
        for (int y = 0; y < picture.m_nHeight; ++y)
            for (int x = 0; x < picture.m_nWidth; ++x) {
                uint32_t pixel = picture.m_pPixels[y * picture.m_nWidth + x];
                image.SetRGB(x, y, (pixel >> 16) & 0xFFu, (pixel >> 8) & 0xFFu, pixel & 0xFFu);
                image.SetAlpha(x, y, static_cast<unsigned char>((pixel >> 24) & 0xFFu));
            }
        image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, picture.m_nHotX);
        image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, picture.m_nHotY);
        wxSetCursor(wxCursor(image));
    } else {
        wxSetCursor(wxCursor(found->second.m_eStock));
    }
    return previous;
}

void QorResetCursorShape()
{
    if (g_hCurrent && QorToolkitRunning())
        wxSetCursor(wxNullCursor);
    g_hCurrent = nullptr;
}

HCURSOR GetCursor()
{
    return g_hCurrent;
}

int ShowCursor(BOOL show)
{
    // Only counts: show adds 1 and hide subtracts 1, so two hides then one show return -1, and the
    // pointer is never actually hidden.
    g_nShowCount += show ? 1 : -1;
    return g_nShowCount;
}

BOOL ClipCursor(const RECT*)
{
    // Accepts any rectangle, even null, and reports success without limiting the pointer.
    return TRUE;
}
