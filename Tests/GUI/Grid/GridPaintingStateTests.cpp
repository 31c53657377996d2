// What the grid keeps for its painters: its settings records, the row tree and row list in their basic
// form, update times and highlight deadlines, and the controls kept in cells.
#include "Rows/RowNode.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/DragDropSettings.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/EditInPlaceSettings.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/HighlightSettings.h>
#include <Ostrel/GUI/Preferences.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;

// The rows' order matters, since the checks below compare whole vectors element by element by
// pointer.
typedef std::vector<CGridItem*> Items;

// The row list of the row's context, top to bottom.
Items RowsOf(CGridItem* any)
{
    // Walks indices 0 to GetRowCount()-1 of the context that holds any, so the list holds the rows
    // the context counts now and changes as rows are expanded or collapsed.
    Items rows;
    CGridContext* context = any->GetContext();
    for (int row = 0; row < context->GetRowCount(); ++row)
        rows.push_back(context->GetItem(row));
    return rows;
}

// Every row added through Add shares the one data object m_object, and every test starts from an
// empty grid.
class GridPaintingState : public testing::Test
{
protected:
    CGridItem* Add(CGridItem* parent, CGridItem* position = LastPositionHandle)
    {
        // The default position appends the row after its last sibling under parent;
        // FirstPositionHandle and an existing row are the other choices used below.
        return m_grid.Add(&m_object, parent, position);
    }

    // Declared before m_grid, so it is destroyed after the grid that was handed its address.
    CDynamicObject m_object{false};
    CGrid m_grid;
};

}  // namespace

TEST_F(GridPaintingState, SettingsStartFromTheDefaultsAndAreCopiedWhole)
{
    // The defaults are a shared record. The changed colour is put back before any check, so a
    // failing check cannot leave it changed for other tests.
    CAppearance& defaults = CPreferences::GetDefaultAppearance();
    const COLORREF saved = defaults.GetBackOddColor();
    defaults.SetBackOddColor(0x123456);
    // Only this grid is built while the default holds 0x123456. m_grid was built before, so it
    // keeps the saved colour: the defaults are copied at construction, not read later.
    CGrid later;
    defaults.SetBackOddColor(saved);
    EXPECT_EQ(0x123456u, later.GetAppearance().GetBackOddColor()) << "a new grid copies the default appearance";
    EXPECT_EQ(saved, m_grid.GetAppearance().GetBackOddColor());

    const CHighlightSettings& highlight = m_grid.GetHighlightSettings();
    EXPECT_EQ(2000, highlight.GetHighlightPeriod());
    EXPECT_EQ(0x0000FFu, highlight.GetForeColor());
    EXPECT_EQ(150, highlight.GetBackAlpha());
    EXPECT_EQ(30, highlight.GetFadingSpan());
    EXPECT_EQ(CHighlightSettings::HighlightBackFading, highlight.GetMode());
    // The highlight settings have values, yet highlighting itself starts off.
    EXPECT_FALSE(m_grid.CanHighlight());
    EXPECT_EQ(0x00DF8020u, m_grid.GetDragDropSettings().GetDropColor());
    EXPECT_TRUE(m_grid.GetEditInPlaceSettings().IsEnabled());

    CAppearance appearance;
    appearance.EnableVerticalLines(true);
    // The whole record is replaced by a copy of a fresh CAppearance with only vertical lines
    // turned on.
    m_grid.SetAppearance(appearance);
    EXPECT_TRUE(m_grid.GetAppearance().IsVerticalLinesEnabled());

    EXPECT_EQ(nullptr, m_grid.GetEditInPlace());
    CEditInPlace own(true);
    // SetEditInPlace returns the object it replaces: none at first, then own. Because own lives on
    // the stack, the grid must hand it back and not delete it.
    EXPECT_EQ(nullptr, m_grid.SetEditInPlace(&own));
    EXPECT_EQ(&own, m_grid.GetEditInPlace());
    EXPECT_EQ(&own, m_grid.SetEditInPlace(nullptr)) << "handed back, not deleted";
    EXPECT_FALSE(CPreferences::GetDefaultEditInPlace().AutoDelete());
}

