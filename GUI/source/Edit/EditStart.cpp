// A start of an edit under way (EditStart.h).
#include "Edit/EditStart.h"

#include "Rows/RowModel.h"
#include "Support/GridView.h"

#include <Ostrel/GUI/GridItem.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// This is the head of this thread's chain of starts, innermost first; each start links to the one
// it was opened inside.
thread_local CEditStart* g_innermostStart = nullptr;

}  // namespace

CEditStart::CEditStart(IGridView& view, CGridItem* row, const CColumn* column)
    : m_view(view),
      m_grid(&view.GetGrid()),
      m_row(row),
      m_object(row->GetDataObject()),
      m_cell(row, column),
      m_outer(g_innermostStart)
{
    // Pushes this start; the destructor pops it, so starts must end in the reverse order of their
    // creation, as stack objects do.
    g_innermostStart = this;
}

CEditStart::~CEditStart()
{
    ASSERT(g_innermostStart == this);
    g_innermostStart = m_outer;
}

const CColumn* CEditStart::LiveColumn() const
{
    return m_cell.LiveColumn(m_view.GetHeader());
}

bool CEditStart::Stands() const
{
    if (LiveRow() == nullptr)
        return false;
    CRowModel& rows = m_view.Rows();
    // The row must still be known to the row model, hold a row index, and show the object captured
    // at construction.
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
    // When no start of this grid is under way on the thread, the answer is true.
    return start == nullptr || start->Stands();
}

}  // namespace Ostrel::GUI
