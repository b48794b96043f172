// The report list and its header under the virtual X server: items and
// sub-items, notifications to the parent, selection by mouse and keys, label
// editing, sorting, scrolling, hit tests and the custom-draw stages.
#include "MfcServerWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The parent: records the list's notifications and answers custom draw.
class CListParent : public CWnd {
public:
    // Every notification code the parent receives, in arrival order; Count tallies one code from
    // it.
    std::vector<UINT> m_Codes;
    // A copy of each LVN_ITEMCHANGED payload, so a test can read the latest change after the
    // notification has returned.
    std::vector<NMLISTVIEW> m_Changes;
    int m_nColumnClicked = -1;
    // Starts at -2 rather than -1, because the list reports -1 for a click on no item; this lets a
    // test tell "no click yet" apart from "a click below the rows".
    int m_nClickItem = -2;
    int m_nClickSubItem = -2;
    std::string m_sEnded = "<none>";
    // The answer given to LVN_ENDLABELEDITA; TRUE lets the list keep the typed text.
    BOOL m_bAcceptEdit = TRUE;
    // Custom draw: the item whose background turns red, -1 for none.
    int m_nRedItem = -1;
    // Draw stages in the order the list sends them; a test clears it before forcing a repaint.
    std::vector<DWORD> m_Stages;

    // Linear scan of m_Codes; returns 0 for a code never seen.
    int Count(UINT code) const
    {
        int count = 0;
        for (UINT seen : m_Codes)
            count += seen == code;
        return count;
    }

protected:
    // Logs every code, then copies the details each test needs. It answers the end of label
    // editing and the two custom-draw stages itself by returning TRUE with *result set. Everything
    // else goes to CWnd::OnNotify and gets its default answer.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        // Every notification begins with an NMHDR, so the code can be read before the payload's
        // real type is known.
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        m_Codes.push_back(header->code);
        switch (header->code) {
        case LVN_ITEMCHANGED:
            m_Changes.push_back(*reinterpret_cast<NMLISTVIEW*>(lParam));
            break;
        case LVN_COLUMNCLICK:
            m_nColumnClicked = reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem;
            break;
        case NM_CLICK:
            m_nClickItem = reinterpret_cast<NMITEMACTIVATE*>(lParam)->iItem;
            m_nClickSubItem = reinterpret_cast<NMITEMACTIVATE*>(lParam)->iSubItem;
            break;
        case LVN_ENDLABELEDITA: {
            auto* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
            // A null pszText is how the list reports Escape, as opposed to text that is empty.
            m_sEnded = info->item.pszText ? info->item.pszText : "<cancelled>";
            *result = m_bAcceptEdit;
            return TRUE;
        }
        case NM_CUSTOMDRAW: {
            auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
            m_Stages.push_back(draw->nmcd.dwDrawStage);
            // At prepaint the parent asks for per-item notifications only while a red item is
            // wanted. With CDRF_DODEFAULT no CDDS_ITEMPREPAINT stages follow.
            if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
                *result = m_nRedItem >= 0 ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
                return TRUE;
            }
            if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
                // dwItemSpec holds the row index, so it compares directly with m_nRedItem.
                if (static_cast<int>(draw->nmcd.dwItemSpec) == m_nRedItem)
                    draw->clrTextBk = RGB(255, 0, 0);
                *result = CDRF_DODEFAULT;
                return TRUE;
            }
            // Other stages, such as post-paint, fall through to the default handling.
            break;
        }
        default:
            break;
        }
        return CWnd::OnNotify(wParam, lParam, result);
    }
};

