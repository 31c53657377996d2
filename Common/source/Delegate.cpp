#include <Ostrel/Common/Delegate.h>
#include <Ostrel/Common/RecursionProtector.h>
#include <Ostrel/Common/SyncObject.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::Common {

// The delegate's private part, and its sink on the aggregate.
class CDelegate::Impl final : public CDataObject::ISink
{
public:
    Impl(CDelegate& owner, bool deleteAggregate)
        : m_pAggregate(nullptr),
          m_deleteAggregate(deleteAggregate),
          m_owner(owner)
    {
    }

    CDataObject* Aggregate() const
    {
        CLock guard(m_lock);
        return m_pAggregate;
    }

    void OnUpdate(const std::set<long>& fids, const CDataObject* object) override
    {
        CheckSender(object);
        Relay([&] { m_owner.NotifyUpdate(fids); });
    }

    void OnUpdate(long fid, const CDataObject* object) override
    {
        CheckSender(object);
        Relay([&] { m_owner.NotifyUpdate(fid); });
    }

    // The aggregate is going: forget it, and tell the owner's sinks that every field changed so that
    // observers stop showing the vanished values. An object other than the aggregate (a notice from
    // one the delegate has just been unbound from) changes nothing.
    void OnDelete(const CDataObject* object) override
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
        if (unbound)
            m_owner.NotifyUpdate(FidAll);
    }

    CDataObject* m_pAggregate;      // guarded by m_lock
    const bool m_deleteAggregate;
    CDelegate& m_owner;
    CThreadRecursionProtector m_fieldGuard;
    CThreadRecursionProtector m_fieldsGuard;
    CThreadRecursionProtector m_idsGuard;
    // Stops a notice that comes back to this delegate on the same thread around a cycle of aggregates.
    CThreadRecursionProtector m_relayGuard;
    mutable CSyncObject m_lock;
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

    template <typename Notify>
    void Relay(Notify notify)
    {
        try {
            m_relayGuard.Enter();
        } catch (const CRecursionProtector::CRecursionException&) {
            return;
        }
        struct Leaver
        {
            CRecursionProtector& guard;
            ~Leaver() noexcept(false) { guard.Leave(); }
        } leaver{m_relayGuard};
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
    if (m_pImpl->m_deleteAggregate)
        delete aggregate;
    delete m_pImpl;
}

CDataObject::FieldEntry CDelegate::GetField(long fid) const
{
    const FieldEntry own = CDataObject::GetField(fid);
    if (own.first)
        return own;
    CDataObject* aggregate = m_pImpl->Aggregate();
    if (!aggregate)
        return FieldEntry(nullptr, nullptr);
    return Guarded(m_pImpl->m_fieldGuard, [&] { return aggregate->GetField(fid); }, FieldEntry(nullptr, nullptr));
}

void CDelegate::GetAllFields(FieldEntries& fields) const
{
    CDataObject::GetAllFields(fields);
    CDataObject* aggregate = m_pImpl->Aggregate();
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
    CDataObject* aggregate = m_pImpl->Aggregate();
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
        if (previous)
            previous->RemoveSink(m_pImpl);
        if (aggregate)
            aggregate->AddSink(m_pImpl);
    }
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
