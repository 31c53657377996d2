#include "Rows/DeletionNotices.h"

#include "Rows/RowHost.h"
#include "Rows/RowWatch.h"

#include <Ostrel/GUI/GridItem.h>

#include <set>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CDeletionNotices::CDeletionNotices(CGridContext::Impl& context)
    : m_context(context)
    , m_pOuter(context.m_pDeletions)
{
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
}

// Each round takes the noted handles that are the context's now, each once (a handle moved out and back
// is noted twice), and tells those of the subtree, the last entered first: a child added under a new row
// entered after it. Its notices may add more.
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
        for (CGridItem* item : due) {
            if (watch.IsAlive(item) && m_context.Contains(item) && inSubtree(item)) {
                host.NotifyItemDeleting(item);
                told = true;
            }
        }
    }
    return told;
}

bool CDeletionNotices::Settle(CGridItem& top)
{
    CRowWatch watch{&top};
    const auto going = [&] { return watch.IsAlive() && top.GetParent() == nullptr && m_context.Contains(&top); };
    TellEntered(top, true);
    for (;;) {
        if (!going())
            return false;
        m_context.GetHost().OnSubtreeGoing(&top);
        if (!going())
            return false;
        if (!TellEntered(top, true))
            return true;
    }
}

}  // namespace Ostrel::GUI
