// The grid's operations on all of its rows at once, in the live demo's grid (Samples/LiveGrid) with the
// feed stopped: 20 sectors of instruments under three index rows fixed on top, sorted by the change,
// which is 0.0 for every instrument (the demo starts so: each sector is one run of equal keys). Timed
// on the grid's thread through the grid's public methods, each with the paint that follows it, at
// 10,000, 100,000 and 1,000,000 instruments (the smoke pass: 2,000 and 10,000):
//   - sorting by the last price (distinct keys), and back by the change;
//   - a filter that hides about half of the instruments, and the demo's filter again;
//   - the filter applied again with nothing to change;
//   - collapsing every row, and expanding every row;
//   - selecting all rows, and clearing the selection.
// The figures: each operation's time per row at the largest size against that at the smallest (the
// cost of a row must not grow with the rows), and the sort by the last price at 100,000 against a
// std::sort of the same rows' keys, read into plain vectors per sector, in the same run.
#include "Benchmark.h"
#include "Clock.h"
#include "LiveFeed.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/Value.h>
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridFilter.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/SortInfo.h>

#include <afxwin.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using Ostrel::Common::CValue;
using Ostrel::GUI::CGrid;
using Ostrel::GUI::CGridItem;
using Ostrel::GUI::CSortInfo;
using OstrelBench::Milliseconds;
using OstrelBench::Now;

namespace BulkRowsBench {

// The demo's fields (Samples/LiveGrid/LiveFeed.cpp).
constexpr long kLast = 2;
constexpr long kChange = 3;
constexpr long kVolume = 4;
constexpr int kSectors = 20;
// From this many rows on, each operation's time is printed as it is measured.
constexpr unsigned kReportedRows = 500000;

enum Operation
{
    SortByLast,
    SortByChange,
    FilterHalf,
    FilterBack,
    FilterAgain,
    CollapseAll,
    ExpandAll,
    SelectAll,
    ClearSelection,
    kOperations
};

const char* const kNames[kOperations] = {"SetSort by last",     "SetSort by change", "SetFilter hiding half",
                                         "SetFilter back",      "UpdateFilter, no change", "collapse all",
                                         "expand all",          "SelectAll",         "ClearSelection"};

// Hides the instruments of the upper half of the demo's volumes (1,000 to 50,000 by the instrument's
// number): about every other block of 25 instruments of a sector.
class CHalfFilter : public Ostrel::GUI::IGridFilter
{
public:
    bool IsFiltered(CGrid&, CGridItem*, Ostrel::Common::CDataObject* object) override
    {
        return object != nullptr && object->GetLong(kVolume) > 25000;
    }
    bool AutoDelete() const override { return false; }
};

void Settle()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
}

// The sort levels' keys of every sector's instruments as the baseline sorts them.
typedef std::vector<std::vector<CValue>> SectorKeys;

SectorKeys ReadKeys(CGrid& grid, long fid)
{
    SectorKeys keys;
    const int rows = static_cast<int>(grid.GetRowCount(Ostrel::GUI::ScrollableContext));
    for (int row = 0; row < rows; ++row) {
        CGridItem* item = grid.GetItem(row, Ostrel::GUI::ScrollableContext);
        if (item->GetHierarchicalLevel() == 0)
            keys.emplace_back();
        else if (!keys.empty())
            keys.back().push_back(item->GetValue(fid));
    }
    return keys;
}

volatile size_t g_sink;

double SortKeysMs(const SectorKeys& unsorted)
{
    const LONGLONG start = Now();
    SectorKeys keys = unsorted;
    for (std::vector<CValue>& sector : keys)
        std::sort(sector.begin(), sector.end(), [](const CValue& a, const CValue& b) { return b > a; });
    const LONGLONG end = Now();
    g_sink = keys.size();
    return Milliseconds(end - start);
}

struct Size
{
    int instruments;
    int rounds;
    std::array<double, kOperations> ms;   // the best of the rounds
    double rows;                          // the scrollable rows each operation works on
    double baselineSortMs = 0;            // std::sort of the last prices per sector
    double readMs = 0;                    // reading the rows' last prices into the baseline's vectors
};

// One round of every operation on the demo's grid; each time is the operation's call and the paint
// after it.
void Round(CLiveFeed& feed, CHalfFilter& half, std::array<double, kOperations>& ms)
{
    CGrid& grid = feed.GetGrid();
    const auto time = [&grid, &ms](Operation operation, auto&& call) {
        Settle();
        const LONGLONG start = Now();
        call();
        grid.UpdateWindow();
        ms[operation] = Milliseconds(Now() - start);
        if (grid.GetRowCount(Ostrel::GUI::ScrollableContext) >= kReportedRows) {
            std::printf("    %s %.1f ms\n", kNames[operation], ms[operation]);
            std::fflush(stdout);
        }
    };
    time(SortByLast, [&] { grid.SetSort(0, CSortInfo(kLast, false), true); });
    time(SortByChange, [&] { grid.SetSort(0, CSortInfo(kChange, true), true); });
    Ostrel::GUI::IGridFilter* demos = nullptr;
    time(FilterHalf, [&] { demos = grid.SetFilter(&half); });
    time(FilterBack, [&] { grid.SetFilter(demos); });
    time(FilterAgain, [&] { grid.UpdateFilter(); });
    time(CollapseAll, [&] { grid.Collapse(Ostrel::GUI::ScrollableRootHandle, true); });
    time(ExpandAll, [&] { grid.Expand(Ostrel::GUI::ScrollableRootHandle, true); });
    time(SelectAll, [&] { grid.SelectAll(); });
    time(ClearSelection, [&] { grid.ClearSelection(); });
}

