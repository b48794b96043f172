// The OLE window classes the OpenGL hosts need, as plain windows: an ActiveX
// control is a child window (no embedding, registration or persistence) and
// a splitter window is known by its class only.
#ifndef QOR_OLE_CONTROL_H
#define QOR_OLE_CONTROL_H

#include "QorMfcWnd.h"

class COleControl : public CWnd {
    DECLARE_DYNAMIC(COleControl)
public:
    COleControl() = default;
    ~COleControl() override = default;

protected:
    DECLARE_MESSAGE_MAP()
};

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd() = default;
    ~CSplitterWnd() override = default;
};

#endif
