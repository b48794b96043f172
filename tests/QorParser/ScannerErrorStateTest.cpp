// What a scanner shows after a string error: the token before stays current,
// the text read of the broken string is the token text, and the token before
// is the last token.
#include "QorScanner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ScannerErrorState, StringErrorsKeepTheTokenBefore)
{
    struct SCase {
        const char* text;
        int token;           // current after the error
        const char* partial; // token text after the error
    };
    const SCase cases[] = {
        {"a \"xy\nz\"", CQorScanner::Id, "xy"},
        {"7,'xy\n'", CQorScanner::Comma, "xy"},
        {"( 'x\\\ny'", CQorScanner::LParen, "x\\"},
        {"'q' \"\n\"", CQorScanner::CharString, ""},
    };
    for (const SCase& c : cases) {
        CQorScanner scanner(nullptr, 0);
        std::string text = c.text;
        scanner.OpenBuffer(text);
        std::string before;
        bool thrown = false;
        for (int step = 0; step < 10 && !thrown; ++step) {
            before = scanner.GetTokenBuffer();
            try {
                scanner.Match();
            } catch (const std::exception&) {
                thrown = true;
            }
        }
        ASSERT_TRUE(thrown) << c.text;
        EXPECT_EQ(scanner.GetCurrentToken(), c.token) << c.text;
        EXPECT_EQ(scanner.GetTokenBuffer(), c.partial) << c.text;
        EXPECT_EQ(scanner.GetLastTokenBuffer(), before) << c.text;
    }
}

} // namespace
