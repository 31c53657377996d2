// Copy, paste, drag and drop: the public methods and the steps. Copy, cut and paste run through the
// grid's copy-and-paste handler, else the shared default of the preferences; the paste without
// arguments takes its parent and position from the focused row. The image of dragged rows is painted
// by the paint pass's own line painting into a bitmap whose unpainted parts the image list masks out.
#include "GridImpl.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/CopyPaste.h>
#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/DropTarget.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/PaintFilter.h>
#include <Ostrel/GUI/PasteTarget.h>
#include <Ostrel/GUI/Preferences.h>

#include "Exchange/RowTransfer.h"
#include "Rows/PseudoHandles.h"

#include <afxcmn.h>

#include <algorithm>
#include <memory>
#include <utility>

#ifdef _DEBUG
// In debug builds MFC records the source file and line of each allocation made with new in this
// file.
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

namespace {

// The drag source of the drag this process runs, set only while a grid's handler runs the drag; the
// drop notices of every grid carry it.
CDragSource* s_currentDragSource = nullptr;

// The drag image's bitmap starts in this colour, which the image list masks out.
constexpr COLORREF kDragImageMask = RGB(0xC0, 0x7F, 0xC0);
// A dragged row shows its texts, images, background and hierarchy, but no grid lines or frames.
constexpr unsigned int kDragImageFilter =
    PaintText | PaintCellImage | PaintBackground | PaintHierarchy | PaintExpandIcon | PaintHierarchyLines;

}  // namespace

// --- the public methods -------------------------------------------------------------------------------

bool CGrid::Copy() { return m_pImpl->Ask(Impl::TSCopy, false, &Impl::Copy); }
// Each public method hands its step to the implementation through Ask, Reach or Tell under its own
// tag. Ask also carries a value of the step's result type: false, nullptr or an empty CDragImage.
bool CGrid::Cut() { return m_pImpl->Ask(Impl::TSCut, false, &Impl::Cut); }
bool CGrid::Paste() { return m_pImpl->Ask(Impl::TSPasteAtFocus, false, &Impl::PasteAtFocus); }
bool CGrid::Paste(CGridItem* parent, CGridItem* position) { return m_pImpl->Ask(Impl::TSPaste, false, &Impl::Paste, parent, position); }
ICopyPaste* CGrid::SetCopyPaste(ICopyPaste* copyPaste) { return m_pImpl->Ask(Impl::TSSetCopyPaste, nullptr, &Impl::SetCopyPaste, copyPaste); }
ICopyPaste* CGrid::GetCopyPaste() const { return m_pImpl->Ask(Impl::TSGetCopyPaste, nullptr, &Impl::GetCopyPaste); }
const CCopyPasteSettings& CGrid::GetCopyPasteSettings() const { return m_pImpl->Reach(Impl::TSGetCopyPasteSettings, &Impl::GetCopyPasteSettings); }
// Both overloads reach the same stored settings object, so changes made through the non-const
// reference alter the grid's copy-and-paste settings directly.
CCopyPasteSettings& CGrid::GetCopyPasteSettings() { return m_pImpl->Reach(Impl::TSGetCopyPasteSettings, &Impl::GetCopyPasteSettings); }
void CGrid::SetCopyPasteSettings(const CCopyPasteSettings& settings) { m_pImpl->Tell(Impl::TSSetCopyPasteSettings, &Impl::SetCopyPasteSettings, settings); }
void CGrid::AllowCopyPaste(bool allow) { m_pImpl->Tell(Impl::TSAllowCopyPaste, &Impl::AllowCopyPaste, allow); }
bool CGrid::IsCopyPasteAllowed() const { return m_pImpl->Ask(Impl::TSIsCopyPasteAllowed, false, &Impl::IsCopyPasteAllowed); }
CDragImage CGrid::CreateDragImage(const std::vector<CGridItem*>& items, ContextType context, const CHeader* header) const { return m_pImpl->Ask(Impl::TSCreateDragImage, CDragImage(), &Impl::CreateDragImage, items, context, header); }
IDragDrop* CGrid::SetDragDrop(IDragDrop* dragDrop) { return m_pImpl->Ask(Impl::TSSetDragDrop, nullptr, &Impl::SetDragDrop, dragDrop); }
IDragDrop* CGrid::GetDragDrop() const { return m_pImpl->Ask(Impl::TSGetDragDrop, nullptr, &Impl::GetDragDrop); }
const CDragDropSettings& CGrid::GetDragDropSettings() const { return m_pImpl->Reach(Impl::TSGetDragDropSettings, &Impl::GetDragDropSettings); }
CDragDropSettings& CGrid::GetDragDropSettings() { return m_pImpl->Reach(Impl::TSGetDragDropSettings, &Impl::GetDragDropSettings); }
void CGrid::SetDragDropSettings(const CDragDropSettings& settings) { m_pImpl->Tell(Impl::TSSetDragDropSettings, &Impl::SetDragDropSettings, settings); }
void CGrid::AllowDragAndDrop(bool allow) { m_pImpl->Tell(Impl::TSAllowDragAndDrop, &Impl::AllowDragAndDrop, allow); }
bool CGrid::IsDragAndDropAllowed() const { return m_pImpl->Ask(Impl::TSIsDragAndDropAllowed, false, &Impl::IsDragAndDropAllowed); }

