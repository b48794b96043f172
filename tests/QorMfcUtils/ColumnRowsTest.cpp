// The column list's stored rows: the row-size check, ownership, the
// heading sort's alternating direction, and exchanges kept in step.
#include "ColumnLogic.h"
#include "ColumnRows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

UItem Text(const char* text)
{
    UItem cell;
    std::memset(&cell, 0, sizeof(cell));
    std::strncpy(cell.m_szText, text, sizeof(cell.m_szText) - 1);
    return cell;
}

UItem Int(int value)
{
    UItem cell;
    std::memset(&cell, 0, sizeof(cell));
    cell.m_iValue = value;
    return cell;
}

std::vector<SQorColumnInfo> TwoColumns()
{
    SQorColumnInfo name;
    name.m_sHeading = "Name";
    SQorColumnInfo count;
    count.m_sHeading = "Count";
    count.m_iType = SQorColumnInfo::INT;
    std::strcpy(count.m_szFormat, "%d");
    return {name, count};
}

std::vector<std::string> Names(const CQorColumnRows& rows)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < rows.Count(); ++i)
        names.push_back(QorCellText((*rows.Row(i).m_pItems)[0]));
    return names;
}

TEST(ColumnRows, RowsOfTheWrongSizeAreRefused)
{
    CQorColumnRows rows;
    rows.SetColumns(TwoColumns());
    EXPECT_FALSE(rows.AddRow({Text("a")}, false, nullptr));
    EXPECT_FALSE(rows.AddRow({Text("a"), Int(1), Int(2)}, false, nullptr));
    EXPECT_EQ(rows.Count(), 0u);
    std::vector<UItem> cells = {Text("a"), Int(1)};
    ASSERT_TRUE(rows.AddRow(cells, true, &cells));
    // The control keeps its own copy.
    std::strcpy(cells[0].m_szText, "changed");
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(rows.Row(0).m_bSelected);
    EXPECT_EQ(rows.Row(0).m_pData, &cells);
    rows.Clear();
    EXPECT_EQ(rows.Count(), 0u);
}

TEST(ColumnRows, HeadingSortsAlternateAndKeepSelection)
{
    CQorColumnRows rows;
    rows.SetColumns(TwoColumns());
    rows.AddRow({Text("b"), Int(2)}, false, nullptr);
    rows.AddRow({Text("c"), Int(1)}, true, nullptr);
    rows.AddRow({Text("a"), Int(3)}, false, nullptr);
    ASSERT_TRUE(rows.SortItems(0));
    std::vector<std::string> first = Names(rows);
    ASSERT_TRUE(rows.SortItems(0));
    std::vector<std::string> second = Names(rows);
    const std::vector<std::string> up = {"a", "b", "c"}, down = {"c", "b", "a"};
    EXPECT_TRUE((first == up && second == down) || (first == down && second == up));
    for (size_t i = 0; i < rows.Count(); ++i)
        EXPECT_EQ(rows.Row(i).m_bSelected, Names(rows)[i] == "c");
    // The int column goes the other way of the last sort too.
    ASSERT_TRUE(rows.SortItems(1));
    // Counts a 3, b 2, c 1: ascending by count is c, b, a.
    EXPECT_EQ(Names(rows), second == up ? up : down);
}

TEST(ColumnRows, FewerThanTwoRowsOrNoSuchColumnLeaveTheDirection)
{
    CQorColumnRows rows;
    rows.SetColumns(TwoColumns());
    rows.AddRow({Text("x"), Int(1)}, false, nullptr);
    EXPECT_FALSE(rows.SortItems(0));
    rows.AddRow({Text("y"), Int(2)}, false, nullptr);
    EXPECT_FALSE(rows.SortItems(5));
    EXPECT_FALSE(rows.SortItems(-1));

    // Two sorts in a row still alternate: the refused ones did not flip the flag.
    CQorColumnRows other;
    other.SetColumns(TwoColumns());
    other.AddRow({Text("p"), Int(1)}, false, nullptr);
    other.AddRow({Text("q"), Int(2)}, false, nullptr);
    other.SortItems(0);
    std::vector<std::string> first = Names(other);
    rows.SortItems(0); // another control shares the direction
    other.SortItems(0);
    EXPECT_EQ(Names(other), first);
}

// The list's own text sort, with the exchanges applied to the stored rows,
// leaves list item i and stored row i the same row.
struct SListOverRows {
    CQorColumnRows& m_Rows;
    std::vector<std::vector<std::string>> m_vItems;
    int Rows() const { return static_cast<int>(m_vItems.size()); }
    int Columns() const { return 2; }
    std::string Text(int r, int c) const { return m_vItems[r][c]; }
    void Exchange(int a, int b)
    {
        std::swap(m_vItems[a], m_vItems[b]);
        m_Rows.Exchange(a, b);
    }
};

TEST(ColumnRows, ListExchangesKeepStoredRowsInStep)
{
    CQorColumnRows rows;
    rows.SetColumns(TwoColumns());
    SListOverRows list{rows, {}};
    for (const char* name : {"delta", "Alpha", "charlie", "bravo"}) {
        rows.AddRow({Text(name), Int(0)}, std::string(name) == "charlie", nullptr);
        list.m_vItems.push_back({name, "0"});
    }
    ASSERT_TRUE(QorSortTextRows(list, 0, true, 0, -1));
    for (int i = 0; i < list.Rows(); ++i) {
        EXPECT_EQ(Names(rows)[i], list.Text(i, 0));
        EXPECT_EQ(rows.Row(i).m_bSelected, list.Text(i, 0) == "charlie");
    }
    rows.Exchange(0, 99); // ignored
}

} // namespace
