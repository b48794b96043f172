// Tests of the parser base: the value readers, the open / grammar / close
// driver, the parse error path and the token printer.
#include "QorParser.h"

#include "QorVector.h"
#include "TestTempDir.h"
#include "ThrownText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Short alias for the scanner class whose token constants the expectations below compare against.
typedef CQorScanner S;

// A parser whose grammar is a callable, counting error callbacks.
class CTestParser : public CQorParser {
public:
    CTestParser() = default;
    // Hands the keyword table to the scanner inside the parser; the keyword test passes -1 so the
    // list ends at its first empty name.
    CTestParser(std::string* keywords, int count) : CQorParser(keywords, count) {}

    // The grammar OnParse runs; while empty, OnParse only counts the call, which lets a test run
    // the driver over input without consuming tokens.
    std::function<void(CTestParser&)> m_fnGrammar;
    // Stays zero when opening or reading the first token fails, which is how the driver tests show
    // the grammar never started.
    int m_nParseCalls = 0;
    int m_nErrorCalls = 0;
    // The error text as it stood inside the callback, compared against what the driver stores once
    // the callback has returned.
    std::string m_sParseErrorAtCallback;
    // Starts true, so a false value proves the callback ran after the scanner was closed (a closed
    // scanner reports UnassignedToken).
    bool m_bOpenAtCallback = true;

    // Calls the base grammar, which the printer test shows writes token descriptions to standard
    // output.
    void RunBaseGrammar() { CQorParser::OnParse(); }

protected:
    void OnParse() override
    {
        ++m_nParseCalls;
        if (m_fnGrammar)
            m_fnGrammar(*this);
    }
    // Reached through SetParseError; the grammar-error test expects zero calls here when Match
    // itself throws.
    void OnParseError() override
    {
        ++m_nErrorCalls;
        m_sParseErrorAtCallback = GetParseError();
        m_bOpenAtCallback = GetCurrentToken() != UnassignedToken;
    }
};

// The size check comes first so compare never gets a start offset past the text; used where the
// head of an error text holds a path or caret that the test does not rebuild.
bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Opens `text` on a fresh parser for the value readers.
struct SOpened {
    CTestParser parser;
    // Opening reads the first token, so each reader starts on the first value; the text is taken
    // by value because the scanner keeps its own copy.
    explicit SOpened(std::string text) { parser.OpenBuffer(text); }
};

TEST(ParserValues, SingleValuesConsumeTheirToken)
{
    // The last four numbers feed the bool loop: 7 gives true, 0 false, -2 false, 1 true.
    SOpened o("\"name\" 42 2.5 -1.25e1 7 0 -2 1 end");
    std::string s;
    int i = 0;
    float f = 0;
    double d = 0;
    o.parser.ParseString(s);
    o.parser.ParseInteger(i);
    o.parser.ParseFloat(f);
    o.parser.ParseDouble(d);
    EXPECT_EQ("name", s);
    EXPECT_EQ(42, i);
    EXPECT_FLOAT_EQ(2.5f, f);
    EXPECT_DOUBLE_EQ(-12.5, d);
    // Greater than zero is true.
    for (bool expected : {true, false, false, true}) {
        // Starting from the opposite value makes a reader that wrote nothing fail the check.
        bool b = !expected;
        o.parser.ParseBool(b);
        EXPECT_EQ(expected, b);
    }
    // Nine readers consumed exactly nine tokens, leaving "end" current.
    EXPECT_EQ("end", o.parser.GetTokenBuffer());
}

TEST(ParserValues, WrongTokensThrowTheScannerErrors)
{
    {
        // A single-quoted string is not the string token the reader wants.
        SOpened o("'a'");
        std::string s;
        EXPECT_EQ("Error parsing buffer\n'a'\n--^\nCouldn't match [a] to [StringSym]\n []",
                  ThrownText<QorFileError>([&] { o.parser.ParseString(s); }));
    }
    {
        SOpened o("x");
        // The value 5 is checked afterwards to show a failed read leaves its target unwritten.
        int i = 5;
        EXPECT_TRUE(EndsWith(ThrownText<QorSystemError>([&] { o.parser.ParseInteger(i); }),
                             "Current token must be an Integer or a Float for CQorScanner::GetValue( ).\n []"));
        EXPECT_EQ(5, i);
    }
}

