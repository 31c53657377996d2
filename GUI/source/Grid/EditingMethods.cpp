// Editing in place and embedded controls: the public methods. Each names a member of editing in the
// grid (Edit/GridEditing.h), which runs on the grid's thread.
#include "GridImpl.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

CEmbeddedControlAdapter* CGrid::AttachControl(CWnd* control, CGridItem* row, long fid, const CEmbeddedControlParams& params) { return m_pImpl->Ask(Impl::TSAttachControl, nullptr, &CGridEditing::AttachControl, control, row, fid, params); }
bool CGrid::HasControl(CGridItem* row, long fid) const { return m_pImpl->Ask(Impl::TSHasControl, false, &CGridEditing::HasControl, row, fid); }
bool CGrid::HasControl(int row, ContextType context, long fid) const { return m_pImpl->Ask(Impl::TSHasControl, false, &CGridEditing::HasControlAt, row, context, fid); }
IEditInPlace* CGrid::SetEditInPlace(IEditInPlace* editInPlace) { return m_pImpl->Ask(Impl::TSSetEditInPlace, nullptr, &CGridEditing::SetEditInPlace, editInPlace); }
IEditInPlace* CGrid::GetEditInPlace() const { return m_pImpl->Ask(Impl::TSGetEditInPlace, nullptr, &CGridEditing::GetEditInPlace); }
bool CGrid::CanStartEditInPlace(CGridItem* row, long fid, IEditInPlace::StartReason reason) const { return m_pImpl->Ask(Impl::TSCanStartEditInPlace, false, &CGridEditing::CanStartEditInPlace, row, fid, reason); }
bool CGrid::StartEditInPlace(CGridItem* row, long fid, IEditInPlace::StartReason reason) { return m_pImpl->Ask(Impl::TSStartEditInPlace, false, &CGridEditing::StartEditInPlace, row, fid, reason); }
bool CGrid::StopEditInPlace(IEditInPlace::StopReason reason, bool async) { return async ? m_pImpl->Defer(Impl::TSStopEditInPlace, &CGridEditing::StopEditInPlace, reason) : m_pImpl->Ask(Impl::TSStopEditInPlace, false, &CGridEditing::StopEditInPlace, reason); }
CWnd* CGrid::GetEditInPlaceControl() const { return m_pImpl->Ask(Impl::TSGetEditInPlaceControl, nullptr, &CGridEditing::GetEditInPlaceControl); }
const CEditInPlaceSettings& CGrid::GetEditInPlaceSettings() const { return m_pImpl->Reach(Impl::TSGetEditInPlaceSettings, &CGridEditing::GetEditInPlaceSettings); }
CEditInPlaceSettings& CGrid::GetEditInPlaceSettings() { return m_pImpl->Reach(Impl::TSGetEditInPlaceSettings, &CGridEditing::GetEditInPlaceSettings); }
void CGrid::SetEditInPlaceSettings(const CEditInPlaceSettings& settings) { m_pImpl->Tell(Impl::TSSetEditInPlaceSettings, &CGridEditing::SetEditInPlaceSettings, settings); }

// The value editors call the second form while their edit ends, after the grid has already taken the
// adapter away: the cell has none then, and the call does nothing.
bool CGrid::DetachControl(CWnd* control) { return m_pImpl->Ask(Impl::TSDetachControl, false, &CGridEditing::DetachControlWindow, control); }
bool CGrid::DetachControl(CGridItem* row, long fid, bool destroy) { return m_pImpl->Ask(Impl::TSDetachControl, false, &CGridEditing::DetachControl, row, fid, destroy); }

}  // namespace Ostrel::GUI
