// Layout and scrolling: the public methods and the steps. The layout itself is a component of its
// own (Layout/GridLayout.h), which the steps reach; here the grid coordinates it with the other
// concerns: the focus of an edited cell's control and the tooltips around scrolling, the rubber band
// after the wheel, the picture and the back buffer after a resize, and the row heights it keeps.
#include "GridImpl.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <algorithm>
#include <climits>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CDataObject;
using Impl = CGrid::CGridImpl;

namespace {

// The default each rectangle query hands to Ask, and the answer for a context's virtual rectangle.
const CRect kEmptyRect(0, 0, 0, 0);

}  // namespace

// --- the public methods -------------------------------------------------------------------------------

int CGrid::GetFirstVisibleRow() const { return m_pImpl->Ask(Impl::TSGetFirstVisibleRow, -1, &Impl::GetFirstVisibleRow); }
// The cast picks the one-argument overload, which always scrolls; the two-argument overload lets
// callers inside the grid set the row without scrolling.
void CGrid::SetFirstVisibleRow(int row) { m_pImpl->Tell(Impl::TSSetFirstVisibleRow, static_cast<void (Impl::*)(int)>(&Impl::SetFirstVisibleRow), row); }
void CGrid::SetFirstVisibleItem(CGridItem* item) { m_pImpl->Tell(Impl::TSSetFirstVisibleItem, &Impl::SetFirstVisibleItem, item); }
// The data-object overloads look up the object's item and then take the item path with whatever
// GetItem returns.
void CGrid::SetFirstVisibleItem(const CDataObject* object) { SetFirstVisibleItem(GetItem(object)); }
int CGrid::GetLastVisibleRow(ContextType context) const { return m_pImpl->Ask(Impl::TSGetLastVisibleRow, -1, &Impl::GetLastVisibleRow, context); }
// Some calls reach the layout or the look directly through Ask and Tell, without a step of the
// implementation in between.
int CGrid::GetLinesPerPage(bool downwards) const { return m_pImpl->Ask(Impl::TSGetLinesPerPage, 0, &CGridLayout::GetLinesPerPage, downwards); }
// A row and an item share one step: the row call passes a null item, and the item call passes row
// -1.
void CGrid::EnsureVisible(int row) { m_pImpl->Tell(Impl::TSEnsureVisible, &Impl::EnsureVisible, row, static_cast<CGridItem*>(nullptr)); }
void CGrid::EnsureVisible(CGridItem* item) { m_pImpl->Tell(Impl::TSEnsureVisible, &Impl::EnsureVisible, -1, item); }
void CGrid::EnsureVisible(const CDataObject* object) { EnsureVisible(GetItem(object)); }
// Both locator forms share one step, which checks that the item or row exists before the layout is
// asked.
bool CGrid::IsInVisibleRect(CGridItem* item) { return m_pImpl->Ask(Impl::TSIsInVisibleRect, false, &Impl::IsInVisibleRect, CRowLocator(item)); }
bool CGrid::IsInVisibleRect(const CDataObject* object) { return IsInVisibleRect(GetItem(object)); }
bool CGrid::IsInVisibleRect(int row, ContextType context) { return m_pImpl->Ask(Impl::TSIsInVisibleRect, false, &Impl::IsInVisibleRect, CRowLocator(row, context)); }
CRect CGrid::GetContextVisibleRect(ContextType context) { return m_pImpl->Ask(Impl::TSGetContextVisibleRect, kEmptyRect, &Impl::GetContextVisibleRect, context); }
CRect CGrid::GetContextVirtualRect(ContextType context) { return m_pImpl->Ask(Impl::TSGetContextVirtualRect, kEmptyRect, &Impl::GetContextVirtualRect, context); }
CRect CGrid::GetLineVisibleRect(CGridItem* item) { return m_pImpl->Ask(Impl::TSGetLineVisibleRect, kEmptyRect, &CGridLayout::GetLineVisibleRect, item); }
CRect CGrid::GetLineVisibleRect(const CDataObject* object) { return GetLineVisibleRect(GetItem(object)); }
CRect CGrid::GetLineVirtualRect(CGridItem* item) { return m_pImpl->Ask(Impl::TSGetLineVirtualRect, kEmptyRect, &CGridLayout::GetLineVirtualRect, item); }
CRect CGrid::GetLineVirtualRect(const CDataObject* object) { return GetLineVirtualRect(GetItem(object)); }
CRect CGrid::GetCellVisibleRect(CGridItem* item, long fid) { return m_pImpl->Ask(Impl::TSGetCellVisibleRect, kEmptyRect, &Impl::GetCellVisibleRect, item, fid); }
CRect CGrid::GetCellVisibleRect(const CDataObject* object, long fid) { return GetCellVisibleRect(GetItem(object), fid); }
CRect CGrid::GetCellVirtualRect(CGridItem* item, long fid) { return m_pImpl->Ask(Impl::TSGetCellVirtualRect, kEmptyRect, &Impl::GetCellVirtualRect, item, fid); }
CRect CGrid::GetCellVirtualRect(const CDataObject* object, long fid) { return GetCellVirtualRect(GetItem(object), fid); }
int CGrid::GetItemHeight(CGridItem* item) const { return m_pImpl->Ask(Impl::TSGetItemHeight, 0, &Impl::GetItemHeight, item); }
void CGrid::SetItemHeight(CGridItem* item, int height) { m_pImpl->Tell(Impl::TSSetItemHeight, &Impl::SetItemHeight, item, height); }
void CGrid::ResetScroll() { m_pImpl->Tell(Impl::TSResetScroll, &Impl::ResetScroll); }
void CGrid::EnsureColumnVisible(long fid) { m_pImpl->Tell(Impl::TSEnsureColumnVisible, &Impl::EnsureColumnVisible, fid); }
// The context separator settings belong to the look, not to the layout.
void CGrid::AllowDrawContextSeparator(bool allow) { m_pImpl->Tell(Impl::TSAllowDrawContextSeparator, &CGridLook::AllowDrawContextSeparator, allow); }
bool CGrid::CanDrawContextSeparator() const { return m_pImpl->Ask(Impl::TSCanDrawContextSeparator, false, &CGridLook::CanDrawContextSeparator); }
void CGrid::SetContextSeparatorHeight(int height) { m_pImpl->Tell(Impl::TSSetContextSeparatorHeight, &CGridLook::SetContextSeparatorHeight, height); }
int CGrid::GetContextSeparatorHeight() const { return m_pImpl->Ask(Impl::TSGetContextSeparatorHeight, 0, &CGridLook::GetContextSeparatorHeight); }

