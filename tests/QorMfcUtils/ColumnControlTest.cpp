// The column list and the report-list routines on the layer's report list
// under the virtual X server: typed columns and rows, the row-size refusal,
// heading sorts that keep selections, the text sort keeping stored rows in
// step, the current column and F2, placing an editor, auto sizing, and the
// routines on a plain list.
#include "ColumnControl.h"
#include "ColumnLogic.h"
#include "ListHelpers.h"
#include "MfcTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// These ids must match the ids the template and its items carry below.
enum { IDD_LIST = 19600, IDC_COLUMNS = 19601, IDC_PLAIN = 19602 };

// The second list is only 80 units wide, so its third column (added later) starts beyond the
// visible area.
const SQorDialogItem g_Items[] = {
    {IDC_COLUMNS, "SysListView32", "", LVS_REPORT | WS_TABSTOP | WS_BORDER, 5, 5, 200, 90},
    {IDC_PLAIN, "SysListView32", "", LVS_REPORT | WS_TABSTOP | WS_BORDER, 5, 100, 80, 60},
};
const SQorDialogTemplate g_List = {IDD_LIST, "Columns", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 220, 170,
                                   "MS Sans Serif", 8, g_Items, 2};
const SQorDialogTemplate* const g_Dialogs[] = {&g_List};

// The function-local static registers the resources on the first call only, though SetUp calls
// this before every test.
void RegisterModule()
{
    static HINSTANCE s_Module = [] {
        SQorResourceModule module;
        module.m_pszName = "columns-test";
        module.m_ppDialogs = g_Dialogs;
        module.m_nDialogs = 1;
        return QorRegisterResources(module);
    }();
    (void)s_Module;
}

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

class CListDialog : public CDialog {
public:
    CListDialog() : CDialog(IDD_LIST) {}
    CColumnControl m_Columns;
    CListCtrl m_Plain;
    // Each edit request is stored here as a copy of the notification the list sent.
    std::vector<NMLVDISPINFOA> m_vEdits;
    std::vector<std::string> m_vEditTexts;

protected:
    // MFC calls this from the base OnInitDialog, which subclasses both lists by id before SetUp
    // uses them.
    void DoDataExchange(CDataExchange* exchange) override
    {
        DDX_Control(exchange, IDC_COLUMNS, m_Columns);
        DDX_Control(exchange, IDC_PLAIN, m_Plain);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code == LVN_BEGINLABELEDIT) {
            NMLVDISPINFOA* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
            m_vEdits.push_back(*info);
            // The text pointer is good only while the notification is handled, so its text is
            // copied now; a null pointer is kept as an empty string.
            m_vEditTexts.push_back(info->item.pszText != nullptr ? info->item.pszText : "");
        }
        return CDialog::OnNotify(wParam, lParam, result);
    }
};

class ColumnControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterModule();
        ASSERT_TRUE(m_Dialog.Create(IDD_LIST)) << "gui tests run under Xvfb";
        PumpFor(20);
        // Column 0 keeps its default type and alignment; the Size column shows floats with two
        // decimals on the right, Count shows integers in the centre.
        std::vector<SQorColumnInfo> columns(3);
        columns[0].m_sHeading = "Name";
        columns[1].m_sHeading = "Size";
        columns[1].m_iType = SQorColumnInfo::FLOAT;
        columns[1].m_iAlign = SQorColumnInfo::RIGHT;
        std::strcpy(columns[1].m_szFormat, "%.2f");
        columns[2].m_sHeading = "Count";
        columns[2].m_iType = SQorColumnInfo::INT;
        columns[2].m_iAlign = SQorColumnInfo::CENTER;
        std::strcpy(columns[2].m_szFormat, "%d");
        m_Dialog.m_Columns.SetColumnHeadings(columns);
    }
    void TearDown() override { m_Dialog.DestroyWindow(); }

    void AddRows()
    {
        // The mixed case of the names tests case-insensitive sorting; row i gets Size 1.5 * i,
        // Count 10 - i and the nonzero tag i + 1 as its data.
        const char* names[] = {"delta", "Alpha", "charlie", "bravo"};
        for (int i = 0; i < 4; ++i) {
            std::vector<UItem> cells = {Text(names[i]), Float(1.5f * i), Int(10 - i)};
            m_Dialog.m_Columns.AddRow(cells, false, reinterpret_cast<void*>(static_cast<intptr_t>(i + 1)));
        }
    }
    std::vector<std::string> Column(int c)
    {
        std::vector<std::string> out;
        for (int i = 0; i < m_Dialog.m_Columns.GetItemCount(); ++i)
            out.push_back(m_Dialog.m_Columns.GetItemText(i, c).GetString());
        return out;
    }
    // This builds the notification the list sends for a heading click and sends it to the dialog,
    // so a sort runs without a real mouse.
    void ClickHeading(int column)
    {
        NMLISTVIEW note = {};
        note.hdr.hwndFrom = m_Dialog.m_Columns.m_hWnd;
        note.hdr.idFrom = IDC_COLUMNS;
        note.hdr.code = LVN_COLUMNCLICK;
        note.iItem = -1;
        note.iSubItem = column;
        m_Dialog.SendMessage(WM_NOTIFY, IDC_COLUMNS, reinterpret_cast<LPARAM>(&note));
    }
    void Key(UINT key)
    {
        MSG msg = {};
        msg.hwnd = m_Dialog.m_Columns.m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        // The list's PreTranslateMessage gets the key first; only when it does not consume it is
        // WM_KEYDOWN sent, with a repeat count of 1 in lParam.
        if (!m_Dialog.m_Columns.PreTranslateMessage(&msg))
            m_Dialog.m_Columns.SendMessage(WM_KEYDOWN, key, 1);
    }
    // Whether the stored row i is the row list item i shows (by its name).
    void ExpectInStep()
    {
        CColumnControl& list = m_Dialog.m_Columns;
        // After any sort, the stored rows must match the shown items both in count and, checked by
        // first-cell text, in order.
        ASSERT_EQ(list.GetRowCount(), static_cast<size_t>(list.GetItemCount()));
        for (int i = 0; i < list.GetItemCount(); ++i)
            EXPECT_EQ(QorCellText((*list.GetRow(static_cast<size_t>(i)).m_pItems)[0]),
                      std::string(list.GetItemText(i, 0).GetString()))
                << i;
    }

    CListDialog m_Dialog;
};

TEST_F(ColumnControlTest, TypedCellsAreFormattedAndWrongRowsRefused)
{
    // The recorder collects the texts of the message boxes raised while it exists, so the refusal
    // can be checked without a modal box.
    CRecordedBoxes boxes;
    AddRows();
    // Sizes 0, 1.5, 3 and 4.5 through %.2f give the strings below, and counts run 10 down to 7.
    EXPECT_EQ(Column(1), (std::vector<std::string>{"0.00", "1.50", "3.00", "4.50"}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"10", "9", "8", "7"}));
    std::vector<UItem> shortRow = {Text("x"), Float(1)};
    // A row of two cells against three columns is refused: the item count stays 4 and exactly one
    // message box names the reason.
    m_Dialog.m_Columns.AddRow(shortRow, false, nullptr);
    EXPECT_EQ(m_Dialog.m_Columns.GetItemCount(), 4);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].find("Row size is not equal to column size"), std::string::npos);
    // Alignment and the initial width of twice the heading.
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH;
    ASSERT_TRUE(m_Dialog.m_Columns.GetColumn(1, &column));
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
    // A new column starts twice as wide as its heading text.
    EXPECT_EQ(column.cx, 2 * m_Dialog.m_Columns.GetStringWidth("Size"));
}

TEST_F(ColumnControlTest, HeadingClicksSortBothWaysAndKeepTheSelection)
{
    AddRows();
    // Row 2 holds "charlie" after AddRows.
    m_Dialog.m_Columns.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED); // "charlie"
    ClickHeading(0);
    std::vector<std::string> first = Column(0);
    ClickHeading(0);
    std::vector<std::string> second = Column(0);
    const std::vector<std::string> up = {"Alpha", "bravo", "charlie", "delta"};
    const std::vector<std::string> down = {"delta", "charlie", "bravo", "Alpha"};
    // Either direction may come first, but the second click must reverse the first.
    EXPECT_TRUE((first == up && second == down) || (first == down && second == up));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((m_Dialog.m_Columns.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) != 0, second[i] == "charlie");
    ExpectInStep();
}