void Measure(Size& size)
{
    CLiveFeed feed(CLiveFeed::Shape{kSectors, size.instruments, true});
    if (!feed.IsReady())
        return;
    Settle();
    CGrid& grid = feed.GetGrid();
    size.rows = grid.GetRowCount(Ostrel::GUI::ScrollableContext);
    CHalfFilter half;
    size.ms.fill(1e300);
    for (int round = 0; round < size.rounds; ++round) {
        std::array<double, kOperations> ms;
        Round(feed, half, ms);
        for (int operation = 0; operation < kOperations; ++operation)
            size.ms[operation] = std::min(size.ms[operation], ms[operation]);
    }
    const LONGLONG read = Now();
    const SectorKeys keys = ReadKeys(grid, kLast);
    size.readMs = Milliseconds(Now() - read);
    size.baselineSortMs = 1e300;
    for (int round = 0; round < std::max(size.rounds, 3); ++round)
        size.baselineSortMs = std::min(size.baselineSortMs, SortKeysMs(keys));
    std::printf("  %9d instruments (%.0f rows), best of %d:", size.instruments, size.rows, size.rounds);
    for (int operation = 0; operation < kOperations; ++operation)
        std::printf("%s %s %.1f ms", operation == 0 ? "" : ",", kNames[operation], size.ms[operation]);
    std::printf("; std::sort of the last prices %.1f ms (reading them from the rows %.1f ms)\n", size.baselineSortMs,
                size.readMs);
    std::fflush(stdout);
}

struct Results
{
    Results()
    {
        if (OstrelBench::IsSmokeRun())
            sizes = {Size{2000, 1, {}, 0}, Size{10000, 1, {}, 0}};
        else
            sizes = {Size{10000, 5, {}, 0}, Size{100000, 3, {}, 0}, Size{1000000, 2, {}, 0}};
        // OSTREL_BULK_ROWS=n leaves out the sizes above n instruments (a quicker look while working).
        if (const char* most = std::getenv("OSTREL_BULK_ROWS"))
            sizes.erase(std::remove_if(sizes.begin() + 1, sizes.end(),
                                       [limit = std::atoi(most)](const Size& size) { return size.instruments > limit; }),
                        sizes.end());
        for (Size& size : sizes)
            Measure(size);
    }

    // The time per row at the largest size against that at the smallest.
    double Growth(Operation operation) const
    {
        const Size& small = sizes.front();
        const Size& large = sizes.back();
        return (large.ms[operation] / large.rows) / (small.ms[operation] / small.rows);
    }

    // The sort by the last price against std::sort of the same keys, at 100,000 (the smoke pass: its
    // largest size).
    double SortAgainstBaseline() const
    {
        const Size& size = sizes.size() > 2 ? sizes[1] : sizes.back();
        return size.ms[SortByLast] / size.baselineSortMs;
    }

    std::vector<Size> sizes;
};

const Results& Get()
{
    static const Results results;
    return results;
}

template <Operation operation>
double Growth()
{
    return Get().Growth(operation);
}

double SortAgainstBaseline() { return Get().SortAgainstBaseline(); }

// Each name says what it measures; the ratio is the cost per row at 1,000,000 against 10,000.
OstrelBench::FigureRegistration sortByLast({"bulk rows: SetSort by last, 1M vs 10k per row", &Growth<SortByLast>, 1.5, "x"});
OstrelBench::FigureRegistration sortByChange({"bulk rows: SetSort by change, 1M vs 10k per row", &Growth<SortByChange>, 1.5,
                                              "x"});
OstrelBench::FigureRegistration filterHalf({"bulk rows: SetFilter hiding half, 1M vs 10k per row", &Growth<FilterHalf>,
                                            1.5, "x"});
OstrelBench::FigureRegistration filterBack({"bulk rows: SetFilter back, 1M vs 10k per row", &Growth<FilterBack>, 1.5, "x"});
OstrelBench::FigureRegistration filterAgain({"bulk rows: UpdateFilter, 1M vs 10k per row", &Growth<FilterAgain>, 1.5, "x"});
OstrelBench::FigureRegistration collapseAll({"bulk rows: collapse all, 1M vs 10k per row", &Growth<CollapseAll>, 1.5, "x"});
OstrelBench::FigureRegistration expandAll({"bulk rows: expand all, 1M vs 10k per row", &Growth<ExpandAll>, 1.5, "x"});
OstrelBench::FigureRegistration selectAll({"bulk rows: SelectAll, 1M vs 10k per row", &Growth<SelectAll>, 1.5, "x"});
OstrelBench::FigureRegistration clearSelection({"bulk rows: ClearSelection, 1M vs 10k per row", &Growth<ClearSelection>,
                                                1.5, "x"});
OstrelBench::FigureRegistration sortBaseline({"bulk rows: SetSort 100k vs std::sort of its keys", &SortAgainstBaseline, 3,
                                              "x"});

}  // namespace BulkRowsBench
