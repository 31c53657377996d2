// The grid's exchange side (GridExchange.h). The image of dragged rows is painted by the paint pass's
// own line painting into a bitmap whose unpainted parts the image list masks out.
#include "Exchange/GridExchange.h"

#include "Exchange/ExchangeDefaults.h"
#include "Exchange/RowTransfer.h"
#include "Layout/GridGeometry.h"
#include "Layout/ItemAtPoint.h"
#include "Rows/PseudoHandles.h"
#include "Rows/RowModel.h"
#include "Rows/RowWatch.h"
#include "Support/PluginRelease.h"
#include "Rows/RowSelection.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/CopyPaste.h>
#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/DropTarget.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/PaintFilter.h>
#include <Ostrel/GUI/PasteTarget.h>

#include <afxcmn.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// A drag source as the parent window and the handler are shown it after a notice: the dragged rows
// still there, and the header its grid has now. A handler may delete rows (or another thread's
// deletion of an object may run in the modal drag loop) and change or delete the header.
void RenewDragSource(CDragSource& source, std::vector<CGridItem*>& rows, const CRowWatch& watch)
{
    rows = RowTransfer::Alive(watch, rows);
    source.SetHeader(source.GetGrid().GetHeader());
}

// The drag this process runs, set only while a grid's handler runs the drag: its source, which the
// drop notices of every grid carry, with the source's rows and their watch.
struct CCurrentDrag
{
    CDragSource* source = nullptr;
    std::vector<CGridItem*>* rows = nullptr;
    const CRowWatch* watch = nullptr;
};
CCurrentDrag s_currentDrag;

// The source of the drag this process runs, renewed; NULL when none runs.
CDragSource* CurrentDragSource()
{
    if (s_currentDrag.source != nullptr)
        RenewDragSource(*s_currentDrag.source, *s_currentDrag.rows, *s_currentDrag.watch);
    return s_currentDrag.source;
}

// The drag image's bitmap starts in this colour, which the image list masks out.
constexpr COLORREF kDragImageMask = RGB(0xC0, 0x7F, 0xC0);
// A dragged row shows its texts, images, background and hierarchy, but no grid lines or frames.
constexpr unsigned int kDragImageFilter =
    PaintText | PaintCellImage | PaintBackground | PaintHierarchy | PaintExpandIcon | PaintHierarchyLines;

bool SamePosition(const CDropPosition& a, const CDropPosition& b)
{
    return a.GetDropContext() == b.GetDropContext() && a.GetDropIndex() == b.GetDropIndex() &&
           a.GetDropAfter() == b.GetDropAfter() && a.GetDropParentIndex() == b.GetDropParentIndex();
}

// The rows a drop position names by their indexes (the drop row and the parent row), watched across
// the drop's first notice, whose handler may delete, add or move rows: the position is then found
// again by those rows.
class CNamedDropRows
{
public:
    CNamedDropRows(CRowModel& rows, const CDropPosition& position)
        : m_rows(rows)
        , m_position(position)
        , m_drop(RowAt(position.GetDropIndex()))
        , m_parent(RowAt(position.GetDropParentIndex()))
        , m_watch{m_drop, m_parent}
    {
    }

    // The position at the rows' places now; false once one of them is no longer shown in the context.
    bool FindAgain(CDropPosition& now) const
    {
        int drop = m_position.GetDropIndex();
        int parent = m_position.GetDropParentIndex();
        if (!Locate(m_drop, drop) || !Locate(m_parent, parent))
            return false;
        now = CDropPosition(m_position.GetDropContext(), drop, m_position.GetDropAfter(), parent);
        return true;
    }

private:
    CGridItem* RowAt(int index) const { return index >= 0 ? m_rows.GetItem(index, m_position.GetDropContext()) : nullptr; }

    bool Locate(CGridItem* item, int& row) const
    {
        if (item == nullptr)
            return true;
        if (!m_watch.IsAlive(item) || !m_rows.Exists(item) || m_rows.GetContextType(item) != m_position.GetDropContext())
            return false;
        row = m_rows.GetRow(item);
        return row >= 0;
    }

