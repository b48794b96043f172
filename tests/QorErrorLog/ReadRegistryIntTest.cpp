// ReadRegistryInt on the profile store: the application's registry key and
// name pick the section, values read as atoi reads them, and a missing value,
// application object or registry key leaves the value alone.
#include "QorMfc.h"
#include "QorProfile.h"
#include "ReadRegistryInt.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

class ReadRegistryIntTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_CONFIG_HOME", m_Folder.Path().c_str(), 1); }
    CTestTempDir m_Folder;
};

TEST_F(ReadRegistryIntTest, ReadsWhatTheProfileFunctionsWroteAsAtoiDoes)
{
    CWinApp app("RegistryReader");
    app.SetRegistryKey("Qor Tests");
    struct SCase {
        const char* m_pszText;
        int m_nValue;
    };
    const SCase cases[] = {{"1", 1},         {"0", 0},     {"-7", -7},       {"  42", 42},
                           {"12abc", 12},    {"abc", 0},   {"", 0},          {"99999999999", INT_MAX},
                           {"-99999999999", INT_MIN},      {"%d", 0}};
    for (const SCase& c : cases) {
        ASSERT_TRUE(app.WriteProfileString("Error Log", "ClearNotes", c.m_pszText));
        int value = 555;
        EXPECT_TRUE(ReadRegistryInt("Error Log", "ClearNotes", value)) << '"' << c.m_pszText << '"';
        EXPECT_EQ(value, c.m_nValue) << '"' << c.m_pszText << '"';
    }
    // A text longer than the 1024-byte buffer is not read at all; one that
    // just fits is.
    ASSERT_TRUE(app.WriteProfileString("Error Log", "Long", std::string(2000, '7').c_str()));
    int value = 3;
    EXPECT_FALSE(ReadRegistryInt("Error Log", "Long", value));
    EXPECT_EQ(value, 3);
    ASSERT_TRUE(app.WriteProfileString("Error Log", "Long", (std::string(1021, ' ') + "8").c_str()));
    EXPECT_TRUE(ReadRegistryInt("Error Log", "Long", value));
    EXPECT_EQ(value, 8);
}

TEST_F(ReadRegistryIntTest, MissingValuesSectionsKeysAndApplicationsLeaveTheValue)
{
    int value = 5;
    EXPECT_FALSE(ReadRegistryInt("Error Log", "ClearErrors", value)) << "no application object";
    EXPECT_EQ(value, 5);
    CWinApp app("RegistryReader2");
    EXPECT_FALSE(ReadRegistryInt("Error Log", "ClearErrors", value)) << "no registry key";
    app.SetRegistryKey("Qor Tests");
    EXPECT_FALSE(ReadRegistryInt("Error Log", "ClearErrors", value)) << "nothing written";
    app.WriteProfileString("Error Log", "ClearWarnings", "1");
    EXPECT_FALSE(ReadRegistryInt("Error Log", "ClearErrors", value)) << "another entry";
    EXPECT_FALSE(ReadRegistryInt("Other", "ClearWarnings", value)) << "another section";
    EXPECT_FALSE(ReadRegistryInt(nullptr, "ClearWarnings", value));
    EXPECT_FALSE(ReadRegistryInt("Error Log", nullptr, value));
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(ReadRegistryInt("Error Log", "ClearWarnings", value));
    EXPECT_EQ(value, 1);
}

} // namespace