// --- the steps ----------------------------------------------------------------------------------------

ICopyPaste* Impl::SetCopyPaste(ICopyPaste* copyPaste) { return std::exchange(m_exchange.copyPaste, copyPaste); }

ICopyPaste* Impl::GetCopyPaste() { return m_exchange.copyPaste; }
CCopyPasteSettings& Impl::GetCopyPasteSettings() { return m_exchange.copyPasteSettings; }
void Impl::SetCopyPasteSettings(const CCopyPasteSettings& settings) { m_exchange.copyPasteSettings = settings; }
void Impl::AllowCopyPaste(bool allow) { m_exchange.copyPasteAllowed = allow; }
bool Impl::IsCopyPasteAllowed() { return m_exchange.copyPasteAllowed; }

// Returns the replaced handler. Null makes ActiveDragDrop use the preferences' default.
IDragDrop* Impl::SetDragDrop(IDragDrop* dragDrop) { return std::exchange(m_exchange.dragDrop, dragDrop); }

IDragDrop* Impl::GetDragDrop() { return m_exchange.dragDrop; }
CDragDropSettings& Impl::GetDragDropSettings() { return m_exchange.dragDropSettings; }
void Impl::SetDragDropSettings(const CDragDropSettings& settings) { m_exchange.dragDropSettings = settings; }
void Impl::AllowDragAndDrop(bool allow) { m_exchange.dragAndDropAllowed = allow; }
bool Impl::IsDragAndDropAllowed() { return m_exchange.dragAndDropAllowed; }

ICopyPaste& Impl::ActiveCopyPaste()
{
    return m_exchange.copyPaste != nullptr ? *m_exchange.copyPaste : CPreferences::GetDefaultCopyPaste();
}

// The handler receives the whole grid and works out from it what to copy or cut.
bool Impl::Copy() { return ActiveCopyPaste().Copy(*m_life.grid); }
bool Impl::Cut() { return ActiveCopyPaste().Cut(*m_life.grid); }

bool Impl::Paste(CGridItem* parent, CGridItem* position)
{
    // The parent and position, which may be pseudo handles for a context root or a first or last
    // place, are wrapped for the handler.
    CPasteTarget target(*m_life.grid, parent, position);
    return ActiveCopyPaste().Paste(target);
}

