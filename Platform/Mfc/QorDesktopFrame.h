// How a top-level window meets the desktop's window manager. The window's
// rectangle is its client area on the screen: the manager's frame (title bar
// and borders) lies outside it, so a window gets the client size its
// template or caller asks for with or without a manager, and a position
// names where its client area goes. Internal to the window layer.
#ifndef QOR_DESKTOP_FRAME_H
#define QOR_DESKTOP_FRAME_H

#include "QorWinWindows.h"

class wxWindow;
typedef struct _GtkWindow GtkWindow;

// Prepares a new frame before it is first shown: a dialog is typed as one;
// an owned frame names its owner and stays above it; a dialog without an
// owner shows in a task bar.
void QorPrepareFrame(wxWindow* frame, wxWindow* owner, bool dialog);
// Tells the window manager whether the frame is modal for its owner (the
// owner's clicks then leave it the active window), once the toolkit has made
// the frame on the server; the toolkit's own making of it clears the state.
void QorSetFrameModal(wxWindow* frame, bool modal);
// The frame's client area on the screen, as the toolkit has it now.
RECT QorFrameClientRect(wxWindow* frame);
// Whether the manager frames a window of the style (a caption or a sizing border).
inline bool QorFramedStyle(DWORD style)
{
    return (style & WS_CAPTION) == WS_CAPTION || (style & WS_THICKFRAME);
}
// The widths of the manager's frame around the client area (left, top,
// right, bottom): as the manager gives them to the frame, else as last
// given to a frame of the same kind (none before, and none without a
// manager).
RECT QorFrameExtents(wxWindow* frame, bool decorated);
// Places a toolkit box (a message box) centred on its owner's rectangle,
// its frame on the screen area.
void QorCentreBox(GtkWindow* box, const RECT& owner, const RECT& area);
// Raises a shown toolkit window and asks the manager to give it the keys,
// with the server's time now.
void QorPresentNow(GtkWindow* window);
// Makes a toolkit box (a message box, a common dialog) on the server with now
// as its time of last input, before it is shown, and presents it once shown:
// a manager that keeps a new window from taking the keys from the window of
// the latest input (which may have got them back as a pop-up or another
// dialog just closed) then gives the box the keys.
void QorBoxTakesTheKeys(GtkWindow* box);
// The client sizes the user can give the frame by hand: at least the
// least one; at most the most one where that is above zero.
void QorLimitFrameSize(wxWindow* frame, SIZE least, SIZE most);

#endif
