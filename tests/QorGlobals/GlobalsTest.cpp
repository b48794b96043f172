// Tests of the shared globals header: the string formatter, the exception
// texts, the file-name questions, the angle constants and the "C" locale
// readers.
#include "QorGlobals_v3.0.h"
#include "QorCLocale.h"

#include "CommaLocale.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstring>
#include <string>

namespace {

TEST(GlobalsFormatString, FormatsLikePrintf)
{
    EXPECT_EQ("16-Bit>", FormatString("%d-Bit>", 16));
    // %3.3g pads to three characters: "1.5" already fills them, while -2 prints as " -2", giving "
    // 1.5,  -2".
    EXPECT_EQ("   1.5,  -2", FormatString("   %3.3g, %3.3g", 1.5, -2.0));
    const char* empty = "";
    // A format held in a variable with no directives gives an empty result.
    EXPECT_EQ("", FormatString(empty));
}

TEST(GlobalsFormatString, LongOutputIsCutAt1023Characters)
{
    std::string longText(5000, 'x');
    std::string out = FormatString("<%s>", longText.c_str());
    // The output stops at 1023 characters: "<" and 1022 x, so the closing ">" is lost; a result of
    // exactly 1023 characters is returned whole.
    EXPECT_EQ(1023u, out.size());
    EXPECT_EQ("<" + std::string(1022, 'x'), out);
    EXPECT_EQ(std::string(1023, 'y'), FormatString("%s", std::string(1023, 'y').c_str()));
}

// Curve texts, program texts and dumps are made with FormatString and read
// with the "C" readers: a host's decimal comma reaches neither, and the
// host keeps its locale.
TEST(GlobalsFormatString, NumbersKeepTheDecimalPointInACommaLocale)
{
    CCommaLocale comma;
    QOR_REQUIRE_COMMA_LOCALE(comma);
    EXPECT_EQ("2.5 0.125 1e+06 -3", FormatString("%g %.3f %g %d", 2.5, 0.125, 1e6, -3));
    const char text[] = " 2.5e1,5";
    char* end = nullptr;
    EXPECT_EQ(25.0, QorStrtodC(text, &end));
    // In " 2.5e1,5" the reader skips the space, reads "2.5e1" as 25 and stops at the comma, six
    // characters in.
    EXPECT_EQ(text + 6, end);
    // A null end pointer is accepted, and "-.5" reads as -0.5 with the point, not the comma.
    EXPECT_EQ(0.5f, QorStrtofC("-.5", nullptr) * -1.0f);
    // The host's own locale still uses the comma after the readers have run.
    EXPECT_STREQ(",", std::localeconv()->decimal_point);
}

TEST(GlobalsFormatStringDeathTest, NullFormatAborts)
{
    // volatile makes the null a value read at run time, so the call itself meets it and its
    // assertion fires.
    const char* volatile format = nullptr;
    EXPECT_DEATH(FormatString(format), "Assertion \\[first parameter cannot be NULL\\] failed\nLine [0-9]+, file: ");
}

TEST(GlobalsExceptions, TextsAndDetails)
{
    // System and file errors add a bracketed detail, empty unless asked for; OpenGL and
    // bad-argument errors give the bare text.
    EXPECT_EQ(std::string("No Image Loaded []"), QorSystemError("No Image Loaded").what());
    EXPECT_EQ(std::string("msg []"), QorFileError("msg").what());
    EXPECT_EQ(std::string("GL bad enum"), QorOpenGLError("GL bad enum").what());
    EXPECT_EQ(std::string("wrong size"), QorBadArgumentError("wrong size").what());

    // With true as the second argument the text of the current errno is put in the brackets, so
    // errno is set just before the error is made.
    errno = ENOENT;
    std::string expected = std::string("The file [x] failed to open\n [") + std::strerror(ENOENT) + "]";
    EXPECT_EQ(expected, QorFileError(FormatString("The file [%s] failed to open\n", "x"), true).what());
    errno = EACCES;
    EXPECT_EQ(std::string("call [") + std::strerror(EACCES) + "]", QorSystemError("call", true).what());

    // Thrown by value, caught as std::exception, copies keep the text.
    try {
        throw QorFileError("thrown");
    } catch (const std::exception& e) {
        EXPECT_STREQ("thrown []", e.what());
    }
    QorOpenGLError original("copy me");
    QorOpenGLError copy(original);
    EXPECT_STREQ("copy me", copy.what());
}

// One case: a full name, the part after its last separator and the extension expected.
struct SNameCase {
    const char* name;
    const char* bare;
    const char* extension;
};

TEST(GlobalsFilename, BareNameAndExtension)
{
    // The cases pin the edges: a trailing separator, no dot, upper case, two dots, a dot in a
    // directory, a leading or trailing dot and the empty name.
    const SNameCase cases[] = {
        {"C:\\data\\bark.png", "bark.png", "png"},
        {"textures/leaf.tga", "leaf.tga", "tga"},
        {"dir/", "", ""},
        {"plain", "plain", ""},
        {"bark.PNG", "bark.PNG", "PNG"},
        {"archive.tar.gz", "archive.tar.gz", "gz"},
        {"a.b/c", "c", ""},
        {".tga", ".tga", ""},
        {"name.", "name.", ""},
        {"dir.old\\file", "file", "old\\file"},
        {"", "", ""},
    };
    for (const SNameCase& c : cases) {
        CQorFilename name(c.name);
        EXPECT_EQ(std::string(c.name), name) << c.name;
        EXPECT_EQ(std::string(c.bare), name.GetBareName()) << c.name;
        EXPECT_EQ(std::string(c.extension), name.GetExtension()) << c.name;
        // Made from a std::string, a name equals the one made from the C string.
        EXPECT_EQ(name, CQorFilename(std::string(c.name)));
    }
}

TEST(GlobalsConstants, AngleValues)
{
    // The constants are the float roundings of the M_PI expressions; the literals pin the exact
    // float values.
    EXPECT_EQ(static_cast<float>(M_PI / 2), QorHalfPi);
    EXPECT_EQ(static_cast<float>(M_PI / 4), QorQuarterPi);
    EXPECT_EQ(static_cast<float>(2 * M_PI), QorTwoPi);
    EXPECT_EQ(1.5707964f, QorHalfPi);
    EXPECT_EQ(0.7853982f, QorQuarterPi);
    EXPECT_EQ(6.2831855f, QorTwoPi);
    EXPECT_NEAR(651.8986469044033, QorTableStepsPerRadian, 1e-12);
}

} // namespace
