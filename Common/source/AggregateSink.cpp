/*
 * Keeps the pool of free sinks and routes notices from an aggregate to the delegate a sink is
 * bound to. Take binds a pooled or new sink to a target, and Follow moves it from one aggregate to
 * the next. Reach checks the binding under the sink's lock, records the call and calls the target
 * outside the lock. Give unbinds, waits for calls on other threads, then pools the sink.
 */
#include <afx.h>

#include "AggregateSink.h"

#include <optional>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common::Detail {

// The free sinks, freed when the library unloads (a sink still bound then belongs to a delegate that
// outlives the library, and stays).
struct CAggregateSinkPool
{
    ~CAggregateSinkPool()
    {
        for (CAggregateSink* sink : free)
            delete sink;
    }

    static CAggregateSinkPool& Instance()
    {
        static CAggregateSinkPool pool;
        return pool;
    }

    CSyncObject lock;
    std::vector<CAggregateSink*> free;   // guarded by lock
};

CAggregateSink* CAggregateSink::Take(ITarget& target)
{
    CAggregateSink* sink = nullptr;
    {
        CAggregateSinkPool& pool = CAggregateSinkPool::Instance();
        CLock guard(pool.lock);
        if (!pool.free.empty()) {
            sink = pool.free.back();
            pool.free.pop_back();
        }
    }
    if (!sink)
        sink = new CAggregateSink;
    CLock guard(sink->m_lock);
    sink->m_target = &target;
    return sink;
}

void CAggregateSink::Give()
{
    {
        CLock guard(m_lock);
        m_target = nullptr;
        m_aggregate = nullptr;
        m_previous = nullptr;
    }
    // The binding is cleared before this wait, so no new call can Enter. The sink returns to the
    // pool only afterwards, so a later Take never rebinds it while an old call still runs.
    m_calls.WaitForOthers(this);
    CAggregateSinkPool& pool = CAggregateSinkPool::Instance();
    CLock guard(pool.lock);
    pool.free.push_back(this);
}

void CAggregateSink::Follow(const CDataObject* aggregate)
{
    CLock guard(m_lock);
    // Without this return, following the same aggregate twice would overwrite m_previous with it
    // and drop the aggregate left before.
    if (aggregate == m_aggregate)
        return;
    m_previous = m_aggregate;
    m_aggregate = aggregate;
}

template <typename Pass>
void CAggregateSink::Reach(const CDataObject* sender, Pass pass)
{
    ITarget* target = nullptr;
    // The CCall is made only for a call that passes the check, and it is destroyed after pass
    // returns, so Leave follows the target's call.
    std::optional<CCallsInFlight::CCall> call;
    {
        CLock guard(m_lock);
        if (!m_target || sender == nullptr || (sender != m_aggregate && sender != m_previous))
            return;
        target = m_target;
        call.emplace(m_calls, this);
    }
    pass(*target);
}

void CAggregateSink::OnUpdate(const std::set<long>& fids, const CDataObject* object)
{
    Reach(object, [&](ITarget& target) { target.OnAggregateUpdate(object, &fids, 0); });
}

void CAggregateSink::OnUpdate(long fid, const CDataObject* object)
{
    Reach(object, [&](ITarget& target) { target.OnAggregateUpdate(object, nullptr, fid); });
}

void CAggregateSink::OnDelete(const CDataObject* object)
{
    Reach(object, [&](ITarget& target) { target.OnAggregateDelete(object); });
}

}  // namespace Ostrel::Common::Detail
