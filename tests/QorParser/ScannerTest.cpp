// Tests of the text scanner: token kinds and texts, numbers and unit letters,
// both comment modes, both string kinds, line counting, error texts with
// their caret, keyword tables, file input and the scanner's own state.
#include "QorScanner.h"

#include "CommaLocale.h"
#include "TestTempDir.h"
#include "ThrownText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Short alias for the scanner class whose token constants the tables use.
typedef CQorScanner S;
// Token id and token text, in reading order.
typedef std::vector<std::pair<int, std::string>> TTokens;

// Exposes the protected parts the tests look at.
class CTestScanner : public CQorScanner {
public:
    // Without a table every identifier is a plain Id.
    CTestScanner(std::string* keywords = nullptr, int count = 0) : CQorScanner(keywords, count) {}
    using CQorScanner::GetErrorString;
    using CQorScanner::GetNumCommentSections;
};

// Every token up to and without the end token; a step bound keeps a faulty
// scanner from looping forever.
TTokens Tokens(CQorScanner& scanner, std::string text)
{
    // Opening reads the first token, so the loop records the current token before each Match; the
    // end token itself is not recorded.
    scanner.OpenBuffer(text);
    TTokens tokens;
    for (int steps = 0; scanner.GetCurrentToken() != S::EofSym; ++steps) {
        // A hundred thousand steps is far more than any input here needs.
        if (steps > 100000) {
            ADD_FAILURE() << "no end token";
            break;
        }
        tokens.emplace_back(scanner.GetCurrentToken(), scanner.GetTokenBuffer());
        scanner.Match();
    }
    return tokens;
}

TTokens Tokens(const std::string& text, bool cStyle = true, bool strings = true)
{
    // The options are set before opening, so they apply from the first character.
    CTestScanner scanner;
    scanner.SetCStyleComments(cStyle);
    scanner.SetAcceptStrings(strings);
    return Tokens(scanner, text);
}

std::string Describe(const TTokens& tokens)
{
    // A fresh scanner without keywords, so keyword ids print as unknown; only used in failure
    // messages.
    CTestScanner scanner;
    std::string out;
    for (const auto& t : tokens)
        out += scanner.GetTokenDesc(t.first) + "'" + t.second + "' ";
    return out;
}

struct STokenCase {
    const char* name;
    // A std::string so cases can hold an embedded NUL byte.
    std::string input;
    bool cStyle;
    bool strings;
    TTokens expected;
};

class TokenTable : public ::testing::TestWithParam<STokenCase> {};

TEST_P(TokenTable, GivesTheseTokensThenTheEnd)
{
    const STokenCase& c = GetParam();
    TTokens got = Tokens(c.input, c.cStyle, c.strings);
    EXPECT_EQ(c.expected, got) << "expected " << Describe(c.expected) << "\n     got " << Describe(got);
}

