// Adding rows. The data-object registry, snapshots, notices to the parent window and the scroll-bar
// timer join the insertion as they come to the grid.
#include "GridImpl.h"

#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CGridItem* CGrid::Add(Common::CDataObject* object, CGridItem* parent, CGridItem* position)
{
    if (object == nullptr)
        return nullptr;
    CGridImpl* impl = m_pImpl;
    return impl->Call(CGridImpl::TSAdd, static_cast<CGridItem*>(nullptr),
                      [impl, object, parent, position] { return impl->Add(object, parent, position); });
}

CGridItem* CGrid::CGridImpl::ResolveParent(CGridItem* parent) const
{
    if (parent == ScrollableRootHandle || parent == m_pScrollableContext->GetRoot())
        return m_pScrollableContext->GetRoot();
    if (parent == FixedRootHandle || parent == m_pFixedContext->GetRoot())
        return m_pFixedContext->GetRoot();
    if (parent == nullptr || parent == FirstPositionHandle || parent == LastPositionHandle)
        return nullptr;
    CGridContext* context = parent->GetContext();
    return (context == m_pScrollableContext || context == m_pFixedContext) ? parent : nullptr;
}

CGridItem* CGrid::CGridImpl::Add(Common::CDataObject* object, CGridItem* parent, CGridItem* position)
{
    CGridItem* resolved = ResolveParent(parent);
    if (resolved == nullptr)
        return nullptr;
    CGridItem::Children& siblings = resolved->GetChildren();
    int place = static_cast<int>(siblings.size());
    if (position == FirstPositionHandle || position == resolved) {
        place = 0;
    } else if (position != nullptr && position != LastPositionHandle && position != ScrollableRootHandle &&
               position != FixedRootHandle && position->GetContext() == resolved->GetContext()) {
        // After the parent's child that holds the position.
        CGridItem* child = position;
        while (child != nullptr && child->GetParent() != resolved)
            child = child->GetParent();
        for (int index = 0; child != nullptr && index < static_cast<int>(siblings.size()); ++index)
            if (siblings[static_cast<size_t>(index)] == child)
                place = index + 1;
    }
    CGridItem* item = new CGridItem(resolved->GetContext(), object);
    resolved->AddChild(item, place, true);
    return item;
}

}  // namespace Ostrel::GUI
