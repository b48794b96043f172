// The resolver on a small tree whose names differ from the asked ones only
// in case and separators.
#include "QorWin32.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <unistd.h>

namespace {

class PathResolverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Dir.Write("Data/Bark.TGA", "bark");
        m_Dir.Write("Data/Sub/leaf.png", "leaf");
        m_Dir.Write("dup/ABC", "upper");
        m_Dir.Write("dup/abc", "lower");
        m_Dir.Write("dup/aBc", "mixed");
        m_Dir.Write("file.txt", "text");
    }
    std::string Root() const { return m_Dir.Path() + "/"; }

    CTestTempDir m_Dir;
};

struct SResolveCase {
    const char* m_szAsked;
    const char* m_szExpected;
};

TEST_F(PathResolverTest, ResolvesAbsolutePathsInsideTheTree)
{
    const SResolveCase cases[] = {
        {"Data/Bark.TGA", "Data/Bark.TGA"},
        {"Data\\Bark.TGA", "Data/Bark.TGA"},
        {"DATA\\bark.tga", "Data/Bark.TGA"},
        {"data/SUB/LEAF.PNG", "Data/Sub/leaf.png"},
        {"data\\sub\\..\\BARK.tga", "Data/Sub/../Bark.TGA"},
        {"./data/./bark.tga", "./Data/./Bark.TGA"},
        {"DATA/", "Data/"},
        // A new name in an existing folder: the folder is found, the name kept.
        {"data/New.txt", "Data/New.txt"},
        // Nothing past a missing folder can exist: the rest is kept as given.
        {"data/Missing/Foo/BAR", "Data/Missing/Foo/BAR"},
        // An exact name wins over caseless ones; among caseless ones the first
        // in byte order.
        {"dup/abc", "dup/abc"},
        {"dup/Abc", "dup/ABC"},
        // A file is not a folder.
        {"FILE.TXT/x", "file.txt/x"},
    };
    for (const SResolveCase& c : cases)
        EXPECT_EQ(QorResolvePath(Root() + c.m_szAsked), Root() + c.m_szExpected) << c.m_szAsked;
}

TEST_F(PathResolverTest, ResolvedNameOpensTheFile)
{
    std::string resolved = QorResolvePath(Root() + "DATA\\SUB\\Leaf.PNG");
    FILE* file = std::fopen(resolved.c_str(), "rb");
    ASSERT_NE(file, nullptr) << resolved;
    char text[8] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof(text), file), 4u);
    std::fclose(file);
    EXPECT_STREQ(text, "leaf");
}

TEST_F(PathResolverTest, ResolvesRelativePathsFromTheWorkingFolder)
{
    char previous[PATH_MAX];
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    ASSERT_EQ(chdir((Root() + "Data/Sub").c_str()), 0);
    std::string up = QorResolvePath("..\\BARK.tga");
    std::string here = QorResolvePath("LEAF.png");
    std::string missing = QorResolvePath("none\\Here.txt");
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(up, "../Bark.TGA");
    EXPECT_EQ(here, "leaf.png");
    EXPECT_EQ(missing, "none/Here.txt");
}

TEST(PathResolver, EmptyAndRootPaths)
{
    EXPECT_EQ(QorResolvePath(""), "");
    EXPECT_EQ(QorResolvePath("\\"), "/");
}

} // namespace
