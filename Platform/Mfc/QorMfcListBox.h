// CListBox over the LISTBOX class.
#ifndef QOR_MFC_LIST_BOX_H
#define QOR_MFC_LIST_BOX_H

#include "QorMfcWnd.h"

// Wraps a list box window. Nearly every member sends one LB_ message to m_hWnd and casts the
// reply, so negative results are the control's error codes. Create and GetText into a CString live
// in the source file, and CScrollBar below works the same way on a scroll bar control.
class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Returns the new item's index, or a negative error; in a sorted list box the index follows
    // the sort order.
    int AddString(const char* text) { return static_cast<int>(::SendMessageA(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    int InsertString(int index, const char* text) { return static_cast<int>(::SendMessageA(m_hWnd, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text))); }
    // Returns how many items remain, or a negative error.
    int DeleteString(UINT index) { return static_cast<int>(::SendMessageA(m_hWnd, LB_DELETESTRING, index, 0)); }
    void ResetContent() { ::SendMessageA(m_hWnd, LB_RESETCONTENT, 0, 0); }
    int GetCount() const { return static_cast<int>(::SendMessageA(m_hWnd, LB_GETCOUNT, 0, 0)); }
    // Meant for single-selection list boxes; multiple selections are read with GetSelCount and
    // GetSelItems.
    int GetCurSel() const { return static_cast<int>(::SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0)); }
    int SetCurSel(int index) { return static_cast<int>(::SendMessageA(m_hWnd, LB_SETCURSEL, static_cast<WPARAM>(index), 0)); }
    int GetSel(int index) const { return static_cast<int>(::SendMessageA(m_hWnd, LB_GETSEL, static_cast<WPARAM>(index), 0)); }
    // The message takes the flag in wParam and the index in lParam, the reverse of most members;
    // an index of -1 applies the flag to every item.
    int SetSel(int index, BOOL select = TRUE) { return static_cast<int>(::SendMessageA(m_hWnd, LB_SETSEL, select, index)); }
    int GetSelCount() const { return static_cast<int>(::SendMessageA(m_hWnd, LB_GETSELCOUNT, 0, 0)); }
    // items must hold count entries; the result is how many were written.
    int GetSelItems(int count, int* items) const { return static_cast<int>(::SendMessageA(m_hWnd, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(items))); }
    // text must hold GetTextLen(index) + 1 chars, counting the terminator.
    int GetText(int index, char* text) const { return static_cast<int>(::SendMessageA(m_hWnd, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text))); }
    void GetText(int index, CString& text) const;
    int GetTextLen(int index) const { return static_cast<int>(::SendMessageA(m_hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0)); }
    // Matches a prefix, case-insensitively, searching after start and wrapping around; -1 searches
    // from the top.
    int FindString(int start, const char* text) const { return static_cast<int>(::SendMessageA(m_hWnd, LB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text))); }
    int FindStringExact(int start, const char* text) const { return static_cast<int>(::SendMessageA(m_hWnd, LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text))); }
    int SelectString(int start, const char* text) { return static_cast<int>(::SendMessageA(m_hWnd, LB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text))); }
    DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(::SendMessageA(m_hWnd, LB_GETITEMDATA, static_cast<WPARAM>(index), 0)); }
    int SetItemData(int index, DWORD_PTR data) { return static_cast<int>(::SendMessageA(m_hWnd, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data))); }
    // The pointer is kept as plain item data; the list box neither owns nor frees it.
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    int SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
    int GetTopIndex() const { return static_cast<int>(::SendMessageA(m_hWnd, LB_GETTOPINDEX, 0, 0)); }
    int SetTopIndex(int index) { return static_cast<int>(::SendMessageA(m_hWnd, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0)); }
    int GetItemRect(int index, LPRECT rect) const { return static_cast<int>(::SendMessageA(m_hWnd, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect))); }
    // The height goes in lParam; the index matters only for variable-height owner-draw list boxes.
    int SetItemHeight(int index, UINT height) { return static_cast<int>(::SendMessageA(m_hWnd, LB_SETITEMHEIGHT, static_cast<WPARAM>(index), height)); }
    int GetItemHeight(int index) const { return static_cast<int>(::SendMessageA(m_hWnd, LB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0)); }
    // Empty hooks for owner-drawn list boxes, for subclasses to override.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
};

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    // SB_CTL addresses the window itself as the scroll bar, not a bar attached to it.
    int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
    int SetScrollPos(int position, BOOL redraw = TRUE) { return ::SetScrollPos(m_hWnd, SB_CTL, position, redraw); }
};

#endif
