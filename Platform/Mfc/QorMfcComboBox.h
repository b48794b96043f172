// CComboBox over the COMBOBOX class; owner-draw combos draw their items in
// DrawItem and size them in MeasureItem.
#ifndef QOR_MFC_COMBO_BOX_H
#define QOR_MFC_COMBO_BOX_H

#include "QorMfcWnd.h"

// Wraps a COMBOBOX control. Most inline members send one CB_ message to m_hWnd and cast the reply
// to the declared type, so the window must already exist. The item-data pointer forms reuse the
// integer forms through a cast. DrawItem, MeasureItem, CompareItem and DeleteItem are virtual
// hooks that OnChildNotify calls, so a subclass overrides them to draw, size, order or release its
// own items.
class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AddString(const char* text) { return static_cast<int>(::SendMessageA(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    int InsertString(int index, const char* text) { return static_cast<int>(::SendMessageA(m_hWnd, CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text))); }
    int DeleteString(UINT index) { return static_cast<int>(::SendMessageA(m_hWnd, CB_DELETESTRING, index, 0)); }
    void ResetContent() { ::SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0); }
    int GetCount() const { return static_cast<int>(::SendMessageA(m_hWnd, CB_GETCOUNT, 0, 0)); }
    int GetCurSel() const { return static_cast<int>(::SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0)); }
    int SetCurSel(int index) { return static_cast<int>(::SendMessageA(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0)); }
    // text must have room for GetLBTextLen(index) characters plus the terminating null; the return
    // value is the length copied.
    int GetLBText(int index, char* text) const { return static_cast<int>(::SendMessageA(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text))); }
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const { return static_cast<int>(::SendMessageA(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0)); }
    int FindString(int start, const char* text) const { return static_cast<int>(::SendMessageA(m_hWnd, CB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text))); }
    int FindStringExact(int start, const char* text) const { return static_cast<int>(::SendMessageA(m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text))); }
    int SelectString(int start, const char* text) { return static_cast<int>(::SendMessageA(m_hWnd, CB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text))); }
    DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(::SendMessageA(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(index), 0)); }
    int SetItemData(int index, DWORD_PTR data) { return static_cast<int>(::SendMessageA(m_hWnd, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data))); }
    // Gives back the item data as a pointer; it is the same value GetItemData returns.
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    // Stores only the pointer's value as the item data; the caller keeps ownership of what it
    // points to.
    int SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
    int SetItemHeight(int index, UINT height) { return static_cast<int>(::SendMessageA(m_hWnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(index), height)); }
    int GetItemHeight(int index) const { return static_cast<int>(::SendMessageA(m_hWnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0)); }
    void ShowDropDown(BOOL show = TRUE) { ::SendMessageA(m_hWnd, CB_SHOWDROPDOWN, show, 0); }
    BOOL GetDroppedState() const { return static_cast<BOOL>(::SendMessageA(m_hWnd, CB_GETDROPPEDSTATE, 0, 0)); }
    BOOL LimitText(int count) { return static_cast<BOOL>(::SendMessageA(m_hWnd, CB_LIMITTEXT, static_cast<WPARAM>(count), 0)); }
    // The selection's start is in the low word of the result and its end in the high word.
    DWORD GetEditSel() const { return static_cast<DWORD>(::SendMessageA(m_hWnd, CB_GETEDITSEL, 0, 0)); }
    // Both ends are cut to 16 bits and packed into lParam, so SetEditSel(0, -1) sends 0xFFFF0000.
    BOOL SetEditSel(int start, int end) { return static_cast<BOOL>(::SendMessageA(m_hWnd, CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end)))); }
    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
    // The default reports every pair as equal; OnChildNotify returns this value as the
    // WM_COMPAREITEM result.
    virtual int CompareItem(COMPAREITEMSTRUCT*) { return 0; }
    virtual void DeleteItem(DELETEITEMSTRUCT*) {}
    // Handles the four item messages through the hooks above and passes every other message to
    // CWnd.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

#endif
