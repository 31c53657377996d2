/*
 * Holds one context's rows: the owner implementation, a root item created expanded, a list of row
 * bridges that each yield an item, and the sort levels. The context owns the root, the list and
 * every bridge in it, and frees them all when it is destroyed. Sort levels fill in order: a call
 * either replaces an existing level or appends one right after the last.
 */
#include "GridImpl.h"
#include "Header/SortLevelLimit.h"

#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

// The type is stored last: the root is made while the context still counts as detached.
CGridContext::CGridContext(CGrid::CGridImpl* owner, ContextType type)
    : m_pOwner(owner)
    , m_pRoot(nullptr)
    , m_pRows(new RowList)
    , m_type(NoContext)
{
    m_pRoot = new CGridItem(this, nullptr);
    m_pRoot->m_state |= CGridItem::StateExpanded;
    m_type = type;
}

CGridContext::~CGridContext()
{
    // The list holds owning pointers, so each bridge is deleted before the list itself goes.
    for (CGridRowBridge* bridge : *m_pRows)
        delete bridge;
    delete m_pRoot;
    delete m_pRows;
}

// A context without an owner reports no grid.
CGrid* CGridContext::GetGrid() { return m_pOwner ? m_pOwner->GetGrid() : nullptr; }
const CGrid* CGridContext::GetGrid() const { return m_pOwner ? m_pOwner->GetGrid() : nullptr; }
CGrid::CGridImpl* CGridContext::GetOwner() { return m_pOwner; }
ContextType CGridContext::GetContextType() { return m_type; }
CGridItem* CGridContext::GetRoot() { return m_pRoot; }
CGridContext::RowList* CGridContext::GetRowList() { return m_pRows; }
int CGridContext::GetRowCount() { return static_cast<int>(m_pRows->size()); }

CGridItem* CGridContext::GetItem(int row)
{
    // Any out-of-range row, negative or past the end (every row of an empty list), gives null.
    if (row < 0 || row >= GetRowCount())
        return nullptr;
    return (*m_pRows)[static_cast<size_t>(row)]->GetItem();
}

bool CGridContext::IsSorted() { return !m_sortLevels.empty(); }
std::vector<CSortInfo>& CGridContext::GetSortLevels() { return m_sortLevels; }

void CGridContext::SetSortLevel(int level, CSortInfo info)
{
    const int count = static_cast<int>(m_sortLevels.size());
    // With two levels stored, level 2 appends and level 1 replaces; level 3 leaves a gap and is
    // ignored, as is any level at kMaxSortLevels or above.
    if (level < 0 || level >= kMaxSortLevels || level > count)
        return;
    if (level == count)
        m_sortLevels.push_back(info);
    else
        m_sortLevels[static_cast<size_t>(level)] = info;
}

void CGridContext::ClearSortLevels() { m_sortLevels.clear(); }

}  // namespace Ostrel::GUI
