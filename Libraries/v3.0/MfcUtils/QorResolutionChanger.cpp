// The mode list, switching and its fallbacks; see QorResolutionChanger.h.
// The menu itself is in QorResolutionMenu.cpp, the only part needing windows.
#include "QorResolutionChanger.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// One list entry: the menu text and the numbers used for sorting and switching; the refresh rate
// is kept only in the text.
struct SResolution {
    std::string m_sDescription;
    int32_t m_iWidth;
    int32_t m_iHeight;
    int32_t m_iBits;
};

// Comparisons are made in 64 bits, so a negative argument never matches, where an unsigned
// conversion would wrap.
bool Matches(const DEVMODEA& mode, int width, int height, int bits)
{
    return static_cast<int64_t>(mode.dmBitsPerPel) == bits && static_cast<int64_t>(mode.dmPelsWidth) == width &&
           static_cast<int64_t>(mode.dmPelsHeight) == height;
}

// The mode is taken by value, so setting dmFields never changes the caller's copy between fallback
// attempts.
LONG TryFields(CQorModeSource& source, DEVMODEA mode, DWORD fields)
{
    mode.dmFields = fields;
    return source.ChangeMode(&mode, CDS_FULLSCREEN);
}

} // namespace

// m_pSource is not owned and is never deleted; m_vModes holds one entry per enumerated mode,
// refresh rates included.
struct CQorResolutionChanger::SRecord {
    CQorModeSource* m_pSource;
    std::vector<SResolution> m_vModes;
};

CQorResolutionChanger::CQorResolutionChanger() : CQorResolutionChanger(CQorDisplayModeSource::Instance()) {}

CQorResolutionChanger::CQorResolutionChanger(CQorModeSource& source) : m_pRecord(new SRecord)
{
    m_pRecord->m_pSource = &source;
    DEVMODEA mode;
    for (DWORD i = 0;; ++i) {
        // The structure is zeroed and its size set before each query, so no field from the
        // previous mode carries over.
        std::memset(&mode, 0, sizeof(mode));
        mode.dmSize = static_cast<WORD>(sizeof(mode));
        if (!source.EnumMode(i, mode))
            break;
        char text[128];
        std::snprintf(text, sizeof(text), "%ldx%ldx%ld-bit color (%ld hertz)", static_cast<long>(mode.dmPelsWidth),
                      static_cast<long>(mode.dmPelsHeight), static_cast<long>(mode.dmBitsPerPel),
                      static_cast<long>(mode.dmDisplayFrequency));
        m_pRecord->m_vModes.push_back(SResolution{text, static_cast<int32_t>(mode.dmPelsWidth),
                                                  static_cast<int32_t>(mode.dmPelsHeight),
                                                  static_cast<int32_t>(mode.dmBitsPerPel)});
    }
    // The sort is stable, so modes equal in depth, width and height keep the source's order;
    // 16-bit modes come before 32-bit, and within a depth narrower before wider.
    std::stable_sort(m_pRecord->m_vModes.begin(), m_pRecord->m_vModes.end(),
                     [](const SResolution& a, const SResolution& b) {
                         if (a.m_iBits != b.m_iBits)
                             return a.m_iBits < b.m_iBits;
                         if (a.m_iWidth != b.m_iWidth)
                             return a.m_iWidth < b.m_iWidth;
                         return a.m_iHeight < b.m_iHeight;
                     });
}

CQorResolutionChanger::~CQorResolutionChanger()
{
    RestoreResolution();
    delete m_pRecord;
}

