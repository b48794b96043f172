// The utility windows without a display: nothing is made, nothing blocks,
// every call answers as a cancelled or absent window.
#include "ConsoleWnd.h"
#include "HelpBar.h"
#include "PopupMenu.h"
#include "QorProgress.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Headless, WindowsAreNotMadeAndCallsReturnAtOnce)
{
    ::unsetenv("DISPLAY");
    CQorProgress progress;
    progress.Create(nullptr);
    EXPECT_EQ(progress.Window(), nullptr);
    progress.SetPos(3);
    EXPECT_FALSE(progress.IsCancelled());

    CConsoleWnd console;
    console.Start();
    EXPECT_FALSE(console.IsUp());

    const char* items[] = {"a", "b", nullptr};
    CWinUPopupMenu menu(items);
    EXPECT_EQ(menu.Popup(nullptr, 10, 10), -1);
    EXPECT_EQ(menu.PopupWithBar(nullptr, 20, nullptr, false), -1);

    testing::internal::CaptureStderr();
    QorUHelpDialog("page.html");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to create help bar\n");
    WinUDisplayHelpPopup("%s", "nothing shown");
}

} // namespace
