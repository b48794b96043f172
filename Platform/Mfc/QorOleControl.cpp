// Runtime classes and the message map of the OLE window classes.
#include "QorOleControl.h"

IMPLEMENT_DYNAMIC(COleControl, CWnd)
IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(COleControl, CWnd)
END_MESSAGE_MAP()
