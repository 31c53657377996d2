#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/AutoDelete.h>

namespace Ostrel::Common {
class CDataObject;
}

namespace Ostrel::GUI {

class CGrid;
class CGridItem;

// The host's row filter, plugged into a grid with CGrid::SetFilter. The library has none of its own.
class OSTREL_API IGridFilter : public virtual IAutoDelete
{
public:
    IGridFilter() {}
    IGridFilter(const IGridFilter& other) : IAutoDelete(other) {}
    IGridFilter& operator=(const IGridFilter& other)
    {
        IAutoDelete::operator=(other);
        return *this;
    }
    ~IGridFilter() override;

    // True hides the row.
    virtual bool IsFiltered(CGrid& grid, CGridItem* item, Common::CDataObject* object) = 0;
};

}  // namespace Ostrel::GUI
