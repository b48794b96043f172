// The STATIC class: text is the toolkit's label; pictures (bitmaps, icons),
// rectangles, frames, etched lines, owner-draw and clickable text are drawn
// here on the background the parent gives with WM_CTLCOLORSTATIC.
#include "QorWindowClasses.h"

#include "QorToolkitFont.h"
#include "QorWindowLayer.h"
#include "QorWxWindow.h"

#include <wx/stattext.h>

#include <cstdlib>

namespace {

// Created on demand by State.
struct SStaticState : CQorControlState {
    HANDLE m_hImage = nullptr; // bitmap or icon shown
    // FreeImage destroys only images marked as owned. Handles given through STM_SETIMAGE or
    // STM_SETICON are left for the sender to free.
    bool m_bOwnsImage = false; // loaded from the template's resource
};

// Allocates the state on first use. Code that only reads tests m_pState first so as not to create
// it.
SStaticState& State(SQorWindow& window)
{
    if (!window.m_pState)
        window.m_pState = std::make_unique<SStaticState>();
    return static_cast<SStaticState&>(*window.m_pState);
}

DWORD Type(const SQorWindow& window)
{
    return window.m_dwStyle & SS_TYPEMASK;
}

// Acts only when the outer toolkit window is a wxStaticText. With SS_NOPREFIX, SetLabelText shows
// '&' as it is; otherwise SetLabel treats it as a mnemonic marker. The SS_LEFT, SS_CENTER and
// SS_RIGHT types are wrapped to the window's width, with at least 1 pixel.
void ApplyLabel(SQorWindow& window)
{
    auto* label = dynamic_cast<wxStaticText*>(window.m_pOuter);
    if (!label)
        return;
    wxString text = wxString::FromUTF8(window.m_sText.c_str());
    if (window.m_dwStyle & SS_NOPREFIX)
        label->SetLabelText(text);
    else
        label->SetLabel(text);
    DWORD type = Type(window);
    if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT)
        label->Wrap(std::max<int>(window.m_Window.right - window.m_Window.left, 1));
}

// Builds the toolkit label with the border flags and the alignment of the SS_ type, then applies
// the window's font and text.
wxWindow* MakeStatic(SQorWindow& window, wxWindow* parent)
{
    long flags = wxST_NO_AUTORESIZE | QorBorderStyle(window.m_dwStyle, window.m_dwExStyle);
    DWORD type = Type(window);
    if (type == SS_CENTER)
        flags |= wxALIGN_CENTRE_HORIZONTAL;
    else if (type == SS_RIGHT)
        flags |= wxALIGN_RIGHT;
    auto* label = new wxStaticText(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, flags);
    if (window.m_hFont)
        label->SetFont(QorToolkitFontOf(window.m_hFont));
    window.m_pOuter = label;
    ApplyLabel(window);
    return label;
}

// A picture's resource from its "#id" text, from the window's module or the chain.
void LoadTemplatePicture(SQorWindow& window)
{
    DWORD type = Type(window);
    // Acts only for SS_BITMAP and SS_ICON whose text has the form "#123"; strtol reads the decimal
    // id. When a module is set and loading from it fails, the null module is tried as well.
    if ((type != SS_BITMAP && type != SS_ICON) || window.m_sText.size() < 2 || window.m_sText[0] != '#')
        return;
    long id = std::strtol(window.m_sText.c_str() + 1, nullptr, 10);
    HANDLE image = nullptr;
    if (type == SS_BITMAP) {
        image = LoadBitmapA(window.m_hInstance, MAKEINTRESOURCEA(id));
        if (!image && window.m_hInstance)
            image = LoadBitmapA(nullptr, MAKEINTRESOURCEA(id));
    } else {
        image = LoadIconA(window.m_hInstance, MAKEINTRESOURCEA(id));
        if (!image && window.m_hInstance)
            image = LoadIconA(nullptr, MAKEINTRESOURCEA(id));
    }
    if (image) {
        State(window).m_hImage = image;
        State(window).m_bOwnsImage = true;
    }
}