// --- the steps ----------------------------------------------------------------------------------------

IGridGeometry& Impl::Geometry() { return m_layout; }

// A context's visible rectangle is the layout's rectangle for that context.
CRect Impl::GetContextVisibleRect(ContextType context) { return m_layout.GetContextRect(context); }

// Left open: nothing settles what a context's virtual rectangle would be.
CRect Impl::GetContextVirtualRect(ContextType) { return kEmptyRect; }

// Both cell rectangles come from the layout for the given item and fid.
CRect Impl::GetCellVisibleRect(CGridItem* item, long fid) { return m_layout.GetCellVisibleRect(item, fid); }
CRect Impl::GetCellVirtualRect(CGridItem* item, long fid) { return m_layout.GetCellVirtualRect(item, fid); }
int Impl::GetFirstVisibleRow() { return m_layout.GetFirstVisibleRow(); }
int Impl::GetLastVisibleRow(ContextType context) { return m_layout.GetLastVisibleRow(context); }
// The public form always scrolls to the row.
void Impl::SetFirstVisibleRow(int row) { m_layout.SetFirstVisibleRow(row, true); }
void Impl::SetFirstVisibleRow(int row, bool scroll) { m_layout.SetFirstVisibleRow(row, scroll); }
void Impl::SetFirstVisibleItem(CGridItem* item) { m_layout.SetFirstVisibleItem(item); }
void Impl::EnsureVisible(int row, CGridItem* item) { m_layout.EnsureVisible(row, item); }
void Impl::EnsureColumnVisible(long fid) { m_layout.EnsureColumnVisible(fid); }
void Impl::RecalcLayout() { m_layout.RecalcLayout(); }
// Resetting the scroll is carried out as a full relayout.
void Impl::ResetScroll() { m_layout.RecalcLayout(); }
// The posted relayout: one handling per post.
void Impl::Relayout() { m_layout.OnRelayoutHandled(); }
int Impl::GetScrollPosition(int bar, bool track) { return m_layout.GetScrollPosition(bar, track); }
bool Impl::SetScrollPosition(int bar, int position, bool redraw) { return m_layout.SetScrollPosition(bar, position, redraw); }

