#pragma once

// What the demo measures while its workers flood the grid, and the goals it prints them against:
//
//   report to paint   a worker stamps an instrument when it reports a change of it (the oldest report
//                     not yet applied keeps the stamp); the grid's update notice hands the stamp on to
//                     the paint when the row is on screen, and the next paint of one of the row's cells
//                     takes it: the stamp's age then is how far that shown row was behind its object.
//                     A row applied off screen shows its current values whenever it comes into view: its
//                     stamp is dropped. So is the stamp of a row that left the screen before its paint.
//                     A row is seen behind its object only while it is on screen: a stamp counts from the
//                     last frame before the row came into view at the earliest (from the last frame when
//                     the update itself may have sorted it into view).
//   frames            paints of the grid window a second
//   memory            the process's working set, sampled as it runs: its growth after the first second
//                     tells whether anything grows with the flood
//   input             a thread posts a message to the main window every few milliseconds; the wait
//                     until the window handles it is how long input would wait
//   steps             the longest the window's thread spent on one message or one frame: as long as
//                     that, nothing else on the thread had its turn
//   thread time       the processor time of the window's thread (where the grid applies the changes,
//                     paints and filters), to be divided by the updates it applied
//   host's turns      where the host runs the framework's message loop (LiveGrid --loop framework): how
//                     late a timer of the host fires after coming due, and how far apart the loop's idle
//                     times come (each time it finds its queue empty after handling messages)
//
// While the demo saves a frame (a PNG file, hundreds of milliseconds on a busy machine) the window
// answers nothing: that is the host's own work, not the grid's, and each figure leaves those spans out.
//
// Thread rules: StampReport runs on any thread; everything else on the window's thread.
#include <afxwin.h>

#include <atomic>
#include <memory>
#include <vector>

namespace Ostrel::Common {
class CDataObject;
}
namespace Ostrel::GUI {
class CGrid;
class CGridItem;
}

class CFeedMeter
{
public:
    // The meter follows objects numbered 0 .. objects-1 (SetObject names each).
    explicit CFeedMeter(size_t objects);
    ~CFeedMeter();
    CFeedMeter(const CFeedMeter&) = delete;
    CFeedMeter& operator=(const CFeedMeter&) = delete;

    void SetObject(size_t index, const Ostrel::Common::CDataObject* object);
    void Start(Ostrel::GUI::CGrid& grid, HWND probed, UINT probeMessage);
    void Stop();

    // A worker is about to report a change of the object (any thread).
    void StampReport(size_t index);
    // The grid applied an update to the row of the object.
    void OnApplied(const Ostrel::Common::CDataObject* object, Ostrel::GUI::CGridItem* item);
    // A cell of the row is being painted.
    void OnPainted(Ostrel::GUI::CGridItem* item);
    // A frame of the grid was painted: stamps of rows that left the screen are dropped, and the rows on
    // screen are noted.
    void OnFrame();
    // The probe message arrived; its second parameter is what the prober posted.
    void OnProbe(LPARAM posted);
    // The host's timer fires, having come due at the time given (Now's clock).
    void OnHostTimer(long long dueAt);
    // The host's message loop found its queue empty and does its idle work.
    void OnHostIdle();
    // The window's thread handled a message or painted a frame, begun at the time given (Now's clock).
    void OnStep(long long begunAt);
    // Microseconds of the meter's clock, never 0.
    static long long Now();
    // Called now and then from the message loop: samples the memory.
    void Sample();
    // What was measured so far counts in no figure: the run so far was a warm-up.
    void DropFigures();
    // The host's own work (saving a frame) begins and ends: the span counts in no figure.
    void BeginPause();
    void EndPause();

    // Prints the four figures with their goals, the frames painted in the seconds given, each line
    // after the name; answers how many of the four goals were missed.
    int Print(double seconds, long frames, const char* name = "live-grid");
    // The share (0.99: the 99th percentile) of what was measured so far of a figure, in ms.
    enum class Figure
    {
        ReportToPaint,
        HostTimerLate,
        HostIdleApart,
        PostedMessage
    };
    double GetPercentile(Figure figure, double share);
    // The longest step so far, in ms.
    double GetLongestStep() const { return m_longestStep; }
    // Seconds of processor time the window's thread spent since Start or the last DropFigures; asked
    // on that thread.
    double GetThreadSeconds() const;
    // How much the working set grew after the first second, in MB.
    double GetGrowth() const;

private:
    struct Tracked;
    class CProber;

    Tracked* Find(const Ostrel::Common::CDataObject* object);
    // Milliseconds from from to to, less the pauses between them.
    double Span(long long from, long long to) const;

    std::vector<Tracked> m_tracked;
    long m_frame = 0;           // the number of the last frame
    long long m_frameAt = 0;    // when it was painted
    std::vector<Tracked*> m_pending;   // stamped for a paint
    std::vector<std::pair<const Ostrel::Common::CDataObject*, Tracked*>> m_byObject;   // sorted by object
    Ostrel::GUI::CGrid* m_grid = nullptr;
    std::unique_ptr<CProber> m_prober;

    std::vector<double> m_ages;       // ms, report to paint
    std::vector<double> m_probes;     // ms, post to answer
    std::vector<double> m_timerLate;  // ms, due to fired
    std::vector<double> m_idleGaps;   // ms, from one idle time to the next
    long long m_lastIdle = 0;
    double m_longestStep = 0;      // ms
    double m_threadSecondsAtStart = 0;
    std::vector<std::pair<long long, long long>> m_pauses;
    long long m_start = 0;
    double m_afterOneSecond = -1;   // MB
    double m_peak = 0;
    double m_last = 0;
};
