// The INI profile store: application profile, private-profile calls and the
// registry calls on the same files, in a private configuration folder.
#include "QorProfile.h"
#include "QorRegistry.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

// Each test points XDG_CONFIG_HOME at its own temporary folder and sets the application, so the
// profile file is that folder's ProfileApp.ini and starts absent.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("XDG_CONFIG_HOME", m_Dir.Path().c_str(), 1);
        QorSetProfileApplication("Local AppWizard-Generated Applications", "ProfileApp");
    }

    std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    CTestTempDir m_Dir;
};

TEST_F(ProfileTest, FileLiesInTheConfigFolderNamedAfterTheApplication)
{
    // The file name is the application name with .ini added; another name gives another file in
    // the same folder.
    EXPECT_EQ(QorGetProfileFilePath(), m_Dir.Path() + "/ProfileApp.ini");
    EXPECT_EQ(QorGetProfileFilePath("Other"), m_Dir.Path() + "/Other.ini");
    // A name cannot lead the file out of the folder.
    EXPECT_EQ(QorGetProfileFilePath("../x/y"), m_Dir.Path() + "/_.._x_y.ini");
    ::setenv("XDG_CONFIG_HOME", "relative/folder", 1);
    ::setenv("HOME", m_Dir.Path().c_str(), 1);
    // A relative XDG_CONFIG_HOME is not used; the folder falls back to $HOME/.config.
    EXPECT_EQ(QorGetConfigFolder(), m_Dir.Path() + "/.config");
}

TEST_F(ProfileTest, ValuesRoundTripAndNamesIgnoreCase)
{
    ASSERT_TRUE(QorWriteProfileInt("Settings", "X", -12));
    // The newline and backslash are stored escaped as \n and \\, as the file text below shows, and
    // the read decodes them again.
    ASSERT_TRUE(QorWriteProfileString("Settings", "Name", "two\nlines \\ and = sign"));
    EXPECT_EQ(static_cast<int>(QorGetProfileInt("settings", "x", 5)), -12);
    EXPECT_EQ(QorGetProfileString("SETTINGS", "name", ""), "two\nlines \\ and = sign");
    // Rewriting keeps one entry.
    ASSERT_TRUE(QorWriteProfileInt("Settings", "x", 7));
    EXPECT_EQ(QorGetProfileInt("Settings", "X", 5), 7u);
    // Rewriting with lower-case x keeps the first spelling X and its place before Name.
    EXPECT_EQ(ReadFile(QorGetProfileFilePath()), "[Settings]\nX=7\nName=two\\nlines \\\\ and = sign\n");
}

TEST_F(ProfileTest, BadOrMissingIntsGiveTheDefault)
{
    // None of these is wholly one int: empty, trailing letters, no digits, too large for int, a
    // fraction and a lone blank.
    const char* texts[] = {"", "12abc", "abc", "99999999999", "1.5", " "};
    for (const char* text : texts) {
        ASSERT_TRUE(QorWriteProfileString("Settings", "Y", text));
        EXPECT_EQ(static_cast<int>(QorGetProfileInt("Settings", "Y", -1)), -1) << '"' << text << '"';
    }
    EXPECT_EQ(static_cast<int>(QorGetProfileInt("Settings", "Missing", -1)), -1);
    EXPECT_EQ(static_cast<int>(QorGetProfileInt("NoSection", "Y", 3)), 3);
    EXPECT_EQ(QorGetProfileString("Settings", "Missing", "dflt"), "dflt");
    // A null default reads as an empty string.
    EXPECT_EQ(QorGetProfileString("Settings", "Missing", nullptr), "");
}

TEST_F(ProfileTest, NullEntryRemovesSectionAndNullValueRemovesEntry)
{
    ASSERT_TRUE(QorWriteProfileInt("A", "one", 1));
    ASSERT_TRUE(QorWriteProfileInt("A", "two", 2));
    ASSERT_TRUE(QorWriteProfileInt("B", "one", 3));
    // A null value removes only that entry; the others in A stay.
    ASSERT_TRUE(QorWriteProfileString("A", "one", nullptr));
    EXPECT_EQ(QorGetProfileInt("A", "one", 0), 0u);
    EXPECT_EQ(QorGetProfileInt("A", "two", 0), 2u);
    // A null entry removes all of section A and leaves section B alone.
    ASSERT_TRUE(QorWriteProfileString("A", nullptr, nullptr));
    EXPECT_EQ(QorGetProfileInt("A", "two", 0), 0u);
    EXPECT_EQ(QorGetProfileInt("B", "one", 0), 3u);
}

