// The host windows: a document view, a plain window and an ActiveX-style
// control, each an MFC window with CGLInterface, owning one CGLControl with
// identifier 1 over its client area; and the drop source of the view's drag.
#ifndef QOR_GL_HOSTS_H
#define QOR_GL_HOSTS_H

#include "GLInterface.h"
#include "QorOleControl.h"
#include "QorOleData.h"

#ifndef ID_EDIT_COPY
#define ID_EDIT_COPY 0xE122
#endif

class CWinUOleDropSource : public COleDropSource {
public:
    // The standard drag cursors are not shown.
    SCODE GiveFeedback(DROPEFFECT effect) override;
};

class CGLView : public CView, public CGLInterface {
    DECLARE_DYNCREATE(CGLView)
public:
    CGLView();
    ~CGLView() override;

    BOOL PreCreateWindow(CREATESTRUCT& create) override;
    void OnDraw(CDC* dc) override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void WindowMakeSize(int width, int height) override;
    void TextToClipboard(COleDataSource* source, CString text);
    CGLControl* GetGLControl() { return m_pControl; }

protected:
    void vWindowMouseButtonPress(CMouseState& mouse) override;
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnClose();
    afx_msg void OnEditCopy();
    DECLARE_MESSAGE_MAP()

    CGLControl* m_pControl;
};

class CGLWnd : public CWnd, public CGLInterface {
    DECLARE_DYNAMIC(CGLWnd)
public:
    CGLWnd();
    ~CGLWnd() override;

    // Registers the class "OpenGLWnd" unless it exists; nonzero when it does.
    static BOOL RegisterOpenGLWindowClass();
    // The control is made inside this window over the rectangle; the other
    // arguments are not used.
    BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    void PreSubclassWindow() override;
    CGLControl* GetGLControl() { return m_pControl; }

protected:
    void vWindowDraw() override;
    void vWindowInitialExposure() override;
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    bool CreateControl(const RECT& rect);
    CGLControl* m_pControl;
};

class CGLOleControl : public COleControl, public CGLInterface {
    DECLARE_DYNAMIC(CGLOleControl)
public:
    CGLOleControl();
    ~CGLOleControl() override;
    BOOL PreCreateWindow(CREATESTRUCT& create) override;
    CGLControl* GetGLControl() { return m_pControl; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CGLControl* m_pControl;
};

#endif
