// Documents, frames, views and the single-document template.
#include "QorMfcDocument.h"

#include "QorMfcControlBar.h"

#include "QorMfcApp.h"
#include "QorMfcDC.h"
#include "QorWindowLayer.h"

#include <algorithm>
#include <cstring>

// CFrameWnd is dynamically creatable so that a document template can make one through
// CreateObject.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CFormView, CView)
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

const RECT CFrameWnd::rectDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CDocument::~CDocument()
{
    // Clearing each view's back pointer stops a view's destructor from calling RemoveView on this
    // destroyed document.
    for (CView* view : m_Views)
        view->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

// A null title becomes empty, and the frame of every view gets its caption refreshed.
void CDocument::SetTitle(const char* title)
{
    m_strTitle = title ? title : "";
    for (CView* view : m_Views)
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle(TRUE);
}

// The title is the part after the last slash or backslash. Example: "docs/report.txt" gives
// "report.txt". The second argument is ignored.
void CDocument::SetPathName(const char* path, BOOL)
{
    m_strPathName = path ? path : "";
    std::string name = m_strPathName.str();
    size_t slash = name.find_last_of("/\\");
    SetTitle(slash == std::string::npos ? name.c_str() : name.c_str() + slash + 1);
}

// A position holds the view index plus one, so the first position is 1 and null means there are no
// views.
POSITION CDocument::GetFirstViewPosition() const
{
    return m_Views.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(1));
}

// Position k returns view k-1 and moves to k+1, or to null after the last view. Example with two
// views: 1 gives view 0 and then 2; 2 gives view 1 and then null. A null position wraps to a huge
// index and returns null.
CView* CDocument::GetNextView(POSITION& position) const
{
    size_t index = reinterpret_cast<uintptr_t>(position) - 1;
    if (index >= m_Views.size()) {
        position = nullptr;
        return nullptr;
    }
    position = index + 1 < m_Views.size() ? reinterpret_cast<POSITION>(static_cast<uintptr_t>(index + 2)) : nullptr;
    return m_Views[index];
}

// Null and duplicate views are ignored.
void CDocument::AddView(CView* view)
{
    if (!view || std::find(m_Views.begin(), m_Views.end(), view) != m_Views.end())
        return;
    m_Views.push_back(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

// Removing the last view of an auto-delete document closes it and can delete it, so the caller
// must not use the document afterwards.
void CDocument::RemoveView(CView* view)
{
    auto found = std::find(m_Views.begin(), m_Views.end(), view);
    if (found == m_Views.end())
        return;
    m_Views.erase(found);
    view->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    if (m_Views.empty() && m_bAutoDelete)
        OnCloseDocument();
}

// Iterates over a copy so that OnUpdate may add or remove views; the sender is skipped.
void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    for (CView* view : std::vector<CView*>(m_Views))
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
}

// Clears the contents, the path and the modified flag, but keeps the title.
BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// No file is read here; the contents are cleared and the path sets the title.
BOOL CDocument::OnOpenDocument(const char* path)
{
    DeleteContents();
    SetPathName(path);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char*)
{
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Auto-delete is switched off while the frames are destroyed, because each lost view reaches
// OnChangedViewList, which would otherwise close and delete the document in the middle of this
// loop. The loop runs over a copy of the view list.
void CDocument::OnCloseDocument()
{
    // Closing the frames takes the views with them; the document goes last.
    BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    for (CView* view : std::vector<CView*>(m_Views))
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->DestroyWindow();
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

// Commands not handled by the document's own map go on to its template.
BOOL CDocument::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CCmdTarget::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return m_pDocTemplate ? m_pDocTemplate->OnCmdMsg(id, code, extra, handlerInfo) : FALSE;
}

CFrameWnd::~CFrameWnd() = default;

// The frame class gets the 3D face colour as its background; the brush value follows the
// system-colour-plus-one convention.
BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& create)
{
    if (!create.lpszClass)
        create.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                               reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_3DFACE + 1)));
    return TRUE;
}

// CW_USEDEFAULT in left makes the width and height default too, as with rectDefault. Example:
// {10,20,410,320} gives 400 by 300. The context becomes the creation parameter that OnCreate
// reads; the menu name is ignored.
BOOL CFrameWnd::Create(const char* className, const char* title, DWORD style, const RECT& rect, CWnd* parent,
                       const char*, DWORD exStyle, CCreateContext* context)
{
    m_strTitle = title ? title : "";
    int width = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left;
    int height = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top;
    return CreateEx(exStyle, className, title, style, rect.left,
                    rect.top, width, height, parent ? parent->m_hWnd : nullptr, nullptr, context);
}