// Destroys the image only when it is owned, using DeleteObject for bitmaps and DestroyIcon for
// icons. The handle and the ownership flag are cleared in every case.
void FreeImage(SQorWindow& window)
{
    SStaticState& state = State(window);
    if (state.m_bOwnsImage && state.m_hImage) {
        if (Type(window) == SS_BITMAP)
            DeleteObject(state.m_hImage);
        else
            DestroyIcon(static_cast<HICON>(state.m_hImage));
    }
    state.m_hImage = nullptr;
    state.m_bOwnsImage = false;
}

void PaintStatic(HWND handle, SQorWindow& window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle, &paint);
    if (!dc)
        return;
    RECT client;
    GetClientRect(handle, &client);
    DWORD type = Type(window);
    // For owner-draw the parent draws the whole client area through WM_DRAWITEM, and nothing is
    // filled here first.
    if (type == SS_OWNERDRAW) {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_STATIC;
        item.CtlID = static_cast<UINT>(window.m_nId);
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = window.m_bEnabled ? 0u : ODS_DISABLED;
        item.hwndItem = handle;
        item.hDC = dc;
        item.rcItem = client;
        QorSendMessage(window.m_hParent, WM_DRAWITEM, window.m_nId, reinterpret_cast<LPARAM>(&item));
        EndPaint(handle, &paint);
        return;
    }
    // The parent's WM_CTLCOLORSTATIC reply picks the brush, and a null reply falls back to the 3D
    // face colour. With WS_EX_TRANSPARENT the fill is skipped altogether.
    HBRUSH background = reinterpret_cast<HBRUSH>(
        QorSendMessage(window.m_hParent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(handle)));
    if (!background)
        background = GetSysColorBrush(COLOR_3DFACE);
    if (!(window.m_dwExStyle & WS_EX_TRANSPARENT))
        FillRect(dc, &client, background);
    // Reads the image without creating state for windows that never had one.
    HANDLE image = window.m_pState ? State(window).m_hImage : nullptr;
    switch (type) {
    case SS_BITMAP:
        if (image) {
            BITMAP description{};
            GetObjectA(image, sizeof(description), &description);
            int x = 0, y = 0;
            // SS_CENTERIMAGE centres the picture; otherwise it is drawn at the top left. Example:
            // a client area 100 wide and a bitmap 40 wide give x = 30.
            if (window.m_dwStyle & SS_CENTERIMAGE) {
                x = (client.right - description.bmWidth) / 2;
                y = (client.bottom - description.bmHeight) / 2;
            }
            HDC memory = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(memory, image);
            BitBlt(dc, x, y, description.bmWidth, description.bmHeight, memory, 0, 0, SRCCOPY);
            SelectObject(memory, old);
            DeleteDC(memory);
        }
        break;
    case SS_ICON:
        if (image) {
            int width = 0, height = 0;
            QorGetIconSize(static_cast<HICON>(image), width, height);
            int x = (window.m_dwStyle & SS_CENTERIMAGE) ? (client.right - width) / 2 : 0;
            int y = (window.m_dwStyle & SS_CENTERIMAGE) ? (client.bottom - height) / 2 : 0;
            DrawIconEx(dc, x, y, static_cast<HICON>(image), 0, 0, 0, nullptr, DI_NORMAL);
        }
        break;
    case SS_BLACKRECT:
        FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
        break;
    case SS_GRAYRECT:
        FillRect(dc, &client, GetSysColorBrush(COLOR_3DSHADOW));
        break;
    case SS_WHITERECT:
        FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
        break;
    case SS_BLACKFRAME:
        FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
        break;
    case SS_GRAYFRAME:
        FrameRect(dc, &client, GetSysColorBrush(COLOR_3DSHADOW));
        break;
    case SS_WHITEFRAME:
        FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
        break;
    case SS_ETCHEDHORZ:
        DrawEdge(dc, &client, EDGE_ETCHED, BF_TOP);
        break;
    case SS_ETCHEDVERT:
        DrawEdge(dc, &client, EDGE_ETCHED, BF_LEFT);
        break;
    case SS_ETCHEDFRAME:
        DrawEdge(dc, &client, EDGE_ETCHED, BF_RECT);
        break;
    default: {
        // Text types are drawn with the window's font or DEFAULT_GUI_FONT, on a transparent
        // background, and in grey when the window is disabled.
        HFONT font = window.m_hFont ? window.m_hFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        HGDIOBJ oldFont = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        if (!window.m_bEnabled)
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        UINT format = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
        // Only these three types wrap at word breaks; other text types stay on one line.
        if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT)
            format |= DT_WORDBREAK;
        if (window.m_dwStyle & SS_NOPREFIX)
            format |= DT_NOPREFIX;
        if (window.m_dwStyle & SS_ENDELLIPSIS)
            format |= DT_END_ELLIPSIS;
        DrawTextA(dc, window.m_sText.c_str(), -1, &client, format);
        SelectObject(dc, oldFont);
        break;
    }
    }
    // The sunken edge is drawn over whatever the type drew.
    if (window.m_dwStyle & SS_SUNKEN)
        DrawEdge(dc, &client, BDR_SUNKENOUTER, BF_RECT);
    EndPaint(handle, &paint);
}

