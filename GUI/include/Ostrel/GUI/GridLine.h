#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/PaintInfo.h>

namespace Ostrel::Common {
class CDataObject;
}

namespace Ostrel::GUI {

class CGridItem;

// One row being painted: its paint info (a copy of the row's colours and rectangles), its context and
// index there, its row handle, and whether its neighbours in the context are selected (for the frame
// around a block of selected rows). The empty lines painted below the last row have no row handle.
class OSTREL_API CGridLine
{
public:
    CGridLine(const CPaintInfo& paintInfo, ContextType context, int row, CGridItem* item, bool previousSelected,
              bool nextSelected);
    CGridLine(const CGridLine& other);
    CGridLine& operator=(const CGridLine& other);

    CPaintInfo& GetPaintInfo() { return m_paintInfo; }
    const CPaintInfo& GetPaintInfo() const { return m_paintInfo; }
    ContextType GetContextType() const { return m_context; }
    int GetRow() const { return m_row; }
    CGridItem* GetItem() const { return m_item; }
    bool IsPreviusRowSelected() const { return m_previousSelected; }
    bool IsNextRowSelected() const { return m_nextSelected; }

    // From the row handle; false, 0, false and null for a line without one.
    bool IsRowSelected() const;
    int GetHierarchicalLevel() const;
    bool IsExpanded() const;
    Common::CDataObject* GetDataObject() const;

private:
    CPaintInfo m_paintInfo;
    ContextType m_context;
    int m_row;
    CGridItem* m_item;
    bool m_previousSelected;
    bool m_nextSelected;
};

}  // namespace Ostrel::GUI
