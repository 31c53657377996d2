// The row tree: contexts, children, expanding, collapsing and the selected bit.
#include "Rows/GridContextImpl.h"
#include "Rows/RowHost.h"
#include "Rows/RowNode.h"
#include "Rows/RowOrder.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

void CRowNode::SetContext(CGridContext* context)
{
    if (context == m_item.m_pContext)
        return;
    if (m_item.m_pContext != nullptr) {
        Context().RemoveItem(&m_item, false);
        if (m_item.IsSelected())
            Context().RemoveSelected(&m_item);
    }
    m_item.m_pContext = context;
    if (context != nullptr) {
        Context().AddItem(&m_item);
        if (InRealContext()) {
            if (m_item.IsSelected())
                Context().AddSelected(&m_item);
            m_item.m_height = Context().GetRowHeight();
        }
    }
    for (CGridItem* child : m_item.m_children)
        CRowNode(*child).SetContext(context);
}

int CRowNode::FindChild(CGridItem* child)
{
    Children& children = m_item.m_children;
    if (child == nullptr)
        return children.size();
    const int cached = child->m_index;
    if (cached >= 0 && cached < children.size() && children[cached] == child)
        return cached;
    if (!Context().IsSorted())
        return children.Find(child);
    return FindSortedChild(children, child, Context().GetSortLevels());
}

int CRowNode::AddChild(CGridItem* child, int position, bool show)
{
    Children& children = m_item.m_children;
    if (child == nullptr)
        return children.size();
    ASSERT(child->m_pParent == nullptr && child->m_pContext == m_item.m_pContext);
    CGridContext::Impl& context = Context();
    if (context.IsSorted()) {
        // After every sibling with equal keys.
        CRowNode(*child).RefreshSortKeys();
        position = static_cast<int>(std::upper_bound(children.begin(), children.end(), child,
                                                     CSortsBefore(context.GetSortLevels())) - children.begin());
    } else if (position < 0 || position > children.size()) {
        position = children.size();
    }
    children.Insert(position, child);
    child->m_pParent = &m_item;
    IRowHost& host = context.GetHost();
    if (show && ShowsChildren()) {
        if (!InRealContext() || child->IsFiltered())
            return position;
        const int row = InsertIntoRows(position);
        if (row >= 0 && context.GetContextType() == ScrollableContext && host.GetFirstVisibleRow() < 0 &&
            context.GetRowCount() > 0)
            host.SetFirstVisibleRow(0, false);
    } else if (InRealContext() && !IsRoot() && m_item.IsVisible() && children.size() == 1) {
        host.InvalidateRowOrCell(&m_item, Common::FidAll);   // its expand box appears
    }
    return position;
}

void CRowNode::RemoveChild(CGridItem* child)
{
    const bool real = InRealContext();
    Children& children = m_item.m_children;
    if (child != nullptr) {
        if (real)
            CRowNode(*child).RemoveFromRows();
        const int position = FindChild(child);
        if (position < children.size()) {
            child->m_pParent = nullptr;
            child->m_index = -1;
            children.Erase(position, false);
            if (real && !IsRoot() && m_item.IsVisible() && children.empty())
                Context().GetHost().InvalidateRowOrCell(&m_item, Common::FidAll);   // its expand box goes
        }
    }
    if (real)
        Context().KeepFirstVisibleRowInList();
}

void CRowNode::RemoveAllChildren(bool deleteChildren)
{
    Children& children = m_item.m_children;
    const bool takeRows = InRealContext() && (m_item.IsVisible() || IsRoot());
    for (int position = children.size() - 1; position >= 0; --position) {
        CGridItem* child = children[position];
        if (takeRows)
            CRowNode(*child).RemoveFromRows();
        child->m_pParent = nullptr;
    }
    children.Clear(deleteChildren);
}

void CRowNode::Expand(bool recursive)
{
    const bool was = m_item.IsExpanded();
    m_item.m_state |= StateExpanded;
    if (!was && InRealContext())
        Context().GetHost().NotifyExpandChanged(&m_item);
    Children& children = m_item.m_children;
    for (int position = 0; position < children.size(); ++position) {
        CRowNode child(*children[position]);
        if (recursive)
            child.Expand(true);
        if (!child.m_item.IsVisible())
            child.ShowSubtree();
    }
}

void CRowNode::Collapse(bool recursive)
{
    const bool root = IsRoot();
    if (!root) {
        const bool was = m_item.IsExpanded();
        m_item.m_state &= ~StateExpanded;
        if (was && InRealContext())
            Context().GetHost().NotifyExpandChanged(&m_item);
    }
    Children& children = m_item.m_children;
    for (int position = 0; position < children.size(); ++position) {
        CRowNode child(*children[position]);
        if (!root && child.m_item.IsVisible())
            child.RemoveFromRows();
        if (recursive)
            child.Collapse(true);
    }
}

// Only the detached context keeps no set of selected handles.
void CRowNode::SetSelected(bool selected)
{
    if (selected == m_item.IsSelected())
        return;
    if (selected) {
        m_item.m_state |= StateSelected;
        if (InRealContext())
            Context().AddSelected(&m_item);
    } else {
        m_item.m_state &= ~StateSelected;
        if (m_item.m_pContext != nullptr)
            Context().RemoveSelected(&m_item);
    }
}

void CRowNode::SortChildren(const std::vector<CSortInfo>& levels)
{
    m_item.m_children.Sort(CSortsBefore(levels));
    for (CGridItem* child : m_item.m_children)
        CRowNode(*child).SortChildren(levels);
}

}  // namespace Ostrel::GUI