bool Impl::PasteAtFocus()
{
    const CCopyPasteSettings& settings = m_exchange.copyPasteSettings;
    // Nothing is pasted when pasting is switched off or when neither context accepts pastes.
    if (!m_exchange.copyPasteAllowed || (!settings.CanPasteToFixedContext() && !settings.CanPasteToScrollableContext()))
        return false;
    CGridItem* parent = nullptr;
    CGridItem* position = nullptr;
    if (CGridItem* focused = GetFocusedItem()) {
        const ContextType context = GetFocusedContext();
        // Whether the paste may go ahead depends on the context that holds the focused row. If
        // that context refuses, parent stays null and the method returns false.
        const bool allowed = context == ScrollableContext ? settings.CanPasteToScrollableContext()
                                                          : settings.CanPasteToFixedContext();
        CGridItem* contextRoot = context == ScrollableContext ? ScrollableRootHandle : FixedRootHandle;
        if (allowed) {
            // For example, with PasteSibling and a focused row R whose parent P is an ordinary
            // row, the paste goes under P at R's place. PasteFirstChild and PasteLastChild put it
            // under R itself.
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
                // The context's real root is swapped for its pseudo root handle, so a sibling of a
                // top-level row is pasted at root level.
                if (parent != nullptr && parent == GetContext(context)->GetRoot())
                    parent = contextRoot;
                position = focused;
                break;
            }
        }
    } else if (settings.CanPasteWhenNoFocus()) {
        // With no focus, the scrollable root is preferred whenever that context accepts pastes.
        // Otherwise the fixed root is used.
        parent = settings.CanPasteToScrollableContext() ? ScrollableRootHandle : FixedRootHandle;
        position = settings.CanPasteWhenNoFocusToEnd() ? LastPositionHandle : FirstPositionHandle;
    }
    // Both stay null when the focused context refuses, when a sibling paste meets a row without a
    // parent, or when there is no focus and no-focus pasting is off.
    if (parent == nullptr || position == nullptr)
        return false;
    return Paste(parent, position);
}
// The rows shown on screen, up to the first dragged row that is not: the image shows what the user
// sees under the cursor. Rows dragged along without being selected stay transparent.
CDragImage Impl::CreateDragImage(const std::vector<CGridItem*>& items, ContextType context, const CHeader* header)
{
    // Only the fixed and scrollable contexts can produce an image, and a window is needed for the
    // device contexts below.
    if (!GetWindow() || (context != FixedContext && context != ScrollableContext))
        return CDragImage();
    IGridGeometry& geometry = Geometry();
    const int first = geometry.GetFirstShownRow(context);
    const int last = geometry.GetLastVisibleRow(context);
    std::vector<int> rows;
    // The collection stops at the first item that is off screen or in another context. For
    // example, items at rows 5, 40 (off screen) and 6 give rows {5}, and row 6 is never painted.
    for (CGridItem* item : items) {
        ContextType itemContext = NoContext;
        int row = -1;
        if (!LocateShownRow(item, itemContext, row) || itemContext != context || row < first || row > last)
            break;
        rows.push_back(row);
    }
    if (rows.empty())
        return CDragImage();
    // Rows handed over out of display order still all fit in the image.
    const CRect firstBand = geometry.GetRowRect(context, rows.front());
    CRect image(firstBand);
    for (int row : rows) {
        const CRect band = geometry.GetRowRect(context, row);
        image.top = std::min(image.top, band.top);
        image.bottom = std::max(image.bottom, band.bottom);
    }
    if (image.IsRectEmpty())
        return CDragImage();
    CClientDC windowDC(m_life.grid);
    CDC dc;
    CBitmap bitmap;
    if (!dc.CreateCompatibleDC(&windowDC) || !bitmap.CreateCompatibleBitmap(&windowDC, image.Width(), image.Height()))
        return CDragImage();
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    CFont* font = GetGridFont();
    CFont* oldFont = font != nullptr ? dc.SelectObject(font) : nullptr;
    // Gaps between non-adjacent rows and skipped rows keep this colour, so they become transparent
    // in the image.
    dc.FillSolidRect(CRect(0, 0, image.Width(), image.Height()), kDragImageMask);
    for (int row : rows) {
        CGridItem* item = GetItem(row, context);
        // Children dragged along without being selected are not painted.
        if (item == nullptr || !item->IsSelected())
            continue;
        CRect band = geometry.GetRowRect(context, row);
        // Moves the band from client coordinates into the bitmap's coordinates, whose origin is
        // the image's top-left corner.
        band.OffsetRect(-image.left, -image.top);
        PaintLine(row, item, band, band, band, dc, context, kDragImageFilter, header);
    }
    // The old font and bitmap are restored before the image list takes the bitmap, which must not
    // stay selected into a device context.
    if (oldFont != nullptr)
        dc.SelectObject(oldFont);
    dc.SelectObject(oldBitmap);
    // Until the release below, the unique_ptr deletes the list on each failure return.
    std::unique_ptr<CImageList> list(new CImageList);
    // One image of the full size. Passing the mask colour to Add builds the mask from pixels of
    // that colour.
    if (!list->Create(image.Width(), image.Height(), ILC_MASK | ILC_COLOR32, 0, 1) || list->Add(&bitmap, kDragImageMask) < 0)
        return CDragImage();
    CPoint cursor;
    ::GetCursorPos(&cursor);
    m_life.grid->ScreenToClient(&cursor);
    CDragImage result;
    // This is the image's top-left corner relative to the cursor. With the image at (0, 60) and
    // the cursor at (50, 75) in client coordinates, the offset is (-50, -15). OnDragOver adds it
    // to the screen cursor.
    result.m_nOffsetX = image.left - cursor.x;
    result.m_nOffsetY = image.top - cursor.y;
    // ReleaseDragSource deletes the image list that is held in a drag source's drag image.
    result.m_pImageList = list.release();   // the caller's from here
    return result;
}