// SetUp shows the parent and waits for the server to map it. Each test then calls MakeList.
// TearDown destroys the list before its parent.
class CListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The watcher is built with the parent's title before CreateEx and is asked afterwards to
        // wait until the server shows that window.
        CServerWindow server("list parent");
        ASSERT_TRUE(m_Parent.CreateEx(0, nullptr, "list parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 420, 320,
                                      nullptr, nullptr))
            << "a display is needed";
        // Clicks and keys reach the list only once the server shows its
        // parent and gives it the keys; the toolkit has it shown earlier.
        ASSERT_TRUE(server.WaitShown(true)) << server.Seen();
    }
    void TearDown() override
    {
        // Guarded so that a test that failed before MakeList can still be torn down.
        if (m_List.m_hWnd)
            m_List.DestroyWindow();
        if (m_Parent.m_hWnd)
            m_Parent.DestroyWindow();
    }
    // A report list of rows "row N" with sub-items "N-1", "N-2".
    void MakeList(DWORD style, int rows, DWORD exStyle = LVS_EX_FULLROWSELECT)
    {
        // LVS_REPORT is always set; each test adds its own style bits, such as LVS_EDITLABELS or
        // LVS_SINGLESEL.
        ASSERT_TRUE(m_List.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | style,
                                  CRect(10, 10, 390, 260), &m_Parent, 500));
        // Full-row selection is the default; the hit-test case passes 0 to see the behaviour
        // without it.
        m_List.SetExtendedStyle(exStyle);
        // Widths 120, 100 and 100 put the columns at x 0–120, 120–220 and 220–320; the hit tests
        // and the divider drag rely on these numbers.
        m_List.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
        m_List.InsertColumn(1, "Value", LVCFMT_RIGHT, 100);
        m_List.InsertColumn(2, "Note", LVCFMT_LEFT, 100);
        for (int n = 0; n < rows; ++n) {
            // The returned index is used rather than n, in case the list placed the row elsewhere.
            int at = m_List.InsertItem(n, ("row " + std::to_string(n)).c_str());
            m_List.SetItemText(at, 1, (std::to_string(n) + "-1").c_str());
            m_List.SetItemText(at, 2, (std::to_string(n) + "-2").c_str());
            // The item data is the original row number. Descending and the LVFI_PARAM search
            // depend on it.
            m_List.SetItemData(at, static_cast<DWORD_PTR>(n));
        }
        m_List.UpdateWindow();
        // Made while its parent is shown: clicks reach it once the screen shows it.
        std::string seen;
        // seen collects what was observed, so a failure message can show it.
        ASSERT_TRUE(WaitPictureOnScreen(m_List.m_hWnd, &seen)) << seen;
    }
    // The middle of a row's cell in the list's client coordinates.
    CPoint CellPoint(int item, int subItem)
    {
        CRect rect;
        m_List.GetSubItemRect(item, subItem, LVIR_BOUNDS, rect);
        // For sub-item 0, LVIR_BOUNDS gives the whole row, so the rectangle is cut to column 0's
        // width. The 120-pixel column then gives a centre 60 pixels in.
        if (subItem == 0)
            rect.right = rect.left + m_List.GetColumnWidth(0);
        return rect.CenterPoint();
    }
    // Follows the POSITION chain of selected items, which yields them in ascending index order.
    std::vector<int> Selected()
    {
        std::vector<int> items;
        POSITION position = m_List.GetFirstSelectedItemPosition();
        while (position)
            items.push_back(m_List.GetNextSelectedItem(position));
        return items;
    }
    CListParent m_Parent;
    CListCtrl m_List;
};

TEST_F(CListViewTest, ItemsKeepTheirSubItemsAndTellTheParent)
{
    MakeList(0, 3);
    EXPECT_EQ(m_List.GetItemCount(), 3);
    // One LVN_INSERTITEM for each of the three rows.
    EXPECT_EQ(m_Parent.Count(LVN_INSERTITEM), 3);
    EXPECT_STREQ(m_List.GetItemText(1, 0), "row 1");
    EXPECT_STREQ(m_List.GetItemText(2, 2), "2-2");
    // The list has three columns, so column 7 was never set.
    EXPECT_STREQ(m_List.GetItemText(1, 7), "") << "a sub-item never set is empty";
    EXPECT_EQ(m_List.GetItemData(2), 2u);
    // Inserting in the middle moves the later rows down.
    EXPECT_EQ(m_List.InsertItem(1, "inserted"), 1);
    EXPECT_STREQ(m_List.GetItemText(2, 0), "row 1");
    // Long enough to check that text larger than a small read buffer comes back whole.
    std::string longText(300, 'x');
    m_List.SetItemText(0, 1, longText.c_str());
    EXPECT_EQ(std::string(m_List.GetItemText(0, 1)), longText) << "texts longer than one buffer come back whole";
    EXPECT_TRUE(m_List.DeleteItem(1));
    EXPECT_EQ(m_Parent.Count(LVN_DELETEITEM), 1);
    // After the delete above there are three rows again, so index 7 is past the end.
    EXPECT_FALSE(m_List.DeleteItem(7)) << "an index past the end changes nothing";
    EXPECT_EQ(m_List.GetItemCount(), 3);
    EXPECT_TRUE(m_List.DeleteAllItems());
    EXPECT_EQ(m_List.GetItemCount(), 0);
    EXPECT_EQ(m_Parent.Count(LVN_DELETEALLITEMS), 1);
    // Four in total: one from the single DeleteItem and three from DeleteAllItems. The parent lets
    // LVN_DELETEALLITEMS fall to the default answer, so per-item notifications still follow.
    EXPECT_EQ(m_Parent.Count(LVN_DELETEITEM), 4) << "a parent that answers 0 hears of each item";
}

