// Data-object updates applied to a row, sorted re-placement, re-filtering and re-sorting.
#include "Registry/UpdatePacket.h"
#include "Rows/ColumnTexts.h"
#include "Rows/GridContextImpl.h"
#include "Rows/RowHost.h"
#include "Rows/RowNode.h"
#include "Rows/RowOrder.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

void RefreshColumnTexts(CGridItem& item, CHeader& header, long fid)
{
    if (fid != Common::FidAll && fid != Common::FidNone) {
        if (const CColumn* column = header.GetColumnByFid(fid))
            CRowNode(item).RefreshMemorizedTexts(fid, column->GetTextFormat());
        return;
    }
    const long count = header.GetColumnCount();
    for (int index = 0; index < count; ++index)
        if (const CColumn* column = header.GetColumnByIndex(index))
            CRowNode(item).RefreshMemorizedTexts(column->GetFid(), column->GetTextFormat());
}

void CGridContext::Impl::OnItemUpdated(CGridItem* item, const UpdatePacket& packet)
{
    if (item == nullptr || m_type == NoContext || item->GetParent() == nullptr)
        return;
    IRowHost& host = GetHost();
    if (host.GetThreadingMode() == CPreferences::MemorizedValues)
        if (CHeader* header = host.GetHeader())
            RefreshColumnTexts(*item, *header, packet.fid);
    CRowNode parent(*item->GetParent());
    const int position = parent.FindChild(item);
    if (position < parent.GetChildren().size()) {
        const bool wasShown = item->IsVisible();
        RefilterItem(item);
        if (wasShown != item->IsVisible())
            host.MoveFocus(-1, NoContext, true);
        if (IsSorted())
            MoveToSortedPosition(parent.GetChildren(), position);
        if (item->IsVisible())
            host.InvalidateRowOrCell(item, packet.fid);
    }
    host.NotifyItemUpdated(item);
}

// One halving search among the siblings, one halving search over the row list and one block move:
// the row list is never sorted again for an update.
void CGridContext::Impl::MoveToSortedPosition(CGridItem::Children& siblings, int position)
{
    if (m_type == NoContext || !IsSorted() || position < 0 || position >= siblings.size())
        return;
    CGridItem* item = siblings[position];
    const int oldRow = FindRowPosition(item);
    CRowNode(*item).RefreshSortKeys();
    const int newPosition = PlaceSorted(siblings, position, m_sortLevels);
    if (newPosition == position)
        return;
    siblings.LowerRenumberedThrough(std::min(position, newPosition));
    CRowNode(*item).SetIndex(newPosition);
    if (!item->IsVisible())
        return;

    const int length = item->GetShownDescendantCount() + 1;
    const bool towardsEnd = newPosition > position;
    const int destination = static_cast<int>(std::lower_bound(m_rows.begin(), m_rows.end(), 0,
                                                              CMoveDestinationOrder(*this, item, newPosition, towardsEnd)) -
                                             m_rows.begin());
    const int newRow = towardsEnd ? destination - length : destination;
    if (newRow != oldRow) {
        m_rows.MoveBlock(oldRow, length, newRow);
        m_rows.LowerRenumberedThrough(std::min(oldRow, newRow));
        m_heights.Invalidate(std::min(oldRow, newRow));
    }
    InvalidateVisibleRows(std::min(oldRow, newRow), std::max(oldRow, newRow) + length - 1);
    IRowHost& host = GetHost();
    host.MoveFocus(-1, NoContext, true);
    host.NotifyItemMoved(item);
}

void CGridContext::Impl::RefilterItem(CGridItem* item)
{
    CGridItem* parent = item->GetParent();
    if (parent == nullptr)
        return;
    const bool filtered = item->IsFiltered();
    if (!filtered && !item->IsVisible() && CRowNode(*parent).ShowsChildren()) {
        CRowNode(*item).ShowSubtree();
        GetHost().NotifyFilterChanged(item);
    } else if (filtered && item->IsVisible()) {
        CRowNode(*item).RemoveFromRows();
        GetHost().NotifyFilterChanged(item);
    }
}

void CGridContext::Impl::RefilterAll()
{
    RefilterSubtree(m_pRoot);
}

void CGridContext::Impl::RefilterSubtree(CGridItem* item)
{
    const CGridItem::Children& children = item->GetChildren();
    for (int position = 0; position < children.size(); ++position) {
        CGridItem* child = children[position];
        const bool wasShown = child->IsVisible();
        RefilterItem(child);
        if (wasShown && child->IsVisible())
            RefilterSubtree(child);
    }
}

void CGridContext::Impl::Resort()
{
    if (!IsSorted())
        return;
    CRowNode root(*m_pRoot);
    root.RefreshAllSortKeys();
    root.SortChildren(m_sortLevels);
    root.RebuildBridges(m_rows, -1);
    m_rows.SetRenumberedThrough(-1);
    m_heights.Invalidate(0);
}

}  // namespace Ostrel::GUI
