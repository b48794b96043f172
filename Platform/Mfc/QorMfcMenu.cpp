// CMenu over the window layer's menus.
#include "QorMfcMenu.h"

#include "QorMfcGdiObjects.h"
#include "QorMfcTemporaries.h"
#include "QorMfcWnd.h"

// Registers CMenu's runtime class with a creator, so RUNTIME_CLASS(CMenu)->CreateObject() makes a
// new CMenu with no handle.
IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu()
{
    // The wrapper destroys whatever handle it still holds when it dies. Call Detach beforehand to
    // keep the menu alive.
    DestroyMenu();
}

CMenu* PASCAL CMenu::FromHandle(HMENU menu)
{
    // Goes through QorTemporaryMenu rather than constructing a CMenu here.
    return QorTemporaryMenu(menu);
}

BOOL CMenu::Attach(HMENU menu)
{
    // A null handle is refused and the current one stays. Otherwise any handle already held is
    // overwritten without being destroyed.
    if (!menu)
        return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    // Hands the handle back and forgets it, so the destructor will no longer destroy it.
    HMENU menu = m_hMenu;
    m_hMenu = nullptr;
    return menu;
}

// A failed create yields a null handle, which Attach turns into FALSE.
BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::DestroyMenu()
{
    // With nothing held the answer is FALSE and no API call is made. This is also what the
    // destructor gets after an explicit DestroyMenu.
    if (!m_hMenu)
        return FALSE;
    // Detaching first clears m_hMenu even when the destroy itself fails.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::LoadMenu(UINT)
{
    return FALSE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const char* text) { return ::AppendMenuA(m_hMenu, flags, id, text); }

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const CBitmap* bitmap)
{
    // With MF_BITMAP the item's text slot carries the bitmap handle, hence the cast. A null bitmap
    // passes a null handle.
    return ::AppendMenuA(m_hMenu, flags | MF_BITMAP, id, reinterpret_cast<const char*>(bitmap ? bitmap->m_hObject : nullptr));
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, const char* text)
{
    return ::InsertMenuA(m_hMenu, position, flags, id, text);
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR id, const char* text)
{
    return ::ModifyMenuA(m_hMenu, position, flags, id, text);
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
BOOL CMenu::RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
UINT CMenu::GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
CMenu* CMenu::GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }

int CMenu::GetMenuString(UINT item, char* text, int count, UINT flags) const
{
    return ::GetMenuStringA(m_hMenu, item, text, count, flags);
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    // With a null buffer, the first call returns the length without its terminator, e.g. 4 for
    // "Open". The buffer is sized to that length, and passing length + 1 lets the second call
    // write all 4 characters plus the terminator.
    int length = ::GetMenuStringA(m_hMenu, item, nullptr, 0, flags);
    char* buffer = text.GetBufferSetLength(length);
    ::GetMenuStringA(m_hMenu, item, buffer, length + 1, flags);
    // Recomputes the CString length up to the terminator.
    text.ReleaseBuffer();
    return text.GetLength();
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
// The API answers with the previous check state, or -1 for a missing item, which the cast turns
// into 0xFFFFFFFF.
UINT CMenu::CheckMenuItem(UINT item, UINT check) { return static_cast<UINT>(::CheckMenuItem(m_hMenu, item, check)); }

BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT check, UINT flags)
{
    return ::CheckMenuRadioItem(m_hMenu, first, last, check, flags);
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable) { return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, enable)); }

BOOL CMenu::SetMenuItemBitmaps(UINT position, UINT flags, const CBitmap* unchecked, const CBitmap* checked)
{
    return ::SetMenuItemBitmaps(m_hMenu, position, flags,
                                unchecked ? static_cast<HBITMAP>(unchecked->m_hObject) : nullptr,
                                checked ? static_cast<HBITMAP>(checked->m_hObject) : nullptr);
}

BOOL CMenu::SetDefaultItem(UINT item, BOOL byPosition) { return ::SetMenuDefaultItem(m_hMenu, item, byPosition); }
BOOL CMenu::GetMenuItemInfo(UINT item, MENUITEMINFOA* info, BOOL byPosition) { return ::GetMenuItemInfoA(m_hMenu, item, byPosition, info); }
BOOL CMenu::SetMenuItemInfo(UINT item, MENUITEMINFOA* info, BOOL byPosition) { return ::SetMenuItemInfoA(m_hMenu, item, byPosition, info); }

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* window, LPCRECT rect)
{
    // The zero is the API's reserved argument. Without a window the menu gets a null owner.
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, window ? window->m_hWnd : nullptr, rect);
}

BOOL CMenu::TrackPopupMenuEx(UINT flags, int x, int y, CWnd* window, TPMPARAMS* params)
{
    return ::TrackPopupMenuEx(m_hMenu, flags, x, y, window ? window->m_hWnd : nullptr, params);
}
