/*
 * Maps format names to creator functions for each of the four paint format kinds, one registry per
 * kind, all held in a single function-local static. Registering stores a name's creator, and
 * creating looks the name up in the registry of the same kind and returns what that registry's
 * Create returns. The public Register calls assert that the internal call succeeded. A refused
 * registration therefore stops debug builds, while in release it only returns false. The
 * registries take no lock (CNoLock), so registration has to be over before lookups run on other
 * threads.
 */
#include "CreatorRegistry.h"

#include <Ostrel/GUI/PaintFormatFactory.h>

namespace Ostrel::GUI {

namespace {

template <typename Product>
using Creators = Common::CCreatorRegistry<CString, Product, Common::CNoLock>;

// Unlocked: filled while modules load, only read afterwards (see the class's note).
struct Registry
{
    Creators<ICellPaintFormat> cell;
    Creators<ILinePaintFormat> line;
    Creators<IColumnPaintFormat> column;
    Creators<IHeaderPaintFormat> header;
};

// Made by the first registration, while the library loads; destroyed when it unloads.
Registry& GetRegistry()
{
    // A local static rather than a namespace-scope one, so a registration made from another
    // translation unit's static initialisers finds the registry constructed whatever the
    // initialisation order.
    static Registry registry;
    return registry;
}

}  // namespace

bool CPaintFormatFactory::RegisterCellFormat(const CString& name, CellCreateFunction creator)
{
    const bool registered = InternalRegisterCellPaintFormat(name, creator);
    // ASSERT checks only in debug builds; the result is returned either way, so release callers
    // must test it.
    ASSERT(registered);
    return registered;
}

bool CPaintFormatFactory::RegisterLineFormat(const CString& name, LineCreateFunction creator)
{
    const bool registered = InternalRegisterLinePaintFormat(name, creator);
    ASSERT(registered);
    return registered;
}

bool CPaintFormatFactory::RegisterColumnFormat(const CString& name, ColumnCreateFunction creator)
{
    const bool registered = InternalRegisterColumnPaintFormat(name, creator);
    ASSERT(registered);
    return registered;
}

bool CPaintFormatFactory::RegisterHeaderFormat(const CString& name, HeaderCreateFunction creator)
{
    const bool registered = InternalRegisterHeaderPaintFormat(name, creator);
    ASSERT(registered);
    return registered;
}

// The Internal variants register without asserting and only report the registry's result.
bool CPaintFormatFactory::InternalRegisterCellPaintFormat(const CString& name, CellCreateFunction creator)
{
    return GetRegistry().cell.Register(name, creator);
}

bool CPaintFormatFactory::InternalRegisterLinePaintFormat(const CString& name, LineCreateFunction creator)
{
    return GetRegistry().line.Register(name, creator);
}

bool CPaintFormatFactory::InternalRegisterColumnPaintFormat(const CString& name, ColumnCreateFunction creator)
{
    return GetRegistry().column.Register(name, creator);
}

bool CPaintFormatFactory::InternalRegisterHeaderPaintFormat(const CString& name, HeaderCreateFunction creator)
{
    return GetRegistry().header.Register(name, creator);
}

// Each lookup goes to the registry of its own kind only, so a name registered as a line format
// does not create a cell format.
ICellPaintFormat* CPaintFormatFactory::CreateCellPaintFormat(const CString& name)
{
    return GetRegistry().cell.Create(name);
}

ILinePaintFormat* CPaintFormatFactory::CreateLinePaintFormat(const CString& name)
{
    return GetRegistry().line.Create(name);
}

IColumnPaintFormat* CPaintFormatFactory::CreateColumnPaintFormat(const CString& name)
{
    return GetRegistry().column.Create(name);
}

IHeaderPaintFormat* CPaintFormatFactory::CreateHeaderPaintFormat(const CString& name)
{
    return GetRegistry().header.Create(name);
}

}  // namespace Ostrel::GUI