    CRowModel& m_rows;
    const CDropPosition m_position;
    CGridItem* const m_drop;
    CGridItem* const m_parent;
    const CRowWatch m_watch;
};

}  // namespace

CGridExchange::CGridExchange(IExchangeHost& host, IGridView& view) : m_host(host), m_view(view) {}

CGridExchange::~CGridExchange() { ReleaseDragSource(); }

// --- handlers and settings ----------------------------------------------------------------------------

ICopyPaste* CGridExchange::SetCopyPaste(ICopyPaste* copyPaste) { return std::exchange(m_copyPaste, copyPaste); }
IDragDrop* CGridExchange::SetDragDrop(IDragDrop* dragDrop) { return std::exchange(m_dragDrop, dragDrop); }

void CGridExchange::ReleasePlugins()
{
    ReleasePlugin(m_dragDrop);
    ReleasePlugin(m_copyPaste);
}

ICopyPaste& CGridExchange::ActiveCopyPaste()
{
    return m_copyPaste != nullptr ? *m_copyPaste : ExchangeDefaults::GetCopyPaste();
}

IDragDrop& CGridExchange::ActiveDragDrop()
{
    return m_dragDrop != nullptr ? *m_dragDrop : ExchangeDefaults::GetDragDrop();
}

// --- copy, cut and paste ------------------------------------------------------------------------------

bool CGridExchange::Copy() { return ActiveCopyPaste().Copy(m_view.GetGrid()); }
bool CGridExchange::Cut() { return ActiveCopyPaste().Cut(m_view.GetGrid()); }

bool CGridExchange::Paste(CGridItem* parent, CGridItem* position)
{
    CPasteTarget target(m_view.GetGrid(), parent, position);
    return ActiveCopyPaste().Paste(target);
}

bool CGridExchange::PasteAtFocus()
{
    const CCopyPasteSettings& settings = m_settings.copyPaste;
    if (!m_settings.copyPasteAllowed || (!settings.CanPasteToFixedContext() && !settings.CanPasteToScrollableContext()))
        return false;
    CGridItem* parent = nullptr;
    CGridItem* position = nullptr;
    CRowSelection& selection = m_view.Selection();
    if (CGridItem* focused = selection.GetFocusedItem()) {
        const ContextType context = selection.GetFocusedContext();
        const bool allowed = context == ScrollableContext ? settings.CanPasteToScrollableContext()
                                                          : settings.CanPasteToFixedContext();
        CGridItem* contextRoot = context == ScrollableContext ? ScrollableRootHandle : FixedRootHandle;
        if (allowed) {
            switch (settings.GetPasteType()) {
            case CCopyPasteSettings::PasteFirstChild:
                parent = focused;
                position = FirstPositionHandle;
                break;
            case CCopyPasteSettings::PasteLastChild:
                parent = focused;
                position = LastPositionHandle;
                break;
            case CCopyPasteSettings::PasteRootLevel:
                parent = contextRoot;
                position = focused;
                break;
            case CCopyPasteSettings::PasteSibling:
                parent = focused->GetParent();
                if (parent != nullptr && parent == m_view.Rows().GetContext(context)->GetRoot())
                    parent = contextRoot;
                position = focused;
                break;
            }
        }
    } else if (settings.CanPasteWhenNoFocus()) {
        parent = settings.CanPasteToScrollableContext() ? ScrollableRootHandle : FixedRootHandle;
        position = settings.CanPasteWhenNoFocusToEnd() ? LastPositionHandle : FirstPositionHandle;
    }
    if (parent == nullptr || position == nullptr)
        return false;
    return Paste(parent, position);
}

// --- the grid as drag source --------------------------------------------------------------------------

