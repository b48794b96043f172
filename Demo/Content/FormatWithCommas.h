// Integers with "," between groups of three digits, for the statistics bar.
#ifndef QOR_FORMAT_WITH_COMMAS_H
#define QOR_FORMAT_WITH_COMMAS_H

#include <string>

// 1234567 gives "1,234,567"; a negative value keeps its sign in front.
std::string FormatWithCommas(int value);

#endif
