// The row context: its tree, row list, handle sets, selection, sort levels and archive.
#include "Grid/GridLookup.h"
#include "Support/ArchiveSupport.h"
#include "Support/SortLevelLimit.h"
#include "Rows/HandleSet.h"
#include "Rows/PseudoHandles.h"
#include "Rows/RowHeightIndex.h"
#include "Rows/RowHost.h"
#include "Rows/RowModel.h"
#include "Rows/RowOrder.h"
#include "Rows/RowSelection.h"

#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CNoRowHost& CNoRowHost::Instance()
{
    static CNoRowHost host;
    return host;
}

CGridContext::CGridContext(CGrid::CGridImpl* owner, ContextType type)
    : m_pOwner(owner)
    , m_pModel(nullptr)
    , m_pRoot(nullptr)
    , m_pRows(new RowList)
    , m_pHeights(new CRowHeightIndex(*m_pRows))
    , m_rowHeight(14)
    , m_pAll(new CHandleSet)
    , m_type(NoContext)
{
    MakeRoot();
    m_type = type;
}

// The root is made while the context still counts as detached: it enters no set and nothing is told.
void CGridContext::MakeRoot()
{
    m_pRoot = new CGridItem(this, nullptr);
    m_pRoot->m_state |= CGridItem::StateExpanded;
}

CGridContext::~CGridContext()
{
    if (m_type != NoContext)
        m_pRoot->RemoveFromRows();
    delete m_pRoot;
    m_pRoot = nullptr;
    delete m_pHeights;
    delete m_pRows;
    delete m_pAll;
}

CGridContext* CGridContext::GetDetachedContext()
{
    static CGridContext detached(static_cast<CGrid::CGridImpl*>(nullptr), NoContext);
    return &detached;
}

CGrid* CGridContext::GetGrid()
{
    if (m_pOwner != nullptr)
        return GridOf(*m_pOwner);
    return m_pModel != nullptr ? m_pModel->GetHost().GetGrid() : nullptr;
}

const CGrid* CGridContext::GetGrid() const
{
    return const_cast<CGridContext*>(this)->GetGrid();
}

IRowHost& CGridContext::GetHost() const
{
    return m_pModel != nullptr ? m_pModel->GetHost() : CNoRowHost::Instance();
}

CGridItem* CGridContext::GetItem(int row) const
{
    if (row < 0 || row >= GetRowCount())
        return nullptr;
    return (*m_pRows)[row]->GetItem();
}

int CGridContext::GetRow(CGridItem* item)
{
    const int position = FindRowPosition(item);
    return position < GetRowCount() ? position : -1;
}

int CGridContext::FindRowPosition(CGridItem* item)
{
    const int count = GetRowCount();
    if (count == 0 || item == nullptr || item->GetParent() == nullptr || item->GetRowBridge() == nullptr)
        return count;
    CGridRowBridge* bridge = item->GetRowBridge();
    if (!IsSorted())
        return m_pRows->Find(bridge);
    const int cached = bridge->GetRow();
    if (cached >= 0 && cached < count && (*m_pRows)[cached] == bridge)
        return cached;
    return FindSortedRowPosition(bridge);
}

// A halving search by display order, one row back, then forward through the rows whose keys are
// equal; the found row is cached in the bridge (a true position never breaks the renumbering mark).
int CGridContext::FindSortedRowPosition(CGridRowBridge* bridge)
{
    const int count = GetRowCount();
    if ((*m_pRows)[0] == bridge)
        return 0;
    const CRowDisplayOrder order(m_sortLevels);
    int row = static_cast<int>(std::lower_bound(m_pRows->begin(), m_pRows->end(), bridge, order) - m_pRows->begin());
    if (row > 0)
        --row;
    for (; row < count; ++row) {
        CGridRowBridge* entry = (*m_pRows)[row];
        if (entry == bridge) {
            bridge->SetRow(row);
            return row;
        }
        if (order.Before(bridge->GetItem(), entry->GetItem()))
            break;
    }
    return count;
}

CGridItem* CGridContext::GetFocusedItem() const
{
    IRowHost& host = GetHost();
    const ContextType focused = host.GetFocusedContext();
    if (focused == m_type && m_type != NoContext)
        return GetItem(host.GetFocusedRow());
    CGridContext* other = m_pModel != nullptr ? m_pModel->GetContext(focused) : nullptr;
    return other != nullptr ? other->GetItem(host.GetFocusedRow()) : nullptr;
}

