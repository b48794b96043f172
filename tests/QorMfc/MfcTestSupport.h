// Helpers of the window layer's tests: running the toolkit and the thread's
// messages until a condition holds or a time runs out, and replacing the
// message box with one that answers at once and remembers what it showed.
#ifndef QOR_MFC_TEST_SUPPORT_H
#define QOR_MFC_TEST_SUPPORT_H

#include "QorMfc.h"
#include "WindowKeys.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
// The X headers' names that clash with tests.
#undef None
#undef Bool
#undef Status
#undef True
#undef False

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>
#include <functional>
#include <string>
#include <vector>

// Runs messages until the condition holds; false when the time ran out
// (by default the deadline of every wait, QorTestWaitSeconds).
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
                QorMfcPumpMessage(); // the path an MFC loop takes
        } else {
            usleep(1000);
        }
    }
    return true;
}

// Lets queued and toolkit work settle for a while.
inline void PumpFor(int milliseconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    PumpUntil([&] { return std::chrono::steady_clock::now() > end; }, milliseconds + 1000);
}

// Runs xdotool with the arguments (real input through the X server).
inline bool XdoTool(const std::string& arguments)
{
    return std::system(("xdotool " + arguments).c_str()) == 0;
}

// Moves the pointer to a client point of a window and clicks there.
inline bool ClickAt(HWND window, int x, int y, const std::string& modifiers = "", int button = 1)
{
    POINT point{x, y};
    ClientToScreen(window, &point);
    std::string keys = modifiers.empty() ? "" : " keydown " + modifiers;
    std::string release = modifiers.empty() ? "" : " keyup " + modifiers;
    return XdoTool("mousemove " + std::to_string(point.x) + " " + std::to_string(point.y) + keys + " click " +
                   std::to_string(button) + release);
}

// Moves the pointer onto a client point of a window in two steps with the
// toolkit running between them: the first move only enters the window, the
// second one is the motion windows see.
inline bool MoveMouseTo(HWND window, int x, int y)
{
    POINT point{x, y};
    ClientToScreen(window, &point);
    if (!XdoTool("mousemove " + std::to_string(point.x - 3) + " " + std::to_string(point.y)))
        return false;
    PumpFor(60);
    if (!XdoTool("mousemove " + std::to_string(point.x) + " " + std::to_string(point.y)))
        return false;
    PumpFor(30);
    return true;
}

// The colours (0xRRGGBB, rows top first) the X server shows in a block of
// the screen; empty when it cannot be read.
inline std::vector<uint32_t> ScreenPixels(int x, int y, int width, int height)
{
    std::vector<uint32_t> pixels;
    if (width <= 0 || height <= 0)
        return pixels;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return pixels;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image) {
        pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                pixels.push_back(static_cast<uint32_t>(XGetPixel(image, column, row) & 0xFFFFFFul));
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixels;
}

// The colour (0xRRGGBB) the X server shows at a screen point.
inline unsigned long ScreenPixel(int x, int y)
{
    const std::vector<uint32_t> pixel = ScreenPixels(x, y, 1, 1);
    return pixel.empty() ? 0xFFFFFFFFul : pixel[0];
}

// Message boxes answer at once with a fixed button and are recorded.
class CRecordedBoxes {
public:
    explicit CRecordedBoxes(int answer = IDOK)
    {
        s_nAnswer = answer;
        s_Shown.clear();
        SQorGuiHooks hooks = QorSetGuiHooks(SQorGuiHooks{nullptr, nullptr, nullptr});
        m_Previous = hooks;
        hooks.m_pMessageBox = &CRecordedBoxes::Box;
        QorSetGuiHooks(hooks);
    }
    ~CRecordedBoxes() { QorSetGuiHooks(m_Previous); }
    static std::vector<std::string>& Shown() { return s_Shown; }

private:
    static int Box(HWND, const char* text, const char* caption, UINT)
    {
        s_Shown.push_back(std::string(caption ? caption : "") + ": " + (text ? text : ""));
        return s_nAnswer;
    }
    SQorGuiHooks m_Previous{};
    static inline int s_nAnswer = IDOK;
    static inline std::vector<std::string> s_Shown;
};

#endif
