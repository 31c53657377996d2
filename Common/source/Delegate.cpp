#include <Ostrel/Common/Delegate.h>
#include <Ostrel/Common/RecursionProtector.h>
#include <Ostrel/Common/SyncObject.h>

#include "AggregateSink.h"
#include "CallsInFlight.h"

#include <optional>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

namespace {

// The relays running on this thread, so that a notice that comes back round a cycle of delegates is
// told from a new notice raised while a relay runs (an observer that changes the aggregate from
// inside its notice): only the first is dropped.
struct RelayFrame
{
    const CDataObject* relayer;     // the delegate raising the notice as its own
    const RelayFrame* source;       // the relay whose notice this one passes on; null when it began here
    const RelayFrame* enclosing;    // the relay that was innermost when this one began
};

thread_local const RelayFrame* t_innermostRelay = nullptr;

}  // namespace

// The delegate's private part, and the target of its sink on the aggregate (a sink that outlives the
// delegate: see AggregateSink.h).
class CDelegate::Impl final : public Detail::CAggregateSink::ITarget
{
public:
    Impl(CDelegate& owner, bool deleteAggregate)
        : m_pAggregate(nullptr),
          m_deleteAggregate(deleteAggregate),
          m_owner(owner),
          m_sink(Detail::CAggregateSink::Take(*this))
    {
    }

    CDataObject* Aggregate() const
    {
        CLock guard(m_lock);
        return m_pAggregate;
    }

    // A lookup into the aggregate held now: while it lives, the aggregate is neither unbound by
    // SetAggregate nor let go by OnDelete (each waits for it), so the aggregate is not freed under it.
    class CLookup
    {
    public:
        explicit CLookup(const Impl& impl)
        {
            CLock guard(impl.m_lock);
            m_aggregate = impl.m_pAggregate;
            if (m_aggregate)
                m_call.emplace(impl.m_lookups, m_aggregate);
        }
        CLookup(const CLookup&) = delete;
        CLookup& operator=(const CLookup&) = delete;

        CDataObject* Aggregate() const { return m_aggregate; }

    private:
        CDataObject* m_aggregate;
        std::optional<Detail::CCallsInFlight::CCall> m_call;
    };

    void OnAggregateUpdate(const CDataObject* object, const std::set<long>* fids, long fid) override
    {
        CheckSender(object);
        if (fids)
            Relay(object, [&] { m_owner.NotifyUpdate(*fids); });
        else
            Relay(object, [&] { m_owner.NotifyUpdate(fid); });
    }

    // The aggregate is going: forget it, let the lookups into it on other threads return, and tell the
    // owner's sinks that every field changed so that observers stop showing the vanished values. An
    // object other than the aggregate (a notice from one the delegate has just been unbound from)
    // changes nothing.
    void OnAggregateDelete(const CDataObject* object) override
    {
        bool unbound = false;
        {
            CLock guard(m_lock);
            ASSERT(object == m_pAggregate);
            if (object == m_pAggregate) {
                m_pAggregate = nullptr;
                unbound = true;
            }
        }
        if (!unbound)
            return;
        m_lookups.WaitForOthers(object);
        m_owner.NotifyUpdate(FidAll);
    }

    CDataObject* m_pAggregate;      // guarded by m_lock
    const bool m_deleteAggregate;
    CDelegate& m_owner;
    Detail::CAggregateSink* const m_sink;   // not owned: handed back to its pool when the delegate goes
    CThreadRecursionProtector m_fieldGuard;
    CThreadRecursionProtector m_fieldsGuard;
    CThreadRecursionProtector m_idsGuard;
    mutable CSyncObject m_lock;
    // The lookups into an aggregate running now, guarded by m_lock.
    mutable Detail::CCallsInFlight m_lookups{m_lock};
    // Held across a whole rebinding (pointer swap and sink moves), never while notifying: it keeps
    // the sink on exactly the aggregate held when two threads rebind at once.
    CSyncObject m_bindLock;

private:
    void CheckSender(const CDataObject* object) const
    {
#ifdef _DEBUG
        ASSERT(object == Aggregate());
#else
        (void)object;
#endif
    }

