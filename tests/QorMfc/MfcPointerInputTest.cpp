// Real pointer input through the virtual X server, however long the program
// takes to read or handle it: two presses of one button at one point are a
// double click when they were made within the double-click time, for a
// class that asks for double clicks; quick moves end where the pointer
// stopped.
#include "MfcTestSupport.h"
#include "XWindowTitles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char* const kTitle = "pointer input probe";

// The server shows the probe window, so the pointer's input reaches it.
bool WindowShown()
{
    return QorXWindowShown(kTitle);
}

// A top-level window recording its left presses; the first one can be
// handled slowly, as a press that opens a dialog is.
class CPressWnd : public CWnd {
public:
    std::vector<UINT> m_Presses;
    int m_nFirstPressMilliseconds = 0;

    bool Make(bool doubleClicks)
    {
        const char* windowClass = AfxRegisterWndClass(doubleClicks ? CS_DBLCLKS : 0);
        return CreateEx(0, windowClass, kTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150, nullptr,
                        nullptr) != FALSE;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
            m_Presses.push_back(message);
            if (m_Presses.size() == 1 && m_nFirstPressMilliseconds > 0)
                usleep(static_cast<useconds_t>(m_nFirstPressMilliseconds) * 1000);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

struct SPairCase {
    const char* m_pName;
    bool m_bDoubleClass;
    int m_nGapMilliseconds;     // between the two presses as sent
    bool m_bBusyWhileSent;      // the program reads nothing until both are sent
    int m_nFirstPressMilliseconds; // the program's handling of the first press
    UINT m_nSecond;             // what the second press is
};

void PrintTo(const SPairCase& pair, std::ostream* out)
{
    *out << pair.m_pName;
}

class CDoubleClickTest : public ::testing::TestWithParam<SPairCase> {};

TEST_P(CDoubleClickTest, TheSecondPressIsADoubleClickOnlyWhenMadeInTime)
{
    const SPairCase& pair = GetParam();
    CPressWnd window;
    ASSERT_TRUE(window.Make(pair.m_bDoubleClass)) << "a display is needed";
    window.m_nFirstPressMilliseconds = pair.m_nFirstPressMilliseconds;
    ASSERT_TRUE(PumpUntil(WindowShown)) << "the window never showed";
    POINT point{100, 70};
    ClientToScreen(window.GetSafeHwnd(), &point);
    ASSERT_TRUE(XdoTool("mousemove " + std::to_string(point.x) + " " + std::to_string(point.y)));
    // The move is read before the presses, which alone are timed.
    PumpFor(100);

    const std::string gap = std::to_string(pair.m_nGapMilliseconds / 1000.0);
    const std::string presses = "click 1 sleep " + gap + " click 1";
    if (pair.m_bBusyWhileSent)
        ASSERT_TRUE(XdoTool(presses)); // returns once both are sent
    else
        ASSERT_EQ(std::system(("xdotool " + presses + " &").c_str()), 0);
    EXPECT_TRUE(PumpUntil([&] { return window.m_Presses.size() >= 2; }))
        << "presses read: " << window.m_Presses.size();
    ASSERT_EQ(window.m_Presses.size(), 2u);
    EXPECT_EQ(window.m_Presses[0], static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(window.m_Presses[1], pair.m_nSecond)
        << (window.m_Presses[1] == WM_LBUTTONDBLCLK ? "a double click" : "a press of its own");
    window.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, CDoubleClickTest,
    ::testing::Values(SPairCase{"QuickPair", true, 50, false, 0, WM_LBUTTONDBLCLK},
                      SPairCase{"QuickPairForAClassWithoutDoubleClicks", false, 50, false, 0, WM_LBUTTONDOWN},
                      SPairCase{"SlowPairReadTogetherByABusyProgram", true, 800, true, 0, WM_LBUTTONDOWN},
                      SPairCase{"QuickPairWhoseFirstPressIsHandledSlowly", true, 50, false, 800, WM_LBUTTONDBLCLK}),
    [](const ::testing::TestParamInfo<SPairCase>& info) { return std::string(info.param.m_pName); });

// A top-level window recording where its moves put the pointer.
class CMoveWnd : public CWnd {
public:
    std::vector<CPoint> m_Moves;

    bool Make() { return CreateEx(0, nullptr, kTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150, nullptr, nullptr) != FALSE; }
    std::string Last() const
    {
        return m_Moves.empty() ? std::string("none")
                               : std::to_string(m_Moves.back().x) + "," + std::to_string(m_Moves.back().y);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MOUSEMOVE)
            m_Moves.emplace_back(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CPointerMovesTest : public ::testing::TestWithParam<bool> {};

// Moves the pointer makes faster than the program reads them end where the
// pointer stopped, as a drag that stops must.
TEST_P(CPointerMovesTest, TheLastOfQuickMovesIsWhereThePointerStopped)
{
    const bool busy = GetParam();
    CMoveWnd window;
    ASSERT_TRUE(window.Make()) << "a display is needed";
    ASSERT_TRUE(PumpUntil(WindowShown)) << "the window never showed";
    auto screen = [&](int x, int y) {
        POINT point{x, y};
        ClientToScreen(window.GetSafeHwnd(), &point);
        return std::to_string(point.x) + " " + std::to_string(point.y);
    };
    ASSERT_TRUE(XdoTool("mousemove " + screen(20, 20)));
    ASSERT_TRUE(PumpUntil([&] { return window.Last() == "20,20"; })) << "the first move; last seen " << window.Last();

    const std::string moves = "mousemove " + screen(60, 40) + " mousemove " + screen(120, 90);
    if (busy)
        ASSERT_TRUE(XdoTool(moves)); // both made before the program reads either
    else
        ASSERT_EQ(std::system(("xdotool " + moves + " &").c_str()), 0);
    EXPECT_TRUE(PumpUntil([&] { return window.Last() == "120,90"; })) << "the last move seen: " << window.Last();
    window.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Moves, CPointerMovesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ReadLate" : "ReadAsMade");
                         });

} // namespace