bool Impl::IsInVisibleRect(const CRowLocator& locator)
{
    ContextType context = locator.context;
    int row = locator.row;
    // An item must map to a shown row and context; a row locator must resolve to an item while
    // keeping its own row and context.
    if (locator.item ? !LocateShownRow(locator.item, context, row) : ResolveRow(locator) == nullptr)
        return false;
    // The layout decides from the context and row. An item hidden under a collapsed parent has no
    // row and is reported as not in view.
    return m_layout.IsInView(context, row);
}

// --- what the layout asks of the grid -----------------------------------------------------------------

CRect Impl::GetClientArea()
{
    // Without a window the client area is empty, so sizes taken from it come out as zero.
    CRect client(0, 0, 0, 0);
    if (GetWindow())
        m_life.grid->GetClientRect(&client);
    return client;
}

int Impl::GetHeaderStripHeight()
{
    // Answered by the header component.
    return m_header.GetHeaderStripHeight();
}

bool Impl::LocateShownRow(CGridItem* item, ContextType& context, int& row)
{
    CGridItem* resolved = ResolveRow(CRowLocator(item));
    const bool shown = resolved != nullptr && resolved->IsVisible();
    // On failure the outputs become NoContext and -1, so callers always read defined values.
    context = shown ? resolved->GetContext()->GetContextType() : NoContext;
    row = shown ? resolved->GetContext()->GetRow(resolved) : -1;
    return shown;
}

bool Impl::HasContentThatDoesNotScroll()
{
    // True when any of three things holds: the mouse is tracking, a drag is over the grid, or the
    // look has a prepared background.
    return m_mouse->IsTracking() || m_exchange.IsDragOver() || m_look.HasPreparedBackground();
}

// --- the window's scroll messages ---------------------------------------------------------------------

void Impl::OnVScroll(UINT code, UINT)
{
    if (!GetWindow())
        return;
    // The edit control's focus is settled before the rows move; tooltips are hidden only when the
    // bar actually scrolled.
    m_editing.FocusEditControl(true);
    if (m_layout.ScrollVertically(code))
        HideTooltips();
}

void Impl::OnHScroll(UINT code, UINT)
{
    if (!GetWindow())
        return;
    m_editing.FocusEditControl(true);
    if (m_layout.ScrollHorizontally(code))
        HideTooltips();
}

// The layout takes the new size first; the prepared background and the back buffer are made again
// after it.
void Impl::OnSize(UINT, int, int)
{
    if (!GetWindow())
        return;
    m_editing.FocusEditControl(false);
    m_layout.OnSize();
    m_look.PrepareBackground();
    m_paint.CreateBackBuffer();
}

// A wheel message that scrolled the rows ends here; one that moved nothing goes on to the parent. A
// rubber band being dragged follows the rows it was drawn over.
BOOL Impl::OnMouseWheel(UINT, short delta, CPoint point)
{
    // While an in-place editor is open, or without a window, the wheel is left unhandled and goes
    // on to the parent.
    if (m_editing.GetEditInPlaceControl() != nullptr || !GetWindow())
        return FALSE;
    // The first row before the scroll lets the mouse code move the rubber band by the rows
    // scrolled, for example three rows when the first row goes from 10 to 13.
    const int before = m_layout.GetFirstVisibleRow();
    if (!m_layout.ScrollByWheel(delta))
        return FALSE;
    // The message's point is the cursor's, on the screen.
    m_life.grid->ScreenToClient(&point);
    // The converted client point goes along so the band follows from where the cursor now sits.
    m_mouse->FollowScrolledRows(before, m_layout.GetFirstVisibleRow(), point);
    return TRUE;
}

// --- row heights ---------------------------------------------------------------------------------------

int Impl::GetItemHeight(CGridItem* item)
{
    CGridItem* row = ResolveRow(CRowLocator(item));
    // An item that resolves to no row has height 0.
    return row ? row->GetHeight() : 0;
}

// The rows below move: the layout follows; the repaint is the caller's.
void Impl::SetItemHeight(CGridItem* item, int height)
{
    CGridItem* row = ResolveRow(CRowLocator(item));
    // Unresolved items, heights below 1 and unchanged heights are ignored and trigger no relayout;
    // setting 20 on a row already 20 high does nothing.
    if (row == nullptr || height < 1 || height == row->GetHeight())
        return;
    row->SetHeight(height);
    // The relayout moves the rows below the changed one.
    RecalcLayout();
}

}  // namespace Ostrel::GUI
