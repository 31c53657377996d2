// Selection: the row-selection core, ranges, all rows, and the answers about the selected rows.
#include "Rows/RowModel.h"

#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// Below this many selected handles, and while a hundred rows per selected handle are listed, the
// selection is read from the context's set and put in row order; otherwise the row list is scanned.
constexpr size_t kSmallSelection = 1024;
constexpr size_t kRowsPerSelectedHandle = 100;

void AppendSelection(CGridContext& context, std::vector<CGridItem*>& out)
{
    const auto& selected = context.GetSelectedItems();
    const size_t rows = static_cast<size_t>(context.GetRowCount());
    if (selected.size() < kSmallSelection && kRowsPerSelectedHandle * (selected.size() - (selected.empty() ? 0 : 1)) <= rows) {
        // Rows and handles side by side, so that each row is looked up once.
        std::vector<std::pair<int, CGridItem*>> shown;
        shown.reserve(selected.size());
        for (CGridItem* item : selected)
            if (item->IsVisible())
                shown.emplace_back(context.GetRow(item), item);
        std::sort(shown.begin(), shown.end());
        for (const auto& entry : shown)
            out.push_back(entry.second);
        return;
    }
    for (int row = 0; row < context.GetRowCount(); ++row) {
        CGridItem* item = context.GetItem(row);
        if (item->IsSelected())
            out.push_back(item);
    }
}

}  // namespace

bool CRowModel::SelectRow(int row, ContextType context, bool select)
{
    CGridContext* rows = GetContext(context);
    CGridItem* item = rows != nullptr ? rows->GetItem(row) : nullptr;
    if (item == nullptr)
        return false;
    if (item->IsSelected() == select)
        return true;
    if (select && (!m_host.CanSelectContext(context) || !m_host.CanSelect() || (!m_host.CanMultiSelect() && GetSelectedCount() > 0)))
        return false;
    item->Select(select);
    m_host.InvalidateRows(rows, row, true);
    return true;
}

bool CRowModel::SelectRange(int fromRow, ContextType fromContext, int toRow, ContextType toContext, bool select)
{
    CGridContext* from = GetContext(fromContext);
    CGridContext* to = GetContext(toContext);
    if (from == nullptr || to == nullptr || fromRow < 0 || fromRow >= from->GetRowCount() || toRow < 0 ||
        toRow >= to->GetRowCount())
        return false;
    // Within one context the two rows bound the range; across the contexts the fixed row runs to the
    // last fixed row and the scrollable one from row 0.
    for (CGridContext* context : {m_pFixed, m_pScrollable}) {
        const ContextType type = context->GetContextType();
        if (!m_host.CanSelectContext(type))
            continue;
        int first, last;
        if (from == to) {
            if (context != from)
                continue;
            first = std::min(fromRow, toRow);
            last = std::max(fromRow, toRow);
        } else {
            const int row = context == from ? fromRow : toRow;
            first = type == FixedContext ? row : 0;
            last = type == FixedContext ? context->GetRowCount() - 1 : row;
        }
        for (int row = first; row <= last; ++row)
            SelectRow(row, type, select);
    }
    return true;
}

bool CRowModel::SelectItem(CGridItem* item, bool select)
{
    CGridContext* context = FindContext(item);
    if (context == nullptr)
        return false;
    if (item->IsVisible())
        return SelectRow(context->FindRowPosition(item), context->GetContextType(), select);
    item->Select(select);
    return true;
}

bool CRowModel::IsSelected(int row, ContextType context) const
{
    CGridItem* item = GetItem(row, context);
    return item != nullptr && item->IsSelected();
}

bool CRowModel::IsSelected(CGridItem* item) const
{
    return Exists(item) && item->IsSelected();
}

void CRowModel::SelectAll()
{
    if (!m_host.CanSelect() || !m_host.CanMultiSelect())
        return;
    for (CGridContext* context : {m_pFixed, m_pScrollable})
        if (m_host.CanSelectContext(context->GetContextType()))
            context->SelectAll();
}

void CRowModel::ClearSelection()
{
    m_pFixed->ClearSelection();
    m_pScrollable->ClearSelection();
}

std::vector<CGridItem*> CRowModel::GetSelection(ContextType contexts) const
{
    std::vector<CGridItem*> selection;
    for (CGridContext* context : {m_pFixed, m_pScrollable})
        if ((contexts & context->GetContextType()) != 0)
            AppendSelection(*context, selection);
    return selection;
}

}  // namespace Ostrel::GUI
