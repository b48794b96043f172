// Folder listing: order, wildcard selection, entry records and failures.
#include "QorWin32.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace {

// Each test gets a fresh temporary tree: five files under Textures, one of them in Textures/Sub,
// plus an empty folder named Empty.
class FindFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Dir.Write("Textures/b.TGA", "12345");
        m_Dir.Write("Textures/a.tga", "1");
        m_Dir.Write("Textures/C.txt", "");
        m_Dir.Write("Textures/noext", "");
        m_Dir.Write("Textures/Sub/inner.tga", "");
        m_Dir.MakeDir("Empty");
    }

    // Every name the listing delivers, in order; empty when it cannot start.
    static std::vector<std::string> List(const std::string& pattern)
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA data;
        // FindFirstFileA already fills the first record, hence the do-while that stores a name
        // before asking for the next.
        HANDLE find = FindFirstFileA(pattern.c_str(), &data);
        if (find == INVALID_HANDLE_VALUE)
            return names;
        do
            names.push_back(data.cFileName);
        while (FindNextFileA(find, &data));
        // Only a listing that started is closed; a failed start returns the empty list.
        EXPECT_TRUE(FindClose(find));
        return names;
    }

    CTestTempDir m_Dir;
};

using Names = std::vector<std::string>;

TEST_F(FindFileTest, PatternsSelectAndOrderNames)
{
    struct SCase {
        const char* m_szPattern;
        Names m_Expected;
    };
    // Names come back with . and .. first, then the rest in order without regard to case: a, b, C,
    // noext, Sub. Matching also ignores case and accepts backslashes. *.* matches names without a
    // dot, and noext.* matches noext itself.
    const SCase cases[] = {
        {"Textures/*", {".", "..", "a.tga", "b.TGA", "C.txt", "noext", "Sub"}},
        {"Textures/*.*", {".", "..", "a.tga", "b.TGA", "C.txt", "noext", "Sub"}},
        {"Textures/*.tga", {"a.tga", "b.TGA"}},
        {"Textures/?.TGA", {"a.tga", "b.TGA"}},
        {"Textures/c*", {"C.txt"}},
        {"Textures/noext.*", {"noext"}},
        {"Textures/B.tga", {"b.TGA"}},
        {"TEXTURES\\*.TGA", {"a.tga", "b.TGA"}},
        {"textures/sub/*", {".", "..", "inner.tga"}},
        {"Empty/*", {".", ".."}},
        {"Textures/*.png", {}},
        {"Missing/*", {}},
        {"Textures/", {}},
    };
    // Each pattern is joined to the temporary directory, and a failing case prints its pattern.
    for (const SCase& c : cases)
        EXPECT_EQ(List(m_Dir / c.m_szPattern), c.m_Expected) << c.m_szPattern;
}

TEST_F(FindFileTest, RelativePatternAndNoFolderPart)
{
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    // The working directory is changed for the whole process. Both listings are taken before it is
    // changed back, so the checks run with it restored.
    ASSERT_EQ(chdir((m_Dir / "Textures").c_str()), 0);
    Names here = List("*.tga");
    // A relative pattern whose folder part is in another case and uses a backslash.
    Names sub = List("SUB\\*.tga");
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(here, (Names{"a.tga", "b.TGA"}));
    EXPECT_EQ(sub, (Names{"inner.tga"}));
}

TEST_F(FindFileTest, RecordsCarryAttributesAndSizes)
{
    WIN32_FIND_DATAA data;
    // The folder in the pattern is in lower case, but the records give the names as stored.
    HANDLE find = FindFirstFileA((m_Dir / "textures/*").c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    int seen = 0;
    do {
        std::string name = data.cFileName;
        // Only ., .. and Sub are folders; every other entry must lack the directory bit.
        bool folder = name == "." || name == ".." || name == "Sub";
        EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY,
                  folder ? FILE_ATTRIBUTE_DIRECTORY : 0u)
            << name;
        if (name == "b.TGA") {
            // b.TGA holds 5 bytes, all of them in the low word of the size.
            EXPECT_EQ(data.nFileSizeLow, 5u);
            EXPECT_EQ(data.nFileSizeHigh, 0u);
        }
        ++seen;
    } while (FindNextFileA(find, &data));
    // There are 7 entries: ., .., four files and Sub. inner.tga inside Sub is not listed.
    EXPECT_EQ(seen, 7);

    // Past the end the listing keeps saying no.
    errno = 0;
    // Once past the end, each further call fails and sets ENOENT, and a null record fails too.
    EXPECT_FALSE(FindNextFileA(find, &data));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(FindNextFileA(find, nullptr));
    EXPECT_TRUE(FindClose(find));
    // After the close, the handle neither closes again nor lists.
    EXPECT_FALSE(FindClose(find));
    EXPECT_FALSE(FindNextFileA(find, &data));
}

TEST_F(FindFileTest, FailuresReturnTheInvalidHandle)
{
    WIN32_FIND_DATAA data;
    errno = 0;
    EXPECT_EQ(FindFirstFileA((m_Dir / "Missing/*").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(errno, ENOENT);
    errno = 0;
    // A folder with no match fails to start with the same ENOENT as a missing folder.
    EXPECT_EQ(FindFirstFileA((m_Dir / "Textures/*.png").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(errno, ENOENT);
    // A file is not a folder to list.
    EXPECT_EQ(FindFirstFileA((m_Dir / "Textures/a.tga/*").c_str(), &data), INVALID_HANDLE_VALUE);
    // A null pattern and a null record both fail.
    EXPECT_EQ(FindFirstFileA(nullptr, &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(FindFirstFileA((m_Dir / "*").c_str(), nullptr), INVALID_HANDLE_VALUE);
}

TEST_F(FindFileTest, ListingIsASnapshot)
{
    WIN32_FIND_DATAA data;
    // The listing is fixed when it starts. The file written afterwards is not seen, so only ..
    // follows the first entry.
    HANDLE find = FindFirstFileA((m_Dir / "Empty/*").c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    m_Dir.Write("Empty/late.txt", "");
    ASSERT_TRUE(FindNextFileA(find, &data));
    EXPECT_STREQ(data.cFileName, "..");
    EXPECT_FALSE(FindNextFileA(find, &data));
    // CloseHandle closes listings too.
    EXPECT_TRUE(CloseHandle(find));
}

} // namespace
