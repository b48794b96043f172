// The menu model behind menu handles and the calls that build and read it.
// Handles are numbers never used again, so a destroyed menu stays invalid.
#include "QorMenuTable.h"

#include <algorithm>
#include <cstring>

CQorMenuTable& CQorMenuTable::Instance()
{
    static auto* table = new CQorMenuTable();
    return *table;
}

// Starts the handle at m_uNext (0x20000 at first) and steps by 4. The new entry's m_bPopup
// defaults to true, so it is set here for menu bars as well.
HMENU CQorMenuTable::Add(bool popup)
{
    HMENU handle = reinterpret_cast<HMENU>(m_uNext);
    m_uNext += 4;
    m_Menus[handle].m_bPopup = popup;
    return handle;
}

SQorMenu* CQorMenuTable::Find(HMENU menu)
{
    auto found = m_Menus.find(menu);
    return found == m_Menus.end() ? nullptr : &found->second;
}

// Recursive. Handling an unknown handle as a no-op lets a submenu that is already gone be skipped.
void CQorMenuTable::Destroy(HMENU menu)
{
    SQorMenu* found = Find(menu);
    if (!found)
        return;
    // Submenu handles are copied out before the erase, because erasing frees the item vector that
    // found points into.
    std::vector<HMENU> submenus;
    for (const SQorMenuItem& item : found->m_Items)
        if (item.m_hSubMenu)
            submenus.push_back(item.m_hSubMenu);
    m_Menus.erase(menu);
    for (HMENU submenu : submenus)
        Destroy(submenu);
}

// Flags are read only for MF_BYPOSITION. On success, owner and position name the menu that holds
// the item and its index there, which callers use to insert or erase beside it.
SQorMenuItem* CQorMenuTable::Locate(HMENU menu, UINT item, UINT flags, HMENU* owner, int* position)
{
    SQorMenu* found = Find(menu);
    if (!found)
        return nullptr;
    // By position, the search looks only at this menu's own items. An index at or past the count
    // gives nullptr.
    if (flags & MF_BYPOSITION) {
        if (item >= found->m_Items.size())
            return nullptr;
        if (owner)
            *owner = menu;
        if (position)
            *position = static_cast<int>(item);
        return &found->m_Items[item];
    }
    // By command: this menu first, then its submenus, depth first.
    for (size_t i = 0; i < found->m_Items.size(); ++i) {
        SQorMenuItem& entry = found->m_Items[i];
        // Popup and separator items are skipped here, so their m_nId never matches a command.
        // Example: if menu A holds [popup B, id 5] and B also holds id 5, A's item at index 1
        // wins.
        if (!(entry.m_nFlags & (MF_POPUP | MF_SEPARATOR)) && entry.m_nId == item) {
            if (owner)
                *owner = menu;
            if (position)
                *position = static_cast<int>(i);
            return &entry;
        }
    }
    for (size_t i = 0; i < found->m_Items.size(); ++i) {
        HMENU submenu = found->m_Items[i].m_hSubMenu;
        if (submenu)
            if (SQorMenuItem* inner = Locate(submenu, item, flags, owner, position))
                return inner;
        if (!Find(menu))
            return nullptr;
    }
    return nullptr;
}

namespace {

// Flags an item keeps from AppendMenu-style calls.
const UINT g_nKeptFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_BITMAP | MF_OWNERDRAW | MF_POPUP |
                          MF_MENUBARBREAK | MF_MENUBREAK | MF_SEPARATOR | MF_DEFAULT | MF_RIGHTJUSTIFY | MFT_RADIOCHECK;

// Builds an item from AppendMenu-style arguments and keeps only the bits in g_nKeptFlags. It
// returns false when MF_POPUP names a handle that is not in the table, so no item can point at a
// dead menu.
bool MakeItem(UINT flags, UINT_PTR idOrSubmenu, const char* text, SQorMenuItem& item)
{
    item = SQorMenuItem();
    item.m_nFlags = flags & g_nKeptFlags;
    if (flags & MF_POPUP) {
        item.m_hSubMenu = reinterpret_cast<HMENU>(idOrSubmenu);
        if (!CQorMenuTable::Instance().Find(item.m_hSubMenu))
            return false;
    } else {
        item.m_nId = static_cast<UINT>(idOrSubmenu);
    }
    // Text is kept only for string items, and a null text gives an empty string. For owner-draw
    // items the text pointer's value becomes the item data, and bitmap and separator items keep
    // neither.
    if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)))
        item.m_sText = text ? text : "";
    else if (flags & MF_OWNERDRAW)
        item.m_Data = reinterpret_cast<ULONG_PTR>(text);
    return true;
}

} // namespace

