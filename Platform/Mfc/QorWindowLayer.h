// Seams between the parts of the window layer: installing it when the
// toolkit starts, sending and dispatching to window procedures, the toolkit
// windows behind handles, creation hooks and the dialog manager. Internal.
#ifndef QOR_WINDOW_LAYER_H
#define QOR_WINDOW_LAYER_H

#include "QorWinDialogs.h"
#include "QorWindowTable.h"

class wxWindow;

// Sets the Win32 layer's hooks and the toolkit's thread; destroys every
// window and timer at the end.
void QorInstallWindowLayer();
void QorUninstallWindowLayer();
void QorSetToolkitThread();

// Calls the window's procedure with the message, on the toolkit's thread
// (marshalled there from other threads); 0 for a stale handle.
LRESULT QorSendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL QorPostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// DispatchMessage's work: input already delivered to a native control is not
// handed to the control's own default handling again.
LRESULT QorDispatchToWindow(const MSG& msg, bool delivered);
// Whether the message the thread dispatches now is such input.
bool QorDispatchingDelivered();

// The toolkit window that holds a window's client area and children, and
// the window behind a toolkit window (walking up to the nearest one of ours).
wxWindow* QorClientOf(HWND window);
HWND QorHandleOfToolkit(const wxWindow* toolkitWindow);

// Called once the record and the toolkit window exist, before WM_NCCREATE:
// the MFC layer attaches its object there.
typedef void (*QorCreateHook)(HWND window, CREATESTRUCTA* create);
QorCreateHook QorSetCreateHook(QorCreateHook hook);

// A control whose style changed between native and drawn gets the other
// kind of toolkit window in the same place (subclassing to owner-draw).
void QorRebuildToolkitWindow(HWND window);
// The toolkit control of a native window, or null.
template <class T> T* QorNative(HWND window)
{
    SQorWindow* record = QorWindow(window);
    return record && record->m_bNative ? dynamic_cast<T*>(record->m_pOuter) : nullptr;
}
// Native controls: a notification to the parent (WM_COMMAND with code).
void QorNotifyParent(HWND control, UINT code);
// The keyboard focus as the layer tracks it, moved with WM_KILLFOCUS and
// WM_SETFOCUS; the toolkit's own focus changes report here.
void QorFocusChanged(HWND gained);

// The mouse capture (SetCapture) of a window whose client area the toolkit
// has not made on the server yet is taken by the toolkit once it has:
// QorCaptureShown when the server shows a top-level window (taken afresh,
// as a grab asked before then did not hold). A control that gets another
// toolkit window hands the capture over: QorCaptureMoving before the old one
// goes, QorCaptureMoved once the new one is in place.
void QorCaptureShown(HWND top);
void QorCaptureMoving(HWND window, wxWindow* toolkitWindow);
void QorCaptureMoved(HWND window);

// The top-level window a window lies in (itself when it is one); null for
// null.
HWND QorTopLevelWindow(HWND window);

// A top-level window runs modally (a dialog's modal loop, from before it is
// shown until it ends): the window manager is told, and keeps it the active
// window when its owner is clicked.
void QorSetModal(HWND window, bool modal);

// The active top-level window changed (null: none of ours): WM_ACTIVATE to
// the window that lost it and to the one that gained it.
void QorActivationChanged(HWND gained);
// The screen's work area (without panels) on the monitor of the window.
RECT QorScreenArea(HWND window);
// That area; for a top-level window, where its rectangle (its client area)
// can lie with the window manager's frame around it still on the work area.
RECT QorWorkArea(HWND window);
// A dialog lies wholly on the work area when it is shown, as the dialog
// manager places it (and again once the manager's frame is known).
void QorKeepOnWorkArea(HWND dialog);

// Dialog manager pieces used by the queue, the controls and the MFC layer.
bool QorIsDialogWindow(HWND window);
// The manager's navigation keys only (Tab, arrows, Enter, Escape); true when used.
bool QorDialogNavigationKey(HWND dialog, MSG* msg);
// While set, IsDialogMessage leaves keys it does not navigate with to the
// native control they are going to.
void QorSetFilteringNative(bool filtering);
// A dialog ended with EndDialog may run modally again.
void QorRestartDialog(HWND dialog);
void QorRememberDialogFocus(HWND dialog, HWND control);

// The toolkit's own cursor shapes again (the mouse left a window).
void QorResetCursorShape();

// Tooltips whose tools were added with TTF_SUBCLASS see the mouse messages
// dispatched to the tool windows.
void QorTooltipsObserve(const MSG& msg);

// Whether the window takes mouse and keyboard input: it and every parent up
// to its top-level window are enabled (IsWindowEnabled tells a window's own
// state only). A modal dialog's owner keeps its whole tree from input so.
bool QorTakesInput(HWND window);

// Input of the toolkit's windows turned into messages.
// Input a native control handled already is posted as delivered.
void QorPostMouse(HWND window, UINT message, int x, int y, WPARAM keys, int wheelDelta, bool delivered = false);
void QorSendSize(SQorWindow& window);
// The window's DCs follow its size, and go with it.
void QorUpdateWindowDCs(SQorWindow& window);
void QorForgetWindowDCs(SQorWindow& window);
// Marks the client area for WM_PAINT.
void QorInvalidate(SQorWindow& window, const RECT* rect, bool erase);
// The window GetMessage and PeekMessage hand WM_PAINT to once nothing else
// is queued: an invalid, shown window of ours within the filter (the window
// or its children; any window when null), or null.
HWND QorWindowToPaint(HWND filter);
// DispatchMessage's WM_PAINT: the window paints, and the pixels are shown at
// once rather than at the toolkit's next frame.
LRESULT QorDispatchPaint(const MSG& msg);

#endif
