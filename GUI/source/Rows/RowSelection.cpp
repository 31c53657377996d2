// The selection component: settings, the rule, selecting, the answers and the repaints of selection
// changes. The focus is in RowSelectionFocus.cpp.
#include "Rows/RowModel.h"
#include "Rows/RowNode.h"
#include "Rows/RowSelection.h"
#include "Rows/RowWatch.h"
#include "Rows/SelectionView.h"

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

void AppendSelection(CGridContext& rows, std::vector<CGridItem*>& out)
{
    const CGridContext::Impl& context = CGridContext::Impl::Of(rows);
    const size_t count = context.GetSelectedCount();
    const size_t shownRows = static_cast<size_t>(context.GetRowCount());
    if (count < kSmallSelection && kRowsPerSelectedHandle * (count - (count == 0 ? 0 : 1)) <= shownRows) {
        // Rows and handles side by side, so that each row is looked up once.
        std::vector<std::pair<int, CGridItem*>> shown;
        shown.reserve(count);
        for (CGridItem* item : context.GetSelectedItems())
            if (item->IsVisible())
                shown.emplace_back(rows.GetRow(item), item);
        std::sort(shown.begin(), shown.end());
        for (const auto& entry : shown)
            out.push_back(entry.second);
        return;
    }
    out.reserve(out.size() + count);
    const CRowList& list = context.GetRowList();
    for (CGridRowBridge* bridge : list) {
        CGridItem* item = bridge->GetItem();
        if (item->IsSelected())
            out.push_back(item);
    }
}

}  // namespace

CNoSelectionView& CNoSelectionView::Instance()
{
    static CNoSelectionView view;
    return view;
}

CRowSelection::CRowSelection(CRowModel& rows, ISelectionView& view) : m_rows(rows), m_view(view)
{
    ASSERT(rows.m_pSelection == nullptr);
    rows.m_pSelection = this;
}

CRowSelection::~CRowSelection()
{
    m_rows.m_pSelection = nullptr;
}

// --- settings ----------------------------------------------------------------------------------------

void CRowSelection::AllowSelection(bool allow)
{
    m_settings.selectionAllowed = allow;
    if (!allow)
        ClearSelection();
}

void CRowSelection::AllowMultiSelection(bool allow)
{
    m_settings.multiSelectionAllowed = allow;
    if (!allow)
        ClearSelection();
}

void CRowSelection::AllowSelectContext(ContextType contexts)
{
    const int dropped = m_settings.selectableContexts & ~contexts;
    m_settings.selectableContexts = contexts;
    for (CGridContext* context : {&m_rows.GetFixedContext(), &m_rows.GetScrollableContext()})
        if ((dropped & context->GetContextType()) != 0)
            ClearContext(*context, false);
    m_view.InvalidateAll();
}

// --- the rule ----------------------------------------------------------------------------------------

bool CRowSelection::MaySelect(ContextType context, const CGridItem* item) const
{
    return CanSelectContext(context) && m_settings.selectionAllowed &&
           (m_settings.multiSelectionAllowed || GetSelectedCount() == 0) && item != nullptr && item->IsVisible();
}

// --- selecting ---------------------------------------------------------------------------------------

void CRowSelection::Apply(CGridItem& item, bool selected)
{
    if (item.IsSelected() == selected)
        return;
    CRowNode(item).SetSelected(selected);
    m_view.NotifySelectionChanged(&item);
}

// The notice's handler may move the row or delete it (its deletion repaints where it was): the row is
// repainted where it is afterwards.
bool CRowSelection::SelectRow(int row, ContextType context, bool select)
{
    CGridItem* item = m_rows.GetItem(row, context);
    if (select ? !MaySelect(context, item) : item == nullptr)
        return false;
    if (item->IsSelected() == select)
        return true;
    const CRowWatch watch{item};
    Apply(*item, select);
    if (watch.IsAlive() && item->IsVisible())
        RepaintRow(item->GetContext()->GetContextType(), item->GetContext()->GetRow(item));
    return true;
}

bool CRowSelection::IsRange(int fromRow, ContextType fromContext, int toRow, ContextType toContext) const
{
    const CGridContext* from = m_rows.GetContext(fromContext);
    const CGridContext* to = m_rows.GetContext(toContext);
    return from != nullptr && to != nullptr && fromRow >= 0 && fromRow < from->GetRowCount() && toRow >= 0 &&
           toRow < to->GetRowCount();
}

