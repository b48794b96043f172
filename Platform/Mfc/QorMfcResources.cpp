// The registry of resource modules and the lookups through the chain.
// Plain data: nothing here needs the toolkit or a display.
#include "QorMfcResources.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// A registered module: its name plus every table set registered under that name, in registration
// order.
struct SQorModule {
    std::string m_sName;
    std::vector<SQorResourceModule> m_Tables;
};

// Shared by all calls and guarded by m_Mutex. m_hCurrent is the module searched first when a
// lookup names none.
struct SRegistry {
    std::mutex m_Mutex;
    std::vector<std::unique_ptr<SQorModule>> m_Modules;
    HINSTANCE m_hCurrent = nullptr;
};

SRegistry& Registry()
{
    // Created once and never deleted, so it stays usable during static destruction.
    static auto* registry = new SRegistry();
    return *registry;
}

SQorModule* ModuleOf(SRegistry& registry, HINSTANCE handle)
{
    // A module's HINSTANCE is the address of its SQorModule, as QorRegisterResources returns it.
    // Unknown or null handles give null.
    for (auto& module : registry.m_Modules)
        if (module.get() == handle)
            return module.get();
    return nullptr;
}

// The registry lock is held for the whole search, including lookIn. Given a module, only that
// module is searched. Otherwise the current module goes first, then every module in registration
// order. Within a module, table sets go in registration order, the first hit wins and found
// receives its module.
template <class T, class F> const T* Search(HINSTANCE module, HINSTANCE* found, F lookIn)
{
    SRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.m_Mutex);
    auto look = [&](SQorModule* candidate) -> const T* {
        for (const SQorResourceModule& tables : candidate->m_Tables)
            if (const T* hit = lookIn(tables)) {
                if (found)
                    *found = candidate;
                return hit;
            }
        return nullptr;
    };
    // A named but unregistered module finds nothing rather than falling back to the others.
    if (module) {
        SQorModule* only = ModuleOf(registry, module);
        return only ? look(only) : nullptr;
    }
    if (SQorModule* current = ModuleOf(registry, registry.m_hCurrent))
        if (const T* hit = look(current))
            return hit;
    for (auto& candidate : registry.m_Modules)
        if (const T* hit = look(candidate.get()))
            return hit;
    return nullptr;
}

const SQorPictureResource* FindPicture(const SQorPictureResource* table, size_t count, UINT id)
{
    // A linear scan where the first match wins; a null table finds nothing.
    for (size_t i = 0; table && i < count; ++i)
        if (table[i].m_nId == id)
            return &table[i];
    return nullptr;
}

// A resource name as a number: MAKEINTRESOURCEA values and "#123"; -1 otherwise.
long NumberOf(const char* name)
{
    if (!name)
        return -1;
    // MAKEINTRESOURCEA(5) gives 5.
    if (IS_INTRESOURCE(name))
        return static_cast<long>(reinterpret_cast<uintptr_t>(name));
    // A bare "#" or any name without a leading '#' fails.
    if (name[0] != '#' || name[1] == '\0')
        return -1;
    char* end = nullptr;
    long value = std::strtol(name + 1, &end, 10);
    // "#123" gives 123. "#12a", "#-1" and "#70000" each give -1, because the whole rest must parse
    // as a number from 0 to 0xFFFF.
    return (*end == '\0' && value >= 0 && value <= 0xFFFF) ? value : -1;
}

HBITMAP BitmapFromPixels(const SQorPictureResource& picture, int width, int height)
{
    // A width or height of zero or less means the picture's own.
    if (width <= 0)
        width = picture.m_nWidth;
    if (height <= 0)
        height = picture.m_nHeight;
    HBITMAP made = CreateBitmap(width, height, 1, 32, nullptr);
    if (!made)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture.m_nWidth;
    // The negative height marks the pixels as top-down, so the first row of m_pPixels is the top
    // row.
    info.bmiHeader.biHeight = -picture.m_nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, made);
    // Stretches the whole picture over the target, so a 16x16 picture asked for at 32x32 is drawn
    // twice as large.
    StretchDIBits(dc, 0, 0, width, height, 0, 0, picture.m_nWidth, picture.m_nHeight, picture.m_pPixels, &info,
                  DIB_RGB_COLORS, SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);
    return made;
}