TEST(ParserValues, ListsAppendAndKeepWhatWasReadBeforeAnError)
{
    // Count 3 over "4 5 x": two values are appended after the existing 1, then the third read
    // throws at x.
    SOpened o("4 5 x");
    std::vector<int> ints = {1};
    EXPECT_THROW(o.parser.ParseInts(ints, 3), QorSystemError);
    EXPECT_EQ((std::vector<int>{1, 4, 5}), ints);

    SOpened f("1.5 -2 3k )");
    std::vector<float> floats;
    // Counts of zero and below read nothing and do not throw.
    f.parser.ParseFloats(floats, 0);
    f.parser.ParseFloats(floats, -4);
    EXPECT_TRUE(floats.empty());
    f.parser.ParseFloats(floats, 3);
    // "3k" gives 3.0f: the unit letter is part of the token but does not scale the value.
    EXPECT_EQ((std::vector<float>{1.5f, -2.0f, 3.0f}), floats);
    // The list reader stops after its count, so the closing parenthesis is still current.
    EXPECT_EQ(S::RParen, f.parser.GetCurrentToken());

    SOpened s("\"a\" \"b\" c");
    std::vector<std::string> strings;
    s.parser.ParseStrings(strings, 2);
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), strings);
}

struct SVecCase {
    const char* text;
    int size;
    // Every case lists five values so the untouched components can be checked too.
    std::vector<float> components; // all five
};

TEST(ParserVectors, VecReadsTwoToFiveComponents)
{
    // Components past the size read keep the values the vector had.
    const SVecCase cases[] = {
        {"( 1 2 )", 2, {1, 2, 9, 9, 9}},
        {"(1 2 3)", 3, {1, 2, 3, 9, 9}},
        {"(1 2 3 4 5)", 5, {1, 2, 3, 4, 5}},
        {"(-1.5 2e1 .5 -3k)", 4, {-1.5f, 20, 0.5f, -3, 9}},
    };
    for (const SVecCase& c : cases) {
        SOpened o(c.text);
        // Prefilling with 9 shows which components the reader wrote; GetSize reports how many it
        // read.
        CVec v(9, 9, 9, 9, 9);
        o.parser.ParseVec(v);
        EXPECT_EQ(c.size, v.GetSize()) << c.text;
        for (int i = 0; i < 5; ++i)
            EXPECT_FLOAT_EQ(c.components[static_cast<size_t>(i)], v[i]) << c.text << " component " << i;
        // ParseVec consumed the closing parenthesis, so only the end token is left.
        EXPECT_EQ(S::EofSym, o.parser.GetCurrentToken());
    }
}

TEST(ParserVectors, VecErrors)
{
    {
        // A sixth component exceeds the five a CVec holds, so the reader wants the closing
        // parenthesis there.
        SOpened o("(1 2 3 4 5 6)");
        CVec v;
        EXPECT_TRUE(EndsWith(ThrownText<QorFileError>([&] { o.parser.ParseVec(v); }),
                             "Couldn't match [6] to [RParen]\n []"));
    }
    {
        SOpened o("(1)");
        CVec v;
        // One component is below the minimum of two; this fails as a system error, not a file
        // error.
        EXPECT_THROW(o.parser.ParseVec(v), QorSystemError);
    }
    {
        SOpened o("1 2)");
        CVec v;
        EXPECT_TRUE(EndsWith(ThrownText<QorFileError>([&] { o.parser.ParseVec(v); }),
                             "Couldn't match [1] to [LParen]\n []"));
    }
}

TEST(ParserVectors, Vec3AndTransform)
{
    // ParseVec3 wants parentheses around three numbers; ParseTransform wants brackets around
    // sixteen, stored in m_fElements in reading order.
    SOpened o("(1 -2 3.5) [1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16]");
    CVec3 v;
    o.parser.ParseVec3(v);
    EXPECT_FLOAT_EQ(1.0f, v.x);
    EXPECT_FLOAT_EQ(-2.0f, v.y);
    EXPECT_FLOAT_EQ(3.5f, v.z);
    CTransform t;
    o.parser.ParseTransform(t);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(static_cast<float>(i + 1), t.m_fElements[i]) << i;
    EXPECT_EQ(S::EofSym, o.parser.GetCurrentToken());

    SOpened shortOne("[1 2 3]");
    CTransform u;
    // Three elements where sixteen are needed throw a system error rather than a match error.
    EXPECT_THROW(shortOne.parser.ParseTransform(u), QorSystemError);
    SOpened unclosed("(1 2 3 4)");
    // After three components ParseVec3 wants RParen, so the fourth number is the mismatch.
    EXPECT_TRUE(EndsWith(ThrownText<QorFileError>([&] { unclosed.parser.ParseVec3(v); }),
                         "Couldn't match [4] to [RParen]\n []"));
}

