#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/MemValue.h>

#include <memory>

namespace Ostrel::Common {
class CDataObject;
}

namespace Ostrel::GUI {

// The snapshots of the memorized-values threading mode, taken on the thread that reads the object
// (the one that adds it or reports its change): the value and both texts, made by the field's own
// format, else by the default format of its type. Exported for the library's tests.
OSTREL_API CMemValue TakeFieldSnapshot(const Common::CDataObject& object, long fid);
// Every field the object declares; null for an object without fields.
OSTREL_API std::unique_ptr<CGridItem::Snapshots> TakeSnapshot(const Common::CDataObject& object);

}  // namespace Ostrel::GUI
