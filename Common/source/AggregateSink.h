#pragma once

// A delegate's sink on its aggregate, whose memory outlives the delegate.
//
// A data object calls a copy of its sink list, so it may still call a sink that has just been removed,
// at any later moment (the notice that took the copy goes on). A delegate's sink is therefore never
// freed while the library is loaded: a delegate that goes unbinds its sink and hands it back to a pool,
// and a later delegate takes it again. A call reaches the delegate only while the sink is bound to it
// and comes from an aggregate of the delegate (the one it holds now, or the one it has just left); any
// other call, from a copy taken for an earlier binding, does nothing. Unbinding waits for the calls
// that reached the delegate on other threads. Memory: one small record per delegate alive at once,
// kept for the library's life.
#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/SyncObject.h>

#include "CallsInFlight.h"

#include <set>

namespace Ostrel::Common::Detail {

class CAggregateSink final : public CDataObject::ISink
{
public:
    // What the sink passes on, on the notifying thread.
    class ITarget
    {
    public:
        // fids null for a single-field notice fid.
        virtual void OnAggregateUpdate(const CDataObject* sender, const std::set<long>* fids, long fid) = 0;
        virtual void OnAggregateDelete(const CDataObject* sender) = 0;

    protected:
        ~ITarget() = default;
    };

    // A sink of the pool, or a new one, bound to the target and to no aggregate.
    static CAggregateSink* Take(ITarget& target);
    // Unbinds the sink, waits until no call reaches the target on another thread, and hands the sink
    // back to the pool. The sink must have left every aggregate's list first.
    void Give();

    // The target's aggregate from now on (null for none); the one before still counts as the target's.
    // Called before the sink is added to the new aggregate.
    void Follow(const CDataObject* aggregate);

    void OnUpdate(const std::set<long>& fids, const CDataObject* object) override;
    void OnUpdate(long fid, const CDataObject* object) override;
    void OnDelete(const CDataObject* object) override;

private:
    CAggregateSink() = default;
    ~CAggregateSink() = default;
    CAggregateSink(const CAggregateSink&) = delete;
    CAggregateSink& operator=(const CAggregateSink&) = delete;
    friend struct CAggregateSinkPool;

    // Passes a call from sender on to the target, when it is one for the binding of now.
    template <typename Pass>
    void Reach(const CDataObject* sender, Pass pass);

    CSyncObject m_lock;
    ITarget* m_target = nullptr;               // guarded by m_lock; null while in the pool
    const CDataObject* m_aggregate = nullptr;  // guarded by m_lock
    const CDataObject* m_previous = nullptr;   // guarded by m_lock
    CCallsInFlight m_calls{m_lock};            // the calls into the target
};

}  // namespace Ostrel::Common::Detail