TEST_F(CListViewTest, ColumnsAndTheirWidths)
{
    MakeList(0, 3);
    CHeaderCtrl* header = m_List.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetItemCount(), 3);
    LVCOLUMNA column{};
    char text[32] = {};
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
    column.pszText = text;
    // The buffer size goes in cchTextMax so the column name is copied into text.
    column.cchTextMax = sizeof(text);
    ASSERT_TRUE(m_List.GetColumn(1, &column));
    EXPECT_STREQ(text, "Value");
    // Only the justification bits are compared; fmt may carry other flags.
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
    EXPECT_EQ(column.cx, 100);
    m_List.SetItemText(2, 2, "a much longer note than the others");
    ASSERT_TRUE(m_List.SetColumnWidth(2, LVSCW_AUTOSIZE));
    // Autosizing gives the widest text plus a 12-pixel margin.
    EXPECT_EQ(m_List.GetColumnWidth(2), m_List.GetStringWidth("a much longer note than the others") + 12);
    EXPECT_GT(m_List.GetStringWidth("wider text"), m_List.GetStringWidth("text"));
    // Column 2 is shown first, column 0 second and column 1 third, so column 1 starts after
    // width(2) plus 120.
    int order[3] = {2, 0, 1};
    ASSERT_TRUE(m_List.SetColumnOrderArray(3, order));
    CRect cell;
    ASSERT_TRUE(m_List.GetSubItemRect(0, 1, LVIR_BOUNDS, cell));
    EXPECT_EQ(cell.left, m_List.GetColumnWidth(2) + 120) << "column 1 is shown third";
    // Repeats 0 and leaves out 2.
    int bad[3] = {0, 0, 1};
    EXPECT_FALSE(m_List.SetColumnOrderArray(3, bad)) << "an order that is no permutation is refused";
    // Only columns 0 to 2 exist.
    EXPECT_FALSE(m_List.DeleteColumn(5));
}

TEST_F(CListViewTest, HitTestsNameTheCellUnderAPoint)
{
    // Extended style 0 turns off full-row selection, which changes what HitTest reports outside
    // column 0.
    MakeList(0, 3, 0);
    CRect row;
    ASSERT_TRUE(m_List.GetItemRect(1, &row, LVIR_BOUNDS));
    struct SCase {
        CPoint m_Point;
        bool m_bSubItems;
        int m_nItem;
        int m_nSubItem;
    } cases[] = {
        {CPoint(30, row.CenterPoint().y), false, 1, 0},
        {CPoint(120 + 50, row.CenterPoint().y), false, -1, -1}, // other columns need full-row selection
        {CPoint(120 + 50, row.CenterPoint().y), true, 1, 1},
        {CPoint(340, row.CenterPoint().y), true, -1, -1},        // right of the last column
        {CPoint(30, row.bottom + 3 * row.Height()), false, -1, -1}, // below the last row
    };
    for (const SCase& test : cases) {
        LVHITTESTINFO info{};
        info.pt = test.m_Point;
        int item = test.m_bSubItems ? m_List.SubItemHitTest(&info) : m_List.HitTest(&info);
        EXPECT_EQ(item, test.m_nItem) << test.m_Point.x << "," << test.m_Point.y;
        // iSubItem is checked only on a hit.
        if (test.m_nItem >= 0) {
            EXPECT_EQ(info.iSubItem, test.m_nSubItem);
        }
    }
    m_List.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // With full-row selection, the point in column 1 that missed above now finds row 1.
    EXPECT_EQ(m_List.HitTest(CPoint(120 + 50, row.CenterPoint().y)), 1);
}

