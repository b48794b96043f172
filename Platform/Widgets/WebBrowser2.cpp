// The web-browser wrapper on the window layer's web page view; see WebBrowser2.h.
#include "WebBrowser2.h"

#include "QorWebView.h"
#include "QorWin32.h"

#include <algorithm>
#include <cctype>
#include <unistd.h>

BEGIN_MESSAGE_MAP(CWebBrowser2, CWnd)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// One prompt is shared by every browser in the process.
CWebBrowser2::FindPrompt g_FindPrompt = nullptr;

// "name:" with a name of two characters or more: a drive letter is a path.
bool HasScheme(const std::string& page)
{
    size_t colon = page.find(':');
    if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(page[0])))
        return false;
    return std::all_of(page.begin(), page.begin() + static_cast<std::ptrdiff_t>(colon), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '+' || ch == '-' || ch == '.';
    });
}

} // namespace

CWebBrowser2::CWebBrowser2() = default;

CWebBrowser2::~CWebBrowser2()
{
    // Destroying here runs OnDestroy, which releases the view before the object goes.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CWebBrowser2::Create(const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The window class gets the system window colour as its background brush.
    if (!CWnd::Create(AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), windowName, style, rect, parent,
                      id))
        return FALSE;
    // If the view can't be made, Create still succeeds, and each method below checks m_pView and
    // then does nothing or returns empty.
    m_pView = CQorWebView::Create(m_hWnd);
    // this comes back as Changed's data, so the view must not outlive the window; OnDestroy resets
    // it.
    if (m_pView != nullptr)
        m_pView->SetChangedHandler(&CWebBrowser2::Changed, this);
    return TRUE;
}

void CWebBrowser2::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // Keeps the view filling the client area.
    if (m_pView != nullptr)
        m_pView->SetSize(cx, cy);
}

void CWebBrowser2::OnDestroy()
{
    // The page view goes with the window.
    m_pView.reset();
    CWnd::OnDestroy();
}

std::string CWebBrowser2::AddressOf(const std::string& page)
{
    if (page.empty() || HasScheme(page))
        return page;
    // Paths of the system's own (backslashes, any case) go through the resolver.
    std::string path = QorResolvePath(page);
    // A relative path is joined to the working directory; if getcwd fails, it stays relative.
    if (path.empty() || path[0] != '/') {
        char folder[4096];
        if (getcwd(folder, sizeof(folder)) != nullptr)
            path = std::string(folder) + "/" + path;
    }
    static const char digits[] = "0123456789ABCDEF";
    std::string address = "file://";
    for (unsigned char ch : path) {
        if (std::isalnum(ch) || ch == '/' || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
            address += static_cast<char>(ch);
        } else {
            address += '%';
            address += digits[ch >> 4];
            address += digits[ch & 15];
        }
    }
    return address;
}

// Only the address is used, and the other arguments are ignored.
void CWebBrowser2::Navigate(const char* url, const void*, const void*, const void*, const void*)
{
    if (m_pView != nullptr && url != nullptr)
        m_pView->Navigate(AddressOf(url));
}

void CWebBrowser2::GoBack()
{
    if (m_pView != nullptr)
        m_pView->GoBack();
}

void CWebBrowser2::GoForward()
{
    if (m_pView != nullptr)
        m_pView->GoForward();
}

void* CWebBrowser2::GetDocument()
{
    // The view is handed out only as an opaque non-null marker.
    return m_pView != nullptr && m_pView->HasPage() ? m_pView.get() : nullptr;
}

std::string CWebBrowser2::GetLocationURL()
{
    return m_pView != nullptr ? m_pView->Location() : std::string();
}

std::string CWebBrowser2::GetLocationName()
{
    return m_pView != nullptr ? m_pView->Title() : std::string();
}

std::string CWebBrowser2::GetPageText()
{
    return m_pView != nullptr ? m_pView->PageText() : std::string();
}

std::string CWebBrowser2::GetSelectedText()
{
    return m_pView != nullptr ? m_pView->SelectedText() : std::string();
}

bool CWebBrowser2::FindText(const std::string& text)
{
    return m_pView != nullptr && m_pView->Find(text);
}

void CWebBrowser2::FindInPage()
{
    if (GetDocument() == nullptr)
        return;
    std::string text;
    // A prompt set with SetFindPrompt replaces the view's own question, and a false answer from
    // either cancels the search.
    if (g_FindPrompt != nullptr ? !g_FindPrompt(text) : !m_pView->AskFindText(text))
        return;
    FindText(text);
}

void CWebBrowser2::SetCommandStateHandler(CommandStateHandler handler, void* data)
{
    m_pHandler = handler;
    m_pHandlerData = data;
}

CWebBrowser2::FindPrompt CWebBrowser2::SetFindPrompt(FindPrompt prompt)
{
    // Returning the old prompt lets a test put it back.
    FindPrompt previous = g_FindPrompt;
    g_FindPrompt = prompt;
    return previous;
}

void CWebBrowser2::Changed(void* data)
{
    auto* browser = static_cast<CWebBrowser2*>(data);
    if (browser->m_pHandler == nullptr || browser->m_pView == nullptr)
        return;
    // Both states are sent on every change, forward as command 1 and back as command 2.
    browser->m_pHandler(browser->m_pHandlerData, 1, browser->m_pView->CanGoForward() ? TRUE : FALSE);
    browser->m_pHandler(browser->m_pHandlerData, 2, browser->m_pView->CanGoBack() ? TRUE : FALSE);
}
