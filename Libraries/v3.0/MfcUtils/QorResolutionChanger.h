// CQorResolutionChanger: the display modes of the primary display, sorted
// by depth, width and height; switching to a width, height and depth with a
// preferred refresh rate (and its fallbacks); a nested popup menu of the
// modes; and the desktop's mode put back on request and on destruction.
// Everything but PopupResolutions builds without a window system, so a host
// can compile these sources in with a mode source of its own.
#ifndef QOR_RESOLUTION_CHANGER_H
#define QOR_RESOLUTION_CHANGER_H

#include "QorModeSource.h"
#include "QorWin32Gui.h"

#include <string>
#include <vector>

class CQorResolutionChanger {
public:
    // Builds the mode list from the Win32 layer's modes; changes nothing.
    CQorResolutionChanger();
    // The same on source, which must outlive the changer.
    explicit CQorResolutionChanger(CQorModeSource& source);
    // Puts back the desktop's mode, then frees the list.
    ~CQorResolutionChanger();
    CQorResolutionChanger(const CQorResolutionChanger&) = delete;
    CQorResolutionChanger& operator=(const CQorResolutionChanger&) = delete;

    // 1 when the display was switched, 0 when not.
    int ChangeResolution(int width, int height, int bits, int refresh);
    void RestoreResolution();
    int GetNumResolutions();
    // "" for an index outside the list.
    std::string GetResolution(int i);
    // Leaves the numbers unchanged for an index outside the list.
    void GetResolutionValues(int i, int& width, int& height, int& bits);
    void SetResolution(int i);
    // The menu of modes at the cursor; switches to the chosen one. Always 0.
    int PopupResolutions(HWND owner);

private:
    struct SRecord;
    SRecord* m_pRecord;
};

// The item strings PopupResolutions gives its menu, in order: nested
// "Resolutions>", "<depth>-Bit>", "<width> x <height>>" and the modes'
// descriptions, whose item indexes are their positions in the list.
std::vector<std::string> QorResolutionMenuItems(CQorResolutionChanger& changer);

#endif
