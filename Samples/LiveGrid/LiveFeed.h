#pragma once

// The live demo's grid and its feed, as a host application would show market data: instruments whose
// data objects four worker threads change, in a grid sorted by their change (a column that keeps
// changing) and filtered by their trading status, changed cells fading from the highlight colour back
// to the row's. The demo shows 10,000 instruments (or as many as it is told) in 20 sectors under three
// index rows fixed on top; a benchmark shows them flat.
//
// Thread rules: everything here runs on the thread that made the feed, but the workers.
#include "FeedMeter.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Grid.h>

#include <afxwin.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class CLiveFeed
{
public:
    static constexpr int kWorkers = 4;

    struct Shape
    {
        int sectors;     // parent rows holding the instruments; 0: the instruments are top-level rows
        int instruments; // shared among the sectors as evenly as they divide
        bool indexRows;  // three index rows fixed on top
    };

    // The window and the grid are made and filled here; IsReady tells whether the window was made.
    explicit CLiveFeed(const Shape& shape);
    ~CLiveFeed();
    CLiveFeed(const CLiveFeed&) = delete;
    CLiveFeed& operator=(const CLiveFeed&) = delete;

    bool IsReady() const;
    Ostrel::GUI::CGrid& GetGrid() { return *m_grid; }
    CFeedMeter& GetMeter() { return m_meter; }

    // The workers start changing the instruments, about rate changes a second each (0: as fast as they
    // can), and the meter starts.
    void Start(int rate);
    // One turn of the demo's message loop: the changes applied, a frame painted at most every 15 ms
    // whatever the flow of changes, the memory sampled now and then; waits up to 5 ms for the next
    // message. False once the window was closed.
    bool Turn();
    // Turns for the time given; false once the window was closed.
    bool RunFor(DWORD milliseconds);
    // The framework's own message loop instead (CWinThread::Run), as a framework application runs it,
    // until hostWork answers false: a timer of the host every 50 ms, at which the meter samples and
    // hostWork runs, and the loop's idle work whenever it finds its queue empty; the meter hears how
    // late each tick came and when the loop was idle.
    void RunFrameworkLoop(const std::function<bool()>& hostWork);
    // The workers stop and the meter with them.
    void Stop();

    long GetChanges() const { return m_changes.load(); }
    long GetAppliedUpdates() const;
    long GetFrames() const { return m_frames; }

private:
    class CMainWindow;
    class CHostTimerWindow;
    class CFrameworkLoop;
    struct Instrument;

    // The grid's window painted a frame.
    void OnFramePainted();

    CFeedMeter m_meter;
    std::unique_ptr<CMainWindow> m_window;
    std::unique_ptr<Ostrel::GUI::CGrid> m_grid;
    std::vector<Instrument> m_instruments;
    std::vector<std::unique_ptr<Ostrel::Common::CDynamicObject>> m_groups;
    std::atomic<bool> m_stop{false};
    std::atomic<long> m_changes{0};
    std::vector<std::thread> m_workers;
    long m_frames = 0;
    DWORD m_lastFrame = 0;
    DWORD m_lastSample = 0;
};
