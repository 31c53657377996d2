/*
 * Keeps the shared default painters in one function-local static. All five are constructed
 * together on the first call to any getter, and destroyed at exit in the reverse of their member
 * order. C++ makes that first construction happen once, even if calls race.
 */
#include "PaintDefaults.h"

#include <Ostrel/GUI/CellPaintFormat.h>
#include <Ostrel/GUI/ColumnPaintFormat.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/HeaderPaintFormat.h>
#include <Ostrel/GUI/LinePaintFormat.h>

namespace Ostrel::GUI::PaintDefaults {

namespace {

// In construction order; destroyed in reverse.
struct SharedPainters
{
    CCustomDraw customDraw{false};
    CLinePaintFormat linePaintFormat;
    CCellPaintFormat cellPaintFormat;
    CHeaderPaintFormat headerPaintFormat;
    CColumnPaintFormat columnPaintFormat;
};

SharedPainters& Painters()
{
    static SharedPainters painters;
    return painters;
}

}  // namespace

// Each getter returns a reference to the one shared object; no caller may delete it.
ICustomDraw& GetCustomDraw() { return Painters().customDraw; }
ILinePaintFormat& GetLinePaintFormat() { return Painters().linePaintFormat; }
ICellPaintFormat& GetCellPaintFormat() { return Painters().cellPaintFormat; }
IHeaderPaintFormat& GetHeaderPaintFormat() { return Painters().headerPaintFormat; }
IColumnPaintFormat& GetColumnPaintFormat() { return Painters().columnPaintFormat; }

}  // namespace Ostrel::GUI::PaintDefaults
