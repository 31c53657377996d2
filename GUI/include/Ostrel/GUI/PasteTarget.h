#pragma once

#include <Ostrel/Common/Export.h>

namespace Ostrel::GUI {

class CGrid;
class CGridItem;

// Where a paste puts rows: the grid, the parent and the position among the parent's children. Both
// may be rows or the pseudo handles (ScrollableRootHandle, FixedRootHandle; FirstPositionHandle,
// LastPositionHandle); null leaves the choice to the grid's settings.
class OSTREL_API CPasteTarget
{
public:
    CPasteTarget(CGrid& grid, CGridItem* parent, CGridItem* position);
    ~CPasteTarget();

    CGrid& GetGrid() const;
    CGridItem* GetPastePosition() const;
    CGridItem* GetPasteParent() const;

private:
    CPasteTarget();
    CPasteTarget(const CPasteTarget&);
    CPasteTarget& operator=(const CPasteTarget&);

    struct Data;
    Data* m_data;
};

}  // namespace Ostrel::GUI
