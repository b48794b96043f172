// The page view on the toolkit's web view (its WebKit engine); see QorWebView.h.
#include "QorWebView.h"

#include "QorToolkit.h"
#include "QorWindowLayer.h"

#include <wx/textdlg.h>
#include <wx/webview.h>

#include <glib-object.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// How long a question to the page's script may take.
const auto kScriptTime = std::chrono::seconds(5);

const char kEmptyPage[] = "about:blank";

// How often a page is loaded again for one request when the engine's page
// process ends under it (a page that ends it every time is given up).
const int kRestarts = 2;
// The engine's reason for a process ended on request, not by a fault.
const int kEndedOnRequest = 2;

// The text as a script's string literal.
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (unsigned char ch : text) {
        if (ch == '"' || ch == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(ch);
        } else if (ch < 0x20) {
            static const char digits[] = "0123456789abcdef";
            quoted += "\\u00";
            quoted += digits[ch >> 4];
            quoted += digits[ch & 15];
        } else {
            quoted += static_cast<char>(ch);
        }
    }
    return quoted + "\"";
}

} // namespace

struct CQorWebView::SImpl {
    wxWebView* m_pView = nullptr;
    ChangedHandler m_pHandler = nullptr;
    void* m_pData = nullptr;
    // The answer of the script asked last.
    int m_nAsked = 0;
    int m_nAnswered = 0;
    bool m_bAnswerOk = false;
    std::string m_sAnswer;
    // The address asked for and not yet shown, loaded again if the page's
    // process ends before it shows; the restarts since the last request.
    std::string m_sPending;
    int m_nRestarts = 0;

    void Changed()
    {
        if (m_pHandler != nullptr)
            m_pHandler(m_pData);
    }

    // A new request of the user's: the view may be restarted again for it.
    void Asked(const std::string& address)
    {
        m_sPending = address;
        m_nRestarts = 0;
    }

    // The engine's page process ended (crashed, killed, out of memory): the
    // engine forgets the page and shows nothing until told to load one, so
    // load the page asked for, or else the one shown, again.
    void ProcessEnded(int reason)
    {
        if (m_pView == nullptr || reason == kEndedOnRequest || m_nRestarts >= kRestarts)
            return;
        ++m_nRestarts;
        if (!m_sPending.empty())
            m_pView->LoadURL(wxString::FromUTF8(m_sPending.c_str()));
        else
            m_pView->Reload();
    }
};

