#pragma once

// The painters of every grid, header and custom draw that have none of their own: one shared object
// each (AutoDelete false, no grid deletes them), made together on the first use of any and destroyed,
// in reverse, when the library unloads. The preferences hand out the same objects.
namespace Ostrel::GUI {

class ICellPaintFormat;
class IColumnPaintFormat;
class ICustomDraw;
class IHeaderPaintFormat;
class ILinePaintFormat;

namespace PaintDefaults {

ICustomDraw& GetCustomDraw();
ILinePaintFormat& GetLinePaintFormat();
ICellPaintFormat& GetCellPaintFormat();
IHeaderPaintFormat& GetHeaderPaintFormat();
IColumnPaintFormat& GetColumnPaintFormat();

}  // namespace PaintDefaults

}  // namespace Ostrel::GUI
