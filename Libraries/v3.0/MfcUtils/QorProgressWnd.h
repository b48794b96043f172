// CQorProgressWnd: the progress window itself, a modeless topmost window
// with the message text, a Mac-style bar, a Cancel button and a progress
// line, that keeps the application's main window disabled while it is open
// and pumps the application's messages whenever it is updated. Internal to
// the library; CQorProgress is its facade.
#ifndef QOR_PROGRESS_WND_H
#define QOR_PROGRESS_WND_H

#include "MacProgressCtrl.h"
#include "ProgressCore.h"
#include "QorMfc.h"
#include "QorWallTimer.h"

#include <string>

class CQorProgressWnd : public CWnd {
public:
    enum { IDC_CANCEL = 10, IDC_TEXT = 11, IDC_PROGRESS = 12 };

    // Creates the window (see Create); check m_hWnd for success.
    CQorProgressWnd(CWnd* parent, const char* title, BOOL smooth);
    ~CQorProgressWnd() override;
    BOOL DestroyWindow() override;

    void SetTitle(const std::string& title);
    void SetText(const std::string& text) { m_Core.SetText(text); }
    void SetRange(int lower, int upper);
    void SetPos(int pos);
    void SetPercent(float percent);
    bool IsCancelled();
    void SetMaxRefreshPerSecond(int n) { m_Core.SetMaxRefreshPerSecond(n); }
    void SetColor(COLORREF color);
    // Dispatches the thread's waiting messages; Esc cancels.
    void PeekAndPump();

    // For tests: the controls and the state.
    CMacProgressCtrl& Bar() { return m_wndProgress; }
    CStatic& TextControl() { return m_Text; }
    CButton& CancelButton() { return m_CancelButton; }
    bool Cancelled() const { return m_bCancelled != 0; }

protected:
    afx_msg void OnCancel();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

private:
    BOOL Create(CWnd* parent, const char* title, BOOL smooth);
    // Makes the window visible; the refresh interval starts over when it was
    // hidden or restartInterval is set.
    void Show(bool restartInterval = true);
    void Layout(int lines);
    void Update(int pos);
    void SavePosition();

    int32_t m_bCancelled = 0;
    BOOL m_bSavePosition = TRUE;
    int m_nNumTextLines = 4;
    CQorProgressCore<CQorWallTimer> m_Core;
    CStatic m_Text;
    CMacProgressCtrl m_wndProgress;
    CButton m_CancelButton;
    std::string m_sCancelLabel = " Cancel ";
    CFont m_font;
};

#endif
