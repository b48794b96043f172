// The single-document architecture: CDocument with its views, CFrameWnd
// holding one view, CView and CFormView (a view from a dialog template),
// and CSingleDocTemplate making the three from their runtime classes.
#ifndef QOR_MFC_DOCUMENT_H
#define QOR_MFC_DOCUMENT_H

#include "QorMfcWnd.h"

#include <string>
#include <vector>

// Declares the single-document classes and how they point at each other. A document keeps a list
// of its views, and each view points back to its document through m_pDocument. A frame window
// tracks its active view. A template holds the runtime classes of document, frame and view plus a
// resource id, and it leaves open how documents are opened and listed; the single-document
// template keeps one document pointer. Views are walked with a position value that GetNextView
// advances. UpdateAllViews takes a sender view and an optional hint, matching the parameters of
// CView::OnUpdate.
class CView;
class CDocTemplate;
class CFrameWnd;

// Default child id for CreateView, so a frame's first pane gets this id unless the caller passes
// another.
#define AFX_IDW_PANE_FIRST 0xE900u
#ifndef AFX_IDW_STATUS_BAR
// Guarded so that a definition from another header wins over this one.
#define AFX_IDW_STATUS_BAR 0xE801u
#endif
#define WM_INITIALUPDATE 0x0364u
// Frame style bits; LoadFrame puts FWS_ADDTOTITLE in its default style next to
// WS_OVERLAPPEDWINDOW.
#define FWS_ADDTOTITLE 0x00008000u
#define FWS_PREFIXTITLE 0x00004000u
#define FWS_SNAPTOBARS 0x00002000u
#define AFX_IDS_UNTITLED 0xF000u

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    // Returns a reference to m_strTitle itself, not a copy; CFrameWnd::GetTitle returns a copy
    // instead.
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const char* title);
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(const char* path, BOOL addToRecent = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    // Virtual so that a subclass can work out modification from its own data; the base reports
    // m_bModified, which SetModifiedFlag sets (TRUE when called with no argument).
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    POSITION GetFirstViewPosition() const;
    // Takes the position by reference so that each call can move it on; start the walk with
    // GetFirstViewPosition.
    CView* GetNextView(POSITION& position) const;
    void AddView(CView* view);
    void RemoveView(CView* view);
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const char* path);
    virtual BOOL OnSaveDocument(const char* path);
    virtual void OnCloseDocument();
    // Empty by default; subclasses override it to drop their data.
    virtual void DeleteContents() {}
    virtual void OnChangedViewList();
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    BOOL m_bAutoDelete = TRUE;

protected:
    // Protected, so outside code reaches the views only through the position methods and
    // AddView/RemoveView.
    std::vector<CView*> m_Views;
    BOOL m_bModified = FALSE;
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    // Shared default rectangle for Create.
    static const RECT rectDefault;
    BOOL Create(const char* className, const char* title, DWORD style = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* parent = nullptr, const char* menuName = nullptr,
                DWORD exStyle = 0, CCreateContext* context = nullptr);
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                           CCreateContext* context = nullptr);
    virtual void ActivateFrame(int command = -1);
    void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
    virtual void RecalcLayout(BOOL notify = TRUE);
    // Nothing is deferred here: it calls RecalcLayout at once with the same flag.
    void DelayRecalcLayout(BOOL notify = TRUE) { RecalcLayout(notify); }
    // Bars dock at the sides the frame and the bar both allow (no floating).
    void EnableDocking(DWORD style) { m_dwDockStyle = style & 0xF000u; }
    void DockControlBar(class CControlBar* bar, UINT dockBarId = 0, LPCRECT rect = nullptr);
    void ShowControlBar(class CControlBar* bar, BOOL show, BOOL delay);
    class CControlBar* GetControlBar(UINT id);
    virtual CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
    void SetMessageText(const char* text);
    // A null title is stored as the empty string.
    void SetTitle(const char* title) { m_strTitle = title ? title : ""; }
    CString GetTitle() const { return m_strTitle; }
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& create) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    BOOL m_bAutoMenuEnable = TRUE;
    UINT m_nIDHelp = 0;

protected:
    DECLARE_MESSAGE_MAP()
    virtual BOOL OnCreateClient(LPCREATESTRUCT create, CCreateContext* context);
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* old);
    void PostNcDestroy() override;

    // Starts null, and GetActiveView returns it unchanged.
    CView* m_pViewActive = nullptr;
    DWORD m_dwDockStyle = 0;
    CString m_strTitle;
    UINT m_nResourceId = 0;
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // Pure virtual, so CView is abstract; CFormView supplies an empty body.
    virtual void OnDraw(CDC* dc) = 0;
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    virtual void OnActivateView(BOOL, CView*, CView*) {}
    BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& create) override;
    // dynamic_cast gives null when the frame that CWnd finds is not a CFrameWnd.
    CFrameWnd* GetParentFrame() const { return dynamic_cast<CFrameWnd*>(CWnd::GetParentFrame()); }

    // Public back pointer that GetDocument returns; it starts null.
    CDocument* m_pDocument = nullptr;

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnPaint();
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);
    void PostNcDestroy() override;
    // Lets CDocument reach the protected members of its views.
    friend class CDocument;
};

class CFormView : public CView {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT templateId);
    explicit CFormView(const char* templateName);
    BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}
    BOOL PreTranslateMessage(MSG* msg) override;
    // The size of the form's template in pixels.
    CSize GetTemplateSize() const;

    const char* m_lpszTemplateName;
    UINT m_nIDHelp = 0;
};

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    CDocTemplate(UINT resourceId, CRuntimeClass* documentClass, CRuntimeClass* frameClass, CRuntimeClass* viewClass);
    // Pure virtual, like GetFirstDocPosition and GetNextDoc, so each concrete template decides how
    // it holds documents.
    virtual CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE) = 0;
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE);
    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& position) const = 0;
    virtual void RemoveDocument(CDocument* document);
    // Fields of the template's string: the title, then others after '\n'.
    BOOL GetDocString(CString& text, int index) const;
    // Values count from windowTitle = 0 to regFileTypeName = 6, for use as GetDocString's index.
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
};

class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT resourceId, CRuntimeClass* documentClass, CRuntimeClass* frameClass,
                       CRuntimeClass* viewClass);
    ~CSingleDocTemplate() override;
    CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE) override;
    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& position) const override;
    void RemoveDocument(CDocument* document) override;

    // Starts null; because it is one pointer, it can name at most one document.
    CDocument* m_pOnlyDoc = nullptr;
};

#endif
