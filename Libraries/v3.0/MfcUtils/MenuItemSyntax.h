// The item syntax of popup menus built from strings, and the nesting and
// numbering of the items, apart from any menu system. Markers: a leading
// '^' goes back to the top-level menu; "SEP", "SEP2", "SEP3" are separators
// (the last two start a new column, with and without a line); a trailing
// '>' opens a submenu, a trailing '<' closes one (after adding the rest as
// an item); a leading '*', '+' or '_' makes a radio, checked or grayed item.
// A recognised marker becomes a blank in the text shown. The caller's
// string is never written to.
#ifndef QOR_MENU_ITEM_SYNTAX_H
#define QOR_MENU_ITEM_SYNTAX_H

#include <string>
#include <vector>

struct SQorMenuItemAction {
    enum EKind { ITEM, SEPARATOR, SEPARATOR_BAR_BREAK, SEPARATOR_BREAK, OPEN_SUBMENU, CLOSE_SUBMENU };
    enum EStyle { PLAIN, RADIO, CHECKED, GRAYED };

    bool m_bToTop = false;     // '^': back to the top-level menu first
    EKind m_eKind = ITEM;
    bool m_bWithText = false;  // a submenu entry shown, or an item added before closing
    EStyle m_eStyle = PLAIN;
    std::string m_sText;
};

SQorMenuItemAction QorParseMenuItem(const std::string& item);

// Applies parsed items to menus through TMenus, which offers
//   THandle Create();                        a new empty popup menu
//   void AppendSeparator(THandle, SQorMenuItemAction::EKind);
//   void AppendSubmenu(THandle parent, THandle child, const std::string& text);
//   void AppendItem(THandle, unsigned id, SQorMenuItemAction::EStyle, const std::string& text);
// Items that carry an index get the command identifier index + 1.
template <class TMenus, class THandle>
class CQorMenuBuilder {
public:
    CQorMenuBuilder(TMenus& menus, THandle top) : m_Menus(menus), m_vStack(1, top) {}

    // The nesting goes back to the top-level menu (a new list starts there).
    void ToTop() { m_vStack.resize(1); }
    // Starts over on a new top-level menu with the counter at start.
    void Reset(THandle top, int start)
    {
        m_vStack.assign(1, top);
        m_vSubmenus.clear();
        m_iCounter = start;
    }

    // Adds one item string to the current menu; returns the counter before it.
    int Add(const std::string& item)
    {
        int before = m_iCounter;
        SQorMenuItemAction action = QorParseMenuItem(item);
        if (action.m_bToTop)
            ToTop();
        THandle current = m_vStack.back();
        switch (action.m_eKind) {
        case SQorMenuItemAction::SEPARATOR:
        case SQorMenuItemAction::SEPARATOR_BAR_BREAK:
        case SQorMenuItemAction::SEPARATOR_BREAK:
            m_Menus.AppendSeparator(current, action.m_eKind);
            break;
        case SQorMenuItemAction::OPEN_SUBMENU: {
            THandle child = m_Menus.Create();
            m_vSubmenus.push_back(child);
            if (action.m_bWithText)
                m_Menus.AppendSubmenu(current, child, action.m_sText);
            m_vStack.push_back(child);
            break;
        }
        case SQorMenuItemAction::CLOSE_SUBMENU:
            if (action.m_bWithText)
                AddIndexed(current, action);
            // The top-level menu is never closed, so the next item has a menu to go into.
            if (m_vStack.size() > 1)
                m_vStack.pop_back();
            break;
        case SQorMenuItemAction::ITEM:
            AddIndexed(current, action);
            break;
        }
        return before;
    }

    int Counter() const { return m_iCounter; }
    const std::vector<THandle>& Submenus() const { return m_vSubmenus; }
    THandle Current() const { return m_vStack.back(); }
    size_t Depth() const { return m_vStack.size(); }

private:
    void AddIndexed(THandle menu, const SQorMenuItemAction& action)
    {
        m_Menus.AppendItem(menu, static_cast<unsigned>(m_iCounter + 1), action.m_eStyle, action.m_sText);
        ++m_iCounter;
    }

    TMenus& m_Menus;
    std::vector<THandle> m_vStack;
    std::vector<THandle> m_vSubmenus;
    int m_iCounter = 0;
};

#endif
