// The layout at rows of their own heights:
// - the row at a point and the rectangle of a row, in a grid of 100,000 rows of mixed heights against
//   the same with 10,000 rows: lookups by halving search, whose cost hardly grows with the row count;
// - the bookkeeping that the index of row heights adds to every change of a row list, in
//   nanoseconds per change (a row entering or leaving, with the mark lowered for the rows below it).
#include "Benchmark.h"
#include "Rows/RowHeightIndex.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>

#include <windows.h>

#include <memory>
#include <vector>

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::StlString;

namespace LayoutBench {

constexpr int kLookups = 20000;
constexpr int kChanges = 2000000;

// A hidden grid whose rows take heights from 14 to 36, viewed from the middle of the list.
struct MixedGrid
{
    explicit MixedGrid(int rows)
    {
        grid.CreateEx(0, NULL, NULL, WS_POPUP, CRect(0, 0, 800, 600), NULL, 0);
        header->Add(new CColumn(1, StlString(_T("Column")), 200, CColumn::AlignAuto, false, -1, -1, nullptr, nullptr,
                                nullptr, StlString()));
        grid.SetHeader(header);
        for (int row = 0; row < rows; ++row) {
            objects.emplace_back(new CDynamicObject(false));
            grid.Add(objects.back().get(), ScrollableRootHandle, LastPositionHandle)->SetHeight(14 + row * 7919 % 23);
        }
        grid.ResetScroll();
        grid.SetFirstVisibleRow(rows / 2);
        grid.ValidateRect(NULL);
        area = grid.GetContextVisibleRect(ScrollableContext);
        for (int i = 0; i < kLookups; ++i)
            spread.push_back(grid.GetItem(static_cast<int>(static_cast<long long>(i) * 7 * rows / kLookups % rows),
                                          ScrollableContext));
    }

    // Rows under points down the view, and the whole bands of rows spread over the list.
    void Lookups()
    {
        CGridItem* hit = nullptr;
        for (int i = 0; i < kLookups; ++i)
            hit = grid.GetItem(CPoint(20, area.top + i % area.Height()));
        long bottom = 0;
        for (CGridItem* row : spread)
            bottom += grid.GetLineVirtualRect(row).bottom;
        sink = hit != nullptr ? bottom : bottom + 1;
    }

    std::vector<std::unique_ptr<CDynamicObject>> objects;   // without fields: only the rows matter
    CGrid grid;
    CHeader* header = new CHeader;   // the grid's
    CRect area;
    std::vector<CGridItem*> spread;
    long sink = 0;
};

MixedGrid& TenThousand()
{
    static MixedGrid grid(10000);
    return grid;
}

MixedGrid& HundredThousand()
{
    static MixedGrid grid(100000);
    return grid;
}

void LookupsInTenThousand() { TenThousand().Lookups(); }
void LookupsInHundredThousand() { HundredThousand().Lookups(); }

// What a row list reports to its index as rows of three heights come and go: one row entering or
// leaving, and the mark lowered for the rows below it.
double NanosecondsPerChange()
{
    const int changes = OstrelBench::IsSmokeRun() ? kChanges / 100 : kChanges;
    CIndexedVector<CGridRowBridge> rows;
    CRowHeightIndex heights(rows);
    for (int height : {14, 18, 22})
        for (int row = 0; row < 1000; ++row)
            heights.AddRow(height);
    LARGE_INTEGER frequency, start, end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    for (int change = 0; change < changes; ++change) {
        const int height = 14 + change / 2 % 3 * 4;
        if (change % 2 == 0)
            heights.AddRow(height);
        else
            heights.RemoveRow(height);
        heights.Invalidate(change % 1000);
    }
    ::QueryPerformanceCounter(&end);
    return 1e9 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart) / changes;
}

OstrelBench::Registration lookups({"layout: row at a point and row rectangles, mixed heights, 100,000 rows against 10,000",
                                   &LookupsInTenThousand, &LookupsInHundredThousand, 1.2});
OstrelBench::FigureRegistration bookkeeping({"rows: index of heights per row change", &NanosecondsPerChange, 10, "ns"});

}  // namespace LayoutBench
