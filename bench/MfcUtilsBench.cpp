// The utility library's list and progress costs: 10,000 typed rows added
// and sorted by a heading click, the text quicksort over 10,000 list rows,
// and a progress position update inside the refresh interval (the frequent
// case that must stay cheap); with a display (run it under Xvfb), also the
// column list with 10,000 rows added and heading-sorted and painted, the
// progress window's SetPos and the error log's resizable dialog created
// from its template.
#include "ColumnControl.h"
#include "ColumnLogic.h"
#include "ColumnRows.h"
#include "ProgressCore.h"
#include "QorProgress.h"
#include "QorWallTimer.h"
#include "ResizingDialog.h"

#include <cstdlib>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The row count used by every benchmark here and by the items-per-second figures.
const int kRows = 10000;

// Three columns that match the cell order MakeRows fills: cell 0 is text, cell 1 a float shown
// with two decimals, and cell 2 an int. The Name column keeps the default type of SQorColumnInfo.
std::vector<SQorColumnInfo> Columns()
{
    SQorColumnInfo name;
    name.m_sHeading = "Name";
    SQorColumnInfo size;
    size.m_sHeading = "Size";
    size.m_iType = SQorColumnInfo::FLOAT;
    std::strcpy(size.m_szFormat, "%.2f");
    SQorColumnInfo count;
    count.m_sHeading = "Count";
    count.m_iType = SQorColumnInfo::INT;
    std::strcpy(count.m_szFormat, "%d");
    return {name, size, count};
}

// Deterministic rows: names and numbers from a fixed linear congruence.
std::vector<std::vector<UItem>> MakeRows()
{
    std::vector<std::vector<UItem>> rows;
    // The state wraps modulo 2^32 as an unsigned 32-bit value. Starting from 7, the first row is
    // "tree_3d20bdba", with size 8517 * 0.25 = 2129.25 and count 21.
    uint32_t state = 7;
    for (int i = 0; i < kRows; ++i) {
        state = state * 1664525u + 1013904223u;
        std::vector<UItem> cells(3);
        // Cells are zeroed first, so any bytes a row never sets are the same on every run.
        std::memset(cells.data(), 0, cells.size() * sizeof(UItem));
        std::snprintf(cells[0].m_szText, sizeof(cells[0].m_szText), "tree_%08x", state);
        cells[1].m_fValue = static_cast<float>(state % 10007) * 0.25f;
        cells[2].m_iValue = static_cast<int32_t>(state % 97);
        rows.push_back(cells);
    }
    return rows;
}