// The driver: open, run the grammar, close; on failure store, close, rethrow.
TEST(ParserDriver, SuccessClosesTheInput)
{
    CTestParser parser;
    std::vector<float> read;
    // The lambda fills the test's own vector, so values from both runs pile up in read.
    parser.m_fnGrammar = [&](CTestParser& p) {
        p.Match(S::LCurly);
        p.ParseFloats(read, 2);
        p.Match(S::RCurly);
        p.Match(S::EofSym);
    };
    std::string text = "{ 1 2 }";
    parser.ParseBuffer(text);
    EXPECT_EQ((std::vector<float>{1, 2}), read);
    // UnassignedToken after a successful parse shows the driver closed the input.
    EXPECT_EQ(S::UnassignedToken, parser.GetCurrentToken());
    EXPECT_TRUE(parser.GetParseError().empty());

    // The same parser runs the next input from a clean state.
    text = "{ 3 4 }";
    parser.ParseBuffer(text);
    EXPECT_EQ((std::vector<float>{1, 2, 3, 4}), read);
    // Each ParseBuffer call runs the grammar once.
    EXPECT_EQ(2, parser.m_nParseCalls);
}

TEST(ParserDriver, MissingFileThrowsWithoutRunningTheGrammar)
{
    CTestTempDir dir;
    std::string path = dir / "missing.txt";
    CTestParser parser;
    // The open failure carries the system's text for ENOENT.
    EXPECT_EQ("The file [" + path + "] failed to open\n [" + std::strerror(ENOENT) + "]",
              ThrownText<QorFileError>([&] { parser.ParseFile(path); }));
    EXPECT_EQ(0, parser.m_nParseCalls);
    // Open failures are not stored as the parse error.
    EXPECT_TRUE(parser.GetParseError().empty());
}

TEST(ParserDriver, SetParseErrorInsideTheGrammar)
{
    CTestTempDir dir;
    // The grammar matches "count", "3" and "count", then reports while "x" is current; seven
    // dashes put the caret under the blank after x, the last character read.
    std::string path = dir.Write("a.txt", "count 3\ncount x y\n");
    CTestParser parser;
    parser.m_fnGrammar = [](CTestParser& p) {
        p.Match(S::Id);
        p.Match(S::Literal);
        p.Match(S::Id);
        p.SetParseError("bad count %d", 3);
    };
    std::string what = ThrownText<QorFileError>([&] { parser.ParseFile(path); });
    EXPECT_EQ("Error parsing [" + path + "]\n"
              "Line 2\tcount x y\n"
              "      \t-------^\n"
              "bad count 3 []",
              what);
    EXPECT_EQ(1, parser.m_nErrorCalls);
    // The callback runs after storing and closing; the driver then stores the full text.
    EXPECT_EQ(what.substr(0, what.size() - 3), parser.m_sParseErrorAtCallback);
    EXPECT_FALSE(parser.m_bOpenAtCallback);
    EXPECT_EQ(what, parser.GetParseError());
    EXPECT_EQ(S::UnassignedToken, parser.GetCurrentToken());
    // Closing reset the line count to 1.
    EXPECT_EQ(1, parser.GetLineNumber());
}

TEST(ParserDriver, GrammarErrorsAreStoredAndTheInputClosed)
{
    CTestParser parser;
    parser.m_fnGrammar = [](CTestParser& p) { p.Match(S::LCurly); };
    std::string text = "x";
    std::string what = ThrownText<QorFileError>([&] { parser.ParseBuffer(text); });
    EXPECT_EQ("Error parsing buffer\nx\n^\nCouldn't match [x] to [LCurly]\n []", what);
    EXPECT_EQ(what, parser.GetParseError());
    // A Match failure is stored by the driver without going through OnParseError.
    EXPECT_EQ(0, parser.m_nErrorCalls);
    EXPECT_EQ(S::UnassignedToken, parser.GetCurrentToken());

    // Any std::exception counts; the text survives a later success.
    parser.m_fnGrammar = [](CTestParser&) { throw std::runtime_error("custom"); };
    // The driver stores what() of any std::exception and rethrows the exception as it was.
    EXPECT_THROW(parser.ParseBuffer(text), std::runtime_error);
    EXPECT_EQ("custom", parser.GetParseError());
    parser.m_fnGrammar = nullptr;
    parser.ParseBuffer(text);
    // A later successful parse does not clear the stored text.
    EXPECT_EQ("custom", parser.GetParseError());
}

