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

// The default provider: the cell's formatted text. A cell without row handle or column, or with an
// empty text, has no tooltip; CanShow asks GetText through the virtual table, so a derived class's
// text decides.
class OSTREL_API CTooltip : public ITooltip
{
public:
    explicit CTooltip(bool autoDelete);
    CTooltip(const CTooltip& other);
    CTooltip& operator=(const CTooltip& other);
    ~CTooltip() override;

    bool AutoDelete() const override;
    bool CanShow(const CGrid& grid, const CGridCell& cell) const override;
    Common::StlString GetText(const CGrid& grid, const CGridCell& cell) override;

private:
    bool m_autoDelete;
};

}  // namespace Ostrel::GUI
