// Progress numbers and texts; see ProgressText.h.
#include "ProgressText.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <vector>

// Returns 0 for an empty or reversed range, so there is never a division by zero.
int QorProgressPercent(int pos, int lower, int upper)
{
    if (upper <= lower)
        return 0;
    // The span is taken in 64 bits because upper - lower can exceed int, e.g. lower -2147483648
    // and upper 2147483647 give 4294967295.
    int64_t span = static_cast<int64_t>(upper) - lower;
    // The division truncates towards zero: pos 50 in 0..200 gives 5000 / 200 = 25.
    return static_cast<int>((static_cast<int64_t>(pos) - lower) * 100 / span);
}

int QorProgressClamp(int pos, int lower, int upper)
{
    if (pos > upper)
        pos = upper;
    if (pos < lower)
        pos = lower;
    return pos;
}

int QorProgressPosOfPercent(float percent, int lower, int upper)
{
    // NaN counts as 0 percent, and any other value is held to 0..100.
    double p = std::isnan(percent) ? 0.0 : std::min(100.0, std::max(0.0, static_cast<double>(percent)));
    double pos = lower + p / 100.0 * (static_cast<double>(upper) - lower);
    // Example: 33.3 percent of 0..10 gives 3.33, cut to 3.
    return static_cast<int>(std::trunc(pos));
}

std::string QorTimeRemainingText(double intervalMs, int upper, int pos, int previous)
{
    if (pos <= previous)
        return std::string();
    // Milliseconds per step times the steps left: 2000 ms for 50 to 60 with upper 100 gives 2000 *
    // 40 * 0.001 / 10 = 8.0 s.
    double seconds = intervalMs * (static_cast<double>(upper) - pos) * 0.001 / (static_cast<double>(pos) - previous);
    char text[64];
    std::snprintf(text, sizeof(text), "Time Remaining = %9.1fs", seconds);
    return text;
}

std::string QorProgressLine(int percent, const std::string& remaining, double totalSeconds)
{
    // One percent sign, whatever the format of old printed.
    std::vector<char> text(remaining.size() + 96);
    // The buffer holds the remaining text plus 96 bytes for the fixed words and both numbers.
    std::snprintf(text.data(), text.size(), "\n\nProgress = %d%%\t%s\tTotal Time = %9.1fs", percent,
                  remaining.c_str(), totalSeconds);
    return text.data();
}

int QorCountLines(const std::string& text)
{
    // Example: "a\nb" gives 2, and an empty text gives 1.
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

std::string QorFormatBounded(size_t bytes, const char* format, ...)
{
    if (format == nullptr || bytes == 0)
        return std::string();
    std::vector<char> text(bytes);
    va_list args;
    va_start(args, format);
    // vsnprintf writes at most bytes - 1 characters and a terminator, so longer output is cut.
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    return text.data();
}