void CGridContext::AddItem(CGridItem* item)
{
    // The root is made before m_pRoot is set, so it never enters.
    if (item != nullptr && m_pRoot != nullptr && item != m_pRoot && !IsPseudoHandle(item))
        m_pAll->Insert(item);
}

bool CGridContext::RemoveItem(CGridItem* item, bool withSubtree)
{
    if (item == nullptr)
        return false;
    const bool entered = m_pAll->Erase(item);
    if (withSubtree) {
        std::vector<CGridItem*> descendants;
        item->CollectDescendants(descendants);
        for (CGridItem* descendant : descendants)
            m_pAll->Erase(descendant);
    }
    return entered;
}

bool CGridContext::Contains(const CGridItem* item) const
{
    return m_pAll->Contains(item);
}

size_t CGridContext::GetItemCount() const
{
    return m_pAll->size();
}

void CGridContext::AddSelected(CGridItem* item)
{
    m_selected.insert(item);
}

void CGridContext::RemoveSelected(CGridItem* item)
{
    m_selected.erase(item);
}

// A height below 1 is refused: no row could be seen, and the empty rows below the last one could never
// fill the grid.
void CGridContext::SetRowHeight(int height, bool applyToAll)
{
    if (height < 1)
        return;
    if (applyToAll && height != m_rowHeight) {
        // Every row at once: the index counts the shown rows again rather than row by row.
        std::vector<CGridItem*> all;
        m_pRoot->CollectDescendants(all);
        for (CGridItem* item : all)
            item->m_height = height;
        m_pHeights->Recount();
    }
    m_rowHeight = height;
}

void CGridContext::OnShownHeightChanged(CGridItem* item, int old)
{
    m_pHeights->ChangeHeight(old, item->GetHeight());
    m_pHeights->Invalidate(FindRowPosition(item));
}

void CGridContext::InvalidateVisibleRows(int from, int to)
{
    if (m_type == NoContext)
        return;
    IRowHost& host = GetHost();
    const int first = m_type == ScrollableContext ? std::max(host.GetFirstVisibleRow(), 0) : 0;
    const int last = std::min(host.GetLastVisibleRow(m_type), GetRowCount() - 1);
    for (int row = std::max(from, first); row <= std::min(to, last); ++row)
        host.InvalidateRows(this, row, true);
}

void CGridContext::KeepFirstVisibleRowInList()
{
    if (m_type != ScrollableContext)
        return;
    IRowHost& host = GetHost();
    const int count = GetRowCount();
    if (host.GetFirstVisibleRow() >= count)
        host.SetFirstVisibleRow(count - 1, false);
}

void CGridContext::ClearSelection()
{
    if (CRowSelection* selection = m_pModel != nullptr ? m_pModel->GetRowSelection() : nullptr)
        selection->ClearSelection(m_type);
}

void CGridContext::SelectAll()
{
    if (CRowSelection* selection = m_pModel != nullptr ? m_pModel->GetRowSelection() : nullptr)
        selection->SelectAll(m_type);
}

void CGridContext::SetSortLevel(int level, CSortInfo info)
{
    const int count = static_cast<int>(m_sortLevels.size());
    if (level < 0 || level >= kMaxSortLevels || level > count)
        return;
    if (level == count)
        m_sortLevels.push_back(info);
    else
        m_sortLevels[static_cast<size_t>(level)] = info;
}

void CGridContext::ClearSortLevels()
{
    m_sortLevels.clear();
}

int CGridContext::GetSerializeVersion()
{
    return 1;
}

// Loading takes the default height for new rows; the heights of existing rows stay. A stored height
// below 1 is a damaged record and refused.
void CGridContext::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << GetSerializeVersion() << m_rowHeight;
        return;
    }
    if (ArchiveSupport::ReadVersion(ar, GetSerializeVersion()) < 1)
        return;
    int height;
    ar >> height;
    if (height < 1)
        AfxThrowArchiveException(CArchiveException::genericException);
    SetRowHeight(height, false);
}

}  // namespace Ostrel::GUI