TEST_F(GridPaintingState, RowsAreShownInTreeOrderUnderExpandedParents)
{
    CGridItem* a = Add(ScrollableRootHandle);
    CGridItem* b = Add(ScrollableRootHandle);
    CGridItem* first = Add(FixedRootHandle);
    // Rows under FixedRootHandle go to the fixed context, apart from the scrollable rows a and b.
    EXPECT_EQ(FixedContext, first->GetContext()->GetContextType());
    EXPECT_EQ(1u, m_grid.GetRowCount(FixedContext));

    CGridItem* a1 = Add(a);
    CGridItem* a2 = Add(a);
    // FirstPositionHandle puts a0 before a1 and a2 among a's children, though it was added last.
    CGridItem* a0 = Add(a, FirstPositionHandle);
    CGridItem* a11 = Add(a1);
    EXPECT_EQ((Items{a, b}), RowsOf(a)) << "children of a collapsed row are not shown";
    EXPECT_EQ((Items{a0, a1, a2}), a->GetChildren().ToVector());

    // CRowNode changes a row's expanded state; RowsOf shows the effect at once.
    CRowNode(*a).Expand(false);
    EXPECT_EQ((Items{a, a0, a1, a2, b}), RowsOf(a));
    CRowNode(*a1).Expand(false);
    EXPECT_EQ((Items{a, a0, a1, a11, a2, b}), RowsOf(a));
    // The four shown rows below a are a0, a1, a11 and a2; after is not added yet.
    EXPECT_EQ(4, a->GetShownDescendantCount());
    // a is level 0, a1 level 1, a11 level 2.
    EXPECT_EQ(2, a11->GetHierarchicalLevel());
    // a2 is a's last child and has no children, so it is the lowest shown row under a, below a11.
    EXPECT_EQ(a2, a->GetLastVisibleDescendant());

    // a11 is not a child of a. The new child of a goes after a1, the child that holds a11, so it
    // shows below a1's whole subtree.
    CGridItem* after = Add(a, a11);  // after the sibling that holds the position
    EXPECT_EQ((Items{a, a0, a1, a11, after, a2, b}), RowsOf(a));

    CRowNode(*a).Collapse(false);
    EXPECT_EQ((Items{a, b}), RowsOf(a));
    EXPECT_EQ(0, a->GetShownDescendantCount());
    // Collapsing a hides a1 without collapsing it, so expanding a again at once shows a11 as well.
    EXPECT_TRUE(a1->IsExpanded()) << "a hidden row keeps its own state";
    CRowNode(*a).Expand(false);
    EXPECT_EQ((Items{a, a0, a1, a11, after, a2, b}), RowsOf(a));
    // Index 3 is counted as a=0, a0=1, a1=2, a11=3 in the scrollable context.
    EXPECT_EQ(3, a11->GetContext()->GetRow(a11));

    // Add refuses three inputs and returns nullptr: a null object, a null parent, and a parent
    // owned by another grid.
    EXPECT_EQ(nullptr, m_grid.Add(nullptr, ScrollableRootHandle, nullptr));
    EXPECT_EQ(nullptr, Add(nullptr));
    CGrid other;
    EXPECT_EQ(nullptr, other.Add(&m_object, a, LastPositionHandle)) << "a parent of another grid";
}

TEST_F(GridPaintingState, OnlyShownRowsCanBeSelected)
{
    CGridItem* parent = Add(ScrollableRootHandle);
    // parent is collapsed, so this row is not shown.
    CGridItem* hidden = Add(parent);
    m_grid.Select(parent, true);
    // Has no effect, since hidden is not a shown row.
    m_grid.Select(hidden, true);
    EXPECT_TRUE(parent->IsSelected());
    EXPECT_FALSE(hidden->IsSelected());
    m_grid.Select(parent, false);
    EXPECT_FALSE(parent->IsSelected());
}