TEST_F(ProfileTest, NamesTheFileCannotHoldAreRefused)
{
    struct SCase {
        const char* m_szSection;
        const char* m_szEntry;
    };
    // Refused: sections with ']' or a newline, empty or null sections, entries with '=' or a
    // newline, empty entries, names with blanks at either end, and entries that start with '[',
    // ';' or '#', which a reader would take for a section or a comment.
    const SCase cases[] = {
        {"a]b", "e"}, {"a\nb", "e"}, {"", "e"}, {nullptr, "e"}, {"S", "a=b"}, {"S", "a\nb"}, {"S", ""},
        {"S", " padded"}, {"S", "[x"}, {"S", ";x"}, {"S", "#x"}, {" padded", "e"}, {"padded\t", "e"},
    };
    HKEY key = nullptr;
    // The key exists and is written through, yet the stat check at the end finds no file.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Key\\ProfileApp\\S", 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    for (const SCase& c : cases) {
        EXPECT_FALSE(QorWriteProfileString(c.m_szSection, c.m_szEntry, "v"))
            << (c.m_szSection ? c.m_szSection : "null") << " / " << c.m_szEntry;
        // The registry writes the same file, so its value names obey the same rules.
        if (c.m_szSection != nullptr && std::strcmp(c.m_szSection, "S") == 0)
            EXPECT_EQ(RegSetValueExA(key, c.m_szEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>("v"), 2),
                      ERROR_INVALID_PARAMETER)
                << c.m_szEntry;
    }
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // Nothing was written, so no file was made.
    struct stat info;
    EXPECT_NE(::stat(QorGetProfileFilePath().c_str(), &info), 0);
}

TEST_F(ProfileTest, AFileThatCannotBeReadIsNeitherReadNorReplaced)
{
    // A folder where the file should be: reading fails, and writing would lose it.
    ASSERT_EQ(::mkdir(QorGetProfileFilePath().c_str(), 0700), 0);
    // With a folder where the file belongs, the write fails instead of replacing it, and the read
    // gives the default.
    EXPECT_FALSE(QorWriteProfileInt("Settings", "X", 1));
    EXPECT_EQ(static_cast<int>(QorGetProfileInt("Settings", "X", -1)), -1);
}

TEST_F(ProfileTest, HandWrittenFilesAreRead)
{
    // The text has a comment, blanks around the section name, the entry and the value, CRLF
    // endings, a line without '=', and a second section spelled [settings]. Y is found under
    // Settings, so both spellings are searched; X trims to 40.
    m_Dir.Write("ProfileApp.ini", "; comment\n[ Settings ]\r\n  X = 40 \r\nnot an entry\n[Other]\nX=1\n"
                                  "[settings]\nY=2\n");
    EXPECT_EQ(QorGetProfileInt("Settings", "X", 0), 40u);
    EXPECT_EQ(QorGetProfileInt("Settings", "Y", 0), 2u);
    EXPECT_EQ(QorGetProfileInt("Other", "X", 0), 1u);
}

TEST_F(ProfileTest, ANulByteInAHandWrittenNumberIsNotItsEnd)
{
    using namespace std::string_literals;
    // n holds 5, a NUL and x. strtol would stop at the NUL and read 5, but the whole text is not a
    // number, so the default comes back. m fails for its trailing x, and k is a plain 6.
    m_Dir.Write("nul.ini", "[S]\nn=5\0x\nm=5x\nk=6\n"s);
    EXPECT_EQ(GetPrivateProfileIntA("S", "n", -1, "nul.ini"), static_cast<UINT>(-1));
    EXPECT_EQ(GetPrivateProfileIntA("S", "m", -1, "nul.ini"), static_cast<UINT>(-1));
    EXPECT_EQ(GetPrivateProfileIntA("S", "k", -1, "nul.ini"), 6u);
    // The application profile read keeps the same rule.
    m_Dir.Write("ProfileApp.ini", "[S]\nn=5\0x\n"s);
    EXPECT_EQ(static_cast<int>(QorGetProfileInt("S", "n", -1)), -1);
}

