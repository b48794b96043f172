// The column list's cell formatting, heading sort and text quicksort, on
// plain rows and a fake list.
#include "ColumnLogic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The memset zeroes the whole cell, and strncpy copies at most one byte less than the buffer, so
// the text always ends in a NUL.
UItem Text(const char* text)
{
    UItem cell;
    std::memset(&cell, 0, sizeof(cell));
    std::strncpy(cell.m_szText, text, sizeof(cell.m_szText) - 1);
    return cell;
}

UItem Float(float value)
{
    UItem cell;
    std::memset(&cell, 0, sizeof(cell));
    cell.m_fValue = value;
    return cell;
}

UItem Int(int value)
{
    UItem cell;
    std::memset(&cell, 0, sizeof(cell));
    cell.m_iValue = value;
    return cell;
}

// Builds a column of the given type whose format fits the buffer with one byte left over.
SQorColumnInfo Column(int type, const char* format)
{
    SQorColumnInfo column;
    column.m_iType = type;
    std::strncpy(column.m_szFormat, format, sizeof(column.m_szFormat) - 1);
    return column;
}

TEST(ColumnCells, FormatsByTypeAndRefusesFormatsOfAnotherType)
{
    struct SCase {
        SQorColumnInfo m_Column;
        UItem m_Cell;
        const char* m_szWant;
    };
    // Types 0, 1 and 2 take a text, a float and an int, and type 3 formats to an empty string; %hd
    // on 70000 keeps the low 16 bits, 70000 - 65536 = 4464, and %lx on -1 gives the 32 bits
    // ffffffff.
    const SCase cases[] = {
        {Column(0, "[%s]"), Text("bark"), "[bark]"},
        {Column(1, "%.2f m"), Float(1.5f), "1.50 m"},
        {Column(2, "%05d"), Int(42), "00042"},
        {Column(2, "%x%%"), Int(255), "ff%"},
        {Column(3, "%d"), Int(4), ""},
        // 'l' changes nothing on a float, and on an int stands for a 32-bit long.
        {Column(1, "%.2lf"), Float(1.5f), "1.50"},
        {Column(1, "%6.3lf m"), Float(1.5f), " 1.500 m"},
        {Column(1, "%le"), Float(1.5f), "1.500000e+00"},
        {Column(2, "%ld items"), Int(42), "42 items"},
        {Column(2, "%lx"), Int(-1), "ffffffff"},
        {Column(2, "%hd"), Int(70000), "4464"},
        // A format that would read another type, or more than one argument, falls back.
        {Column(2, "%s"), Int(7), "7"},
        {Column(1, "%d"), Float(2.5f), "2.5"},
        {Column(0, "%s %s"), Text("a"), "a"},
        {Column(2, "%ld %ld"), Int(3), "3"},
        {Column(0, "%n"), Text("a"), "a"},
        {Column(2, "%*d"), Int(3), "3"},
        {Column(2, "%lld"), Int(3), "3"},
        {Column(2, "%jd"), Int(3), "3"},
        {Column(2, "%zd"), Int(3), "3"},
        {Column(2, "%td"), Int(3), "3"},
        {Column(2, "%lc"), Int(65), "65"},
        {Column(1, "%Lf"), Float(2.5f), "2.5"},
        {Column(1, "%llf"), Float(2.5f), "2.5"},
        {Column(1, "%hf"), Float(2.5f), "2.5"},
        {Column(0, "%ls"), Text("a"), "a"},
        {Column(0, "no conversion"), Text("a"), "a"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(QorFormatCell(c.m_Column, c.m_Cell), c.m_szWant) << c.m_Column.m_szFormat;
}

TEST(ColumnCells, TextsStopAtByte127)
{
    UItem full;
    // With no terminator, QorCellText still reads at most 127 bytes, and a format adding more text
    // is cut back to 127 as well.
    std::memset(full.m_szText, 'x', sizeof(full.m_szText)); // no NUL anywhere
    EXPECT_EQ(QorCellText(full).size(), 127u);
    // Formatting a long text never passes 127 characters.
    EXPECT_EQ(QorFormatCell(Column(0, "%s%s"), full).size(), 127u);
    EXPECT_EQ(QorFormatCell(Column(0, "prefix %s"), full).size(), 127u);
}

struct SRows {
    std::vector<std::vector<UItem>> m_vCells;
    std::vector<SQorRowData> m_vRows;

    // Cells and row records are stored apart, and each row's pointer to its cells is set only
    // later, in Link.
    void Add(std::vector<UItem> cells, void* tag)
    {
        m_vCells.push_back(std::move(cells));
        SQorRowData row;
        row.m_pData = tag;
        m_vRows.push_back(row);
    }
    // Link must run after the last Add, since push_back may move m_vCells and leave earlier
    // pointers dangling.
    void Link()
    {
        for (size_t i = 0; i < m_vRows.size(); ++i)
            m_vRows[i].m_pItems = &m_vCells[i];
    }
    // The tags read in row order show where each original row ended up.
    std::vector<intptr_t> Order() const
    {
        std::vector<intptr_t> order;
        for (const SQorRowData& row : m_vRows)
            order.push_back(reinterpret_cast<intptr_t>(row.m_pData));
        return order;
    }
};

void* Tag(intptr_t n) { return reinterpret_cast<void*>(n); }

TEST(ColumnSort, EqualKeysKeepTheirOrderBothWays)
{
    struct SCase {
        int m_iType;
        std::vector<UItem> m_vKeys;
        std::vector<intptr_t> m_vAscending;
        std::vector<intptr_t> m_vDescending;
    };
    // With text keys b, a, b, B, a, ascending gives B (byte 0x42 sorts below 'a'), then the a rows
    // 2 and 5, then the b rows 1 and 3; descending reverses the keys but still keeps equal keys 1
    // before 3 and 2 before 5.
    const SCase cases[] = {
        {0, {Text("b"), Text("a"), Text("b"), Text("B"), Text("a")}, {4, 2, 5, 1, 3}, {1, 3, 2, 5, 4}},
        {1, {Float(2.f), Float(-1.f), Float(2.f), Float(NAN), Float(0.5f)}, {2, 5, 1, 3, 4}, {4, 1, 3, 5, 2}},
        {2, {Int(3), Int(3), Int(-7), Int(10), Int(3)}, {3, 1, 2, 5, 4}, {4, 1, 2, 5, 3}},
        {3, {Int(1), Int(0), Int(1), Int(0), Int(2)}, {2, 4, 1, 3, 5}, {5, 1, 3, 2, 4}},
    };
    for (const SCase& c : cases) {
        for (bool ascending : {true, false}) {
            SRows rows;
            for (size_t i = 0; i < c.m_vKeys.size(); ++i)
                rows.Add({Text("other"), c.m_vKeys[i]}, Tag(static_cast<intptr_t>(i + 1)));
            rows.Link();
            QorSortRows(rows.m_vRows, 1, c.m_iType, ascending);
            EXPECT_EQ(rows.Order(), ascending ? c.m_vAscending : c.m_vDescending)
                << "type " << c.m_iType << (ascending ? " ascending" : " descending");
        }
    }
}

TEST(ColumnSort, TextsCompareAsUnsignedBytes)
{
    SRows rows;
    // Byte 0xE9 compares above 'z', and 'Z' below 'z', so the order is Zebra, zebra, then the
    // third row.
    rows.Add({Text("\xe9t\xe9")}, Tag(1)); // a byte above 127 sorts after ASCII
    rows.Add({Text("zebra")}, Tag(2));
    rows.Add({Text("Zebra")}, Tag(3));
    rows.Link();
    QorSortRows(rows.m_vRows, 0, 0, true);
    EXPECT_EQ(rows.Order(), (std::vector<intptr_t>{3, 2, 1}));
}

// A list whose rows are vectors of texts, with a tag telling them apart.
struct SFakeList {
    std::vector<std::vector<std::string>> m_vRows;
    std::vector<std::pair<int, int>> m_vExchanges;

    int Rows() const { return static_cast<int>(m_vRows.size()); }
    // The first row sets the column count; an empty list has none.
    int Columns() const { return m_vRows.empty() ? 0 : static_cast<int>(m_vRows[0].size()); }
    std::string Text(int row, int column) const { return m_vRows[row][column]; }
    void Exchange(int a, int b)
    {
        std::swap(m_vRows[a], m_vRows[b]);
        m_vExchanges.emplace_back(a, b);
    }
    std::vector<std::string> Column(int c) const
    {
        std::vector<std::string> out;
        for (const auto& row : m_vRows)
            out.push_back(row[c]);
        return out;
    }
};

SFakeList MakeList(const std::vector<std::string>& keys)
{
    SFakeList list;
    for (size_t i = 0; i < keys.size(); ++i)
        list.m_vRows.push_back({keys[i], std::to_string(i)});
    return list;
}

TEST(ColumnTextSort, SortsWithoutRegardToCaseAndKeepsRowsWhole)
{
    SFakeList list = MakeList({"pear", "Apple", "fig", "banana", "apple2", "Cherry"});
    ASSERT_TRUE(QorSortTextRows(list, 0, true, 0, -1));
    // "Apple" comes before "apple2" as its prefix, and case is ignored throughout.
    EXPECT_EQ(list.Column(0), (std::vector<std::string>{"Apple", "apple2", "banana", "Cherry", "fig", "pear"}));
    // Each row moved whole: the second column still names its original position.
    EXPECT_EQ(list.Column(1), (std::vector<std::string>{"1", "4", "3", "5", "2", "0"}));
    ASSERT_TRUE(QorSortTextRows(list, 0, false, 0, -1));
    EXPECT_EQ(list.Column(0), (std::vector<std::string>{"pear", "fig", "Cherry", "banana", "apple2", "Apple"}));
}

TEST(ColumnTextSort, ASecondSortChangesNothing)
{
    SFakeList list = MakeList({"d", "b", "e", "a", "c", "b", "a"});
    ASSERT_TRUE(QorSortTextRows(list, 0, true, 0, -1));
    std::vector<std::string> once = list.Column(0);
    list.m_vExchanges.clear();
    ASSERT_TRUE(QorSortTextRows(list, 0, true, 0, -1));
    EXPECT_EQ(list.Column(0), once);
    // An already sorted list, with duplicate keys, must need no exchange at all.
    EXPECT_TRUE(list.m_vExchanges.empty());
}

TEST(ColumnTextSort, SortsOnlyTheRange)
{
    SFakeList list = MakeList({"z", "c", "b", "a", "y"});
    // The bounds are inclusive: rows 1 to 3 are sorted while "z" and "y" stay put.
    ASSERT_TRUE(QorSortTextRows(list, 0, true, 1, 3));
    EXPECT_EQ(list.Column(0), (std::vector<std::string>{"z", "a", "b", "c", "y"}));
}

TEST(ColumnTextSort, RefusesBadColumnsAndRanges)
{
    struct SCase {
        int m_iColumn, m_iLow, m_iHigh;
    };
    // The cases are a column past the last, a negative column, a one-row range, a reversed range,
    // a negative low and a high past the last row; each must fail before any exchange.
    const SCase cases[] = {{2, 0, -1}, {-1, 0, -1}, {0, 2, 2}, {0, 3, 1}, {0, -1, 2}, {0, 0, 9}};
    for (const SCase& c : cases) {
        SFakeList list = MakeList({"c", "b", "a"});
        EXPECT_FALSE(QorSortTextRows(list, c.m_iColumn, true, c.m_iLow, c.m_iHigh))
            << c.m_iColumn << " " << c.m_iLow << " " << c.m_iHigh;
        EXPECT_TRUE(list.m_vExchanges.empty());
    }
    SFakeList empty;
    EXPECT_FALSE(QorSortTextRows(empty, 0, true, 0, -1));
}

TEST(ColumnTextSort, ManyRowsEndSorted)
{
    // A pseudo-random list with many equal keys, sorted both ways.
    std::vector<std::string> keys;
    uint32_t state = 12345;
    for (int i = 0; i < 2000; ++i) {
        // A fixed linear congruential step gives the same keys each run: a letter and a digit 0 to
        // 6, so only 182 keys among 2000 rows and many repeats.
        state = state * 1103515245u + 12345u;
        keys.push_back(std::string(1, static_cast<char>('a' + (state >> 16) % 26)) + std::to_string((state >> 8) % 7));
    }
    for (bool ascending : {true, false}) {
        SFakeList list = MakeList(keys);
        ASSERT_TRUE(QorSortTextRows(list, 0, ascending, 0, -1));
        for (int i = 1; i < list.Rows(); ++i) {
            // Each neighbouring pair is checked with the same case-insensitive comparison the sort
            // uses.
            int c = QorCompareTextNoCase(list.Text(i - 1, 0), list.Text(i, 0));
            ASSERT_TRUE(ascending ? c <= 0 : c >= 0) << i;
        }
    }
}

} // namespace