// Most two-character operators keep only their first character as text (":: " gives ":" and "=="
// gives "="), while "<=", ">=", "!=", "&&" and "||" keep both; "-." comes out as Period with text
// "-.".
const STokenCase kTokenCases[] = {
    // Numbers: one automaton for integers, fractions and exponents.
    {"Exponent", "1E5", true, true, {{S::Literal, "1E5"}}},
    {"SignedExponent", "1.5e-3 1E+5", true, true, {{S::Literal, "1.5e-3"}, {S::Literal, "1E+5"}}},
    {"BareFractions", ".5 5.", true, true, {{S::Literal, ".5"}, {S::Literal, "5."}}},
    {"TwoDots", "1.2.3", true, true, {{S::Literal, "1.2"}, {S::Literal, ".3"}}},
    {"DanglingExponent", "1E x", true, true, {{S::Literal, "1E"}, {S::Id, "x"}}},
    {"UnitLetter", "12k 3.5M 7n 2P 4u", true, true,
     {{S::Literal, "12k"}, {S::Literal, "3.5M"}, {S::Literal, "7n"}, {S::Literal, "2P"}, {S::Literal, "4u"}}},
    {"NoUnitLetter", "12x", true, true, {{S::Literal, "12"}, {S::Id, "x"}}},
    {"UnitAfterExponent", "1e5k", true, true, {{S::Literal, "1e5k"}}},
    {"LoneDot", ". x", true, true, {{S::Period, "."}, {S::Id, "x"}}},
    {"NumberThenSign", "1-2", true, true, {{S::Literal, "1"}, {S::Literal, "-2"}}},
    // Negative literals exist only with C-style comments on.
    {"NegativeLiteral", "a-5", true, true, {{S::Id, "a"}, {S::Literal, "-5"}}},
    {"SpacedMinus", "a - 5", true, true, {{S::Id, "a"}, {S::MinusOp, "-"}, {S::Literal, "5"}}},
    {"MinusBeforeName", "a-b", true, true, {{S::Id, "a"}, {S::MinusOp, "-"}, {S::Id, "b"}}},
    {"MinusDot", "-.x", true, true, {{S::Period, "-."}, {S::Id, "x"}}},
    {"NegativeWithUnit", "-2.5k", true, true, {{S::Literal, "-2.5k"}}},
    {"MinusAtEnd", "-", true, true, {{S::MinusOp, "-"}}},
    {"PlusIsNoSign", "+5", true, true, {{S::AddOp, "+"}, {S::Literal, "5"}}},
    {"MinusWithoutCStyle", "-5", false, true, {{S::MinusOp, "-"}, {S::Literal, "5"}}},
    // Two-character operators and what they keep as text.
    {"ColonForms", ":= :: : x", true, true,
     {{S::ColonEquals, ":="}, {S::ColonColon, ":"}, {S::Colon, ":"}, {S::Id, "x"}}},
    {"EqualsForms", "== = x", true, true, {{S::EqualsEquals, "="}, {S::AssignOp, "="}, {S::Id, "x"}}},
    {"PlusForms", "++ += +", true, true, {{S::PlusPlus, "+"}, {S::PlusEquals, "+"}, {S::AddOp, "+"}}},
    {"MinusForms", "-- -= -> -\nx", true, true,
     {{S::MinusMinus, "-"}, {S::MinusEqualsOp, "-"}, {S::ArrowRight, "-"}, {S::MinusOp, "-"}, {S::Id, "x"}}},
    {"Comparisons", "<= <- < >= > != !", true, true,
     {{S::LessThanOrEqualTo, "<="}, {S::ArrowLeft, "<-"}, {S::LessThan, "<"}, {S::GreaterThanOrEqualTo, ">="},
      {S::GreaterThan, ">"}, {S::NotEqual, "!="}, {S::NotSym, "!"}}},
    {"Logic", "&& & || |", true, true,
     {{S::C_And, "&&"}, {S::Ampersand, "&"}, {S::C_Or, "||"}, {S::VerticalBar, "|"}}},
    {"HeldOperatorsTouch", "<x>y!z", true, true,
     {{S::LessThan, "<"}, {S::Id, "x"}, {S::GreaterThan, ">"}, {S::Id, "y"}, {S::NotSym, "!"}, {S::Id, "z"}}},
    {"SingleCharacters", "()[]{},;*~@#$%^?\\`", true, true,
     {{S::LParen, "("}, {S::RParen, ")"}, {S::LBrace, "["}, {S::RBrace, "]"}, {S::LCurly, "{"},
      {S::RCurly, "}"}, {S::Comma, ","}, {S::SemiColon, ";"}, {S::MultOp, "*"}, {S::TildaSym, "~"},
      {S::AtSym, "@"}, {S::Pound, "#"}, {S::Dollar, "$"}, {S::Percent, "%"}, {S::CaretSym, "^"},
      {S::Question, "?"}, {S::Backslash, "\\"}, {S::Accent, "`"}}},
    // Identifiers: letters, digits and '_' after a letter; '_' and high bytes start none.
    {"Identifiers", "a_1 _b", true, true, {{S::Id, "a_1"}, {S::UnassignedToken, "_"}, {S::Id, "b"}}},
    {"HighByteEndsIdentifier", "ab\xff", true, true, {{S::Id, "ab"}, {S::UnassignedToken, "\xff"}}},
    // C-style comments.
    {"BlockComment", "/* a **/ b", true, true, {{S::Id, "b"}}},
    {"BlockCommentClosedAcrossBlanks", "/* a * / b", true, true, {{S::Id, "b"}}},
    {"CommentsInARow", "// one\n/* two */ // three\nx", true, true, {{S::Id, "x"}}},
    {"SpacedSlashesComment", "/ / x\ny", true, true, {{S::Id, "y"}}},
    {"Division", "a / b", true, true, {{S::Id, "a"}, {S::DivideOp, "/"}, {S::Id, "b"}}},
    {"CommentBetweenNames", "a/*x*/b", true, true, {{S::Id, "a"}, {S::Id, "b"}}},
    {"SlashAtEnd", "a /", true, true, {{S::Id, "a"}, {S::DivideOp, "/"}}},
    {"HighByteInComment", "/* \xff */ x", true, true, {{S::Id, "x"}}},
    // '--' comments when C-style comments are off.
    {"DashComment", "a -- b c\nd", false, true, {{S::Id, "a"}, {S::Id, "d"}}},
    {"SlashesWithoutCStyle", "a // b", false, true,
     {{S::Id, "a"}, {S::DivideOp, "/"}, {S::DivideOp, "/"}, {S::Id, "b"}}},
    {"DashCommentAtEnd", "x\n-- last\n  \n", false, true, {{S::Id, "x"}}},
    // Strings.
    {"DoubleQuoted", "\"a b\\n\" x", true, true, {{S::StringSym, "a b\\n"}, {S::Id, "x"}}},
    {"DoubleQuotedToEnd", "\"abc", true, true, {{S::StringSym, "abc"}}},
    {"EmptyString", "\"\"", true, true, {{S::StringSym, ""}}},
    {"HighByteInString", "\"\xff\"", true, true, {{S::StringSym, "\xff"}}},
    {"SingleQuoted", "'a\\'b' x", true, true, {{S::CharString, "a\\'b"}, {S::Id, "x"}}},
    {"SingleQuotedEndsAtNul", std::string("'ab\0c", 5), true, true, {{S::CharString, "ab"}, {S::Id, "c"}}},
    {"SingleQuotedBackslashAtEnd", "'ab\\", true, true, {{S::CharString, "ab\\"}}},
    {"QuotesWithoutStrings", "\"ab\" 'c'", true, false,
     {{S::Quote, "\""}, {S::Id, "ab"}, {S::Quote, "\""}, {S::SingleQuoteSym, "'"}, {S::Id, "c"},
      {S::SingleQuoteSym, "'"}}},
    // Nothing but blanks and comments.
    {"Empty", "", true, true, {}},
    {"OnlyBlanks", " \t\r\n\v\f ", true, true, {}},
    {"UnterminatedBlockComment", "/* never closed", true, true, {}},
};