TEST_F(ColumnControlTest, TextSortKeepsStoredRowsInStepForLaterClicks)
{
    AddRows();
    // The case-insensitive text sort puts "Alpha" before "bravo" even though 'A' and 'b' differ in
    // case.
    ASSERT_TRUE(m_Dialog.m_Columns.SortTextItems(0, true));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"Alpha", "bravo", "charlie", "delta"}));
    ExpectInStep();
    // Select the row now shown first; a click must keep that row selected.
    m_Dialog.m_Columns.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // Clicking Count sorts by the stored rows, so this only keeps "Alpha" selected if
    // SortTextItems reordered the stored rows along with the shown items.
    ClickHeading(2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((m_Dialog.m_Columns.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) != 0,
                  std::string(m_Dialog.m_Columns.GetItemText(i, 0).GetString()) == "Alpha");
    ExpectInStep();
}

TEST_F(ColumnControlTest, CurrentColumnMovesWithLeftAndRightAndF2AsksToEdit)
{
    AddRows();
    CColumnControl& list = m_Dialog.m_Columns;
    list.SetFocus();
    // Row 1 is "Alpha", whose Size cell reads "1.50".
    list.SetItemState(1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    // There is no current column at first; Left keeps it at -1, and F2 with no column asks for no
    // edit.
    EXPECT_EQ(list.GetCurrentColumn(), -1);
    Key(VK_LEFT);
    EXPECT_EQ(list.GetCurrentColumn(), -1);
    Key(VK_F2);
    EXPECT_TRUE(m_Dialog.m_vEdits.empty()) << "no current column: nothing to edit";
    // Each Right steps one column, and the fourth stays on column 2, the last one.
    for (int want : {0, 1, 2, 2}) {
        Key(VK_RIGHT);
        EXPECT_EQ(list.GetCurrentColumn(), want);
    }
    // Left goes back to column 1, so F2 asks to edit row 1, column 1, and the notification carries
    // the cell text "1.50".
    Key(VK_LEFT);
    Key(VK_F2);
    ASSERT_EQ(m_Dialog.m_vEdits.size(), 1u);
    EXPECT_EQ(m_Dialog.m_vEdits[0].hdr.code, static_cast<UINT>(LVN_BEGINLABELEDIT));
    EXPECT_EQ(m_Dialog.m_vEdits[0].hdr.idFrom, static_cast<UINT_PTR>(IDC_COLUMNS));
    EXPECT_EQ(m_Dialog.m_vEdits[0].item.iItem, 1);
    EXPECT_EQ(m_Dialog.m_vEdits[0].item.iSubItem, 1);
    EXPECT_EQ(m_Dialog.m_vEditTexts[0], "1.50");
}

TEST_F(ColumnControlTest, EditorIsPlacedOverTheCell)
{
    AddRows();
    CColumnControl& list = m_Dialog.m_Columns;
    CEdit editor;
    ASSERT_TRUE(editor.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &list, 77));
    // In column 0 the editor takes the cell's top and height, starts 4 pixels in from the cell's
    // left and ends one pixel past the column's width.
    ASSERT_TRUE(list.PositionControl(&editor, 2, 0));
    CRect cell, placed;
    list.GetItemRect(2, &cell, LVIR_BOUNDS);
    editor.GetWindowRect(&placed);
    list.ScreenToClient(&placed);
    EXPECT_EQ(placed.top, cell.top);
    EXPECT_EQ(placed.Height(), cell.Height());
    EXPECT_EQ(placed.left, cell.left + 4);
    EXPECT_EQ(placed.right, cell.left + list.GetColumnWidth(0) + 1);
    // A column that does not exist, or one only 3 pixels wide, makes PositionControl return FALSE.
    EXPECT_FALSE(list.PositionControl(&editor, 2, 7));
    list.SetColumnWidth(1, 3);
    EXPECT_FALSE(list.PositionControl(&editor, 2, 1)) << "a column at most 4 pixels wide";
    editor.DestroyWindow();
}

