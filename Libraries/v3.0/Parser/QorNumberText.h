// Decimal number texts read without the C library's locale machinery, to
// the same values strtod and strtoll give in the "C" locale: an exact path
// for short decimals, std::from_chars for the rest. What neither takes (no
// digits first, hexadecimal, out of range) is left to the C library.
#ifndef QOR_NUMBER_TEXT_H
#define QOR_NUMBER_TEXT_H

// True with value set when the text [begin, end) was read here; false leaves
// value alone and the text to strtod.
bool QorReadDouble(const char* begin, const char* end, double& value);
// The same for strtoll in base 10.
bool QorReadInteger(const char* begin, const char* end, long long& value);

#endif