// Each case's name becomes its test name, so names must be letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Scanner, TokenTable, ::testing::ValuesIn(kTokenCases),
                         [](const ::testing::TestParamInfo<STokenCase>& info) { return std::string(info.param.name); });

TEST(ScannerKeywords, IdsFollowTheListAndLookupIsCaseSensitive)
{
    std::string keywords[] = {"mesh", "group"};
    CTestScanner scanner(keywords, 2);
    // "groupx" is compared as a whole and is no keyword; "Mesh" fails because lookup is case
    // sensitive.
    TTokens expected = {{0, "mesh"}, {S::Id, "groupx"}, {S::Literal, "12"}, {1, "group"}, {S::Id, "Mesh"}};
    EXPECT_EQ(expected, Tokens(scanner, "mesh groupx 12 group Mesh"));
    EXPECT_EQ("mesh", scanner.GetTokenDesc(0));
    EXPECT_EQ("group", scanner.GetTokenDesc(1));
}

TEST(ScannerKeywords, FullTableOfUnsortedNamesFindsEveryId)
{
    // Reversed and mixed-length names: the index must sort and search byte-wise.
    std::vector<std::string> keywords;
    // Names go in from k999 down to k0, so k0 has id 999 and the lookup cannot rely on list order.
    for (int i = 999; i >= 0; --i)
        keywords.push_back("k" + std::to_string(i));
    CTestScanner scanner(keywords.data(), 1000);
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "k" + std::to_string(i) + " ";
    // "k1000" and "k" are in no list position, so both must read as Id.
    text += "k1000 k";
    TTokens tokens = Tokens(scanner, text);
    ASSERT_EQ(1002u, tokens.size());
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(999 - i, tokens[static_cast<size_t>(i)].first) << "k" << i;
    EXPECT_EQ(S::Id, tokens[1000].first);
    EXPECT_EQ(S::Id, tokens[1001].first);
}

TEST(ScannerKeywords, DuplicateNameGivesTheFirstId)
{
    std::string keywords[] = {"b", "a", "b"};
    CTestScanner scanner(keywords, 3);
    // The second "b" at position 2 never wins; "b" reads as id 0.
    EXPECT_EQ((TTokens{{0, "b"}, {1, "a"}}), Tokens(scanner, "b a"));
}

