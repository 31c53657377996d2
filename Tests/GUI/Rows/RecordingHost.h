#pragma once

// A grid window stand-in for the row model and its selection: it records what the rows and the
// selection ask of the window (one line per call, the rows named by the test), keeps the first
// visible row the way the grid does and the focus (or hands it to the selection attached), and lays
// the rows out at their own heights, so that both run and are checked without a window.
#include "Rows/RowHost.h"
#include "Rows/SelectionView.h"

#include <Ostrel/GUI/ContextType.h>

#include <functional>
#include <string>
#include <vector>

namespace Ostrel::GUI {
class CRowModel;
}

namespace RowsTesting {

using Ostrel::GUI::CGridContext;
using Ostrel::GUI::CGridItem;
using Ostrel::GUI::ContextType;

class CRecordingHost : public Ostrel::GUI::IRowHost, public Ostrel::GUI::ISelectionView
{
public:
    // The name a recorded line gives a row.
    std::function<std::string(CGridItem*)> name = [](CGridItem*) { return std::string("?"); };
    // The row counts of the contexts, for the first visible row's limits.
    std::function<int(ContextType)> rowCount = [](ContextType) { return 0; };
    // Hides the rows it answers true for.
    std::function<bool(CGridItem*)> filter;
    // Called after each notice is recorded, as a parent window's handler would be.
    std::function<void(const std::string& notice, CGridItem*)> onNotice;

    std::vector<std::string> lines;
    // The lines that start with one of the prefixes ("expand|visibility"), in order.
    std::vector<std::string> Lines(const std::string& prefixes) const;
    void Clear() { lines.clear(); }

    // The focus the rows move; once a selection is attached, the rows' calls are recorded and handed
    // to it.
    int focusedRow = -1;
    ContextType focusedContext = Ostrel::GUI::NoContext;
    Ostrel::GUI::IRowFocus* focus = nullptr;
    int firstVisibleRow = -1;
    int lastVisibleRow = 1000000;   // every row is in view unless a test says otherwise
    // The window as the selection sees it: the fixed rows from the top at their own heights, then the
    // band between the contexts, then the scrollable rows from the first visible one, in a client
    // area of that size. The rows are the model's.
    const Ostrel::GUI::CRowModel* model = nullptr;
    int clientWidth = 100;
    int clientHeight = 300;
    int separatorHeight = 3;
    int sortedContexts = Ostrel::GUI::AllContexts;
    Ostrel::GUI::CHeader* header = nullptr;
    Ostrel::GUI::Threading::Mode threadingMode = Ostrel::GUI::Threading::DirectAccess;

    void NotifyItemAdded(CGridItem* item) override { Record("added", item); }
    void NotifyItemDeleting(CGridItem* item) override { Record("deleting", item); }
    void NotifyItemMoved(CGridItem* item) override { Record("moved", item); }
    void NotifyItemAttached(CGridItem* item) override { Record("attached", item); }
    void NotifyItemDetached(CGridItem* item) override { Record("detached", item); }
    void NotifySelectionChanged(CGridItem* item) override { Record("selection", item); }
    void NotifyExpandChanged(CGridItem* item) override { Record("expand", item); }
    void NotifyFilterChanged(CGridItem* item) override { Record("filter", item); }
    void NotifyVisibilityChanged(CGridItem* item) override { Record("visibility", item); }
    void NotifyItemUpdated(CGridItem* item) override { Record("updated", item); }

    int GetFocusedRow() override { return focus != nullptr ? focus->GetFocusedRow() : focusedRow; }
    ContextType GetFocusedContext() override { return focus != nullptr ? focus->GetFocusedContext() : focusedContext; }
    bool MoveFocus(int row, ContextType context, bool repaint) override;
    // Recorded as "focus follows <row>".
    void FollowFocusedRow(int row) override;
    int GetFirstVisibleRow() override { return firstVisibleRow; }
    void SetFirstVisibleRow(int row, bool scroll) override;
    int GetLastVisibleRow(ContextType) override { return lastVisibleRow; }
    void OnRowsChanged(CGridContext* context, int fromRow, bool keepLastPage) override;
    void RequestRelayout() override { lines.push_back("relayout"); }
    void StartScrollBarTimer() override { lines.push_back("scroll-bar timer"); }
    void InvalidateRowOrCell(CGridItem* item, long fid) override;
    void InvalidateRows(CGridContext* context, int firstRow, int lastRow, bool widen) override;
    void InvalidateContext(ContextType context) override;
    // A line "left" and the top's name; not a notice (onNotice hears nothing), and it says so when the
    // subtree is still in a grid's context.
    void OnSubtreeDetached(CGridItem* top) override;
    void OnSubtreeGoing(CGridItem*) override {}

    Ostrel::GUI::CGrid* GetGrid() override { return nullptr; }
    Ostrel::GUI::CHeader* GetHeader() override { return header; }
    Ostrel::GUI::Threading::Mode GetThreadingMode() override { return threadingMode; }
    ContextType GetSortedContext() override { return static_cast<ContextType>(sortedContexts); }
    bool IsFiltered(CGridItem* item) override { return filter && filter(item); }

    // The selection's view. Its notices are recorded as "selection <row>" (shared with the rows') and
    // "notice focus <row>", its repaints as "invalidate <left> <top> <right> <bottom>" and
    // "invalidate all".
    void NotifyFocusChanged(CGridItem* item) override { Record("notice focus", item); }
    CRect GetRowRect(ContextType context, int row) override;
    CRect GetContextRect(ContextType context) override;
    int GetSeparatorHeight() override;
    void Invalidate(const CRect& rect) override;
    void InvalidateAll() override { lines.push_back("invalidate all"); }

private:
    void Record(const char* what, CGridItem* item);
};

}  // namespace RowsTesting
