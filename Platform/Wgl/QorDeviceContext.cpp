// Registry of device contexts by OpenGL context, and the default font.
#include "QorDeviceContext.h"

#include "QorGdiFont.h"
#include "QorGdiState.h"
#include "QorWgl.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

std::mutex g_Mutex;

// Kept for the process: text objects in static storage may still ask for
// their device context while the process ends.
std::map<HGLRC, CQorDeviceContext*>& Registry()
{
    static auto* registry = new std::map<HGLRC, CQorDeviceContext*>();
    return *registry;
}

} // namespace

CQorDeviceContext* CQorDeviceContext::ForContext(HGLRC context)
{
    if (!context)
        return nullptr;
    std::lock_guard<std::mutex> lock(g_Mutex);
    CQorDeviceContext*& dc = Registry()[context];
    if (!dc)
        dc = new CQorDeviceContext(context);
    return dc;
}

CQorDeviceContext* CQorDeviceContext::FromHandle(HDC handle)
{
    if (!handle)
        return nullptr;
    std::lock_guard<std::mutex> lock(g_Mutex);
    for (const auto& entry : Registry()) {
        if (reinterpret_cast<HDC>(entry.second) == handle)
            return entry.second;
    }
    return nullptr;
}

void CQorDeviceContext::ForgetFont(const CQorGdiFont* font)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    for (const auto& entry : Registry()) {
        if (entry.second->m_pFont == font)
            entry.second->m_pFont = nullptr;
    }
}

CQorGdiFont* CQorDeviceContext::GetFontOrDefault()
{
    if (m_pFont)
        return m_pFont;
    // The default font of a fresh device context: Arial at the default size.
    static CQorGdiFont* s_Default = [] {
        LOGFONTA description;
        std::memset(&description, 0, sizeof(description));
        description.lfWeight = FW_NORMAL;
        std::strcpy(description.lfFaceName, "Arial");
        return CQorGdiFont::Create(description);
    }();
    return s_Default;
}

CQorGdiFont* CQorDeviceContext::GlyphListFont(HDC dc, DWORD first, DWORD count, DWORD listBase, bool argumentsValid)
{
    // Window DCs with a context current on them take glyph lists as well.
    if (!QorIsDeviceContext(dc) || !wglGetCurrentContext()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (!argumentsValid || listBase == 0 || first > 255 || count > 256 - first) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    CQorGdiFont* font = QorGdiFontOf(dc);
    if (!font)
        SetLastError(ERROR_FILE_NOT_FOUND);
    return font;
}