HICON IconFromPixels(const SQorPictureResource& picture, int width, int height, bool icon)
{
    // The pixels are used directly when each requested dimension is unset or already equal to the
    // picture's.
    if ((width <= 0 || width == picture.m_nWidth) && (height <= 0 || height == picture.m_nHeight))
        return QorCreateIconFromPixels(picture.m_nWidth, picture.m_nHeight, picture.m_pPixels, picture.m_nHotX,
                                       picture.m_nHotY, icon);
    // Another size: the nearest pixel of the drawn picture.
    std::vector<uint32_t> scaled(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Nearest neighbour: for a 32x32 picture asked for at 16x16, target pixel (5, 3) takes source
    // pixel (10, 6).
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            scaled[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                picture.m_pPixels[static_cast<size_t>(y * picture.m_nHeight / height) * static_cast<size_t>(picture.m_nWidth) +
                                  static_cast<size_t>(x * picture.m_nWidth / width)];
    // The hot spot scales the same way, so 8 becomes 8 * 16 / 32 = 4.
    return QorCreateIconFromPixels(width, height, scaled.data(), picture.m_nHotX * width / picture.m_nWidth,
                                   picture.m_nHotY * height / picture.m_nHeight, icon);
}

// Installed below at static initialization. It searches with no module, so the current module is
// tried first and then all of them.
bool StringLoader(UINT id, std::string& text)
{
    const char* found = QorFindString(nullptr, id);
    if (!found)
        return false;
    text = found;
    return true;
}

// CString::LoadString reads the same tables.
const bool g_bStringLoaderSet = (QorSetStringLoader(StringLoader), true);

} // namespace

HINSTANCE QorRegisterResources(const SQorResourceModule& module)
{
    SRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.m_Mutex);
    // A null name is read as an empty one. A later registration under an existing name adds its
    // tables to that module and returns the same handle.
    std::string name = module.m_pszName ? module.m_pszName : "";
    for (auto& existing : registry.m_Modules)
        if (existing->m_sName == name) {
            existing->m_Tables.push_back(module);
            return existing.get();
        }
    auto made = std::make_unique<SQorModule>();
    made->m_sName = name;
    made->m_Tables.push_back(module);
    // Each record lives behind a unique_ptr, so its address and handle stay fixed as the vector
    // grows.
    registry.m_Modules.push_back(std::move(made));
    return registry.m_Modules.back().get();
}

HINSTANCE QorFindResourceModule(const char* name)
{
    SRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.m_Mutex);
    std::string wanted = name ? name : "";
    for (auto& existing : registry.m_Modules)
        if (existing->m_sName == wanted)
            return existing.get();
    return nullptr;
}

HINSTANCE QorProgramModule()
{
    // Registered once, on the first call, and the same handle is returned on every later call.
    static HINSTANCE s_Program = [] {
        SQorResourceModule empty;
        empty.m_pszName = "";
        return QorRegisterResources(empty);
    }();
    return s_Program;
}

HINSTANCE QorGetResourceHandle()
{
    SRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.m_Mutex);
    return registry.m_hCurrent;
}

void QorSetResourceHandle(HINSTANCE module)
{
    SRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.m_Mutex);
    // Not checked against the registry. An unregistered handle only makes unnamed lookups skip the
    // current-module step.
    registry.m_hCurrent = module;
}

const SQorDialogTemplate* QorFindDialogTemplate(HINSTANCE module, UINT id, HINSTANCE* found)
{
    return Search<SQorDialogTemplate>(module, found, [id](const SQorResourceModule& tables) -> const SQorDialogTemplate* {
        for (size_t i = 0; tables.m_ppDialogs && i < tables.m_nDialogs; ++i)
            if (tables.m_ppDialogs[i] && tables.m_ppDialogs[i]->m_nId == id)
                return tables.m_ppDialogs[i];
        return nullptr;
    });
}

const SQorDialogTemplate* QorFindDialogTemplateByName(HINSTANCE module, const char* name, HINSTANCE* found)
{
    if (!name)
        return nullptr;
    if (IS_INTRESOURCE(name))
        return QorFindDialogTemplate(module, static_cast<UINT>(reinterpret_cast<uintptr_t>(name)), found);
    // A "#" name is read as a decimal id and searched like a numeric one.
    if (name[0] == '#')
        return QorFindDialogTemplate(module, static_cast<UINT>(std::strtoul(name + 1, nullptr, 10)), found);
    std::string wanted(name);
    // Otherwise the name is matched case-insensitively, and null or unnamed entries are skipped.
    return Search<SQorDialogTemplate>(module, found, [&wanted](const SQorResourceModule& tables) -> const SQorDialogTemplate* {
        for (size_t i = 0; tables.m_ppDialogs && i < tables.m_nDialogs; ++i)
            if (tables.m_ppDialogs[i] && tables.m_ppDialogs[i]->m_pszName &&
                _strcmpi(tables.m_ppDialogs[i]->m_pszName, wanted.c_str()) == 0)
                return tables.m_ppDialogs[i];
        return nullptr;
    });
}

