// Layout and scrolling: the public methods and the steps. The context separator's flag and height are
// kept here; the layout itself (row areas, scroll bars, visible rows, ensure-visible, the scroll
// messages and the wheel) comes with the grid's layout, and until then those steps answer their empty
// results.
#include "GridImpl.h"

#include <Ostrel/GUI/GridItem.h>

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

int CGrid::GetFirstVisibleRow() const { return m_pImpl->Ask(Impl::TSGetFirstVisibleRow, -1, &Impl::GetFirstVisibleRow); }
void CGrid::SetFirstVisibleRow(int row) { m_pImpl->Tell(Impl::TSSetFirstVisibleRow, static_cast<void (Impl::*)(int)>(&Impl::SetFirstVisibleRow), row); }
void CGrid::SetFirstVisibleItem(CGridItem* item) { m_pImpl->Tell(Impl::TSSetFirstVisibleItem, &Impl::SetFirstVisibleItem, item); }
void CGrid::SetFirstVisibleItem(const CDataObject* object) { SetFirstVisibleItem(GetItem(object)); }
int CGrid::GetLastVisibleRow(ContextType context) const { return m_pImpl->Ask(Impl::TSGetLastVisibleRow, -1, &Impl::GetLastVisibleRow, context); }
int CGrid::GetLinesPerPage(bool downwards) const { return m_pImpl->Ask(Impl::TSGetLinesPerPage, 0, &Impl::GetLinesPerPage, downwards); }
void CGrid::EnsureVisible(int row) { m_pImpl->Tell(Impl::TSEnsureVisible, &Impl::EnsureVisible, row, static_cast<CGridItem*>(nullptr)); }
void CGrid::EnsureVisible(CGridItem* item) { m_pImpl->Tell(Impl::TSEnsureVisible, &Impl::EnsureVisible, -1, item); }
void CGrid::EnsureVisible(const CDataObject* object) { EnsureVisible(GetItem(object)); }
bool CGrid::IsInVisibleRect(CGridItem* item) { return m_pImpl->Ask(Impl::TSIsInVisibleRect, false, &Impl::IsInVisibleRect, CRowLocator(item)); }
bool CGrid::IsInVisibleRect(const CDataObject* object) { return IsInVisibleRect(GetItem(object)); }
bool CGrid::IsInVisibleRect(int row, ContextType context) { return m_pImpl->Ask(Impl::TSIsInVisibleRect, false, &Impl::IsInVisibleRect, CRowLocator(row, context)); }
CRect CGrid::GetContextVisibleRect(ContextType context) { return m_pImpl->Ask(Impl::TSGetContextVisibleRect, kEmptyRect, &Impl::GetContextVisibleRect, context); }
CRect CGrid::GetContextVirtualRect(ContextType context) { return m_pImpl->Ask(Impl::TSGetContextVirtualRect, kEmptyRect, &Impl::GetContextVirtualRect, context); }
CRect CGrid::GetLineVisibleRect(CGridItem* item) { return m_pImpl->Ask(Impl::TSGetLineVisibleRect, kEmptyRect, &Impl::GetLineVisibleRect, item); }
CRect CGrid::GetLineVisibleRect(const CDataObject* object) { return GetLineVisibleRect(GetItem(object)); }
CRect CGrid::GetLineVirtualRect(CGridItem* item) { return m_pImpl->Ask(Impl::TSGetLineVirtualRect, kEmptyRect, &Impl::GetLineVirtualRect, item); }
CRect CGrid::GetLineVirtualRect(const CDataObject* object) { return GetLineVirtualRect(GetItem(object)); }
CRect CGrid::GetCellVisibleRect(CGridItem* item, long fid) { return m_pImpl->Ask(Impl::TSGetCellVisibleRect, kEmptyRect, &Impl::GetCellVisibleRect, item, fid); }
CRect CGrid::GetCellVisibleRect(const CDataObject* object, long fid) { return GetCellVisibleRect(GetItem(object), fid); }
CRect CGrid::GetCellVirtualRect(CGridItem* item, long fid) { return m_pImpl->Ask(Impl::TSGetCellVirtualRect, kEmptyRect, &Impl::GetCellVirtualRect, item, fid); }
CRect CGrid::GetCellVirtualRect(const CDataObject* object, long fid) { return GetCellVirtualRect(GetItem(object), fid); }
int CGrid::GetItemHeight(CGridItem* item) const { return m_pImpl->Ask(Impl::TSGetItemHeight, 0, &Impl::GetItemHeight, item); }
void CGrid::SetItemHeight(CGridItem* item, int height) { m_pImpl->Tell(Impl::TSSetItemHeight, &Impl::SetItemHeight, item, height); }
void CGrid::ResetScroll() { m_pImpl->Tell(Impl::TSResetScroll, &Impl::ResetScroll); }
void CGrid::EnsureColumnVisible(long fid) { m_pImpl->Tell(Impl::TSEnsureColumnVisible, &Impl::EnsureColumnVisible, fid); }
void CGrid::AllowDrawContextSeparator(bool allow) { m_pImpl->Tell(Impl::TSAllowDrawContextSeparator, &Impl::AllowDrawContextSeparator, allow); }
bool CGrid::CanDrawContextSeparator() const { return m_pImpl->Ask(Impl::TSCanDrawContextSeparator, false, &Impl::CanDrawContextSeparator); }
void CGrid::SetContextSeparatorHeight(int height) { m_pImpl->Tell(Impl::TSSetContextSeparatorHeight, &Impl::SetContextSeparatorHeight, height); }
int CGrid::GetContextSeparatorHeight() const { return m_pImpl->Ask(Impl::TSGetContextSeparatorHeight, 0, &Impl::GetContextSeparatorHeight); }

