// The utility library's list and progress costs: 10,000 typed rows added
// and sorted by a heading click, the text quicksort over 10,000 list rows,
// and a progress position update inside the refresh interval (the frequent
// case that must stay cheap).
#include "ColumnLogic.h"
#include "ColumnRows.h"
#include "ProgressCore.h"
#include "QorWallTimer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int kRows = 10000;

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
    uint32_t state = 7;
    for (int i = 0; i < kRows; ++i) {
        state = state * 1664525u + 1013904223u;
        std::vector<UItem> cells(3);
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
    core.SetRange(0, 1 << 30);
    core.SetText("Rendering image tiles.");
    core.RestartRefresh();
    int pos = 0;
    for (auto _ : state) {
        CQorProgressCore<CQorWallTimer>::SRefresh r = core.Update(core.ClampPos(++pos));
        benchmark::DoNotOptimize(r.m_bRefresh);
    }
}
BENCHMARK(BM_ProgressUpdateInsideInterval);

} // namespace