int CQorResolutionChanger::ChangeResolution(int width, int height, int bits, int refresh)
{
    CQorModeSource& source = *m_pRecord->m_pSource;
    // The source's own order: the first mode at the asked rate, else the
    // first of those with the highest rate.
    DEVMODEA mode;
    DEVMODEA chosen;
    bool haveChosen = false;
    for (DWORD i = 0;; ++i) {
        std::memset(&mode, 0, sizeof(mode));
        mode.dmSize = static_cast<WORD>(sizeof(mode));
        if (!source.EnumMode(i, mode))
            break;
        if (!Matches(mode, width, height, bits))
            continue;
        // Example: among 800x600x32 modes at 60, 75 and 72 hertz, asking for 72 chooses 72 at
        // once, while asking for 85 chooses 75, the highest.
        if (static_cast<int64_t>(mode.dmDisplayFrequency) == refresh) {
            chosen = mode;
            haveChosen = true;
            break;
        }
        // The strict comparison keeps the first mode among equal highest rates.
        if (!haveChosen || mode.dmDisplayFrequency > chosen.dmDisplayFrequency) {
            chosen = mode;
            haveChosen = true;
        }
    }
    const DWORD allFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    if (haveChosen) {
        // The first attempt sets all four fields, so it demands the chosen rate too.
        if (TryFields(source, chosen, allFields) == DISP_CHANGE_SUCCESSFUL)
            return 1;
    } else {
        // Without a matching mode, the source's first mode, or a zeroed one if it has none,
        // provides the other fields for the fallbacks.
        std::memset(&chosen, 0, sizeof(chosen));
        chosen.dmSize = static_cast<WORD>(sizeof(chosen));
        if (!source.EnumMode(0, chosen)) {
            std::memset(&chosen, 0, sizeof(chosen));
            chosen.dmSize = static_cast<WORD>(sizeof(chosen));
        }
    }

    // Fallback on the failed (or first) mode's settings, without a rate:
    // all three together, else the depth, then the size.
    chosen.dmBitsPerPel = static_cast<DWORD>(bits);
    chosen.dmPelsWidth = static_cast<DWORD>(width);
    chosen.dmPelsHeight = static_cast<DWORD>(height);
    if (TryFields(source, chosen, DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT) == DISP_CHANGE_SUCCESSFUL)
        return 1;
    // If even the depth alone is refused, the call gives up at once.
    if (TryFields(source, chosen, DM_BITSPERPEL) != DISP_CHANGE_SUCCESSFUL)
        return 0;
    // Once the depth is set, the size is tried on its own; if that fails too, the desktop mode is
    // put back.
    if (TryFields(source, chosen, DM_PELSWIDTH | DM_PELSHEIGHT) == DISP_CHANGE_SUCCESSFUL)
        return 1;
    RestoreResolution();
    return 0;
}

// A null mode with no flags asks the source for the desktop's mode.
void CQorResolutionChanger::RestoreResolution() { m_pRecord->m_pSource->ChangeMode(nullptr, 0); }

int CQorResolutionChanger::GetNumResolutions() { return static_cast<int>(m_pRecord->m_vModes.size()); }

std::string CQorResolutionChanger::GetResolution(int i)
{
    // Out-of-range indexes, negative ones included, give an empty string.
    if (i < 0 || i >= GetNumResolutions())
        return std::string();
    return m_pRecord->m_vModes[static_cast<size_t>(i)].m_sDescription;
}

void CQorResolutionChanger::GetResolutionValues(int i, int& width, int& height, int& bits)
{
    if (i < 0 || i >= GetNumResolutions())
        return;
    const SResolution& mode = m_pRecord->m_vModes[static_cast<size_t>(i)];
    width = mode.m_iWidth;
    height = mode.m_iHeight;
    bits = mode.m_iBits;
}

void CQorResolutionChanger::SetResolution(int i)
{
    int width = 0, height = 0, bits = 0;
    if (i < 0 || i >= GetNumResolutions())
        return;
    GetResolutionValues(i, width, height, bits);
    // A refresh of 0 matches no enumerated rate in practice, so the highest rate for the mode is
    // used.
    ChangeResolution(width, height, bits, 0);
}

std::vector<std::string> QorResolutionMenuItems(CQorResolutionChanger& changer)
{
    std::vector<std::string> items;
    items.push_back("Resolutions>");
    // Zero means "no group open yet", so the first entry never closes a group.
    int currentBits = 0, currentWidth = 0;
    for (int i = 0; i < changer.GetNumResolutions(); ++i) {
        int width = 0, height = 0, bits = 0;
        changer.GetResolutionValues(i, width, height, bits);
        // A change of depth closes both the width submenu and the depth submenu, then resets the
        // width so that the next width opens without an extra "<".
        if (bits != currentBits) {
            if (currentBits != 0) {
                items.push_back("<");
                items.push_back("<");
                currentWidth = 0;
            }
            items.push_back(std::to_string(bits) + "-Bit>");
            currentBits = bits;
        }
        // Grouping is by width alone: a second height at the same width joins the submenu labelled
        // with the first height seen.
        if (width != currentWidth) {
            if (currentWidth != 0)
                items.push_back("<");
            items.push_back(std::to_string(width) + " x " + std::to_string(height) + ">");
            currentWidth = width;
        }
        // Example: 640x480 and 800x600 at 16 bits, then 640x480 at 32, give Resolutions>, 16-Bit>,
        // 640 x 480>, text, <, 800 x 600>, text, <, <, 32-Bit>, 640 x 480>, text.
        items.push_back(changer.GetResolution(i));
    }
    return items;
}
