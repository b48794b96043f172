// A browser engine's page view over a window's client area, for the
// web-browser wrapper: any address (file, http, https) loads in the engine's
// own processes, so no call waits for a page, and one that cannot load shows
// the engine's error page; history back and forward; the page's address,
// title, text and selection; find in page. After every load, failed or not,
// the view calls its owner back. When the engine's page process ends
// (crash, memory), the page asked for, or else the one shown, is loaded
// again, at most twice for one request. Built on the toolkit's web view.
#ifndef QOR_WEB_VIEW_H
#define QOR_WEB_VIEW_H

#include "QorWinWindows.h"

#include <memory>
#include <string>

class CQorWebView {
public:
    typedef void (*ChangedHandler)(void* data);

    // A view filling the window's client area; null without the window or
    // without the engine.
    static std::unique_ptr<CQorWebView> Create(HWND host);
    // The view itself goes with its host window.
    ~CQorWebView();
    CQorWebView(const CQorWebView&) = delete;
    CQorWebView& operator=(const CQorWebView&) = delete;

    // An address with its scheme; an empty one shows an empty page.
    void Navigate(const std::string& address);
    void GoBack();
    void GoForward();
    bool CanGoBack() const;
    bool CanGoForward() const;
    // A page other than the empty one is shown.
    bool HasPage() const;
    std::string Location() const;
    std::string Title() const;
    // Asked of the page's script; empty when it gives no answer in time.
    std::string PageText();
    std::string SelectedText();
    // Selects the next appearance of the text after the selection (any
    // case, wrapping around) and scrolls it into view; false when none.
    bool Find(const std::string& text);
    // Asks the user for a text to find; false when cancelled.
    bool AskFindText(std::string& text);

    void SetSize(int width, int height);
    void SetChangedHandler(ChangedHandler handler, void* data);

    struct SImpl;

private:
    CQorWebView();
    std::shared_ptr<SImpl> m_pImpl;
};

#endif
