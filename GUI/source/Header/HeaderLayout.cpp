// Fixed columns, permissions, moves and geometry of the header.
#include "HeaderImpl.h"

#include <Ostrel/Common/FieldId.h>

#include <algorithm>

namespace Ostrel::GUI {

using Common::CLock;

// An unchanged count returns with no rebuild and no notice. Otherwise the visible list and
// geometry are rebuilt under the lock, and FixedColumnsChanged goes out after the lock is
// released.
void CHeader::SetFixedColumnsCount(int count)
{
    {
        CLock lock(m_pImpl->dataLock);
        if (count == m_pImpl->fixedCount)
            return;
        m_pImpl->fixedCount = count;
        m_pImpl->RebuildLists();
    }
    m_pImpl->Notify(nullptr, FixedColumnsChanged);
}

int CHeader::GetFixedColumnsCount() const
{
    CLock lock(m_pImpl->dataLock);
    return m_pImpl->fixedCount;
}

// A column is fixed when its visible index is below the fixed count. With a count of 2, visible
// indices 0 and 1 are fixed and 2 is not. Hidden or absent columns answer -1 and are never fixed.
bool CHeader::IsFixed(long fid) const
{
    CLock lock(m_pImpl->dataLock);
    const int visibleIndex = GetVisibleColumnIndex(fid);
    return visibleIndex >= 0 && visibleIndex < GetFixedColumnsCount();
}

bool CHeader::CanMoveFixedColumns() const
{
    CLock lock(m_pImpl->dataLock);
    return m_pImpl->canMoveFixed;
}

bool CHeader::CanMoveScrollableColumns() const
{
    CLock lock(m_pImpl->dataLock);
    return m_pImpl->canMoveScrollable;
}

bool CHeader::CanResizeColumn() const
{
    CLock lock(m_pImpl->dataLock);
    return m_pImpl->canResize;
}

void CHeader::AllowFixedColumnMove(bool allow)
{
    CLock lock(m_pImpl->dataLock);
    m_pImpl->canMoveFixed = allow;
}

void CHeader::AllowScrollableColumnMove(bool allow)
{
    CLock lock(m_pImpl->dataLock);
    m_pImpl->canMoveScrollable = allow;
}

void CHeader::AllowColumnResize(bool allow)
{
    CLock lock(m_pImpl->dataLock);
    m_pImpl->canResize = allow;
}

bool CHeader::MoveBefore(long fid, long beforeFid) { return Move(fid, beforeFid, false); }
bool CHeader::MoveAfter(long fid, long afterFid) { return Move(fid, afterFid, true); }

// A column moved to the place it already had still counts as moved.
bool CHeader::Move(long fid, long targetFid, bool after)
{
    CColumn* moved = nullptr;
    {
        CLock lock(m_pImpl->dataLock);
        if (fid == targetFid)
            return false;
        int target = GetColumnIndex(targetFid);
        const int source = GetColumnIndex(fid);
        // Each of the two columns that is visible needs the move permission of its own part, fixed
        // or scrollable. Hidden or absent ones ask for none.
        for (long id : {fid, targetFid}) {
            const int visibleIndex = GetVisibleColumnIndex(id);
            if (visibleIndex < 0)
                continue;   // hidden or absent: no permission needed
            const bool allowed = visibleIndex < GetFixedColumnsCount() ? CanMoveFixedColumns() : CanMoveScrollableColumns();
            if (!allowed)
                return false;
        }
        std::vector<CColumn*>& columns = m_pImpl->columns;
        const int count = static_cast<int>(columns.size());
        // A fid or target with no index, FidNone included, refuses the move before anything is
        // touched.
        if (source < 0 || source >= count || target < 0 || target >= count)
            return false;
        moved = columns[static_cast<size_t>(source)];
        columns.erase(columns.begin() + source);
        // Erasing the source shifts every later column left by one, so the target index follows.
        // With A B C D, moving A after C gives B C D, target 1, insert at 2: B C A D. Moving D
        // before B gives A B C, target stays 1: A D B C.
        if (source < target)
            --target;
        columns.insert(columns.begin() + target + (after ? 1 : 0), moved);
        m_pImpl->RebuildLists();
    }
    // The notice waits until the lock is released, because listeners may call back into the
    // header.
    m_pImpl->Notify(moved, ColumnMoved);
    return true;
}

bool CHeader::MoveToPosition(long fid, int index)
{
    return m_pImpl->MoveToListPosition(fid, m_pImpl->columns, index);
}

bool CHeader::MoveToVisiblePosition(long fid, int visibleIndex)
{
    return m_pImpl->MoveToListPosition(fid, m_pImpl->visible, visibleIndex);
}

bool CHeader::Impl::MoveToListPosition(long fid, const std::vector<CColumn*>& list, int index)
{
    long targetFid = Common::FidNone;
    bool after = true;
    {
        CLock lock(dataLock);
        // The target fid is read under the lock, but the move itself runs after the lock is
        // released, since MoveBefore and MoveAfter take it and notify. With three entries, index 1
        // moves before entry 1 and index 3 moves after entry 2. Any other index, or an empty list,
        // passes FidNone to MoveAfter.
        if (index >= 0 && static_cast<size_t>(index) < list.size()) {
            targetFid = list[static_cast<size_t>(index)]->GetFid();
            after = false;
        } else if (index >= 0 && static_cast<size_t>(index) == list.size() && !list.empty()) {
            targetFid = list.back()->GetFid();
        }
    }
    return after ? owner->MoveAfter(fid, targetFid) : owner->MoveBefore(fid, targetFid);
}

CColumn* CHeader::HitTest(const CGrid& grid, CPoint point) const
{
    CLock lock(m_pImpl->dataLock);
    int x = point.x;
    // Points inside the fixed part are already layout coordinates. Points from the fixed width
    // rightwards are shifted by the scroll position into the unscrolled layout, and without scroll
    // information nothing is hit.
    if (x >= m_pImpl->fixedWidth) {
        int position;
        if (!ReadHorizontalScroll(grid, position))
            return nullptr;
        x += position;
    }
    const auto& edges = m_pImpl->edges;
    // The search finds the first right edge greater than x, so a point on an edge belongs to the
    // column to its right. With edges {50,A} and {120,B}: x 49 gives A, 50 gives B, and 120 gives
    // null. Zero-width columns have no edge and are never hit.
    auto found = std::upper_bound(edges.begin(), edges.end(), x,
                                  [](int value, const std::pair<int, CColumn*>& edge) { return value < edge.first; });
    return found == edges.end() ? nullptr : found->second;
}

CRect CHeader::GetVirtualRect(const CGrid& grid, long fid)
{
    CLock lock(m_pImpl->dataLock);
    const int height = m_pImpl->height;
    const Impl::Entry* entry = m_pImpl->Find(fid);
    if (!entry || entry->visibleIndex < 0)
        return CRect(0, 0, 0, height);
    CRect box(entry->box.left, 0, entry->box.right, height);
    int position;
    // Only columns of the scrollable part are shifted by the scroll position, so a scrolled box
    // may lie partly or wholly left of the fixed part.
    if (box.left >= m_pImpl->fixedWidth && ReadHorizontalScroll(grid, position))
        box.OffsetRect(-position, 0);
    return box;
}

CRect CHeader::GetVisibleRect(const CGrid& grid, long fid)
{
    CLock lock(m_pImpl->dataLock);
    const int height = m_pImpl->height;
    const int fixedWidth = m_pImpl->fixedWidth;
    const Impl::Entry* entry = m_pImpl->Find(fid);
    if (!entry || entry->visibleIndex < 0)
        return CRect(0, 0, 0, height);
    CRect box(entry->box.left, 0, entry->box.right, height);
    // Unlike GetVirtualRect, the scrolled box is clipped at the fixed width. With a fixed width of
    // 100, a box of 150..250 scrolled by 120 becomes 30..130 and then 100..130. A box scrolled
    // entirely under the fixed part becomes 100..100.
    if (box.left < fixedWidth)
        return box;
    int position;
    if (ReadHorizontalScroll(grid, position))
        box.OffsetRect(-position, 0);
    box.left = std::max<LONG>(box.left, fixedWidth);
    box.right = std::max<LONG>(box.right, fixedWidth);
    return box;
}

int CHeader::GetHeaderHeight() const
{
    CLock lock(m_pImpl->dataLock);
    return m_pImpl->height;
}

void CHeader::SetHeaderHeight(int height)
{
    {
        CLock lock(m_pImpl->dataLock);
        // An unchanged height sends no notice.
        if (height == m_pImpl->height)
            return;
        m_pImpl->height = height;
    }
    m_pImpl->Notify(nullptr, HeaderHeightChanged);
}

int CHeader::GetFixedColumnWidth() const
{
    CLock lock(m_pImpl->dataLock);
    return m_pImpl->fixedWidth;
}

int CHeader::GetScrollableColumnWidth() const
{
    CLock lock(m_pImpl->dataLock);
    return m_pImpl->scrollableWidth;
}

}  // namespace Ostrel::GUI