const char* QorFindString(HINSTANCE module, UINT id, HINSTANCE* found)
{
    const SQorStringResource* hit =
        Search<SQorStringResource>(module, found, [id](const SQorResourceModule& tables) -> const SQorStringResource* {
            for (size_t i = 0; tables.m_pStrings && i < tables.m_nStrings; ++i)
                if (tables.m_pStrings[i].m_nId == id)
                    return &tables.m_pStrings[i];
            return nullptr;
        });
    // A string entry with null text reads as "", so a present string can be told apart from a
    // missing one, which gives null.
    return hit ? (hit->m_pszText ? hit->m_pszText : "") : nullptr;
}

const SQorPictureResource* QorFindBitmap(HINSTANCE module, UINT id, HINSTANCE* found)
{
    return Search<SQorPictureResource>(module, found, [id](const SQorResourceModule& tables) {
        return FindPicture(tables.m_pBitmaps, tables.m_nBitmaps, id);
    });
}

const SQorPictureResource* QorFindIcon(HINSTANCE module, UINT id, HINSTANCE* found)
{
    return Search<SQorPictureResource>(module, found, [id](const SQorResourceModule& tables) {
        return FindPicture(tables.m_pIcons, tables.m_nIcons, id);
    });
}

const SQorPictureResource* QorFindCursor(HINSTANCE module, UINT id, HINSTANCE* found)
{
    return Search<SQorPictureResource>(module, found, [id](const SQorResourceModule& tables) {
        return FindPicture(tables.m_pCursors, tables.m_nCursors, id);
    });
}

int LoadStringA(HINSTANCE instance, UINT id, char* buffer, int count)
{
    // Nothing is written when buffer is null or count is not positive.
    if (!buffer || count <= 0)
        return 0;
    const char* text = QorFindString(instance, id);
    if (!text) {
        buffer[0] = '\0';
        return 0;
    }
    // Truncates to count - 1 and always terminates, so "Hello" with count 4 copies "Hel" and
    // returns 3.
    size_t length = std::min(std::strlen(text), static_cast<size_t>(count - 1));
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

HBITMAP LoadBitmapA(HINSTANCE instance, const char* name)
{
    long id = NumberOf(name);
    const SQorPictureResource* picture = id < 0 ? nullptr : QorFindBitmap(instance, static_cast<UINT>(id));
    // A missing picture and one without pixels both fail with ERROR_FILE_NOT_FOUND.
    if (!picture || !picture->m_pPixels) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    // The bitmap keeps the picture's natural size.
    return BitmapFromPixels(*picture, 0, 0);
}

HANDLE LoadImageA(HINSTANCE instance, const char* name, UINT type, int width, int height, UINT flags)
{
    // Files are never read; only registered tables are served.
    if (flags & LR_LOADFROMFILE) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    long id = NumberOf(name);
    if (id < 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    const SQorPictureResource* picture = nullptr;
    switch (type) {
    case IMAGE_BITMAP:
        picture = QorFindBitmap(instance, static_cast<UINT>(id));
        break;
    case IMAGE_ICON:
        picture = QorFindIcon(instance, static_cast<UINT>(id));
        break;
    case IMAGE_CURSOR:
        picture = QorFindCursor(instance, static_cast<UINT>(id));
        break;
    // Other types leave picture null and so fail below.
    default:
        break;
    }
    if (!picture || !picture->m_pPixels) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    if (type == IMAGE_BITMAP)
        return BitmapFromPixels(*picture, width, height);
    // Cursors take the same path with icon set to false, keeping their scaled hot spot.
    return IconFromPixels(*picture, width, height, type == IMAGE_ICON);
}

HMODULE GetModuleHandleA(const char* name)
{
    // A null name asks for the program module, which is registered on first use.
    if (!name)
        return QorProgramModule();
    return QorFindResourceModule(name);
}
