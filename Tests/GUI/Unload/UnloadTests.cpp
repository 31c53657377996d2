// The grid library loaded and freed with grids made and destroyed in between: its process-wide
// objects (preferences, the set of live grids, the pending bridge records) go without a hang or a
// crash, and a window class of the grid's name that the host registered first is used unchanged.
// The library's worker threads (the log's, the timer service's) keep it loaded while they run, so
// that freeing it never unmaps the code under them.
#include "Common/Signal.h"
#include "WindowTest.h"

#include <Ostrel/Common/Log.h>
#include <Ostrel/Common/Timer.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {

typedef int(__cdecl* UseGridsFunction)(HWND parent);
typedef void(__cdecl* LogLinesFunction)(Ostrel::Common::CLog::ILogger* logger, int lines);
typedef void(__cdecl* StartTimerFunction)(Ostrel::Common::CTimer::ICallBack* callback);
typedef void(__cdecl* StopTimersFunction)();

template <typename Function>
Function ProbeFunction(HMODULE probe, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(probe, name)));
}

class GridUnload : public OstrelTest::WindowTest
{
};

TEST_F(GridUnload, TheLibraryComesAndGoesWithItsGrids)
{
    // The host's own class of the grid's name, with a cursor of its own.
    const HCURSOR cross = ::LoadCursor(NULL, IDC_CROSS);
    WNDCLASS own = {};
    own.lpfnWndProc = ::DefWindowProc;
    own.hInstance = AfxGetInstanceHandle();
    own.hCursor = cross;
    own.lpszClassName = _T("Ostrel.Grid");
    ASSERT_NE(0, ::RegisterClass(&own));

    for (int round = 0; round < 2; ++round) {
        HMODULE probe = ::LoadLibrary(_T(OSTREL_UNLOAD_PROBE));
        ASSERT_NE(nullptr, probe) << "round " << round;
        ASSERT_NE(nullptr, ::GetModuleHandle(_T(OSTREL_GRID_LIBRARY)));
        auto useGrids = ProbeFunction<UseGridsFunction>(probe, "UseGrids");
        ASSERT_NE(nullptr, useGrids);
        EXPECT_EQ(2, useGrids(HostHwnd())) << "round " << round;
        EXPECT_TRUE(::FreeLibrary(probe));
        EXPECT_EQ(nullptr, ::GetModuleHandle(_T(OSTREL_GRID_LIBRARY))) << "unloaded in round " << round;
        OstrelTest::PumpPending();
    }

    WNDCLASS found = {};
    ASSERT_TRUE(::GetClassInfo(AfxGetInstanceHandle(), _T("Ostrel.Grid"), &found));
    EXPECT_EQ(cross, found.hCursor) << "the grid used the host's class unchanged";
    ::UnregisterClass(_T("Ostrel.Grid"), AfxGetInstanceHandle());
}

// Held inside its first call until released; counts the lines. Lives in this program, which the
// library never outlives.
class HeldLogger : public Ostrel::Common::CLog::ILogger
{
public:
    void Log(Ostrel::Common::CLog::Severity, long, int, const std::basic_string<TCHAR>&) override
    {
        if (lines++ == 0) {
            entered.Set();
            release.Wait();
        }
    }
    std::atomic<int> lines{0};
    OstrelTest::Signal entered, release;
};

class HeldTimer : public Ostrel::Common::CTimer::ICallBack
{
public:
    void OnTimerExpired(int) override
    {
        entered.Set();
        release.Wait();
        fired = true;
    }
    std::atomic<bool> fired{false};
    OstrelTest::Signal entered, release;
};

bool LibraryLoaded()
{
    return ::GetModuleHandle(_T(OSTREL_GRID_LIBRARY)) != nullptr;
}

// Nothing tells when a library unloads on another thread: looks every few milliseconds.
bool UnloadsWithin(DWORD milliseconds)
{
    const ULONGLONG end = ::GetTickCount64() + milliseconds;
    while (LibraryLoaded() && ::GetTickCount64() < end)
        ::Sleep(10);
    return !LibraryLoaded();
}

TEST_F(GridUnload, TheLogsWorkerKeepsTheLibraryLoadedUntilItsLinesAreWritten)
{
    static HeldLogger logger;
    logger.lines = 0;
    logger.entered.Reset();
    logger.release.Reset();
    HMODULE probe = ::LoadLibrary(_T(OSTREL_UNLOAD_PROBE));
    ASSERT_NE(nullptr, probe);
    ProbeFunction<LogLinesFunction>(probe, "LogLines")(&logger, 3);
    ASSERT_TRUE(logger.entered.Wait());
    // Freed while the log's worker is inside the first line, with two more queued.
    EXPECT_TRUE(::FreeLibrary(probe));
    EXPECT_TRUE(LibraryLoaded()) << "unloaded under the log's worker";
    logger.release.Set();
    EXPECT_TRUE(OstrelTest::PumpUntil([] { return logger.lines == 3; })) << "lines written: " << logger.lines;
    // The worker ends once it has had nothing to do for a while, and the library goes with it.
    EXPECT_TRUE(UnloadsWithin(10000));
}

TEST_F(GridUnload, TheTimerServiceKeepsTheLibraryLoadedUntilItIsUninitialised)
{
    static HeldTimer timer;
    timer.fired = false;
    timer.entered.Reset();
    timer.release.Reset();
    HMODULE probe = ::LoadLibrary(_T(OSTREL_UNLOAD_PROBE));
    ASSERT_NE(nullptr, probe);
    ProbeFunction<StartTimerFunction>(probe, "StartTimer")(&timer);
    ASSERT_TRUE(timer.entered.Wait());
    // Freed while the timer's worker is inside a callback.
    EXPECT_TRUE(::FreeLibrary(probe));
    EXPECT_TRUE(LibraryLoaded()) << "unloaded under the timer's worker";
    timer.release.Set();
    EXPECT_TRUE(OstrelTest::PumpUntil([] { return timer.fired.load(); }));
    OstrelTest::PumpFor(100);
    EXPECT_TRUE(LibraryLoaded()) << "the service still runs";

    probe = ::LoadLibrary(_T(OSTREL_UNLOAD_PROBE));
    ASSERT_NE(nullptr, probe);
    ProbeFunction<StopTimersFunction>(probe, "StopTimers")();
    EXPECT_TRUE(::FreeLibrary(probe));
    EXPECT_FALSE(LibraryLoaded());
}

}  // namespace
