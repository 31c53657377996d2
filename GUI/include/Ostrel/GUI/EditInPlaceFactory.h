#pragma once

#include <Ostrel/Common/Export.h>

#include <vector>

namespace Ostrel::Common {
class CFormat;
}

namespace Ostrel::GUI {

class IControlReflector;

// The process-wide, ordered list of value editors from which the library's editing protocol picks the
// first one that accepts a cell's format. The list is built with the library's defaults on the first
// call of any operation and lives until the library unloads, which deletes the reflectors still in it.
// An emptied list stays empty.
//
// The list has no lock: it is read on the grids' threads, and a host changes it on that thread too,
// or before grids use it.
class OSTREL_API CEditInPlaceFactory
{
public:
    // The first reflector (null entries skipped) whose Match accepts the format; null when none does.
    static IControlReflector* GetReflector(const Common::CFormat* format);
    // Appends a reflector, which the factory owns from then on; null is ignored. Behind the default
    // reflector, which accepts every format, it is never chosen.
    static void AddReflector(IControlReflector* reflector);
    // The list itself. An entry the host removes is no longer deleted by the factory; one it inserts
    // is owned by the factory.
    static std::vector<IControlReflector*>& GetReflectors();
    // Removes and deletes every reflector that accepts the format.
    static void DeleteReflector(const Common::CFormat* format);
    // Deletes every reflector and empties the list.
    static void DeleteAllReflectors();

private:
    CEditInPlaceFactory();
};

}  // namespace Ostrel::GUI
