// The process-wide store of the error log: timestamped errors, warnings and
// notes, oldest first, with the log window and status bar reached through
// the window seam (CErrorLogWindows) when a window layer provides one.
#ifndef QOR_ERROR_MANAGER_H
#define QOR_ERROR_MANAGER_H

#include "ErrorEntry.h"

#include <ctime>
#include <string>
#include <vector>

class CErrorLogDialog;
class CErrorLogWindows;

class CErrorManager {
public:
    CErrorManager();
    virtual ~CErrorManager();
    CErrorManager(const CErrorManager&) = delete;
    CErrorManager& operator=(const CErrorManager&) = delete;

    // The one store of the process, made when the library loads.
    static CErrorManager& GetManager();

    // Append an entry of type 1, 2 or 3, create the log on first use, refill
    // its list, and with show set wait for the long-description dialog.
    void AddError(const std::string& message, const std::string& description, bool show);
    void AddWarning(const std::string& message, const std::string& description, bool show);
    void AddNote(const std::string& message, const std::string& description, bool show);

    // The newest entry in a long-description dialog; modal unless modeless.
    void ShowLongDescription(bool modeless);
    // Creates the log if needed, refills it and shows it when there are entries.
    void ShowLog();
    // 0 when empty, else the newest entry's type, its first line in message.
    int GetLastMessage(std::string& message) const;
    void RemoveAll();

    // The log dialog reads and erases the entries directly.
    std::vector<SErrorEntry>& GetEntries() { return m_vEntries; }
    const std::vector<SErrorEntry>& GetEntries() const { return m_vEntries; }

    // The window seam; not owned. Null (the default) works headless: long
    // descriptions become message boxes, the log and status bar do nothing.
    void SetWindows(CErrorLogWindows* windows);
    CErrorLogWindows* GetWindows() const { return m_pWindows; }
    bool IsLogCreated() const { return m_bLogCreated; }
    // The log window's object; null until it is created (and after it is gone).
    CErrorLogDialog* GetLogDialog() const;
    // Called by the window layer when the log window is destroyed, so the
    // next report makes a new one instead of using a dead window.
    void OnLogDestroyed() { m_bLogCreated = false; }

    // "%I:%M:%S %p %a, %b %d" in the "C" locale, one leading '0' removed.
    static std::string FormatTime(const std::tm& time);
    static std::string CurrentTime();

private:
    void Add(int32_t type, const std::string& message, const std::string& description, bool show);
    bool EnsureLog();

    bool m_bLogCreated = false;
    std::vector<SErrorEntry> m_vEntries;
    CErrorLogWindows* m_pWindows = nullptr;
};

// Repaints the main window's status bar through the window seam.
void QorRefreshErrorStatusBar();

#endif