// --- dragging rows ------------------------------------------------------------------------------------

IDragDrop& Impl::ActiveDragDrop()
{
    return m_exchange.dragDrop != nullptr ? *m_exchange.dragDrop : CPreferences::GetDefaultDragDrop();
}

// Null whenever this grid has no drag of its own under way.
CDragSource* Impl::GetDragSource() { return m_exchange.dragSource.get(); }

CDragSource* Impl::CreateDragSource(ContextType context)
{
    ReleaseDragSource();
    // The source keeps a reference to this vector. The vector is created first and, in
    // ReleaseDragSource, reset after the source.
    m_exchange.draggedRows = std::make_unique<std::vector<CGridItem*>>();
    m_exchange.dragSource = std::make_unique<CDragSource>(*m_life.grid, context, *m_exchange.draggedRows, GetHeader());
    return m_exchange.dragSource.get();
}

void Impl::ReleaseDragSource()
{
    // The image list is deleted before the source that holds the drag image goes.
    if (m_exchange.dragSource)
        delete m_exchange.dragSource->GetDragImage().m_pImageList;
    m_exchange.dragSource.reset();
    m_exchange.draggedRows.reset();
}

void Impl::CollectDragChildren(CGridItem* row, CGridItem* stop, std::vector<CGridItem*>& out,
                               const CDragDropSettings& settings)
{
    const std::vector<CGridItem*> taken = RowTransfer::WithChildren(
        {row}, RowTransfer::ChildRule{settings.CanDragNonSelectedChildren(), settings.CanDragFilteredChildren()}, stop);
    // The first entry of the transfer's result is skipped, because the caller has already pushed
    // the row itself.
    out.insert(out.end(), taken.begin() + 1, taken.end());
}

DWORD Impl::DragRows(ContextType context)
{
    CDragSource* source = CreateDragSource(context);
    const std::vector<CGridItem*> selection = GetSelection(context);
    std::vector<CGridItem*>& rows = *m_exchange.draggedRows;
    // Each selected row is followed by its children, collected up to the next selected row. For
    // example, with selection {A, D} and A's children B and C, the list is A, B, C, D, then D's
    // children, collected with no stop.
    for (size_t i = 0; i < selection.size(); ++i) {
        rows.push_back(selection[i]);
        CollectDragChildren(selection[i], i + 1 < selection.size() ? selection[i + 1] : nullptr, rows,
                            m_exchange.dragDropSettings);
    }
    NotifyDragDrop(NotifyDragStarted, source, nullptr, DROPEFFECT_NONE);
    // Set only for the handler's DoDrag, so OnDrop in any grid of the process can name this source
    // in its notices.
    s_currentDragSource = source;
    const DWORD effect = ActiveDragDrop().DoDrag(*source);
    s_currentDragSource = nullptr;
    NotifyDragDrop(NotifyDragFinished, source, nullptr, effect);
    // The finished notice still sees the source, which is released only after it.
    ReleaseDragSource();
    return effect;
}

