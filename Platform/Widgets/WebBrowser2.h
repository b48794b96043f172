// CWebBrowser2: the web-browser wrapper the help bar shows pages in, a
// child window that displays HTML pages (files or file: addresses) with a
// history to go back and forward in and a find-in-page. Each navigation
// reports whether going back (command 2) and forward (command 1) can be
// had, as the browser's command-state-change event does.
#ifndef QOR_WEB_BROWSER2_H
#define QOR_WEB_BROWSER2_H

#include "QorMfc.h"

#include <string>

class CWebBrowser2 : public CWnd {
public:
    // command: 1 forward, 2 back.
    typedef void (*CommandStateHandler)(void* data, long command, BOOL enable);

    CWebBrowser2();
    ~CWebBrowser2() override;

    BOOL Create(const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Shows the page (a path, Windows-style paths too, or a file: address);
    // a page that cannot be read leaves an empty page.
    void Navigate(const char* url, const void* flags = nullptr, const void* target = nullptr,
                  const void* postData = nullptr, const void* headers = nullptr);
    void GoBack();
    void GoForward();
    // Non-null while a page is shown.
    void* GetDocument();
    std::string GetLocationURL();
    std::string GetPageText();

    // Asks for a text and selects its first appearance after the selection.
    void FindInPage();
    // Selects the first word holding text (without regard to case) after the
    // last one found, and scrolls it into view; false when there is none.
    bool FindText(const std::string& text);
    std::string GetSelectedText();

    void SetCommandStateHandler(CommandStateHandler handler, void* data);
    // Tests answer the find question instead of a user.
    typedef bool (*FindPrompt)(std::string& text);
    static FindPrompt SetFindPrompt(FindPrompt prompt);

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

public:
    struct SView;
    void Loaded();

private:
    SView* m_pView = nullptr;
    CommandStateHandler m_pHandler = nullptr;
    void* m_pHandlerData = nullptr;
};

#endif
