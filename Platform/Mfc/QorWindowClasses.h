// Window classes: the registered ones and the built-in control classes,
// whether a class's window is a native toolkit control for a style, and the
// background a class paints. Internal to the window layer.
#ifndef QOR_WINDOW_CLASSES_H
#define QOR_WINDOW_CLASSES_H

#include "QorWindowTable.h"

class wxWindow;

// Registers the dialog class and the standard and common control classes once.
void QorRegisterBuiltInClasses();
// Registers a built-in class: its procedure, class styles, background and,
// for native controls, the factory of its toolkit control.
SQorWindowClass* QorAddBuiltInClass(const char* name, WNDPROC procedure, UINT style, HBRUSH background,
                                    wxWindow* (*factory)(SQorWindow&, wxWindow*));
// Whether a window of the class with this style is the toolkit's own control
// (owner-draw buttons and combos, pictures and frames are drawn by us).
bool QorWantsNative(const SQorWindowClass& windowClass, DWORD style);
// The colour new pixels of a window take: its class brush.
COLORREF QorClassBackground(const SQorWindow& window);
void QorKillWindowTimers(HWND window);
// The recorded marks of a radio group follow the toolkit's.
void QorSyncRadioGroup(HWND radio);

// The built-in control classes, each in its own file.
void QorRegisterButtonClass();
void QorRegisterEditClass();
void QorRegisterStaticClass();
void QorRegisterComboBoxClass();
void QorRegisterListBoxClass();
void QorRegisterCommonControlClasses();

#endif
