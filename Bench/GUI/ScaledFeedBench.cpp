// The live demo's feed at 10,000, 100,000 and 1,000,000 instruments: the demo's own grid (20 sectors,
// three index rows fixed on top, sorted by the change, filtered by the trading status, changed cells
// highlighted) and its four workers changing the instruments as fast as they can (the demo's --rate
// full), through the demo's own message loop: a second of warm-up, then five seconds measured. Every
// instrument starts at a change of exactly 0.0, so each sector begins as one run of equal sort keys,
// which the first seconds spread.
//
// Printed for each size, after the demo's four figures against their goals (Samples/LiveGrid/
// FeedMeter.h): the processor time of the grid's thread per applied update, the updates applied a
// second, and the longest step of the grid's thread (one message handled or one frame painted). Judged:
// the demo's four goals at 10,000 and at 100,000 (the goals missed, none allowed); the time per update at
// 100,000 at most 1.5 times that at 10,000 and at 1,000,000 at most 4 times; no step at 1,000,000 over
// 50 ms. Each size runs once per program run, when the first figure that needs it is measured. The
// smoke pass runs 10,000 instruments only, briefly.
#include "Benchmark.h"
#include "LiveFeed.h"

#include <afxwin.h>

#include <cstdio>
#include <map>
#include <string>

namespace ScaledFeedBench {

constexpr int kSectors = 20;
DWORD WarmUpMs() { return OstrelBench::IsSmokeRun() ? 500 : 1000; }
DWORD MeasuredMs() { return OstrelBench::IsSmokeRun() ? 1000 : 5000; }
constexpr double kStepGoalMs = 50;

struct Result
{
    bool ran = false;
    int goalsMissed = 0;        // of the demo's four
    double threadPerUpdate = 0; // µs of the grid's thread's processor time
    double longestStep = 0;     // ms
};

// 100000 as "100,000".
std::string Thousands(int number)
{
    std::string digits = std::to_string(number);
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(size_t(at), ",");
    return digits;
}

Result Measure(int instruments)
{
    char name[64];
    std::snprintf(name, sizeof(name), "  feed of %s", Thousands(instruments).c_str());
    Result result;
    const DWORD madeFrom = ::GetTickCount();
    CLiveFeed feed(CLiveFeed::Shape{kSectors, instruments, true});
    if (!feed.IsReady())
        return result;
    std::printf("%s: the grid made, filled and sorted in %.1f s\n", name, (::GetTickCount() - madeFrom) / 1000.0);
    CFeedMeter& meter = feed.GetMeter();
    feed.Start(0);
    feed.RunFor(WarmUpMs());
    meter.DropFigures();
    const long applied = feed.GetAppliedUpdates();
    const long frames = feed.GetFrames();
    const DWORD start = ::GetTickCount();
    feed.RunFor(MeasuredMs());
    const double elapsed = (::GetTickCount() - start) / 1000.0;
    const double threadSeconds = meter.GetThreadSeconds();
    feed.Stop();

    const long updates = feed.GetAppliedUpdates() - applied;
    result.ran = true;
    result.goalsMissed = meter.Print(elapsed, feed.GetFrames() - frames, name);
    result.threadPerUpdate = updates > 0 ? threadSeconds * 1e6 / double(updates) : 0;
    result.longestStep = meter.GetLongestStep();
    std::printf("%s: %ld field updates applied in %.1f s, %.0f a second; the grid's thread: %.2f us of processor "
                "time per applied update (%.0f %% busy), longest step %.1f ms\n",
                name, updates, elapsed, updates / elapsed, result.threadPerUpdate,
                elapsed > 0 ? threadSeconds * 100 / elapsed : 0, result.longestStep);
    std::fflush(stdout);
    return result;
}

// Each size measured once, when first asked for.
const Result& Of(int instruments)
{
    static std::map<int, Result> results;
    Result& result = results[instruments];
    if (!result.ran)
        result = Measure(instruments);
    return result;
}

// In the smoke pass only the smallest size runs: the others answer 0 unmeasured.
bool Skipped(int instruments)
{
    return OstrelBench::IsSmokeRun() && instruments > 10000;
}

double GoalsMissed(int instruments)
{
    if (Skipped(instruments))
        return 0;
    const Result& result = Of(instruments);
    return result.ran ? result.goalsMissed : 4;
}

double PerUpdateOverSmallest(int instruments)
{
    if (Skipped(instruments))
        return 0;
    const double smallest = Of(10000).threadPerUpdate;
    const double larger = Of(instruments).threadPerUpdate;
    if (smallest <= 0 || larger <= 0)
        return 1e9;
    std::printf("  feed of %s: %.2f us per applied update against %.2f us at 10,000: %.2f times\n",
                Thousands(instruments).c_str(), larger, smallest, larger / smallest);
    return larger / smallest;
}

double LongestStep(int instruments)
{
    if (Skipped(instruments))
        return 0;
    const Result& result = Of(instruments);
    return result.ran ? result.longestStep : 1e9;
}

OstrelBench::FigureRegistration goals10k({"demo feed of 10,000: its four goals", [] { return GoalsMissed(10000); }, 0,
                                          "missed"});
OstrelBench::FigureRegistration goals100k({"demo feed of 100,000: its four goals", [] { return GoalsMissed(100000); },
                                           0, "missed"});
OstrelBench::FigureRegistration perUpdate100k({"demo feed of 100,000: per update over 10,000's",
                                               [] { return PerUpdateOverSmallest(100000); }, 1.5, "ratio"});
OstrelBench::FigureRegistration perUpdate1m({"demo feed of 1,000,000: per update over 10,000's",
                                             [] { return PerUpdateOverSmallest(1000000); }, 4, "ratio"});
OstrelBench::FigureRegistration step1m({"demo feed of 1,000,000: longest step", [] { return LongestStep(1000000); },
                                        kStepGoalMs, "ms"});

}  // namespace ScaledFeedBench
