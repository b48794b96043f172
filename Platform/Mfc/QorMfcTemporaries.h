// Temporary MFC objects for handles without objects of their own, made with
// the class the handle's kind calls for (a BUTTON window gives a CButton, a
// pen a CPen), and deleted in idle time. Internal to the MFC layer.
#ifndef QOR_MFC_TEMPORARIES_H
#define QOR_MFC_TEMPORARIES_H

#include "QorWinWindows.h"

class CWnd;
class CDC;
class CGdiObject;
class CMenu;
class CImageList;

CWnd* QorTemporaryWnd(HWND window);
CDC* QorTemporaryDC(HDC dc);
CGdiObject* QorTemporaryGdiObject(HGDIOBJ object);
CMenu* QorTemporaryMenu(HMENU menu);
CImageList* QorTemporaryImageList(struct QorImageListHandle* list);

// Window classes name the MFC class of their temporaries.
typedef CWnd* (*QorWndMaker)();
void QorRegisterTemporaryWndClass(const char* windowClass, QorWndMaker maker);

// The permanent object of a window, kept while it is attached.
CWnd* QorPermanentWnd(HWND window);
void QorSetPermanentWnd(HWND window, CWnd* object);
void QorForgetTemporaryWnd(HWND window);

#endif
