// Live updates under load:
// - throughput: four writer threads report changes of 10,000 objects shown in a grid sorted on the
//   changing field, until the grids' thread has applied every one, against a bare loop in which four
//   threads post the same number of messages to a window of the GUI thread and that thread takes every
//   one with GetMessage (a post that the full queue refuses is tried again). Goal: at least twice the
//   bare loop's rate;
// - the flood's own rate, as nanoseconds per change applied (1,000 is a million changes a second),
//   and the same road in two halves: reporting while the grids' thread waits, then applying, in the
//   sorted grid and without its sort;
// - latency: while such a flood runs, a message posted to a window of the grids' thread every 2 ms is
//   answered within 50 ms at the 99th percentile; the percentiles are printed.
#include "BenchObject.h"
#include "Benchmark.h"
#include "Clock.h"
#include "SortedFeed.h"

#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/SortInfo.h>

#include <afxwin.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <thread>
#include <vector>

using Ostrel::GUI::CGrid;
using Ostrel::GUI::CSortInfo;
using OstrelBench::CBenchObject;

namespace LiveUpdateBench {

constexpr int kObjects = 10000;
constexpr int kWriters = 4;
constexpr int kChanges = 100000;        // per measured run, all writers together
constexpr int kLatencyChanges = 500000;
// The smoke pass does a tenth of the work: it only checks that every part still runs.
int Changes() { return OstrelBench::IsSmokeRun() ? kChanges / 10 : kChanges; }
int LatencyChanges() { return OstrelBench::IsSmokeRun() ? kLatencyChanges / 10 : kLatencyChanges; }
constexpr long kSortedField = OstrelBench::kSortedFeedField;
constexpr UINT kBareMessage = WM_APP + 1;
constexpr UINT kProbeMessage = WM_APP + 2;

using OstrelBench::Milliseconds;
using OstrelBench::Now;

// Answers the probe with the time it waited since it was posted.
class CProbeWindow : public CWnd
{
public:
    std::vector<double> waits;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kProbeMessage) {
            waits.push_back(Milliseconds(Now() - static_cast<LONGLONG>(lParam)));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

struct Fixture
{
    Fixture()
    {
        OstrelBench::MakeSortedFeedGrid(grid, objects, kObjects);
        bare.CreateEx(0, AfxRegisterWndClass(0), NULL, WS_POPUP, CRect(0, 0, 10, 10), NULL, 0);
        probe.CreateEx(0, AfxRegisterWndClass(0), NULL, WS_POPUP, CRect(0, 0, 10, 10), NULL, 0);
    }

    CGrid grid;
    std::deque<CBenchObject> objects;
    CWnd bare;
    CProbeWindow probe;
};

Fixture& Get()
{
    static Fixture fixture;
    return fixture;
}

// Serves this thread's messages until every writer is done and every change is applied.
void ServeUntilApplied(const std::atomic<int>& finished)
{
    OstrelBench::ServeUntilApplied([&finished] { return finished.load() == kWriters; });
}

// The writers change the sorted field of one object after another and report each change; the
// grids' thread serves its messages meanwhile.
void Flood(int changes, bool probing)
{
    Fixture& fixture = Get();
    const DWORD gui = ::GetCurrentThreadId();
    std::atomic<int> finished{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&fixture, &finished, gui, w, changes] {
            for (int n = 0; n < changes / kWriters; ++n)
                OstrelBench::ReportSortedFeedChange(fixture.objects, size_t(n), w);
            ++finished;
            ::PostThreadMessage(gui, WM_NULL, 0, 0);
        });
    std::atomic<bool> stopProbing{false};
    std::thread prober;
    if (probing)
        prober = std::thread([&] {
            const HWND window = fixture.probe.GetSafeHwnd();
            while (!stopProbing.load()) {
                ::PostMessage(window, kProbeMessage, 0, static_cast<LPARAM>(Now()));
                ::Sleep(2);
            }
        });
    ServeUntilApplied(finished);
    for (std::thread& writer : writers)
        writer.join();
    if (probing) {
        stopProbing = true;
        prober.join();
    }
}

void BareBaseline()
{
    const HWND window = Get().bare.GetSafeHwnd();
    const int changes = Changes();
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([window, changes] {
            for (int n = 0; n < changes / kWriters; ++n)
                while (!::PostMessage(window, kBareMessage, 0, 0))
                    std::this_thread::yield();   // the queue is full: nothing may be lost here either
        });
    int received = 0;
    MSG msg;
    while (received < changes && ::GetMessage(&msg, NULL, 0, 0) > 0) {
        if (msg.message == kBareMessage)
            ++received;
        else
            ::DispatchMessage(&msg);
    }
    for (std::thread& writer : writers)
        writer.join();
}

void FloodSubject() { Flood(Changes(), false); }

void Settle()
{
    Get();
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
}

// Best of three floods, printed as changes per second too.
double NanosecondsPerChange()
{
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
        Settle();
        const LONGLONG start = Now();
        Flood(Changes(), false);
        best = std::min(best, Milliseconds(Now() - start) * 1e6 / Changes());
    }
    std::printf("  flood of %d changes from %d writers: %.0f changes/s\n", Changes(), kWriters, 1e9 / best);
    return best;
}

