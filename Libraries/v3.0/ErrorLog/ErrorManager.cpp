// The error store: entries, time texts, and the calls into the window seam
// (or their headless stand-ins).
#include "ErrorManager.h"

#include "ErrorLogWindows.h"
#include "QorWin32Gui.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace {

const char* CaptionForType(int32_t type)
{
    switch (type) {
    case SErrorEntry::Warning:
        return "Warning";
    case SErrorEntry::Note:
        return "Note";
    default:
        return "Error";
    }
}

UINT IconForType(int32_t type)
{
    switch (type) {
    case SErrorEntry::Warning:
        return MB_ICONWARNING;
    case SErrorEntry::Note:
        return MB_ICONINFORMATION;
    default:
        return MB_ICONERROR;
    }
}

// A line break is turned into "\r\n" for the edit control, so "a\nb" becomes "a\r\nb".
std::string WithCrLf(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            result += "\r\n";
        else
            result += c;
    }
    return result;
}

} // namespace

CErrorManager::CErrorManager() = default;

CErrorManager::~CErrorManager() = default;

CErrorManager& CErrorManager::GetManager()
{
    // A function-local static is made on the first call, and every later call returns the same
    // object.
    static CErrorManager s_Manager;
    return s_Manager;
}

std::string CErrorManager::FormatTime(const std::tm& time)
{
    std::ostringstream stream;
    // The classic locale keeps AM/PM and the day and month names in English whatever the user's
    // locale is.
    stream.imbue(std::locale::classic());
    // For 9:05:07 in the morning on Tuesday, March 3, this gives "09:05:07 AM Tue, Mar 03", and
    // the step below turns it into "9:05:07 AM Tue, Mar 03".
    stream << std::put_time(&time, "%I:%M:%S %p %a, %b %d");
    std::string text = stream.str();
    // Hours before ten show one digit; the day keeps its zero.
    if (!text.empty() && text[0] == '0')
        text.erase(0, 1);
    return text;
}

std::string CErrorManager::CurrentTime()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the conversion fails, the entry gets an empty time text.
    if (localtime_r(&now, &local) == nullptr)
        return std::string();
    return FormatTime(local);
}

void CErrorManager::AddError(const std::string& message, const std::string& description, bool show)
{
    Add(SErrorEntry::Error, message, description, show);
}

void CErrorManager::AddWarning(const std::string& message, const std::string& description, bool show)
{
    Add(SErrorEntry::Warning, message, description, show);
}

void CErrorManager::AddNote(const std::string& message, const std::string& description, bool show)
{
    Add(SErrorEntry::Note, message, description, show);
}

void CErrorManager::Add(int32_t type, const std::string& message, const std::string& description, bool show)
{
    SErrorEntry entry;
    entry.m_strMessage = message;
    entry.m_strDescription = description;
    entry.m_strTime = CurrentTime();
    entry.m_nType = type;
    // The entry is stored before any window work, so it stays in the store even when no log can be
    // made; with show set, the newest entry is shown modally.
    m_vEntries.push_back(entry);
    if (EnsureLog())
        m_pWindows->RefreshList();
    if (show)
        ShowLongDescription(false);
}

bool CErrorManager::EnsureLog()
{
    if (m_pWindows == nullptr)
        return false;
    // Creation is tried again on each call until it succeeds; a success holds until SetWindows or
    // OnLogDestroyed clears the flag.
    if (!m_bLogCreated)
        m_bLogCreated = m_pWindows->CreateLog(*this, QorGetMainWindow());
    return m_bLogCreated;
}

void CErrorManager::ShowLongDescription(bool modeless)
{
    if (m_vEntries.empty())
        return;
    // A copy: a modal dialog's loop may run reports that grow the store.
    SErrorEntry entry = m_vEntries.back();
    const char* caption = CaptionForType(entry.m_nType);
    if (m_pWindows != nullptr) {
        // The seam gets the description with "\r\n" breaks, while the headless path below keeps
        // plain '\n'.
        m_pWindows->ShowLongDescription(entry, caption, WithCrLf(entry.m_strDescription), modeless,
                                        QorGetMainWindow());
        return;
    }
    std::string text = entry.m_strMessage;
    // Headless, the description follows the message on a new line, but a description equal to the
    // message is shown only once.
    if (entry.m_strDescription != entry.m_strMessage)
        text += "\n" + entry.m_strDescription;
    MessageBoxA(QorGetMainWindow(), text.c_str(), caption, MB_OK | IconForType(entry.m_nType));
}

void CErrorManager::ShowLog()
{
    if (!EnsureLog())
        return;
    m_pWindows->RefreshList();
    // The list is refilled even when the store is empty, but the window is shown only when there
    // is an entry.
    if (!m_vEntries.empty())
        m_pWindows->ShowLog();
}

int CErrorManager::GetLastMessage(std::string& message) const
{
    if (m_vEntries.empty())
        return 0;
    message = m_vEntries.back().m_strMessage;
    return m_vEntries.back().m_nType;
}

// Only the entries are dropped; the log's list is not refilled here.
void CErrorManager::RemoveAll() { m_vEntries.clear(); }

CErrorLogDialog* CErrorManager::GetLogDialog() const
{
    return m_bLogCreated && m_pWindows != nullptr ? m_pWindows->GetLogDialog() : nullptr;
}

void CErrorManager::SetWindows(CErrorLogWindows* windows)
{
    // A different seam has not made a log yet, so the flag is reset; setting the same seam again
    // keeps it.
    if (windows != m_pWindows)
        m_bLogCreated = false;
    m_pWindows = windows;
}

void QorRefreshErrorStatusBar()
{
    CErrorLogWindows* windows = CErrorManager::GetManager().GetWindows();
    if (windows != nullptr)
        windows->RefreshStatusBar(QorGetMainWindow());
}
