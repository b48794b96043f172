// CProgressCtrl over msctls_progress32.
#ifndef QOR_MFC_PROGRESS_CTRL_H
#define QOR_MFC_PROGRESS_CTRL_H

#include "QorCommonControls.h"
#include "QorMfcWnd.h"

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Both limits are packed as 16-bit halves of lParam. Limits that do not fit in a short need
    // SetRange32.
    void SetRange(short low, short high) { ::SendMessageA(m_hWnd, PBM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(low), static_cast<WORD>(high))); }
    // Full 32-bit limits, with low in wParam and high in lParam.
    void SetRange32(int low, int high) { ::SendMessageA(m_hWnd, PBM_SETRANGE32, static_cast<WPARAM>(low), high); }
    void GetRange(int& low, int& high) const;
    // Returns the previous position, as OffsetPos and StepIt do.
    int SetPos(int position) { return static_cast<int>(::SendMessageA(m_hWnd, PBM_SETPOS, static_cast<WPARAM>(position), 0)); }
    int GetPos() const { return static_cast<int>(::SendMessageA(m_hWnd, PBM_GETPOS, 0, 0)); }
    int OffsetPos(int delta) { return static_cast<int>(::SendMessageA(m_hWnd, PBM_DELTAPOS, static_cast<WPARAM>(delta), 0)); }
    // Returns the previous step increment.
    int SetStep(int step) { return static_cast<int>(::SendMessageA(m_hWnd, PBM_SETSTEP, static_cast<WPARAM>(step), 0)); }
    int StepIt() { return static_cast<int>(::SendMessageA(m_hWnd, PBM_STEPIT, 0, 0)); }
    // Both color setters return the previous color.
    COLORREF SetBarColor(COLORREF color) { return static_cast<COLORREF>(::SendMessageA(m_hWnd, PBM_SETBARCOLOR, 0, static_cast<LPARAM>(color))); }
    COLORREF SetBkColor(COLORREF color) { return static_cast<COLORREF>(::SendMessageA(m_hWnd, PBM_SETBKCOLOR, 0, static_cast<LPARAM>(color))); }
};

#endif
