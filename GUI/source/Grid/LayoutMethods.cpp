// Layout and scrolling: the public methods, which name the layout's members (Layout/GridLayout.h), and
// what the grid coordinates around the layout: the row a request means (by handle or by index), the
// focus of an edited cell's control and the tooltips around scrolling, the rubber band after the
// wheel, the picture and the back buffer after a resize, and a row's new height, which the layout
// follows.
#include "GridImpl.h"
#include "Rows/RowModel.h"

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

const CRect kEmptyRect(0, 0, 0, 0);

}  // namespace

// --- the public methods -------------------------------------------------------------------------------

int CGrid::GetFirstVisibleRow() const { return m_pImpl->Ask(Impl::TSGetFirstVisibleRow, -1, &CGridLayout::GetFirstVisibleRow); }
void CGrid::SetFirstVisibleRow(int row) { m_pImpl->Tell(Impl::TSSetFirstVisibleRow, &CGridLayout::SetFirstVisibleRow, row, true); }
void CGrid::SetFirstVisibleItem(CGridItem* item) { m_pImpl->Tell(Impl::TSSetFirstVisibleItem, &CGridLayout::SetFirstVisibleItem, item); }
void CGrid::SetFirstVisibleItem(const CDataObject* object) { SetFirstVisibleItem(GetItem(object)); }
int CGrid::GetLastVisibleRow(ContextType context) const { return m_pImpl->Ask(Impl::TSGetLastVisibleRow, -1, &CGridLayout::GetLastVisibleRow, context); }
int CGrid::GetLinesPerPage(bool downwards) const { return m_pImpl->Ask(Impl::TSGetLinesPerPage, 0, &CGridLayout::GetLinesPerPage, downwards); }
void CGrid::EnsureVisible(int row) { m_pImpl->Tell(Impl::TSEnsureVisible, &CGridLayout::EnsureVisible, row, static_cast<CGridItem*>(nullptr)); }
void CGrid::EnsureVisible(CGridItem* item) { m_pImpl->Tell(Impl::TSEnsureVisible, &CGridLayout::EnsureVisible, -1, item); }
void CGrid::EnsureVisible(const CDataObject* object) { EnsureVisible(GetItem(object)); }
bool CGrid::IsInVisibleRect(CGridItem* item) { return m_pImpl->Ask(Impl::TSIsInVisibleRect, false, &Impl::IsInVisibleRect, CRowLocator(item)); }
bool CGrid::IsInVisibleRect(const CDataObject* object) { return IsInVisibleRect(GetItem(object)); }
bool CGrid::IsInVisibleRect(int row, ContextType context) { return m_pImpl->Ask(Impl::TSIsInVisibleRect, false, &Impl::IsInVisibleRect, CRowLocator(row, context)); }
CRect CGrid::GetContextVisibleRect(ContextType context) { return m_pImpl->Ask(Impl::TSGetContextVisibleRect, kEmptyRect, &CGridLayout::GetContextRect, context); }
CRect CGrid::GetContextVirtualRect(ContextType context) { return m_pImpl->Ask(Impl::TSGetContextVirtualRect, kEmptyRect, &CGridLayout::GetContextVirtualRect, context); }
CRect CGrid::GetLineVisibleRect(CGridItem* item) { return m_pImpl->Ask(Impl::TSGetLineVisibleRect, kEmptyRect, &CGridLayout::GetLineVisibleRect, item); }
CRect CGrid::GetLineVisibleRect(const CDataObject* object) { return GetLineVisibleRect(GetItem(object)); }
CRect CGrid::GetLineVirtualRect(CGridItem* item) { return m_pImpl->Ask(Impl::TSGetLineVirtualRect, kEmptyRect, &CGridLayout::GetLineVirtualRect, item); }
CRect CGrid::GetLineVirtualRect(const CDataObject* object) { return GetLineVirtualRect(GetItem(object)); }
CRect CGrid::GetCellVisibleRect(CGridItem* item, long fid) { return m_pImpl->Ask(Impl::TSGetCellVisibleRect, kEmptyRect, &CGridLayout::GetCellVisibleRect, item, fid); }
CRect CGrid::GetCellVisibleRect(const CDataObject* object, long fid) { return GetCellVisibleRect(GetItem(object), fid); }
CRect CGrid::GetCellVirtualRect(CGridItem* item, long fid) { return m_pImpl->Ask(Impl::TSGetCellVirtualRect, kEmptyRect, &CGridLayout::GetCellVirtualRect, item, fid); }
CRect CGrid::GetCellVirtualRect(const CDataObject* object, long fid) { return GetCellVirtualRect(GetItem(object), fid); }
int CGrid::GetItemHeight(CGridItem* item) const { return m_pImpl->Ask(Impl::TSGetItemHeight, 0, &CRowModel::GetItemHeight, item); }
void CGrid::SetItemHeight(CGridItem* item, int height) { m_pImpl->Tell(Impl::TSSetItemHeight, &Impl::SetItemHeight, item, height); }
void CGrid::ResetScroll() { m_pImpl->Tell(Impl::TSResetScroll, &CGridLayout::RecalcLayout); }
void CGrid::EnsureColumnVisible(long fid) { m_pImpl->Tell(Impl::TSEnsureColumnVisible, &CGridLayout::EnsureColumnVisible, fid); }
void CGrid::AllowDrawContextSeparator(bool allow) { m_pImpl->Tell(Impl::TSAllowDrawContextSeparator, &CGridLook::AllowDrawContextSeparator, allow); }
bool CGrid::CanDrawContextSeparator() const { return m_pImpl->Ask(Impl::TSCanDrawContextSeparator, false, &CGridLook::CanDrawContextSeparator); }
void CGrid::SetContextSeparatorHeight(int height) { m_pImpl->Tell(Impl::TSSetContextSeparatorHeight, &CGridLook::SetContextSeparatorHeight, height); }
int CGrid::GetContextSeparatorHeight() const { return m_pImpl->Ask(Impl::TSGetContextSeparatorHeight, 0, &CGridLook::GetContextSeparatorHeight); }