// The rows shown on screen, up to the first dragged row that is not: the image shows what the user
// sees under the cursor. Rows dragged along without being selected stay transparent.
CDragImage CGridExchange::CreateDragImage(const std::vector<CGridItem*>& items, ContextType context,
                                          const CHeader* header)
{
    if (!m_view.GetWindowHandle() || (context != FixedContext && context != ScrollableContext))
        return CDragImage();
    IGridGeometry& geometry = m_view.Geometry();
    CRowModel& rows = m_view.Rows();
    const int first = geometry.GetFirstShownRow(context);
    const int last = geometry.GetLastVisibleRow(context);
    std::vector<int> shown;
    for (CGridItem* item : items) {
        const int row = rows.Exists(item) ? rows.GetRow(item) : -1;
        if (row < 0 || rows.GetContextType(item) != context || row < first || row > last)
            break;
        shown.push_back(row);
    }
    if (shown.empty())
        return CDragImage();
    // Rows handed over out of display order still all fit in the image.
    const CRect firstBand = geometry.GetRowRect(context, shown.front());
    CRect image(firstBand);
    for (int row : shown) {
        const CRect band = geometry.GetRowRect(context, row);
        image.top = std::min(image.top, band.top);
        image.bottom = std::max(image.bottom, band.bottom);
    }
    if (image.IsRectEmpty())
        return CDragImage();
    CGrid& grid = m_view.GetGrid();
    CClientDC windowDC(&grid);
    CDC dc;
    CBitmap bitmap;
    if (!dc.CreateCompatibleDC(&windowDC) || !bitmap.CreateCompatibleBitmap(&windowDC, image.Width(), image.Height()))
        return CDragImage();
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    CFont* font = m_view.GetGridFont();
    CFont* oldFont = font != nullptr ? dc.SelectObject(font) : nullptr;
    dc.FillSolidRect(CRect(0, 0, image.Width(), image.Height()), kDragImageMask);
    // The painters are the host's code, which may delete or move rows and replace the header: each row
    // is painted where it is when its turn comes, while it is still shown in the context, and nothing
    // more once the grid's own header that was handed in is no longer the grid's.
    std::vector<CGridItem*> painted;
    for (int row : shown)
        painted.push_back(rows.GetItem(row, context));
    CRowWatch watch(painted);
    const bool gridsHeader = header != nullptr && header == m_view.GetHeader();
    for (CGridItem* item : painted) {
        if (gridsHeader && m_view.GetHeader() != header)
            break;
        if (!watch.IsAlive(item) || !rows.Exists(item) || rows.GetContextType(item) != context || !item->IsSelected())
            continue;
        const int row = rows.GetRow(item);
        if (row < 0)
            continue;
        CRect band = geometry.GetRowRect(context, row);
        band.OffsetRect(-image.left, -image.top);
        m_host.PaintLine(row, item, band, dc, context, kDragImageFilter, header);
    }
    if (oldFont != nullptr)
        dc.SelectObject(oldFont);
    dc.SelectObject(oldBitmap);
    std::unique_ptr<CImageList> list(new CImageList);
    if (!list->Create(image.Width(), image.Height(), ILC_MASK | ILC_COLOR32, 0, 1) || list->Add(&bitmap, kDragImageMask) < 0)
        return CDragImage();
    CPoint cursor;
    ::GetCursorPos(&cursor);
    grid.ScreenToClient(&cursor);
    CDragImage result;
    result.m_nOffsetX = image.left - cursor.x;
    result.m_nOffsetY = image.top - cursor.y;
    result.m_pImageList = list.release();   // the caller's from here
    return result;
}

CDragSource* CGridExchange::CreateDragSource(ContextType context)
{
    ReleaseDragSource();
    m_draggedRows = std::make_unique<std::vector<CGridItem*>>();
    m_dragSource = std::make_unique<CDragSource>(m_view.GetGrid(), context, *m_draggedRows, m_view.GetHeader());
    return m_dragSource.get();
}

void CGridExchange::ReleaseDragSource()
{
    if (m_dragSource)
        delete m_dragSource->GetDragImage().m_pImageList;
    m_dragSource.reset();
    m_draggedRows.reset();
}