HMENU CreateMenu()
{
    return CQorMenuTable::Instance().Add(false);
}

HMENU CreatePopupMenu()
{
    return CQorMenuTable::Instance().Add(true);
}

// Destroying a menu also destroys every submenu attached to it, through CQorMenuTable::Destroy.
BOOL DestroyMenu(HMENU menu)
{
    CQorMenuTable& table = CQorMenuTable::Instance();
    if (!table.Find(menu))
        return FALSE;
    table.Destroy(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu)
{
    return CQorMenuTable::Instance().Find(menu) ? TRUE : FALSE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, const char* text)
{
    SQorMenu* found = CQorMenuTable::Instance().Find(menu);
    SQorMenuItem item;
    // The item is built and checked before anything is pushed, so a failed call leaves the menu
    // unchanged.
    if (!found || !MakeItem(flags, idOrSubmenu, text, item))
        return FALSE;
    found->m_Items.push_back(item);
    return TRUE;
}

// By command, the new item goes before the item with that command, in whichever menu below this
// one holds it. When no item has that command, the new item is appended to this menu.
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, const char* text)
{
    CQorMenuTable& table = CQorMenuTable::Instance();
    SQorMenuItem item;
    if (!MakeItem(flags, idOrSubmenu, text, item))
        return FALSE;
    if (flags & MF_BYPOSITION) {
        SQorMenu* found = table.Find(menu);
        if (!found)
            return FALSE;
        // A position past the end (-1 included) appends.
        size_t at = std::min(static_cast<size_t>(position), found->m_Items.size());
        found->m_Items.insert(found->m_Items.begin() + static_cast<std::ptrdiff_t>(at), item);
        return TRUE;
    }
    HMENU owner = nullptr;
    int at = 0;
    if (!table.Locate(menu, position, MF_BYCOMMAND, &owner, &at))
        return AppendMenuA(menu, flags, idOrSubmenu, text);
    SQorMenu* found = table.Find(owner);
    found->m_Items.insert(found->m_Items.begin() + at, item);
    return TRUE;
}

// Replaces the item in place, so its position stays the same. A submenu replaced by a different
// one, or by none, is destroyed.
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, const char* text)
{
    CQorMenuTable& table = CQorMenuTable::Instance();
    SQorMenuItem* existing = table.Locate(menu, position, flags & MF_BYPOSITION, nullptr, nullptr);
    SQorMenuItem item;
    if (!existing || !MakeItem(flags, idOrSubmenu, text, item))
        return FALSE;
    // The item keeps its check bitmaps and data.
    item.m_hChecked = existing->m_hChecked;
    item.m_hUnchecked = existing->m_hUnchecked;
    // For an owner-draw item, MakeItem has already taken the item data from the text argument, so
    // the old data is not copied over it.
    if (!(flags & MF_OWNERDRAW))
        item.m_Data = existing->m_Data;
    // The old handle is read before the overwrite. Destroying it afterwards cannot reach the item
    // being changed.
    HMENU oldSubmenu = existing->m_hSubMenu;
    *existing = item;
    if (oldSubmenu && oldSubmenu != item.m_hSubMenu)
        table.Destroy(oldSubmenu);
    return TRUE;
}

namespace {

// Shared by DeleteMenu, which destroys the removed item's submenu, and RemoveMenu, which only
// detaches it and leaves it alive.
BOOL RemoveItem(HMENU menu, UINT position, UINT flags, bool destroySubmenu)
{
    CQorMenuTable& table = CQorMenuTable::Instance();
    HMENU owner = nullptr;
    int at = 0;
    SQorMenuItem* item = table.Locate(menu, position, flags & MF_BYPOSITION, &owner, &at);
    if (!item)
        return FALSE;
    // The handle is read first, because the erase frees the item that item points to.
    HMENU submenu = item->m_hSubMenu;
    SQorMenu* found = table.Find(owner);
    found->m_Items.erase(found->m_Items.begin() + at);
    if (destroySubmenu && submenu)
        table.Destroy(submenu);
    return TRUE;
}

} // namespace

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    return RemoveItem(menu, position, flags, true);
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    return RemoveItem(menu, position, flags, false);
}

