// The row tree: contexts, children, expanding, collapsing and the selected bit.
#include "Rows/RowHost.h"
#include "Rows/RowOrder.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

void CGridItem::SetContext(CGridContext* context)
{
    if (context == m_pContext)
        return;
    if (m_pContext != nullptr) {
        m_pContext->RemoveItem(this, false);
        if (IsSelected())
            m_pContext->RemoveSelected(this);
    }
    m_pContext = context;
    if (context != nullptr) {
        context->AddItem(this);
        if (InRealContext()) {
            if (IsSelected())
                context->AddSelected(this);
            m_height = context->GetRowHeight();
        }
    }
    for (CGridItem* child : m_children)
        child->SetContext(context);
}

int CGridItem::FindChild(CGridItem* child)
{
    if (child == nullptr)
        return m_children.size();
    const int cached = child->m_index;
    if (cached >= 0 && cached < m_children.size() && m_children[cached] == child)
        return cached;
    if (!m_pContext->IsSorted())
        return m_children.Find(child);
    return FindSortedChild(m_children, child, m_pContext->GetSortLevels());
}

int CGridItem::AddChild(CGridItem* child, int position, bool show)
{
    if (child == nullptr)
        return m_children.size();
    ASSERT(child->m_pParent == nullptr && child->m_pContext == m_pContext);
    CGridContext& context = *m_pContext;
    if (context.IsSorted()) {
        // After every sibling with equal keys.
        child->RefreshSortKeys();
        position = static_cast<int>(std::upper_bound(m_children.begin(), m_children.end(), child,
                                                     CSortsBefore(context.GetSortLevels())) - m_children.begin());
    } else if (position < 0 || position > m_children.size()) {
        position = m_children.size();
    }
    m_children.Insert(position, child);
    child->m_pParent = this;
    IRowHost& host = context.GetHost();
    if (show && ShowsChildren()) {
        if (!InRealContext() || child->IsFiltered())
            return position;
        const int row = InsertIntoRows(position);
        if (row >= 0 && context.GetContextType() == ScrollableContext && host.GetFirstVisibleRow() < 0 &&
            context.GetRowCount() > 0)
            host.SetFirstVisibleRow(0, false);
    } else if (InRealContext() && !IsRoot() && IsVisible() && m_children.size() == 1) {
        host.InvalidateRowOrCell(this, Common::FidAll);   // its expand box appears
    }
    return position;
}

void CGridItem::RemoveChild(CGridItem* child)
{
    const bool real = InRealContext();
    if (child != nullptr) {
        if (real)
            child->RemoveFromRows();
        const int position = FindChild(child);
        if (position < m_children.size()) {
            child->m_pParent = nullptr;
            child->m_index = -1;
            m_children.Erase(position, false);
            if (real && !IsRoot() && IsVisible() && m_children.empty())
                m_pContext->GetHost().InvalidateRowOrCell(this, Common::FidAll);   // its expand box goes
        }
    }
    if (real)
        m_pContext->KeepFirstVisibleRowInList();
}

void CGridItem::RemoveAllChildren(bool deleteChildren)
{
    const bool takeRows = InRealContext() && (IsVisible() || IsRoot());
    for (int position = m_children.size() - 1; position >= 0; --position) {
        CGridItem* child = m_children[position];
        if (takeRows)
            child->RemoveFromRows();
        child->m_pParent = nullptr;
    }
    m_children.Clear(deleteChildren);
}

void CGridItem::Expand(bool recursive)
{
    const bool was = IsExpanded();
    m_state |= StateExpanded;
    if (!was && InRealContext())
        m_pContext->GetHost().NotifyExpandChanged(this);
    for (int position = 0; position < m_children.size(); ++position) {
        CGridItem* child = m_children[position];
        if (recursive)
            child->Expand(true);
        if (!child->IsVisible())
            child->ShowSubtree();
    }
}

void CGridItem::Collapse(bool recursive)
{
    const bool root = IsRoot();
    if (!root) {
        const bool was = IsExpanded();
        m_state &= ~StateExpanded;
        if (was && InRealContext())
            m_pContext->GetHost().NotifyExpandChanged(this);
    }
    for (int position = 0; position < m_children.size(); ++position) {
        CGridItem* child = m_children[position];
        if (!root && child->IsVisible())
            child->RemoveFromRows();
        if (recursive)
            child->Collapse(true);
    }
}

// Only the detached context keeps no set of selected handles.
void CGridItem::SetSelected(bool selected)
{
    if (selected == IsSelected())
        return;
    if (selected) {
        m_state |= StateSelected;
        if (InRealContext())
            m_pContext->AddSelected(this);
    } else {
        m_state &= ~StateSelected;
        if (m_pContext != nullptr)
            m_pContext->RemoveSelected(this);
    }
}

void CGridItem::SortChildren(const std::vector<CSortInfo>& levels)
{
    m_children.Sort(CSortsBefore(levels));
    for (CGridItem* child : m_children)
        child->SortChildren(levels);
}

}  // namespace Ostrel::GUI