DWORD CGridExchange::DragRows(ContextType context)
{
    CDragSource* source = CreateDragSource(context);
    // Each selected row with the children the settings take, up to the next selected row.
    const CDragDropSettings& settings = m_settings.dragDrop;
    std::vector<CGridItem*>& rows = *m_draggedRows;
    rows = RowTransfer::WithChildren(m_view.Selection().GetSelection(context),
                                     RowTransfer::ChildRule{settings.CanDragNonSelectedChildren(), settings.CanDragFilteredChildren()});
    // The parent window is told of the drag and of the drop, synchronously; a handler may delete or
    // move away any dragged row, and the drag goes on with the rows still there (all deleted: no drag).
    CRowWatch watch(rows);
    m_host.NotifyDragDrop(NotifyDragStarted, source, nullptr, DROPEFFECT_NONE);
    RenewDragSource(*source, rows, watch);
    DWORD effect = DROPEFFECT_NONE;
    if (!rows.empty() || watch.IsAlive()) {
        const CCurrentDrag outer = std::exchange(s_currentDrag, CCurrentDrag{source, &rows, &watch});
        effect = ActiveDragDrop().DoDrag(*source);
        s_currentDrag = outer;
        RenewDragSource(*source, rows, watch);
    }
    m_host.NotifyDragDrop(NotifyDragFinished, source, nullptr, effect);
    ReleaseDragSource();
    return effect;
}

// --- the drop position and its marker -----------------------------------------------------------------

CDropPosition CGridExchange::GetDropPositionFromPoint(int x, int y)
{
    CRowModel& rows = m_view.Rows();
    const CPoint point(x, y);
    CGridItem* under = ItemAtPoint(m_view.Geometry(), m_view.Rows(), point);
    if (under != nullptr)
        y -= under->GetHeight() / 2;
    CGridItem* row = ItemAtPoint(m_view.Geometry(), m_view.Rows(), CPoint(x, y));   // a point in a row's upper half designates the row above
    if (row != nullptr) {
        const ContextType context = rows.GetContextType(row);
        const int index = rows.GetRow(row);
        int parentIndex = -1;
        CHeader* header = m_view.GetHeader();
        const CColumn* tree =
            header != nullptr && header->GetVisibleColumnCount() > 0 ? header->GetHierarchicalColumn() : nullptr;
        if (tree != nullptr) {
            parentIndex = index;
            const CRect box = header->GetVirtualRect(m_view.GetGrid(), tree->GetFid());
            const int height = row->GetHeight();
            if (x >= box.left && x < box.right && height != 0) {
                // Each row height further right drops one level deeper, down to the row itself.
                const int depth = (x - box.left) / height - 1;
                CGridItem* parent = row;
                int level = row->GetHierarchicalLevel();
                while (depth < level && parent != nullptr) {
                    parent = parent->GetParent();
                    --level;
                }
                parentIndex = parent != nullptr && parent->IsVisible() ? rows.GetRow(parent) : -1;
            }
        }
        const CDragDropSettings& settings = m_settings.dragDrop;
        if (settings.MustKeepParent() || settings.MustKeepLevel()) {
            int minimum = -1;
            for (CGridItem* selected : m_view.Selection().GetSelection(AllContexts))
                if (minimum < 0 || selected->GetHierarchicalLevel() < minimum)
                    minimum = selected->GetHierarchicalLevel();
            // The parent of the first row at or above the selection's top level, walking up from start.
            auto parentAtLevel = [minimum](CGridItem* start) -> CGridItem* {
                CGridItem* reached = start;
                while (reached != nullptr && reached->GetHierarchicalLevel() > minimum)
                    reached = reached->GetParent();
                CGridItem* parent = reached != nullptr ? reached->GetParent() : nullptr;
                if (parent != nullptr && parent->GetHierarchicalLevel() + 1 < minimum)
                    parent = reached;
                return parent;
            };
            // With nothing selected here (a drag from another grid or process) the walk climbs past
            // every row and finds no parent: the drop goes to the context's root, whose top-level
            // rows keep their level there, not under the row the hierarchical column made the parent.
            if (CGridItem* parent = parentAtLevel(row)) {
                parentIndex = parent->IsVisible() ? rows.GetRow(parent) : -1;
                if (parentIndex < 0 && under != nullptr)
                    if (CGridItem* other = parentAtLevel(under))
                        parentIndex = rows.GetRow(other);
            } else {
                parentIndex = -1;
            }
        }
        return CDropPosition(context, index, true, parentIndex);
    }
    const int index = under != nullptr ? 0 : -1;
    const bool after = under == nullptr;
    IGridGeometry& geometry = m_view.Geometry();
    if (geometry.GetContextRect(ScrollableContext).PtInRect(point))
        return CDropPosition(ScrollableContext, index, after, -1);
    if (geometry.GetContextRect(FixedContext).PtInRect(point))
        return CDropPosition(FixedContext, index, after, -1);
    return CDropPosition();
}

