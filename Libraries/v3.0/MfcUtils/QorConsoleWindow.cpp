// The console window and the stream redirection; see QorConsoleWindow.h.
#include "QorConsoleWindow.h"

#include "QorMfc.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

// The timer moves pending output into the window every 30 ms, so output appears in batches rather
// than once per write.
const UINT_PTR kShowTimer = 1;
const UINT kShowPeriodMs = 30;
const int kOutputId = 1;
const int kInputId = 2;

// Text the reader thread took from the pipe and the window has not shown yet.
std::mutex g_PendingMutex;
// ReadOutput fills this on the reader thread and ShowPending empties it on the window's thread,
// each only while holding g_PendingMutex.
std::string g_sPending;

class CQorConsoleFrame : public CWnd {
public:
    CEdit m_Output;
    CEdit m_Input;
    // The write end of the pipe whose read end became descriptor 0, or -1 when the console is
    // closed.
    int m_nInputWrite = -1;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create)
    {
        if (CWnd::OnCreate(create) == -1)
            return -1;
        // A placeholder rectangle; OnSize gives both edit controls their real places.
        CRect none(0, 0, 10, 10);
        m_Output.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, none, this,
                        kOutputId);
        m_Input.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, none, this, kInputId);
        SetTimer(kShowTimer, kShowPeriodMs, nullptr);
        return 0;
    }
    afx_msg void OnSize(UINT type, int cx, int cy)
    {
        CWnd::OnSize(type, cx, cy);
        // The input line takes the bottom 22 pixels and the output takes the rest; in a window
        // shorter than that, both start at 0.
        const int line = 22;
        // Guards against a size message that arrives before the child controls exist.
        if (m_Output.m_hWnd != nullptr)
            m_Output.MoveWindow(0, 0, cx, cy > line ? cy - line : 0);
        if (m_Input.m_hWnd != nullptr)
            m_Input.MoveWindow(0, cy > line ? cy - line : 0, cx, line);
    }
    afx_msg void OnTimer(UINT_PTR) { ShowPending(); }
    afx_msg void OnClose() {} // the program closes its console, not the user
    BOOL PreTranslateMessage(MSG* msg) override
    {
        // Enter in the input line sends the line to standard input.
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && msg->hwnd == m_Input.m_hWnd) {
            CString line;
            m_Input.GetWindowText(line);
            line += "\n";
            if (m_nInputWrite >= 0) {
                // The result is ignored, so a failed or short write loses that line.
                ssize_t ignored = ::write(m_nInputWrite, line.GetString(), static_cast<size_t>(line.GetLength()));
                (void)ignored;
            }
            m_Input.SetWindowText("");
            // Returning TRUE keeps the Enter key from reaching the edit control.
            return TRUE;
        }
        return CWnd::PreTranslateMessage(msg);
    }
    DECLARE_MESSAGE_MAP()

public:
    void ShowPending()
    {
        std::string text;
        {
            std::lock_guard<std::mutex> lock(g_PendingMutex);
            // Swapping takes all pending text and leaves the shared string empty, so the lock is
            // held only briefly.
            text.swap(g_sPending);
        }
        // When the output control is gone, the text just taken is dropped.
        if (text.empty() || m_Output.m_hWnd == nullptr)
            return;
        // The edit control breaks lines at CR LF.
        std::string shown;
        for (char ch : text) {
            if (ch == '\n')
                shown += '\r';
            shown += ch;
        }
        // Moving the caret to the end and replacing the empty selection appends the text without
        // resetting the whole control.
        int end = m_Output.GetWindowTextLength();
        m_Output.SetSel(end, end);
        m_Output.ReplaceSel(shown.c_str());
    }
};

