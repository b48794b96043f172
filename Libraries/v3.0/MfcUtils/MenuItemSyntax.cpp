// Parsing one menu item string; see MenuItemSyntax.h.
#include "MenuItemSyntax.h"

// Markers are read in a fixed order: a leading '^', then an exact separator name, then a trailing
// '>' or '<', then a leading style marker.
SQorMenuItemAction QorParseMenuItem(const std::string& item)
{
    SQorMenuItemAction action;
    std::string text = item; // markers become blanks in our copy only
    if (!text.empty() && text[0] == '^') {
        action.m_bToTop = true;
        text[0] = ' ';
    }
    // Only an exact match counts; any other character, including the blank a '^' leaves behind,
    // makes the string an ordinary item.
    if (text == "SEP" || text == "SEP2" || text == "SEP3") {
        action.m_eKind = text == "SEP" ? SQorMenuItemAction::SEPARATOR
                                       : (text == "SEP2" ? SQorMenuItemAction::SEPARATOR_BAR_BREAK
                                                         : SQorMenuItemAction::SEPARATOR_BREAK);
        return action;
    }
    bool addsItem = true;
    // A '>' item returns before style markers are read, so "*Sub>" keeps its '*' in the text.
    if (!text.empty() && text.back() == '>') {
        text.back() = ' ';
        action.m_eKind = SQorMenuItemAction::OPEN_SUBMENU;
        // A size above 1 means there is text besides the blanked marker, so a lone ">" opens a
        // submenu with no entry in the parent.
        action.m_bWithText = text.size() > 1;
        action.m_sText = text;
        return action;
    }
    if (!text.empty() && text.back() == '<') {
        text.back() = ' ';
        action.m_eKind = SQorMenuItemAction::CLOSE_SUBMENU;
        action.m_bWithText = text.size() > 1;
        // A bare "<" only closes; "+Quit<" first adds " Quit " as a checked item.
        addsItem = action.m_bWithText;
    }
    if (addsItem && !text.empty()) {
        switch (text[0]) {
        case '*': action.m_eStyle = SQorMenuItemAction::RADIO; text[0] = ' '; break;
        case '+': action.m_eStyle = SQorMenuItemAction::CHECKED; text[0] = ' '; break;
        case '_': action.m_eStyle = SQorMenuItemAction::GRAYED; text[0] = ' '; break;
        default: break;
        }
    }
    action.m_sText = text;
    return action;
}
