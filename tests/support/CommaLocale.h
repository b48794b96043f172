// A locale with a decimal comma (de_DE.UTF-8) for the whole process while
// the object lives, as a host program may set one: the C library's locale
// and the C++ global locale both; the old ones come back at the end.
// scripts/install-deps.sh generates the locale.
#ifndef QOR_TEST_COMMA_LOCALE_H
#define QOR_TEST_COMMA_LOCALE_H

#include <clocale>
#include <cstring>
#include <locale>
#include <stdexcept>
#include <string>

class CCommaLocale {
public:
    CCommaLocale()
    {
        const char* old = std::setlocale(LC_ALL, nullptr);
        m_sOld = old != nullptr ? old : "C";
        try {
            m_OldGlobal = std::locale::global(std::locale("de_DE.UTF-8"));
            m_bGlobalSet = true;
        } catch (const std::runtime_error&) {
            return;
        }
        m_bActive = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr &&
                    std::strcmp(std::localeconv()->decimal_point, ",") == 0;
    }
    ~CCommaLocale()
    {
        if (m_bGlobalSet)
            std::locale::global(m_OldGlobal);
        std::setlocale(LC_ALL, m_sOld.c_str());
    }
    CCommaLocale(const CCommaLocale&) = delete;
    CCommaLocale& operator=(const CCommaLocale&) = delete;

    // False when the locale is not installed on this machine.
    bool Active() const { return m_bActive; }

private:
    std::string m_sOld;
    std::locale m_OldGlobal;
    bool m_bGlobalSet = false;
    bool m_bActive = false;
};

// Fails the test when the machine lacks the locale, so a missing locale is
// never taken for a pass.
#define QOR_REQUIRE_COMMA_LOCALE(locale)                                                             \
    ASSERT_TRUE((locale).Active()) << "the locale de_DE.UTF-8 is missing (scripts/install-deps.sh " \
                                      "generates it)"

#endif
