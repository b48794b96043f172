// CSliderCtrl over msctls_trackbar32.
#ifndef QOR_MFC_SLIDER_CTRL_H
#define QOR_MFC_SLIDER_CTRL_H

#include "QorCommonControls.h"
#include "QorMfcWnd.h"

// Each member sends one trackbar message to m_hWnd through Send, so the window must exist first.
// The object keeps no state of its own: every value is read from the control.
class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl() = default;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetPos() const { return static_cast<int>(Send(TBM_GETPOS, 0, 0)); }
    // TRUE in wParam asks the control to redraw after moving the thumb.
    void SetPos(int position) { Send(TBM_SETPOS, TRUE, position); }
    int GetRangeMin() const { return static_cast<int>(Send(TBM_GETRANGEMIN, 0, 0)); }
    int GetRangeMax() const { return static_cast<int>(Send(TBM_GETRANGEMAX, 0, 0)); }
    // The two bounds come from two separate messages, so they are read one after the other.
    void GetRange(int& low, int& high) const { low = GetRangeMin(); high = GetRangeMax(); }
    void SetRangeMin(int low, BOOL redraw = FALSE) { Send(TBM_SETRANGEMIN, redraw, low); }
    void SetRangeMax(int high, BOOL redraw = FALSE) { Send(TBM_SETRANGEMAX, redraw, high); }
    // The minimum is set without redraw, so the control repaints at most once, when the maximum is
    // set with the caller's flag.
    void SetRange(int low, int high, BOOL redraw = FALSE) { SetRangeMin(low, FALSE); SetRangeMax(high, redraw); }
    int SetLineSize(int size) { return static_cast<int>(Send(TBM_SETLINESIZE, 0, size)); }
    int GetLineSize() const { return static_cast<int>(Send(TBM_GETLINESIZE, 0, 0)); }
    int SetPageSize(int size) { return static_cast<int>(Send(TBM_SETPAGESIZE, 0, size)); }
    int GetPageSize() const { return static_cast<int>(Send(TBM_GETPAGESIZE, 0, 0)); }
    // The frequency travels in wParam, while the other setters put their value in lParam.
    void SetTicFreq(int frequency) { Send(TBM_SETTICFREQ, static_cast<WPARAM>(frequency), 0); }
    BOOL SetTic(int position) { return static_cast<BOOL>(Send(TBM_SETTIC, 0, position)); }
    void ClearTics(BOOL redraw = FALSE) { Send(TBM_CLEARTICS, redraw, 0); }
    int GetNumTics() const { return static_cast<int>(Send(TBM_GETNUMTICS, 0, 0)); }
    // The start is set without redraw and the end with redraw, so the selection repaints once,
    // after both ends have changed.
    void SetSelection(int start, int end) { Send(TBM_SETSELSTART, FALSE, start); Send(TBM_SETSELEND, TRUE, end); }
    void GetSelection(int& start, int& end) const { start = static_cast<int>(Send(TBM_GETSELSTART, 0, 0)); end = static_cast<int>(Send(TBM_GETSELEND, 0, 0)); }
    void ClearSel(BOOL redraw = FALSE) { Send(TBM_CLEARSEL, redraw, 0); }
    CWnd* SetBuddy(CWnd* buddy, BOOL left = TRUE);
    CWnd* GetBuddy(BOOL left = TRUE) const;

private:
    // Const so that the const getters can send messages too; the call waits for the control's
    // answer.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const { return ::SendMessageA(m_hWnd, message, wParam, lParam); }
};

#endif