TEST(ScannerKeywords, TerminatedListStopsAtTheEmptyName)
{
    std::string keywords[] = {"alpha", "beta", "", "gamma"};
    CTestScanner scanner(keywords, -1);
    EXPECT_EQ((TTokens{{0, "alpha"}, {1, "beta"}, {S::Id, "gamma"}}), Tokens(scanner, "alpha beta gamma"));
    EXPECT_EQ("beta", scanner.GetTokenDesc(1));
    // "gamma" stands after the empty name, so the table has two entries and id 2 is unknown.
    EXPECT_NE(std::string::npos, scanner.GetTokenDesc(2).find("Unknown token"));
}

TEST(ScannerKeywords, TooManyKeywordsIsRefusedInBothForms)
{
    const std::string expected = "Error parsing buffer\nToo many User defined tokens\n []";
    std::vector<std::string> keywords;
    for (int i = 0; i < 1001; ++i)
        keywords.push_back("k" + std::to_string(i));
    // The empty name at index 1001 ends the terminated form only after 1001 names.
    keywords.push_back("");

    // Both the counted and the terminated form throw the same text for 1001 names.
    EXPECT_EQ(expected, ThrownText<QorSystemError>([&] { CTestScanner s(keywords.data(), 1001); }));
    EXPECT_EQ(expected, ThrownText<QorSystemError>([&] { CTestScanner s(keywords.data(), -1); }));

    // Exactly 1000 fit in both forms.
    EXPECT_NO_THROW(CTestScanner(keywords.data(), 1000));
    // An empty name at index 1000 ends the list after exactly 1000 names, the largest size
    // accepted.
    keywords[1000] = "";
    CTestScanner terminated(keywords.data(), -1);
    EXPECT_EQ((TTokens{{999, "k999"}}), Tokens(terminated, "k999"));
}

TEST(ScannerTokenDesc, BuiltInKeywordAndUnknownIds)
{
    const std::string unknown = "\nERROR:  Unknown token requested by CQorScanner::GetTokenDesc( )\n";
    std::vector<std::string> keywords(10, "w");
    CTestScanner scanner(keywords.data(), 10);
    // Built-in ids run from 10000 (ColonEquals) to 10050 (EofSym); 10049 is Literal.
    EXPECT_EQ("ColonEquals", scanner.GetTokenDesc(10000));
    EXPECT_EQ("Literal", scanner.GetTokenDesc(10049));
    EXPECT_EQ("EofSym", scanner.GetTokenDesc(10050));
    EXPECT_EQ("UnassignedToken", scanner.GetTokenDesc(-1));
    EXPECT_EQ(unknown, scanner.GetTokenDesc(5000));
    // Keyword ids run from 0 to count - 1, so 10 is out of range with ten keywords, as are 5000,
    // -2 and 10051.
    EXPECT_EQ(unknown, scanner.GetTokenDesc(10));
    EXPECT_EQ(unknown, scanner.GetTokenDesc(-2));
    EXPECT_EQ(unknown, scanner.GetTokenDesc(10051));
    std::string text = "x";
    scanner.OpenBuffer(text);
    scanner.Match();
    // -1 asks for the current token: UnassignedToken before opening, EofSym once the input has
    // ended.
    EXPECT_EQ("EofSym", scanner.GetTokenDesc(-1));
}

struct SValueCase {
    std::string text;
    int asInt;
    double asDouble;
};

// The library reader takes what the quick readers refuse ("2.5e-400"
// underflows).
void ExpectIntDoubleAndFloatForms()
{
    // The int form reads only the leading integer part (1E5 gives 1, -.25 gives 0) and clamps to
    // the int range; unit letters are ignored rather than scaled (5K gives 5).
    const SValueCase cases[] = {
        {"1E5", 1, 100000.0},  {"2.5", 2, 2.5},     {"5K", 5, 5.0},        {"-3", -3, -3.0},
        {".5", 0, 0.5},        {"-.25", 0, -0.25},  {"1.5e-3", 1, 0.0015}, {"12u", 12, 12.0},
        {"99999999999", INT_MAX, 99999999999.0},    {"-99999999999", INT_MIN, -99999999999.0},
        {"2.5e-400", 2, 0.0},
    };
    for (const SValueCase& c : cases) {
        CTestScanner scanner;
        std::string text = c.text;
        scanner.OpenBuffer(text);
        ASSERT_EQ(S::Literal, scanner.GetCurrentToken()) << c.text;
        // Starting at 7 makes an unwritten value show.
        int i = 7;
        double d = 7.0;
        float f = 7.0f;
        // GetValue reports success on each literal.
        EXPECT_TRUE(scanner.GetValue(i));
        EXPECT_TRUE(scanner.GetValue(d));
        EXPECT_TRUE(scanner.GetValue(f));
        EXPECT_EQ(c.asInt, i) << c.text;
        EXPECT_DOUBLE_EQ(c.asDouble, d) << c.text;
        EXPECT_FLOAT_EQ(static_cast<float>(c.asDouble), f) << c.text;
        // Reading a value does not consume the token.
        EXPECT_EQ(S::Literal, scanner.GetCurrentToken());
    }
}

