// The header: the public methods, which name the header binding's members (Header/HeaderBinding.h)
// where they only reach it, and the grid as the header's listener. What the header binding asks of the
// grid is its host's (GridHeaderHost.cpp).
//
// A header notice arrives on the thread that changed the header, is carried to the grid's thread and
// waited for there, and the binding handles it (CHeaderBinding::HandleHeaderNotice).
#include "GridImpl.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;
using Binding = CHeaderBinding;

// --- the public methods -------------------------------------------------------------------------------

CHeader* CGrid::SetHeader(CHeader* header) { return m_pImpl->Ask(Impl::TSSetHeader, nullptr, &Binding::SetHeader, header); }
CHeader* CGrid::GetHeader() { return m_pImpl->Ask(Impl::TSGetHeader, nullptr, &Binding::GetHeader); }
const CHeader* CGrid::GetHeader() const { return m_pImpl->Ask(Impl::TSGetHeader, nullptr, &Binding::GetHeader); }
void CGrid::ShowHeader() { m_pImpl->Tell(Impl::TSShowHeader, &Binding::ShowHeader, true); }
void CGrid::HideHeader() { m_pImpl->Tell(Impl::TSShowHeader, &Binding::ShowHeader, false); }
bool CGrid::IsHeaderVisible() const { return m_pImpl->Ask(Impl::TSIsHeaderVisible, false, &Binding::IsHeaderVisible); }
void CGrid::ShowHeaderDialog() { m_pImpl->Tell(Impl::TSShowHeaderDialog, &Binding::ShowHeaderDialog); }
const CColumn* CGrid::GetColumn(CPoint point) const { return m_pImpl->Ask(Impl::TSGetColumn, nullptr, &Binding::GetColumn, point); }
const CColumn* CGrid::GetNavigationColumn() const { return m_pImpl->Ask(Impl::TSGetNavigationColumn, nullptr, &Binding::GetNavigationColumn); }
const CColumn* CGrid::GetHierarchicalColumn() const { return m_pImpl->Ask(Impl::TSGetHierarchicalColumn, nullptr, &Binding::GetHierarchicalColumn); }
void CGrid::AdjustColumnByFid(long fid) { m_pImpl->Tell(Impl::TSAdjustColumnByFid, &Binding::AdjustColumnByFid, fid); }
void CGrid::AdjustColumnByIndex(int visibleIndex) { m_pImpl->Tell(Impl::TSAdjustColumnByIndex, &Binding::AdjustColumnByIndex, visibleIndex); }
void CGrid::AdjustAllColumns() { m_pImpl->Tell(Impl::TSAdjustAllColumns, &Binding::AdjustAllColumns); }
ICustomDraw* CGrid::SetCustomDraw(ICustomDraw* customDraw) { return m_pImpl->Ask(Impl::TSSetCustomDraw, nullptr, &Binding::SetCustomDraw, customDraw); }
ICustomDraw* CGrid::GetCustomDraw() const { return m_pImpl->Ask(Impl::TSGetCustomDraw, nullptr, &Binding::GetCustomDraw); }

// --- the steps ----------------------------------------------------------------------------------------

// Arrives on the thread that changed the header, with no header lock held, and is handled on the
// grid's thread while that thread waits; without a window it is lost (the grid catches up when the
// header is set again or the window is laid out).
void Impl::OnHeaderNotify(CHeader*, CColumn* column, int type)
{
    Tell(TSHeaderNotice, &CHeaderBinding::HandleHeaderNotice, column, type);
}

}  // namespace Ostrel::GUI