int GetMenuItemCount(HMENU menu)
{
    SQorMenu* found = CQorMenuTable::Instance().Find(menu);
    // An unknown menu gives -1, not 0.
    return found ? static_cast<int>(found->m_Items.size()) : -1;
}

// Returns 0xFFFFFFFF for an unknown menu, an index out of range, or a popup item. A separator
// gives 0.
UINT GetMenuItemID(HMENU menu, int position)
{
    SQorMenu* found = CQorMenuTable::Instance().Find(menu);
    if (!found || position < 0 || static_cast<size_t>(position) >= found->m_Items.size())
        return 0xFFFFFFFFu;
    const SQorMenuItem& item = found->m_Items[static_cast<size_t>(position)];
    if (item.m_nFlags & MF_POPUP)
        return 0xFFFFFFFFu;
    if (item.m_nFlags & MF_SEPARATOR)
        return 0;
    return item.m_nId;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    SQorMenu* found = CQorMenuTable::Instance().Find(menu);
    if (!found || position < 0 || static_cast<size_t>(position) >= found->m_Items.size())
        return nullptr;
    // A non-popup item gives null, since m_hSubMenu defaults to null.
    return found->m_Items[static_cast<size_t>(position)].m_hSubMenu;
}

// Copies at most count-1 characters and returns how many were copied. With no buffer it returns
// the full length. Example: "Open" with count 3 yields "Op" and returns 2.
int GetMenuStringA(HMENU menu, UINT item, char* text, int count, UINT flags)
{
    SQorMenuItem* found = CQorMenuTable::Instance().Locate(menu, item, flags & MF_BYPOSITION, nullptr, nullptr);
    if (!found) {
        if (text && count > 0)
            text[0] = '\0';
        return 0;
    }
    if (!text || count <= 0)
        return static_cast<int>(found->m_sText.size());
    int length = std::min(static_cast<int>(found->m_sText.size()), count - 1);
    std::memcpy(text, found->m_sText.data(), static_cast<size_t>(length));
    text[length] = '\0';
    return length;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    SQorMenuItem* found = CQorMenuTable::Instance().Locate(menu, item, flags & MF_BYPOSITION, nullptr, nullptr);
    if (!found)
        return 0xFFFFFFFFu;
    // For a popup, the low byte of the flags, with MF_POPUP still set, is kept, and the submenu's
    // item count is placed from bit 8 up. Example: 3 items adds 0x300.
    UINT state = found->m_nFlags & ~static_cast<UINT>(MF_POPUP);
    if (found->m_nFlags & MF_POPUP) {
        int count = GetMenuItemCount(found->m_hSubMenu);
        state = (found->m_nFlags & 0xFFu) | (static_cast<UINT>(std::max(count, 0)) << 8);
    }
    return state;
}

// Only the MF_CHECKED bit of check is applied. The return value is the old checked bit, or
// 0xFFFFFFFF when the item is not found.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check)
{
    SQorMenuItem* found = CQorMenuTable::Instance().Locate(menu, item, check & MF_BYPOSITION, nullptr, nullptr);
    if (!found)
        return 0xFFFFFFFFu;
    DWORD previous = found->m_nFlags & MF_CHECKED;
    if (check & MF_CHECKED)
        found->m_nFlags |= MF_CHECKED;
    else
        found->m_nFlags &= ~static_cast<UINT>(MF_CHECKED);
    return previous;
}

