// Caseless compare, existence tests and the wildcard rules of folder listing.
#include "QorStrings.h"
#include "QorWin32.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// _strcmpi may return any negative or positive number, so each case compares only the sign of its
// result.
int Sign(int value)
{
    // Each comparison yields 1 or 0, so 7 gives 1 - 0 = 1, -3 gives 0 - 1 = -1, and 0 gives 0.
    return (value > 0) - (value < 0);
}

TEST(Strcmpi, ComparesAfterFoldingToLowerCase)
{
    struct SCase {
        const char* m_szA;
        const char* m_szB;
        int m_iSign;
    };
    // A name that is a prefix of the other sorts first whatever its case: "abc" against "AB" folds
    // to "abc" against "ab" and gives 1.
    const SCase cases[] = {
        {"Bark.TGA", "bark.tga", 0},
        {"", "", 0},
        {"a", "B", -1},
        {"B", "a", 1},
        {"ab", "abc", -1},
        {"abc", "AB", 1},
        // Folding to lower case puts '[' (0x5b) before letters, upper case would not.
        {"[", "a", -1},
        {"_", "A", -1},
        // Bytes above 127 compare unsigned.
        {"\xe9", "z", 1},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Sign(_strcmpi(c.m_szA, c.m_szB)), c.m_iSign) << c.m_szA << " / " << c.m_szB;
}

TEST(Strcmpi, NullArgumentIsAnError)
{
    // errno is cleared first so that EINVAL can only come from the call below.
    errno = 0;
    EXPECT_EQ(_strcmpi(nullptr, "a"), INT_MAX);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(_strcmpi("a", nullptr), INT_MAX);
}

TEST(Access, TestsThroughTheResolver)
{
    CTestTempDir dir;
    dir.Write("Maps/Ground.tga", "x");
    std::string file = dir / "Maps/Ground.tga";
    EXPECT_EQ(_access(file.c_str(), 0), 0);
    // Upper case and a backslash still reach the file, because the path passes through the
    // resolver before the test.
    EXPECT_EQ(_access((dir / "MAPS\\ground.TGA").c_str(), 0), 0);
    EXPECT_EQ(_access((dir / "maps").c_str(), 0), 0);
    EXPECT_EQ(_access((dir / "maps/other.tga").c_str(), 0), -1);
    // The modes follow the Windows convention: 0 is existence, 2 write, 4 read and 6 read and
    // write.
    EXPECT_EQ(_access(file.c_str(), 4), 0);
    EXPECT_EQ(_access(file.c_str(), 6), 0);

    // The file becomes read-only, so only the write test (mode 2) should fail from here on.
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    // The superuser may write anything.
    if (geteuid() != 0) {
        EXPECT_EQ(_access(file.c_str(), 2), -1);
    }

    errno = 0;
    // Mode 1 (execute) is not part of the convention and is refused with EINVAL.
    EXPECT_EQ(_access(file.c_str(), 1), -1);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(_access(nullptr, 0), -1);
}

TEST(WildcardMatch, WindowsRules)
{
    struct SCase {
        const char* m_szPattern;
        const char* m_szName;
        bool m_bMatch;
    };
    const SCase cases[] = {
        {"*", "bark.tga", true},
        {"*", ".", true},
        {"*.*", "noext", true},
        {"*.*", "..", true},
        {"*.tga", "BARK.TGA", true},
        {"*.tga", "bark.tga.bak", false},
        {"*.tga", "tga", false},
        {"*.tga", ".tga", true},
        {"?.tga", "a.tga", true},
        {"?.tga", "ab.tga", false},
        {"?.tga", ".tga", false},
        {"b??k.*", "Bark", true},
        {"bark.*", "bark.tga", true},
        {"bark.*", "barks", false},
        {"*a*b", "xaYbZb", true},
        {"*a*b", "xaYbZ", false},
        {"a*b*c", "abbbc", true},
        {"a**", "a", true},
        {"Leaf_0?.png", "leaf_01.PNG", true},
        {"", "", true},
        {"", "a", false},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(QorWildcardMatch(c.m_szPattern, c.m_szName), c.m_bMatch)
            << c.m_szPattern << " vs " << c.m_szName;
}

TEST(WildcardMatch, LongStarPatternsStayFast)
{
    // Many stars against a near miss: backtracking must not explode.
    std::string pattern, name(4000, 'a');
    for (int i = 0; i < 200; ++i)
        pattern += "*a";
    // The name holds no 'b', so every way of splitting it among the 200 stars fails, which is the
    // worst case for naive backtracking.
    pattern += "b";
    EXPECT_FALSE(QorWildcardMatch(pattern, name));
    EXPECT_TRUE(QorWildcardMatch(pattern, name + "b"));
}

} // namespace
