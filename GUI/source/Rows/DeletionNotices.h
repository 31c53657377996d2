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
//   CDeletionNotices notices(context);
//   TellSubtreeChildrenFirst(*item, tell);   // the rows there were
//   notices.TellEntered(*item, true);        // the rows that handlers added under it meanwhile
//   ... the rows leave (their visibility notices) ...
//   if (notices.Settle(*item))               // and what was added while they left
//       delete item;
//
// Deletions nest (a handler that deletes rows inside a notice of another deletion): each is noted of
// every handle entering its context while it lives, and they end in the reverse order of their
// making (they live on the stack).
#include "Rows/GridContextImpl.h"

#include <vector>

namespace Ostrel::GUI {

class CDeletionNotices
{
public:
    explicit CDeletionNotices(CGridContext::Impl& context);
    ~CDeletionNotices();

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

    // The context's AddItem: the handle enters the context.
    void OnEntered(CGridItem* item);
    CDeletionNotices* Outer() const { return m_pOuter; }

private:
    CDeletionNotices(const CDeletionNotices&) = delete;
    CDeletionNotices& operator=(const CDeletionNotices&) = delete;

    CGridContext::Impl& m_context;
    // In the order they entered; addresses only, read again only while the context holds them.
    std::vector<CGridItem*> m_entered;
    CDeletionNotices* m_pOuter;
};

}  // namespace Ostrel::GUI
