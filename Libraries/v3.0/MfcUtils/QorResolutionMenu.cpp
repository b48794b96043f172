// The display-mode changer's menu, the one part of it that needs windows;
// see QorResolutionChanger.h.
#include "PopupMenu.h"
#include "QorResolutionChanger.h"

int CQorResolutionChanger::PopupResolutions(HWND owner)
{
    CWinUPopupMenu menu;
    for (const std::string& item : QorResolutionMenuItems(*this))
        menu.Add(item);
    // Only the modes' descriptions carry indexes, in list order.
    int chosen = menu.Popup(owner);
    if (chosen >= 0 && chosen < GetNumResolutions()) {
        int width = 0, height = 0, bits = 0;
        GetResolutionValues(chosen, width, height, bits);
        ChangeResolution(width, height, bits, 0);
    }
    return 0;
}
