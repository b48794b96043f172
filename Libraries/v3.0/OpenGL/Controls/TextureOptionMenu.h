// The texture selector's four option menus as plain values: the item texts
// for the current image option flags (a '*' on each choice that is set, on
// "Default" when the menu's group is 0) and the flags after a choice.
#ifndef QOR_TEXTURE_OPTION_MENU_H
#define QOR_TEXTURE_OPTION_MENU_H

#include <cstdint>
#include <string>
#include <vector>

class CQorTextureOptionMenu {
public:
    enum EMenu { Compression = 0, ScaleMethod = 1, MaximumSize = 2, ColorDepth = 3 };

    // The bits of the image option flags that the menu owns.
    static uint32_t GetGroupMask(EMenu menu);
    // "Default", "SEP", then the choices, in the popup menu's item syntax.
    static std::vector<std::string> GetItems(EMenu menu, uint32_t flags);
    // choice is what the popup returns: 0 "Default" (the group becomes 0, so
    // the image library's default applies), 1.. the choices in item order,
    // -1 when dismissed. A dismissed menu or an unknown number changes nothing.
    static uint32_t ApplyChoice(EMenu menu, uint32_t flags, int choice);
};

#endif
