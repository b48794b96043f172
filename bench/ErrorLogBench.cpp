// The error log window's costs under a display (run it under Xvfb): the
// list refill from a store of 1,000 and of 10,000 entries, and a column-
// heading sort of 10,000 rows. Without a display each case is skipped.
#include "ErrorLogDialog.h"
#include "ListHelpers.h"
#include "QorErrorLog.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// The window layer attaches when the toolkit starts; the first report makes
// the (hidden) log. Entries get varied texts and times from a fixed linear
// congruence, so sorts have real work to do.
CErrorLogDialog* LogWith(int entries)
{
    if (!QorStartToolkit())
        return nullptr;
    CErrorManager& manager = CErrorManager::GetManager();
    if (manager.GetLogDialog() == nullptr)
        QorReportNoteMessage(false, "start");
    CErrorLogDialog* log = manager.GetLogDialog();
    if (log == nullptr)
        return nullptr;
    std::vector<SErrorEntry>& store = manager.GetEntries();
    store.clear();
    uint32_t state = 11;
    char text[64];
    for (int i = 0; i < entries; ++i) {
        state = state * 1664525u + 1013904223u;
        SErrorEntry entry;
        entry.m_nType = static_cast<int32_t>(1 + state % 3);
        std::snprintf(text, sizeof(text), "Texture tree_%08x.tga not found", state);
        entry.m_strMessage = text;
        entry.m_strDescription = entry.m_strMessage;
        std::snprintf(text, sizeof(text), "%u:%02u:%02u PM Mon, Jan 05", 1 + state % 12, state % 60, (state >> 8) % 60);
        entry.m_strTime = text;
        store.push_back(entry);
    }
    return log;
}

void BM_RefreshList(benchmark::State& state)
{
    CErrorLogDialog* log = LogWith(static_cast<int>(state.range(0)));
    if (log == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state)
        log->RefreshList();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RefreshList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SortTenThousandRows(benchmark::State& state)
{
    CErrorLogDialog* log = LogWith(10000);
    if (log == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    int column = 0;
    for (auto _ : state) {
        state.PauseTiming();
        log->RefreshList();
        column = (column + 1) % 3;
        state.ResumeTiming();
        SortTextItems(log->m_list.m_hWnd, column, true, 0, -1);
    }
}
BENCHMARK(BM_SortTenThousandRows)->Unit(benchmark::kMillisecond);

} // namespace
