// The list view's state and the pieces its files share: items and columns,
// the report layout with its own scroll bars, painting with the custom-draw
// stages, and input. Internal to the window layer.
#ifndef QOR_LIST_VIEW_H
#define QOR_LIST_VIEW_H

#include "QorControlSupport.h"
#include "QorHeaderControl.h"

#include <string>
#include <vector>

struct SQorListItem {
    std::vector<std::string> m_Texts;   // by sub-item
    std::vector<bool> m_Callback;       // the text comes from LVN_GETDISPINFO
    std::vector<int> m_SubImages;       // sub-item images (LVS_EX_SUBITEMIMAGES)
    int m_nImage = -1;
    UINT m_uState = 0;
    LPARAM m_Param = 0;
    int m_nIndent = 0;
};

struct SQorListColumn {
    int m_nSubItem = 0;
    int m_nImage = -1;
};

// Where the pointer went down, for what the release or a move does.
enum class EQorListPress { None, Item, Empty, VerticalBar, HorizontalBar, VerticalThumb, HorizontalThumb };

struct SQorListView : CQorControlState {
    std::vector<SQorListItem> m_Items;
    std::vector<SQorListColumn> m_Columns; // parallel to the header's items
    HWND m_hHeader = nullptr;
    HWND m_hEdit = nullptr; // the label editor while one is open
    int m_nEditItem = -1;
    DWORD m_dwExStyle = 0;
    COLORREF m_Background = CLR_DEFAULT;
    COLORREF m_Text = CLR_DEFAULT;
    COLORREF m_TextBackground = CLR_DEFAULT;
    HIMAGELIST m_hNormal = nullptr;
    HIMAGELIST m_hSmall = nullptr;
    HIMAGELIST m_hState = nullptr;
    int m_nTop = 0;       // first row shown
    int m_nScrollX = 0;   // pixels scrolled to the right
    int m_nMark = -1;     // selection mark (anchor of Shift selections)
    bool m_bRedraw = true;
    bool m_bFocus = false;
    // Pointer state.
    EQorListPress m_ePress = EQorListPress::None;
    int m_nPressItem = -1;
    int m_nPressSubItem = 0;
    POINT m_PressPoint{0, 0};
    int m_nThumbGrab = 0;   // pointer offset into the dragged thumb
    bool m_bDragged = false;
    bool m_bEditOnRelease = false;
};

// Layout of the report view in client coordinates.
struct SQorListLayout {
    int m_nHeader = 0;      // header height (0 when hidden)
    int m_nRow = 1;         // row height
    RECT m_Content{};       // rows area (without header and bars)
    bool m_bVertical = false;
    bool m_bHorizontal = false;
    RECT m_VerticalBar{};
    RECT m_HorizontalBar{};
    int m_nTotalWidth = 0;  // sum of the column widths
    int m_nPerPage = 0;     // whole rows that fit
};

SQorListView& QorListViewState(SQorWindow& window);
SQorListLayout QorListViewLayout(HWND handle, SQorWindow& window, SQorListView& state);
// Keeps the scroll position in range and moves the header with it.
void QorListViewClampScroll(HWND handle, SQorWindow& window, SQorListView& state);
void QorListViewPlaceHeader(HWND handle, SQorWindow& window, SQorListView& state);

// Columns as the header keeps them: index by display position, widths.
int QorListColumnCount(const SQorListView& state);
std::vector<int> QorListColumnOrder(const SQorListView& state);
int QorListColumnWidth(const SQorListView& state, int column);
int QorListColumnLeft(const SQorListView& state, int column); // unscrolled
int QorListColumnFormat(const SQorListView& state, int column);

// The text of an item's sub-item, asking the parent for callback texts.
std::string QorListItemText(HWND handle, SQorListView& state, int item, int subItem);
int QorListItemImage(HWND handle, SQorListView& state, int item, int subItem);

// Rectangles of LVM_GETITEMRECT and LVM_GETSUBITEMRECT.
bool QorListItemRect(HWND handle, SQorWindow& window, SQorListView& state, int item, int code, RECT& rect);
bool QorListSubItemRect(HWND handle, SQorWindow& window, SQorListView& state, int item, int subItem, int code,
                        RECT& rect);
// LVM_HITTEST's answer, or LVM_SUBITEMHITTEST's with subItems (where any
// column counts as the item); returns the item or -1.
int QorListHitTest(HWND handle, SQorWindow& window, SQorListView& state, LVHITTESTINFO& test, bool subItems);

// State changes with LVN_ITEMCHANGING and LVN_ITEMCHANGED; false when refused.
bool QorListSetItemState(HWND handle, int item, UINT state, UINT mask);
// Selects only this item and gives it the focus (the mark too).
void QorListSelectOnly(HWND handle, int item);
void QorListEnsureVisible(HWND handle, int item, bool partialOk);
void QorListScrollRows(HWND handle, int rows);
void QorListScrollPixels(HWND handle, int dx);

// Painting and input.
// The thumb of a drawn scroll bar; false when everything fits.
bool QorListThumbRect(const RECT& bar, bool vertical, int position, int page, int total, RECT& thumb);
void QorListViewPaint(HWND handle, SQorWindow& window);
int QorListStringWidth(HWND handle, SQorWindow& window, const char* text);
LRESULT QorListViewInput(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
// Label editing: opens an editor over the item's label (after the parent
// agreed), or ends the open one.
HWND QorListBeginEdit(HWND handle, int item);
void QorListEndEdit(HWND handle, bool keep);

// Sizes of the layer's look.
const int g_nQorListLabelPad = 2;  // inside column 0 around image and text
const int g_nQorListCellPad = 6;   // inside the other columns
const int g_nQorListBar = 16;      // scroll-bar thickness

#endif
