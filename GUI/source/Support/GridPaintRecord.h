#pragma once

// The painters' record of a grid (Paint/PaintPassState.h) as code that holds only the grid asks for it:
// the constructor of a CPaintContext that a host makes, the value editors' thumb rules, the tooltips'
// text rectangle. The grid answers for itself (defined with the grid's implementation): no registry of
// grids is asked, and nothing is locked. Only on the grid's thread, as painting is.
namespace Ostrel::GUI {

class CGrid;
class IPaintPassState;

// The record of the grid's paint pass; null from the moment the grid's implementation begins to go
// (a paint then reads the preferences' defaults and reports to nobody).
const IPaintPassState* PaintRecordOf(const CGrid& grid);

}  // namespace Ostrel::GUI
