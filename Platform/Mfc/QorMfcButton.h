// CButton over the BUTTON class; owner-drawn buttons draw in DrawItem, which
// the parent's WM_DRAWITEM reaches by reflection.
#ifndef QOR_MFC_BUTTON_H
#define QOR_MFC_BUTTON_H

#include "QorMfcWnd.h"

// Wraps a BUTTON control: each accessor sends one BM_ message to m_hWnd and casts the reply, so
// m_hWnd must already name a created button. Icon and bitmap images share BM_SETIMAGE and
// BM_GETIMAGE and differ only in the image type in wParam. OnChildNotify overrides CWnd's hook for
// messages handed to the control, and DrawItem is the virtual that owner-drawn buttons override.
class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;
    virtual BOOL Create(const char* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCheck() const { return static_cast<int>(::SendMessageA(m_hWnd, BM_GETCHECK, 0, 0)); }
    void SetCheck(int check) { ::SendMessageA(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(check), 0); }
    UINT GetState() const { return static_cast<UINT>(::SendMessageA(m_hWnd, BM_GETSTATE, 0, 0)); }
    void SetState(BOOL highlight) { ::SendMessageA(m_hWnd, BM_SETSTATE, highlight, 0); }
    // The button type is the low byte of the window style; a style of 0x5001000B gives 0x0B.
    UINT GetButtonStyle() const { return static_cast<UINT>(GetStyle() & 0xFFu); }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) { ::SendMessageA(m_hWnd, BM_SETSTYLE, style, redraw); }
    HICON SetIcon(HICON icon) { return reinterpret_cast<HICON>(::SendMessageA(m_hWnd, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon))); }
    HICON GetIcon() const { return reinterpret_cast<HICON>(::SendMessageA(m_hWnd, BM_GETIMAGE, IMAGE_ICON, 0)); }
    HBITMAP SetBitmap(HBITMAP bitmap) { return reinterpret_cast<HBITMAP>(::SendMessageA(m_hWnd, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap))); }
    HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(::SendMessageA(m_hWnd, BM_GETIMAGE, IMAGE_BITMAP, 0)); }
    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

#endif
