// The demonstration's working folder: the launcher's own path lower-cased,
// its file name replaced by "Exe", found without regard to case.
#include "LauncherProgramPath.h"

#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The folder is the path lower-cased up to and including its last '/' or '\\', with "Exe"
// appended; a path ending in a separator just gets "Exe", and one with no separator gives an empty
// string.
TEST(LauncherProgramPath, ExeFolderOfAPath)
{
    // The 150 'D's must come back as 'd's while the 'e's stay, so the whole long path is
    // lower-cased.
    const std::string longFolder = "/" + std::string(150, 'D') + "/" + std::string(100, 'e');
    struct SCase {
        std::string path;
        std::string folder;
    };
    const SCase cases[] = {
        {"/Work/Build/Demo/FrondelDemo", "/work/build/demo/Exe"},
        {"/FrondelDemo", "/Exe"},
        {"C:\\Frondel\\Demo\\FrondelDemo.exe", "c:\\frondel\\demo\\Exe"},
        {"/a/b\\FrondelDemo", "/a/b\\Exe"},
        {"/tmp/dir/", "/tmp/dir/Exe"},
        // Paths longer than 128 characters are taken whole.
        {longFolder + "/FrondelDemo", std::string("/") + std::string(150, 'd') + "/" + std::string(100, 'e') + "/Exe"},
        {"FrondelDemo", ""},
        {"", ""},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(LauncherExeFolderOf(c.path), c.folder) << c.path;
}

// FRONDELDEMO_PROGRAM_PATH, when set and non-empty, replaces the path read from /proc/self/exe; it
// is unset before and after so no other test sees it.
TEST(LauncherProgramPath, OwnPathIsTheRunningProgramWithoutTheSeam)
{
    unsetenv("FRONDELDEMO_PROGRAM_PATH");
    EXPECT_EQ(LauncherOwnProgramPath(), fs::read_symlink("/proc/self/exe").string());
    setenv("FRONDELDEMO_PROGRAM_PATH", "/somewhere/else/FrondelDemo", 1);
    EXPECT_EQ(LauncherOwnProgramPath(), "/somewhere/else/FrondelDemo");
    // An empty seam is no seam.
    setenv("FRONDELDEMO_PROGRAM_PATH", "", 1);
    EXPECT_EQ(LauncherOwnProgramPath(), fs::read_symlink("/proc/self/exe").string());
    unsetenv("FRONDELDEMO_PROGRAM_PATH");
}

// LauncherEnterExeFolder changes the process's working folder, so each test saves it in SetUp and
// restores it, with the variable cleared, in TearDown.
class EnterExeFolder : public ::testing::Test {
protected:
    void SetUp() override { m_sStart = fs::current_path().string(); }
    void TearDown() override
    {
        unsetenv("FRONDELDEMO_PROGRAM_PATH");
        fs::current_path(m_sStart);
    }
    std::string m_sStart;
    CTestTempDir m_Temp;
};

// On a case-sensitive file system the lower-cased "data set/exe" does not exist, so reaching "Data
// Set/EXE" needs the case-blind lookup.
TEST_F(EnterExeFolder, FindsTheFolderWhateverTheCaseOfItsPath)
{
    // Lower-casing the path must not lose folders that are not lower case.
    m_Temp.MakeDir("Data Set/EXE");
    setenv("FRONDELDEMO_PROGRAM_PATH", (m_Temp / "Data Set/FrondelDemo").c_str(), 1);
    std::string folder, error;
    ASSERT_TRUE(LauncherEnterExeFolder(folder, error)) << error;
    EXPECT_EQ(fs::current_path(), fs::canonical(m_Temp / "Data Set/EXE"));
    // The reported folder has the spelling found on disk, not the lower-cased one.
    EXPECT_EQ(fs::path(folder), fs::path(m_Temp / "Data Set/EXE"));
}

TEST_F(EnterExeFolder, TakesAPathFarLongerThan128Characters)
{
    std::string deep = "Deep";
    // Appends "/FolderN", N being the length so far, until the relative part reaches 300
    // characters.
    while (deep.size() < 300)
        deep += "/Folder" + std::to_string(deep.size());
    m_Temp.MakeDir(deep + "/Exe");
    const std::string program = m_Temp / (deep + "/FrondelDemo");
    ASSERT_GT(program.size(), 300u);
    setenv("FRONDELDEMO_PROGRAM_PATH", program.c_str(), 1);
    std::string folder, error;
    ASSERT_TRUE(LauncherEnterExeFolder(folder, error)) << error;
    EXPECT_EQ(fs::current_path(), fs::canonical(m_Temp / (deep + "/Exe")));
}

// On failure the call returns false with a reason, still reports the folder it looked for, and
// leaves the working folder as it was.
TEST_F(EnterExeFolder, AMissingFolderLeavesTheCurrentOneAndSaysWhy)
{
    setenv("FRONDELDEMO_PROGRAM_PATH", (m_Temp / "NoExeHere/FrondelDemo").c_str(), 1);
    m_Temp.MakeDir("NoExeHere");
    std::string folder, error;
    EXPECT_FALSE(LauncherEnterExeFolder(folder, error));
    EXPECT_FALSE(error.empty());
    EXPECT_NE(folder.find("Exe"), std::string::npos);
    EXPECT_EQ(fs::current_path().string(), m_sStart);

    // A file named Exe is no folder either.
    m_Temp.Write("NoExeHere/Exe", "x");
    EXPECT_FALSE(LauncherEnterExeFolder(folder, error));
    EXPECT_EQ(fs::current_path().string(), m_sStart);
}

// A bare name has no separator, so the folder derived from it is empty and the call refuses.
TEST_F(EnterExeFolder, AProgramPathWithoutAFolderIsRefused)
{
    setenv("FRONDELDEMO_PROGRAM_PATH", "FrondelDemo", 1);
    std::string folder, error;
    EXPECT_FALSE(LauncherEnterExeFolder(folder, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
