// The state of a COMBOBOX window: its items, and for owner-drawn ones (which
// the layer draws) the selection, item heights and the open list. Internal.
#ifndef QOR_COMBO_STATE_H
#define QOR_COMBO_STATE_H

#include "QorItemList.h"
#include "QorWindowTable.h"

#include <vector>

struct SComboState : CQorControlState {
    CQorItemList m_Items;
    int m_nItemHeight = 16;
    bool m_bDropped = false;
    // Owner-drawn combo boxes.
    int m_nSelection = -1;
    int m_nFieldHeight = 16;
    std::vector<int> m_Heights; // per item (variable heights)
    int m_nDropHeight = 100;    // the open list's height (the template's)
    HWND m_hList = nullptr;     // the open list
    int m_nHot = -1;            // the item under the mouse or the keys in the open list
    int m_nTop = 0;             // first item shown in the open list
    bool m_bFocus = false;
};

inline SComboState& QorComboState(SQorWindow& window)
{
    if (!window.m_pState)
        window.m_pState = std::make_unique<SComboState>();
    return static_cast<SComboState&>(*window.m_pState);
}

// The owner-drawn combo box's messages; false leaves one to the common code.
bool QorOwnerDrawComboProc(HWND handle, SQorWindow& window, UINT message, WPARAM wParam, LPARAM lParam,
                           LRESULT& result);
void QorRegisterComboListClass();

#endif
