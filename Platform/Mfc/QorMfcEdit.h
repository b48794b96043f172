// CEdit over the EDIT class.
#ifndef QOR_MFC_EDIT_H
#define QOR_MFC_EDIT_H

#include "QorMfcWnd.h"

// Wraps an edit control: each member sends the matching EM_ or clipboard message to m_hWnd and
// casts the reply, and the class keeps no state of its own.
class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    // Casting each half to SHORT sign-extends it, so a packed half of 0xFFFF becomes -1, not
    // 65535.
    void SetSel(DWORD selection, BOOL noScroll = FALSE) { SetSel(static_cast<SHORT>(LOWORD(selection)), static_cast<SHORT>(HIWORD(selection)), noScroll); }
    // The packed result holds the start in the low word and the end in the high word, so it can be
    // passed straight back to the DWORD SetSel.
    DWORD GetSel() const { return static_cast<DWORD>(::SendMessageA(m_hWnd, EM_GETSEL, 0, 0)); }
    void GetSel(int& start, int& end) const;
    void ReplaceSel(const char* text, BOOL canUndo = FALSE) { ::SendMessageA(m_hWnd, EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text)); }
    // A count of 0 asks the control for its largest limit.
    void LimitText(int count = 0) { ::SendMessageA(m_hWnd, EM_LIMITTEXT, static_cast<WPARAM>(count), 0); }
    void SetLimitText(UINT count) { LimitText(static_cast<int>(count)); }
    UINT GetLimitText() const { return static_cast<UINT>(::SendMessageA(m_hWnd, EM_GETLIMITTEXT, 0, 0)); }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(::SendMessageA(m_hWnd, EM_SETREADONLY, readOnly, 0)); }
    int GetLineCount() const { return static_cast<int>(::SendMessageA(m_hWnd, EM_GETLINECOUNT, 0, 0)); }
    int GetLine(int line, char* buffer, int count) const;
    // With -1, the line holding the caret is used.
    int LineIndex(int line = -1) const { return static_cast<int>(::SendMessageA(m_hWnd, EM_LINEINDEX, static_cast<WPARAM>(line), 0)); }
    int LineLength(int position = -1) const { return static_cast<int>(::SendMessageA(m_hWnd, EM_LINELENGTH, static_cast<WPARAM>(position), 0)); }
    int LineFromChar(int position = -1) const { return static_cast<int>(::SendMessageA(m_hWnd, EM_LINEFROMCHAR, static_cast<WPARAM>(position), 0)); }
    // EM_LINESCROLL takes the character count in WPARAM and the line count in LPARAM, the reverse
    // of this method's parameter order.
    void LineScroll(int lines, int chars = 0) { ::SendMessageA(m_hWnd, EM_LINESCROLL, static_cast<WPARAM>(chars), lines); }
    int GetFirstVisibleLine() const { return static_cast<int>(::SendMessageA(m_hWnd, EM_GETFIRSTVISIBLELINE, 0, 0)); }
    BOOL GetModify() const { return static_cast<BOOL>(::SendMessageA(m_hWnd, EM_GETMODIFY, 0, 0)); }
    void SetModify(BOOL modified = TRUE) { ::SendMessageA(m_hWnd, EM_SETMODIFY, modified, 0); }
    BOOL CanUndo() const { return static_cast<BOOL>(::SendMessageA(m_hWnd, EM_CANUNDO, 0, 0)); }
    BOOL Undo() { return static_cast<BOOL>(::SendMessageA(m_hWnd, EM_UNDO, 0, 0)); }
    // WM_CLEAR deletes the selection without touching the clipboard, unlike Cut.
    void Clear() { ::SendMessageA(m_hWnd, WM_CLEAR, 0, 0); }
    void Copy() { ::SendMessageA(m_hWnd, WM_COPY, 0, 0); }
    void Cut() { ::SendMessageA(m_hWnd, WM_CUT, 0, 0); }
    void Paste() { ::SendMessageA(m_hWnd, WM_PASTE, 0, 0); }
};

#endif