    // A notice from the delegate whose relay is innermost on this thread is that relay's notice going
    // on; any other sender starts a notice of its own. A notice that has passed this delegate already
    // came back round a cycle of aggregates and stops here.
    template <typename Notify>
    void Relay(const CDataObject* sender, Notify notify)
    {
        const RelayFrame* innermost = t_innermostRelay;
        const RelayFrame* source = innermost && innermost->relayer == sender ? innermost : nullptr;
        for (const RelayFrame* passed = source; passed; passed = passed->source) {
            if (passed->relayer == &m_owner)
                return;
        }
        const RelayFrame frame{&m_owner, source, innermost};
        struct Leaver
        {
            const RelayFrame& frame;
            ~Leaver() { t_innermostRelay = frame.enclosing; }
        } leaver{frame};
        t_innermostRelay = &frame;
        notify();
    }
};

namespace {

// Runs a lookup into the aggregate inside one of the delegate's guards. A lookup that comes back
// into the same guard on the same thread answers `otherwise`.
template <typename Result, typename Lookup>
Result Guarded(CRecursionProtector& guard, Lookup lookup, Result otherwise)
{
    try {
        CRecursionChecker checker(guard);
        return lookup();
    } catch (const CRecursionProtector::CRecursionException&) {
        ASSERT(!"a chain of aggregates leads back to the delegate");
        return otherwise;
    }
}

}  // namespace

CDelegate::CDelegate(CDataObject* aggregate, bool deleteAggregate)
    : m_pImpl(new Impl(*this, deleteAggregate))
{
    CDelegate::SetAggregate(aggregate);
}

CDelegate::~CDelegate()
{
    NotifyDelete();
    CDataObject* aggregate = CDelegate::SetAggregate(nullptr);
    // The aggregate may call the sink later still, from a copy of its sink list; the sink outlives
    // the delegate, and the relays that reached the delegate on other threads end first.
    m_pImpl->m_sink->Give();
    if (m_pImpl->m_deleteAggregate)
        delete aggregate;
    delete m_pImpl;
}

CDataObject::FieldEntry CDelegate::GetField(long fid) const
{
    const FieldEntry own = CDataObject::GetField(fid);
    if (own.first)
        return own;
    const Impl::CLookup lookup(*m_pImpl);
    CDataObject* aggregate = lookup.Aggregate();
    if (!aggregate)
        return FieldEntry(nullptr, nullptr);
    return Guarded(m_pImpl->m_fieldGuard, [&] { return aggregate->GetField(fid); }, FieldEntry(nullptr, nullptr));
}

void CDelegate::GetAllFields(FieldEntries& fields) const
{
    CDataObject::GetAllFields(fields);
    const Impl::CLookup lookup(*m_pImpl);
    CDataObject* aggregate = lookup.Aggregate();
    if (aggregate) {
        Guarded(
            m_pImpl->m_fieldsGuard,
            [&] {
                aggregate->GetAllFields(fields);
                return true;
            },
            false);
    }
}

void CDelegate::GetAllFids(std::set<long>& fids) const
{
    CDataObject::GetAllFids(fids);
    const Impl::CLookup lookup(*m_pImpl);
    CDataObject* aggregate = lookup.Aggregate();
    if (aggregate) {
        Guarded(
            m_pImpl->m_idsGuard,
            [&] {
                aggregate->GetAllFids(fids);
                return true;
            },
            false);
    }
}

CDataObject* CDelegate::SetAggregate(CDataObject* aggregate)
{
    CDataObject* previous;
    {
        CLock binding(m_pImpl->m_bindLock);
        {
            CLock guard(m_pImpl->m_lock);
            if (aggregate == m_pImpl->m_pAggregate)
                return aggregate;
            previous = m_pImpl->m_pAggregate;
            m_pImpl->m_pAggregate = aggregate;
        }
        // The sink passes on the new aggregate's notices before it hears any.
        m_pImpl->m_sink->Follow(aggregate);
        if (previous)
            previous->RemoveSink(m_pImpl->m_sink);
        if (aggregate)
            aggregate->AddSink(m_pImpl->m_sink);
    }
    // The caller may free what it gets back.
    if (previous)
        m_pImpl->m_lookups.WaitForOthers(previous);
    NotifyUpdate(FidAll);
    return previous;
}

const CDataObject* CDelegate::GetAggregate() const
{
    return m_pImpl->Aggregate();
}

CDataObject* CDelegate::GetAggregate()
{
    return m_pImpl->Aggregate();
}

}  // namespace Ostrel::Common
