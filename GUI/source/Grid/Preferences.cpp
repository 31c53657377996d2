#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/CellPaintFormat.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/ColumnPaintFormat.h>
#include <Ostrel/GUI/HeaderPaintFormat.h>
#include <Ostrel/GUI/LinePaintFormat.h>
#include <Ostrel/GUI/Preferences.h>

namespace Ostrel::GUI {

namespace {

// The preferences' data, in construction order; destroyed in reverse when the library unloads.
// The default font, custom draw, handlers and appearance join it, in their places, as they come to
// the library.
struct Holder
{
    CCustomDraw customDraw{false};
    CLinePaintFormat linePaintFormat;
    CCellPaintFormat cellPaintFormat;
    CHeaderPaintFormat headerPaintFormat;
    CColumnPaintFormat columnPaintFormat;
    CEditInPlace editInPlace{false};
    CAppearance appearance;
    CPreferences::ThreadingMode threadingMode = CPreferences::DirectAccess;
};

Holder& GetHolder()
{
    static Holder holder;
    return holder;
}

}  // namespace

CPreferences::ThreadingMode CPreferences::GetThreadingMode() { return GetHolder().threadingMode; }
void CPreferences::SetThreadingMode(ThreadingMode mode) { GetHolder().threadingMode = mode; }
ILinePaintFormat& CPreferences::GetDefaultLinePaintFormat() { return GetHolder().linePaintFormat; }
ICellPaintFormat& CPreferences::GetDefaultCellPaintFormat() { return GetHolder().cellPaintFormat; }
IHeaderPaintFormat& CPreferences::GetDefaultHeaderPaintFormat() { return GetHolder().headerPaintFormat; }
IColumnPaintFormat& CPreferences::GetDefaultColumnPaintFormat() { return GetHolder().columnPaintFormat; }
ICustomDraw& CPreferences::GetDefaultCustomDraw() { return GetHolder().customDraw; }
IEditInPlace& CPreferences::GetDefaultEditInPlace() { return GetHolder().editInPlace; }
CAppearance& CPreferences::GetDefaultAppearance() { return GetHolder().appearance; }

}  // namespace Ostrel::GUI
