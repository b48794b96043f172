// "C" locale formatting and reading for curve texts, on a locale object of
// the thread's own so other threads keep their locale.
#include "CurveTextLocale.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {

locale_t CLocale()
{
    static locale_t s_Locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return s_Locale;
}

// Switches the calling thread to the "C" locale for its lifetime.
class CCLocaleScope {
public:
    CCLocaleScope() : m_Previous(CLocale() != static_cast<locale_t>(0) ? uselocale(CLocale()) : static_cast<locale_t>(0)) {}
    ~CCLocaleScope()
    {
        if (m_Previous != static_cast<locale_t>(0))
            uselocale(m_Previous);
    }
    CCLocaleScope(const CCLocaleScope&) = delete;
    CCLocaleScope& operator=(const CCLocaleScope&) = delete;

private:
    locale_t m_Previous;
};

} // namespace

std::string QorFormatCurveText(const char* format, ...)
{
    char buffer[1024];
    CCLocaleScope scope;
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    if (written < 0)
        return std::string();
    return std::string(buffer);
}

double QorReadCurveNumber(const char* text, char** end)
{
    if (CLocale() != static_cast<locale_t>(0))
        return strtod_l(text, end, CLocale());
    return std::strtod(text, end);
}