// The two halves of the road apart: the writers report while the grids' thread serves nothing, then
// that thread applies every queued change. Printed per change; the figure is the applying half.
double ReportThenApply(const char* grid)
{
    Fixture& fixture = Get();
    Settle();
    const int changes = Changes();
    const LONGLONG start = Now();
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&fixture, w, changes] {
            for (int n = 0; n < changes / kWriters; ++n)
                OstrelBench::ReportSortedFeedChange(fixture.objects, size_t(n), w);
        });
    for (std::thread& writer : writers)
        writer.join();
    const LONGLONG reported = Now();
    const std::atomic<int> finished{kWriters};
    ServeUntilApplied(finished);
    const double reporting = Milliseconds(reported - start) * 1e6 / changes;
    const double applying = Milliseconds(Now() - reported) * 1e6 / changes;
    std::printf("  %s: reporting (4 writers at once, wall time) %.0f ns per change, applying %.0f ns per change\n", grid,
                reporting, applying);
    return applying;
}

double NanosecondsPerAppliedChange()
{
    return ReportThenApply("sorted grid");
}

// The same in the grid without its sort: what the sorted re-placement of each changed row costs.
double NanosecondsPerAppliedChangeUnsorted()
{
    CGrid& grid = Get().grid;
    grid.ResetSort(false);
    const double applying = ReportThenApply("unsorted grid");
    grid.SetSort(0, CSortInfo(kSortedField, false), true);
    return applying;
}

double LatencyPercentile99()
{
    Settle();
    std::vector<double>& waits = Get().probe.waits;
    waits.clear();
    const LONGLONG start = Now();
    Flood(LatencyChanges(), true);
    const double seconds = Milliseconds(Now() - start) / 1e3;
    Settle();   // the last probes
    if (waits.empty())
        return 0;
    std::sort(waits.begin(), waits.end());
    auto at = [&](double share) { return waits[std::min(waits.size() - 1, static_cast<size_t>(share * double(waits.size())))]; };
    std::printf("  posted message during a flood of %d changes (%.0f changes/s), %zu probes: p50 %.1f ms, p90 %.1f ms, "
                "p99 %.1f ms, max %.1f ms\n",
                LatencyChanges(), LatencyChanges() / seconds, waits.size(), at(0.5), at(0.9), at(0.99), waits.back());
    return at(0.99);
}

OstrelBench::Registration throughput({"live updates: 4 writers, sorted grid", &BareBaseline, &FloodSubject, 0.5, &Settle});
OstrelBench::FigureRegistration rate({"live updates: time per change", &NanosecondsPerChange, 1000, "ns"});
OstrelBench::FigureRegistration apply({"live updates: applying per change", &NanosecondsPerAppliedChange, 1000, "ns"});
OstrelBench::FigureRegistration applyUnsorted({"live updates: applying, unsorted", &NanosecondsPerAppliedChangeUnsorted, 500,
                                               "ns"});
OstrelBench::FigureRegistration latency({"live updates: posted message p99", &LatencyPercentile99, 50, "ms"});

}  // namespace LiveUpdateBench