TEST_F(CListViewTest, ClicksSelectWithShiftAndCtrlAndReachTheParent)
{
    MakeList(0, 6);
    // A plain click on row 1, column 1 selects it, focuses it and sets the anchor for Shift.
    ASSERT_TRUE(ClickAt(m_List.m_hWnd, CellPoint(1, 1).x, CellPoint(1, 1).y));
    ASSERT_TRUE(PumpUntil([&] { return m_Parent.m_nClickItem == 1; }));
    EXPECT_EQ(m_Parent.m_nClickSubItem, 1);
    EXPECT_EQ(Selected(), std::vector<int>({1}));
    EXPECT_EQ(m_List.GetNextItem(-1, LVNI_FOCUSED), 1);
    ASSERT_FALSE(m_Parent.m_Changes.empty());
    // The change came from a state change, not from text or data.
    EXPECT_EQ(m_Parent.m_Changes.back().uChanged, LVIF_STATE);

    // Shift extends from the anchor at row 1 to row 3.
    ASSERT_TRUE(ClickAt(m_List.m_hWnd, CellPoint(3, 0).x, CellPoint(3, 0).y, "shift"));
    ASSERT_TRUE(PumpUntil([&] { return Selected().size() == 3; }));
    EXPECT_EQ(Selected(), std::vector<int>({1, 2, 3})) << "Shift selects from the mark";

    // Ctrl toggles row 2 alone and leaves rows 1 and 3 selected.
    ASSERT_TRUE(ClickAt(m_List.m_hWnd, CellPoint(2, 0).x, CellPoint(2, 0).y, "ctrl"));
    ASSERT_TRUE(PumpUntil([&] { return Selected().size() == 2; }));
    EXPECT_EQ(Selected(), std::vector<int>({1, 3})) << "Ctrl takes one item out";

    // Clicking below the rows clears the selection and reports no item.
    m_Parent.m_nClickItem = -2;
    // A point in client coordinates below the sixth row.
    ASSERT_TRUE(ClickAt(m_List.m_hWnd, 40, 200));
    ASSERT_TRUE(PumpUntil([&] { return m_Parent.m_nClickItem == -1; }));
    EXPECT_TRUE(Selected().empty());
}

TEST_F(CListViewTest, HeaderClicksBecomeColumnClicks)
{
    MakeList(0, 2);
    CRect item;
    // The header rectangle is in the header's own client coordinates, which is why the click
    // targets the header window.
    ASSERT_TRUE(m_List.GetHeaderCtrl()->GetItemRect(1, &item));
    ASSERT_TRUE(ClickAt(m_List.GetHeaderCtrl()->m_hWnd, item.CenterPoint().x, item.CenterPoint().y));
    ASSERT_TRUE(PumpUntil([&] { return m_Parent.m_nColumnClicked == 1; }));
}

TEST_F(CListViewTest, DraggingADividerResizesTheColumn)
{
    MakeList(0, 2);
    HWND header = m_List.GetHeaderCtrl()->m_hWnd;
    CRect item;
    ASSERT_TRUE(m_List.GetHeaderCtrl()->GetItemRect(0, &item));
    // The right edge of column 0's header item is the divider, converted to screen coordinates for
    // xdotool.
    POINT from{item.right, item.CenterPoint().y};
    ClientToScreen(header, &from);
    ASSERT_TRUE(XdoTool("mousemove " + std::to_string(from.x) + " " + std::to_string(from.y) + " mousedown 1"));
    // Pumps for 50 ms so the header handles the press before the pointer moves.
    PumpFor(50);
    ASSERT_TRUE(XdoTool("mousemove " + std::to_string(from.x + 40) + " " + std::to_string(from.y) + " mouseup 1"));
    ASSERT_TRUE(PumpUntil([&] { return m_Parent.Count(HDN_ENDTRACKA) > 0; }));
    // 120 plus the 40-pixel drag gives 160.
    EXPECT_EQ(m_List.GetColumnWidth(0), 160);
    CRect cell;
    m_List.GetSubItemRect(0, 1, LVIR_BOUNDS, cell);
    EXPECT_EQ(cell.left, 160) << "the rows follow the header";
}

