#pragma once

// The deleting notices of one deletion of rows (a row with its subtree, or all rows of a context):
// every handle that goes is told of it once, before it goes, also one that a handler of the
// deletion's notices added meanwhile (a row added in a deleting notice, or in a visibility notice of
// the rows leaving).
//
// The subtree as it was when the deletion began is told by one walk (Rows/WatchedSubtreeWalk.h);
// what enters the context after that is noted as it enters (the context's AddItem), so that a deletion
// in which no handler adds a row keeps no set of told rows at all. A noted handle may be gone by the
// time it would be told (a handler deleted it), and its address may belong to a new handle by then:
// that one entered after it, and is noted (and told) for itself.
//
//   CDeletionNotices notices(context, *item);
//   notices.TellPresent();                   // the rows there were
//   notices.TellEntered(*item, true);        // the rows that handlers added under it meanwhile
//   ... the rows leave (their visibility notices) ...
//   if (notices.Settle(*item))               // and what was added while they left
//       delete item;
//
// Rows added for rows added: a handler that adds a row whenever it hears one go (a placeholder kept
// in the grid) would keep a deletion going for ever if each added row went in its turn. So the rows
// added in the notices about the rows there were go with them, and while the deletion sends a notice
// about a row added meanwhile (its deleting notice, its leaving the rows, the window letting go of
// it), it refuses every addition where it deletes: Add, Attach and the moves ask RefusedUnder before
// they change anything (and so does Detach: a row that a cut took out there could not be put back).
// Each added row is then the last of its line, and the deletion ends with nothing left where it
// deleted. The two deletions of a call that empties both contexts refuse
// together, or rows added to each context in the notices of the other's would come back for ever.
//
// Deletions nest (a handler that deletes rows inside a notice of another deletion): each is noted of
// every handle entering its context while it lives, and they end in the reverse order of their
// making (they live on the stack).
#include "Rows/GridContextImpl.h"
#include "Rows/RowWatch.h"

#include <unordered_set>
#include <vector>

namespace Ostrel::GUI {

class CDeletionNotices
{
public:
    // The deletion of the top's subtree; of every row of the context when the top is its root. The
    // companion is the deletion of the other context in the same call, which refuses with this one.
    CDeletionNotices(CGridContext::Impl& context, CGridItem& top, CDeletionNotices* companion = nullptr);
    ~CDeletionNotices();

    CGridItem& Top() const { return m_top; }
    // Tells the parent window of each handle of the subtree that was there when the deletion began,
    // children first, the top itself last when it has a parent (a context's root is never told of).
    void TellPresent();
    // Tells the parent window of each handle of the top's subtree (the top itself too when withTop)
    // that entered the context since the deletion began and was not told since, children first; again
    // while handlers of those notices add more there. Noted handles outside the subtree wait for a
    // later call. Answers whether it told of any.
    bool TellEntered(CGridItem& top, bool withTop);
    // The top, unlinked and out of the rows, is about to be deleted: what entered under it is told, and
    // the window lets go of the subtree (IRowView::OnSubtreeGoing), again while that (an edit's stop
    // notice) has more added there. False when a handler deleted the top or linked it somewhere
    // meanwhile: it is not deleted then.
    bool Settle(CGridItem& top);

    // The handle entered the context while the deletion ran (a handler added it, or moved it there).
    bool IsAdded(const CGridItem* item) const;
    // A new row under the parent (a handle of the context) is refused now: the deletion is in a notice
    // about an added row, and the parent is where it deletes.
    bool Refuses(const CGridItem& parent) const;
    // Refuses, asked of every deletion under way in the parent's context.
    static bool RefusedUnder(const CGridItem& parent);
    // The innermost deletion under way in the context that the handle entered during; NULL when none.
    // (A row leaving with its subtree is unlinked before it is told of it, so where it stood is not
    // asked.)
    static CDeletionNotices* AddedIn(CGridContext::Impl& context, const CGridItem& item);

    // While it lives, the deletion (with its companion) refuses additions where it deletes: its step
    // is about a row added meanwhile. Steps nest; a NULL deletion makes no step.
    class CAddedRowStep
    {
    public:
        explicit CAddedRowStep(CDeletionNotices* deletion);
        ~CAddedRowStep();

    private:
        CAddedRowStep(const CAddedRowStep&) = delete;
        CAddedRowStep& operator=(const CAddedRowStep&) = delete;

        int* m_pSteps;
    };

    // The context's AddItem: the handle enters the context.
    void OnEntered(CGridItem* item);
    CDeletionNotices* Outer() const { return m_pOuter; }

private:
    CDeletionNotices(const CDeletionNotices&) = delete;
    CDeletionNotices& operator=(const CDeletionNotices&) = delete;

    CGridContext::Impl& m_context;
    CGridItem& m_top;
    // The top may be deleted by a handler, and its address taken by a new handle elsewhere.
    CRowWatch m_topWatch;
    // In the order they entered and not told yet; addresses only, read again only while the context
    // holds them.
    std::vector<CGridItem*> m_entered;
    // Every handle that entered; empty while no handler adds a row. A handle the context holds at a
    // noted address entered during the deletion (the noted one, or a later one made at its address).
    std::unordered_set<const CGridItem*> m_added;
    // The steps about added rows under way: this deletion's own count, or its companion's.
    int m_ownSteps = 0;
    int* m_pSteps;
    CDeletionNotices* m_pOuter;
};

}  // namespace Ostrel::GUI