LRESULT StaticProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return 0;
    switch (message) {
    case WM_CREATE:
        LoadTemplatePicture(*window);
        return 0;
    case WM_DESTROY:
        FreeImage(*window);
        return 0;
    case WM_SETTEXT: {
        // The default handler stores the text. The window is then fetched again, and only a
        // still-present native label is relabelled.
        LRESULT result = DefWindowProcA(handle, message, wParam, lParam);
        if ((window = QorWindow(handle)) != nullptr && window->m_bNative)
            ApplyLabel(*window);
        return result;
    }
    case WM_SETFONT:
        DefWindowProcA(handle, message, wParam, lParam);
        // A native label takes the toolkit form of the font and rewraps. A null font handle leaves
        // the toolkit font as it is.
        if (window->m_bNative && wParam) {
            window->m_pOuter->SetFont(QorToolkitFontOf(reinterpret_cast<HFONT>(wParam)));
            ApplyLabel(*window);
        }
        return 0;
    case WM_SIZE:
        if (window->m_bNative)
            ApplyLabel(*window);
        return 0;
    case STM_SETIMAGE:
    case STM_SETICON: {
        // An owned image is freed before the new handle replaces it, and the new handle is not
        // owned. STM_SETICON carries its handle in wParam, STM_SETIMAGE in lParam.
        HANDLE previous = State(*window).m_hImage;
        if (State(*window).m_bOwnsImage)
            FreeImage(*window);
        State(*window).m_hImage = reinterpret_cast<HANDLE>(message == STM_SETICON ? wParam : static_cast<WPARAM>(lParam));
        InvalidateRect(handle, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(State(*window).m_bOwnsImage ? nullptr : previous);
    }
    case STM_GETIMAGE:
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(window->m_pState ? State(*window).m_hImage : nullptr);
    case WM_PAINT:
        // Native labels are painted by the toolkit, so the message goes on to DefWindowProcA.
        if (window->m_bNative)
            break;
        PaintStatic(handle, *window);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    // Clicks reach the parent only with SS_NOTIFY.
    case WM_LBUTTONDOWN:
        if (window->m_dwStyle & SS_NOTIFY)
            QorNotifyParent(handle, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (window->m_dwStyle & SS_NOTIFY)
            QorNotifyParent(handle, STN_DBLCLK);
        return 0;
    // Drawn statics repaint so that the text colour follows the enabled state.
    case WM_ENABLE:
        if (!window->m_bNative)
            InvalidateRect(handle, nullptr, TRUE);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(handle, message, wParam, lParam);
}

} // namespace

void QorRegisterStaticClass()
{
    // CS_DBLCLKS makes double clicks arrive as WM_LBUTTONDBLCLK for STN_DBLCLK. MakeStatic builds
    // the toolkit label for native windows.
    QorAddBuiltInClass("STATIC", StaticProc, CS_DBLCLKS, GetSysColorBrush(COLOR_3DFACE), MakeStatic);
}
