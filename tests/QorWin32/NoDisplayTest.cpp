// Without a display every call that asks the X server answers as if there
// were none: keys up, no cursor, no modes, no gamma, no screen size.
#include "QorDisplaySettings.h"
#include "QorKeyState.h"
#include "QorSystemMetrics.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(NoDisplay, EveryServerCallFailsQuietly)
{
    // Before the layer's first connection, which it makes once per process.
    ::unsetenv("DISPLAY");
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
    POINT point = {5, 5};
    EXPECT_FALSE(GetCursorPos(&point));
    EXPECT_EQ(point.x, 0);
    EXPECT_FALSE(SetCursorPos(1, 1));
    DEVMODEA mode = {};
    EXPECT_FALSE(EnumDisplaySettingsA(nullptr, 0, &mode));
    EXPECT_FALSE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode));
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmPelsWidth = 640;
    mode.dmPelsHeight = 480;
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_FAILED);
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_FAILED);
    WORD ramp[3 * 256] = {};
    EXPECT_FALSE(GetDeviceGammaRamp(nullptr, ramp));
    EXPECT_FALSE(SetDeviceGammaRamp(nullptr, ramp));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_EQ(QorScreenBitsPerPixel(), 0);
}

// Tests replace the server's key state with a source of their own.
SHORT ShiftHeld(int virtualKey) { return virtualKey == VK_SHIFT ? static_cast<SHORT>(0x8000) : 0; }

TEST(NoDisplay, AKeyStateSourceAnswersInstead)
{
    QorKeyStateSource previous = QorSetKeyStateSource(&ShiftHeld);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0x8000);
    QorSetKeyStateSource(previous);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
}

} // namespace
