/*
 * Measures a live grid on its window's thread: the time from an object's reported change to the
 * paint of its row, frames a second, growth of the working set, and how late posted probe messages
 * are answered. SetObject fills one slot per index, and Start then takes a sorted snapshot of the
 * slots and starts the prober. StampReport marks a report, OnApplied turns it into a pending row
 * when the row is visible, OnFrame tracks which rows are on screen, and OnPainted closes the span.
 * Pauses are cut out of every span, and Print sorts the samples, prints each goal and returns how
 * many were missed.
 */
#include "FeedMeter.h"

#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridItem.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace {

constexpr double kAgeGoalMs = 100;
constexpr double kFramesGoal = 30;
constexpr double kGrowthGoalMb = 16;
constexpr double kProbeGoalMs = 50;
constexpr DWORD kProbeEveryMs = 5;

// The working set: Wine reports no private bytes (they would count only what is swapped out).
double WorkingSetMegabytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters)))
        return 0;
    return double(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

// The processor time of the calling thread, in seconds.
double ThreadSeconds()
{
    FILETIME created, exited, kernel, user;
    if (!::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user))
        return 0;
    const auto seconds = [](const FILETIME& time) {
        // FILETIME counts 100 ns units, so dividing by 1e7 gives seconds.
        return double((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

// The 99th percentile (and others) of a sample, sorted in place.
double Percentile(std::vector<double>& sample, double share)
{
    if (sample.empty())
        return 0;
    std::sort(sample.begin(), sample.end());
    // The index is share times size, capped at the last element: with 200 values and 0.99 it is
    // 198.
    return sample[std::min(sample.size() - 1, static_cast<size_t>(share * double(sample.size())))];
}

const char* Verdict(bool met)
{
    return met ? "met" : "missed";
}

}  // namespace

// Per-object state. reported is atomic so that StampReport can set it while OnApplied takes it;
// the other fields are kept by the window's thread.
struct CFeedMeter::Tracked
{
    std::atomic<long long> reported{0};   // the oldest report not applied yet; 0: none
    long long applied = 0;                // the window's thread: applied, on screen, not painted yet
    const Ostrel::Common::CDataObject* object = nullptr;
    Ostrel::GUI::CGridItem* row = nullptr;
    long shownAtFrame = -1;               // the last frame at which the row was on screen
    long long shownSince = 0;             // the frame before the frames it has been on screen since
};

// Posts the probe message every few milliseconds with the time it was posted.
class CFeedMeter::CProber
{
public:
    // m_stop is declared before m_thread, so it is built before the thread starts reading it.
    CProber(HWND window, UINT message)
        : m_thread([this, window, message] {
            while (!m_stop.load()) {
                ::PostMessage(window, message, 0, static_cast<LPARAM>(CFeedMeter::Now()));
                ::Sleep(kProbeEveryMs);
            }
        })
    {
    }
    // The flag is set and the thread joined, so posting has ended once the destructor returns; at
    // most one more message follows the flag.
    ~CProber()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// One slot per object index; the vectors are reserved ahead so that pushes during the run rarely
// reallocate.
CFeedMeter::CFeedMeter(size_t objects) : m_tracked(objects)
{
    m_pending.reserve(objects);
    m_ages.reserve(1 << 20);
    m_probes.reserve(1 << 16);
}

CFeedMeter::~CFeedMeter()
{
    Stop();
}

void CFeedMeter::SetObject(size_t index, const Ostrel::Common::CDataObject* object)
{
    m_tracked[index].object = object;
}

// Every slot's object must be set before this: the lookup is a snapshot sorted by pointer for
// Find's binary search.
void CFeedMeter::Start(Ostrel::GUI::CGrid& grid, HWND probed, UINT probeMessage)
{
    m_grid = &grid;
    m_byObject.clear();
    for (Tracked& tracked : m_tracked)
        m_byObject.emplace_back(tracked.object, &tracked);
    std::sort(m_byObject.begin(), m_byObject.end());
    m_start = Now();
    m_threadSecondsAtStart = ThreadSeconds();
    m_prober.reset(new CProber(probed, probeMessage));
}

void CFeedMeter::Stop()
{
    m_prober.reset();
}

// Microseconds from the performance counter. The added 1 keeps every result above 0, because 0
// means no stamp in Tracked.
long long CFeedMeter::Now()
{
    static const double ticksPerMicrosecond = [] {
        LARGE_INTEGER frequency;
        ::QueryPerformanceFrequency(&frequency);
        return double(frequency.QuadPart) / 1e6;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return static_cast<long long>(double(now.QuadPart) / ticksPerMicrosecond) + 1;   // never 0
}

// Returns null for an object that was not in any slot when Start ran.
CFeedMeter::Tracked* CFeedMeter::Find(const Ostrel::Common::CDataObject* object)
{
    auto found = std::lower_bound(m_byObject.begin(), m_byObject.end(), object,
                                  [](const std::pair<const Ostrel::Common::CDataObject*, Tracked*>& entry,
                                     const Ostrel::Common::CDataObject* key) { return entry.first < key; });
    return found != m_byObject.end() && found->first == object ? found->second : nullptr;
}

// Stamped before the report, so that an update applied meanwhile carries the stamp rather than leaves
// it behind for a later one.
void CFeedMeter::StampReport(size_t index)
{
    // Only an empty slot takes a stamp, so a second report before the update is applied keeps the
    // older time.
    long long none = 0;
    m_tracked[index].reported.compare_exchange_strong(none, Now());
}

void CFeedMeter::OnApplied(const Ostrel::Common::CDataObject* object, Ostrel::GUI::CGridItem* item)
{
    Tracked* tracked = Find(object);
    if (tracked == nullptr)
        return;
    // Taking the stamp empties the slot, so the next report starts a new one.
    const long long reported = tracked->reported.exchange(0);
    if (reported == 0)
        return;
    if (tracked->applied != 0)
        return;   // an older stamp waits for the paint already
    if (!m_grid->IsInVisibleRect(item))
        return;   // shown with its current values when it comes into view
    // The age starts at the later of the report and the moment the row came on screen. If the row
    // was seen at this frame, that moment is shownSince; otherwise it is the latest frame. For
    // example, a report at 1000 µs on a row shown since 4000 µs gives 4000.
    tracked->applied = std::max(reported, tracked->shownAtFrame == m_frame ? tracked->shownSince : m_frameAt);
    tracked->row = item;
    m_pending.push_back(tracked);
}

void CFeedMeter::OnPainted(Ostrel::GUI::CGridItem* item)
{
    if (item == nullptr)
        return;
    Tracked* tracked = Find(item->GetDataObject());
    if (tracked == nullptr || tracked->applied == 0)
        return;
    // Clearing applied lets a later OnApplied record again, and lets OnFrame drop the row from the
    // pending list.
    m_ages.push_back(Span(tracked->applied, Now()));
    tracked->applied = 0;
}

// A row still stamped after a frame was not painted by it: it waits for a later frame while it is on
// screen, and is dropped when it has left the screen.
void CFeedMeter::OnFrame()
{
    // previous is the time of the last frame. A row seen now but not at the last frame takes
    // previous as shownSince.
    const long long previous = m_frameAt;
    ++m_frame;
    m_frameAt = Now();
    for (Ostrel::GUI::ContextType context : {Ostrel::GUI::FixedContext, Ostrel::GUI::ScrollableContext}) {
        const int last = m_grid->GetLastVisibleRow(context);
        // Fixed rows are walked from 0, and scrollable rows from the first visible one, which is
        // clamped at 0 when the grid reports a negative one.
        for (int row = context == Ostrel::GUI::FixedContext ? 0 : std::max(m_grid->GetFirstVisibleRow(), 0); row <= last; ++row)
            if (Ostrel::GUI::CGridItem* item = m_grid->GetItem(row, context))
                if (Tracked* tracked = Find(item->GetDataObject())) {
                    if (tracked->shownAtFrame != m_frame - 1)
                        tracked->shownSince = previous;
                    tracked->shownAtFrame = m_frame;
                }
    }
    // Keeps only rows that still wait and are still visible; a row that has left the screen loses
    // its stamp and is not counted.
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [this](Tracked* tracked) {
                                       if (tracked->applied == 0)
                                           return true;
                                       if (m_grid->IsInVisibleRect(tracked->row))
                                           return false;
                                       tracked->applied = 0;
                                       return true;
                                   }),
                    m_pending.end());
}

void CFeedMeter::OnProbe(LPARAM posted)
{
    m_probes.push_back(Span(static_cast<long long>(posted), Now()));
}

void CFeedMeter::OnHostTimer(long long dueAt)
{
    m_timerLate.push_back(Span(dueAt, Now()));
}

void CFeedMeter::OnHostIdle()
{
    const long long now = Now();
    // The first idle only sets the mark; each later one records the gap from the one before.
    if (m_lastIdle != 0)
        m_idleGaps.push_back(Span(m_lastIdle, now));
    m_lastIdle = now;
}

void CFeedMeter::OnStep(long long begunAt)
{
    m_longestStep = std::max(m_longestStep, Span(begunAt, Now()));
}

double CFeedMeter::GetThreadSeconds() const
{
    return ThreadSeconds() - m_threadSecondsAtStart;
}

// Clears the samples and restarts thread time, but keeps the pauses, the frame count, the memory
// figures and the pending rows.
void CFeedMeter::DropFigures()
{
    m_longestStep = 0;
    m_threadSecondsAtStart = ThreadSeconds();
    m_ages.clear();
    m_probes.clear();
    m_timerLate.clear();
    m_idleGaps.clear();
    m_lastIdle = 0;
}

void CFeedMeter::BeginPause()
{
    const long long now = Now();
    m_pauses.emplace_back(now, now);
}

void CFeedMeter::EndPause()
{
    if (!m_pauses.empty())
        m_pauses.back().second = Now();
}

// Milliseconds from from to to, less each pause's overlap, never below 0. For example, 1000 to
// 9000 µs with a pause from 3000 to 5000 gives 8000 minus 2000, which is 6.0 ms. A pause not yet
// ended has equal ends and removes nothing.
double CFeedMeter::Span(long long from, long long to) const
{
    long long span = to - from;
    for (const std::pair<long long, long long>& pause : m_pauses)
        span -= std::max(0LL, std::min(to, pause.second) - std::max(from, pause.first));
    return double(std::max(span, 0LL)) / 1e3;
}

void CFeedMeter::Sample()
{
    const double megabytes = WorkingSetMegabytes();
    m_last = megabytes;
    m_peak = std::max(m_peak, megabytes);
    // The first sample at least one second (1000000 µs) after Start becomes the base for growth,
    // so allocations made while starting up are left out.
    if (m_afterOneSecond < 0 && Now() - m_start >= 1000000)
        m_afterOneSecond = megabytes;
}

// The chosen sample is sorted in place; any other figure reads the report-to-paint ages.
double CFeedMeter::GetPercentile(Figure figure, double share)
{
    switch (figure) {
    case Figure::HostTimerLate: return Percentile(m_timerLate, share);
    case Figure::HostIdleApart: return Percentile(m_idleGaps, share);
    case Figure::PostedMessage: return Percentile(m_probes, share);
    default: return Percentile(m_ages, share);
    }
}

double CFeedMeter::GetGrowth() const
{
    // The peak minus that base, or minus the last sample when no sample came a second in; never
    // negative.
    return std::max(0.0, m_peak - (m_afterOneSecond < 0 ? m_last : m_afterOneSecond));
}

int CFeedMeter::Print(double seconds, long frames, const char* name)
{
    // Rows applied on screen and still not painted are as old as they are now.
    const long long now = Now();
    for (Tracked* tracked : m_pending)
        if (tracked->applied != 0)
            m_ages.push_back(Span(tracked->applied, now));
    m_pending.clear();
    Sample();

    const size_t shown = m_ages.size();
    const double ageP50 = Percentile(m_ages, 0.5);
    const double ageP99 = Percentile(m_ages, 0.99);
    // Percentile has sorted the ages, so back() is the largest.
    const double ageMax = m_ages.empty() ? 0 : m_ages.back();
    const bool ageMet = shown > 0 && ageP99 <= kAgeGoalMs;
    std::printf("%s: report to paint of %zu shown changes: p50 %.1f ms, p99 %.1f ms, max %.1f ms (goal: p99 at "
                "most %.0f ms): %s\n",
                name, shown, ageP50, ageP99, ageMax, kAgeGoalMs, Verdict(ageMet));

    const double rate = seconds > 0 ? frames / seconds : 0;
    const bool framesMet = rate >= kFramesGoal;
    std::printf("%s: %ld frames painted, %.1f a second (goal: at least %.0f a second): %s\n", name, frames, rate,
                kFramesGoal, Verdict(framesMet));

    const double base = m_afterOneSecond < 0 ? m_last : m_afterOneSecond;
    const double growth = GetGrowth();
    const bool memoryMet = growth <= kGrowthGoalMb;
    std::printf("%s: working set %.1f MB after the first second, peak %.1f MB, final %.1f MB: grew by %.1f MB "
                "(goal: at most %.0f MB): %s\n",
                name, base, m_peak, m_last, growth, kGrowthGoalMb, Verdict(memoryMet));

    const size_t probes = m_probes.size();
    const double probeP50 = Percentile(m_probes, 0.5);
    const double probeP99 = Percentile(m_probes, 0.99);
    const double probeMax = m_probes.empty() ? 0 : m_probes.back();
    const bool probeMet = probes > 0 && probeP99 <= kProbeGoalMs;
    std::printf("%s: a message posted to the window every %lu ms, %zu answered: p50 %.1f ms, p99 %.1f ms, max "
                "%.1f ms (goal: p99 at most %.0f ms): %s\n",
                name, static_cast<unsigned long>(kProbeEveryMs), probes, probeP50, probeP99, probeMax, kProbeGoalMs,
                Verdict(probeMet));
    if (!m_timerLate.empty() || !m_idleGaps.empty()) {
        const size_t ticks = m_timerLate.size(), idles = m_idleGaps.size();
        const double lateP50 = Percentile(m_timerLate, 0.5), lateP99 = Percentile(m_timerLate, 0.99);
        const double idleP50 = Percentile(m_idleGaps, 0.5), idleP99 = Percentile(m_idleGaps, 0.99);
        std::printf("%s: the host's timer fired %zu times, after coming due: p50 %.1f ms, p99 %.1f ms, max %.1f ms\n", name,
                    ticks, lateP50, lateP99, m_timerLate.empty() ? 0 : m_timerLate.back());
        std::printf("%s: the host's loop was idle %zu times, apart: p50 %.1f ms, p99 %.1f ms, max %.1f ms\n", name, idles,
                    idleP50, idleP99, m_idleGaps.empty() ? 0 : m_idleGaps.back());
    }
    // The count of goals missed, from 0 to 4; the timer and idle lines are printed only and count
    // for nothing.
    return (ageMet ? 0 : 1) + (framesMet ? 0 : 1) + (memoryMet ? 0 : 1) + (probeMet ? 0 : 1);
}
