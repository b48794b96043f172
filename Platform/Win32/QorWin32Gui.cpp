// Registered messages, message boxes and message delivery, headless unless a
// GUI layer has installed its hooks.
#include "QorWin32Gui.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Registered ids run from 0xC000 to 0xFFFF inclusive, room for 16384 names.
const UINT kFirstRegisteredMessage = 0xC000u;
const UINT kLastRegisteredMessage = 0xFFFFu;

struct SMessageTable {
    std::mutex m_Mutex;
    std::vector<std::string> m_vNames; // id = first + position
};

// The table is built on first use, so registering works during static initialization elsewhere.
SMessageTable& MessageTable()
{
    static SMessageTable s_Table;
    return s_Table;
}

// All hooks stay null until QorSetGuiHooks installs a GUI layer; the calls below then fall back to
// headless behaviour.
SQorGuiHooks g_Hooks = {nullptr, nullptr, nullptr};
HWND g_hMainWindow = nullptr;

// Plain writes, so a message box from a fault handler does not touch stdio.
void WriteAll(const char* text, size_t length)
{
    while (length > 0) {
        // Descriptor 2 is standard error; an interrupted write is retried, a partial one continues
        // from where it stopped, and any other failure gives up quietly.
        ssize_t written = ::write(2, text, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

} // namespace

UINT RegisterWindowMessageA(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return 0;
    SMessageTable& table = MessageTable();
    std::lock_guard<std::mutex> lock(table.m_Mutex);
    // Names differing only in case get the same id.
    for (size_t i = 0; i < table.m_vNames.size(); ++i)
        if (_strcmpi(table.m_vNames[i].c_str(), name) == 0)
            return kFirstRegisteredMessage + static_cast<UINT>(i);
    // Once 16384 names are held, every new name gets 0.
    if (table.m_vNames.size() > kLastRegisteredMessage - kFirstRegisteredMessage)
        return 0;
    table.m_vNames.emplace_back(name);
    return kFirstRegisteredMessage + static_cast<UINT>(table.m_vNames.size() - 1);
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type)
{
    if (g_Hooks.m_pMessageBox != nullptr)
        return g_Hooks.m_pMessageBox(owner, text, caption, type);
    const char* safeCaption = caption != nullptr ? caption : "Error";
    const char* safeText = text != nullptr ? text : "";
    WriteAll(safeCaption, std::strlen(safeCaption));
    WriteAll(": ", 2);
    WriteAll(safeText, std::strlen(safeText));
    WriteAll("\n", 1);
    // The low four bits select the buttons; without a GUI nobody is asked, so a yes/no box answers
    // Yes and any other box OK.
    return (type & 0xFu) == MB_YESNO ? IDYES : IDOK;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without a window or an installed hook nothing is delivered and the result is 0.
    if (window == nullptr || g_Hooks.m_pSendMessage == nullptr)
        return 0;
    return g_Hooks.m_pSendMessage(window, message, wParam, lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window == nullptr || g_Hooks.m_pPostMessage == nullptr)
        return FALSE;
    return g_Hooks.m_pPostMessage(window, message, wParam, lParam);
}

SQorGuiHooks QorSetGuiHooks(const SQorGuiHooks& hooks)
{
    // The previous hooks are returned so a caller can put them back later.
    SQorGuiHooks previous = g_Hooks;
    g_Hooks = hooks;
    return previous;
}

HWND QorGetMainWindow() { return g_hMainWindow; }

void QorSetMainWindow(HWND window) { g_hMainWindow = window; }
