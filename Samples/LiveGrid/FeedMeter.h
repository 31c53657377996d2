#pragma once

// What the demo measures while its workers flood the grid, and the goals it prints them against:
//
//   report to paint   a worker stamps an instrument when it reports a change of it (the oldest report
//                     not yet applied keeps the stamp); the grid's update notice hands the stamp on to
//                     the paint when the row is on screen, and the next paint of one of the row's cells
//                     takes it: the stamp's age then is how far that shown row was behind its object.
//                     A row applied off screen shows its current values whenever it comes into view: its
//                     stamp is dropped. So is the stamp of a row that left the screen before its paint.
//   frames            paints of the grid window a second
//   memory            the process's working set, sampled as it runs: its growth after the first second
//                     tells whether anything grows with the flood
//   input             a thread posts a message to the main window every few milliseconds; the wait
//                     until the window handles it is how long input would wait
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
    // A frame of the grid was painted: stamps of rows that left the screen are dropped.
    void OnFrame();
    // The probe message arrived; its second parameter is what the prober posted.
    void OnProbe(LPARAM posted);
    // Called now and then from the message loop: samples the memory.
    void Sample();
    // The host's own work (saving a frame) begins and ends: the span counts in no figure.
    void BeginPause();
    void EndPause();

    // Prints the four figures with their goals, the frames painted in the seconds given; answers
    // whether every goal was met.
    bool Print(double seconds, long frames);

private:
    struct Tracked;
    class CProber;

    Tracked* Find(const Ostrel::Common::CDataObject* object);
    static long long Now();
    // Milliseconds from from to to, less the pauses between them.
    double Span(long long from, long long to) const;

    std::vector<Tracked> m_tracked;
    std::vector<Tracked*> m_pending;   // stamped for a paint
    std::vector<std::pair<const Ostrel::Common::CDataObject*, Tracked*>> m_byObject;   // sorted by object
    Ostrel::GUI::CGrid* m_grid = nullptr;
    std::unique_ptr<CProber> m_prober;

    std::vector<double> m_ages;       // ms, report to paint
    std::vector<double> m_probes;     // ms, post to answer
    std::vector<std::pair<long long, long long>> m_pauses;
    long long m_start = 0;
    double m_afterOneSecond = -1;   // MB
    double m_peak = 0;
    double m_last = 0;
};
