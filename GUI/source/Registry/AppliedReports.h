#pragma once

#include "Registry/UpdatePacket.h"

#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/MemValue.h>

#include <memory>
#include <vector>

namespace Ostrel::GUI {

// The newest report of each field of one object that the fan-out handed out while the object was
// being read for a new row, by sequence number. A report drained after the reading and before the
// row was made reached none of its new rows; the new row takes from here what came after its reading
// (CObjectReferences::CatchUp). A copy of each report is kept, so what is held is bounded by the
// object's fields.
//
// A whole-object report takes the place of the fields reported before it (its snapshot holds them);
// a field reported after it stays apart and is handed out after it, as the dispatcher's entries do.
// The fan-out keeps only what reached the rows: a report whose values were older than the rows'
// (CReadingOrder) comes without them and leaves the values kept. A field read on its own after the
// newest snapshot stays apart from it, and is handed out after it.
class CAppliedReports
{
public:
    void Keep(const UpdatePacket& packet);
    // Copies of the reports of the object numbered after the number: the whole object's first, then
    // each field's in the order first kept.
    std::vector<UpdatePacket> After(const Common::CDataObject* object, unsigned long long number) const;

private:
    struct Field
    {
        long fid;
        unsigned long long sequence;
        unsigned long long reading;
        bool hasMemValue;
        CMemValue memValue;
    };

    bool m_whole = false;
    unsigned long long m_wholeSequence = 0;
    unsigned long long m_wholeReading = 0;
    std::unique_ptr<CGridItem::Snapshots> m_snapshot;
    std::vector<Field> m_fields;
};

}  // namespace Ostrel::GUI
