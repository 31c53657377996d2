#pragma once

#include <Ostrel/Common/Export.h>

#include <string>

namespace Ostrel::GUI {

class CGridContext;
class CRowModel;
class CRowSelection;

// The consistency checker of the row structures, run by the tests after each change. It answers a
// description of the first broken invariant, or an empty string when the context is consistent:
// - the row list equals the depth-first walk of the shown handles, every bridge and its handle point
//   at each other, and a handle is shown exactly when its parent shows children and the filter lets
//   it pass;
// - every handle's shown-descendant count equals the size of its block (the root's: the row count);
// - the tree links agree (parents, contexts) and every child list is in order of the cached keys
//   while the context is sorted, whose cached keys are empty beyond its levels and of known types, and
//   the key prefix kept beside each child is the one its cached keys give;
// - cached positions are exact up to each list's renumbered-through mark and agree with Find;
// - the sets of all and of selected handles (while the latter is kept) and the count of selected
//   handles agree with the tree and the selected flags;
// - every handle with a data object is entered in the data-object registry;
// - the index of row heights counts the heights of the shown rows, and its valid tops are their sums.
// Finding positions renumbers lazily, as the lists themselves do; nothing else changes.
OSTREL_API std::string CheckRows(CGridContext& context);
// Both contexts of the model.
OSTREL_API std::string CheckRows(CRowModel& model);
// The selection component against its settings: no row selected while selection is not allowed, at
// most one while several may not be, none in a context outside the selectable mask; the focus on no
// row, or on a row of its context (or -1) in a context that may hold it.
OSTREL_API std::string CheckSelection(CRowSelection& selection);

// The tests' watch over the rows of every grid, so that the checks run after every test that changes
// rows, not only in the row model's own: while a watch is set, each grid runs both checks just before
// its rows go (its window is destroyed, or it dies without one) and tells the watch what it found
// broken. NULL switches the watch off. The watch is called on the grid's thread.
typedef void (*RowProblemWatch)(const std::string& problem);
OSTREL_API void SetRowWatch(RowProblemWatch watch);
// Runs both checks and tells the watch of a problem; nothing while no watch is set.
OSTREL_API void WatchRows(CRowModel& model, CRowSelection& selection);

}  // namespace Ostrel::GUI
