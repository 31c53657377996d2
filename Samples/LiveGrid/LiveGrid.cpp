// A live grid, as a host application would show market data: 10,000 instruments in 20 sectors, three
// index rows fixed on top, sorted by their change (a column that keeps changing) and filtered by their
// trading status, while four worker threads change the instruments' data objects. Changed cells fade
// from the highlight colour back to the row's.
//
//   LiveGridU.exe [--seconds N] [--frames FOLDER] [--rate CHANGES-PER-SECOND-AND-WORKER | --rate full]
//                 [--loop framework] [--instruments N] [--help]
//
// With --instruments the 20 sectors share N instruments (at least 20) instead of 10,000.
// With --seconds the program ends by itself after N seconds (what a machine without a display needs)
// and saves three PNG frames of the grid into FOLDER (default: the current folder); without it the
// window stays until it is closed. With --rate full the workers change their instruments as fast as
// they can, without pausing. At the end it prints what it did and how well the grid kept up
// (FeedMeter.h): how old the changes were when their rows were painted, the frames a second, the
// growth of its memory and how long a posted message waited; each against its goal.
//
// With --loop framework the main thread runs the framework's own message loop (CWinThread::Run) as a
// framework application does, rather than the demo's loop that paints a frame every 15 ms itself: a
// timer of the host comes every 50 ms, and the loop does its idle work whenever it finds its queue
// empty. The program then also prints how late the host's timer fired and how far apart the idle
// times came.
#include "LiveFeed.h"
#include "PixelImage.h"

#include <Ostrel/GUI/ContextType.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Ostrel::GUI;

namespace {

constexpr int kSectors = 20;
constexpr int kInstruments = 10000;
constexpr int kFrames = 3;

const char* const kUsage =
    "usage: LiveGridU.exe [--seconds N] [--frames FOLDER] [--rate CHANGES-PER-SECOND-AND-WORKER | --rate full]\n"
    "                     [--loop framework] [--instruments N]\n"
    "  --seconds N      end after N seconds, saving three PNG frames (default: run until the window is closed)\n"
    "  --frames FOLDER  where the frames go (default: the current folder)\n"
    "  --rate R         changes a second of each of the four workers (default 250); full: as fast as they can\n"
    "  --loop framework run the framework's own message loop instead of the demo's\n"
    "  --instruments N  instruments shared among the 20 sectors (default 10,000, at least 20)\n";

// Saves what the grid window shows now, into the folder (made when missing).
bool SaveFrame(CGrid& grid, const CString& folder, int number, CString& path)
{
    ::CreateDirectory(folder, NULL);
    path.Format(_T("%s\\live-grid-%d.png"), folder.GetString(), number);
    return OstrelTest::PixelImage::FromWindow(grid.GetSafeHwnd()).SavePng(path);
}

// What the host does at times of its own: takes the frames and ends the run after the seconds given.
class CHostWork
{
public:
    CHostWork(CLiveFeed& feed, double seconds, const CString& folder)
        : m_feed(feed)
        , m_seconds(seconds)
        , m_folder(folder)
        , m_start(::GetTickCount())
    {
    }

    // False once the run is over.
    bool Do()
    {
        const double elapsed = Elapsed();
        if (m_seconds > 0 && m_saved < kFrames && elapsed >= m_seconds * (m_saved + 1) / (kFrames + 1)) {
            CFeedMeter& meter = m_feed.GetMeter();
            meter.BeginPause();
            m_feed.GetGrid().UpdateWindow();
            CString path;
            if (SaveFrame(m_feed.GetGrid(), m_folder, ++m_saved, path))
                m_paths.push_back(path);
            meter.EndPause();
        }
        // On a busy machine one turn can pass several frame times: the run goes on until every frame
        // is saved, one a turn.
        return !(m_seconds > 0 && elapsed >= m_seconds && m_saved == kFrames);
    }

    double Elapsed() const { return (::GetTickCount() - m_start) / 1000.0; }
    const std::vector<CString>& GetPaths() const { return m_paths; }

private:
    CLiveFeed& m_feed;
    const double m_seconds;
    const CString m_folder;
    const DWORD m_start;
    int m_saved = 0;
    std::vector<CString> m_paths;
};

}  // namespace

int main(int argc, char** argv)
{
    double seconds = 0;   // 0: until the window is closed
    CString folder(_T("."));
    int rate = 250;       // changes per second and worker; 0: unthrottled
    bool frameworkLoop = false;
    int instruments = kInstruments;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%s", kUsage);
            return 0;
        }
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--frames") == 0)
            folder = CString(argv[i + 1]);
        else if (std::strcmp(argv[i], "--rate") == 0)
            rate = std::strcmp(argv[i + 1], "full") == 0 ? 0 : std::max(std::atoi(argv[i + 1]), 1);
        else if (std::strcmp(argv[i], "--loop") == 0)
            frameworkLoop = std::strcmp(argv[i + 1], "framework") == 0;
        else if (std::strcmp(argv[i], "--instruments") == 0)
            instruments = std::max(std::atoi(argv[i + 1]), kSectors);
    }

    CLiveFeed feed(CLiveFeed::Shape{kSectors, instruments, true});
    if (!feed.IsReady()) {
        std::printf("live-grid: the main window could not be created\n");
        return 1;
    }
    CGrid& grid = feed.GetGrid();
    CFeedMeter& meter = feed.GetMeter();
    feed.Start(rate);

    // The main thread runs the message loop: it applies the workers' changes, paints and fires the
    // highlight timer. Headless, it stops after the given time and takes frames on the way.
    CHostWork work(feed, seconds, folder);
    if (frameworkLoop) {
        feed.RunFrameworkLoop([&work] { return work.Do(); });
    } else {
        while (feed.Turn() && work.Do()) {
        }
    }
    const double elapsed = work.Elapsed();
    feed.Stop();
    const std::vector<CString>& paths = work.GetPaths();

    const long frames = feed.GetFrames();
    std::printf("live-grid: %u fixed rows, %u rows shown of %d instruments in %d sectors\n",
                grid.GetRowCount(FixedContext), grid.GetRowCount(ScrollableContext), instruments, kSectors);
    std::printf("live-grid: %d workers made %ld changes in %.1f s (%.0f a second); the grid applied %ld field updates (%.0f a "
                "second) and painted %ld frames\n",
                CLiveFeed::kWorkers, feed.GetChanges(), elapsed, feed.GetChanges() / elapsed, feed.GetAppliedUpdates(),
                feed.GetAppliedUpdates() / elapsed, frames);
    meter.Print(elapsed, frames);
    for (const CString& path : paths)
        std::printf("live-grid: frame saved as %s\n", CStringA(path).GetString());
    return feed.GetAppliedUpdates() > 0 && frames > 0 && paths.size() == static_cast<size_t>(seconds > 0 ? kFrames : 0) ? 0 : 1;
}
