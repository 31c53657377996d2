#pragma once

// The steps that copy, cut and paste share with drag and drop: which rows travel with a selection,
// the duplicates of copied rows, the parent a row has in its grid, taking rows out of their grid
// before they go elsewhere, deleting the duplicates that no grid took, and giving up a restore record.
#include <Ostrel/GUI/ClipboardFormat.h>

#include <vector>

namespace Ostrel::GUI {

class CGrid;
class CGridItem;

namespace RowTransfer {

// Which children travel with a selected row: those the filter shows, those it hides (hidden ones
// only with the second flag; each flag takes the shown ones).
struct ChildRule
{
    bool nonSelected;
    bool filtered;
};

// The selection, each selected row followed by its children that the rule takes, depth first; the
// walk of a child list stops at the next selected row or at a child inside it.
// With a stop row, the walk of one row's children ends there as it does at the next selected row.
std::vector<CGridItem*> WithChildren(const std::vector<CGridItem*>& selection, ChildRule rule, CGridItem* lastStop = nullptr);

// New handles of the same objects, a copy's tree kept: a row whose parent was duplicated before it
// becomes the last child of that duplicate.
std::vector<CGridItem*> Duplicate(const std::vector<CGridItem*>& handles);

// The parent a row has in its grid: the pseudo root of its context for a top-level row of a grid,
// else its own parent.
CGridItem* CurrentParent(CGridItem* row);

// Takes the rows that are in a grid out of the source grid; its focus is cleared before the first.
void DetachFromSource(CGrid& source, const std::vector<CGridItem*>& rows);

// Duplicates that no grid took (every one whose root stayed detached) are deleted with their subtrees.
void DeleteUnplaced(const std::vector<CGridItem*>& duplicates);

// Gives up what a reader made for a record: new handles (children unlinked first), then the imported
// objects. The record is left empty.
void DiscardMade(IClipboardFormat::RestoredInfo& info);

// True when the row is one of a grid's rows (not a detached one).
bool InGrid(const CGridItem* row);

}  // namespace RowTransfer

}  // namespace Ostrel::GUI