BEGIN_MESSAGE_MAP(CQorConsoleFrame, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

struct SConsole {
    CQorConsoleFrame* m_pFrame = nullptr;
    // Copies of descriptors 0 to 2 made before redirection, or -1 where none was made.
    int m_nSaved[3] = {-1, -1, -1};
    int m_nOutputRead = -1;
    std::thread m_Reader;
};
SConsole g_Console;

// Runs until read reports end of file, which happens once every write end is closed, or until an
// error other than EINTR.
void ReadOutput(int fd)
{
    char chunk[1024];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof(chunk));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        std::lock_guard<std::mutex> lock(g_PendingMutex);
        g_sPending.append(chunk, static_cast<size_t>(n));
    }
}

} // namespace

bool QorOpenConsole(const char* title)
{
    // A second open leaves the existing console and still reports success.
    if (g_Console.m_pFrame != nullptr)
        return true;
    CQorConsoleFrame* frame = new CQorConsoleFrame;
    if (!frame->CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), title,
                         WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 640, 400, nullptr, nullptr)) {
        delete frame;
        return false;
    }
    int output[2], input[2];
    // O_CLOEXEC keeps the pipe ends out of programs started with exec.
    if (::pipe2(output, O_CLOEXEC) != 0) {
        frame->DestroyWindow();
        delete frame;
        return false;
    }
    if (::pipe2(input, O_CLOEXEC) != 0) {
        ::close(output[0]);
        ::close(output[1]);
        frame->DestroyWindow();
        delete frame;
        return false;
    }
    // Flushing first sends any buffered stdio output to the old targets before the descriptors
    // change.
    std::fflush(stdout);
    std::fflush(stderr);
    // F_DUPFD_CLOEXEC with a minimum of 3 keeps the copies off 0 to 2; a descriptor that was not
    // open gives -1.
    for (int fd = 0; fd < 3; ++fd)
        g_Console.m_nSaved[fd] = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    ::dup2(input[0], 0);
    ::dup2(output[1], 1);
    ::dup2(output[1], 2);
    ::close(input[0]);
    ::close(output[1]);
    frame->m_nInputWrite = input[1];
    g_Console.m_nOutputRead = output[0];
    g_Console.m_pFrame = frame;
    // The reader starts last, when descriptors 1 and 2 are the only write ends of the output pipe.
    g_Console.m_Reader = std::thread(ReadOutput, output[0]);
    return true;
}

void QorCloseConsole()
{
    CQorConsoleFrame* frame = g_Console.m_pFrame;
    if (frame == nullptr)
        return;
    std::fflush(stdout);
    std::fflush(stderr);
    // Putting the streams back closes the pipe's last writers: the reader sees the end.
    for (int fd = 0; fd < 3; ++fd) {
        // A stream with no saved copy is closed instead, which also drops its write end of the
        // pipe.
        if (g_Console.m_nSaved[fd] >= 0) {
            ::dup2(g_Console.m_nSaved[fd], fd);
            ::close(g_Console.m_nSaved[fd]);
        } else {
            ::close(fd);
        }
        g_Console.m_nSaved[fd] = -1;
    }
    // The join returns only after both 1 and 2 have stopped writing to the pipe, so the streams
    // must be put back before this.
    if (g_Console.m_Reader.joinable())
        g_Console.m_Reader.join();
    ::close(g_Console.m_nOutputRead);
    g_Console.m_nOutputRead = -1;
    ::close(frame->m_nInputWrite);
    frame->m_nInputWrite = -1;
    frame->DestroyWindow();
    delete frame;
    g_Console.m_pFrame = nullptr;
    // Clearing what the reader left gives a later console an empty start.
    std::lock_guard<std::mutex> lock(g_PendingMutex);
    g_sPending.clear();
}

bool QorConsoleIsOpen() { return g_Console.m_pFrame != nullptr; }

std::string QorConsoleText()
{
    if (g_Console.m_pFrame == nullptr)
        return std::string();
    // Shows text the reader took that the timer has not yet moved, so the result is up to date.
    g_Console.m_pFrame->ShowPending();
    CString text;
    g_Console.m_pFrame->m_Output.GetWindowText(text);
    return text.GetString();
}
