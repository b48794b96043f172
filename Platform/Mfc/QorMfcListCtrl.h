// CListCtrl over SysListView32 (report view).
#ifndef QOR_MFC_LIST_CTRL_H
#define QOR_MFC_LIST_CTRL_H

#include "QorCommonControls.h"
#include "QorMfcHeaderCtrl.h"
#include "QorMfcImageList.h"
#include "QorMfcWnd.h"

class CEdit;

// Wraps a list-view window held in the inherited m_hWnd. Nearly every member is one synchronous
// message through Send, so its result is whatever the control answers.
class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() = default;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Items.
    int GetItemCount() const { return static_cast<int>(Send(LVM_GETITEMCOUNT, 0, 0)); }
    // For an ordinary list this only preallocates room for count items. The count passes through
    // wParam unchanged.
    BOOL SetItemCount(int count) { return static_cast<BOOL>(Send(LVM_SETITEMCOUNT, static_cast<WPARAM>(count), 0)); }
    int InsertItem(const LVITEMA* item) { return static_cast<int>(Send(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(item))); }
    int InsertItem(int item, const char* text);
    int InsertItem(int item, const char* text, int image);
    int InsertItem(UINT mask, int item, const char* text, UINT state, UINT stateMask, int image, LPARAM param);
    BOOL DeleteItem(int item) { return static_cast<BOOL>(Send(LVM_DELETEITEM, static_cast<WPARAM>(item), 0)); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(Send(LVM_DELETEALLITEMS, 0, 0)); }
    BOOL GetItem(LVITEMA* item) const { return static_cast<BOOL>(Send(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(item))); }
    BOOL SetItem(const LVITEMA* item) { return static_cast<BOOL>(Send(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(item))); }
    BOOL SetItem(int item, int subItem, UINT mask, const char* text, int image, UINT state, UINT stateMask,
                 LPARAM param);
    BOOL SetItemText(int item, int subItem, const char* text);
    CString GetItemText(int item, int subItem) const;
    int GetItemText(int item, int subItem, char* text, int length) const;
    BOOL SetItemData(int item, DWORD_PTR data);
    DWORD_PTR GetItemData(int item) const;
    BOOL SetItemState(int item, UINT state, UINT mask);
    BOOL SetItemState(int item, LVITEMA* item2) { return static_cast<BOOL>(Send(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(item2))); }
    UINT GetItemState(int item, UINT mask) const { return static_cast<UINT>(Send(LVM_GETITEMSTATE, static_cast<WPARAM>(item), static_cast<LPARAM>(mask))); }
    // The check box is the state image index in bits 12 to 15, where 1 is unchecked and 2 checked.
    // State 0x2000 gives 2 - 1 = 1, which is TRUE, and 0x1000 gives 0, which is FALSE. An item
    // with no state image gives 0, and the unsigned subtraction wraps, so it also reads FALSE.
    BOOL GetCheck(int item) const { return ((GetItemState(item, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1; }
    // Writes index 2 (0x2000) for checked or 1 (0x1000) for unchecked. Only the state-image bits
    // are touched, so selection and focus keep their values.
    BOOL SetCheck(int item, BOOL check = TRUE) { return SetItemState(item, (check ? 2u : 1u) << 12, LVIS_STATEIMAGEMASK); }
    // A start of -1 searches from the first item, and flags such as LVNI_SELECTED choose which
    // items match. The answer is an index or -1.
    int GetNextItem(int start, int flags) const { return static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(start), flags)); }
    UINT GetSelectedCount() const { return static_cast<UINT>(Send(LVM_GETSELECTEDCOUNT, 0, 0)); }
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& position) const;
    int GetSelectionMark() const { return static_cast<int>(Send(LVM_GETSELECTIONMARK, 0, 0)); }
    // The item goes in lParam and wParam is unused. The control answers with the previous mark.
    int SetSelectionMark(int item) { return static_cast<int>(Send(LVM_SETSELECTIONMARK, 0, item)); }
    // With the default start of -1 the search begins at the first item. The answer is the found
    // index or -1.
    int FindItem(LVFINDINFOA* find, int start = -1) const { return static_cast<int>(Send(LVM_FINDITEMA, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(find))); }
    // The caller's data rides in wParam and the callback in lParam. The control hands data to each
    // comparison as its third argument, after the lParam values of the two items.
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data) { return static_cast<BOOL>(Send(LVM_SORTITEMS, data, reinterpret_cast<LPARAM>(compare))); }

    // Columns.
    int InsertColumn(int column, const LVCOLUMNA* description) { return static_cast<int>(Send(LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(description))); }
    int InsertColumn(int column, const char* heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column) { return static_cast<BOOL>(Send(LVM_DELETECOLUMN, static_cast<WPARAM>(column), 0)); }
    BOOL GetColumn(int column, LVCOLUMNA* description) const { return static_cast<BOOL>(Send(LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(description))); }
    BOOL SetColumn(int column, const LVCOLUMNA* description) { return static_cast<BOOL>(Send(LVM_SETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(description))); }
    int GetColumnWidth(int column) const { return static_cast<int>(Send(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0)); }
    // Only the low 16 bits of width reach the control, packed into the low word of lParam with a
    // zero high word.
    BOOL SetColumnWidth(int column, int width) { return static_cast<BOOL>(Send(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(static_cast<WORD>(width), 0))); }
    // order must hold count column indexes, listed in display order from left to right.
    BOOL SetColumnOrderArray(int count, int* order) { return static_cast<BOOL>(Send(LVM_SETCOLUMNORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order))); }
    BOOL GetColumnOrderArray(int* order, int count = -1);
    CHeaderCtrl* GetHeaderCtrl() const;

    // Looks.
    CImageList* SetImageList(CImageList* list, int which);
    CImageList* GetImageList(int which) const;
    // A wParam of 0 means no mask, so style replaces every extended style instead of being merged.
    // The previous styles are returned.
    DWORD SetExtendedStyle(DWORD style) { return static_cast<DWORD>(Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style))); }
    DWORD GetExtendedStyle() const { return static_cast<DWORD>(Send(LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0)); }
    COLORREF GetBkColor() const { return static_cast<COLORREF>(Send(LVM_GETBKCOLOR, 0, 0)); }
    BOOL SetBkColor(COLORREF color) { return static_cast<BOOL>(Send(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(color))); }
    COLORREF GetTextColor() const { return static_cast<COLORREF>(Send(LVM_GETTEXTCOLOR, 0, 0)); }
    BOOL SetTextColor(COLORREF color) { return static_cast<BOOL>(Send(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(color))); }
    COLORREF GetTextBkColor() const { return static_cast<COLORREF>(Send(LVM_GETTEXTBKCOLOR, 0, 0)); }
    BOOL SetTextBkColor(COLORREF color) { return static_cast<BOOL>(Send(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(color))); }
    // The pixel width of text in the control's current font.
    int GetStringWidth(const char* text) const { return static_cast<int>(Send(LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text))); }

    // Geometry and scrolling.
    BOOL GetItemRect(int item, LPRECT rect, UINT code) const;
    BOOL GetSubItemRect(int item, int subItem, int code, CRect& rect) const;
    // The caller fills test->pt in client coordinates. The control fills flags and iItem and
    // returns the item index or -1.
    int HitTest(LVHITTESTINFO* test) const { return static_cast<int>(Send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(test))); }
    int HitTest(CPoint point, UINT* flags = nullptr) const;
    // Also fills iSubItem in test.
    int SubItemHitTest(LVHITTESTINFO* test) { return static_cast<int>(Send(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(test))); }
    // A nonzero partialOk accepts an item that is only partly visible.
    BOOL EnsureVisible(int item, BOOL partialOk) { return static_cast<BOOL>(Send(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partialOk)); }
    BOOL Scroll(CSize size) { return static_cast<BOOL>(Send(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy)); }
    int GetTopIndex() const { return static_cast<int>(Send(LVM_GETTOPINDEX, 0, 0)); }
    int GetCountPerPage() const { return static_cast<int>(Send(LVM_GETCOUNTPERPAGE, 0, 0)); }
    BOOL GetOrigin(LPPOINT point) const { return static_cast<BOOL>(Send(LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(point))); }
    BOOL RedrawItems(int first, int last) { return static_cast<BOOL>(Send(LVM_REDRAWITEMS, static_cast<WPARAM>(first), last)); }
    BOOL Update(int item) { return static_cast<BOOL>(Send(LVM_UPDATE, static_cast<WPARAM>(item), 0)); }
    CEdit* EditLabel(int item);
    CEdit* GetEditControl() const;

    // Owner-draw hook for subclasses.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);

private:
    // Every wrapper funnels through here as a synchronous SendMessageA to m_hWnd. Text therefore
    // uses the ANSI messages and structures such as LVITEMA, and a pointer passed in lParam only
    // has to live until the call returns.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const { return ::SendMessageA(m_hWnd, message, wParam, lParam); }
};

#endif