// Every item in the range loses MF_CHECKED, and only the one equal to check gains MF_CHECKED and
// MFT_RADIOCHECK. The call returns TRUE only if that item was reached.
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags)
{
    CQorMenuTable& table = CQorMenuTable::Instance();
    bool byPosition = (flags & MF_BYPOSITION) != 0;
    bool found = false;
    if (byPosition) {
        SQorMenu* owner = table.Find(menu);
        if (!owner)
            return FALSE;
        // The range is cut at the item count, so a last past the end is allowed.
        for (UINT at = first; at <= last && at < owner->m_Items.size(); ++at) {
            SQorMenuItem& item = owner->m_Items[at];
            if (at == check) {
                item.m_nFlags |= MF_CHECKED | MFT_RADIOCHECK;
                found = true;
            } else {
                item.m_nFlags &= ~static_cast<UINT>(MF_CHECKED);
            }
        }
        return found ? TRUE : FALSE;
    }
    // By command: every item of the range, wherever it lies.
    for (UINT id = first; id <= last; ++id) {
        SQorMenuItem* item = table.Locate(menu, id, MF_BYCOMMAND, nullptr, nullptr);
        if (!item)
            continue;
        if (id == check) {
            item->m_nFlags |= MF_CHECKED | MFT_RADIOCHECK;
            found = true;
        } else {
            item->m_nFlags &= ~static_cast<UINT>(MF_CHECKED);
        }
        // Stops here before ++id would wrap to 0 and loop forever when last is 0xFFFFFFFF.
        if (id == 0xFFFFFFFFu)
            break;
    }
    return found ? TRUE : FALSE;
}

// Returns the item's old MF_GRAYED and MF_DISABLED bits, or -1 when the item is not found. Other
// bits of enable are ignored.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable)
{
    SQorMenuItem* found = CQorMenuTable::Instance().Locate(menu, item, enable & MF_BYPOSITION, nullptr, nullptr);
    if (!found)
        return -1;
    BOOL previous = static_cast<BOOL>(found->m_nFlags & (MF_GRAYED | MF_DISABLED));
    found->m_nFlags = (found->m_nFlags & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

BOOL SetMenuItemBitmaps(HMENU menu, UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked)
{
    SQorMenuItem* found = CQorMenuTable::Instance().Locate(menu, item, flags & MF_BYPOSITION, nullptr, nullptr);
    if (!found) {
        SetLastError(1456u);
        return FALSE;
    }
    found->m_hUnchecked = unchecked;
    found->m_hChecked = checked;
    return TRUE;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition)
{
    SQorMenu* owner = CQorMenuTable::Instance().Find(menu);
    if (!owner)
        return FALSE;
    // The default mark is cleared on this menu's own items only. An item found by command in a
    // submenu gets the mark without its siblings being cleared.
    for (SQorMenuItem& entry : owner->m_Items)
        entry.m_nFlags &= ~static_cast<UINT>(MF_DEFAULT);
    // 0xFFFFFFFF only clears the mark.
    if (item == 0xFFFFFFFFu)
        return TRUE;
    SQorMenuItem* found = CQorMenuTable::Instance().Locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND,
                                                            nullptr, nullptr);
    if (!found)
        return FALSE;
    found->m_nFlags |= MF_DEFAULT;
    return TRUE;
}

// Each field is copied only when its mask bit is set.
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info)
{
    SQorMenuItem* found =
        CQorMenuTable::Instance().Locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, nullptr, nullptr);
    if (!found || !info)
        return FALSE;
    if (info->fMask & (MIIM_TYPE | MIIM_FTYPE))
        info->fType = found->m_nFlags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW | MF_MENUBARBREAK | MF_MENUBREAK |
                                         MFT_RADIOCHECK | MF_RIGHTJUSTIFY);
    if (info->fMask & MIIM_STATE)
        info->fState = found->m_nFlags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_DEFAULT);
    if (info->fMask & MIIM_ID)
        info->wID = found->m_nId;
    if (info->fMask & MIIM_SUBMENU)
        info->hSubMenu = found->m_hSubMenu;
    if (info->fMask & MIIM_CHECKMARKS) {
        info->hbmpChecked = found->m_hChecked;
        info->hbmpUnchecked = found->m_hUnchecked;
    }
    if (info->fMask & MIIM_DATA)
        info->dwItemData = found->m_Data;
    // The text is copied, cut at cch-1 characters. cch is then set to the full text length whether
    // a buffer was given or not. Example: "Save" with cch 3 fills "Sa", and cch becomes 4.
    if (info->fMask & (MIIM_STRING | MIIM_TYPE)) {
        if (info->dwTypeData && info->cch > 0) {
            size_t length = std::min(found->m_sText.size(), static_cast<size_t>(info->cch - 1));
            std::memcpy(info->dwTypeData, found->m_sText.data(), length);
            info->dwTypeData[length] = '\0';
        }
        info->cch = static_cast<UINT>(found->m_sText.size());
    }
    return TRUE;
}

BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info)
{
    SQorMenuItem* found =
        CQorMenuTable::Instance().Locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, nullptr, nullptr);
    if (!found || !info)
        return FALSE;
    if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) {
        const UINT kinds = MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW | MF_MENUBARBREAK | MF_MENUBREAK | MFT_RADIOCHECK |
                           MF_RIGHTJUSTIFY;
        found->m_nFlags = (found->m_nFlags & ~kinds) | (info->fType & kinds);
    }
    if (info->fMask & MIIM_STATE) {
        const UINT states = MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_DEFAULT;
        found->m_nFlags = (found->m_nFlags & ~states) | (info->fState & states);
    }
    if (info->fMask & MIIM_ID)
        found->m_nId = info->wID;
    // MF_POPUP is kept in step with the handle, which GetMenuItemID, GetMenuState and Locate read.
    if (info->fMask & MIIM_SUBMENU) {
        found->m_hSubMenu = info->hSubMenu;
        if (info->hSubMenu)
            found->m_nFlags |= MF_POPUP;
        else
            found->m_nFlags &= ~static_cast<UINT>(MF_POPUP);
    }
    if (info->fMask & MIIM_CHECKMARKS) {
        found->m_hChecked = info->hbmpChecked;
        found->m_hUnchecked = info->hbmpUnchecked;
    }
    if (info->fMask & MIIM_DATA)
        found->m_Data = info->dwItemData;
    // Separators keep their empty text.
    if ((info->fMask & (MIIM_STRING | MIIM_TYPE)) && info->dwTypeData && !(found->m_nFlags & MF_SEPARATOR))
        found->m_sText = info->dwTypeData;
    return TRUE;
}

// Inserts a blank string item through InsertMenuA, finds it again, and then applies the record to
// it by position.
BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info)
{
    if (!info)
        return FALSE;
    UINT flags = byPosition ? MF_BYPOSITION : MF_BYCOMMAND;
    if (!InsertMenuA(menu, item, flags | MF_STRING, 0, ""))
        return FALSE;
    // The new item sits where the call put it; set its fields from the record.
    SQorMenu* owner = CQorMenuTable::Instance().Find(menu);
    if (!owner)
        return FALSE;
    // By position, this mirrors InsertMenuA's clamp: past the end means the last index, which
    // exists because the insert just succeeded.
    UINT at = byPosition ? std::min(item, static_cast<UINT>(owner->m_Items.size() - 1)) : 0;
    if (!byPosition) {
        // By command, the first item in this menu with id 0 and empty text is taken as the new
        // one.
        for (UINT i = 0; i < owner->m_Items.size(); ++i)
            if (owner->m_Items[i].m_nId == 0 && owner->m_Items[i].m_sText.empty()) {
                at = i;
                break;
            }
    }
    return SetMenuItemInfoA(menu, at, TRUE, info);
}

DWORD GetMenuCheckMarkDimensions()
{
    // Width and height of 13, width in the low word.
    return MAKELONG(13, 13);
}

HMENU GetSystemMenu(HWND, BOOL)
{
    // Windows here have no system menu, so this is always null.
    return nullptr;
}

HMENU GetMenu(HWND window)
{
    SQorWindow* record = QorWindow(window);
    // Child windows have no menu bar, so they always give null.
    return record && !(record->m_dwStyle & WS_CHILD) ? record->m_hMenu : nullptr;
}

BOOL SetMenu(HWND window, HMENU menu)
{
    SQorWindow* record = QorWindow(window);
    // A null menu detaches the bar. Any other handle must be a live menu.
    if (!record || (record->m_dwStyle & WS_CHILD) || (menu && !IsMenu(menu)))
        return FALSE;
    record->m_hMenu = menu;
    return TRUE;
}

BOOL DrawMenuBar(HWND window)
{
    // Nothing is drawn. The call only reports whether the window exists.
    return QorWindow(window) ? TRUE : FALSE;
}
