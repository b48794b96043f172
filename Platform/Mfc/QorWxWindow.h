// The toolkit windows behind window handles: a drawn window of our own (its
// pixels are the window's surface, its input becomes queued messages), the
// top-level frame holding one as its client area, and the key and mouse
// translation shared with native controls. Internal to the window layer.
#ifndef QOR_WX_WINDOW_H
#define QOR_WX_WINDOW_H

#include "QorWindowLayer.h"

#include <wx/frame.h>
#include <wx/window.h>

#include <chrono>

// A window of our own drawing.
class CQorWxWindow : public wxWindow {
public:
    CQorWxWindow(wxWindow* parent, HWND handle, const wxPoint& position, const wxSize& size);
    HWND GetHandleOfWindow() const { return m_hWnd; }
    bool AcceptsFocus() const override;
    bool AcceptsFocusFromKeyboard() const override { return false; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    HWND m_hWnd;
};

// A top-level window: caption, frame and close box from the window manager,
// a CQorWxWindow for the client area.
class CQorWxFrame : public wxFrame {
public:
    CQorWxFrame(wxWindow* owner, HWND handle, const wxString& title, const wxPoint& position, const wxSize& size,
                long style);
    HWND GetHandleOfWindow() const { return m_hWnd; }
    // Puts the client area on that screen rectangle; the manager's frame
    // goes around it, and it keeps its size when the frame becomes known.
    void PlaceClient(const RECT& client);
    // The server mapped or unmapped the frame.
    void OnShownByServer(bool shown);
    // Whether the server shows the frame: until then the toolkit knows no
    // place of it on the screen.
    bool IsOnScreen() const { return m_bOnScreen; }

private:
    void OnClose(wxCloseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnCharHook(wxKeyEvent& event);

    HWND m_hWnd;
    wxSize m_Decor; // the manager's frame as the toolkit took it at the last placing
    bool m_bOnScreen = false;
    // The client size the program gave last, until the server has it.
    wxSize m_PendingSize;
    std::chrono::steady_clock::time_point m_PendingSince;
    bool m_bSizePending = false;
    bool m_bPlacing = false; // inside the toolkit's SetSize
};

// A key event as a Windows key message for the window (virtual key of the
// unshifted key, repeat and transition bits, the character in lPrivate).
MSG QorKeyMessage(HWND window, const wxKeyEvent& event, bool down);
// Mouse button and modifier flags of a wx mouse event (MK_ values).
WPARAM QorMouseKeys(const wxMouseEvent& event);
// Binds a native control's focus, key and mouse events to its handle.
void QorBindNativeControl(wxWindow* control, HWND handle);
// Raises a shown top-level window; one the user works in (a dialog, a
// window with a caption) also gets the display's keyboard focus, so that
// keys reach it wherever the pointer is.
void QorBringToFront(HWND window);
// Whether a mouse event of the window moved the pointer: any event but an
// entry counts, and an entry only away from where the pointer was last seen
// moving or a window was shown (a window shown under a still pointer is
// entered without a move). at: where in the window's client area the event
// puts the pointer.
bool QorPointerMoved(wxWindow* window, const wxMouseEvent& event, wxPoint& at);
// Records where the pointer is now, as a window is shown under it.
void QorNotePointer();
// Whether the toolkit has made the window on the server. A window hidden
// since it was made has not, nor has a top-level window the toolkit holds
// back under a window manager until the manager tells how it frames it
// (nor the windows inside it): the toolkit can neither tell where such a
// window is on the screen nor grab the pointer for it.
bool QorToolkitWindowMade(wxWindow* window);
// The wx style bits for a window's border styles.
long QorBorderStyle(DWORD style, DWORD exStyle);

#endif