// --- the drop position and its marker ---------------------------------------------------------------

CDropPosition Impl::GetDropPositionFromPoint(int x, int y)
{
    const CPoint point(x, y);
    CGridItem* under = GetItemByPoint(point);
    if (under != nullptr)
        y -= GetItemHeight(under) / 2;
    CGridItem* row = GetItemByPoint(CPoint(x, y));   // a point in a row's upper half designates the row above
    if (row != nullptr) {
        const ContextType context = GetContextType(row);
        const int index = GetRow(row);
        int parentIndex = -1;
        CHeader* header = GetHeader();
        // A hierarchy is only considered when the header shows at least one column.
        const CColumn* tree = header != nullptr && header->GetVisibleColumnCount() > 0 ? GetHierarchicalColumn() : nullptr;
        if (tree != nullptr) {
            // By default the row is its own drop parent, so the drop goes in as its child.
            parentIndex = index;
            const CRect box = header->GetVirtualRect(*m_life.grid, tree->GetFid());
            const int height = GetItemHeight(row);
            if (x >= box.left && x < box.right && height != 0) {
                // Each row height further right drops one level deeper, down to the row itself.
                const int depth = (x - box.left) / height - 1;
                CGridItem* parent = row;
                int level = row->GetHierarchicalLevel();
                while (depth < level && parent != nullptr) {
                    parent = parent->GetParent();
                    --level;
                }
                // A parent that is null or hidden leaves no parent row (-1).
                parentIndex = parent != nullptr && parent->IsVisible() ? GetRow(parent) : -1;
            }
        }
        const CDragDropSettings& settings = m_exchange.dragDropSettings;
        if (settings.MustKeepParent() || settings.MustKeepLevel()) {
            // This is the smallest level among all selected rows of both contexts. With no
            // selection it stays -1, the walk below runs off the top, and no parent is forced.
            int minimum = -1;
            for (CGridItem* selected : GetSelection(AllContexts))
                if (minimum < 0 || selected->GetHierarchicalLevel() < minimum)
                    minimum = selected->GetHierarchicalLevel();
            // The parent of the first row at or above the selection's top level, walking up from start.
            auto parentAtLevel = [minimum](CGridItem* start) -> CGridItem* {
                CGridItem* reached = start;
                while (reached != nullptr && reached->GetHierarchicalLevel() > minimum)
                    reached = reached->GetParent();
                CGridItem* parent = reached != nullptr ? reached->GetParent() : nullptr;
                // For example, with minimum 2, a row at level 3 climbs to its level-2 ancestor and
                // returns that ancestor's level-1 parent. A row at level 1 returns itself, since
                // its parent at level 0 is too high.
                if (parent != nullptr && parent->GetHierarchicalLevel() + 1 < minimum)
                    parent = reached;
                return parent;
            };
            if (CGridItem* parent = parentAtLevel(row)) {
                parentIndex = parent->IsVisible() ? GetRow(parent) : -1;
                // When the designated row's parent is hidden, the row under the unshifted point
                // gets a try.
                if (parentIndex < 0 && under != nullptr)
                    if (CGridItem* other = parentAtLevel(under))
                        parentIndex = GetRow(other);
            }
        }
        // A drop found on a row always lands after that row.
        return CDropPosition(context, index, true, parentIndex);
    }
    // No row at the shifted point with a row under the original point means the upper half of the
    // first row, so the drop goes before index 0. Empty space inside a context gives index -1,
    // after, at its end.
    const int index = under != nullptr ? 0 : -1;
    const bool after = under == nullptr;
    if (GetContextVisibleRect(ScrollableContext).PtInRect(point))
        return CDropPosition(ScrollableContext, index, after, -1);
    if (GetContextVisibleRect(FixedContext).PtInRect(point))
        return CDropPosition(FixedContext, index, after, -1);
    // Outside both contexts the default position is returned, which names no context.
    return CDropPosition();
}

