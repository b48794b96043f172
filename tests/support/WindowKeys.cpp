// The thread of CWindowKeys: finds the window by its title (x-windows.sh),
// focuses and types into it with xdotool once this process waits for input
// (program-settled.sh), each call bounded so that a window going away cannot
// stall it.
#include "WindowKeys.h"

#include "XWindowTitles.h"

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A word or text for the shell, in single quotes.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool Run(const std::string& command)
{
    return std::system(("timeout 10 " + command + " >/dev/null 2>&1").c_str()) == 0;
}

// The lines a command prints; false when it did not end by itself in 10 s
// (on a loaded machine) or ended with neither 0 nor 1 ("none"), as when the
// server could not be asked, so that its silence says nothing.
bool Lines(const std::string& command, std::vector<std::string>& lines)
{
    lines.clear();
    FILE* pipe = popen(("timeout 10 " + command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr)
        return false;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::string line = buffer;
        while (!line.empty() && (line.back() == '\n' || line.back() == ' '))
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    const int status = pclose(pipe);
    return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1);
}

std::string FirstLine(const std::string& command)
{
    std::vector<std::string> lines;
    Lines(command, lines);
    return lines.empty() ? std::string() : lines.front();
}

void Pause()
{
    usleep(100 * 1000);
}

// Whether the program that shows the window (this process, or the one the
// window names, as a child's box does) has handled all it was sent, judged
// within the seconds given; else what it does.
bool Settled(const std::string& window, int seconds, std::string& doing)
{
    const std::string named = FirstLine("xdotool getwindowpid " + window);
    const bool number = !named.empty() && named.find_first_not_of("0123456789") == std::string::npos;
    return QorTestProgramSettled(number ? std::atoi(named.c_str()) : getpid(), seconds, doing);
}

} // namespace

bool QorTestProgramSettled(int pid, int seconds, std::string& doing)
{
    const std::string command = std::string(QOR_TEST_SUPPORT_DIR) + "/program-settled.sh " + std::to_string(pid) +
                                " " + std::to_string(seconds) + " 2>&1";
    FILE* pipe = popen(("timeout " + std::to_string(seconds + 10) + " " + command).c_str(), "r");
    if (pipe == nullptr)
        return false;
    doing.clear();
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        doing += buffer;
    while (!doing.empty() && doing.back() == '\n')
        doing.pop_back();
    const int status = pclose(pipe);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int QorTestWaitSeconds()
{
    const char* text = std::getenv("QOR_WAIT_SECONDS");
    const int seconds = text != nullptr ? std::atoi(text) : 0;
    return seconds > 0 ? seconds : 60;
}

CWindowKeys::CWindowKeys(std::string pattern, std::string keys, std::string text, std::string textKeys, int seconds,
                         bool shownAlready)
    : m_sPattern(std::move(pattern)), m_sKeys(std::move(keys)), m_sText(std::move(text)),
      m_sTextKeys(std::move(textKeys)), m_nSeconds(seconds > 0 ? seconds : QorTestWaitSeconds())
{
    Note("no shown window named '" + m_sPattern + "'");
    // Windows of that name that exist now are an earlier call's, which the
    // server may still show while the caller's next window is being built:
    // keys sent to one of them would be lost, and its end taken for this
    // window's. Looked up before the caller's window can exist.
    if (!shownAlready)
        Lines(Quoted(QorXWindowsScript()) + " " + Quoted(m_sPattern), m_Earlier);
    m_Thread = std::thread([this] { Drive(); });
}

CWindowKeys::~CWindowKeys()
{
    Wait();
}

bool CWindowKeys::Wait()
{
    m_bReturned = true;
    if (m_Thread.joinable())
        m_Thread.join();
    return m_bSent;
}

std::string CWindowKeys::Report() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_sReport;
}

void CWindowKeys::Note(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_sReport = "the keys " + m_sKeys + " for a window named '" + m_sPattern + "': " + text;
}

bool CWindowKeys::Shown(std::string& window) const
{
    window.clear();
    std::vector<std::string> found;
    if (!Lines(Quoted(QorXWindowsScript()) + " --shown " + Quoted(m_sPattern), found))
        return false;
    for (const std::string& id : found)
        if (std::find(m_Earlier.begin(), m_Earlier.end(), id) == m_Earlier.end()) {
            window = id;
            break;
        }
    return true;
}

void CWindowKeys::Drive()
{
    const auto deadline = Clock::now() + std::chrono::seconds(m_nSeconds);
    std::string window;
    while (!m_bReturned && Clock::now() < deadline) {
        std::string shown;
        if (!Shown(shown)) {
            Pause();
            continue;
        }
        if (shown.empty()) {
            if (m_bSent) {
                m_bClosed = true;
                break;
            }
            Pause();
            continue;
        }
        window = shown;
        // Without a window manager nobody hands a new window the keyboard.
        if (!m_bSent)
            Run("xdotool mousemove --window " + window + " 5 5 windowfocus " + window);
        const std::string focus = FirstLine("xdotool getwindowfocus");
        if (focus != window) {
            Note("window " + window + " is shown, the focus is on " + (focus.empty() ? "nothing" : focus));
            if (m_bSent)
                Run("xdotool windowfocus " + window);
            Pause();
            continue;
        }
        // Sent once the program waits for input (the window is whole then),
        // and again only when lost: the program has handled all it was sent
        // since and the window still holds the focus.
        std::string doing;
        if (!Settled(window, 1, doing)) {
            Note("window " + window + (m_bSent ? " stayed shown after the keys; " : " is shown with the focus; ") +
                 doing);
            continue;
        }
        // Gone or replaced meanwhile: the next look decides.
        if (m_bSent && (!Shown(shown) || shown != window))
            continue;
        if (!m_sText.empty()) {
            Run("xdotool key " + m_sTextKeys);
            Run("xdotool type --delay 10 " + Quoted(m_sText));
        }
        // The keys have reached the program once the server answers after
        // them, on their connection and on a new one.
        Run("xdotool key " + m_sKeys + " getdisplaygeometry");
        Run("xdotool getdisplaygeometry");
        m_bSent = true;
        Note("window " + window + " stayed shown after the keys");
    }
    if (!m_bClosed && !m_bReturned) {
        // Past the deadline: Escape until the caller's loop returns, also to
        // a window still being built, which would otherwise stay for good; a
        // window that takes no keys at all ends the test's display connection.
        const std::string report = "waited " + std::to_string(m_nSeconds) + " s for " + Report();
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_sReport = report;
        }
        const auto end = Clock::now() + std::chrono::seconds(m_nSeconds);
        bool escaped = false;
        std::string shown;
        while (!m_bReturned && Clock::now() < end) {
            if (Shown(shown) && !shown.empty())
                escaped = Run("xdotool windowfocus " + shown + " key Escape") || escaped;
            usleep(1000 * 1000);
        }
        if (!m_bReturned) {
            std::fprintf(stderr, "%s; %s: ending the test's display connection\n", report.c_str(),
                         escaped ? "Escape did not close it either" : "it never showed");
            // Any window of this process will do when the awaited one never
            // came: the toolkit's connection holds them all.
            if (shown.empty())
                shown = FirstLine("xdotool search --pid " + std::to_string(getpid()));
            if (!shown.empty())
                Run("xdotool windowkill " + shown);
        }
    }
    m_bFinished = true;
}
