// The window-shaped stand-ins the error log relies on: registered message
// identifiers, headless message boxes and sends without a window layer.
#include "QorWin32Gui.h"

#include <gtest/gtest.h>

namespace {

// Registered identifiers fall in 0xC000–0xFFFF. Names that differ only in case share one
// identifier, and an empty or null name gives 0.
TEST(Win32GuiTest, RegisteredMessagesAreStablePerNameWithoutRegardToCase)
{
    UINT first = RegisterWindowMessageA("Test message one");
    UINT second = RegisterWindowMessageA("Test message two");
    EXPECT_GE(first, 0xC000u);
    EXPECT_LE(first, 0xFFFFu);
    EXPECT_NE(first, second);
    EXPECT_EQ(RegisterWindowMessageA("TEST MESSAGE ONE"), first);
    EXPECT_EQ(RegisterWindowMessageA("Qor Error message"), RegisterWindowMessageA("qor error message"));
    EXPECT_EQ(RegisterWindowMessageA(""), 0u);
    EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
}

// With no window layer, each box prints "Caption: text" on its own line to standard error and
// returns the affirmative answer at once. A send returns 0 and a post returns FALSE.
TEST(Win32GuiTest, HeadlessCallsNeverBlockAndReachNoWindow)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "text here", "Caption", MB_OK | MB_ICONWARNING), IDOK);
    EXPECT_EQ(MessageBoxA(nullptr, "sure?", "Ask", MB_YESNO), IDYES);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Caption: text here\nAsk: sure?\n");
    HWND some = reinterpret_cast<HWND>(0x10);
    EXPECT_EQ(SendMessageA(some, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(PostMessageA(some, WM_CLOSE, 0, 0), FALSE);
}

// Counts the hook's calls across the test, starting from 0.
int g_nSends = 0;
LRESULT CountSend(HWND, UINT message, WPARAM, LPARAM)
{
    ++g_nSends;
    // Echoes the message number so the test can see that the hook's result reaches SendMessageA's
    // caller.
    return static_cast<LRESULT>(message);
}

TEST(Win32GuiTest, HooksReceiveSendsToRealWindowsOnly)
{
    // The previous hooks are kept and restored at the end, so later tests do not see CountSend.
    SQorGuiHooks previous = QorSetGuiHooks(SQorGuiHooks{nullptr, CountSend, nullptr});
    EXPECT_EQ(SendMessageA(reinterpret_cast<HWND>(0x10), 0xC123u, 0, 0), 0xC123);
    // A null window never reaches the hook, so the count stays at the one call before it.
    EXPECT_EQ(SendMessageA(nullptr, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(g_nSends, 1);
    QorSetGuiHooks(previous);
}

} // namespace