TEST(ScannerValues, IntDoubleAndFloatForms)
{
    ExpectIntDoubleAndFloatForms();
}

// Stored texts read the same whatever decimal sign the host's locale has.
TEST(ScannerValues, FormsReadTheSameInACommaLocale)
{
    // The shared cases run again while this object is in scope.
    CCommaLocale comma;
    QOR_REQUIRE_COMMA_LOCALE(comma);
    ExpectIntDoubleAndFloatForms();
}

TEST(ScannerValues, FloatBeyondRangeIsInfinite)
{
    CTestScanner scanner;
    std::string text = "1e300 -1e300";
    scanner.OpenBuffer(text);
    float f = 0.0f;
    scanner.GetValue(f);
    // 1e300 is finite as a double but past the float range, so the float is an infinity with the
    // value's sign.
    EXPECT_TRUE(std::isinf(f) && f > 0);
    scanner.Match();
    scanner.GetValue(f);
    EXPECT_TRUE(std::isinf(f) && f < 0);
}

TEST(ScannerValues, NonLiteralThrowsSystemErrorWithPosition)
{
    CTestScanner scanner;
    std::string text = "abc";
    scanner.OpenBuffer(text);
    int value = 0;
    // A value read on an identifier throws a system error whose text still shows the buffer and
    // the caret.
    EXPECT_EQ("Error parsing buffer\nabc\n--^\n"
              "Current token must be an Integer or a Float for CQorScanner::GetValue( ).\n []",
              ThrownText<QorSystemError>([&] { scanner.GetValue(value); }));
}

TEST(ScannerLines, LineEndsAreCountedWhereverTheyStand)
{
    struct SCase {
        std::string text;
        int lineOfX;
    };
    const SCase cases[] = {
        {"+\n\nx", 3},            // held after an operator
        {"a\nx", 2},              // held after an identifier
        {"12\r\nx", 2},           // carriage return dropped, line feed counted
        {"/*\n\n*/x", 3},         // inside a block comment
        {"// c\n// d\nx", 3},     // after line comments
        {"'a'\n\nx", 3},          // skipped after a single-quoted string
        {"-\nx", 2},              // held after a minus
        {":\nx", 2},              // held after a colon
        {"/\n\n/ c\nx", 4},       // blanks between the slashes of a comment
    };
    for (const SCase& c : cases) {
        CTestScanner scanner;
        std::string text = c.text;
        scanner.OpenBuffer(text);
        // Stops on the token "x", or at the end, in which case the Id check below fails.
        while (scanner.GetCurrentToken() != S::EofSym && scanner.GetTokenBuffer() != "x")
            scanner.Match();
        ASSERT_EQ(S::Id, scanner.GetCurrentToken()) << c.text;
        EXPECT_EQ(c.lineOfX, scanner.GetLineNumber()) << c.text;
    }
}

TEST(ScannerLines, RepeatedMatchAtTheEndKeepsLineAndText)
{
    CTestScanner scanner;
    std::string text = "a b\n\n";
    scanner.OpenBuffer(text);
    scanner.Match();
    scanner.Match();
    ASSERT_EQ(S::EofSym, scanner.GetCurrentToken());
    EXPECT_EQ(3, scanner.GetLineNumber());
    for (int i = 0; i < 3; ++i)
        scanner.Match();
    EXPECT_EQ(S::EofSym, scanner.GetCurrentToken());
    EXPECT_EQ(3, scanner.GetLineNumber());
    // Repeated Match calls at the end change neither the line nor the token text, which stays the
    // last real token "b".
    EXPECT_EQ("b", scanner.GetTokenBuffer());
}