TEST_F(CListViewTest, KeysMoveTheSelectionAndF2EditsTheLabel)
{
    // LVS_EDITLABELS is what lets F2 and EditLabel open an editor.
    MakeList(LVS_EDITLABELS, 4);
    // Keys go where the pointer's click put the focus.
    ASSERT_TRUE(ClickAt(m_List.m_hWnd, CellPoint(0, 1).x, CellPoint(0, 1).y));
    ASSERT_TRUE(PumpUntil([&] { return Selected() == std::vector<int>({0}); }));
    // From row 0, two Down presses move the selection to row 2.
    ASSERT_TRUE(XdoTool("key Down Down"));
    ASSERT_TRUE(PumpUntil([&] { return Selected() == std::vector<int>({2}); }));

    ASSERT_TRUE(XdoTool("key F2"));
    ASSERT_TRUE(PumpUntil([&] { return m_List.GetEditControl() != nullptr; }));
    CString text;
    m_List.GetEditControl()->GetWindowText(text);
    EXPECT_STREQ(text, "row 2");
    ASSERT_TRUE(XdoTool("type renamed"));
    ASSERT_TRUE(XdoTool("key Return"));
    ASSERT_TRUE(PumpUntil([&] { return m_Parent.m_sEnded != "<none>"; }));
    // Typing replaced the selected text; otherwise the result would have started with "row 2".
    EXPECT_EQ(m_Parent.m_sEnded, "renamed") << "the editor starts with its text selected";
    EXPECT_STREQ(m_List.GetItemText(2, 0), "renamed");
    // Once editing ends, the list no longer has an editor.
    EXPECT_EQ(m_List.GetEditControl(), nullptr);

    // Escape cancels: the parent hears of no text and the item keeps its own.
    m_Parent.m_sEnded = "<none>";
    // Opens the editor directly on row 1, without keys.
    ASSERT_NE(m_List.EditLabel(1), nullptr);
    ASSERT_TRUE(XdoTool("type other"));
    ASSERT_TRUE(XdoTool("key Escape"));
    ASSERT_TRUE(PumpUntil([&] { return m_Parent.m_sEnded != "<none>"; }));
    EXPECT_EQ(m_Parent.m_sEnded, "<cancelled>");
    EXPECT_STREQ(m_List.GetItemText(1, 0), "row 1");
}

// Compares item data, which here are the original row numbers 0–4; b − a puts larger numbers first
// and cannot overflow.
int CALLBACK Descending(LPARAM a, LPARAM b, LPARAM)
{
    return static_cast<int>(b - a);
}

TEST_F(CListViewTest, SortingMovesRowsWithTheirStateAndSubItems)
{
    MakeList(0, 5);
    // Set before sorting so that the test shows the state moves with the row.
    m_List.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_TRUE(m_List.SortItems(&Descending, 0));
    EXPECT_STREQ(m_List.GetItemText(0, 0), "row 4");
    EXPECT_STREQ(m_List.GetItemText(0, 2), "4-2");
    // In descending order the data run 4,3,2,1,0, so row 1 ends up at index 3.
    EXPECT_EQ(Selected(), std::vector<int>({3})) << "row 1 is now fourth and still selected";
}

