// Helpers of the error log's window tests: running the thread's messages
// (the path an MFC loop takes) until a condition holds, real input through
// xdotool, and the pixels the X server shows.
#ifndef QOR_TEST_ERROR_LOG_GUI_SUPPORT_H
#define QOR_TEST_ERROR_LOG_GUI_SUPPORT_H

#include "QorMfc.h"
#include "WindowKeys.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

// Runs messages until the condition holds; false past the deadline (by
// default the deadline of every wait, QorTestWaitSeconds).
inline bool PumpUntil(const std::function<bool()>& done, int milliseconds = 0)
{
    if (milliseconds <= 0)
        milliseconds = 1000 * QorTestWaitSeconds();
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (msg.message == WM_QUIT)
                PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
            else
                QorMfcPumpMessage();
        } else {
            QorToolkitDispatch(false);
            usleep(1000);
        }
    }
    return true;
}

inline void PumpFor(int milliseconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    PumpUntil([&] { return std::chrono::steady_clock::now() > end; }, milliseconds + 1000);
}

// Runs until the thread's queue is empty, then a little longer for what the
// posted messages set off: a fixed wait alone loses messages on a loaded machine.
inline void PumpPosted(int milliseconds)
{
    PumpUntil([] {
        MSG msg;
        return !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    });
    PumpFor(milliseconds);
}

inline bool XdoTool(const std::string& arguments) { return std::system(("xdotool " + arguments).c_str()) == 0; }

// Real mouse input at a client point of a window (the server delivers it).
inline bool ClickAt(HWND window, int x, int y, int button = 1)
{
    POINT point{x, y};
    ClientToScreen(window, &point);
    return XdoTool("mousemove " + std::to_string(point.x) + " " + std::to_string(point.y) + " click " +
                   std::to_string(button));
}

// A click as the queue would hold it: button down and up at a client point.
inline void PostClick(HWND window, int x, int y)
{
    LPARAM at = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(window, WM_LBUTTONUP, 0, at);
}

inline void PostKey(HWND window, UINT key) { PostMessageA(window, WM_KEYDOWN, key, 1); }

// The screen's pixels (0xRRGGBB, rows top first) of a rectangle in screen
// coordinates; empty when the server cannot be read.
std::vector<uint32_t> ScreenPixels(const RECT& area);

// Whether the X server shows a top-level window with the title (mapped and
// viewable), so that keys sent now reach it.
bool ServerShows(const std::string& title);

// Whether the X server gives the keyboard focus to the top-level window
// with the title (or a window inside it): keys sent now go to it.
bool ServerFocusIn(const std::string& title);

// A window's client rectangle in screen coordinates.
inline RECT ScreenClientRect(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    OffsetRect(&client, corner.x, corner.y);
    return client;
}

#endif
