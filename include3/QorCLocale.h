// Numbers in the texts the system stores or hands to another reader (curve
// texts, OpenGL program texts, print files, dumps, data files) are written
// and read with the "C" locale's decimal point whatever locale the process
// runs in: a host program may set one with a decimal comma. Inline, like the
// globals header that includes it.
#ifndef QOR_C_LOCALE_H
#define QOR_C_LOCALE_H

#include <clocale>
#include <cstdlib>
#include <locale.h>

// The "C" locale, made once; (locale_t)0 when it could not be made.
inline locale_t QorCLocale()
{
    static const locale_t s_Locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return s_Locale;
}

// The calling thread formats and reads in the "C" locale while this lives;
// other threads keep theirs.
class CQorCLocaleScope {
public:
    CQorCLocaleScope()
        : m_Previous(QorCLocale() != static_cast<locale_t>(0) ? uselocale(QorCLocale()) : static_cast<locale_t>(0))
    {
    }
    ~CQorCLocaleScope()
    {
        if (m_Previous != static_cast<locale_t>(0))
            uselocale(m_Previous);
    }
    CQorCLocaleScope(const CQorCLocaleScope&) = delete;
    CQorCLocaleScope& operator=(const CQorCLocaleScope&) = delete;

private:
    locale_t m_Previous;
};

// strtod and strtof as the "C" locale reads (atof's rules: leading blanks,
// a sign, hexadecimal, infinities); end receives where the number stopped.
inline double QorStrtodC(const char* text, char** end)
{
    return QorCLocale() != static_cast<locale_t>(0) ? strtod_l(text, end, QorCLocale()) : std::strtod(text, end);
}

inline float QorStrtofC(const char* text, char** end)
{
    return QorCLocale() != static_cast<locale_t>(0) ? strtof_l(text, end, QorCLocale()) : std::strtof(text, end);
}

#endif
