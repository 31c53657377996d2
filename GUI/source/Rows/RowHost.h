#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ContextType.h>

#include "Registry/ThreadingMode.h"

namespace Ostrel::GUI {

class CGrid;
class CGridContext;
class CGridItem;
class CHeader;

// What the row structures ask of the grid window, in four roles. The grid implementation implements
// them; the row model's tests implement them with a recording fake, so that rows, contexts and row
// operations run without a window.

// The grid's parent window is told about rows: one member per notification code.
class IRowNotifications
{
public:
    virtual void NotifyItemAdded(CGridItem* item) = 0;
    virtual void NotifyItemDeleting(CGridItem* item) = 0;
    virtual void NotifyItemMoved(CGridItem* item) = 0;
    virtual void NotifyItemAttached(CGridItem* item) = 0;
    virtual void NotifyItemDetached(CGridItem* item) = 0;
    virtual void NotifySelectionChanged(CGridItem* item) = 0;
    virtual void NotifyExpandChanged(CGridItem* item) = 0;
    virtual void NotifyFilterChanged(CGridItem* item) = 0;
    virtual void NotifyVisibilityChanged(CGridItem* item) = 0;
    virtual void NotifyItemUpdated(CGridItem* item) = 0;

protected:
    ~IRowNotifications() = default;
};

// The focus of the grid, kept by its selection component (Rows/RowSelection.h): a (row, context)
// pair, not a handle; -1 and NoContext when no row has it. The rows read it, keep its row in step
// with the row list as that changes, and move it when the focused row leaves the list.
class IRowFocus
{
public:
    virtual int GetFocusedRow() = 0;
    virtual ContextType GetFocusedContext() = 0;
    // The focus core: (-1, NoContext) clears the focus; a row must lie in its context. False when
    // refused.
    virtual bool MoveFocus(int row, ContextType context, bool repaint) = 0;
    // Rows entered, left or moved around the focused row in its context's row list: the focus takes
    // the row's new index the moment the list changes, so that every notice of the change reads it
    // there. No repaint (the rows that moved are repainted with the change) and no notice: the focus
    // stays on its row. -1 only for a focused row that left the list with a block: no row has it.
    virtual void FollowFocusedRow(int row) = 0;

protected:
    ~IRowFocus() = default;
};

// The window's view of the rows: the first visible row, relayouts and repaints.
class IRowView
{
public:
    // The first visible row of the scrollable context (-1 while it has no rows); set without scroll
    // while the row list changes.
    virtual int GetFirstVisibleRow() = 0;
    virtual void SetFirstVisibleRow(int row, bool scroll) = 0;
    // The last row of the context that is at least partly in view; -1 when none.
    virtual int GetLastVisibleRow(ContextType context) = 0;
    // Rows entered or left the row list from fromRow on; relayouts are gathered into one.
    virtual void OnRowsChanged(CGridContext* context, int fromRow, bool keepLastPage) = 0;
    virtual void RequestRelayout() = 0;
    // Rows were inserted by a call that came from another thread: the scroll bars follow shortly.
    virtual void StartScrollBarTimer() = 0;
    virtual void InvalidateRowOrCell(CGridItem* item, long fid) = 0;
    // The rows firstRow to lastRow of the context, as one band: widened, a pixel into the rows around it.
    virtual void InvalidateRows(CGridContext* context, int firstRow, int lastRow, bool widen) = 0;
    virtual void InvalidateContext(ContextType context) = 0;
    // A subtree has left the grid for the detached context (the rows are the caller's now): the window
    // lets go of what it kept of its rows.
    virtual void OnSubtreeDetached(CGridItem* top) = 0;
    // A subtree that was told of its deletion has left the rows and is about to be deleted: the window
    // lets go of what it took of its rows since their deleting notices, while later notices of the
    // same deletion ran (a handler's paint placing their controls, a hot cell, an edit begun there).
    virtual void OnSubtreeGoing(CGridItem* top) = 0;

protected:
    ~IRowView() = default;
};

// The grid's settings that the rows read.
class IRowSettings
{
public:
    // NULL when the rows live without a grid window.
    virtual CGrid* GetGrid() = 0;
    virtual CHeader* GetHeader() = 0;
    virtual Threading::Mode GetThreadingMode() = 0;
    // The contexts that take the header's sort levels.
    virtual ContextType GetSortedContext() = 0;
    // Whether the grid's filter hides the row; false without a filter.
    virtual bool IsFiltered(CGridItem* item) = 0;

protected:
    ~IRowSettings() = default;
};

class IRowHost : public IRowNotifications, public IRowView, public IRowFocus, public IRowSettings
{
protected:
    ~IRowHost() = default;
};

// The host of contexts that belong to no row model (the detached context): it tells nobody, holds no
// focus, hides no row and reads the library's threading mode.
class OSTREL_API CNoRowHost final : public IRowHost
{
public:
    static CNoRowHost& Instance();

    void NotifyItemAdded(CGridItem*) override {}
    void NotifyItemDeleting(CGridItem*) override {}
    void NotifyItemMoved(CGridItem*) override {}
    void NotifyItemAttached(CGridItem*) override {}
    void NotifyItemDetached(CGridItem*) override {}
    void NotifySelectionChanged(CGridItem*) override {}
    void NotifyExpandChanged(CGridItem*) override {}
    void NotifyFilterChanged(CGridItem*) override {}
    void NotifyVisibilityChanged(CGridItem*) override {}
    void NotifyItemUpdated(CGridItem*) override {}
    int GetFocusedRow() override { return -1; }
    ContextType GetFocusedContext() override { return NoContext; }
    bool MoveFocus(int, ContextType, bool) override { return false; }
    void FollowFocusedRow(int) override {}
    int GetFirstVisibleRow() override { return -1; }
    void SetFirstVisibleRow(int, bool) override {}
    int GetLastVisibleRow(ContextType) override { return -1; }
    void OnRowsChanged(CGridContext*, int, bool) override {}
    void RequestRelayout() override {}
    void StartScrollBarTimer() override {}
    void InvalidateRowOrCell(CGridItem*, long) override {}
    void InvalidateRows(CGridContext*, int, int, bool) override {}
    void InvalidateContext(ContextType) override {}
    void OnSubtreeDetached(CGridItem*) override {}
    void OnSubtreeGoing(CGridItem*) override {}
    CGrid* GetGrid() override { return nullptr; }
    CHeader* GetHeader() override { return nullptr; }
    Threading::Mode GetThreadingMode() override;
    ContextType GetSortedContext() override { return AllContexts; }
    bool IsFiltered(CGridItem*) override { return false; }
};

}  // namespace Ostrel::GUI
