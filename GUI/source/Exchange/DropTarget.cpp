/*
 * Bundles one drop event: the grid, a copy of the drop position, the OLE drop target, the data
 * object, the key state and the cursor point. The grid and the drop target are held by reference
 * and must outlive this object. DragDrop tests the key state for MK_CONTROL to choose a copy.
 */
#include <Ostrel/GUI/DropTarget.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

struct CDropTarget::Data
{
    CGrid& grid;
    CDropPosition position;
    COleDropTarget& dropTarget;
    COleDataObject* data;
    DWORD keyState;
    CPoint point;
};

CDropTarget::CDropTarget(CGrid& grid, const CDropPosition& position, COleDropTarget& dropTarget, COleDataObject* data,
                         DWORD keyState, CPoint point)
    : m_data(new Data{grid, position, dropTarget, data, keyState, point})
{
}

CDropTarget::~CDropTarget() { delete m_data; }

CGrid& CDropTarget::GetGrid() const { return m_data->grid; }
const CDropPosition& CDropTarget::GetDropPosition() const { return m_data->position; }
COleDropTarget& CDropTarget::GetDropTarget() const { return m_data->dropTarget; }
COleDataObject* CDropTarget::GetData() const { return m_data->data; }
DWORD CDropTarget::GetdwKeyState() const { return m_data->keyState; }
CPoint CDropTarget::GetPoint() const { return m_data->point; }

}  // namespace Ostrel::GUI