// The title is the resource string up to its first newline. Example: "Editor\nReport" gives
// "Editor". An empty title falls back to the application name.
BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    m_nResourceId = resourceId;
    CString title;
    title.LoadString(resourceId);
    int end = title.Find('\n');
    if (end >= 0)
        title = title.Left(end);
    if (title.IsEmpty())
        title = AfxGetAppName();
    m_strTitle = title;
    if (!Create(nullptr, title, style, rectDefault, parent, nullptr, 0, context))
        return FALSE;
    OnUpdateFrameTitle((GetStyle() & FWS_ADDTOTITLE) != 0);
    return TRUE;
}

// The context is the last argument given to CreateEx. When the client cannot be made, returning -1
// aborts the window's creation.
int CFrameWnd::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(create->lpCreateParams);
    if (!OnCreateClient(create, context))
        return -1;
    return 0;
}

// Without a view class, the frame is made with no view.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    if (context && context->m_pNewViewClass)
        return CreateView(context) != nullptr;
    return TRUE;
}

// An object that is not a window is deleted. The view fills the client area, and the first view
// made becomes the active one.
CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    if (!context || !context->m_pNewViewClass)
        return nullptr;
    CObject* made = context->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(made);
    if (!view) {
        delete made;
        return nullptr;
    }
    RECT client{0, 0, 0, 0};
    GetClientRect(&client);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this, id, context))
        return nullptr;
    if (auto* asView = dynamic_cast<CView*>(view))
        if (!m_pViewActive)
            m_pViewActive = asView;
    return view;
}

// Bars with ids from 0 to 0xFFFF are placed, and the pane with AFX_IDW_PANE_FIRST takes what is
// left.
void CFrameWnd::RecalcLayout(BOOL)
{
    // The bars take their sides, the view the rest.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, LPCRECT)
{
    if (!bar || !bar->m_hWnd)
        return;
    DWORD side = 0;
    switch (dockBarId) {
    case AFX_IDW_DOCKBAR_TOP: side = CBRS_ALIGN_TOP; break;
    case AFX_IDW_DOCKBAR_BOTTOM: side = CBRS_ALIGN_BOTTOM; break;
    case AFX_IDW_DOCKBAR_LEFT: side = CBRS_ALIGN_LEFT; break;
    case AFX_IDW_DOCKBAR_RIGHT: side = CBRS_ALIGN_RIGHT; break;
    // The frame's own dock style limits the sides; a style of 0 allows any side. Example: a bar
    // allowing left and right in an unrestricted frame docks left. With no side shared, the bar
    // keeps its current alignment.
    default: {
        // The first side both allow: top, bottom, left, right.
        DWORD allowed = bar->m_dwDockStyle & (m_dwDockStyle ? m_dwDockStyle : CBRS_ALIGN_ANY);
        for (DWORD candidate : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT})
            if (allowed & candidate) {
                side = candidate;
                break;
            }
        if (!side)
            side = bar->m_dwStyle & CBRS_ALIGN_ANY;
        break;
    }
    }
    // The border goes on the bar's edge that faces the client area; for example, a top bar gets a
    // bottom border.
    DWORD borders = side == CBRS_ALIGN_TOP      ? CBRS_BORDER_BOTTOM
                    : side == CBRS_ALIGN_BOTTOM ? CBRS_BORDER_TOP
                    : side == CBRS_ALIGN_LEFT   ? CBRS_BORDER_RIGHT
                                                : CBRS_BORDER_LEFT;
    // The old alignment, borders and floating state are cleared before the new side is set.
    bar->m_dwStyle = (bar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_FLOATING)) | side | borders;
    bar->m_pDockSite = this;
    if (bar->GetParent() != this)
        bar->SetParent(this);
    RecalcLayout();
}

// The bar is shown without being activated; with delay set, the layout change is deferred.
void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay)
{
    if (!bar || !bar->m_hWnd)
        return;
    bar->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (delay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

// Returns null unless the child with this id has a permanent CControlBar object attached.
CControlBar* CFrameWnd::GetControlBar(UINT id)
{
    return dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(id))));
}

void CFrameWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // The layout is skipped while the frame is minimised.
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

// Destroys the frame at once, with no prompt.
void CFrameWnd::OnClose()
{
    DestroyWindow();
}

