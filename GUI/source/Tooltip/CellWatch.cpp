// A cell that a tooltip goes on with across the host's code (CellWatch.h).
#include "Tooltip/CellWatch.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/Header.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

// A cell without a column records FidNone, and Stands then checks the row alone.
CCellWatch::CCellWatch(const CGrid& grid, const CGridCell& cell)
    : m_grid(grid),
      m_column(cell.GetColumn()),
      m_fid(cell.GetColumn() != nullptr ? cell.GetColumn()->GetFid() : Common::FidNone),
      m_watch{cell.GetGridLine().GetItem()}
{
}

bool CCellWatch::Stands() const
{
    if (!m_watch.IsAlive())
        return false;
    if (m_column == nullptr)
        return true;
    const CHeader* header = m_grid.GetHeader();
    // The header as it is now must map the field id back to this exact column object, so a removed
    // column or a replaced header fails even when another column carries the same id.
    return header != nullptr && header->GetColumnByFid(m_fid) == m_column;
}

}  // namespace Ostrel::GUI
