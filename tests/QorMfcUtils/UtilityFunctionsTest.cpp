// Message boxes through the Win32 hook, error texts and the monitor ramps.
#include "QorUtilityFunctions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the last message box asked for, as noted by RecordBox.
std::string g_sText, g_sCaption;
UINT g_uType = 0;
HWND g_Owner = nullptr;

// Stands in for the message box: it notes its arguments, a null caption as "(null)", and answers
// IDYES so the tests can see the answer passed back.
int RecordBox(HWND owner, const char* text, const char* caption, UINT type)
{
    g_Owner = owner;
    g_sText = text;
    g_sCaption = caption != nullptr ? caption : "(null)";
    g_uType = type;
    return IDYES;
}

class MessageBoxTest : public ::testing::Test {
protected:
    // Installs a hook set whose only non-null entry is the message box; TearDown puts the previous
    // set back.
    void SetUp() override
    {
        SQorGuiHooks hooks = {&RecordBox, nullptr, nullptr};
        m_Previous = QorSetGuiHooks(hooks);
    }
    void TearDown() override
    {
        QorSetGuiHooks(m_Previous);
        QorSetMainWindow(nullptr);
    }
    SQorGuiHooks m_Previous;
};

TEST_F(MessageBoxTest, DebugBoxIsAWarningOwnedByTheMainWindow)
{
    // Any handle value works, since the hook only records it.
    HWND main = reinterpret_cast<HWND>(0x1234);
    QorSetMainWindow(main);
    EXPECT_EQ(QorUMsgBox("%d trees", 3), IDYES);
    EXPECT_EQ(g_sText, "3 trees");
    EXPECT_EQ(g_sCaption, "Debug Box");
    EXPECT_EQ(g_uType, MB_ICONWARNING);
    EXPECT_EQ(g_Owner, main);
    QorSetMainWindow(nullptr);
    // With a caption and type 0 the box still gets MB_ICONWARNING; a nonzero type is passed as
    // given.
    QorUMsgBox("Caption", 0, "x");
    EXPECT_EQ(g_uType, MB_ICONWARNING);
    EXPECT_EQ(g_Owner, nullptr);
    QorUMsgBox("Caption", MB_YESNO, "x");
    EXPECT_EQ(g_uType, MB_YESNO);
    EXPECT_EQ(g_sCaption, "Caption");
}

TEST_F(MessageBoxTest, LongTextsAreCutTo511Characters)
{
    std::string word(2000, 'w');
    QorUMsgBox("%s", word.c_str());
    EXPECT_EQ(g_sText.size(), 511u);
}

TEST(CurrentError, EveryCodeHasAText)
{
    SetLastError(2);
    EXPECT_EQ(GetCurrentError(), "The system cannot find the file specified.\r\n");
    SetLastError(0);
    EXPECT_FALSE(GetCurrentError().empty());
    // An unknown code gets a generic text naming it.
    SetLastError(987654);
    EXPECT_EQ(GetCurrentError(), "Error 987654 occurred (no further info)");
}

TEST(MonitorRamp, ParametersFromTheUsersValues)
{
    struct SCase {
        float m_fGamma, m_fBrightness, m_fContrast;
        double m_dE, m_dB, m_dC;
    };
    // By these rows, gamma is held within 0.5 to 4.9, and brightness and contrast within 0 to 1.
    // At brightness 0, 0.5 and 1 the parameter is 63, 127 and 191.
    const SCase cases[] = {
        {1.0f, 0.5f, 0.5f, 127.0, 127.0, 127.0},
        {0.5f, 0.0f, 0.0f, 167.0, 63.0, 74.0},
        {0.2f, -1.0f, -3.0f, 167.0, 63.0, 74.0},
        {4.9f, 1.0f, 1.0f, 127.0 - 3.9 * 20.513, 191.0, 214.0},
        {10.0f, 2.0f, 2.0f, 127.0 - 3.9 * 20.513, 191.0, 214.0},
    };
    for (const SCase& c : cases) {
        double e, b, k;
        QorUMonitorParameters(c.m_fGamma, c.m_fBrightness, c.m_fContrast, e, b, k);
        // The float inputs carry about 1e-7 of relative error into the parameters.
        EXPECT_NEAR(e, c.m_dE, 1e-4) << c.m_fGamma;
        EXPECT_NEAR(b, c.m_dB, 1e-4) << c.m_fBrightness;
        EXPECT_NEAR(k, c.m_dC, 1e-4) << c.m_fContrast;
    }
}

TEST(MonitorRamp, HandComputedEntriesAndClamping)
{
    WORD neutral[256];
    QorUBuildGammaRamp(127.0, 127.0, 127.0, neutral);
    // i = 0: 65535 * (-1 * (254/255 + 1) * (127/255 - 0.5) + (254/255 - 1)) = 65535 * (0.0039140 - 0.0039216): below 0.
    EXPECT_EQ(neutral[0], 0);
    // i = 255: g = 1; 65535 * (1 * 1.99608 * -0.00196078 - 0.00392157 + 1) = 65021.5: cut to 65021.
    EXPECT_EQ(neutral[255], 65021);
    // The neutral ramp never decreases.
    for (int i = 1; i < 256; ++i)
        EXPECT_GE(neutral[i], neutral[i - 1]) << i;
    WORD bright[256];
    QorUBuildGammaRamp(127.0, 191.0, 127.0, bright);
    // With brightness parameter 191 the top entry saturates at 65535 and the bottom one rises
    // above 0.
    EXPECT_EQ(bright[255], 65535);
    EXPECT_GT(bright[0], 0);
}

} // namespace
