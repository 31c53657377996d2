#pragma once

#include <Ostrel/Common/Export.h>

namespace Ostrel::GUI {

class CAppearance;
class ICellPaintFormat;
class ICustomDraw;
class IEditInPlace;
class IColumnPaintFormat;
class IHeaderPaintFormat;
class ILinePaintFormat;

// The library-wide defaults of every grid: the shared default objects that a grid uses where it has
// none of its own, and the threading mode. Only static members; the data live in one holder built on
// the first call of any member and destroyed when the library unloads. No lock: the host changes the
// preferences while no grid uses them, typically at start-up.
class OSTREL_API CPreferences
{
public:
    enum ThreadingMode
    {
        DirectAccess = 0,      // rows read their data objects on the grid's thread whenever needed
        MemorizedValues = 1    // rows keep values and texts taken on the thread that reported them
    };

    static ThreadingMode GetThreadingMode();
    static void SetThreadingMode(ThreadingMode mode);

    // The shared default painters. No grid ever deletes them.
    static ILinePaintFormat& GetDefaultLinePaintFormat();
    static ICellPaintFormat& GetDefaultCellPaintFormat();
    static IHeaderPaintFormat& GetDefaultHeaderPaintFormat();
    static IColumnPaintFormat& GetDefaultColumnPaintFormat();
    // The shared custom draw used by a grid without its own, and the shared editing protocol.
    static ICustomDraw& GetDefaultCustomDraw();
    static IEditInPlace& GetDefaultEditInPlace();
    // The colour scheme every new grid copies.
    static CAppearance& GetDefaultAppearance();

    CPreferences& operator=(const CPreferences&) { return *this; }

private:
    CPreferences() {}
};

}  // namespace Ostrel::GUI
