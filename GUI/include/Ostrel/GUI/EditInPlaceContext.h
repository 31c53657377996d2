#pragma once

#include <Ostrel/Common/Export.h>

namespace Ostrel::Common {
class CDataObject;
}

namespace Ostrel::GUI {

class CColumn;
class CGrid;
class CGridItem;

// The cell an editing call is about: the grid, the row handle, the data object the row shows and the
// column. Built on the stack for each call; it owns nothing. The row handle may be null in a context
// a caller built.
class OSTREL_API CEditInPlaceContext
{
public:
    CEditInPlaceContext(CGrid& grid, CGridItem* item, Common::CDataObject* dataObject, const CColumn* column)
        : m_grid(grid), m_item(item), m_dataObject(dataObject), m_column(column)
    {
    }

    CGrid& GetGrid() { return m_grid; }
    const CGrid& GetGrid() const { return m_grid; }
    CGridItem* GetItem() const { return m_item; }
    Common::CDataObject* GetDataObject() { return m_dataObject; }
    const Common::CDataObject* GetDataObject() const { return m_dataObject; }
    const CColumn* GetColumn() const { return m_column; }

private:
    CGrid& m_grid;
    CGridItem* m_item;
    Common::CDataObject* m_dataObject;
    const CColumn* m_column;
};

}  // namespace Ostrel::GUI
