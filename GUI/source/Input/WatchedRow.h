#pragma once

// A row that a step of the mouse or the keys goes on with after it told the parent something. The
// parent's handler runs inside the step and may delete, add or move rows, so the row is watched by its
// handle (a new row made at a deleted one's address is not taken for it) and its place is found again
// before each use; once it is gone, or out of the row list, the step ends. The rows are the grid's row
// model, or, for the library's key manager, which goes through the grid's public methods, the grid.
#include "Rows/RowModel.h"
#include "Rows/RowWatch.h"

#include <Ostrel/GUI/ContextType.h>

namespace Ostrel::GUI {

class CGridItem;

template <typename Rows>
class CWatchedRowIn
{
public:
    // NULL is no row: never found.
    CWatchedRowIn(Rows& rows, CGridItem* item) : m_rows(rows), m_item(item), m_watch{item} {}

    // The row is still there and shown: its index and context now are Row and Context.
    bool Find()
    {
        if (m_item == nullptr || !m_watch.IsAlive())
            return false;
        m_row = m_rows.GetRow(m_item);
        m_context = m_rows.GetContextType(m_item);
        return m_row >= 0;
    }
    // Not deleted meanwhile (no row counts as there).
    bool IsAlive() const { return m_watch.IsAlive(); }
    CGridItem* Item() const { return m_item; }
    int Row() const { return m_row; }
    ContextType Context() const { return m_context; }

private:
    CWatchedRowIn(const CWatchedRowIn&) = delete;
    CWatchedRowIn& operator=(const CWatchedRowIn&) = delete;

    Rows& m_rows;
    CGridItem* m_item;
    CRowWatch m_watch;
    int m_row = -1;
    ContextType m_context = NoContext;
};

using CWatchedRow = CWatchedRowIn<const CRowModel>;

}  // namespace Ostrel::GUI