TEST_F(GridPaintingState, ElapsedTimesComeFromTheFieldElseFromTheRow)
{
    CGridItem* row = Add(ScrollableRootHandle);
    // -1 stands both for a row never updated and for a row index out of range.
    EXPECT_EQ(-1, m_grid.GetTimeElapsedSinceLastUpdate(0, ScrollableContext, 5)) << "never updated";
    EXPECT_EQ(-1, m_grid.GetTimeElapsedSinceLastUpdate(1, ScrollableContext, 5)) << "no such row";

    CRowNode(*row).SetRowUpdateTime();
    // Field 5 has no time of its own, so the row's time is used. Field -1 asks for the row's time
    // directly.
    EXPECT_GE(m_grid.GetTimeElapsedSinceLastUpdate(0, ScrollableContext, 5), 0) << "the row's time for the field";
    EXPECT_GE(m_grid.GetTimeElapsedSinceLastUpdate(0, ScrollableContext, -1), 0);

    // A highlight request for a field without record makes it count as updated now. Without a window
    // the grid sets no deadline: the handle's own request does.
    EXPECT_EQ(-1, row->GetNextDeadline());
    // On a grid with no window this sets no deadline.
    m_grid.InvalidateCell(0, ScrollableContext, 7, 500);
    EXPECT_EQ(-1, row->GetNextDeadline());
    // The field gets its own update time and a deadline due within 500 ms.
    CRowNode(*row).SetCellHighlight(7, 500);
    EXPECT_GE(row->GetTimeSinceFieldUpdate(7), 0);
    const int deadline = row->GetNextDeadline();
    // The deadline is a tick value. Its distance from the tick time now must lie between 0 and the
    // 500 ms period.
    EXPECT_GE(deadline - CGridItem::GetTickTime(), 0);
    EXPECT_LE(deadline - CGridItem::GetTickTime(), 500);
    CRowNode(*row).SetCellHighlight(8, 100000);
    // A later deadline for field 8 does not move the row's deadline, which stays the earliest one
    // pending.
    EXPECT_EQ(deadline, row->GetNextDeadline()) << "the earliest deadline";
    // A period of -1 removes a field's request. The row's deadline becomes -1 only once both are
    // gone.
    CRowNode(*row).SetCellHighlight(7, -1);
    CRowNode(*row).SetCellHighlight(8, -1);
    EXPECT_EQ(-1, row->GetNextDeadline());

    m_grid.InvalidateRow(row, 100000);
    EXPECT_EQ(-1, row->GetNextDeadline()) << "without a window the grid sets no row deadline either";
    CRowNode(*row).SetRowHighlight(100000);
    // A 100000 ms row period gives a deadline far more than 500 ms away.
    EXPECT_GT(row->GetNextDeadline() - CGridItem::GetTickTime(), 500) << "the row's own deadline";
    // A period of 0 asks only for a repaint and leaves the pending row deadline as it is.
    m_grid.InvalidateRow(row, 0);
    EXPECT_GT(row->GetNextDeadline() - CGridItem::GetTickTime(), 500) << "a plain repaint keeps it";
    CRowNode(*row).SetRowHighlight(-1);
    EXPECT_EQ(-1, row->GetNextDeadline());

    CGrid other;
    // Both calls name a row this grid does not own, so the row's state stays unchanged.
    other.InvalidateCell(row, 9, 100);
    other.InvalidateRow(row, 100);
    EXPECT_EQ(-1, row->GetNextDeadline()) << "a row of another grid is ignored";
}

TEST_F(GridPaintingState, CellsKeepTheirControls)
{
    CGridItem* row = Add(ScrollableRootHandle);
    // A control with no window and default parameters. The second control's first parameter, 7, is
    // read back below as its anchor.
    CEmbeddedControlAdapter first(nullptr, CEmbeddedControlParams());
    CEmbeddedControlAdapter second(nullptr, CEmbeddedControlParams(7, 0, 0, 0, 0, false));
    EXPECT_FALSE(row->HasControl(1));
    CRowNode(*row).SetControl(1, &first);
    CRowNode(*row).SetControl(2, &second);
    EXPECT_EQ(&first, row->GetControl(1));
    EXPECT_EQ(7u, row->GetControl(2)->GetParams().GetAnchor());
    // Removing the control of field 1 leaves field 2's control in place.
    CRowNode(*row).RemoveControl(1);
    EXPECT_FALSE(row->HasControl(1));
    EXPECT_TRUE(row->HasControl(2));
    CRowNode(*row).RemoveControl(2);
    EXPECT_EQ(nullptr, row->GetControl(2));
    // The row's set and remove calls leave the adapter's own AutoDelete flag true.
    EXPECT_TRUE(first.AutoDelete());
}