void CGridExchange::InvalidateDropMarker(const CDropPosition& position)
{
    const HWND window = m_view.GetWindowHandle();
    const ContextType context = position.GetDropContext();
    if (window == NULL || (context != FixedContext && context != ScrollableContext))
        return;
    const int count = static_cast<int>(m_view.Rows().GetRowCount(context));
    const int index = position.GetDropIndex();
    if (index >= 0 && index < count) {
        const CRect band = m_view.Geometry().GetRowRect(context, index);
        CRect bottom(band.left, band.bottom - 2, band.right, band.bottom + 2);
        ::InvalidateRect(window, &bottom, FALSE);
        if (!position.GetDropAfter()) {
            CRect top(band.left, band.top, band.right, band.top + 2);
            ::InvalidateRect(window, &top, FALSE);
        }
    }
    const int parent = position.GetDropParentIndex();
    if (parent >= 0 && parent < count)
        m_host.InvalidateRow(context, parent);
}

bool CGridExchange::UpdateDropPosition(int x, int y, COleDataObject* data, DWORD keyState)
{
    CDropPosition position = GetDropPositionFromPoint(x, y);
    if (m_settings.dragAndDropAllowed) {
        CDropTarget target(m_view.GetGrid(), position, m_host.GetDropTarget(), data, keyState, CPoint(x, y));
        if (!ActiveDragDrop().CanDrop(target))
            position = CDropPosition();
    }
    if (!m_settings.dragDrop.CanHierarchicalDrop())
        position = CDropPosition(position.GetDropContext(), position.GetDropIndex(), position.GetDropAfter(), -1);
    if (SamePosition(position, m_dropPosition))
        return false;
    InvalidateDropMarker(m_dropPosition);
    InvalidateDropMarker(position);
    m_dropPosition = position;
    return true;
}

void CGridExchange::ClearDropPosition()
{
    InvalidateDropMarker(m_dropPosition);
    m_dropPosition = CDropPosition();
}

// --- the grid as drop target --------------------------------------------------------------------------

void CGridExchange::ReleaseDragCapture()
{
    const HWND window = m_view.GetWindowHandle();
    if (window != NULL && ::GetCapture() == window)
        ::ReleaseCapture();
}

DROPEFFECT CGridExchange::DragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point)
{
    m_dragOver = true;
    if (const HWND own = m_view.GetWindowHandle())
        ::SetCapture(own);
    m_host.StartAutoScroll();
    ClearDropPosition();
    CDragSource* source = m_dragSource.get();
    if (source != nullptr && source->GetDragImage().m_pImageList != nullptr)
        source->GetDragImage().m_pImageList->BeginDrag(0, CPoint(0, 0));
    if (m_settings.dragAndDropAllowed) {
        const CDropPosition position = GetDropPositionFromPoint(point.x, point.y);
        if (position.GetDropContext() == FixedContext || position.GetDropContext() == ScrollableContext) {
            CDropTarget target(m_view.GetGrid(), position, m_host.GetDropTarget(), data, keyState, point);
            const DROPEFFECT effect = ActiveDragDrop().OnDragEnter(target);
            if (effect == DROPEFFECT_NONE)
                ClearDropPosition();
            return effect;
        }
    }
    return m_host.GetDropTarget().COleDropTarget::OnDragEnter(window, data, keyState, point);
}

