#pragma once

// What copy, cut and paste share with drag and drop: which rows travel with a selection, the
// duplicates of copied rows, the parent a row has in its grid, where transferred rows may go and
// placing them there (every decision about where transferred rows land is taken in MayPlace and
// Place, so that a change of it is made once for both), selecting them, deleting the duplicates that
// no grid took, and giving up what a reader made for a restore record.
#include <Ostrel/GUI/ClipboardFormat.h>

#include <unordered_set>
#include <vector>

namespace Ostrel::GUI {

class CGrid;
class CGridItem;
class CRowWatch;

namespace RowTransfer {

// Which children travel with a selected row: those the filter shows, those it hides (hidden ones
// only with the second flag; each flag takes the shown ones).
struct ChildRule
{
    bool nonSelected;
    bool filtered;
};

// The selection, each selected row followed by its children that the rule takes, depth first; the
// walk of a child list stops at the next selected row or at a child inside it. The walk keeps its own
// stack, so a tree of any depth is walked. The grid's filter, asked only where it decides, is the
// host's code: rows that its code deletes meanwhile are left out.
std::vector<CGridItem*> WithChildren(const std::vector<CGridItem*>& selection, ChildRule rule);

// New handles of the same objects, a copy's tree kept: a row whose parent was duplicated before it
// becomes the last child of that duplicate.
std::vector<CGridItem*> Duplicate(const std::vector<CGridItem*>& handles);

// The parent a row has in its grid: the pseudo root of its context for a top-level row of a grid,
// else its own parent.
CGridItem* CurrentParent(CGridItem* row);

// Where transferred rows go: under the parent (a row of the target grid, or a root pseudo handle),
// at the position among its children (a row, FirstPositionHandle, LastPositionHandle, or NULL for the
// end).
struct CPlace
{
    CGridItem* parent;
    CGridItem* position;
};

// A target's rules for rows moved into it (a drop target's settings; a paste has none).
struct CPlaceRules
{
    bool keepParent;   // only under the parent a row has; its descendants go along with it
    bool keepLevel;    // only at the level just below the parent; descendants go along
};

// What Place did: the first placed row that is shown (the last placed one when none is shown yet) and
// the last placed row, both NULL when no row was attached; how many rows are now where the call put
// them (those attached, and those already at the place, which stay); and every row of the list that it
// attached, or that went along with one it attached, compared by address only (a handler may have
// deleted any of them since).
struct CPlaced
{
    CGridItem* first = nullptr;
    CGridItem* last = nullptr;
    int count = 0;
    std::unordered_set<const CGridItem*> taken;
};

// Whether the rows, moved, may go under the parent of the target grid: never into one of themselves
// or its subtree, and as the rules say (a row that breaks a rule passes when it lies inside a row
// listed before it, which takes it along).
bool MayPlace(CGrid& target, const std::vector<CGridItem*>& rows, CGridItem* parent, CPlaceRules rules);

// Places the rows, in order, in the target grid, each after the one placed before it. The place is
// looked up in the target before anything of it is read: a parent that is neither a root pseudo handle
// nor a row of the target, or a real position that is no row of the parent's context there, places
// nothing. Then:
//   1. a row inside a row listed before it goes along with that row and is passed over;
//   2. a row that is the position itself under the parent it has stays where it is (and counts as
//      placed); one under which the parent lies stays where it is;
//   3. a row that cannot be attached stays where it is: one in a grid other than the source grid, one
//      that is neither in a grid nor free (it has a parent), one whose subtree holds a row no longer
//      registered with its object;
//   4. a position inside a kept row becomes that row's parent;
//   5. the kept rows that belong to a grid leave the source grid (the rows of another process have
//      none), whose focus is cleared before the first;
//   6. each kept row is attached at the place, and the next one follows it; a row the target refuses
//      after all goes back where it was in the source grid, and the next one follows the row before.
// Every step takes time in proportion to the rows and the ancestors they have, whatever their depth.
CPlaced Place(CGrid& target, const CGrid* source, const std::vector<CGridItem*>& rows, CPlace place);

// The rows that the watch still finds alive, in their order: what a step goes on with after notices
// whose handlers may have deleted some of them.
std::vector<CGridItem*> Alive(const CRowWatch& watch, const std::vector<CGridItem*>& rows);

// The live rows without those that the placing took into the target grid and that are in no grid now:
// a handler of its notices detached them, and they are the host's, never given up by the transfer.
std::vector<CGridItem*> WithoutDetached(const std::vector<CGridItem*>& rows, const CPlaced& placed);

// The target's selection becomes the rows, through the grid's selection and so as far as its rule
// lets them be selected: cleared, then each row selected.
void SelectOnly(CGrid& target, const std::vector<CGridItem*>& rows);

// Duplicates that no grid took (every one whose root stayed detached) are deleted with their subtrees.
void DeleteUnplaced(const std::vector<CGridItem*>& duplicates);

// Gives up what a reader made for a record and no grid took: the new handles left detached, then the
// imported objects that no row shows any more (a handle the host took from the transfer, or a row it
// added of the object, keeps it). The record keeps the placed handles and the objects still shown.
void DiscardUnplaced(IClipboardFormat::RestoredInfo& info);

// Gives up what a reader made for a record: new handles (children unlinked first), then the imported
// objects. The record is left empty.
void DiscardMade(IClipboardFormat::RestoredInfo& info);

// True when the row is one of a grid's rows (not a detached one).
bool InGrid(const CGridItem* row);

}  // namespace RowTransfer

}  // namespace Ostrel::GUI
