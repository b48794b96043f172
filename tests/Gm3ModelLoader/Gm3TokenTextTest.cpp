// Gm3 number texts, whatever token they come from, read as the C library
// reads them in the "C" locale: literals, blanks and signs in front,
// infinities, NaNs with payloads, hexadecimal, empty and broken texts.
#include "Gm3iTokens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

TEST(Gm3TokenText, ValuesAreTheCLibrarys)
{
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    const char* const texts[] = {
        "0", "-0", "007", "1.5", "-2.25", ".5", "5.", "-.5", "3e2", "1E+5", "1e", "1.5e-", "4k", "2M",
        "0.30000000000000004", "9007199254740993", "1e-400", "1e400", "-1e400", "3.4028236e38", "1e-45",
        "2147483648", "-2147483649", "99999999999999999999",
        // Texts of other tokens and of strings.
        "", "-", ".", "+5", " 5", "\t-7", "inf", "-inf", "INFINITY", "nan", "-nan", "nan(0x7ff)", "0x1A",
        "-0X1p3", "0x", "00x5", "5abc", "abc", "e5", "--5", "-+5", "1,5",
    };
    for (const char* text : texts) {
        const float value = Gm3TokenFloat(text);
        const float expected = static_cast<float>(strtod_l(text, nullptr, cLocale));
        EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << "[" << text << "] " << value;
        const long long whole = std::strtoll(text, nullptr, 10);
        EXPECT_EQ(Gm3TokenInt(text), static_cast<int>(std::clamp<long long>(whole, INT_MIN, INT_MAX)))
            << "[" << text << "]";
    }
    freelocale(cLocale);
}

} // namespace
