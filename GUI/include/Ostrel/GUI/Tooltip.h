#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/ValueType.h>
#include <Ostrel/GUI/AutoDelete.h>

namespace Ostrel::GUI {

class CGrid;
class CGridCell;

// The text provider of a grid's tooltips: whether a cell has a tooltip, and its text.
//
// The order of the virtual operations is part of the interface.
class OSTREL_API ITooltip : public IAutoDelete
{
public:
    ITooltip() {}
    ITooltip(const ITooltip& other) : IAutoDelete(other) {}
    ITooltip& operator=(const ITooltip& other)
    {
        IAutoDelete::operator=(other);
        return *this;
    }
    ~ITooltip() override;

    virtual bool CanShow(const CGrid& grid, const CGridCell& cell) const = 0;
    virtual Common::StlString GetText(const CGrid& grid, const CGridCell& cell) = 0;
};

}  // namespace Ostrel::GUI