DROPEFFECT CGridExchange::DragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point)
{
    m_dragOver = true;
    if (m_settings.dragAndDropAllowed) {
        const bool changed = UpdateDropPosition(point.x, point.y, data, keyState);
        CDragSource* source = m_dragSource.get();
        if (source != nullptr && source->GetDragImage().m_pImageList != nullptr) {
            const CDragImage image = source->GetDragImage();
            CWnd* desktop = CWnd::GetDesktopWindow();
            if (changed) {
                CImageList::DragLeave(desktop);
                m_view.GetGrid().UpdateWindow();
            }
            CPoint cursor;
            ::GetCursorPos(&cursor);
            cursor.Offset(image.m_nOffsetX, image.m_nOffsetY);
            CImageList::DragEnter(desktop, cursor);
            CImageList::DragMove(cursor);
        }
        const CDropPosition position = GetDropPositionFromPoint(point.x, point.y);
        if (position.GetDropContext() == FixedContext || position.GetDropContext() == ScrollableContext) {
            CDropTarget target(m_view.GetGrid(), position, m_host.GetDropTarget(), data, keyState, point);
            const DROPEFFECT effect = ActiveDragDrop().OnDragOver(target);
            if (effect == DROPEFFECT_NONE)
                ClearDropPosition();
            return effect;
        }
    }
    return m_host.GetDropTarget().COleDropTarget::OnDragOver(window, data, keyState, point);
}

BOOL CGridExchange::Drop(CWnd* window, COleDataObject* data, DROPEFFECT dropEffect, CPoint point)
{
    m_host.StopAutoScroll();
    ClearDropPosition();
    m_dragOver = false;
    ReleaseDragCapture();
    if (m_settings.dragAndDropAllowed) {
        CDropPosition position = GetDropPositionFromPoint(point.x, point.y);
        if (!m_settings.dragDrop.CanHierarchicalDrop())
            position = CDropPosition(position.GetDropContext(), position.GetDropIndex(), position.GetDropAfter(), -1);
        if (position.GetDropContext() == FixedContext || position.GetDropContext() == ScrollableContext) {
            CDropTarget target(m_view.GetGrid(), position, m_host.GetDropTarget(), data, 0, point);
            const CNamedDropRows named(m_view.Rows(), position);
            m_host.NotifyDragDrop(NotifyBeforeDrop, CurrentDragSource(), &target, dropEffect);
            // The rows land where the rows the position named are now, and nowhere once one of them went.
            CDropPosition now;
            if (!named.FindAgain(now)) {
                m_host.NotifyDragDrop(NotifyAfterDrop, CurrentDragSource(), &target, DROPEFFECT_NONE);
                return FALSE;
            }
            std::optional<CDropTarget> moved;
            if (!SamePosition(now, position))
                moved.emplace(m_view.GetGrid(), now, m_host.GetDropTarget(), data, 0, point);
            CDropTarget& dropped = moved ? *moved : target;
            const BOOL result = ActiveDragDrop().OnDrop(dropped, dropEffect);
            m_host.NotifyDragDrop(NotifyAfterDrop, CurrentDragSource(), &dropped, result ? dropEffect : DROPEFFECT_NONE);
            return result;
        }
    }
    return m_host.GetDropTarget().COleDropTarget::OnDrop(window, data, dropEffect, point);
}

// The window keeps the mouse and the scroll runs on: a drag held below or above the window scrolls
// it, until the button is released (the mouse's release, or the scroll's next tick, ends it).
void CGridExchange::DragLeave(CWnd* window)
{
    ClearDropPosition();
    if (!m_settings.dragAndDropAllowed) {
        m_host.GetDropTarget().COleDropTarget::OnDragLeave(window);
        return;
    }
    CDragSource* source = m_dragSource.get();
    if (source != nullptr && source->GetDragImage().m_pImageList != nullptr)
        CImageList::EndDrag();
    ActiveDragDrop().OnDragLeave(m_view.GetGrid());
}

}  // namespace Ostrel::GUI
