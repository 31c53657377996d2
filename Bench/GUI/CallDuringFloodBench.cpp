// A grid's call from a worker thread runs after every change reported before it, so during a flood it
// waits until the grid has applied what was queued when it was made. Measured in one run, on a grid
// of 10,000 objects sorted on the field that four writers change as fast as they can, by a worker that
// takes turns, a few milliseconds apart:
//   - a call: GetRowCount, from its start to its return;
//   - a report: a change of one more object (its row in a hidden grid, so that it never goes ahead of
//     the others), from the report to its row's update notice: how long a change made then waits
//     for the grid as it paces itself. Its key sorts after every key of the sorted grid: that grid's
//     list is flat, and takes the report of any object whose new key falls among its rows near the
//     view as one about to come into view, which goes ahead of the others;
// and the same call while nothing changes. The figure is the call's 99th percentile against the
// report's: the call costs the changes it waits for, and what the grid's thread was doing when it came
// (a slice, a repaint), not more. Every percentile is printed.
#include "BenchObject.h"
#include "Benchmark.h"
#include "Clock.h"
#include "SortedFeed.h"

#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridNotification.h>

#include <afxwin.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <thread>
#include <vector>

using Ostrel::GUI::CGrid;
using OstrelBench::CBenchObject;

namespace CallDuringFloodBench {

constexpr int kObjects = 10000;
constexpr int kWriters = 4;
constexpr DWORD kTurnEveryMs = 3;
// The marker's keys: past those of the sorted grid's objects (SortedFeed.h).
constexpr long kMarkerKeys = 1000000;
// The flood runs this long before the first turn, so that its changes wait in full.
constexpr DWORD kFloodLeadMs = 200;
int Turns() { return OstrelBench::IsSmokeRun() ? 10 : 150; }

using OstrelBench::Milliseconds;
using OstrelBench::Now;

// The hidden parent of the marker's grid: sets the event when the marker's row is updated.
class CMarkerParent : public CWnd
{
public:
    HANDLE updated = ::CreateEvent(NULL, FALSE, FALSE, NULL);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == Ostrel::GUI::NotifyItemUpdated)
            ::SetEvent(updated);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

struct Fixture
{
    Fixture()
    {
        OstrelBench::MakeSortedFeedGrid(grid, objects, kObjects);
        markerParent.CreateEx(0, AfxRegisterWndClass(0), NULL, WS_POPUP, CRect(0, 0, 100, 100), NULL, 0);
        markerGrid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &markerParent, 1);
        markerGrid.Add(&marker, Ostrel::GUI::ScrollableRootHandle, Ostrel::GUI::LastPositionHandle);
    }

    CGrid grid;
    std::deque<CBenchObject> objects;
    CMarkerParent markerParent;
    CGrid markerGrid;
    CBenchObject marker;
};

Fixture& Get()
{
    static Fixture fixture;
    return fixture;
}

// Milliseconds of each turn of the worker, sorted.
struct Times
{
    std::vector<double> calls;
    std::vector<double> reports;
};

Times TimeTurns(bool flooding)
{
    Fixture& fixture = Get();
    const DWORD gui = ::GetCurrentThreadId();
    std::atomic<bool> stop{false}, done{false};
    std::vector<std::thread> writers;
    if (flooding)
        for (int w = 0; w < kWriters; ++w)
            writers.emplace_back([&fixture, &stop, w] {
                for (size_t n = 0; !stop.load(std::memory_order_relaxed); ++n)
                    OstrelBench::ReportSortedFeedChange(fixture.objects, n, w);
            });
    Times times;
    std::thread worker([&] {
        if (flooding)
            ::Sleep(kFloodLeadMs);
        const CGrid& grid = fixture.grid;
        for (int turn = 0; turn < Turns(); ++turn) {
            LONGLONG start = Now();
            grid.GetRowCount(Ostrel::GUI::ScrollableContext);
            times.calls.push_back(Milliseconds(Now() - start));
            ::Sleep(kTurnEveryMs);
            start = Now();
            fixture.marker.SetF3(kMarkerKeys + turn);
            fixture.marker.NotifyUpdate(OstrelBench::kSortedFeedField);
            ::WaitForSingleObject(fixture.markerParent.updated, INFINITE);
            times.reports.push_back(Milliseconds(Now() - start));
            ::Sleep(kTurnEveryMs);
        }
        stop = true;
        done = true;
        ::PostThreadMessage(gui, WM_NULL, 0, 0);
    });
    const auto finished = [&done] { return done.load(); };
    OstrelBench::ServeUntilApplied(finished);
    worker.join();
    for (std::thread& writer : writers)
        writer.join();
    OstrelBench::ServeUntilApplied(finished);   // what the writers reported after the last turn
    std::sort(times.calls.begin(), times.calls.end());
    std::sort(times.reports.begin(), times.reports.end());
    return times;
}

double At(const std::vector<double>& sorted, double share)
{
    return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, static_cast<size_t>(share * double(sorted.size())))];
}

double CallAgainstReport()
{
    const Times quiet = TimeTurns(false);
    const Times flood = TimeTurns(true);
    std::printf("  GetRowCount from a worker: quiet grid p50 %.2f ms, p99 %.2f ms; during a flood of %d writers p50 %.1f "
                "ms, p99 %.1f ms, max %.1f ms; a change reported then waits p50 %.1f ms, p99 %.1f ms (%zu of each)\n",
                At(quiet.calls, 0.5), At(quiet.calls, 0.99), kWriters, At(flood.calls, 0.5), At(flood.calls, 0.99),
                flood.calls.empty() ? 0 : flood.calls.back(), At(flood.reports, 0.5), At(flood.reports, 0.99),
                flood.calls.size());
    return At(flood.calls, 0.99) / std::max(At(flood.reports, 0.99), 1e-3);
}

OstrelBench::FigureRegistration figure({"call in a flood: p99 / report's p99", &CallAgainstReport, 2, "x"});

}  // namespace CallDuringFloodBench
