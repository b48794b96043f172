// Drives a modal dialog from inside its own loop: a windowless timer waits
// for the visible top-level window with the caption, then runs the script
// on it once (clicks, texts, keys), so the test answers the dialog as a user
// would and DoModal returns through the dialog's own paths. A dialog that
// does not show within the common deadline is cancelled, so that DoModal
// returns and Ran() says it never came.
#ifndef QOR_TEST_DIALOG_DRIVER_H
#define QOR_TEST_DIALOG_DRIVER_H

#include "QorMfc.h"
#include "WindowKeys.h"

#include <chrono>
#include <functional>
#include <string>

class CDialogDriver {
public:
    CDialogDriver(const char* caption, std::function<void(HWND)> script)
        : m_sCaption(caption), m_Script(std::move(script)),
          m_Deadline(std::chrono::steady_clock::now() + std::chrono::seconds(QorTestWaitSeconds()))
    {
        s_pDriver = this;
        m_nTimer = ::SetTimer(nullptr, 0, 20, &CDialogDriver::OnTimer);
    }
    ~CDialogDriver()
    {
        if (m_nTimer != 0)
            ::KillTimer(nullptr, m_nTimer);
        s_pDriver = nullptr;
    }
    bool Ran() const { return m_bRan; }

    // A key as the queue would hold it for the window with the focus (the
    // given control when the focus is elsewhere).
    static void PressKey(HWND dialog, int id, UINT key)
    {
        HWND focus = ::GetFocus();
        if (focus == nullptr || (focus != dialog && !::IsChild(dialog, focus)))
            focus = ::GetDlgItem(dialog, id);
        ::PostMessageA(focus, WM_KEYDOWN, key, 1);
    }
    // A button pressed by its id, as a click would.
    static void Click(HWND dialog, int id) { ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

private:
    static void OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        CDialogDriver* driver = s_pDriver;
        if (driver == nullptr || driver->m_bRan)
            return;
        HWND dialog = ::FindWindowA(nullptr, driver->m_sCaption.c_str());
        if (dialog == nullptr || !::IsWindowVisible(dialog)) {
            // Whatever modal window stands in its place is cancelled, each
            // tick until the loop returns.
            HWND stuck = dialog != nullptr ? dialog : ::GetActiveWindow();
            if (stuck != nullptr && std::chrono::steady_clock::now() > driver->m_Deadline)
                ::PostMessageA(stuck, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        driver->m_bRan = true;
        ::KillTimer(nullptr, driver->m_nTimer);
        driver->m_nTimer = 0;
        driver->m_Script(dialog);
    }

    std::string m_sCaption;
    std::function<void(HWND)> m_Script;
    std::chrono::steady_clock::time_point m_Deadline;
    UINT_PTR m_nTimer = 0;
    bool m_bRan = false;
    static inline CDialogDriver* s_pDriver = nullptr;
};

#endif
