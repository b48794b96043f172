// The text popup WinUDisplayHelpPopup shows: a small borderless window at
// the cursor with the text in the given colours, closed by a click, a key
// or losing the focus. One serves the process. Internal to the library.
#ifndef QOR_HELP_TEXT_POPUP_H
#define QOR_HELP_TEXT_POPUP_H

#include "QorMfc.h"

#include <string>

class CHelpTextPopup : public CWnd {
public:
    static CHelpTextPopup& Instance();
    // Replaces any open popup. Colours as COLORREF; text -1 is the default text colour.
    void Show(const std::string& text, unsigned long background, unsigned long foreground);
    const std::string& Text() const { return m_sText; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKillFocus(CWnd* next);
    DECLARE_MESSAGE_MAP()

private:
    void Close();

    std::string m_sText;
    COLORREF m_crBack = 0;
    COLORREF m_crText = 0;
    bool m_bClosing = false;
};

#endif