TEST_F(ColumnControlTest, AutoSizeGivesTheLastColumnTheRest)
{
    AddRows();
    CColumnControl& list = m_Dialog.m_Columns;
    list.AutoSizeColumns();
    CRect window;
    list.GetWindowRect(&window);
    int first = list.GetColumnWidth(0), second = list.GetColumnWidth(1);
    // The first two columns get at least 30 pixels and room for their longest text, such as
    // "charlie"; the last gets the window width less 5 and less the other two.
    EXPECT_GE(first, 30);
    EXPECT_GE(second, 30);
    EXPECT_GE(first, list.GetStringWidth("charlie"));
    EXPECT_EQ(list.GetColumnWidth(2), window.Width() - 5 - first - second);
}

// The routines on a plain report list of the layer.
TEST_F(ColumnControlTest, RoutinesOnAnyList)
{
    CListCtrl& list = m_Dialog.m_Plain;
    // The three columns, 340 pixels together, are wider than the narrow list.
    list.InsertColumn(0, "Key", LVCFMT_LEFT, 70);
    list.InsertColumn(1, "Tag", LVCFMT_LEFT, 70);
    list.InsertColumn(2, "Far", LVCFMT_LEFT, 200);
    const char* keys[] = {"pear", "Apple", "fig"};
    for (int i = 0; i < 3; ++i) {
        // Row i gets image i + 5 and data 100 + i, so after the sort "pear", once row 0, must show
        // Tag "0", data 100, image 5 and the selection set below.
        list.InsertItem(LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE, i, keys[i], 0, 0, i + 5, 100 + i);
        list.SetItemText(i, 1, std::to_string(i).c_str());
    }
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    std::vector<std::pair<int, int>> exchanges;
    // The lambda captures nothing, so it converts to the plain function pointer the routine takes,
    // and the vector comes back through the data argument.
    auto record = [](int a, int b, void* data) {
        static_cast<std::vector<std::pair<int, int>>*>(data)->emplace_back(a, b);
    };
    // The arguments are column 0, ascending, rows 0 to -1; "Apple", "fig", "pear" is the
    // case-insensitive order.
    ASSERT_TRUE(SortTextItems(list.m_hWnd, 0, true, 0, -1, record, &exchanges));
    EXPECT_FALSE(exchanges.empty());
    EXPECT_STREQ(list.GetItemText(0, 0), "Apple");
    EXPECT_STREQ(list.GetItemText(2, 0), "pear");
    // Each row moved whole: its other column, image, state and parameter.
    EXPECT_STREQ(list.GetItemText(2, 1), "0");
    EXPECT_EQ(list.GetItemData(2), 100u);
    EXPECT_NE(list.GetItemState(2, LVIS_SELECTED) & LVIS_SELECTED, 0u);
    LVITEMA item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = 2;
    list.GetItem(&item);
    EXPECT_EQ(item.iImage, 5);
    // Column 3 does not exist, and a range of one row (2 to 2) is refused as well.
    EXPECT_FALSE(SortTextItems(list.m_hWnd, 3, true));
    EXPECT_FALSE(SortTextItems(list.m_hWnd, 0, true, 2, 2));

    // The third column lies beyond the narrow list: showing it scrolls across.
    RECT before = {LVIR_BOUNDS, 0, 0, 0};
    list.SendMessage(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&before));
    MakeColumnVisible(list.m_hWnd, 2);
    RECT after = {LVIR_BOUNDS, 0, 0, 0};
    list.SendMessage(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&after));
    // Scrolling right moves row 0's bounds left, so a smaller left edge shows the list scrolled.
    EXPECT_LT(after.left, before.left);
    // A negative column is passed too; the test needs only that the call returns.
    MakeColumnVisible(list.m_hWnd, -1);

    m_Dialog.m_Columns.SetFocus();
    // The focus sits on the other list beforehand, so finding it on this list shows the call moved
    // it.
    QorFocusBeforeScroll(list.m_hWnd);
    EXPECT_EQ(GetFocus(), list.m_hWnd);
}

} // namespace
