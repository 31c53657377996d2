/*
 * Describes a painted row: its context, its index, its row object and whether the rows next to it
 * are selected. Each query goes to the row object; without one, the row answers as unselected and
 * collapsed, at level 0, with no data object.
 */
#include <Ostrel/GUI/GridLine.h>

#include <Ostrel/GUI/GridItem.h>

namespace Ostrel::GUI {

CGridLine::CGridLine(const CPaintInfo& paintInfo, ContextType context, int row, CGridItem* item,
                     bool previousSelected, bool nextSelected)
    : m_paintInfo(paintInfo),
      m_context(context),
      m_row(row),
      m_item(item),
      m_previousSelected(previousSelected),
      m_nextSelected(nextSelected)
{
}

CGridLine::CGridLine(const CGridLine& other) = default;

CGridLine& CGridLine::operator=(const CGridLine& other) = default;

bool CGridLine::IsRowSelected() const
{
    return m_item != NULL && m_item->IsSelected();
}

int CGridLine::GetHierarchicalLevel() const
{
    return m_item != NULL ? m_item->GetHierarchicalLevel() : 0;
}

bool CGridLine::IsExpanded() const
{
    return m_item != NULL && m_item->IsExpanded();
}

Common::CDataObject* CGridLine::GetDataObject() const
{
    return m_item != NULL ? m_item->GetDataObject() : NULL;
}

}  // namespace Ostrel::GUI
