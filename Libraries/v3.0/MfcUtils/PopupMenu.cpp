// The popup menu on the window layer's menus; see PopupMenu.h.
#include "PopupMenu.h"

#include "HelpTextPopup.h"
#include "MenuItemSyntax.h"
#include "OpenGLBar.h"
#include "PopupBarLayout.h"
#include "QorKeyState.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The menu item syntax's building steps on the layer's menu calls.
struct SWindowMenus {
    HMENU Create() { return CreatePopupMenu(); }

    void AppendSeparator(HMENU menu, SQorMenuItemAction::EKind kind)
    {
        // MF_MENUBARBREAK starts a new column with a vertical line; MF_MENUBREAK starts one
        // without a line.
        UINT flags = MF_SEPARATOR;
        if (kind == SQorMenuItemAction::SEPARATOR_BAR_BREAK)
            flags |= MF_MENUBARBREAK;
        else if (kind == SQorMenuItemAction::SEPARATOR_BREAK)
            flags |= MF_MENUBREAK;
        AppendMenuA(menu, flags, 0, nullptr);
    }

    void AppendSubmenu(HMENU parent, HMENU child, const std::string& text)
    {
        // With MF_POPUP, the submenu's handle takes the place of the command identifier.
        AppendMenuA(parent, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(child), text.c_str());
    }

    void AppendItem(HMENU menu, unsigned id, SQorMenuItemAction::EStyle style, const std::string& text)
    {
        UINT flags = MF_STRING;
        if (style == SQorMenuItemAction::RADIO || style == SQorMenuItemAction::CHECKED)
            flags |= MF_CHECKED;
        else if (style == SQorMenuItemAction::GRAYED)
            flags |= MF_GRAYED;
        AppendMenuA(menu, flags, id, text.c_str());
        // Checking a one-item range with CheckMenuRadioItem makes the mark a radio bullet instead
        // of a check.
        if (style == SQorMenuItemAction::RADIO)
            CheckMenuRadioItem(menu, id, id, id, MF_BYCOMMAND);
    }
};

// Index 0 gets identifier 1, which leaves 0 for "nothing chosen"; Popup undoes the + 1.
UINT IdOf(int index) { return static_cast<UINT>(index) + 1u; }

} // namespace

struct CWinUPopupMenu::SRecord {
    SWindowMenus m_Menus;
    HMENU m_hTop = nullptr;
    HWND m_hOwner = nullptr;
    // The builder refers to m_Menus and m_hTop, both declared before it, so both exist when the
    // constructor builds it.
    std::unique_ptr<CQorMenuBuilder<SWindowMenus, HMENU>> m_pBuilder;
    std::vector<std::unique_ptr<CBitmap>> m_vBitmaps;

    SRecord()
    {
        m_hTop = CreatePopupMenu();
        m_pBuilder.reset(new CQorMenuBuilder<SWindowMenus, HMENU>(m_Menus, m_hTop));
    }

    // The top-level menu takes its attached submenus with it; a submenu that
    // was never attached (a lone '>') is destroyed on its own.
    void DestroyMenus()
    {
        if (m_hTop != nullptr)
            DestroyMenu(m_hTop);
        for (HMENU submenu : m_pBuilder->Submenus())
            if (IsMenu(submenu))
                DestroyMenu(submenu);
        m_hTop = nullptr;
    }
};

CWinUPopupMenu::CWinUPopupMenu() : m_pRecord(new SRecord) {}

CWinUPopupMenu::CWinUPopupMenu(const char* const* items) : m_pRecord(new SRecord) { Add(items); }

CWinUPopupMenu::~CWinUPopupMenu()
{
    // The menus are destroyed before the record that holds their handles.
    m_pRecord->DestroyMenus();
    delete m_pRecord;
}

int CWinUPopupMenu::Add(const char* const* items)
{
    // Each list starts on the top-level menu, even if the previous list left a submenu open.
    m_pRecord->m_pBuilder->ToTop();
    // The result is the index that this list's first numbered item gets: after three items, adding
    // {"A", "B", nullptr} returns 3 and gives A and B the indexes 3 and 4.
    int first = m_pRecord->m_pBuilder->Counter();
    // A null list, or one whose first entry is null, adds nothing.
    for (const char* const* item = items; item != nullptr && *item != nullptr; ++item)
        m_pRecord->m_pBuilder->Add(*item);
    return first;
}

int CWinUPopupMenu::Add(std::string item) { return m_pRecord->m_pBuilder->Add(item); }

int CWinUPopupMenu::Popup(HWND owner)
{
    POINT cursor;
    GetCursorPos(&cursor);
    return Popup(owner, cursor.x, cursor.y);
}

int CWinUPopupMenu::Popup(HWND owner, int x, int y)
{
    m_pRecord->m_hOwner = owner;
    // TPM_RETURNCMD makes the call return the chosen identifier instead of sending a command, and
    // 0 when the menu is dismissed; TPM_NONOTIFY keeps notification messages from the owner.
    UINT chosen = static_cast<UINT>(
        TrackPopupMenuEx(m_pRecord->m_hTop, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, x, y, owner, nullptr));
    // E.g. identifier 4 gives index 3, and a dismissed menu gives -1.
    return static_cast<int>(chosen) - 1;
}