TEST(ScannerEnd, TokenTextAtTheEndIsTheLastRealToken)
{
    const std::pair<std::string, bool> cases[] = {
        {"a b", true}, {"a 12 ", true}, {"x a // comment", true}, {"x a /* open", true},
        {"x a -- comment", false}, {"x a:", true},
        {"x 12 // comment", true}, {"x 12 -- comment", false}};
    for (const auto& c : cases) {
        CTestScanner scanner;
        // Case two false turns C-style comments off so that "--" starts a comment.
        scanner.SetCStyleComments(c.second);
        TTokens tokens = Tokens(scanner, c.first);
        ASSERT_FALSE(tokens.empty());
        EXPECT_EQ(S::EofSym, scanner.GetCurrentToken());
        // The end token keeps the text of the last real token, whatever comment or blank follows
        // it.
        EXPECT_EQ(tokens.back().second, scanner.GetTokenBuffer()) << c.first;
    }
}

TEST(ScannerState, LastTokenBufferAndTryMatch)
{
    CTestScanner scanner;
    std::string text = "a b 12 x";
    scanner.OpenBuffer(text);
    // A failed TryMatch leaves the current token in place.
    EXPECT_FALSE(scanner.TryMatch(S::Literal));
    EXPECT_EQ("a", scanner.GetTokenBuffer());
    // A matching TryMatch consumes the token like Match.
    EXPECT_TRUE(scanner.TryMatch(S::Id));
    EXPECT_EQ("b", scanner.GetTokenBuffer());
    EXPECT_EQ("a", scanner.GetLastTokenBuffer());
    scanner.Match(S::Id);
    scanner.Match(S::Literal);
    // The blank after the number was held, so it is the text seen last.
    EXPECT_EQ("x", scanner.GetTokenBuffer());
    EXPECT_EQ(" ", scanner.GetLastTokenBuffer());
}

TEST(ScannerState, CommentSectionsAreCountedAndCloseResetsEverything)
{
    CTestScanner scanner;
    // Three comments: the block, the "//" one, and "/ * c * /", since blanks may stand between the
    // characters of comment marks.
    std::string text = "/* a */ x // b\n/ * c * / y\nz";
    scanner.OpenBuffer(text);
    scanner.Match();
    scanner.Match();
    EXPECT_EQ("z", scanner.GetTokenBuffer());
    EXPECT_EQ(3, scanner.GetNumCommentSections());
    EXPECT_EQ(3, scanner.GetLineNumber());

    // Close resets token, line, comment count and both token texts.
    scanner.Close();
    EXPECT_EQ(S::UnassignedToken, scanner.GetCurrentToken());
    EXPECT_EQ(1, scanner.GetLineNumber());
    EXPECT_EQ(0, scanner.GetNumCommentSections());
    EXPECT_EQ("", scanner.GetTokenBuffer());
    EXPECT_EQ("", scanner.GetLastTokenBuffer());
    // Matching on a closed scanner gives the end token, and repeated Close calls are allowed.
    scanner.Match();
    EXPECT_EQ(S::EofSym, scanner.GetCurrentToken());
    scanner.Close();
    scanner.Close();
    // With no input the error header names a buffer and shows no source line.
    EXPECT_EQ("Error parsing buffer\nmsg", scanner.GetErrorString("msg"));
}

TEST(ScannerState, OptionsTakeEffectWithTheNextCharacter)
{
    CTestScanner scanner;
    std::string text = "a -5 \"s\" -5";
    scanner.OpenBuffer(text);
    scanner.Match();
    // C-style comments are on at this point, so "-5" after a blank is one literal.
    EXPECT_EQ((std::pair<int, std::string>(S::Literal, "-5")),
              std::make_pair(scanner.GetCurrentToken(), scanner.GetTokenBuffer()));
    scanner.SetAcceptStrings(false);
    scanner.SetCStyleComments(false);
    // With strings off, the quote mark is a Quote token; three more calls pass s and the closing
    // quote to reach the minus.
    scanner.Match();
    EXPECT_EQ(S::Quote, scanner.GetCurrentToken());
    scanner.Match();
    scanner.Match();
    scanner.Match();
    // With C-style comments off the minus is read as its own token.
    EXPECT_EQ(S::MinusOp, scanner.GetCurrentToken());
}