TEST_F(CListViewTest, ScrollingKeepsAnItemInView)
{
    MakeList(0, 100);
    int perPage = m_List.GetCountPerPage();
    ASSERT_GT(perPage, 3);
    ASSERT_LT(perPage, 100);
    // FALSE asks for the row to be fully visible. The list scrolls just far enough that row 80
    // becomes the last row on the page; with perPage 10 the top would be 71.
    ASSERT_TRUE(m_List.EnsureVisible(80, FALSE));
    EXPECT_EQ(m_List.GetTopIndex(), 80 - perPage + 1);
    CRect row, client;
    m_List.GetItemRect(80, &row, LVIR_BOUNDS);
    m_List.GetClientRect(&client);
    EXPECT_LE(row.bottom, client.bottom);
    // In report view the vertical scroll position counts rows, so it equals the top index.
    EXPECT_EQ(m_List.GetScrollPos(SB_VERT), m_List.GetTopIndex());
    // A negative pixel amount scrolls toward the start by three row heights, so the top index
    // moves back by 3.
    m_List.Scroll(CSize(0, -3 * row.Height()));
    EXPECT_EQ(m_List.GetTopIndex(), 80 - perPage + 1 - 3);
    m_List.Scroll(CSize(0, -100000));
    EXPECT_EQ(m_List.GetTopIndex(), 0) << "scrolling stops at the first row";
    // The wheel scrolls three rows a notch.
    POINT centre = CellPoint(1, 0);
    ClientToScreen(m_List.m_hWnd, &centre);
    // Button 5 is one wheel notch downward from the top, so the top index goes from 0 to 3.
    ASSERT_TRUE(XdoTool("mousemove " + std::to_string(centre.x) + " " + std::to_string(centre.y) + " click 5"));
    ASSERT_TRUE(PumpUntil([&] { return m_List.GetTopIndex() == 3; }));
}

TEST_F(CListViewTest, CustomDrawStagesAndColoursReachThePicture)
{
    MakeList(0, 3);
    m_Parent.m_nRedItem = 1;
    // Cleared so that only the stages of the forced repaint are counted; UpdateWindow paints right
    // away.
    m_Parent.m_Stages.clear();
    m_List.Invalidate();
    m_List.UpdateWindow();
    ASSERT_FALSE(m_Parent.m_Stages.empty());
    EXPECT_EQ(m_Parent.m_Stages.front(), CDDS_PREPAINT);
    int itemStages = 0;
    for (DWORD stage : m_Parent.m_Stages)
        itemStages += stage == CDDS_ITEMPREPAINT;
    // All three rows fit on the page, so each gets one item stage.
    EXPECT_EQ(itemStages, 3) << "one item stage per shown row";
    CClientDC dc(&m_List);
    CPoint inRed = CellPoint(1, 2);
    CPoint inPlain = CellPoint(0, 2);
    // Read 40 pixels right of the cell centre, still inside column 2's 100 pixels. The red text
    // background fills the row's cells there.
    EXPECT_EQ(dc.GetPixel(inRed.x + 40, inRed.y), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(inPlain.x + 40, inPlain.y), GetSysColor(COLOR_WINDOW));
    // What the screen shows is the same picture, once the toolkit has put it there.
    POINT screen{inRed.x + 40, inRed.y};
    ClientToScreen(m_List.m_hWnd, &screen);
    unsigned long shown = 0;
    // ScreenPixel returns 0xRRGGBB, so red is 0xFF0000. The value is kept for the failure message.
    EXPECT_TRUE(PumpUntil([&] { return (shown = ScreenPixel(screen.x, screen.y)) == 0xFF0000ul; }))
        << "the screen shows " << std::hex << shown;
}

TEST_F(CListViewTest, SingleSelectionKeepsOneItem)
{
    MakeList(LVS_SINGLESEL, 4);
    m_List.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // Under LVS_SINGLESEL, selecting row 2 clears row 0.
    m_List.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(Selected(), std::vector<int>({2}));
    EXPECT_EQ(m_List.GetSelectedCount(), 1u);
    LVFINDINFOA find{};
    find.flags = LVFI_STRING;
    // Upper case on purpose; the match is still found.
    find.psz = "ROW 3";
    EXPECT_EQ(m_List.FindItem(&find), 3) << "exact search ignores case";
    find.flags = LVFI_PARAM;
    // Searches by item data; data 2 belongs to row 2.
    find.lParam = 2;
    EXPECT_EQ(m_List.FindItem(&find), 2);
}

} // namespace
