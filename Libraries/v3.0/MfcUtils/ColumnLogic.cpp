// Cell formatting and the two sorts of the column list; see ColumnLogic.h.
#include "ColumnLogic.h"

#include "QorWin32.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The conversion characters of the format's single conversion, or 0 when it
// has none, several, '*' widths, or '%n'.
char SingleConversion(const char* format)
{
    char found = 0;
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
        // Length modifiers would change the argument's type.
        if (*p == '\0' || std::strchr("diouxXcsfFeEgGaA", *p) == nullptr || found != 0)
            return 0;
        found = *p;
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
    const char* use = FitsType(SingleConversion(format), type) ? format : kDefaults[type];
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
