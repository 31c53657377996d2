// Header geometry with 200 columns: field-id lookups, hit tests and column boxes, each against a plain
// loop over a vector of the same columns' field ids and widths. Both sides of the hit test and of the
// box queries read the grid window's horizontal scroll position, as the header must.
#include "Benchmark.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/Header.h>

#include <memory>
#include <vector>

using Ostrel::GUI::CColumn;
using Ostrel::GUI::CGrid;
using Ostrel::GUI::CHeader;

namespace HeaderBench {

// The first three columns (kFixed) are fixed: neither the hit test nor the box queries move them
// by the horizontal scroll position.
constexpr int kColumns = 200;
constexpr int kQueries = 200000;
constexpr int kFixed = 3;

// One column as the baselines see it: its field id and width in pixels, kept in the header's
// order.
struct Layout
{
    long fid;
    int width;
};

// One grid window, scrolled horizontally, with a header of 200 columns in a shuffled field-id order;
// the same columns as a plain vector.
struct Fixture
{
    Fixture()
    {
        // Field ids (i * 7919) % 1009 + 1 fall in 1..1009 and are distinct for i below 1009,
        // because 1009 is prime and 7919 is no multiple of it; i = 1 gives 857. Widths cycle 20,
        // 25, ... 50 pixels.
        for (int i = 0; i < kColumns; ++i)
            columns.push_back(Layout{static_cast<long>((i * 7919) % 1009 + 1), 20 + (i % 7) * 5});
        for (const Layout& column : columns)
            header->Add(new CColumn(column.fid, Ostrel::Common::StlString(_T("c")), column.width, CColumn::AlignLeft,
                                    false, -1, -1, nullptr, nullptr, nullptr, Ostrel::Common::StlString()));
        header->SetFixedColumnsCount(kFixed);
        grid.CreateEx(0, NULL, NULL, WS_OVERLAPPED | WS_HSCROLL, CRect(0, 0, 800, 400), NULL, 0);
        grid.SetHeader(header);
        // Range 0..10000, page 800, position 1234, so a point right of the fixed columns lies 1234
        // pixels further into the header.
        SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 10000, 800, 1234, 0};
        grid.SetScrollInfo(SB_HORZ, &info, FALSE);
        for (const Layout& column : columns)
            totalWidth += column.width;
    }

    // Reads the position on each call rather than caching it, so each baseline pays for the same
    // window query the header makes.
    int ScrollPosition()
    {
        SCROLLINFO info = {sizeof info, SIF_POS, 0, 0, 0, 0, 0};
        grid.GetScrollInfo(SB_HORZ, &info, SIF_POS);
        return info.nPos;
    }

    CGrid grid;
    CHeader* header = new CHeader;   // the grid's, deleted with it
    std::vector<Layout> columns;
    int totalWidth = 0;
};

Fixture& Get()
{
    static Fixture fixture;
    return fixture;
}

// Volatile, so the compiler cannot drop the loops whose sums land here.
volatile long g_sink;

void LookupBaseline()
{
    const std::vector<Layout>& columns = Get().columns;
    long sum = 0;
    // Query q asks for column q % 200, so each column is searched for in turn; on average a search
    // walks half the vector.
    for (int q = 0; q < kQueries; ++q) {
        const long fid = columns[static_cast<size_t>(q % kColumns)].fid;
        for (const Layout& column : columns)
            if (column.fid == fid) {
                sum += column.width;
                break;
            }
    }
    g_sink = sum;
}

void LookupSubject()
{
    Fixture& fixture = Get();
    long sum = 0;
    for (int q = 0; q < kQueries; ++q)
        sum += fixture.header->GetColumnByFid(fixture.columns[static_cast<size_t>(q % kColumns)].fid)->GetFid();
    g_sink = sum;
}

// 37 and 800 share no factor, so 800 queries visit every x from 0 to 799 once.
int QueryX(int q) { return (q * 37) % 800; }

void HitBaseline()
{
    Fixture& fixture = Get();
    const std::vector<Layout>& columns = fixture.columns;
    int fixedWidth = 0;
    for (int i = 0; i < kFixed; ++i)
        fixedWidth += columns[static_cast<size_t>(i)].width;
    long sum = 0;
    for (int q = 0; q < kQueries; ++q) {
        int x = QueryX(q);
        // The fixed columns are 20 + 25 + 30 = 75 pixels wide; x = 100 lies past them and becomes
        // 1334 in header coordinates, while x = 60 stays put.
        if (x >= fixedWidth)
            x += fixture.ScrollPosition();
        int right = 0;
        for (const Layout& column : columns) {
            right += column.width;
            if (x < right) {
                sum += column.fid;
                break;
            }
        }
    }
    g_sink = sum;
}

void HitSubject()
{
    Fixture& fixture = Get();
    long sum = 0;
    for (int q = 0; q < kQueries; ++q)
        if (CColumn* column = fixture.header->HitTest(fixture.grid, CPoint(QueryX(q), 5)))
            sum += column->GetFid();
    g_sink = sum;
}

void BoxBaseline()
{
    Fixture& fixture = Get();
    const std::vector<Layout>& columns = fixture.columns;
    int fixedWidth = 0;
    for (int i = 0; i < kFixed; ++i)
        fixedWidth += columns[static_cast<size_t>(i)].width;
    long sum = 0;
    for (int q = 0; q < kQueries; ++q) {
        // 13 and 200 share no factor, so (q * 13) % 200 visits every column once in 200 queries.
        const long fid = columns[static_cast<size_t>((q * 13) % kColumns)].fid;
        int left = 0;
        for (const Layout& column : columns) {
            if (column.fid == fid) {
                CRect box(left, 0, left + column.width, 20);
                // Only boxes starting past the fixed columns move left by the scroll position.
                if (box.left >= fixedWidth)
                    box.OffsetRect(-fixture.ScrollPosition(), 0);
                sum += box.left;
                break;
            }
            left += column.width;
        }
    }
    g_sink = sum;
}

void BoxSubject()
{
    Fixture& fixture = Get();
    long sum = 0;
    for (int q = 0; q < kQueries; ++q)
        sum += fixture.header->GetVirtualRect(fixture.grid, fixture.columns[static_cast<size_t>((q * 13) % kColumns)].fid).left;
    g_sink = sum;
}

OstrelBench::Registration lookup({"header GetColumnByFid (200 columns)", &LookupBaseline, &LookupSubject, 1.0});
OstrelBench::Registration hit({"header HitTest (200 columns)", &HitBaseline, &HitSubject, 1.0});
OstrelBench::Registration box({"header GetVirtualRect (200 columns)", &BoxBaseline, &BoxSubject, 1.0});

}  // namespace HeaderBench
