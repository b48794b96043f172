// The clipboard in Windows shape: the data set between OpenClipboard and
// CloseClipboard belongs to the clipboard, is read back by GetClipboardData
// and, while the toolkit runs, is offered to other programs (CF_TEXT as
// text, CF_DIB as a picture).
#ifndef QOR_CLIPBOARD_H
#define QOR_CLIPBOARD_H

#include "QorGlobalMemory.h"
#include "QorWinWindows.h"

#define CF_TEXT 1u
#define CF_BITMAP 2u
#define CF_DIB 8u

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// The clipboard takes the block over; null when it is not open.
HANDLE SetClipboardData(UINT format, HANDLE data);
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);

#endif