std::vector<CGridItem*> CRowSelection::RangeItems(int fromRow, ContextType fromContext, int toRow,
                                                  ContextType toContext) const
{
    std::vector<CGridItem*> items;
    if (!IsRange(fromRow, fromContext, toRow, toContext))
        return items;
    for (CGridContext* context : {&m_rows.GetFixedContext(), &m_rows.GetScrollableContext()}) {
        const ContextType type = context->GetContextType();
        if (!CanSelectContext(type))
            continue;
        int first, last;
        if (fromContext == toContext) {
            if (type != fromContext)
                continue;
            first = std::min(fromRow, toRow);
            last = std::max(fromRow, toRow);
        } else {
            const int row = type == fromContext ? fromRow : toRow;
            first = type == FixedContext ? row : 0;
            last = type == FixedContext ? context->GetRowCount() - 1 : row;
        }
        for (int row = first; row <= last; ++row)
            items.push_back(context->GetItem(row));
    }
    return items;
}

void CRowSelection::SelectRange(int fromRow, ContextType fromContext, int toRow, ContextType toContext, bool select)
{
    if (!IsRange(fromRow, fromContext, toRow, toContext))
        return;
    const std::vector<CGridItem*> items = RangeItems(fromRow, fromContext, toRow, toContext);
    SelectListed(select ? std::vector<CGridItem*>() : items, select ? items : std::vector<CGridItem*>());
    if (fromContext != toContext)
        InvalidateSeparatorBand();
}

// The range is taken before the clear, whose notices may already change the rows.
void CRowSelection::SelectRangeAlone(int fromRow, ContextType fromContext, int toRow, ContextType toContext)
{
    const std::vector<CGridItem*> items = RangeItems(fromRow, fromContext, toRow, toContext);
    std::vector<CGridItem*> left;
    {
        const CRowWatch watch(items);
        ClearSelection();
        for (CGridItem* item : items)
            if (watch.IsAlive(item))
                left.push_back(item);
    }
    SelectListed(std::vector<CGridItem*>(), left);
    if (IsRange(fromRow, fromContext, toRow, toContext) && fromContext != toContext)
        InvalidateSeparatorBand();
}

void CRowSelection::SelectListed(const std::vector<CGridItem*>& deselect, const std::vector<CGridItem*>& select)
{
    std::vector<CGridItem*> listed(deselect);
    listed.insert(listed.end(), select.begin(), select.end());
    const CRowWatch watch(listed);
    const auto change = [this, &watch](CGridItem* item, bool selected) {
        if (!watch.IsAlive(item) || !item->IsVisible())
            return;
        CGridContext* context = item->GetContext();
        if (m_rows.GetContext(context->GetContextType()) == context)
            SelectRow(context->GetRow(item), context->GetContextType(), selected);
    };
    for (CGridItem* item : deselect)
        change(item, false);
    for (CGridItem* item : select)
        change(item, true);
}

void CRowSelection::InvalidateSeparatorBand()
{
    const CRect fixed = m_view.GetContextRect(FixedContext);
    CRect band(fixed.left, fixed.bottom - m_view.GetSeparatorHeight() - 2, fixed.right, fixed.bottom + 2);
    band.top = std::max(band.top, fixed.top);
    m_view.Invalidate(band);
}

bool CRowSelection::SelectItem(CGridItem* item, bool select)
{
    if (!m_rows.Exists(item))
        return false;
    const ContextType context = item->GetContext()->GetContextType();
    if (item->IsVisible())
        return SelectRow(item->GetContext()->GetRow(item), context, select);
    Apply(*item, select && MaySelect(context, item));
    return true;
}

void CRowSelection::SelectAll()
{
    if (!m_settings.selectionAllowed || !m_settings.multiSelectionAllowed)
        return;
    for (ContextType context : {FixedContext, ScrollableContext})
        if (CanSelectContext(context))
            SelectAll(context);
}

