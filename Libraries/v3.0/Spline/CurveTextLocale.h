// Curve texts are written and read with the "C" locale's numbers whatever
// locale the process runs in: a GUI kit may switch the process to a locale
// with a decimal comma, and stored curves must read the same everywhere.
#ifndef CURVE_TEXT_LOCALE_H
#define CURVE_TEXT_LOCALE_H

#include <string>

// printf-style formatting in the "C" locale; cut at 1023 characters.
std::string QorFormatCurveText(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// strtod in the "C" locale; end receives where the number stopped.
double QorReadCurveNumber(const char* text, char** end);

#endif
