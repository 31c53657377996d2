#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/AutoDelete.h>

namespace Ostrel::GUI {

class CGrid;
class CGridCell;
class ITooltip;

// A tooltip window of a grid: attached to one grid, shown for a cell, hidden, and the source of the
// text provider used when the grid has none.
//
// The order of the virtual operations is part of the interface; the names are spelt as they are.
class OSTREL_API ITooltipCtrl : public virtual IAutoDelete
{
public:
    ITooltipCtrl() {}
    ITooltipCtrl(const ITooltipCtrl& other) : IAutoDelete(other) {}
    ITooltipCtrl& operator=(const ITooltipCtrl& other)
    {
        IAutoDelete::operator=(other);
        return *this;
    }
    ~ITooltipCtrl() override;

    virtual bool Attach(CGrid& grid) = 0;
    virtual void Detach() = 0;
    virtual bool Activate(const CGrid& grid, CGridCell& cell) = 0;
    virtual void Desactivate() = 0;
    virtual const ITooltip& GetDefaultToolip() const = 0;
};

}  // namespace Ostrel::GUI