// --- the steps ----------------------------------------------------------------------------------------

void Impl::AllowDrawContextSeparator(bool allow) { RepaintOnChange(m_paint.drawContextSeparator, allow); }

bool Impl::CanDrawContextSeparator() { return m_paint.drawContextSeparator; }

void Impl::SetContextSeparatorHeight(int height) { RepaintOnChange(m_paint.contextSeparatorHeight, height); }

int Impl::GetContextSeparatorHeight() { return m_paint.contextSeparatorHeight; }

// The posted relayout: one handling per post.
void Impl::Relayout()
{
    if (m_layout.pendingRelayouts > 0)
        --m_layout.pendingRelayouts;
}

CRect Impl::GetContextVisibleRect(ContextType) { return kEmptyRect; }
CRect Impl::GetContextVirtualRect(ContextType) { return kEmptyRect; }
CRect Impl::GetLineVisibleRect(CGridItem*) { return kEmptyRect; }
CRect Impl::GetLineVirtualRect(CGridItem*) { return kEmptyRect; }
CRect Impl::GetCellVisibleRect(CGridItem*, long) { return kEmptyRect; }
CRect Impl::GetCellVirtualRect(CGridItem*, long) { return kEmptyRect; }
int Impl::GetLinesPerPage(bool) { return 0; }
int Impl::GetItemHeight(CGridItem*) { return 0; }
void Impl::SetItemHeight(CGridItem*, int) {}
void Impl::ResetScroll() {}
int Impl::GetFirstVisibleRow() { return m_layout.firstVisibleRow; }
int Impl::GetLastVisibleRow(ContextType) { return -1; }
void Impl::EnsureVisible(int, CGridItem*) {}
bool Impl::IsInVisibleRect(const CRowLocator&) { return false; }
void Impl::SetFirstVisibleRow(int) {}

// Without scroll only the member changes (the row list is being changed); the scrolling itself comes
// with the layout, until then the window is repainted.
void Impl::SetFirstVisibleRow(int row, bool scroll)
{
    const int count = static_cast<int>(GetRowCount(ScrollableContext));
    if (row == m_layout.firstVisibleRow || GetWindow() == NULL || (row < 0 && count > 0) || row >= count)
        return;
    m_layout.firstVisibleRow = row;
    if (scroll)
        Repaint();
}
void Impl::SetFirstVisibleItem(CGridItem*) {}
void Impl::EnsureColumnVisible(long) {}
void Impl::OnSize(UINT, int, int) {}
void Impl::OnHScroll(UINT, UINT) {}
void Impl::OnVScroll(UINT, UINT) {}
BOOL Impl::OnMouseWheel(UINT, short, CPoint) { return FALSE; }

}  // namespace Ostrel::GUI
