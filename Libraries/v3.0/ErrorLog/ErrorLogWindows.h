// What the error store needs of its windows: the log dialog, the
// long-description dialog and the status bar. A window layer implements it
// and hands it to the manager; without one the store works headless.
#ifndef QOR_ERROR_LOG_WINDOWS_H
#define QOR_ERROR_LOG_WINDOWS_H

#include "ErrorEntry.h"
#include "QorWin32Gui.h"

#include <string>

class CErrorLogDialog;
class CErrorManager;

class CErrorLogWindows {
public:
    virtual ~CErrorLogWindows();

    // Creates the log window hidden, under parent (null: no parent), and hands
    // it the manager. False when no window could be made. The window layer
    // calls CErrorManager::OnLogDestroyed when the window goes away.
    virtual bool CreateLog(CErrorManager& manager, HWND parent) = 0;
    // Refills the log's list from the manager's entries.
    virtual void RefreshList() = 0;
    // Makes the created log visible.
    virtual void ShowLog() = 0;
    // Shows entry in a long-description dialog under caption ("Error",
    // "Warning", "Note"); description has "\r\n" line breaks. Modal unless
    // modeless is set (then it returns at once and the dialog stays open).
    virtual void ShowLongDescription(const SErrorEntry& entry, const std::string& caption,
                                     const std::string& description, bool modeless, HWND parent) = 0;
    // Repaints the main window's status bar, if it has one.
    virtual void RefreshStatusBar(HWND mainWindow) = 0;
    // The log dialog while its window exists; null otherwise.
    virtual CErrorLogDialog* GetLogDialog();
};

#endif
