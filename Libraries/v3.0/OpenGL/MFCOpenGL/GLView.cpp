// CGLView: the document view host, with copy and drag of the frame.
#include "GLHosts.h"

#include "GLPrint.h"

#include <cstdio>
#include <cstring>

namespace {
// Shared by every view, so OLE is initialised only by the first view constructed.
bool g_bOleInitialised = false;
}

// Returning S_OK rather than DRAGDROP_S_USEDEFAULTCURSORS means OLE does not switch to its default
// drag cursors.
SCODE CWinUOleDropSource::GiveFeedback(DROPEFFECT)
{
    return S_OK;
}

IMPLEMENT_DYNCREATE(CGLView, CView)

BEGIN_MESSAGE_MAP(CGLView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CLOSE()
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
END_MESSAGE_MAP()

CGLView::CGLView()
{
    if (!g_bOleInitialised) {
        g_bOleInitialised = true;
        AfxOleInit();
    }
    // The control is stored under id 1, the same id later used in SetParent and Create.
    AddControl(1);
    m_pControl = GetControl(1);
}

CGLView::~CGLView()
{
    m_pControl->SetParent(nullptr, 1);
}

BOOL CGLView::PreCreateWindow(CREATESTRUCT& create)
{
    // Clipping keeps the view and its siblings from painting over the OpenGL child window.
    create.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    return CView::PreCreateWindow(create);
}

int CGLView::OnCreate(LPCREATESTRUCT create)
{
    if (CView::OnCreate(create) == -1)
        return -1;
    // Messages from the control go to the redirect class when one is set, and to this view
    // otherwise.
    m_pControl->SetParent(m_pRedirectClass ? m_pRedirectClass : this, 1);
    RECT client{};
    GetClientRect(&client);
    if (!m_pControl->Create("OpenGL", "OpenGL", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, client,
                            this, 1)) {
        std::fputs("Failed creating COpenGLCtrl window in CGLView\n", stderr);
        return -1;
    }
    return 0;
}

void CGLView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // Zero sizes, as sent when the window is minimised, are skipped, so the control keeps its last
    // real size.
    if (m_pControl->GetSafeHwnd() && cx != 0 && cy != 0)
        m_pControl->MoveWindow(0, 0, cx, cy);
}

// The child control draws the frame itself, so the view draws nothing.
void CGLView::OnDraw(CDC*) {}

void CGLView::OnUpdate(CView*, LPARAM, CObject*)
{
    WindowForceUpdate(true);
}

void CGLView::OnSetFocus(CWnd* old)
{
    CView::OnSetFocus(old);
}

void CGLView::OnKillFocus(CWnd* next)
{
    ::ReleaseCapture();
    CView::OnKillFocus(next);
}

void CGLView::OnClose()
{
    m_pControl->UninitializeOpenGLWindow();
    CView::OnClose();
}

void CGLView::OnEditCopy()
{
    auto* source = new COleDataSource();
    BeginGL();
    CGLPrint print;
    print.CopyGLToClipboardOle(source, -1, -1, 32);
    source->SetClipboard();
    delete source;
}

void CGLView::vWindowMouseButtonPress(CMouseState& mouse)
{
    // Only a press with Ctrl held starts a drag of the frame; every other press goes to the base
    // handler.
    if (!CMouseState::IsCntlDown()) {
        CGLInterface::vWindowMouseButtonPress(mouse);
        return;
    }
    // The drag is modal: the control gives the mouse up first.
    m_pControl->ReleaseMouseCapture();
    COleDataSource source;
    BeginGL();
    CGLPrint print;
    print.CopyGLToClipboardOle(&source, -1, -1, 32);
    CWinUOleDropSource dropSource;
    // DoDragDrop only returns when the drop is finished or cancelled, so the local data source
    // outlives the drag.
    source.DoDragDrop(DROPEFFECT_COPY, nullptr, &dropSource);
}

void CGLView::TextToClipboard(COleDataSource* source, CString text)
{
    if (!source)
        return;
    // The memory is movable and shareable, as clipboard and OLE data require; it starts at 4096
    // bytes and grows as needed.
    CSharedFile file(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, 4096);
    const char* chars = text;
    // The text with its terminating zero.
    if (!file.Write(chars, static_cast<UINT>(std::strlen(chars) + 1)))
        return;
    // Detach hands the memory handle to the data source, which caches it as CF_TEXT.
    source->CacheGlobalData(CF_TEXT, file.Detach());
}

void CGLView::WindowMakeSize(int width, int height)
{
    CWnd* frame = GetParent();
    // A splitter sits between the view and its frame, so the frame is the splitter's parent.
    if (frame && frame->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
        frame = frame->GetParent();
    if (!frame)
        return;
    frame->ShowWindow(SW_RESTORE);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    frame->GetWindowPlacement(&placement);
    RECT frameRect = placement.rcNormalPosition;
    RECT client{};
    GetClientRect(&client);
    const int frameWidth = frameRect.right - frameRect.left, frameHeight = frameRect.bottom - frameRect.top;
    // The frame's border is its normal size minus the view's client area. Example: frame 816 wide,
    // client 800, width 640 gives 640 + 16 = 656.
    frame->MoveWindow(frameRect.left, frameRect.top, width + (frameWidth - client.right),
                      height + (frameHeight - client.bottom));
}
