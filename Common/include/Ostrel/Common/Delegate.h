#pragma once

#include <Ostrel/Common/DataObject.h>

namespace Ostrel::Common {

// A data object that extends another one, its aggregate, without copying it. The fields that the
// delegate's own class declares (GetFieldMap, left to the derived class) are served by the delegate;
// every other field by the aggregate, through the aggregate's descriptor and accessors. The delegate
// is a sink of its aggregate and raises the aggregate's notices as its own, on the notifying thread.
//
// Lookups into the aggregate are guarded per thread, so a chain of aggregates that leads back to a
// delegate answers "no such field" instead of recursing without end (a failed assertion in debug
// builds); a notice that comes back around such a chain on the same thread is dropped, while a new
// notice that an observer raises from inside a relayed one is relayed as well.
//
// When the aggregate is destroyed, the delegate lets go of it and tells its own sinks that all fields
// changed. The delegate's sink on the aggregate outlives the delegate (an aggregate may still call a
// sink it has just dropped, from the copy of its list that a notice under way took): a delegate may be
// destroyed while its aggregate notifies on another thread; its destruction waits for the relays of
// that notice that have reached it, and later calls reach nothing.
//
// Thread rule: the delegate's lock guards only the aggregate pointer and is never held while calling
// into the aggregate or notifying; rebinding is serialised, so concurrent SetAggregate calls leave the
// delegate a sink of exactly the aggregate it holds. A lookup into the aggregate keeps it bound until
// the lookup returns: SetAggregate returns the previous aggregate, and the aggregate's deletion
// notice returns, only once the lookups into it on other threads have returned, so the aggregate may
// be freed then. An aggregate therefore sends its deletion notice (NotifyDelete) before any of its
// own state goes, as every data object does, and is not deleted while its deleting thread holds
// something its lookups wait for.
class OSTREL_API CDelegate : public CDataObject
{
public:
    // With deleteAggregate, the delegate deletes the aggregate it holds when it is destroyed; an
    // aggregate handed back by SetAggregate is the caller's again.
    CDelegate(CDataObject* aggregate, bool deleteAggregate);
    ~CDelegate() override;

    // The own field (this as owner), else the aggregate's answer, else (null, null).
    FieldEntry GetField(long fid) const override;
    // The own fields and then the aggregate's.
    void GetAllFields(FieldEntries& fields) const override;
    void GetAllFids(std::set<long>& fids) const override;

    // Binds to aggregate (null: none) and notifies FidAll; returns the previous aggregate, never
    // deleted here. Binding the current aggregate again changes nothing and notifies nothing.
    virtual CDataObject* SetAggregate(CDataObject* aggregate);
    virtual const CDataObject* GetAggregate() const;
    virtual CDataObject* GetAggregate();

private:
    CDelegate(const CDelegate&) = delete;
    CDelegate& operator=(const CDelegate&) = delete;

    class Impl;
    Impl* m_pImpl;
};

}  // namespace Ostrel::Common