namespace {

bool SamePosition(const CDropPosition& a, const CDropPosition& b)
{
    return a.GetDropContext() == b.GetDropContext() && a.GetDropIndex() == b.GetDropIndex() &&
           a.GetDropAfter() == b.GetDropAfter() && a.GetDropParentIndex() == b.GetDropParentIndex();
}

}  // namespace

// The bottom marker is a strip 4 pixels high straddling the row's lower edge. A drop before the
// row also marks a 2-pixel strip at its top, and the parent row, if any, is invalidated as well.
void Impl::InvalidateDropMarker(const CDropPosition& position)
{
    const HWND window = GetWindow();
    const ContextType context = position.GetDropContext();
    if (window == NULL || (context != FixedContext && context != ScrollableContext))
        return;
    const int count = static_cast<int>(GetRowCount(context));
    const int index = position.GetDropIndex();
    if (index >= 0 && index < count) {
        const CRect band = Geometry().GetRowRect(context, index);
        CRect bottom(band.left, band.bottom - 2, band.right, band.bottom + 2);
        ::InvalidateRect(window, &bottom, FALSE);
        if (!position.GetDropAfter()) {
            CRect top(band.left, band.top, band.right, band.top + 2);
            ::InvalidateRect(window, &top, FALSE);
        }
    }
    const int parent = position.GetDropParentIndex();
    if (parent >= 0 && parent < count)
        InvalidateRows(GetContext(context), parent, false);
}

// Returns true only when the stored position changes. The caller uses this to redraw around the
// drag image.
bool Impl::UpdateDropPosition(int x, int y, COleDataObject* data, DWORD keyState)
{
    CDropPosition position = GetDropPositionFromPoint(x, y);
    if (m_exchange.dragAndDropAllowed) {
        CDropTarget target(*m_life.grid, position, *this, data, keyState, CPoint(x, y));
        // A drop the handler refuses becomes the empty position, so no marker is shown.
        if (!ActiveDragDrop().CanDrop(target))
            position = CDropPosition();
    }
    if (!m_exchange.dragDropSettings.CanHierarchicalDrop())
        position = CDropPosition(position.GetDropContext(), position.GetDropIndex(), position.GetDropAfter(), -1);
    if (SamePosition(position, m_exchange.dropPosition))
        return false;
    // The old marker is invalidated before the new one is stored, so both areas repaint.
    InvalidateDropMarker(m_exchange.dropPosition);
    InvalidateDropMarker(position);
    m_exchange.dropPosition = position;
    return true;
}

void Impl::ClearDropPosition()
{
    InvalidateDropMarker(m_exchange.dropPosition);
    m_exchange.dropPosition = CDropPosition();
}

// --- the grid as a drop target ------------------------------------------------------------------------

void Impl::EndDragOver()
{
    const HWND window = GetWindow();
    // Capture is released only while this grid holds it, so capture owned by another window is
    // left alone.
    if (window != NULL && ::GetCapture() == window)
        ::ReleaseCapture();
}

DROPEFFECT Impl::OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point)
{
    m_exchange.dragOver = true;
    // The grid takes the mouse capture for the length of the drag over it. EndDragOver gives it
    // back.
    if (const HWND own = GetWindow())
        ::SetCapture(own);
    ClearDropPosition();
    CDragSource* source = GetDragSource();
    if (source != nullptr && source->GetDragImage().m_pImageList != nullptr)
        source->GetDragImage().m_pImageList->BeginDrag(0, CPoint(0, 0));
    if (m_exchange.dragAndDropAllowed) {
        const CDropPosition position = GetDropPositionFromPoint(point.x, point.y);
        if (position.GetDropContext() == FixedContext || position.GetDropContext() == ScrollableContext) {
            CDropTarget target(*m_life.grid, position, *this, data, keyState, point);
            const DROPEFFECT effect = ActiveDragDrop().OnDragEnter(target);
            // A refused entry clears any marker. The effect is still returned to OLE.
            if (effect == DROPEFFECT_NONE)
                ClearDropPosition();
            return effect;
        }
    }
    // With drag and drop off, or with the point outside both contexts, the base drop target
    // decides.
    return COleDropTarget::OnDragEnter(window, data, keyState, point);
}