namespace {

// The page's script's answer, given the time the engine needs; a view that
// went or a page that does not answer gives false. The record is held, as
// the toolkit's events run meanwhile.
bool Ask(std::shared_ptr<CQorWebView::SImpl> impl, const std::string& script, std::string& answer)
{
    if (impl->m_pView == nullptr)
        return false;
    const int asked = ++impl->m_nAsked;
    impl->m_pView->RunScriptAsync(wxString::FromUTF8(script.c_str()),
                                  reinterpret_cast<void*>(static_cast<intptr_t>(asked)));
    const auto end = std::chrono::steady_clock::now() + kScriptTime;
    while (impl->m_nAnswered != asked && impl->m_pView != nullptr && std::chrono::steady_clock::now() < end) {
        if (!QorToolkitDispatch(false))
            break;
        if (impl->m_nAnswered != asked)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (impl->m_nAnswered != asked || !impl->m_bAnswerOk)
        return false;
    answer = impl->m_sAnswer;
    return true;
}

// Handled once the engine has finished with its notice: a load begun
// inside it can be dropped as the engine clears the ended page.
void OnProcessEnded(GObject*, int reason, gpointer data)
{
    const std::weak_ptr<CQorWebView::SImpl> owner = *static_cast<std::weak_ptr<CQorWebView::SImpl>*>(data);
    if (auto impl = owner.lock(); impl && impl->m_pView != nullptr)
        impl->m_pView->CallAfter([owner, reason] {
            if (auto later = owner.lock())
                later->ProcessEnded(reason);
        });
}

void ForgetOwner(gpointer data, GClosure*)
{
    delete static_cast<std::weak_ptr<CQorWebView::SImpl>*>(data);
}

} // namespace

CQorWebView::CQorWebView() : m_pImpl(std::make_shared<SImpl>()) {}

// The view stays with its host window, which takes it along; its events
// reach nothing from now on.
CQorWebView::~CQorWebView() = default;

std::unique_ptr<CQorWebView> CQorWebView::Create(HWND host)
{
    wxWindow* client = QorClientOf(host);
    if (client == nullptr || !wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
        return nullptr;
    RECT area{0, 0, 1, 1};
    ::GetClientRect(host, &area);
    const wxSize size(std::max(1, static_cast<int>(area.right)), std::max(1, static_cast<int>(area.bottom)));
    wxWebView* view = wxWebView::New(client, wxID_ANY, kEmptyPage, wxPoint(0, 0), size);
    if (view == nullptr)
        return nullptr;
    std::unique_ptr<CQorWebView> made(new CQorWebView);
    made->m_pImpl->m_pView = view;
    std::weak_ptr<SImpl> owner = made->m_pImpl;
    view->EnableContextMenu(false);
    view->Bind(wxEVT_DESTROY, [owner, view](wxWindowDestroyEvent& event) {
        if (auto impl = owner.lock())
            if (event.GetEventObject() == view)
                impl->m_pView = nullptr;
        event.Skip();
    });
    for (const auto& type : {wxEVT_WEBVIEW_NAVIGATED, wxEVT_WEBVIEW_LOADED, wxEVT_WEBVIEW_ERROR,
                             wxEVT_WEBVIEW_TITLE_CHANGED})
        view->Bind(type, [owner](wxWebViewEvent& event) {
            event.Skip();
            if (auto impl = owner.lock()) {
                // The page asked for is in history once shown or failed;
                // the end of an earlier load can come after a new request.
                const wxEventType kind = event.GetEventType();
                if (kind != wxEVT_WEBVIEW_TITLE_CHANGED && std::string(event.GetURL().utf8_str()) == impl->m_sPending)
                    impl->m_sPending.clear();
                impl->Changed();
            }
        });
    // The toolkit does not pass the engine's notice on; its view is the
    // engine's own object.
    if (void* engine = view->GetNativeBackend(); engine != nullptr && G_IS_OBJECT(engine))
        g_signal_connect_data(engine, "web-process-terminated", G_CALLBACK(&OnProcessEnded),
                              new std::weak_ptr<SImpl>(owner), &ForgetOwner, GConnectFlags(0));
    // Links meant for a new window open in this one.
    view->Bind(wxEVT_WEBVIEW_NEWWINDOW, [view](wxWebViewEvent& event) { view->LoadURL(event.GetURL()); });
    view->Bind(wxEVT_WEBVIEW_SCRIPT_RESULT, [owner](wxWebViewEvent& event) {
        if (auto impl = owner.lock()) {
            impl->m_nAnswered = static_cast<int>(reinterpret_cast<intptr_t>(event.GetClientData()));
            impl->m_bAnswerOk = !event.IsError();
            impl->m_sAnswer = std::string(event.GetString().utf8_str());
        }
    });
    return made;
}

void CQorWebView::Navigate(const std::string& address)
{
    if (m_pImpl->m_pView == nullptr)
        return;
    m_pImpl->Asked(address.empty() ? kEmptyPage : address);
    m_pImpl->m_pView->LoadURL(wxString::FromUTF8(m_pImpl->m_sPending.c_str()));
}

void CQorWebView::GoBack()
{
    if (m_pImpl->m_pView != nullptr && m_pImpl->m_pView->CanGoBack())
        m_pImpl->m_pView->GoBack();
}

void CQorWebView::GoForward()
{
    if (m_pImpl->m_pView != nullptr && m_pImpl->m_pView->CanGoForward())
        m_pImpl->m_pView->GoForward();
}

bool CQorWebView::CanGoBack() const
{
    return m_pImpl->m_pView != nullptr && m_pImpl->m_pView->CanGoBack();
}

bool CQorWebView::CanGoForward() const
{
    return m_pImpl->m_pView != nullptr && m_pImpl->m_pView->CanGoForward();
}

bool CQorWebView::HasPage() const
{
    const std::string location = Location();
    return !location.empty() && location != kEmptyPage;
}

std::string CQorWebView::Location() const
{
    return m_pImpl->m_pView != nullptr ? std::string(m_pImpl->m_pView->GetCurrentURL().utf8_str()) : std::string();
}

std::string CQorWebView::Title() const
{
    return m_pImpl->m_pView != nullptr ? std::string(m_pImpl->m_pView->GetCurrentTitle().utf8_str()) : std::string();
}

std::string CQorWebView::PageText()
{
    std::string text;
    return Ask(m_pImpl, "document.body ? document.body.innerText : ''", text) ? text : std::string();
}

std::string CQorWebView::SelectedText()
{
    std::string text;
    return Ask(m_pImpl, "window.getSelection().toString()", text) ? text : std::string();
}

bool CQorWebView::Find(const std::string& text)
{
    if (text.empty())
        return false;
    // Not case-sensitive, forwards, wrapping around.
    std::string found;
    return Ask(m_pImpl, "window.find(" + Quoted(text) + ", false, false, true) ? 'yes' : 'no'", found) &&
           found == "yes";
}

bool CQorWebView::AskFindText(std::string& text)
{
    if (m_pImpl->m_pView == nullptr)
        return false;
    wxTextEntryDialog dialog(m_pImpl->m_pView, "Find what:", "Find");
    if (dialog.ShowModal() != wxID_OK)
        return false;
    text = std::string(dialog.GetValue().utf8_str());
    return true;
}

void CQorWebView::SetSize(int width, int height)
{
    if (m_pImpl->m_pView != nullptr)
        m_pImpl->m_pView->SetSize(0, 0, std::max(width, 1), std::max(height, 1));
}

void CQorWebView::SetChangedHandler(ChangedHandler handler, void* data)
{
    m_pImpl->m_pHandler = handler;
    m_pImpl->m_pData = data;
}