int CWinUPopupMenu::PopupWithBar(HWND owner, int barSize, void (*draw)(int width, int height), bool horizontal)
{
    m_pRecord->m_hOwner = owner;
    POINT cursor;
    GetCursorPos(&cursor);
    HMENU top = m_pRecord->m_hTop;
    int entries = GetMenuItemCount(top);
    std::vector<int> widths;
    if (horizontal)
        for (int i = 0; i < entries; ++i) {
            RECT item = {0, 0, 0, 0};
            GetMenuItemRect(owner, top, static_cast<UINT>(i), &item);
            widths.push_back(item.right - item.left);
        }
    CRect place = QorPopupBarRect(horizontal, barSize, cursor.x, cursor.y, entries, widths);
    // The bar lives only for this call: its timer redraws it while TrackPopupMenuEx runs its own
    // message loop, and it is destroyed once that returns.
    COpenGLBar bar;
    bar.Create(place.left, place.top, place.Width(), place.Height());
    bar.SetDrawFunction(draw);
    int chosen = Popup(owner, cursor.x, cursor.y);
    bar.DestroyWindow();
    return chosen;
}

HMENU CWinUPopupMenu::GetHMenu() { return m_pRecord->m_hTop; }

// Check, UnCheck, Enable, Disable and Delete find items by command identifier, that is, index + 1.
void CWinUPopupMenu::Check(int index) { CheckMenuItem(m_pRecord->m_hTop, IdOf(index), MF_BYCOMMAND | MF_CHECKED); }

void CWinUPopupMenu::UnCheck(int index)
{
    CheckMenuItem(m_pRecord->m_hTop, IdOf(index), MF_BYCOMMAND | MF_UNCHECKED);
}

void CWinUPopupMenu::Enable(int index)
{
    EnableMenuItem(m_pRecord->m_hTop, IdOf(index), MF_BYCOMMAND | MF_ENABLED);
}

void CWinUPopupMenu::Disable(int index)
{
    EnableMenuItem(m_pRecord->m_hTop, IdOf(index), MF_BYCOMMAND | MF_GRAYED);
}

void CWinUPopupMenu::CheckRadioGroup(int index, int firstId, int lastId)
{
    // firstId and lastId are passed unchanged as identifiers, not as indexes, so they must be the
    // index + 1 of the group's first and last items.
    CheckMenuRadioItem(m_pRecord->m_hTop, static_cast<UINT>(firstId), static_cast<UINT>(lastId), IdOf(index),
                       MF_BYCOMMAND);
}

void CWinUPopupMenu::Delete(int index) { DeleteMenu(m_pRecord->m_hTop, IdOf(index), MF_BYCOMMAND); }

void CWinUPopupMenu::SetText(int index, std::string text)
{
    UINT id = IdOf(index);
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    // text is this call's own copy, so the pointer stays valid while SetMenuItemInfoA reads it.
    info.dwTypeData = &text[0];
    info.cch = static_cast<UINT>(text.size());
    SetMenuItemInfoA(m_pRecord->m_hTop, id, FALSE, &info);
}

void CWinUPopupMenu::SetBitmap(int index, CBitmap* bitmap)
{
    HBITMAP handle = bitmap != nullptr ? static_cast<HBITMAP>(*bitmap) : nullptr;
    // The same bitmap serves both the checked and unchecked states, and a null bitmap clears both;
    // a failure prints the error code to the error stream.
    if (!SetMenuItemBitmaps(m_pRecord->m_hTop, IdOf(index), MF_BYCOMMAND, handle, handle)) {
        std::fprintf(stderr, "void\tCWinUPopupMenu::SetBitmap(int nIndex, CBitmap* pBitmap) error:\n");
        std::fprintf(stderr, "%u\n", static_cast<unsigned>(GetLastError()));
    }
}

void CWinUPopupMenu::SetBitmaps(int index, unsigned uncheckedId, unsigned checkedId)
{
    std::unique_ptr<CBitmap> unchecked(new CBitmap), checked(new CBitmap);
    unchecked->LoadBitmap(uncheckedId);
    checked->LoadBitmap(checkedId);
    SetMenuItemBitmaps(m_pRecord->m_hTop, IdOf(index), MF_BYCOMMAND, static_cast<HBITMAP>(*unchecked),
                       static_cast<HBITMAP>(*checked));
    // The bitmaps are kept in the record because a CBitmap deletes its bitmap when it is
    // destroyed, and the menu goes on showing them.
    m_pRecord->m_vBitmaps.push_back(std::move(unchecked));
    m_pRecord->m_vBitmaps.push_back(std::move(checked));
}

void CWinUPopupMenu::Reset()
{
    // The old menus go: nothing can reach them once the stack starts over.
    m_pRecord->DestroyMenus();
    m_pRecord->m_hTop = CreatePopupMenu();
    m_pRecord->m_hOwner = nullptr;
    // The counter starts at 1 here, so the next numbered item gets index 1 and identifier 2.
    m_pRecord->m_pBuilder->Reset(m_pRecord->m_hTop, 1);
}

void WinUDisplayHelpPopup(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 511 characters, and a null format prints an empty text.
    std::vsnprintf(text, sizeof(text), format != nullptr ? format : "", args);
    va_end(args);
    // Pale yellow behind the default text colour.
    CHelpTextPopup::Instance().Show(text, 0xD0FFFFul, static_cast<unsigned long>(-1));
}

void WinUDisplayHelpPopup(unsigned long background, unsigned long foreground, const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format != nullptr ? format : "", args);
    va_end(args);
    // Both colours go unchanged to the shared popup.
    CHelpTextPopup::Instance().Show(text, background, foreground);
}
