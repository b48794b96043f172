// The numbers and texts of the progress window apart from the window: the
// percentage of a position in its range, the position a percentage stands
// for, the time estimate and the progress line under the message.
#ifndef QOR_PROGRESS_TEXT_H
#define QOR_PROGRESS_TEXT_H

#include <string>

// (pos - lower) * 100 / (upper - lower) in 64-bit integers when upper >
// lower, else 0; so wide ranges never overflow.
int QorProgressPercent(int pos, int lower, int upper);
// pos clamped to at most upper, then to at least lower.
int QorProgressClamp(int pos, int lower, int upper);
// lower + percent / 100 * (upper - lower), the percentage clamped to 0..100,
// cut towards zero.
int QorProgressPosOfPercent(float percent, int lower, int upper);
// "Time Remaining = %9.1fs" of interval * (upper - pos) / (pos - previous)
// (interval in milliseconds); "" when pos is not past previous (keep the
// last estimate).
std::string QorTimeRemainingText(double intervalMs, int upper, int pos, int previous);
// "\n\nProgress = <percent>%\t<remaining>\tTotal Time = <total %9.1f>s".
std::string QorProgressLine(int percent, const std::string& remaining, double totalSeconds);
// 1 plus the number of line ends.
int QorCountLines(const std::string& text);
// The message text as SetText stores it: formatted into 512 bytes at most.
std::string QorFormatBounded(size_t bytes, const char* format, ...) __attribute__((format(printf, 2, 3)));

#endif
