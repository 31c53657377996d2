#pragma once

#include <windows.h>

namespace OstrelTest {

// A manual-reset event for handing control between a test and the threads it drives. Waits are bounded
// only so that a fault fails the test instead of hanging it; the bound says nothing about speed.
class Signal
{
public:
    static constexpr DWORD kPatience = 20000;

    Signal()
        : m_event(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
    }
    ~Signal() { CloseHandle(m_event); }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void Set() { SetEvent(m_event); }
    void Reset() { ResetEvent(m_event); }
    bool IsSet() const { return WaitForSingleObject(m_event, 0) == WAIT_OBJECT_0; }
    bool Wait(DWORD milliseconds = kPatience) const
    {
        return WaitForSingleObject(m_event, milliseconds) == WAIT_OBJECT_0;
    }

private:
    HANDLE m_event;
};

}  // namespace OstrelTest
