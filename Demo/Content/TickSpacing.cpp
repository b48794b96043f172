// Tick spacing from the printed texts of the two ends of the range.
#include "TickSpacing.h"

#include "QorGlobals_v3.0.h"

#include <cmath>
#include <string>

namespace {

// The texts are lined up on their decimal point, whatever the host's locale.
std::string Printed(double value)
{
    return FormatString("%f", value);
}

// Pads the shorter integer part with leading zeros and the shorter text with
// trailing zeros, so both texts line up digit by digit.
void LineUp(std::string& a, std::string& b)
{
    size_t pointA = a.find('.');
    size_t pointB = b.find('.');
    if (pointA < pointB)
        a.insert(0, pointB - pointA, '0');
    else if (pointB < pointA)
        b.insert(0, pointA - pointB, '0');
    if (a.size() < b.size())
        a.append(b.size() - a.size(), '0');
    else if (b.size() < a.size())
        b.append(a.size() - b.size(), '0');
}

} // namespace

bool ComputeTickSpacing(double minimum, double maximum, STickSpacing& ticks)
{
    ticks = STickSpacing();
    const double range = maximum - minimum;
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || !std::isfinite(range) || !(range > 0.0))
        return false;
    std::string low = Printed(minimum);
    std::string high = Printed(maximum);
    LineUp(low, high);
    const int point = static_cast<int>(high.find('.'));
    int differ = point + 1;
    for (size_t i = 0; i < high.size(); ++i) {
        if (low[i] != high[i]) {
            differ = static_cast<int>(i);
            break;
        }
    }
    const double base = differ < point ? std::pow(10.0, point - differ - 1) : std::pow(10.0, point - differ);
    double first = base;
    double second = base / 2.0;
    if (range / base > 4.0) {
        first = base;
        second = 2.0 * base;
        if (range / (2.0 * base) >= 4.0) {
            first = 2.0 * base;
            second = 5.0 * base;
            if (range / (5.0 * base) >= 4.0) {
                first = 5.0 * base;
                second = 10.0 * base;
            }
        }
    } else if (range / (base / 2.0) <= 4.0) {
        first = base / 2.0;
        second = base / 5.0;
        if (range / (base / 5.0) <= 4.0) {
            first = base / 5.0;
            second = base / 10.0;
        }
    }
    const double countFirst = range / first;
    const double countSecond = range / second;
    ticks.m_dSpacing = std::fabs(countSecond - 4.0) < std::fabs(countFirst - 4.0) ? second : first;
    ticks.m_dFirst = ticks.m_dSpacing * std::trunc(minimum / ticks.m_dSpacing);
    return true;
}
