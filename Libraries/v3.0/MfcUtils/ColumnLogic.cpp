// Cell formatting and the two sorts of the column list; see ColumnLogic.h.
#include "ColumnLogic.h"

#include "QorWin32.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The format's single conversion: its conversion character, 0 when the
// format has none, several, '*' widths, '%n' or a length modifier that would
// read another argument type; and where its one 'l' stands (npos: none).
struct SConversion {
    char m_cConversion = 0;
    size_t m_nLong = std::string::npos;
};

SConversion SingleConversion(const char* format)
{
    SConversion found;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr)
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        // 'h' and 'hh' still read an int; one 'l' is a 32-bit long's int, and
        // nothing on a floating conversion. The others read other types.
        const char* length = p;
        while (*p != '\0' && std::strchr("hlLqjzt", *p) != nullptr)
            ++p;
        const std::string modifier(length, p);
        const bool integer = *p != '\0' && std::strchr("diouxX", *p) != nullptr;
        const bool floating = *p != '\0' && std::strchr("fFeEgGaA", *p) != nullptr;
        bool fits = false;
        if (modifier.empty())
            fits = integer || floating || (*p != '\0' && std::strchr("cs", *p) != nullptr);
        else if (modifier == "l")
            fits = integer || floating;
        else if (modifier == "h" || modifier == "hh")
            fits = integer;
        if (!fits || found.m_cConversion != 0)
            return SConversion();
        found.m_cConversion = *p;
        if (modifier == "l")
            found.m_nLong = static_cast<size_t>(length - format);
    }
    return found;
}

bool FitsType(char conversion, int type)
{
    switch (type) {
    case SQorColumnInfo::TEXT: return conversion == 's';
    case SQorColumnInfo::FLOAT: return conversion != 0 && std::strchr("fFeEgGaA", conversion) != nullptr;
    case SQorColumnInfo::INT: return conversion != 0 && std::strchr("diouxXc", conversion) != nullptr;
    default: return false;
    }
}

int CompareCells(const UItem& a, const UItem& b, int type)
{
    switch (type) {
    case SQorColumnInfo::FLOAT: {
        bool nanA = std::isnan(a.m_fValue), nanB = std::isnan(b.m_fValue);
        if (nanA || nanB)
            return nanA == nanB ? 0 : (nanA ? 1 : -1);
        return a.m_fValue < b.m_fValue ? -1 : (a.m_fValue > b.m_fValue ? 1 : 0);
    }
    case SQorColumnInfo::INT:
    case SQorColumnInfo::IMAGE:
        return a.m_iValue < b.m_iValue ? -1 : (a.m_iValue > b.m_iValue ? 1 : 0);
    default: {
        std::string ta = QorCellText(a), tb = QorCellText(b);
        int c = std::memcmp(ta.data(), tb.data(), std::min(ta.size(), tb.size()));
        if (c == 0)
            return ta.size() < tb.size() ? -1 : (ta.size() > tb.size() ? 1 : 0);
        return c;
    }
    }
}

} // namespace

std::string QorCellText(const UItem& cell)
{
    return std::string(cell.m_szText, strnlen(cell.m_szText, sizeof(cell.m_szText) - 1));
}

std::string QorFormatCell(const SQorColumnInfo& column, const UItem& cell)
{
    if (column.m_iType == SQorColumnInfo::IMAGE)
        return std::string();
    char format[sizeof(column.m_szFormat)];
    std::memcpy(format, column.m_szFormat, sizeof(format));
    format[sizeof(format) - 1] = '\0';
    static const char* const kDefaults[] = {"%s", "%g", "%d"};
    int type = column.m_iType >= 0 && column.m_iType <= 2 ? column.m_iType : 0;
    const SConversion conversion = SingleConversion(format);
    const char* use = kDefaults[type];
    if (FitsType(conversion.m_cConversion, type)) {
        // Without its 'l' the conversion takes the int or double it is given.
        if (conversion.m_nLong != std::string::npos)
            std::memmove(format + conversion.m_nLong, format + conversion.m_nLong + 1,
                         std::strlen(format + conversion.m_nLong));
        use = format;
    }
    char text[128];
    text[0] = '\0';
    if (type == SQorColumnInfo::TEXT)
        std::snprintf(text, sizeof(text), use, QorCellText(cell).c_str());
    else if (type == SQorColumnInfo::FLOAT)
        std::snprintf(text, sizeof(text), use, static_cast<double>(cell.m_fValue));
    else
        std::snprintf(text, sizeof(text), use, static_cast<int>(cell.m_iValue));
    return text;
}

void QorSortRows(std::vector<SQorRowData>& rows, int column, int type, bool ascending)
{
    if (column < 0)
        return;
    size_t index = static_cast<size_t>(column);
    // A stable sort: the earlier of two equal rows stays first, as when the
    // best row is picked again and again and only a strictly better one wins.
    std::stable_sort(rows.begin(), rows.end(), [&](const SQorRowData& a, const SQorRowData& b) {
        if (a.m_pItems == nullptr || b.m_pItems == nullptr || index >= a.m_pItems->size() ||
            index >= b.m_pItems->size())
            return false;
        int c = CompareCells((*a.m_pItems)[index], (*b.m_pItems)[index], type);
        return ascending ? c < 0 : c > 0;
    });
}

int QorCompareTextNoCase(const std::string& a, const std::string& b) { return _strcmpi(a.c_str(), b.c_str()); }
