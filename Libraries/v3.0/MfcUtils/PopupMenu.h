// CWinUPopupMenu: a popup menu built from item strings in the menu item
// syntax (MenuItemSyntax.h), shown at the cursor or a point and answering
// the chosen item's index (counted from 0 in the order items were added,
// across submenus) or -1. Operations on an item address it by command
// identifier index + 1 in the top-level menu. Not copyable.
#ifndef QOR_POPUP_MENU_H
#define QOR_POPUP_MENU_H

#include "QorMfcGdiObjects.h"
#include "QorWinMenus.h"

#include <string>

class CWinUPopupMenu {
public:
    CWinUPopupMenu();
    // Adds the strings of the null-terminated array in order.
    explicit CWinUPopupMenu(const char* const* items);
    ~CWinUPopupMenu();
    CWinUPopupMenu(const CWinUPopupMenu&) = delete;
    CWinUPopupMenu& operator=(const CWinUPopupMenu&) = delete;

    // Goes back to the top-level menu and adds the list; returns the index
    // its first indexed item gets.
    int Add(const char* const* items);
    // Adds one item where the nesting left by earlier items stands; returns
    // the counter before it.
    int Add(std::string item);

    int Popup(HWND owner);
    int Popup(HWND owner, int x, int y);
    // Shows an OpenGL strip drawn by draw (width, height) beside (vertical)
    // or above (horizontal) the menu while it is open.
    int PopupWithBar(HWND owner, int barSize, void (*draw)(int width, int height), bool horizontal = false);

    HMENU GetHMenu();
    void Check(int index);
    void UnCheck(int index);
    void Enable(int index);
    void Disable(int index);
    // The radio bullet on index, the marks of the other items whose command
    // identifiers lie from firstId to lastId cleared.
    void CheckRadioGroup(int index, int firstId, int lastId);
    void Delete(int index);
    // New text; the item keeps its identifier, index and marks.
    void SetText(int index, std::string text);
    // The caller keeps the bitmap alive while the menu exists.
    void SetBitmap(int index, CBitmap* bitmap);
    // Loads the two bitmap resources; the menu owns them.
    void SetBitmaps(int index, unsigned uncheckedId, unsigned checkedId);
    // A new empty top-level menu; the first item added after gets index 1.
    void Reset();

private:
    struct SRecord;
    SRecord* m_pRecord;
};

// Shows a formatted text (512 bytes at most) in a pale yellow popup at the
// cursor, or with the given background and text colours (-1: the default
// text colour); a click, a key or the focus leaving closes it. Without a
// display nothing is shown and nothing is reported.
void WinUDisplayHelpPopup(const char* format, ...) __attribute__((format(printf, 1, 2)));
void WinUDisplayHelpPopup(unsigned long background, unsigned long foreground, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

#endif
