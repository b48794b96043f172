// Keys for a window whose modal loop runs on the caller's thread: a thread
// of its own waits until a shown window whose name matches the pattern
// holds the keyboard focus and this process waits for input (the window is
// whole then), types the text (into the location field the text keys open)
// and sends the keys through the X server; it sends them again only when
// they are known lost: the process has handled all it was sent since and
// the window still holds the focus. Every step has a deadline (QOR_WAIT_SECONDS,
// default 60 s, or the seconds given); past it Escape is sent until the
// window goes, also to a window that shows only then, and Report says what
// was waited for and what was seen.
#ifndef QOR_TEST_WINDOW_KEYS_H
#define QOR_TEST_WINDOW_KEYS_H

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CWindowKeys {
public:
    // pattern: an extended regular expression for the window's title, as
    // x-windows.sh takes it; keys: xdotool key names, space-separated; text: typed after
    // textKeys, when not empty; seconds: the deadline, when above zero;
    // shownAlready: the window is shown now (else windows of the name that
    // exist now are an earlier call's, and are left alone).
    CWindowKeys(std::string pattern, std::string keys, std::string text = std::string(),
                std::string textKeys = "ctrl+l ctrl+a", int seconds = 0, bool shownAlready = false);
    ~CWindowKeys();
    CWindowKeys(const CWindowKeys&) = delete;
    CWindowKeys& operator=(const CWindowKeys&) = delete;

    // The caller's loop has returned: ends the thread. True when the keys
    // went out to the window while it held the focus.
    bool Wait();
    // The window took the keys and went, or the thread gave up.
    bool Finished() const { return m_bFinished; }
    // The window went after the keys.
    bool Closed() const { return m_bClosed; }
    // What was waited for and seen, for a failure message.
    std::string Report() const;

private:
    void Drive();
    // The first shown window of the name that is not an earlier one (empty
    // when none); false when the server could not be asked in time.
    bool Shown(std::string& window) const;
    void Note(const std::string& text);

    std::string m_sPattern;
    std::string m_sKeys;
    std::string m_sText;
    std::string m_sTextKeys;
    int m_nSeconds;
    std::vector<std::string> m_Earlier; // windows of the name from before the call
    std::atomic<bool> m_bReturned{false};
    std::atomic<bool> m_bSent{false};
    std::atomic<bool> m_bFinished{false};
    std::atomic<bool> m_bClosed{false};
    mutable std::mutex m_Mutex;
    std::string m_sReport;
    std::thread m_Thread;
};

// Whether the program with that process id has handled all it was sent
// (tests/support/program-settled.sh), judged within the seconds given; else
// doing says what it does. Input sent to a program is known lost only when
// it has settled since without the input's effect.
bool QorTestProgramSettled(int pid, int seconds, std::string& doing);

// The deadline of one wait in seconds: QOR_WAIT_SECONDS, or 60.
int QorTestWaitSeconds();
// The toolkit's file chooser can take minutes to build and show on a loaded
// machine: the keys for one get three times the common deadline.
inline int QorTestChooserWaitSeconds()
{
    return 3 * QorTestWaitSeconds();
}
// Long enough for a CWindowKeys to give up and close its window.
inline int QorTestWaitMilliseconds()
{
    return 2000 * QorTestWaitSeconds() + 20000;
}

#endif