// Only the active view is detached from its document; when it was the last view of an auto-delete
// document, the document closes.
void CFrameWnd::OnDestroy()
{
    if (m_pViewActive && m_pViewActive->GetDocument()) {
        CDocument* document = m_pViewActive->GetDocument();
        document->RemoveView(m_pViewActive);
    }
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::OnSetFocus(CWnd* old)
{
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(old);
}

// The frame deletes itself once its window is gone, so it must be allocated on the heap and is not
// usable after DestroyWindow.
void CFrameWnd::PostNcDestroy()
{
    delete this;
}

void CFrameWnd::SetActiveView(CView* view, BOOL)
{
    m_pViewActive = view;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

// Shows "document - frame", for example "report.txt - Editor". An empty document title becomes
// "Untitled".
void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    CDocument* document = GetActiveDocument();
    if (!addToTitle || !document) {
        SetWindowText(m_strTitle);
        return;
    }
    CString title = document->GetTitle();
    if (title.IsEmpty())
        title = "Untitled";
    SetWindowText(title + " - " + m_strTitle);
}

void CFrameWnd::ActivateFrame(int command)
{
    // With -1, a visible frame keeps its state (SW_SHOW) and a hidden one is shown normally.
    if (command == -1)
        command = IsWindowVisible() ? SW_SHOW : SW_SHOWNORMAL;
    ShowWindow(command);
    BringWindowToTop();
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible)
{
    // Every view and form receives WM_INITIALUPDATE before the frame is shown.
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    if (document)
        OnUpdateFrameTitle((GetStyle() & FWS_ADDTOTITLE) != 0);
    if (makeVisible) {
        CWinApp* app = AfxGetApp();
        // The main window uses the show command the application was started with.
        ActivateFrame(app && app->m_pMainWnd == this ? app->m_nCmdShow : -1);
        UpdateWindow();
    }
}

void CFrameWnd::SetMessageText(const char* text)
{
    // Nothing happens when the frame has no status bar child.
    HWND status = ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR);
    if (status)
        ::SetWindowTextA(status, text);
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // The active view (and its document) first, then the frame, then the application.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    // The view passes on to its document, and the document to its template, so those come before
    // the frame's own map.
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    return CWnd::PreTranslateMessage(msg);
}

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& create)
{
    if (!create.lpszClass)
        create.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                               reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1)));
    return TRUE;
}

BOOL CView::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                   CCreateContext* context)
{
    return CWnd::Create(className, windowName, style, rect, parent, id, context);
}

// The view joins its document while the window is being created, using the document carried in the
// creation context.
int CView::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(create->lpCreateParams);
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

// WM_INITIALUPDATE leads to OnInitialUpdate, which by default calls OnUpdate, which repaints the
// whole view.
LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

// Commands not handled by the view's own map go on to its document.
BOOL CView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return m_pDocument ? m_pDocument->OnCmdMsg(id, code, extra, handlerInfo) : FALSE;
}

// The view deletes itself when its window is destroyed, and its destructor then removes it from
// the document.
void CView::PostNcDestroy()
{
    delete this;
}

CFormView::CFormView(UINT templateId) : m_lpszTemplateName(MAKEINTRESOURCEA(templateId)), m_nIDHelp(templateId) {}

CFormView::CFormView(const char* templateName) : m_lpszTemplateName(templateName) {}

// The template's size is mapped from dialog units to pixels; a missing template gives 0 by 0.
CSize CFormView::GetTemplateSize() const
{
    const SQorDialogTemplate* found = QorFindDialogTemplateByName(nullptr, m_lpszTemplateName);
    if (!found)
        return CSize(0, 0);
    RECT area{0, 0, found->m_nWidth, found->m_nHeight};
    QorMapTemplateRect(*found, &area);
    return CSize(area.right, area.bottom);
}

// Needs a parent and a template; the class name and window name arguments are ignored. The context
// is passed as the creation parameter, so CView::OnCreate links the form to its document.
BOOL CFormView::Create(const char*, const char*, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                       CCreateContext* context)
{
    if (!parent)
        return FALSE;
    const SQorDialogTemplate* found = QorFindDialogTemplateByName(nullptr, m_lpszTemplateName);
    if (!found)
        return FALSE;
    // The form is a child window holding the template's controls.
    HookWindowCreate(this);
    // WS_CHILD is forced and WS_VISIBLE removed, so the controls are created before the form
    // appears; WS_EX_CONTROLPARENT lets dialog navigation move into the form's controls.
    HWND made = ::CreateWindowExA(WS_EX_CONTROLPARENT, QOR_DIALOG_CLASS, "", (style | WS_CHILD) & ~WS_VISIBLE,
                                  rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent->m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), AfxGetInstanceHandle(), context);
    UnhookWindowCreate();
    if (!made || m_hWnd != made)
        return FALSE;
    QorCreateDialogItems(made, *found);
    if (style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

// Loads the members into the controls before the view repaints.
void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* msg)
{
    if (CWnd::PreTranslateMessage(msg))
        return TRUE;
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hWnd)
        return ::IsDialogMessageA(m_hWnd, msg);
    return FALSE;
}