TEST(ScannerState, CopiesKeepKeywordsAndOptionsButNoInput)
{
    std::string keywords[] = {"mesh"};
    CTestScanner original(keywords, 1);
    // C-style off makes "-5" read as MinusOp and "5" in the copy, showing the option was copied.
    original.SetCStyleComments(false);
    std::string text = "mesh -5";
    original.OpenBuffer(text);

    CTestScanner copy(original);
    // A copy has no open input, so its first token is unassigned until it opens one.
    EXPECT_EQ(S::UnassignedToken, copy.GetCurrentToken());
    EXPECT_EQ((TTokens{{0, "mesh"}, {S::MinusOp, "-"}, {S::Literal, "5"}}), Tokens(copy, text));

    CTestScanner assigned;
    std::string other = "x y";
    assigned.OpenBuffer(other);
    // Assignment drops the input the target had opened: its token is unassigned and its line count
    // back at 1.
    assigned = original;
    EXPECT_EQ(S::UnassignedToken, assigned.GetCurrentToken());
    EXPECT_EQ(1, assigned.GetLineNumber());
    EXPECT_EQ("mesh", assigned.GetTokenDesc(0));
    // The original is untouched by both.
    EXPECT_EQ(0, original.GetCurrentToken());
}

// Error texts: header, source line, caret line under the last character read.
TEST(ScannerErrors, MatchOnAFileNamesFileLineAndCaret)
{
    CTestTempDir dir;
    std::string path = dir.Write("m.gm3", "a\nb\nx foo bar\nlast\n");
    CTestScanner scanner;
    ASSERT_TRUE(scanner.OpenFile(path));
    scanner.Match(S::Id);
    scanner.Match(S::Id);
    scanner.Match(S::Id);
    ASSERT_EQ("foo", scanner.GetTokenBuffer());
    EXPECT_EQ("Error parsing [" + path + "]\n"
              "Line 3\tx foo bar\n"
              "      \t-----^\n"
              "Couldn't match [foo] to [LCurly]\n []",
              ThrownText<QorFileError>([&] { scanner.Match(S::LCurly); }));
    // GetFilename gives the path passed to OpenFile.
    EXPECT_EQ(path, scanner.GetFilename());
}

TEST(ScannerErrors, BufferTextsHaveNoLinePrefixAndTabsWiden)
{
    struct SCase {
        std::string text;
        int matches;
        std::string expected;
    };
    // The tab is shown as five blanks and counts as five columns, so five plus three letters puts
    // the caret at column 8.
    const SCase cases[] = {
        {"\tfoo bar", 0, "Error parsing buffer\n     foo bar\n--------^\nCouldn't match [foo] to [LCurly]\n []"},
        // At the very end the part read is empty: the caret stands alone.
        {"a\n", 1, "Error parsing buffer\n\n^\nCouldn't match [a] to [LCurly]\n []"},
        // A token at a line end has read the line feed, so the part read runs
        // over it and the next line stands as the rest.
        {"ab\ncd", 0, "Error parsing buffer\nab\ncd\n--^\nCouldn't match [ab] to [LCurly]\n []"},
        {"x 12)", 1, "Error parsing buffer\nx 12)\n----^\nCouldn't match [12] to [LCurly]\n []"},
    };
    for (const SCase& c : cases) {
        CTestScanner scanner;
        std::string text = c.text;
        scanner.OpenBuffer(text);
        for (int i = 0; i < c.matches; ++i)
            scanner.Match();
        // Each case first matches its count of tokens, then fails on a curly brace it does not
        // have.
        EXPECT_EQ(c.expected, ThrownText<QorFileError>([&] { scanner.Match(S::LCurly); })) << c.text;
    }
}

TEST(ScannerErrors, LongTokenTextIsNotCut)
{
    CTestScanner scanner;
    std::string text = "\"" + std::string(3000, 'q') + "\"";
    scanner.OpenBuffer(text);
    std::string what = ThrownText<QorFileError>([&] { scanner.Match(S::LCurly); });
    // The whole 3000-character token text appears in the error, unlike the parser's 511-character
    // cut of its own messages.
    EXPECT_NE(std::string::npos, what.find("Couldn't match [" + std::string(3000, 'q') + "] to [LCurly]\n []"));
}

TEST(ScannerErrors, StringAcrossLinesThrowsForBothKinds)
{
    const std::string message = "Strings can not extend across lines.\n []";
    {
        CTestScanner scanner;
        std::string text = "x \"ab\ncd\"";
        scanner.OpenBuffer(text);
        // The part read runs up to and over the line feed that broke the string.
        EXPECT_EQ("Error parsing buffer\nx \"ab\ncd\"\n-----^\n" + message,
                  ThrownText<QorFileError>([&] { scanner.Match(); }));
    }
    // A single-quoted string, a backslash just before the line feed, and a double-quoted string
    // ending at the line end all fail while opening reads the first token.
    for (std::string text : {"'ab\ncd'", "'a\\\nb'", "\"ab\n"}) {
        CTestScanner scanner;
        std::string what = ThrownText<QorFileError>([&] { scanner.OpenBuffer(text); });
        EXPECT_EQ(0u, what.rfind("Error parsing buffer\n", 0)) << text;
        // The min keeps substr in range if the thrown text is shorter than the message.
        EXPECT_EQ(message, what.substr(what.size() - std::min(what.size(), message.size()))) << text;
    }
}

