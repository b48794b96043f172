// Number texts: the short exact decimal path and std::from_chars.
#include "QorNumberText.h"

#include <charconv>
#include <cstdint>

namespace {

// Powers of ten that doubles hold exactly.
const double kExactTens[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// At most 15 significant digits and a power of ten within 22 make an exact
// integer and an exact power, whose one product or quotient rounds as the
// decimal value itself does (so as strtod rounds it). False otherwise.
bool ReadShortDecimal(const char* p, const char* end, double& value)
{
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    uint64_t digits = 0;
    int significant = 0, scale = 0;
    bool any = false, point = false;
    for (; p < end; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            any = true;
            if (digits != 0 || c != '0') {
                if (++significant > 15)
                    return false;
                digits = digits * 10 + uint64_t(c - '0');
            }
            if (point)
                --scale;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any)
        return false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool minus = q < end && *q == '-';
        if (q < end && (*q == '-' || *q == '+'))
            ++q;
        // An exponent mark without digits is not part of the number.
        if (q < end && *q >= '0' && *q <= '9') {
            int exponent = 0;
            for (; q < end && *q >= '0' && *q <= '9'; ++q) {
                if (exponent > 1000)
                    return false;
                exponent = exponent * 10 + (*q - '0');
            }
            scale += minus ? -exponent : exponent;
        }
    }
    if (scale < -22 || scale > 22)
        return false;
    const double whole = double(digits);
    const double result = scale < 0 ? whole / kExactTens[-scale] : whole * kExactTens[scale];
    value = negative ? -result : result;
    return true;
}

// A '-' at most, then a digit or a point: never an infinity, a NaN or a
// leading blank or '+', which only the C library reads.
bool PlainDecimal(const char* p, const char* end)
{
    if (p < end && *p == '-')
        ++p;
    if (p == end || !((*p >= '0' && *p <= '9') || *p == '.'))
        return false;
    // Hexadecimal: strtod reads it, std::from_chars would stop at the 'x'.
    return !(p[0] == '0' && p + 1 < end && (p[1] == 'x' || p[1] == 'X'));
}

} // namespace

bool QorReadDouble(const char* begin, const char* end, double& value)
{
    if (!PlainDecimal(begin, end))
        return false;
    return ReadShortDecimal(begin, end, value) || std::from_chars(begin, end, value).ec == std::errc();
}

bool QorReadInteger(const char* begin, const char* end, long long& value)
{
    if (!PlainDecimal(begin, end))
        return false;
    return std::from_chars(begin, end, value).ec == std::errc();
}
