// Pieces the drawn control classes share: their per-window state, WM_NOTIFY
// to the parent, colours a parent may choose and the control's font.
// Internal to the window layer.
#ifndef QOR_CONTROL_SUPPORT_H
#define QOR_CONTROL_SUPPORT_H

#include "QorCommonControls.h"
#include "QorWindowTable.h"

#include <memory>

// The control's state record, made on first use.
template <class T> T& QorControlStateOf(SQorWindow& window)
{
    if (!window.m_pState)
        window.m_pState = std::make_unique<T>();
    return static_cast<T&>(*window.m_pState);
}
template <class T> T* QorControlStateOf(HWND handle)
{
    SQorWindow* window = QorWindow(handle);
    return window ? &QorControlStateOf<T>(*window) : nullptr;
}

// Sends WM_NOTIFY with the code to the control's parent; the header's
// window, id and code are filled in. 0 without a parent.
LRESULT QorSendNotify(HWND control, UINT code, NMHDR* header);
// A plain NMHDR notification.
LRESULT QorSendNotify(HWND control, UINT code);

// The font the control draws with: its own, else the GUI font.
HFONT QorControlFont(const SQorWindow& window);
// The resolved colour: CLR_DEFAULT gives the system colour.
COLORREF QorResolveColour(COLORREF colour, int systemIndex);

#endif