TEST_F(ProfileTest, BinaryValuesRoundTrip)
{
    // The 0x00 byte checks that a NUL survives the round trip.
    const BYTE bytes[] = {0x00, 0xFF, 0x10, 0xAB};
    ASSERT_TRUE(QorWriteProfileBinary("Bin", "Data", bytes, sizeof(bytes)));
    std::vector<BYTE> back;
    ASSERT_TRUE(QorGetProfileBinary("Bin", "Data", back));
    EXPECT_EQ(back, std::vector<BYTE>(bytes, bytes + sizeof(bytes)));
    // The stored text must be pairs of hex digits: "ABC" has an odd count and "zz" no hex digits,
    // so both reads fail.
    ASSERT_TRUE(QorWriteProfileString("Bin", "Odd", "ABC"));
    EXPECT_FALSE(QorGetProfileBinary("Bin", "Odd", back));
    ASSERT_TRUE(QorWriteProfileString("Bin", "NotHex", "zz"));
    EXPECT_FALSE(QorGetProfileBinary("Bin", "NotHex", back));
}

TEST_F(ProfileTest, PrivateProfileCopiesBoundedTextsAndListsEntries)
{
    ASSERT_TRUE(WritePrivateProfileStringA("Sec", "Long", "abcdefgh", "private.ini"));
    ASSERT_TRUE(WritePrivateProfileStringA("Sec", "B", "1", "private.ini"));
    char out[5];
    std::memset(out, 'x', sizeof(out));
    // A buffer of 5 holds 4 characters and a NUL, so "abcdefgh" is cut to "abcd"; the count leaves
    // out the NUL, and the default is cut the same way.
    EXPECT_EQ(GetPrivateProfileStringA("Sec", "Long", "", out, sizeof(out), "private.ini"), 4u);
    EXPECT_STREQ(out, "abcd");
    EXPECT_EQ(GetPrivateProfileStringA("Sec", "None", "default", out, sizeof(out), "private.ini"), 4u);
    EXPECT_STREQ(out, "defa");

    char list[32];
    // Names come in file order, each ending in a NUL, with one more NUL closing the list. The
    // count is 4+1+1+1 = 7 for "Long", NUL, "B", NUL, without the closing NUL.
    DWORD used = GetPrivateProfileStringA("Sec", nullptr, "", list, sizeof(list), "private.ini");
    EXPECT_EQ(used, 7u);
    EXPECT_EQ(std::string(list, 8), std::string("Long\0B\0\0", 8));
    // A list that does not fit stops before the entry that would not.
    char small[7];
    // In 7 bytes, "Long" and its NUL take 5, while "B", its NUL and the closing NUL would need 8,
    // so the list stops after Long with a count of 5.
    used = GetPrivateProfileStringA("Sec", nullptr, "", small, sizeof(small), "private.ini");
    EXPECT_EQ(used, 5u);
    EXPECT_STREQ(small, "Long");

    EXPECT_EQ(GetPrivateProfileIntA("Sec", "B", 9, "private.ini"), 1u);
    // An absolute path is used as given.
    std::string elsewhere = m_Dir / "sub/own.ini";
    ASSERT_TRUE(WritePrivateProfileStringA("S", "E", "v", elsewhere.c_str()));
    // The stored "v" is not a number, so the int read gives the default 4.
    EXPECT_EQ(GetPrivateProfileIntA("S", "E", 4, elsewhere.c_str()), 4u);
    EXPECT_EQ(ReadFile(elsewhere), "[S]\nE=v\n");
}

