// CWebBrowser2: the web-browser wrapper the help bar shows pages in, a
// child window that shows any address (paths of the system, file:, http and
// https addresses) through a browser engine, with a history to go back and
// forward in and a find-in-page. Pages load in the background: a page that
// cannot load shows the engine's error page. Each load reports whether going
// back (command 2) and forward (command 1) can be had, as the browser's
// command-state-change event does.
#ifndef QOR_WEB_BROWSER2_H
#define QOR_WEB_BROWSER2_H

#include "QorMfc.h"

#include <memory>
#include <string>

class CQorWebView;

class CWebBrowser2 : public CWnd {
public:
    // command: 1 forward, 2 back.
    typedef void (*CommandStateHandler)(void* data, long command, BOOL enable);

    CWebBrowser2();
    ~CWebBrowser2() override;

    BOOL Create(const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Starts loading the page (a path, Windows-style paths too, or an
    // address with its scheme); an empty one shows an empty page.
    void Navigate(const char* url, const void* flags = nullptr, const void* target = nullptr,
                  const void* postData = nullptr, const void* headers = nullptr);
    void GoBack();
    void GoForward();
    // Non-null while a page is shown.
    void* GetDocument();
    std::string GetLocationURL();
    // The page's title.
    std::string GetLocationName();
    std::string GetPageText();

    // Asks for a text and selects its first appearance after the selection.
    void FindInPage();
    // Selects the next appearance of the text (without regard to case) after
    // the selection, wrapping around, and scrolls it into view; false when
    // there is none.
    bool FindText(const std::string& text);
    std::string GetSelectedText();

    void SetCommandStateHandler(CommandStateHandler handler, void* data);
    // Tests answer the find question instead of a user.
    typedef bool (*FindPrompt)(std::string& text);
    static FindPrompt SetFindPrompt(FindPrompt prompt);

    // The address a page argument stands for: paths become file: addresses.
    static std::string AddressOf(const std::string& page);

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    static void Changed(void* data);

    std::unique_ptr<CQorWebView> m_pView;
    CommandStateHandler m_pHandler = nullptr;
    void* m_pHandlerData = nullptr;
};

#endif