CDocTemplate::CDocTemplate(UINT resourceId, CRuntimeClass* documentClass, CRuntimeClass* frameClass,
                           CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(documentClass), m_pFrameClass(frameClass), m_pViewClass(viewClass)
{
}

// An object that is not a CDocument is deleted and null is returned.
CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* made = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto* document = dynamic_cast<CDocument*>(made);
    if (!document) {
        delete made;
        return nullptr;
    }
    document->m_pDocTemplate = this;
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd*)
{
    // The context carries the document, the view class, the template and the frame through
    // LoadFrame to OnCreateClient and then to the view's OnCreate.
    CCreateContext context;
    context.m_pCurrentDoc = document;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* made = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(made);
    if (!frame) {
        delete made;
        return nullptr;
    }
    context.m_pCurrentFrame = frame;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        // A frame whose window was never made is not deleted by its own clean-up.
        if (!frame->m_hWnd)
            delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible)
{
    frame->InitialUpdateFrame(document, makeVisible);
}

void CDocTemplate::RemoveDocument(CDocument* document)
{
    if (document && document->m_pDocTemplate == this)
        document->m_pDocTemplate = nullptr;
}

// Fields are separated by newlines and counted from 0. Example: for "Editor\n\nReport", index 2
// gives "Report" and TRUE, index 1 gives an empty field and FALSE, and index 5 runs out of fields
// and returns FALSE.
BOOL CDocTemplate::GetDocString(CString& text, int index) const
{
    CString all;
    all.LoadString(m_nIDResource);
    text.Empty();
    int at = 0;
    for (int field = 0; field <= index; ++field) {
        int end = all.Find('\n', at);
        CString piece = end < 0 ? all.Mid(at) : all.Mid(at, end - at);
        if (field == index) {
            text = piece;
            return !text.IsEmpty();
        }
        if (end < 0)
            return FALSE;
        at = end + 1;
    }
    return FALSE;
}

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, CRuntimeClass* documentClass, CRuntimeClass* frameClass,
                                       CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, documentClass, frameClass, viewClass)
{
}

// The document is unlinked so that its destructor does not call back into this destroyed template.
CSingleDocTemplate::~CSingleDocTemplate()
{
    if (m_pOnlyDoc) {
        m_pOnlyDoc->m_pDocTemplate = nullptr;
        m_pOnlyDoc = nullptr;
    }
}

// Once a document exists, it is reused for each open or new request.
CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible)
{
    if (m_pOnlyDoc) {
        // One document: reuse it.
        if (path ? !m_pOnlyDoc->OnOpenDocument(path) : !m_pOnlyDoc->OnNewDocument())
            return nullptr;
        return m_pOnlyDoc;
    }
    CDocument* document = CreateNewDocument();
    if (!document)
        return nullptr;
    m_pOnlyDoc = document;
    // Auto-delete is off while the frame is made, so that a view lost during a failed creation
    // cannot delete the document; in that case this code deletes it itself. It is then turned back
    // on, so that closing the last view deletes the document.
    document->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(document, nullptr);
    document->m_bAutoDelete = TRUE;
    if (!frame) {
        m_pOnlyDoc = nullptr;
        delete document;
        return nullptr;
    }
    CString title;
    // The default title is set before opening, so a path given to OnOpenDocument replaces it.
    if (!GetDocString(title, docName) || title.IsEmpty())
        title = "Untitled";
    document->SetTitle(title);
    if (path ? !document->OnOpenDocument(path) : !document->OnNewDocument()) {
        // Destroying the frame removes its active view, and through auto-delete the document goes
        // with it.
        frame->DestroyWindow();
        return nullptr;
    }
    CWinApp* app = AfxGetApp();
    // The first frame made becomes the application's main window.
    if (app && !app->m_pMainWnd)
        app->m_pMainWnd = frame;
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    return m_pOnlyDoc ? reinterpret_cast<POSITION>(static_cast<uintptr_t>(1)) : nullptr;
}

// Returns the single document once and then ends the walk by setting the position to null.
CDocument* CSingleDocTemplate::GetNextDoc(POSITION& position) const
{
    CDocument* document = position ? m_pOnlyDoc : nullptr;
    position = nullptr;
    return document;
}

void CSingleDocTemplate::RemoveDocument(CDocument* document)
{
    CDocTemplate::RemoveDocument(document);
    if (m_pOnlyDoc == document)
        m_pOnlyDoc = nullptr;
}
