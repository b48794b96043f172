// The web-browser wrapper on the toolkit's HTML window; see WebBrowser2.h.
#include "WebBrowser2.h"

#include "QorWin32.h"
#include "QorWindowLayer.h"

#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/textdlg.h>

#include <algorithm>
#include <cctype>

BEGIN_MESSAGE_MAP(CWebBrowser2, CWnd)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

CWebBrowser2::FindPrompt g_FindPrompt = nullptr;

std::string Lower(std::string text)
{
    for (char& ch : text)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// Every word cell of a page in reading order.
void CollectWords(wxHtmlCell* cell, std::vector<wxHtmlCell*>& words)
{
    for (; cell != nullptr; cell = cell->GetNext()) {
        if (cell->GetFirstChild() != nullptr)
            CollectWords(cell->GetFirstChild(), words);
        else if (!cell->ConvertToText(nullptr).IsEmpty())
            words.push_back(cell);
    }
}

} // namespace

// The toolkit's HTML window, telling the wrapper of every page it loads.
class CQorHtmlView : public wxHtmlWindow {
public:
    CQorHtmlView(wxWindow* parent, CWebBrowser2* owner, const wxSize& size)
        : wxHtmlWindow(parent, wxID_ANY, wxPoint(0, 0), size), m_pOwner(owner)
    {
    }
    bool LoadPage(const wxString& location) override
    {
        bool loaded = wxHtmlWindow::LoadPage(location);
        if (!loaded)
            SetPage("");
        m_nFound = -1;
        if (m_pOwner != nullptr)
            m_pOwner->Loaded();
        return loaded;
    }
    CWebBrowser2* m_pOwner;
    int m_nFound = -1;
};

struct CWebBrowser2::SView {
    CQorHtmlView* m_pHtml = nullptr;
};

CWebBrowser2::CWebBrowser2() : m_pView(new SView) {}

CWebBrowser2::~CWebBrowser2()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
    delete m_pView;
}

BOOL CWebBrowser2::Create(const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CWnd::Create(AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), windowName, style, rect, parent,
                      id))
        return FALSE;
    wxWindow* host = QorClientOf(m_hWnd);
    if (host == nullptr)
        return TRUE;
    CRect client;
    GetClientRect(&client);
    m_pView->m_pHtml = new CQorHtmlView(host, this, wxSize(std::max(client.Width(), 1), std::max(client.Height(), 1)));
    return TRUE;
}

void CWebBrowser2::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (m_pView->m_pHtml != nullptr)
        m_pView->m_pHtml->SetSize(0, 0, std::max(cx, 1), std::max(cy, 1));
}

void CWebBrowser2::OnDestroy()
{
    // The toolkit window goes with its host; forget it first.
    if (m_pView->m_pHtml != nullptr) {
        m_pView->m_pHtml->m_pOwner = nullptr;
        m_pView->m_pHtml = nullptr;
    }
    CWnd::OnDestroy();
}

void CWebBrowser2::Navigate(const char* url, const void*, const void*, const void*, const void*)
{
    if (m_pView->m_pHtml == nullptr || url == nullptr)
        return;
    std::string location = url;
    if (location.empty()) {
        // No page: an empty one, with nothing added to the history.
        m_pView->m_pHtml->SetPage("");
        Loaded();
        return;
    }
    // Paths of the system's own (backslashes, any case) go through the resolver.
    if (location.rfind("file:", 0) != 0 && location.find("://") == std::string::npos)
        location = QorResolvePath(location);
    m_pView->m_pHtml->LoadPage(wxString::FromUTF8(location.c_str()));
}

void CWebBrowser2::GoBack()
{
    if (m_pView->m_pHtml != nullptr && m_pView->m_pHtml->HistoryCanBack())
        m_pView->m_pHtml->HistoryBack();
}

void CWebBrowser2::GoForward()
{
    if (m_pView->m_pHtml != nullptr && m_pView->m_pHtml->HistoryCanForward())
        m_pView->m_pHtml->HistoryForward();
}

void* CWebBrowser2::GetDocument()
{
    if (m_pView->m_pHtml == nullptr || m_pView->m_pHtml->GetOpenedPage().IsEmpty())
        return nullptr;
    return m_pView->m_pHtml->GetInternalRepresentation();
}

std::string CWebBrowser2::GetLocationURL()
{
    return m_pView->m_pHtml != nullptr ? std::string(m_pView->m_pHtml->GetOpenedPage().utf8_str()) : std::string();
}

std::string CWebBrowser2::GetPageText()
{
    return m_pView->m_pHtml != nullptr ? std::string(m_pView->m_pHtml->ToText().utf8_str()) : std::string();
}

std::string CWebBrowser2::GetSelectedText()
{
    return m_pView->m_pHtml != nullptr ? std::string(m_pView->m_pHtml->SelectionToText().utf8_str()) : std::string();
}

bool CWebBrowser2::FindText(const std::string& text)
{
    CQorHtmlView* html = m_pView->m_pHtml;
    if (html == nullptr || text.empty() || html->GetInternalRepresentation() == nullptr)
        return false;
    std::vector<wxHtmlCell*> words;
    CollectWords(html->GetInternalRepresentation(), words);
    std::string wanted = Lower(text);
    for (size_t k = 0; k < words.size(); ++k) {
        // Each search goes on after the last word found, then wraps around.
        size_t i = (static_cast<size_t>(html->m_nFound + 1) + k) % words.size();
        std::string word = Lower(std::string(words[i]->ConvertToText(nullptr).utf8_str()));
        if (word.find(wanted) == std::string::npos)
            continue;
        html->m_nFound = static_cast<int>(i);
        wxPoint at = words[i]->GetAbsPos();
        html->SelectWord(wxPoint(at.x + 1, at.y + 1));
        int unitX = 1, unitY = 1;
        html->GetScrollPixelsPerUnit(&unitX, &unitY);
        if (unitY > 0)
            html->Scroll(-1, at.y / unitY);
        return true;
    }
    return false;
}

void CWebBrowser2::FindInPage()
{
    if (GetDocument() == nullptr)
        return;
    std::string text;
    if (g_FindPrompt != nullptr) {
        if (!g_FindPrompt(text))
            return;
    } else {
        wxString answer = wxGetTextFromUser("Find what:", "Find", "", m_pView->m_pHtml);
        text = std::string(answer.utf8_str());
    }
    FindText(text);
}

void CWebBrowser2::SetCommandStateHandler(CommandStateHandler handler, void* data)
{
    m_pHandler = handler;
    m_pHandlerData = data;
}

CWebBrowser2::FindPrompt CWebBrowser2::SetFindPrompt(FindPrompt prompt)
{
    FindPrompt previous = g_FindPrompt;
    g_FindPrompt = prompt;
    return previous;
}

void CWebBrowser2::Loaded()
{
    if (m_pHandler == nullptr || m_pView->m_pHtml == nullptr)
        return;
    m_pHandler(m_pHandlerData, 1, m_pView->m_pHtml->HistoryCanForward() ? TRUE : FALSE);
    m_pHandler(m_pHandlerData, 2, m_pView->m_pHtml->HistoryCanBack() ? TRUE : FALSE);
}
