#include "Rows/DeletionNotices.h"

#include "Rows/RowHost.h"
#include "Rows/WatchedSubtreeWalk.h"

#include <Ostrel/GUI/GridItem.h>

#include <set>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CDeletionNotices::CDeletionNotices(CGridContext::Impl& context, CGridItem& top, CDeletionNotices* companion)
    : m_context(context)
    , m_top(top)
    , m_topWatch{&top}
    , m_pSteps(companion != nullptr ? companion->m_pSteps : &m_ownSteps)
    , m_pOuter(context.m_pDeletions)
{
    ASSERT(companion == nullptr || &companion->m_context != &context);
    context.m_pDeletions = this;
}

CDeletionNotices::~CDeletionNotices()
{
    ASSERT(m_context.m_pDeletions == this);
    m_context.m_pDeletions = m_pOuter;
}

void CDeletionNotices::OnEntered(CGridItem* item)
{
    m_entered.push_back(item);
    m_added.insert(item);
}

bool CDeletionNotices::IsAdded(const CGridItem* item) const
{
    return !m_added.empty() && m_added.count(item) != 0;
}

// Where every row of the context goes, a row unlinked on its way out is no longer below the root, and
// its subtree is where the deletion deletes all the same.
bool CDeletionNotices::Refuses(const CGridItem& parent) const
{
    if (*m_pSteps == 0 || !m_topWatch.IsAlive())
        return false;
    return &m_top == m_context.GetRoot() || &parent == &m_top || parent.IsDescendantOf(&m_top);
}

bool CDeletionNotices::RefusedUnder(const CGridItem& parent)
{
    CGridContext* context = parent.GetContext();
    if (context == nullptr)
        return false;
    for (CDeletionNotices* deletion = CGridContext::Impl::Of(*context).m_pDeletions; deletion != nullptr;
         deletion = deletion->m_pOuter)
        if (deletion->Refuses(parent))
            return true;
    return false;
}

CDeletionNotices* CDeletionNotices::AddedIn(CGridContext::Impl& context, const CGridItem& item)
{
    for (CDeletionNotices* deletion = context.m_pDeletions; deletion != nullptr; deletion = deletion->m_pOuter)
        if (deletion->IsAdded(&item))
            return deletion;
    return nullptr;
}

CDeletionNotices::CAddedRowStep::CAddedRowStep(CDeletionNotices* deletion)
    : m_pSteps(deletion != nullptr ? deletion->m_pSteps : nullptr)
{
    if (m_pSteps != nullptr)
        ++*m_pSteps;
}

CDeletionNotices::CAddedRowStep::~CAddedRowStep()
{
    if (m_pSteps != nullptr)
        --*m_pSteps;
}

// A handle noted as added was told by TellEntered, or will be.
void CDeletionNotices::TellPresent()
{
    IRowHost& host = m_context.GetHost();
    TellSubtreeChildrenFirst(m_top, [this, &host](CGridItem* handle) {
        if (!IsAdded(handle))
            host.NotifyItemDeleting(handle);
    });
}

// Each round takes the noted handles that are the context's now, each once (a handle moved out and back
// is noted twice), and tells those of the subtree, the last entered first: a child added under a new row
// entered after it. Their notices add nothing more there (they are about added rows), so a second round
// finds only what entered elsewhere.
bool CDeletionNotices::TellEntered(CGridItem& top, bool withTop)
{
    bool told = false;
    const auto inSubtree = [&top, withTop](const CGridItem* item) {
        return item == &top ? withTop : item->IsDescendantOf(&top);
    };
    CRowWatch topWatch{&top};
    while (!m_entered.empty() && topWatch.IsAlive()) {
        std::vector<CGridItem*> due;
        std::vector<CGridItem*> waiting;
        std::set<const CGridItem*> seen;
        for (auto entered = m_entered.rbegin(); entered != m_entered.rend(); ++entered) {
            CGridItem* item = *entered;
            // The address is read as a handle only once the context holds it: a noted handle may be gone.
            if (!seen.insert(item).second || !m_context.Contains(item))
                continue;
            (inSubtree(item) ? due : waiting).push_back(item);
        }
        m_entered.assign(waiting.rbegin(), waiting.rend());
        if (due.empty())
            break;
        IRowHost& host = m_context.GetHost();
        CRowWatch watch(due);
        const CAddedRowStep step(this);
        for (CGridItem* item : due) {
            if (watch.IsAlive(item) && m_context.Contains(item) && inSubtree(item)) {
                host.NotifyItemDeleting(item);
                told = true;
            }
        }
    }
    return told;
}

// The window's first letting go of a top that was there is a notice about a row there was; each later
// one is about the rows added under it meanwhile, and additions are refused while it runs.
bool CDeletionNotices::Settle(CGridItem& top)
{
    CRowWatch watch{&top};
    const auto going = [&] { return watch.IsAlive() && top.GetParent() == nullptr && m_context.Contains(&top); };
    TellEntered(top, true);
    for (bool again = IsAdded(&top);; again = true) {
        if (!going())
            return false;
        {
            const CAddedRowStep step(again ? this : nullptr);
            m_context.GetHost().OnSubtreeGoing(&top);
        }
        if (!going())
            return false;
        if (!TellEntered(top, true))
            return true;
    }
}

}  // namespace Ostrel::GUI