TEST_F(ProfileTest, RegistryReadsTheProfileWrites)
{
    ASSERT_TRUE(QorWriteProfileString("Error Log", "ClearErrors", "1"));
    HKEY key = nullptr;
    // The key path's last three parts are the company and application set in SetUp and the
    // section, so the value written through the profile appears under that key.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER,
                            "Software\\Local AppWizard-Generated Applications\\ProfileApp\\Error Log", 0,
                            KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    BYTE buffer[1024];
    DWORD size = sizeof(buffer);
    DWORD type = REG_NONE;
    ASSERT_EQ(RegQueryValueExA(key, "ClearErrors", nullptr, &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    // The size counts the terminating NUL, so "1" takes 2 bytes.
    EXPECT_EQ(size, 2u);
    EXPECT_STREQ(reinterpret_cast<char*>(buffer), "1");

    DWORD tiny = 1;
    buffer[0] = 'k';
    // With room for 1 byte the query reports ERROR_MORE_DATA, sets the needed size to 2 and leaves
    // the buffer untouched.
    EXPECT_EQ(RegQueryValueExA(key, "ClearErrors", nullptr, nullptr, buffer, &tiny), ERROR_MORE_DATA);
    EXPECT_EQ(tiny, 2u);
    EXPECT_EQ(buffer[0], 'k');
    EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, nullptr, buffer, &size), ERROR_FILE_NOT_FOUND);

    const uint32_t value = 42;
    // A REG_DWORD written through the registry reads as an int through the profile, and deleting
    // the value removes that entry.
    ASSERT_EQ(RegSetValueExA(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4), ERROR_SUCCESS);
    EXPECT_EQ(QorGetProfileInt("Error Log", "Count", 0), 42u);
    ASSERT_EQ(RegDeleteValueA(key, "Count"), ERROR_SUCCESS);
    EXPECT_EQ(QorGetProfileInt("Error Log", "Count", 0), 0u);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(ProfileTest, RegistryWritesTheFileOfTheApplicationItNames)
{
    // Two applications whose names differ in case have two files; a value
    // written under one key reads back under that key, and only there.
    ASSERT_TRUE(QorWriteProfileString("Sec", "A", "1"));
    HKEY key = nullptr;
    // The second part differs from the company set in SetUp and the key still opens; the
    // application part, profileapp, picks the file.
    const char* path = "Software\\Key\\profileapp\\Sec";
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, "B", 0, REG_SZ, reinterpret_cast<const BYTE*>("2"), 2), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key), ERROR_SUCCESS);
    char buffer[8];
    DWORD size = sizeof(buffer);
    ASSERT_EQ(RegQueryValueExA(key, "B", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size), ERROR_SUCCESS);
    EXPECT_STREQ(buffer, "2");
    ASSERT_EQ(RegDeleteValueA(key, "B"), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // ProfileApp.ini is left as the profile wrote it, and the other file reads empty after the
    // delete.
    EXPECT_EQ(ReadFile(QorGetProfileFilePath()), "[Sec]\nA=1\n");
    EXPECT_EQ(ReadFile(QorGetProfileFilePath("profileapp")), "");
}

TEST_F(ProfileTest, RegistryKeysThatNameNoSectionAreNotFound)
{
    ASSERT_TRUE(QorWriteProfileInt("Sec", "E", 1));
    const char* paths[] = {
        "Software\\Key\\ProfileApp\\Missing", // no such section
        "Software\\Key\\OtherApp\\Sec",       // another application's file
        "Software\\Key\\ProfileApp",          // no section
        "Hardware\\Key\\ProfileApp\\Sec",
    };
    for (const char* path : paths) {
        // The key starts non-null, so each failed open must overwrite it with null.
        HKEY key = reinterpret_cast<HKEY>(1);
        EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND) << path;
        EXPECT_EQ(key, nullptr);
    }
    HKEY key = nullptr;
    // A root handle given as this raw value finds nothing.
    EXPECT_EQ(RegOpenKeyExA(reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u)),
                            "Software\\Key\\ProfileApp\\Sec", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    // A null out pointer gives ERROR_INVALID_PARAMETER, not a lookup result.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Key\\ProfileApp\\Sec", 0, KEY_READ, nullptr),
              ERROR_INVALID_PARAMETER);
}

} // namespace
