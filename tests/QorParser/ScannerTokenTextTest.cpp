// Token texts and literal values taken from the input only when asked for:
// asked late, skipped, asked for in an error, and read from a literal that
// ends exactly where a mapped file ends.
#include "QorScanner.h"

#include "TestTempDir.h"
#include "ThrownText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

typedef CQorScanner S;

// Tokens of every kind, numbers followed by blanks, line ends and comments.
const char kText[] = "mesh 1.5 -2\t'c' \"str\" 3k x // note\n  y /* b */ 2e3 ( -.5 ) .";
const std::vector<std::string> kTexts = {"mesh", "1.5", "-2", "c", "str", "3k", "x", "y", "2e3", "(", "-.5", ")", "."};

TEST(ScannerTokenText, TextsAskedForOnlySometimesAreThoseOfTheCurrentToken)
{
    std::string keywords[] = {"mesh", ""};
    for (size_t every = 1; every <= 4; ++every) {
        for (size_t offset = 0; offset < every; ++offset) {
            CQorScanner scanner(keywords, -1);
            std::string text = kText;
            scanner.OpenBuffer(text);
            size_t index = 0;
            for (; scanner.GetCurrentToken() != S::EofSym && index < kTexts.size(); ++index) {
                if (index % every == offset) {
                    EXPECT_EQ(kTexts[index], scanner.GetTokenBuffer()) << "every " << every << " token " << index;
                    // Asking twice gives the same text.
                    EXPECT_EQ(kTexts[index], scanner.GetTokenBuffer());
                }
                scanner.Match();
            }
            EXPECT_EQ(kTexts.size(), index) << "every " << every;
            EXPECT_EQ(S::EofSym, scanner.GetCurrentToken());
        }
    }
}

TEST(ScannerTokenText, ErrorsAndValuesUseTheCurrentTokenNeverAskedFor)
{
    CQorScanner scanner(nullptr, 0);
    std::string text = "skip 12.25\nabc";
    scanner.OpenBuffer(text);
    scanner.Match();
    double value = 0;
    ASSERT_EQ(S::Literal, scanner.GetCurrentToken());
    scanner.GetValue(value);
    EXPECT_EQ(12.25, value);
    scanner.Match();
    const std::string what = ThrownText<QorFileError>([&] { scanner.Match(S::LCurly); });
    EXPECT_NE(std::string::npos, what.find("Couldn't match [abc] to [LCurly]")) << what;
    EXPECT_EQ("12.25", scanner.GetLastTokenBuffer());
    // Closing forgets the text, asked for or not.
    scanner.Close();
    EXPECT_EQ("", scanner.GetTokenBuffer());
}

// The literal is the file's last bytes and the file fills whole pages: no
// null byte follows it, and a reader that looked past its end could leave
// the mapping.
TEST(ScannerTokenText, LiteralsEndingAMappedFileReadTheirValues)
{
    struct SCase {
        const char* literal;
        int integer;
        double number;
    };
    const SCase cases[] = {
        {"2.5", 2, 2.5},
        {"7k", 7, 7.0},
        {"-40", -40, -40.0},
        {"1e999", 1, HUGE_VAL},                          // out of range for the quick reader
        {"99999999999999999999", INT_MAX, 1e20},           // integer clamped
        {"0.1000000000000000055511151231257827", 0, 0.1}, // long mantissa
    };
    const long page = sysconf(_SC_PAGESIZE);
    ASSERT_GT(page, 64);
    CTestTempDir dir;
    for (const SCase& c : cases) {
        const std::string literal = c.literal;
        std::string bytes(static_cast<size_t>(page) * 2 - literal.size(), ' ');
        bytes += literal;
        const std::string path = dir.Write("tail.txt", bytes);
        CQorScanner scanner(nullptr, 0);
        ASSERT_TRUE(scanner.OpenFile(path));
        ASSERT_EQ(S::Literal, scanner.GetCurrentToken()) << c.literal;
        int integer = 0;
        double number = 0;
        float single = 0;
        scanner.GetValue(integer);
        scanner.GetValue(number);
        scanner.GetValue(single);
        EXPECT_EQ(c.integer, integer) << c.literal;
        EXPECT_EQ(c.number, number) << c.literal;
        EXPECT_EQ(static_cast<float>(c.number), single) << c.literal;
        EXPECT_EQ(literal, scanner.GetTokenBuffer());
        scanner.Match();
        EXPECT_EQ(S::EofSym, scanner.GetCurrentToken());
        scanner.Close();
    }
}

} // namespace
