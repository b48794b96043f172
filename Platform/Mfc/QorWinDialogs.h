// Dialogs in Windows shape: made from the C++ templates of the resource
// modules (dialog units with base units 6 x 13 pixels for 8-point fonts),
// modal or modeless, with the dialog manager's keys (Tab, arrows, Enter,
// Escape) and the item calls.
#ifndef QOR_WIN_DIALOGS_H
#define QOR_WIN_DIALOGS_H

#include "QorWinControls.h"
#include "QorWinWindows.h"

typedef LRESULT (*DLGPROC)(HWND, UINT, WPARAM, LPARAM); // returns TRUE when handled

// Dialog styles.
#define DS_ABSALIGN 0x01u
#define DS_SYSMODAL 0x02u
#define DS_LOCALEDIT 0x20u
#define DS_SETFONT 0x40u
#define DS_MODALFRAME 0x80u
#define DS_NOIDLEMSG 0x100u
#define DS_SETFOREGROUND 0x200u
#define DS_3DLOOK 0x0004u
#define DS_FIXEDSYS 0x0008u
#define DS_NOFAILCREATE 0x0010u
#define DS_CONTROL 0x0400u
#define DS_CENTER 0x0800u
#define DS_CENTERMOUSE 0x1000u
#define DS_CONTEXTHELP 0x2000u
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// Dialog messages and WM_GETDLGCODE answers.
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
#define DC_HASDEFID 0x534Bu
#define DLGC_WANTARROWS 0x0001u
#define DLGC_WANTTAB 0x0002u
#define DLGC_WANTALLKEYS 0x0004u
#define DLGC_WANTMESSAGE 0x0004u
#define DLGC_HASSETSEL 0x0008u
#define DLGC_DEFPUSHBUTTON 0x0010u
#define DLGC_UNDEFPUSHBUTTON 0x0020u
#define DLGC_RADIOBUTTON 0x0040u
#define DLGC_WANTCHARS 0x0080u
#define DLGC_STATIC 0x0100u
#define DLGC_BUTTON 0x2000u

#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11

// Message boxes beyond the Win32 layer's basics.
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_RETRYCANCEL 0x00000005u
#define MB_ICONHAND MB_ICONERROR
#define MB_ICONSTOP MB_ICONERROR
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION MB_ICONWARNING
#define MB_ICONASTERISK MB_ICONINFORMATION
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u
#define MB_SETFOREGROUND 0x00010000u
#define MB_TOPMOST 0x00040000u
#define MB_TYPEMASK 0x0000000Fu
#define MB_ICONMASK 0x000000F0u

// Dialog units of 8-point templates: 4 horizontal units are 6 pixels, 8
// vertical units 13 pixels; each corner maps through MulDiv.
BOOL MapDialogRect(HWND dialog, RECT* rect);
LONG GetDialogBaseUnits();
// The same for a template of its own (its font size decides the base units).
void QorMapTemplateRect(const SQorDialogTemplate& dialogTemplate, RECT* rect);

// Modeless: the dialog is made (hidden unless WS_VISIBLE), its procedure got
// WM_INITDIALOG, and the window comes back; null for an unknown template or
// without a display.
HWND CreateDialogParamA(HINSTANCE instance, const char* templateName, HWND parent, DLGPROC procedure, LPARAM init);
HWND CreateDialogIndirectParamA(HINSTANCE instance, const SQorDialogTemplate* dialogTemplate, HWND parent,
                                DLGPROC procedure, LPARAM init);
// Modal: runs until EndDialog and returns its value; -1 when the dialog could
// not be made.
INT_PTR DialogBoxParamA(HINSTANCE instance, const char* templateName, HWND parent, DLGPROC procedure, LPARAM init);
INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, const SQorDialogTemplate* dialogTemplate, HWND parent,
                                  DLGPROC procedure, LPARAM init);
BOOL EndDialog(HWND dialog, INT_PTR result);
// Whether EndDialog was called, and its value.
bool QorDialogEnded(HWND dialog, INT_PTR* result);
// Makes the controls of a template inside an existing window (the window
// acts as the dialog); false for an unknown template.
bool QorCreateDialogItems(HWND dialog, const SQorDialogTemplate& dialogTemplate);
// The window class of dialogs, with the dialog manager's default handling.
#define QOR_DIALOG_CLASS "#32770"
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The dialog manager's keys: Tab and Shift+Tab, arrows in groups, Enter
// (the default button or IDOK), Escape (IDCANCEL), mnemonics. TRUE when the
// message was the dialog's.
BOOL IsDialogMessageA(HWND dialog, MSG* msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemTextA(HWND dialog, int id, const char* text);
UINT GetDlgItemTextA(HWND dialog, int id, char* text, int count);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

#endif