TEST(ScannerFiles, MissingFileFailsAndChangesNothing)
{
    CTestTempDir dir;
    CTestScanner scanner;
    std::string text = "a b";
    scanner.OpenBuffer(text);
    errno = 0;
    // Opening a missing file returns false and leaves errno at ENOENT; a directory fails as well.
    EXPECT_FALSE(scanner.OpenFile(dir / "missing.txt"));
    EXPECT_EQ(ENOENT, errno);
    EXPECT_FALSE(scanner.OpenFile(dir.Path()));
    // A failed OpenFile keeps the input already open, so reading goes on from "a", and no file
    // name is set.
    EXPECT_EQ("a", scanner.GetTokenBuffer());
    EXPECT_EQ("", scanner.GetFilename());
    scanner.Match();
    EXPECT_EQ("b", scanner.GetTokenBuffer());
}

TEST(ScannerFiles, EmptyFileEndsAtOnceAndFilesReadLikeBuffers)
{
    CTestTempDir dir;
    CTestScanner scanner;
    ASSERT_TRUE(scanner.OpenFile(dir.Write("empty.txt", "")));
    // An empty file gives the end token as the first token.
    EXPECT_EQ(S::EofSym, scanner.GetCurrentToken());
    scanner.Close();

    const std::string text = "mesh { 1 -2.5k \"name\" } // end\n/* c */ x";
    std::string path = dir.Write("one.txt", text);
    ASSERT_TRUE(scanner.OpenFile(path));
    TTokens fromFile;
    while (scanner.GetCurrentToken() != S::EofSym) {
        fromFile.emplace_back(scanner.GetCurrentToken(), scanner.GetTokenBuffer());
        scanner.Match();
    }
    EXPECT_EQ(2, scanner.GetLineNumber());
    // The same text read from a buffer gives the same tokens as read from the file.
    EXPECT_EQ(Tokens(text), fromFile);
    // Close keeps the name of the last file.
    scanner.Close();
    EXPECT_EQ(path, scanner.GetFilename());
}

TEST(ScannerFiles, SizesBeyond32BitsAreNotWrapped)
{
    // A sparse file of exactly 4 GiB: a 32-bit size would read as empty.
    CTestTempDir dir;
    std::string path = dir.Write("big.bin", "");
    // Cut to 2 to the 32 bytes, the file holds only zero bytes without taking that much space;
    // where that fails the test is skipped.
    if (truncate(path.c_str(), static_cast<off_t>(1) << 32) != 0)
        GTEST_SKIP() << "no sparse 4 GiB file here";
    CTestScanner scanner;
    ASSERT_TRUE(scanner.OpenFile(path));
    // The first token is a single NUL byte, not the end token an empty file gives, so the full
    // size was read.
    EXPECT_EQ(S::UnassignedToken, scanner.GetCurrentToken());
    EXPECT_EQ(std::string(1, '\0'), scanner.GetTokenBuffer());
}

TEST(ScannerFiles, OpeningAnotherInputReleasesTheFirst)
{
    CTestTempDir dir;
    std::string first = dir.Write("first.txt", "a\nb");
    std::string second = dir.Write("second.txt", "c");
    CTestScanner scanner;
    ASSERT_TRUE(scanner.OpenFile(first));
    scanner.Match();
    ASSERT_EQ(2, scanner.GetLineNumber());
    // Opening the second file replaces the first and starts the line count again at 1.
    ASSERT_TRUE(scanner.OpenFile(second));
    EXPECT_EQ("c", scanner.GetTokenBuffer());
    EXPECT_EQ(1, scanner.GetLineNumber());
    std::string text = "d";
    // Opening a buffer likewise replaces the open file.
    scanner.OpenBuffer(text);
    EXPECT_EQ("d", scanner.GetTokenBuffer());
    // The buffer is a private copy.
    text = "zzz";
    scanner.Match();
    EXPECT_EQ(S::EofSym, scanner.GetCurrentToken());
    // Changing the caller's string after opening has no effect: the scanner reads its own copy,
    // ends after "d", and keeps "d" as the token text.
    EXPECT_EQ("d", scanner.GetTokenBuffer());
}

} // namespace
