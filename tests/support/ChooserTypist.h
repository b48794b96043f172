// Types into the toolkit's "Open" chooser through the X server from a
// thread of its own, while the caller's thread runs the dialog: text first
// (none for keys only), then the keys.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

class CChooserTypist {
public:
    CChooserTypist(std::string text, std::string keys) : m_sText(std::move(text)), m_sKeys(std::move(keys))
    {
        m_Thread = std::thread([this] {
            // On a loaded machine typed keys can be lost while the chooser
            // builds its location field: until the dialog has returned, the
            // location field is opened, its text selected and everything sent
            // again. Every call is bounded, so a window that goes away while
            // it is being focused cannot stall the test; past the deadline
            // Escape closes the dialog and the test fails on its result.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            const std::string focus =
                "timeout 5 xdotool search --onlyvisible --name '^Open$' mousemove --window %1 5 5 windowfocus %1";
            while (!m_bReturned && std::chrono::steady_clock::now() < deadline) {
                if (Run(focus) != 0) {
                    usleep(200 * 1000);
                    continue;
                }
                usleep(300 * 1000);
                if (!m_sText.empty()) {
                    Run("timeout 5 xdotool key ctrl+l ctrl+a");
                    Run("timeout 20 xdotool type --delay 10 '" + m_sText + "'");
                }
                if (Run("timeout 5 xdotool key " + m_sKeys) != 0)
                    continue;
                m_bDone = true;
                for (int wait = 0; wait < 50 && !m_bReturned; ++wait)
                    usleep(100 * 1000);
            }
            while (!m_bReturned) {
                Run("timeout 5 xdotool search --onlyvisible --name '^Open$' windowfocus %1 key Escape");
                usleep(500 * 1000);
            }
        });
    }
    ~CChooserTypist() { Wait(); }
    // Called once the dialog has returned: whether the keys went out.
    bool Wait()
    {
        m_bReturned = true;
        if (m_Thread.joinable())
            m_Thread.join();
        return m_bDone;
    }

private:
    static int Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

    std::string m_sText;
    std::string m_sKeys;
    std::atomic<bool> m_bDone{false};
    std::atomic<bool> m_bReturned{false};
    std::thread m_Thread;
};