TEST(ParserDriver, ErrorInTheFirstTokenIsStoredAndClosed)
{
    CTestParser parser;
    // The line feed inside the string fails while the first token is read, before OnParse could
    // run.
    std::string text = "\"open\nstring\"";
    std::string what = ThrownText<QorFileError>([&] { parser.ParseBuffer(text); });
    EXPECT_TRUE(EndsWith(what, "Strings can not extend across lines.\n []"));
    EXPECT_EQ(what, parser.GetParseError());
    EXPECT_EQ(0, parser.m_nParseCalls);
    EXPECT_EQ(S::UnassignedToken, parser.GetCurrentToken());
}

TEST(ParserDriver, OtherExceptionsPassThroughAndLeaveTheInputOpen)
{
    CTestParser parser;
    // An int is no std::exception, so the driver neither stores text nor closes: the first token
    // is still current.
    parser.m_fnGrammar = [](CTestParser&) { throw 7; };
    std::string text = "a b";
    EXPECT_THROW(parser.ParseBuffer(text), int);
    EXPECT_EQ("a", parser.GetTokenBuffer());
    EXPECT_TRUE(parser.GetParseError().empty());
}

TEST(ParserErrors, SetParseErrorOutsideTheDriver)
{
    CTestParser parser;
    std::string text = "mesh 12 {";
    parser.OpenBuffer(text);
    // Moves to "12", so the caret stands under the blank after it, seven characters in.
    parser.Match();
    std::string what = ThrownText<QorFileError>([&] { parser.SetParseError("Unexpected property [%s]", "12"); });
    // The stored text has no " []"; the thrown text adds it, as the next check shows.
    EXPECT_EQ("Error parsing buffer\nmesh 12 {\n-------^\nUnexpected property [12]", parser.GetParseError());
    EXPECT_EQ(parser.GetParseError() + " []", what);
    EXPECT_EQ(1, parser.m_nErrorCalls);
    // SetParseError closes the input even outside the driver.
    EXPECT_EQ(S::UnassignedToken, parser.GetCurrentToken());
}

TEST(ParserErrors, LongMessagesAreCutAt511Characters)
{
    CTestParser parser;
    std::string text = "a";
    parser.OpenBuffer(text);
    // Two thousand characters go in; the stored message keeps 511 of them after the position
    // lines.
    std::string longText(2000, 'm');
    EXPECT_THROW(parser.SetParseError("%s", longText.c_str()), QorFileError);
    EXPECT_TRUE(EndsWith(parser.GetParseError(), "a\n^\n" + std::string(511, 'm')));
}

TEST(ParserCopies, EachParserOwnsItsErrorText)
{
    CTestParser parser;
    std::string text = "x";
    parser.m_fnGrammar = [](CTestParser& p) { p.SetParseError("first"); };
    EXPECT_THROW(parser.ParseBuffer(text), QorFileError);

    // The copy starts with the same error text, but a parse on the copy changes only the copy's
    // text.
    CTestParser copy(parser);
    EXPECT_EQ(parser.GetParseError(), copy.GetParseError());
    copy.m_fnGrammar = [](CTestParser& p) { p.SetParseError("second"); };
    EXPECT_THROW(copy.ParseBuffer(text), QorFileError);
    EXPECT_TRUE(EndsWith(parser.GetParseError(), "first []"));
    EXPECT_TRUE(EndsWith(copy.GetParseError(), "second []"));

    CTestParser assigned;
    // Copy assignment carries the error text over as well.
    assigned = parser;
    EXPECT_EQ(parser.GetParseError(), assigned.GetParseError());
}

TEST(ParserKeywords, KeywordTableReachesTheScanner)
{
    // Ids are positions in the list (mesh 0, group 1); the empty name ends the list under count
    // -1.
    std::string keywords[] = {"mesh", "group", ""};
    CTestParser parser(keywords, -1);
    std::vector<int> ids;
    parser.m_fnGrammar = [&](CTestParser& p) {
        while (p.GetCurrentToken() != S::EofSym) {
            ids.push_back(p.GetCurrentToken());
            p.Match();
        }
    };
    std::string text = "group mesh other";
    parser.ParseBuffer(text);
    // "other" is no keyword, so it comes out as a plain identifier.
    EXPECT_EQ((std::vector<int>{1, 0, S::Id}), ids);
}

TEST(ParserPrinter, BasePrinterWritesOneLinePerSourceLine)
{
    CTestParser parser;
    std::string text = "a b\nc";
    parser.OpenBuffer(text);
    testing::internal::CaptureStdout();
    parser.RunBaseGrammar();
    // A newline is printed before the tokens of each source line, and each description is set
    // between blanks; printing stops once EofSym is printed.
    EXPECT_EQ("\n Id  Id \n Id  EofSym ", testing::internal::GetCapturedStdout());
}

} // namespace
