// Number literals read by the scanner give exactly the values of strtod and
// strtoll in the "C" locale: a table of hard texts (subnormals, overflow,
// seventeen digits, halfway cases, leading zeros, signs, unit letters,
// exponent marks without digits) and many random ones.
#include "QorScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

locale_t CLocale()
{
    static locale_t s_Locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return s_Locale;
}

// The scanner's values of the one literal in text against the C library's
// values of the same token text, bit for bit.
void ExpectLibraryValues(const std::string& text)
{
    CQorScanner scanner(nullptr, 0);
    std::string input = text;
    scanner.OpenBuffer(input);
    ASSERT_EQ(scanner.GetCurrentToken(), CQorScanner::Literal) << text;
    const std::string token = scanner.GetTokenBuffer();

    double wide = 0.0;
    scanner.GetValue(wide);
    const double expected = strtod_l(token.c_str(), nullptr, CLocale());
    EXPECT_EQ(std::memcmp(&wide, &expected, sizeof wide), 0)
        << "[" << token << "] " << wide << " instead of " << expected;

    float narrow = 0.0f;
    scanner.GetValue(narrow);
    // Past the float range the scanner gives an infinity, not a narrowing.
    const float expectedNarrow = std::isfinite(expected) && std::fabs(expected) > FLT_MAX
                                     ? (expected > 0 ? HUGE_VALF : -HUGE_VALF)
                                     : static_cast<float>(expected);
    EXPECT_EQ(std::memcmp(&narrow, &expectedNarrow, sizeof narrow), 0) << "[" << token << "]";

    int whole = 0;
    scanner.GetValue(whole);
    const long long expectedWhole = std::strtoll(token.c_str(), nullptr, 10);
    EXPECT_EQ(whole, static_cast<int>(std::clamp<long long>(expectedWhole, INT_MIN, INT_MAX))) << "[" << token << "]";
}

TEST(NumberText, HardTextsReadAsTheCLibraryReadsThem)
{
    const char* const texts[] = {
        // Zeros, signs, leading zeros, points at either end.
        "0", "-0", "-0.0", "007", "0000.5000", ".5", "5.", "-.5", "-007.25e+2", "0e0", "00000000000000000000001",
        // Exponent marks without digits, unit letters after.
        "1e", "1e+", "1.5E-", "2E", "4k", "2.5M", "7n", "3e2u", "-1.5e-3m",
        // Subnormals and the edge of the normal range.
        "4.9e-324", "5e-324", "2.4703282292062327e-324", "2.4703282292062328e-324", "1e-310", "-1e-310",
        "2.2250738585072011e-308", "2.2250738585072014e-308", "1e-320",
        // Huge exponents, overflow and underflow to zero.
        "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308", "1e308", "1e309",
        "1e400", "-1e400", "1e-400", "-1e-400", "1e99999", "1e-99999", "0e99999",
        // Seventeen and more significant digits, halfway cases.
        "9007199254740992", "9007199254740993", "9007199254740995", "0.30000000000000004",
        "1.0000000000000002", "4503599627370496.5", "4503599627370497.5", "123456789012345",
        "1234567890123456", "12345678901234567", "12345678901234567890", "99999999999999999999e-5",
        "0.1", "0.2", "0.3", "3.14159265358979323846", "2.718281828459045235360287",
        // Powers of ten inside and just beyond the exact ones.
        "1e22", "1e23", "3e-22", "3e-23", "8.589973e9", "123e20", "0.000000000000000000000123",
        // The int range and beyond it.
        "2147483647", "2147483648", "-2147483648", "-2147483649", "9223372036854775807",
        "9223372036854775808", "-9223372036854775809", "4294967296.75",
    };
    for (const char* text : texts)
        ExpectLibraryValues(text);
}

TEST(NumberText, RandomTextsReadAsTheCLibraryReadsThem)
{
    uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    char text[64];
    for (int i = 0; i < 20000; ++i) {
        // Any finite double, printed with several precisions.
        uint64_t bits = next();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value))
            continue;
        static const char* const kFormats[] = {"%.17g", "%.15g", "%.6e", "%g", "%.3f"};
        std::snprintf(text, sizeof text, kFormats[i % 5], value);
        // A leading '+' or "inf" is no literal of the scanner.
        if (text[0] == '+' || std::strchr(text, 'n') != nullptr)
            continue;
        ExpectLibraryValues(text);
        // Short decimals with small exponents, the common case of model files.
        const uint64_t r = next();
        std::snprintf(text, sizeof text, "%s%llu.%0*llue%d", (r & 1) ? "-" : "", (unsigned long long)(r >> 40) % 100000,
                      int(1 + (r >> 8) % 12), (unsigned long long)(r >> 20) % 1000000000000ull, int((r >> 4) % 61) - 30);
        ExpectLibraryValues(text);
    }
}

} // namespace
