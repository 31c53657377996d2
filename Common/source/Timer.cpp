#include <afx.h>

#include <Ostrel/Common/Automat.h>
#include <Ostrel/Common/SyncObject.h>
#include <Ostrel/Common/Timer.h>

#include "SentMessageWait.h"
#include "TickCount.h"

#include <algorithm>
#include <memory>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

namespace {

// The answer to one stop request, shared by the caller, who may give up waiting, and the job, which
// may run after that.
class Acknowledgement
{
public:
    Acknowledgement()
        : m_event(CreateEvent(nullptr, TRUE, FALSE, nullptr))
    {
    }
    ~Acknowledgement()
    {
        if (m_event)
            CloseHandle(m_event);
    }
    Acknowledgement(const Acknowledgement&) = delete;
    Acknowledgement& operator=(const Acknowledgement&) = delete;

    void Signal()
    {
        if (m_event)
            SetEvent(m_event);
    }
    // Serves sent messages meanwhile: the callback that the worker runs before it gets to the stop
    // may be calling into a grid of this thread.
    bool WaitFor(DWORD milliseconds)
    {
        return m_event && Detail::WaitServingSentMessages(m_event, milliseconds) == WAIT_OBJECT_0;
    }

private:
    HANDLE m_event;
};

constexpr DWORD kStopAcknowledgeTimeout = 1000;

}  // namespace

// The service: a job queue whose worker fires the due timers between passes. Start and stop requests
// reach the pending list as jobs, in the order they were pushed; only the worker touches the list.
class CTimer::Impl : public CAutomat
{
public:
    struct Item
    {
        ICallBack* callback;   // not owned
        int id;
        DWORD due;             // tick count at which the timer is due
    };
    class CStartTimer;
    class CStopTimer;

    static Impl& Instance()
    {
        static Impl service;
        return service;
    }

    void Initialize();
    void UnInitialize();
    bool StartTimer(ICallBack* callback, int id, unsigned int elapse);
    bool StopTimer(ICallBack* callback, int id);

protected:
    void WaitNextJob(unsigned int timeout) override;

private:
    bool IsWorkerThread() const { return IsActive() && GetCurrentThreadId() == GetThreadId(); }
    void Insert(const Item& item);
    void Remove(ICallBack* callback, int id);

    std::vector<Item> m_pending;   // sorted by due tick; worker thread only
    // Serialises Initialize and UnInitialize. Nothing that runs on the worker takes it (StopTimer takes
    // no lock at all), so UnInitialize may hold it while it waits for the worker's end.
    CSyncObject m_lock;
};

class CTimer::Impl::CStartTimer : public CJob
{
public:
    explicit CStartTimer(const Item& item)
        : m_item(item)
    {
    }
    void Execute(CAutomat* automat) override { static_cast<Impl*>(automat)->Insert(m_item); }

private:
    Item m_item;
};

class CTimer::Impl::CStopTimer : public CJob
{
public:
    CStopTimer(ICallBack* callback, int id, std::shared_ptr<Acknowledgement> acknowledgement)
        : m_callback(callback)
        , m_id(id)
        , m_acknowledgement(std::move(acknowledgement))
    {
    }
    void Execute(CAutomat* automat) override
    {
        static_cast<Impl*>(automat)->Remove(m_callback, m_id);
        m_acknowledgement->Signal();
    }

private:
    ICallBack* m_callback;
    int m_id;
    std::shared_ptr<Acknowledgement> m_acknowledgement;
};

void CTimer::Impl::Initialize()
{
    // A callback that asks finds the service running.
    if (IsWorkerThread())
        return;
    CLock guard(m_lock);
    if (!IsActive())
        Start();
}

void CTimer::Impl::UnInitialize()
{
    ASSERT(!IsWorkerThread());
    if (IsWorkerThread())
        return;
    CLock guard(m_lock);
    if (IsActive()) {
        Stop();
        Wait(-1);
    }
}

bool CTimer::Impl::StartTimer(ICallBack* callback, int id, unsigned int elapse)
{
    if (!callback || !IsActive())
        return false;
    DWORD due = static_cast<DWORD>(Detail::CurrentTick() + elapse);
    PushJob(new CStartTimer(Item{callback, id, due}));
    return true;
}

bool CTimer::Impl::StopTimer(ICallBack* callback, int id)
{
    if (!IsActive())
        return false;
    auto acknowledgement = std::make_shared<Acknowledgement>();
    PushJob(new CStopTimer(callback, id, acknowledgement));
    return acknowledgement->WaitFor(kStopAcknowledgeTimeout);
}

void CTimer::Impl::Insert(const Item& item)
{
    Remove(item.callback, item.id);
    // Before the first item that is not due before it: of timers due at one tick, the last started
    // fires first.
    auto place = std::find_if(m_pending.begin(), m_pending.end(), [&item](const Item& pending) {
        return !Detail::IsTickBefore(pending.due, item.due);
    });
    m_pending.insert(place, item);
}

void CTimer::Impl::Remove(ICallBack* callback, int id)
{
    auto found = std::find_if(m_pending.begin(), m_pending.end(), [callback, id](const Item& pending) {
        return pending.callback == callback && pending.id == id;
    });
    if (found != m_pending.end())
        m_pending.erase(found);
}

void CTimer::Impl::WaitNextJob(unsigned int timeout)
{
    const DWORD now = Detail::CurrentTick();
    // The due items leave the list before any callback runs, so that a callback may start or stop
    // timers, its own included.
    auto firstNotDue = std::find_if(m_pending.begin(), m_pending.end(), [now](const Item& pending) {
        return !Detail::IsTickBefore(pending.due, static_cast<DWORD>(now + 1));
    });
    std::vector<Item> due(m_pending.begin(), firstNotDue);
    m_pending.erase(m_pending.begin(), firstNotDue);

    for (const Item& item : due) {
        if (!item.callback)
            continue;
        try {
            item.callback->OnTimerExpired(item.id);
        } catch (...) {
            ASSERT(!"OnTimerExpired let an exception escape");
        }
    }

    if (!m_pending.empty())
        timeout = std::min<unsigned int>(timeout, static_cast<DWORD>(m_pending.front().due - now));
    CAutomat::WaitNextJob(timeout);
}

void CTimer::Initialize()
{
    Impl::Instance().Initialize();
}

void CTimer::UnInitialize()
{
    Impl::Instance().UnInitialize();
}

bool CTimer::StartTimer(ICallBack* callback, int id, unsigned int elapse)
{
    return Impl::Instance().StartTimer(callback, id, elapse);
}

bool CTimer::StopTimer(ICallBack* callback, int id)
{
    return Impl::Instance().StopTimer(callback, id);
}

}  // namespace Ostrel::Common