void BM_AddRowsAndHeaderSort(benchmark::State& state)
{
    const std::vector<std::vector<UItem>> source = MakeRows();
    const int column = static_cast<int>(state.range(0));
    // Each iteration builds the rows from empty. The time therefore includes ten thousand AddRow
    // calls plus the sort of the column the argument picks (0 name, 1 size, 2 count).
    for (auto _ : state) {
        CQorColumnRows rows;
        rows.SetColumns(Columns());
        for (const std::vector<UItem>& cells : source)
            rows.AddRow(cells, false, nullptr);
        rows.SortItems(column);
        benchmark::DoNotOptimize(rows.Row(0).m_pItems);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_AddRowsAndHeaderSort)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Holds two text columns, the name and the count as text. Exchange swaps whole rows, so the
// columns of a row stay together.
struct STextList {
    std::vector<std::vector<std::string>> m_vRows;
    int Rows() const { return static_cast<int>(m_vRows.size()); }
    int Columns() const { return 2; }
    std::string Text(int r, int c) const { return m_vRows[r][c]; }
    void Exchange(int a, int b) { std::swap(m_vRows[a], m_vRows[b]); }
};

void BM_TextQuicksort(benchmark::State& state)
{
    STextList list;
    for (const std::vector<UItem>& cells : MakeRows())
        list.m_vRows.push_back({QorCellText(cells[0]), std::to_string(cells[2].m_iValue)});
    const STextList unsorted = list;
    for (auto _ : state) {
        // The sort works in place, so the unsorted copy is restored each time with the timer
        // paused. Without this, later iterations would sort rows that are already sorted.
        state.PauseTiming();
        list = unsorted;
        state.ResumeTiming();
        QorSortTextRows(list, 0, true, 0, -1);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TextQuicksort)->Unit(benchmark::kMillisecond);

void BM_ProgressUpdateInsideInterval(benchmark::State& state)
{
    CQorProgressCore<CQorWallTimer> core;
    // A range of 1 << 30 (1,073,741,824) leaves room for a position that climbs by one each
    // iteration.
    core.SetRange(0, 1 << 30);
    core.SetText("Rendering image tiles.");
    // The refresh interval starts just before the loop, so the rapid updates fall inside it.
    core.RestartRefresh();
    int pos = 0;
    for (auto _ : state) {
        CQorProgressCore<CQorWallTimer>::SRefresh r = core.Update(core.ClampPos(++pos));
        benchmark::DoNotOptimize(r.m_bRefresh);
    }
}
BENCHMARK(BM_ProgressUpdateInsideInterval);

bool HaveDisplay(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as no display, just as an unset one does.
    if (display == nullptr || display[0] == '\0') {
        state.SkipWithError("no display: run under tests/support/run-under-xvfb.sh");
        return false;
    }
    return true;
}

// The progress window's SetPos between refreshes: clamp, numbers, a message pump.
void BM_ProgressWindowSetPos(benchmark::State& state)
{
    if (!HaveDisplay(state))
        return;
    CQorProgress progress;
    progress.Create(nullptr);
    progress.SetRange(0, 1 << 30);
    int pos = 0;
    for (auto _ : state)
        progress.SetPos(++pos);
    progress.Close();
}
BENCHMARK(BM_ProgressWindowSetPos);

// The error log's dialog (template 26000, "Error Log", 344 x 273 units) with its anchors.
enum { IDD_LOG = 26000 };
// Items are given in dialog units within the 344 x 273 template. The list view alone adds an
// extended style.
const SQorDialogItem g_LogItems[] = {
    {1, "BUTTON", "Done", BS_DEFPUSHBUTTON | WS_TABSTOP, 7, 25, 50, 14},
    {26000, "BUTTON", "Remove", BS_PUSHBUTTON | WS_TABSTOP, 7, 7, 50, 14},
    {26010, "BUTTON", "Clear when closed", BS_GROUPBOX, 7, 47, 69, 58},
    {26002, "BUTTON", "Error", BS_AUTOCHECKBOX | WS_TABSTOP, 16, 61, 43, 9},
    {26003, "BUTTON", "Warning", BS_AUTOCHECKBOX | WS_TABSTOP, 16, 74, 43, 9},
    {26004, "BUTTON", "Note", BS_AUTOCHECKBOX | WS_TABSTOP, 16, 87, 43, 9},
    {26001, "SysListView32", "List1", LVS_REPORT | WS_TABSTOP, 79, 7, 258, 98, WS_EX_CLIENTEDGE},
    {26005, "EDIT", "", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL, 7, 106,
     330, 160},
};
const SQorDialogTemplate g_Log = {IDD_LOG, "Error Log",
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                                  0, 0, 344, 273, "MS Sans Serif", 8, g_LogItems,
                                  sizeof(g_LogItems) / sizeof(g_LogItems[0])};
// The table handed to the resource module. Its single entry matches m_nDialogs = 1 below.
const SQorDialogTemplate* const g_Dialogs[] = {&g_Log};

class CLogDialog : public CResizingDialog {
public:
    CLogDialog() : CResizingDialog(IDD_LOG)
    {
        // Sets anchors for the list view (26001) and the read-only edit box (26005).
        SetControlInfo(26001, 12);
        SetControlInfo(26005, 6);
        SetRememberSize(FALSE);
    }
};

void BM_ErrorLogDialogCreated(benchmark::State& state)
{
    if (!HaveDisplay(state))
        return;
    // The static initializer registers the module once per process, however many times the
    // benchmark runs. The handle is not used afterwards.
    static HINSTANCE s_Module = [] {
        SQorResourceModule module;
        module.m_pszName = "bench-dialogs";
        module.m_ppDialogs = g_Dialogs;
        module.m_nDialogs = 1;
        return QorRegisterResources(module);
    }();
    (void)s_Module;
    for (auto _ : state) {
        CLogDialog dialog;
        dialog.Create(IDD_LOG);
        benchmark::DoNotOptimize(dialog.m_hWnd);
        // The dialog is created and destroyed in each iteration, so the time covers building the
        // whole dialog from its template.
        dialog.DestroyWindow();
    }
}
BENCHMARK(BM_ErrorLogDialogCreated)->Unit(benchmark::kMillisecond);

// A column list of its own in a top-level window.
class CListHost {
public:
    CListHost()
    {
        // The frame is 640 x 480, and the list fills it with control id 100, the id that
        // ClickHeading uses.
        m_Frame.CreateEx(0, AfxRegisterWndClass(0), "List", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr);
        m_List.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 640, 480), &m_Frame, 100);
        std::vector<SQorColumnInfo> columns = Columns();
        m_List.SetColumnHeadings(columns);
    }
    // Only the frame is destroyed explicitly; the list goes with it as its child window.
    ~CListHost() { m_Frame.DestroyWindow(); }
    void ClickHeading(int column)
    {
        // Builds the LVN_COLUMNCLICK notification the list would send its parent and delivers it
        // with SendMessage. SendMessage returns only after the frame has handled it, so the sort
        // falls inside the caller's timing.
        NMLISTVIEW note = {};
        note.hdr.hwndFrom = m_List.m_hWnd;
        note.hdr.idFrom = 100;
        note.hdr.code = LVN_COLUMNCLICK;
        note.iSubItem = column;
        m_Frame.SendMessage(WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&note));
    }
    CWnd m_Frame;
    CColumnControl m_List;
};

void BM_ColumnListAddAndHeadingSort(benchmark::State& state)
{
    if (!HaveDisplay(state))
        return;
    std::vector<std::vector<UItem>> source = MakeRows();
    for (auto _ : state) {
        // A fresh host is made each iteration, so rows are always added to an empty list. Three
        // fixed iterations keep the run short.
        CListHost host;
        for (std::vector<UItem>& cells : source)
            host.m_List.AddRow(cells, false, nullptr);
        host.ClickHeading(0);
        benchmark::DoNotOptimize(host.m_List.GetItemCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ColumnListAddAndHeadingSort)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ColumnListPainted(benchmark::State& state)
{
    if (!HaveDisplay(state))
        return;
    std::vector<std::vector<UItem>> source = MakeRows();
    CListHost host;
    for (std::vector<UItem>& cells : source)
        host.m_List.AddRow(cells, false, nullptr);
    // RDW_UPDATENOW makes the paint happen inside the call, so each iteration times erasing and
    // painting the list of ten thousand rows.
    for (auto _ : state)
        host.m_List.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}
BENCHMARK(BM_ColumnListPainted)->Unit(benchmark::kMillisecond);

} // namespace
