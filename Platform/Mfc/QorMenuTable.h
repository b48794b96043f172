// The menus behind menu handles. Internal to the window layer.
#ifndef QOR_MENU_TABLE_H
#define QOR_MENU_TABLE_H

#include "QorWinMenus.h"
#include "QorWindowTable.h"

#include <map>
#include <string>
#include <vector>

struct SQorMenuItem {
    UINT m_nFlags = 0; // MF_ and MFT_ bits as given
    UINT m_nId = 0;
    HMENU m_hSubMenu = nullptr;
    std::string m_sText;
    HBITMAP m_hChecked = nullptr;
    HBITMAP m_hUnchecked = nullptr;
    ULONG_PTR m_Data = 0;
};

struct SQorMenu {
    bool m_bPopup = true;
    std::vector<SQorMenuItem> m_Items;
    RECT m_LastShown{0, 0, 0, 0}; // where it was last tracked (screen)
};

class CQorMenuTable {
public:
    static CQorMenuTable& Instance();
    HMENU Add(bool popup);
    SQorMenu* Find(HMENU menu);
    // Frees the menu and every submenu attached to it.
    void Destroy(HMENU menu);
    // The item by position in the menu or by command anywhere below it;
    // owner and position say where it was found.
    SQorMenuItem* Locate(HMENU menu, UINT item, UINT flags, HMENU* owner, int* position);

private:
    uintptr_t m_uNext = 0x20000;
    std::map<HMENU, SQorMenu> m_Menus;
};

#endif
