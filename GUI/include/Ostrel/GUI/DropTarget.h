#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/DropPosition.h>

#include <afxole.h>

namespace Ostrel::GUI {

class CGrid;

// Everything a drag-and-drop handler needs to judge or perform a drop on a grid: the grid, where the
// rows would land, the grid's OLE drop target, the dragged data, the key and button state (MK_ bits)
// and the cursor in the grid's client coordinates. Lives for one call of the handler.
class OSTREL_API CDropTarget
{
public:
    CDropTarget(CGrid& grid, const CDropPosition& position, COleDropTarget& dropTarget, COleDataObject* data,
                DWORD keyState, CPoint point);
    ~CDropTarget();

    CGrid& GetGrid() const;
    const CDropPosition& GetDropPosition() const;
    COleDropTarget& GetDropTarget() const;
    COleDataObject* GetData() const;
    DWORD GetdwKeyState() const;
    CPoint GetPoint() const;

private:
    CDropTarget();
    CDropTarget(const CDropTarget&);
    CDropTarget& operator=(const CDropTarget&);

    struct Data;
    Data* m_data;
};

}  // namespace Ostrel::GUI