// --- the steps ----------------------------------------------------------------------------------------

bool Impl::IsInVisibleRect(const CRowLocator& locator)
{
    ContextType context = locator.context;
    int row = locator.row;
    if (locator.item ? !LocateShownRow(locator.item, context, row) : ResolveRow(locator) == nullptr)
        return false;
    return m_layout.IsInView(context, row);
}

// --- what the layout asks of the grid -----------------------------------------------------------------

CRect Impl::GetClientArea()
{
    CRect client(0, 0, 0, 0);
    if (GetWindow())
        m_life.grid->GetClientRect(&client);
    return client;
}

bool Impl::LocateShownRow(CGridItem* item, ContextType& context, int& row)
{
    CGridItem* resolved = ResolveRow(CRowLocator(item));
    const bool shown = resolved != nullptr && resolved->IsVisible();
    context = shown ? resolved->GetContext()->GetContextType() : NoContext;
    row = shown ? resolved->GetContext()->GetRow(resolved) : -1;
    return shown;
}

bool Impl::HasContentThatDoesNotScroll()
{
    return m_mouse->IsTracking() || m_exchange.IsDragOver() || m_look.HasPreparedBackground();
}

// --- the window's scroll messages ---------------------------------------------------------------------

void Impl::OnVScroll(UINT code, UINT)
{
    if (!GetWindow())
        return;
    m_editing.FocusEditControl(true);
    if (m_layout.ScrollVertically(code))
        m_tooltips.HideTooltips();
}

void Impl::OnHScroll(UINT code, UINT)
{
    if (!GetWindow())
        return;
    m_editing.FocusEditControl(true);
    if (m_layout.ScrollHorizontally(code))
        m_tooltips.HideTooltips();
}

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
    if (m_editing.GetEditInPlaceControl() != nullptr || !GetWindow())
        return FALSE;
    const int before = m_layout.GetFirstVisibleRow();
    if (!m_layout.ScrollByWheel(delta))
        return FALSE;
    // The scroll's paint may have destroyed the window (a painter of the host's destroyed the parent).
    if (!GetWindow())
        return TRUE;
    // The message's point is the cursor's, on the screen.
    m_life.grid->ScreenToClient(&point);
    m_mouse->FollowScrolledRows(before, m_layout.GetFirstVisibleRow(), point);
    return TRUE;
}

// --- row heights --------------------------------------------------------------------------------------

// The rows below move: the layout follows; the repaint is the caller's.
void Impl::SetItemHeight(CGridItem* item, int height)
{
    CGridItem* row = ResolveRow(CRowLocator(item));
    if (row == nullptr || height < 1 || height == row->GetHeight())
        return;
    row->SetHeight(height);
    m_layout.RecalcLayout();
}

}  // namespace Ostrel::GUI
