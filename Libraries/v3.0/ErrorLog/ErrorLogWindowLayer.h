// The error store's windows on the MFC layer: attached to the manager when
// the toolkit starts (first window or AfxWinMain) and taken back before it
// ends, so a process that opens no window stays headless.
#ifndef QOR_ERROR_LOG_WINDOW_LAYER_H
#define QOR_ERROR_LOG_WINDOW_LAYER_H

#include "ErrorLogWindows.h"

class CErrorLogWindowLayer : public CErrorLogWindows {
public:
    bool CreateLog(CErrorManager& manager, HWND parent) override;
    void RefreshList() override;
    void ShowLog() override;
    void ShowLongDescription(const SErrorEntry& entry, const std::string& caption, const std::string& description,
                             bool modeless, HWND parent) override;
    void RefreshStatusBar(HWND mainWindow) override;
    CErrorLogDialog* GetLogDialog() override;

    // Destroys the log window, if there is one.
    void DestroyLog();

private:
    CErrorManager* m_pManager = nullptr;
    CErrorLogDialog* m_pLog = nullptr;
};

// The main window's status bar: the frame's own bar, or the main window's
// descendant with the status bar id; null when there is none.
HWND QorFindErrorStatusBar(HWND mainWindow);

#endif
