// CMenu: the MFC wrapper of a menu handle; it destroys its menu with itself.
#ifndef QOR_MFC_MENU_H
#define QOR_MFC_MENU_H

#include "QorMfcObject.h"
#include "QorWinMenus.h"

class CBitmap;
class CWnd;

class CMenu : public CObject {
    DECLARE_DYNCREATE(CMenu)
public:
    // Public so callers can read or pass it. The destructor destroys whatever handle is here.
    HMENU m_hMenu = nullptr;

    CMenu() = default;
    ~CMenu() override;
    // Copying is deleted, so two CMenu objects never hold and destroy the same handle.
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // Lets a CMenu be passed wherever an HMENU is expected.
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }
    static CMenu* PASCAL FromHandle(HMENU menu);
    BOOL Attach(HMENU menu);
    HMENU Detach();
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    BOOL LoadMenu(UINT id);

    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const char* text = nullptr);
    // Appends an item that shows bitmap's handle instead of text.
    BOOL AppendMenu(UINT flags, UINT_PTR id, const CBitmap* bitmap);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, const char* text = nullptr);
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR id = 0, const char* text = nullptr);
    BOOL DeleteMenu(UINT position, UINT flags);
    BOOL RemoveMenu(UINT position, UINT flags);
    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;
    CMenu* GetSubMenu(int position) const;
    int GetMenuString(UINT item, char* text, int count, UINT flags) const;
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    UINT GetMenuState(UINT item, UINT flags) const;
    UINT CheckMenuItem(UINT item, UINT check);
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT check, UINT flags);
    UINT EnableMenuItem(UINT item, UINT enable);
    BOOL SetMenuItemBitmaps(UINT position, UINT flags, const CBitmap* unchecked, const CBitmap* checked);
    // With byPosition FALSE, item is read as a command id; with TRUE, as a zero-based position.
    // The two item-info calls follow the same rule.
    BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE);
    BOOL GetMenuItemInfo(UINT item, MENUITEMINFOA* info, BOOL byPosition = FALSE);
    BOOL SetMenuItemInfo(UINT item, MENUITEMINFOA* info, BOOL byPosition = FALSE);
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* window, LPCRECT rect = nullptr);
    BOOL TrackPopupMenuEx(UINT flags, int x, int y, CWnd* window, TPMPARAMS* params);
    // Owner-draw hooks that do nothing unless a subclass overrides them.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
};

#endif
