// Shared globals of every library and program: the string formatter, the
// exception classes, the file-name value type and the angle constants.
// Everything here is inline, so no module needs a library to link against.
#ifndef QOR_GLOBALS_V3_0_H
#define QOR_GLOBALS_V3_0_H

#include "QorCLocale.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

// Output longer than the buffer is cut at 1023 characters; nothing is
// written past the buffer. Numbers take the "C" locale's decimal point:
// curve texts and dumps are made here.
inline std::string QorFormatStringV(const char* format, va_list args)
{
    char buffer[1024];
    CQorCLocaleScope cLocale;
    int written = std::vsnprintf(buffer, sizeof(buffer), format, args);
    if (written < 0)
        return std::string();
    return std::string(buffer);
}

#define QOR_FORMAT_ASSERT(cond, text)                                                      \
    do {                                                                                   \
        if (!(cond)) {                                                                     \
            std::fprintf(stderr, "Assertion [%s] failed\nLine %d, file: %s\n", text,       \
                         __LINE__, __FILE__);                                              \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)

inline std::string FormatString(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

inline std::string FormatString(const char* format, ...)
{
    QOR_FORMAT_ASSERT(format != nullptr, "first parameter cannot be NULL");
    va_list args;
    va_start(args, format);
    std::string text = QorFormatStringV(format, args);
    va_end(args);
    return text;
}

// The text of the last run-time error, or nothing, between square brackets.
inline std::string QorErrorDetail(bool withErrorText)
{
    std::string detail = withErrorText ? std::string(std::strerror(errno)) : std::string();
    return " [" + detail + "]";
}

class QorFileError : public std::runtime_error {
public:
    explicit QorFileError(const std::string& message, bool withErrorText = false)
        : std::runtime_error(message + QorErrorDetail(withErrorText)) {}
};

class QorSystemError : public std::runtime_error {
public:
    explicit QorSystemError(const std::string& message, bool withErrorText = false)
        : std::runtime_error(message + QorErrorDetail(withErrorText)) {}
};

class QorBadArgumentError : public std::runtime_error {
public:
    explicit QorBadArgumentError(const std::string& message) : std::runtime_error(message) {}
};

class QorOpenGLError : public std::runtime_error {
public:
    explicit QorOpenGLError(const std::string& message) : std::runtime_error(message) {}
};

// A file or folder name; adds the bare-name and extension questions to a string.
class CQorFilename : public std::string {
public:
    CQorFilename() = default;
    CQorFilename(const char* name) : std::string(name ? name : "") {}
    CQorFilename(std::string name) : std::string(std::move(name)) {}

    CQorFilename GetBareName() const
    {
        for (size_t i = size(); i > 0; --i) {
            char c = (*this)[i - 1];
            if (c == '/' || c == '\\')
                return CQorFilename(substr(i));
        }
        return *this;
    }

    // The first character is never examined, so ".tga" has no extension;
    // only '/' ends the scan.
    std::string GetExtension() const
    {
        for (size_t i = size(); i > 1; --i) {
            char c = (*this)[i - 1];
            if (c == '/')
                return std::string();
            if (c == '.')
                return substr(i);
        }
        return std::string();
    }
};

// Angle constants.
const float QorHalfPi = 1.5707963267948966f;
const float QorQuarterPi = 0.7853981633974483f;
const float QorTwoPi = 6.283185307179586f;
const double QorTableStepsPerRadian = 4096.0 / 6.283185307179586476925286766559;

#endif
