// The selection component's focus: a (row, context) pair, not a handle, with the mask of the
// contexts that may hold it. The rows keep its row in step with the row list and move it when the
// focused row leaves the list (IRowFocus); the mouse, the keys and the host move it through the grid.
// The notices of MoveFocus name the rows at the old and the new index, which are the rows that lost
// and got the focus only because the index never lags behind the row list.
#include "Rows/RowModel.h"
#include "Rows/RowSelection.h"
#include "Rows/SelectionView.h"

#include <Ostrel/GUI/GridItem.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

void CRowSelection::AllowFocusContext(ContextType contexts)
{
    m_settings.focusableContexts = contexts;
    if (m_focusedContext != NoContext && !CanFocusContext(m_focusedContext))
        MoveFocus(-1, NoContext, true);
}

CGridItem* CRowSelection::GetFocusedItem() const
{
    return m_rows.GetItem(m_focusedRow, m_focusedContext);
}

void CRowSelection::InvalidateFocusedRow()
{
    if (GetFocusedItem() != nullptr)
        m_view.Invalidate(m_view.GetRowRect(m_focusedContext, m_focusedRow));
}

// The row that had the focus is repainted before the mask is asked, so that a refused move still
// repaints it.
bool CRowSelection::MoveFocus(int row, ContextType context, bool repaint)
{
    if ((context == NoContext && row != -1) || (context != NoContext && row >= static_cast<int>(m_rows.GetRowCount(context))))
        return false;
    const int oldRow = m_focusedRow;
    const ContextType oldContext = m_focusedContext;
    if (row == oldRow && context == oldContext)
        return true;
    if (repaint)
        InvalidateFocusedRow();
    if (row >= 0 && !CanFocusContext(context))
        return false;
    m_focusedRow = row;
    m_focusedContext = context;
    if (repaint)
        InvalidateFocusedRow();
    if (CGridItem* atOldRow = m_rows.GetItem(oldRow, oldContext))
        m_view.NotifyFocusChanged(atOldRow);
    if (CGridItem* focused = GetFocusedItem())
        m_view.NotifyFocusChanged(focused);
    return true;
}

void CRowSelection::FollowFocusedRow(int row)
{
    ASSERT(m_focusedContext != NoContext && m_focusedRow >= 0 && row >= -1);
    m_focusedRow = row;
    if (row < 0)
        m_focusedContext = NoContext;
}

// Only -1 stands for no row.
bool CRowSelection::SetFocusedRow(int row, ContextType context)
{
    if (row < -1)
        return false;
    MoveFocus(row, context, true);
    return m_focusedRow == row && m_focusedContext == context;
}

void CRowSelection::ForgetFocus()
{
    m_focusedRow = -1;
    m_focusedContext = NoContext;
}

}  // namespace Ostrel::GUI
