// A start of an edit under way (EditStart.h).
#include "Edit/EditStart.h"

#include "Edit/EditingHost.h"
#include "Rows/RowModel.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

thread_local CEditStart* g_innermostStart = nullptr;

}  // namespace

CEditStart::CEditStart(IEditingHost& host, CGridItem* row, const CColumn* column)
    : m_host(host),
      m_grid(&host.GetGrid()),
      m_row(row),
      m_column(column),
      m_fid(column->GetFid()),
      m_object(row->GetDataObject()),
      m_watch{row},
      m_outer(g_innermostStart)
{
    g_innermostStart = this;
}

CEditStart::~CEditStart()
{
    ASSERT(g_innermostStart == this);
    g_innermostStart = m_outer;
}

CGridItem* CEditStart::LiveRow() const
{
    return m_watch.IsAlive() ? m_row : nullptr;
}

const CColumn* CEditStart::LiveColumn() const
{
    const CHeader* header = m_host.GetHeader();
    return header != nullptr && header->GetColumnByFid(m_fid) == m_column ? m_column : nullptr;
}

bool CEditStart::Stands() const
{
    if (!m_watch.IsAlive())
        return false;
    CRowModel& rows = m_host.GetRows();
    return rows.Exists(m_row) && rows.GetRow(m_row) >= 0 && m_row->GetDataObject() == m_object &&
           LiveColumn() != nullptr;
}

const CEditStart* CEditStart::Of(const CGrid& grid)
{
    for (const CEditStart* start = g_innermostStart; start != nullptr; start = start->m_outer) {
        if (start->m_grid == &grid)
            return start;
    }
    return nullptr;
}

bool CEditStart::StandsFor(const CGrid& grid)
{
    const CEditStart* start = Of(grid);
    return start == nullptr || start->Stands();
}

}  // namespace Ostrel::GUI
