// The live demo's feed with its instruments flat: 5,000 top-level rows of a grid sorted by a field
// the four workers keep changing as fast as they can (the demo's --rate full), the rows of the
// halted ones filtered out, for five seconds of the demo's own message loop after a second of warm-up
// (every instrument starts with the same change, which the first second spreads). Every row is a
// sibling of the rows on screen; those on screen must still come first. The figure: how old a change
// of an on-screen row was when the row was painted (the demo's meter, Samples/LiveGrid/FeedMeter.h),
// 99th percentile, against the demo's goal of 100 ms; the meter's other figures are printed with it.
#include "Benchmark.h"
#include "LiveFeed.h"

#include <afxwin.h>

namespace FlatFeedBench {

constexpr int kInstruments = 5000;

DWORD Milliseconds() { return OstrelBench::IsSmokeRun() ? 1000 : 5000; }
constexpr DWORD kWarmUpMs = 1000;

double ReportToPaintP99()
{
    CLiveFeed feed(CLiveFeed::Shape{0, kInstruments, false});
    if (!feed.IsReady())
        return 1e9;
    feed.Start(0);
    feed.RunFor(kWarmUpMs);
    feed.GetMeter().DropFigures();
    const DWORD start = ::GetTickCount();
    feed.RunFor(Milliseconds());
    const double elapsed = (::GetTickCount() - start) / 1000.0;
    feed.Stop();
    feed.GetMeter().Print(elapsed, feed.GetFrames(), "  flat feed");
    return feed.GetMeter().GetPercentile(CFeedMeter::Figure::ReportToPaint, 0.99);
}

OstrelBench::FigureRegistration flat({"flat sorted feed of 5,000 rows: on-screen report to paint p99", &ReportToPaintP99, 100,
                                      "ms"});

}  // namespace FlatFeedBench
