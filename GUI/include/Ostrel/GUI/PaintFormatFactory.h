#pragma once

#include <Ostrel/Common/Export.h>

#include <afx.h>

namespace Ostrel::GUI {

class ICellPaintFormat;
class IColumnPaintFormat;
class IHeaderPaintFormat;
class ILinePaintFormat;

// Makes painters by their registered name, one registry per painter interface, so that a stored
// column can rebuild its painters. Names are compared exactly (case-sensitive).
//
// Every default painter registers itself while the library loads, through one static registrar in its
// source. Hosts may register their own painters the same way. The first registration of a name wins.
//
// No lock: the registries are filled while modules load, before other threads can use them, and only
// read afterwards. Registering from several threads at once is not supported.
class OSTREL_API CPaintFormatFactory
{
public:
    // Each makes a new painter with the class's defaults; the caller owns it.
    typedef ICellPaintFormat* (*CellCreateFunction)();
    typedef ILinePaintFormat* (*LineCreateFunction)();
    typedef IColumnPaintFormat* (*ColumnCreateFunction)();
    typedef IHeaderPaintFormat* (*HeaderCreateFunction)();

    // False when the name is taken in that registry (debug builds also assert); the first entry stays.
    static bool RegisterCellFormat(const CString& name, CellCreateFunction creator);
    static bool RegisterLineFormat(const CString& name, LineCreateFunction creator);
    static bool RegisterColumnFormat(const CString& name, ColumnCreateFunction creator);
    static bool RegisterHeaderFormat(const CString& name, HeaderCreateFunction creator);

    // A new painter owned by the caller; NULL for a name that is not registered in that registry or
    // whose creator is NULL.
    static ICellPaintFormat* CreateCellPaintFormat(const CString& name);
    static ILinePaintFormat* CreateLinePaintFormat(const CString& name);
    static IColumnPaintFormat* CreateColumnPaintFormat(const CString& name);
    static IHeaderPaintFormat* CreateHeaderPaintFormat(const CString& name);

    CPaintFormatFactory& operator=(const CPaintFormatFactory&) { return *this; }

private:
    static bool InternalRegisterCellPaintFormat(const CString& name, CellCreateFunction creator);
    static bool InternalRegisterLinePaintFormat(const CString& name, LineCreateFunction creator);
    static bool InternalRegisterColumnPaintFormat(const CString& name, ColumnCreateFunction creator);
    static bool InternalRegisterHeaderPaintFormat(const CString& name, HeaderCreateFunction creator);
};

}  // namespace Ostrel::GUI
