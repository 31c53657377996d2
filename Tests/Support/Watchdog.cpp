/*
 * Ends the test program when a test runs too long. A listener arms one watch with the test's name
 * and the default limit at each test start, and disarms it at each end. SetTestTimeLimit restarts
 * the deadline from the moment it is called. A thread started by InstallWatchdog sleeps under the
 * watch's lock until the deadline or a change. At the deadline it prints the test, suspends the
 * main thread, prints its backtrace and terminates with kHangExitCode.
 */
#include "Watchdog.h"

#include "CrashHandler.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

namespace OstrelTest {
namespace {

constexpr UINT kHangExitCode = 0xBAD;  // low byte 0xAD: survives Wine's exit status

// The watch: the running test's name and deadline, guarded by one lock; the watchdog thread sleeps on
// the condition until the deadline or a change of either.
class Watch
{
public:
    Watch()
    {
        InitializeCriticalSection(&m_lock);
        InitializeConditionVariable(&m_changed);
    }

    void Start(HANDLE hMainThread)
    {
        m_hMainThread = hMainThread;
        // The thread's handle is closed at once; the thread runs on, never joined.
        HANDLE hThread = CreateThread(NULL, 0, &Watch::Run, this, 0, NULL);
        if (hThread != NULL)
            CloseHandle(hThread);
    }

    void Arm(const std::string& name, unsigned nSeconds)
    {
        EnterCriticalSection(&m_lock);
        m_name = name;
        m_bArmed = true;
        SetLimit(nSeconds);
        LeaveCriticalSection(&m_lock);
        WakeConditionVariable(&m_changed);
    }

    void Extend(unsigned nSeconds)
    {
        EnterCriticalSection(&m_lock);
        SetLimit(nSeconds);
        LeaveCriticalSection(&m_lock);
        WakeConditionVariable(&m_changed);
    }

    void Disarm()
    {
        EnterCriticalSection(&m_lock);
        m_bArmed = false;
        LeaveCriticalSection(&m_lock);
        WakeConditionVariable(&m_changed);
    }

private:
    static DWORD WINAPI Run(void* pWatch)
    {
        static_cast<Watch*>(pWatch)->Watching();
        return 0;
    }

    void Watching()
    {
        EnterCriticalSection(&m_lock);
        for (;;) {
            if (!m_bArmed) {
                // Disarmed: waits with no timeout until Arm or another change.
                SleepConditionVariableCS(&m_changed, &m_lock, INFINITE);
                continue;
            }
            // Every wake, whether from a change, a timeout or a spurious wake, reads the clock
            // anew. So an Extend that moved the deadline later sends the thread back to sleep.
            ULONGLONG ullNow = GetTickCount64();
            if (ullNow < m_ullDeadline) {
                SleepConditionVariableCS(&m_changed, &m_lock, static_cast<DWORD>(m_ullDeadline - ullNow));
                continue;
            }
            Fire();
        }
    }

    // With the lock held.
    void SetLimit(unsigned nSeconds)
    {
        m_nSeconds = nSeconds;
        // Counted from now, not from the test's start: Extend(60) after 50 s gives the test 60 s
        // more. The 1000ull keeps the product in 64 bits.
        m_ullDeadline = GetTickCount64() + 1000ull * nSeconds;
    }

    // With the lock held: the test ran out of time.
    void Fire()
    {
        std::fprintf(stderr, "OSTREL-HANG %s still running after %u s; the main thread stands at:\n", m_name.c_str(),
                     m_nSeconds);
        // Suspended before the context is read, so the registers belong to a stopped thread.
        SuspendThread(m_hMainThread);
        CONTEXT context;
        ZeroMemory(&context, sizeof context);
        context.ContextFlags = CONTEXT_FULL;
        if (GetThreadContext(m_hMainThread, &context))
            PrintBacktrace(context, "OSTREL-HANG");
        std::fflush(stderr);
        std::fflush(stdout);
        // Terminating its own process does not return, so Watching never loops again after Fire.
        TerminateProcess(GetCurrentProcess(), kHangExitCode);
    }

    CRITICAL_SECTION m_lock;
    CONDITION_VARIABLE m_changed;
    HANDLE m_hMainThread = NULL;
    std::string m_name;
    unsigned m_nSeconds = 0;
    ULONGLONG m_ullDeadline = 0;
    bool m_bArmed = false;
};

Watch& TheWatch()
{
    static Watch* pWatch = new Watch;  // never destroyed: its thread outlives main
    return *pWatch;
}

class WatchdogListener : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo& info) override
    {
        TheWatch().Arm(std::string(info.test_suite_name()) + "." + info.name(), kDefaultTestTimeLimit);
    }

    void OnTestEnd(const testing::TestInfo&) override { TheWatch().Disarm(); }
};

}  // namespace

void SetTestTimeLimit(unsigned nSeconds)
{
    TheWatch().Extend(nSeconds);
}

void InstallWatchdog()
{
    HANDLE hMainThread = NULL;
    // GetCurrentThread gives a pseudo handle that means whichever thread uses it, so a real handle
    // is duplicated for the watch thread to suspend this one. InstallWatchdog must therefore be
    // called on the main thread.
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &hMainThread, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    TheWatch().Start(hMainThread);
    testing::UnitTest::GetInstance()->listeners().Append(new WatchdogListener);
}

}  // namespace OstrelTest
