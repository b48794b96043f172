// CSpinButtonCtrl over msctls_updown32.
#ifndef QOR_MFC_SPIN_BUTTON_CTRL_H
#define QOR_MFC_SPIN_BUTTON_CTRL_H

#include "QorCommonControls.h"
#include "QorMfcWnd.h"

// Every member sends one up-down message to m_hWnd, so the object holds no range or position of
// its own.
class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl() = default;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The lower bound first, the upper (where the up arrow goes) second.
    void SetRange(short lower, short upper) { Send(UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(upper), static_cast<WORD>(lower))); }
    // The 32-bit form puts lower in wParam and upper in lParam, so neither bound is cut to 16
    // bits.
    void SetRange32(int lower, int upper) { Send(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
    // Both 16-bit bounds come back packed into one value, as UDM_GETRANGE returns them.
    DWORD GetRange() const { return static_cast<DWORD>(Send(UDM_GETRANGE, 0, 0)); }
    // UDM_GETRANGE32 writes both bounds through the two pointers, so GetRange32 can simply forward
    // to this overload.
    void GetRange(int& lower, int& upper) const { Send(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper)); }
    void GetRange32(int& lower, int& upper) const { GetRange(lower, upper); }
    // The new position is cut to a WORD, so 70000 is sent as 4464. The previous position that the
    // control returns is read as a signed short.
    int SetPos(int position) { return static_cast<int>(static_cast<short>(Send(UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(position), 0)))); }
    int GetPos() const { return static_cast<int>(Send(UDM_GETPOS, 0, 0)); }
    int SetPos32(int position) { return static_cast<int>(Send(UDM_SETPOS32, 0, position)); }
    // When error is given, the control sets it to nonzero if it could not read a valid position; a
    // null error is not written.
    int GetPos32(BOOL* error = nullptr) const { return static_cast<int>(Send(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error))); }
    CWnd* SetBuddy(CWnd* buddy);
    CWnd* GetBuddy() const;
    int SetBase(int base) { return static_cast<int>(Send(UDM_SETBASE, static_cast<WPARAM>(base), 0)); }
    UINT GetBase() const { return static_cast<UINT>(Send(UDM_GETBASE, 0, 0)); }
    // accel must point to count UDACCEL entries.
    BOOL SetAccel(int count, UDACCEL* accel) { return static_cast<BOOL>(Send(UDM_SETACCEL, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(accel))); }
    UINT GetAccel(int count, UDACCEL* accel) const { return static_cast<UINT>(Send(UDM_GETACCEL, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(accel))); }

private:
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const { return ::SendMessageA(m_hWnd, message, wParam, lParam); }
};

#endif