void CRowSelection::SelectAll(ContextType context)
{
    CGridContext* rows = m_rows.GetContext(context);
    if (rows == nullptr)
        return;
    CGridContext::Impl& impl = CGridContext::Impl::Of(*rows);
    // Many rows at once: the context keeps its count and flags only, not a node per selected row.
    if (static_cast<size_t>(impl.GetRowCount()) >= kSmallSelection)
        impl.ForgetSelectedSet();
    // Each row's notice may let a handler delete or move rows: the rows listed first are walked, and one
    // that went meanwhile is passed over.
    std::vector<CGridItem*> listed;
    listed.reserve(static_cast<size_t>(impl.GetRowCount()));
    for (CGridRowBridge* bridge : impl.GetRowList())
        listed.push_back(bridge->GetItem());
    CRowWatch watch(listed);
    for (CGridItem* item : listed)
        if (watch.IsAlive(item) && item->GetContext() == rows && MaySelect(context, item))
            Apply(*item, true);
    m_view.Invalidate(m_view.GetContextRect(context));
}

void CRowSelection::ClearSelection()
{
    ClearContext(m_rows.GetFixedContext(), true);
    ClearContext(m_rows.GetScrollableContext(), true);
}

void CRowSelection::ClearSelection(ContextType context)
{
    if (CGridContext* rows = m_rows.GetContext(context))
        ClearContext(*rows, true);
}

// The handles leave the set one by one, so that the parent, told of each, finds the flags and the set
// agreeing; a handle that a handler deleted or moved out of the context meanwhile is passed over.
void CRowSelection::ClearContext(CGridContext& context, bool repaint)
{
    const std::vector<CGridItem*> selected = CGridContext::Impl::Of(context).CollectSelected();
    CRowWatch watch(selected);
    for (CGridItem* item : selected) {
        if (!watch.IsAlive(item) || item->GetContext() != &context)
            continue;
        Apply(*item, false);
        if (!watch.IsAlive(item))
            continue;
        if (repaint && item->IsVisible())
            RepaintRow(context.GetContextType(), context.GetRow(item));
    }
}

// A selected row's frame is drawn inside its band, without the line it would share with a selected
// neighbour: a change repaints the neighbour's edge too, across the band between the contexts when the
// neighbour is the last fixed row or the first scrollable one.
void CRowSelection::RepaintRow(ContextType context, int row)
{
    CRect rect = m_view.GetRowRect(context, row);
    const CRect area = m_view.GetContextRect(context);
    const bool firstScrollable = context == ScrollableContext && row == 0;
    if (rect.IsRectEmpty() && firstScrollable)
        rect.SetRect(area.left, area.top, area.right, area.top + 1);   // row 0 scrolled out of view
    if (rect.IsRectEmpty())
        return;
    if (IsSelected(row - 1, context))
        rect.top = std::max(rect.top - 1, area.top);
    if (IsSelected(row + 1, context))
        rect.bottom = std::min(rect.bottom + 1, area.bottom);
    const int lastFixed = m_rows.GetFixedContext().GetRowCount() - 1;
    const int across = m_view.GetSeparatorHeight() + 1;
    if (firstScrollable && IsSelected(lastFixed, FixedContext))
        rect.top -= across;
    if (context == FixedContext && row == lastFixed && IsSelected(0, ScrollableContext))
        rect.bottom += across;
    m_view.Invalidate(rect);
}

// --- answers -----------------------------------------------------------------------------------------

int CRowSelection::GetSelectedCount() const
{
    return static_cast<int>(CGridContext::Impl::Of(m_rows.GetFixedContext()).GetSelectedCount() +
                            CGridContext::Impl::Of(m_rows.GetScrollableContext()).GetSelectedCount());
}

bool CRowSelection::IsSelected(int row, ContextType context) const
{
    const CGridItem* item = m_rows.GetItem(row, context);
    return item != nullptr && item->IsSelected();
}

bool CRowSelection::IsSelected(CGridItem* item) const
{
    return m_rows.Exists(item) && item->IsSelected();
}

std::vector<CGridItem*> CRowSelection::GetSelection(ContextType contexts) const
{
    std::vector<CGridItem*> selection;
    for (CGridContext* context : {&m_rows.GetFixedContext(), &m_rows.GetScrollableContext()})
        if ((contexts & context->GetContextType()) != 0)
            AppendSelection(*context, selection);
    return selection;
}

}  // namespace Ostrel::GUI
