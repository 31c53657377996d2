#pragma once

#include <Ostrel/GUI/GridItem.h>

#include <memory>

namespace Ostrel::Common {
class CDataObject;
}

namespace Ostrel::GUI {

// A reading of a data object for a new row of it. Every row of an object is made from one: CGrid::Add
// reads on the calling thread, before the call crosses to the grid's thread; a handle made with its
// object (for a paste or a drop, or by the host) reads on the thread that makes it. In the
// memorized-values mode the reading is the snapshot of every field, which the row shows from the
// start: a row answers from its snapshots once it has any, so a row without it would take only the
// fields that changes report later and show the others empty.
//
// The reading and the reports (Registry/Dispatcher.h): the number of the last report queued is taken
// before the object is read, and the row is entered with the object under that number. Reports
// numbered up to it pass the row by (the reading saw what they carry), and so do the values of later
// reports that were read before it began; the others reach the row, those that the fan-out handed to
// the object's other rows before the row was entered by a catch-up (CObjectReferences::CatchUp). From
// the reading's begin to its end the object stays subscribed, also while it has no row, so that a
// report made after the reading is queued at all.
class CObjectReading
{
public:
    // Nothing for a null object. A getter's exception ends the reading and goes on to the caller.
    explicit CObjectReading(Common::CDataObject* object);
    ~CObjectReading();
    CObjectReading(const CObjectReading&) = delete;
    CObjectReading& operator=(const CObjectReading&) = delete;

    Common::CDataObject* GetObject() const { return m_object; }
    // The snapshot of every field in the memorized-values mode; NULL in the direct-access mode and for
    // an object without fields.
    const CGridItem::Snapshots* GetSnapshot() const { return m_snapshot.get(); }

    // The row made from the reading, on the thread that makes it: make memorizes the snapshot in the new
    // row before it gives the row its object (the registry may reach the row from then on), and answers
    // the row, or NULL when it made none or a handler deleted it. The row gets its object under the
    // reading's number and then catches up. Answers make's answer.
    template <typename Make>
    CGridItem* MakeRow(Make& make) const
    {
        return MakeRow([](void* maker) { return (*static_cast<Make*>(maker))(); }, &make);
    }

private:
    CGridItem* MakeRow(CGridItem* (*make)(void* maker), void* maker) const;

    Common::CDataObject* const m_object;
    unsigned long long m_number = 0;
    std::unique_ptr<CGridItem::Snapshots> m_snapshot;
};

}  // namespace Ostrel::GUI
