// The GL canvas over a window's client area. The canvas belongs to the
// window (its paint and input are the window's); for a native control it is
// a sibling laid over the control, since native controls hold no children.
#include "QorGLCanvasHost.h"

#include "QorMessageQueue.h"
#include "QorWindowLayer.h"
#include "QorWxWindow.h"

#include <wx/dcclient.h>
#include <wx/glcanvas.h>

#include <GL/glx.h>
#include <gtk/gtk.h>

namespace {

class CQorGLCanvas : public wxGLCanvas {
public:
    CQorGLCanvas(wxWindow* parent, const wxGLAttributes& attributes, HWND owner, const wxPoint& position,
                 const wxSize& size)
        : wxGLCanvas(parent, attributes, wxID_ANY, position, size, wxWANTS_CHARS | wxBORDER_NONE), m_hOwner(owner)
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CQorGLCanvas::OnPaint, this);
        Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
        // The toolkit reports the second press of a quick pair only as a
        // double click: it is a press all the same, and the window layer
        // decides by its own rules whether it is a double click.
        for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_RIGHT_DOWN,
                                 wxEVT_RIGHT_UP, wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_MOUSEWHEEL, wxEVT_LEFT_DCLICK,
                                 wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DCLICK})
            Bind(type, &CQorGLCanvas::OnMouse, this);
        Bind(wxEVT_KEY_DOWN, &CQorGLCanvas::OnKey, this);
        Bind(wxEVT_KEY_UP, &CQorGLCanvas::OnKey, this);
        Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
            QorFocusChanged(m_hOwner);
            event.Skip();
        });
        Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
            if (::GetCapture() == m_hOwner)
                ::ReleaseCapture();
        });
    }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        SQorWindow* record = QorWindow(m_hOwner);
        if (!record || record->m_bPainting || !record->m_bCreated)
            return;
        // An exposed GL window repaints itself, as on the system. This is
        // the toolkit's paint: the swap shows the pixels, so EndPaint must
        // not refresh the client below, which would expose the canvas again
        // and paint for ever.
        record->m_bInvalid = true;
        record->m_Invalid = RECT{0, 0, GetClientSize().x, GetClientSize().y};
        record->m_bToolkitPaint = true;
        QorSendMessage(m_hOwner, WM_NCPAINT, 1, 0);
        QorSendMessage(m_hOwner, WM_PAINT, 0, 0);
        if ((record = QorWindow(m_hOwner)) != nullptr) {
            record->m_bInvalid = false;
            record->m_bToolkitPaint = false;
        }
    }

    void OnMouse(wxMouseEvent& event)
    {
        wxEventType type = event.GetEventType();
        UINT message = type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK       ? WM_LBUTTONDOWN
                       : type == wxEVT_LEFT_UP                                    ? WM_LBUTTONUP
                       : type == wxEVT_MIDDLE_DOWN || type == wxEVT_MIDDLE_DCLICK ? WM_MBUTTONDOWN
                       : type == wxEVT_MIDDLE_UP                                  ? WM_MBUTTONUP
                       : type == wxEVT_RIGHT_DOWN || type == wxEVT_RIGHT_DCLICK   ? WM_RBUTTONDOWN
                       : type == wxEVT_RIGHT_UP                                   ? WM_RBUTTONUP
                       : type == wxEVT_MOTION || type == wxEVT_ENTER_WINDOW       ? WM_MOUSEMOVE
                                                                                  : WM_MOUSEWHEEL;
        wxPoint at;
        if (!QorPointerMoved(this, event, at))
            return;
        int delta = 0;
        if (message == WM_MOUSEWHEEL) {
            if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL)
                return;
            int step = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : WHEEL_DELTA;
            delta = event.GetWheelRotation() * WHEEL_DELTA / step;
        }
        QorPostMouse(m_hOwner, message, at.x, at.y, QorMouseKeys(event), delta);
    }

    void OnKey(wxKeyEvent& event)
    {
        MSG msg = QorKeyMessage(m_hOwner, event, event.GetEventType() == wxEVT_KEY_DOWN);
        if (msg.wParam == 0) {
            event.Skip();
            return;
        }
        CQorMessageQueue::PostInput(msg, false);
    }

    HWND m_hOwner;
};

} // namespace

CQorGLCanvasHost::~CQorGLCanvasHost()
{
    Detach();
}

void CQorGLCanvasHost::Detach()
{
    if (m_pCanvas) {
        m_pCanvas->Hide();
        m_pCanvas->Destroy();
        m_pCanvas = nullptr;
    }
}

bool CQorGLCanvasHost::AttachGL(int configId)
{
    if (m_nConfig)
        return m_nConfig == configId;
    SQorWindow* record = QorWindow(m_hWnd);
    if (!record || !record->m_pClient || configId <= 0)
        return false;
    wxGLAttributes attributes;
    attributes.AddAttribute(GLX_FBCONFIG_ID);
    attributes.AddAttribute(configId);
    attributes.EndList();
    if (!wxGLCanvas::IsDisplaySupported(attributes))
        return false;
    wxWindow* parent = record->m_bNative ? record->m_pOuter->GetParent() : record->m_pClient;
    if (!parent)
        return false;
    m_pCanvas = new CQorGLCanvas(parent, attributes, m_hWnd, wxPoint(0, 0), wxSize(1, 1));
    m_nConfig = configId;
    // The X window exists from now on, mapped or not.
    gtk_widget_realize(m_pCanvas->GetHandle());
    Layout();
    return true;
}

void CQorGLCanvasHost::Layout()
{
    SQorWindow* record = QorWindow(m_hWnd);
    if (!m_pCanvas || !record)
        return;
    RECT client;
    GetClientRect(m_hWnd, &client);
    int width = client.right > 0 ? client.right : 1, height = client.bottom > 0 ? client.bottom : 1;
    int x = record->m_nBorder, y = record->m_nBorder;
    if (record->m_bNative) {
        wxPoint at = record->m_pOuter->GetPosition();
        x = at.x;
        y = at.y;
        m_pCanvas->Show(record->m_bVisible);
        m_pCanvas->Raise();
    }
    m_pCanvas->SetSize(x, y, width, height);
    // The toolkit sizes a widget's X window only in its next layout round (and
    // never while hidden); GL needs the drawable at its size now.
    if (GdkWindow* gdkWindow = gtk_widget_get_window(m_pCanvas->GetHandle()))
        if (gdk_window_get_parent(gdkWindow) != nullptr)
            gdk_window_move_resize(gdkWindow, x, y, width, height);
}

void CQorGLCanvasHost::Refresh()
{
    if (m_pCanvas)
        m_pCanvas->Refresh(false);
}

unsigned long CQorGLCanvasHost::Drawable()
{
    if (!m_pCanvas)
        return 0;
    if (!m_pCanvas->GetXWindow())
        gtk_widget_realize(m_pCanvas->GetHandle());
    return m_pCanvas->GetXWindow();
}

void* CQorGLCanvasHost::XDisplay()
{
    return wxGetX11Display();
}

void CQorGLCanvasHost::ClientSize(int& width, int& height)
{
    RECT client{0, 0, 0, 0};
    GetClientRect(m_hWnd, &client);
    width = client.right;
    height = client.bottom;
}

IQorGLWindow* QorGLWindowOf(HWND window)
{
    SQorWindow* record = QorWindow(window);
    if (!record)
        return nullptr;
    if (!record->m_pGL)
        record->m_pGL = std::make_unique<CQorGLCanvasHost>(window);
    return record->m_pGL.get();
}