DROPEFFECT Impl::OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point)
{
    m_exchange.dragOver = true;
    if (m_exchange.dragAndDropAllowed) {
        const bool changed = UpdateDropPosition(point.x, point.y, data, keyState);
        CDragSource* source = GetDragSource();
        if (source != nullptr && source->GetDragImage().m_pImageList != nullptr) {
            const CDragImage image = source->GetDragImage();
            CWnd* desktop = CWnd::GetDesktopWindow();
            if (changed) {
                // On a change the image is hidden and the grid repainted at once, so the moved
                // marker is not drawn under the image. The image is then shown again.
                CImageList::DragLeave(desktop);
                m_life.grid->UpdateWindow();
            }
            CPoint cursor;
            ::GetCursorPos(&cursor);
            // Screen coordinates, shifted by the offset CreateDragImage took from the cursor,
            // since the image is drawn on the desktop window.
            cursor.Offset(image.m_nOffsetX, image.m_nOffsetY);
            CImageList::DragEnter(desktop, cursor);
            CImageList::DragMove(cursor);
        }
        // The handler receives a freshly computed position, parent included even when hierarchical
        // drops are off. Only the stored position has its parent stripped.
        const CDropPosition position = GetDropPositionFromPoint(point.x, point.y);
        if (position.GetDropContext() == FixedContext || position.GetDropContext() == ScrollableContext) {
            CDropTarget target(*m_life.grid, position, *this, data, keyState, point);
            const DROPEFFECT effect = ActiveDragDrop().OnDragOver(target);
            if (effect == DROPEFFECT_NONE)
                ClearDropPosition();
            return effect;
        }
    }
    return COleDropTarget::OnDragOver(window, data, keyState, point);
}

BOOL Impl::OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT dropEffect, CPoint point)
{
    // Scrolling, marker and capture end before the handler runs, so a handler that changes the
    // rows does not scroll or draw over them.
    m_life.grid->KillTimer(AutoScrollTimer);
    ClearDropPosition();
    m_exchange.dragOver = false;
    EndDragOver();
    if (m_exchange.dragAndDropAllowed) {
        CDropPosition position = GetDropPositionFromPoint(point.x, point.y);
        if (!m_exchange.dragDropSettings.CanHierarchicalDrop())
            position = CDropPosition(position.GetDropContext(), position.GetDropIndex(), position.GetDropAfter(), -1);
        if (position.GetDropContext() == FixedContext || position.GetDropContext() == ScrollableContext) {
            CDropTarget target(*m_life.grid, position, *this, data, 0, point);
            // A key state of 0 is passed to the target. The source is null when the drag did not
            // start in this process.
            NotifyDragDrop(NotifyBeforeDrop, s_currentDragSource, &target, dropEffect);
            const BOOL result = ActiveDragDrop().OnDrop(target, dropEffect);
            // A failed drop reports DROPEFFECT_NONE in the after-drop notice.
            NotifyDragDrop(NotifyAfterDrop, s_currentDragSource, &target, result ? dropEffect : DROPEFFECT_NONE);
            return result;
        }
    }
    return COleDropTarget::OnDrop(window, data, dropEffect, point);
}

void Impl::OnDragLeave(CWnd* window)
{
    ClearDropPosition();
    m_life.grid->KillTimer(AutoScrollTimer);
    EndDragOver();
    if (!m_exchange.dragAndDropAllowed) {
        COleDropTarget::OnDragLeave(window);
        return;
    }
    CDragSource* source = GetDragSource();
    // The image drag that OnDragEnter began for this grid's own source is ended here.
    if (source != nullptr && source->GetDragImage().m_pImageList != nullptr)
        CImageList::EndDrag();
    ActiveDragDrop().OnDragLeave(*m_life.grid);
}

}  // namespace Ostrel::GUI
