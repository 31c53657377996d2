// Editing in place and embedded controls: the public methods and the steps. The editing protocol, the
// settings and the cells' controls are kept here; starting, stopping and carrying an edit and
// attaching controls come with editing in place, and until then those steps answer their empty
// results.
#include "GridImpl.h"

#include <Ostrel/GUI/GridItem.h>

#include <utility>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

// --- the public methods -------------------------------------------------------------------------------

CEmbeddedControlAdapter* CGrid::AttachControl(CWnd* control, CGridItem* row, long fid, const CEmbeddedControlParams& params) { return m_pImpl->Ask(Impl::TSAttachControl, nullptr, &Impl::AttachControl, control, row, fid, params); }
bool CGrid::HasControl(CGridItem* row, long fid) const { return m_pImpl->Ask(Impl::TSHasControl, false, &Impl::HasControl, CRowLocator(row), fid); }
bool CGrid::HasControl(int row, ContextType context, long fid) const { return m_pImpl->Ask(Impl::TSHasControl, false, &Impl::HasControl, CRowLocator(row, context), fid); }
IEditInPlace* CGrid::SetEditInPlace(IEditInPlace* editInPlace) { return m_pImpl->Ask(Impl::TSSetEditInPlace, nullptr, &Impl::SetEditInPlace, editInPlace); }
IEditInPlace* CGrid::GetEditInPlace() const { return m_pImpl->Ask(Impl::TSGetEditInPlace, nullptr, &Impl::GetEditInPlace); }
bool CGrid::CanStartEditInPlace(CGridItem* row, long fid, IEditInPlace::StartReason reason) const { return m_pImpl->Ask(Impl::TSCanStartEditInPlace, false, &Impl::CanStartEditInPlace, row, fid, reason); }
bool CGrid::StartEditInPlace(CGridItem* row, long fid, IEditInPlace::StartReason reason) { return m_pImpl->Ask(Impl::TSStartEditInPlace, false, &Impl::StartEditInPlace, row, fid, reason); }
bool CGrid::StopEditInPlace(IEditInPlace::StopReason reason, bool async) { return async ? m_pImpl->Defer(Impl::TSStopEditInPlace, &Impl::StopEditInPlace, reason) : m_pImpl->Ask(Impl::TSStopEditInPlace, false, &Impl::StopEditInPlace, reason); }
CWnd* CGrid::GetEditInPlaceControl() const { return m_pImpl->Ask(Impl::TSGetEditInPlaceControl, nullptr, &Impl::GetEditInPlaceControl); }
const CEditInPlaceSettings& CGrid::GetEditInPlaceSettings() const { return m_pImpl->Reach(Impl::TSGetEditInPlaceSettings, &Impl::GetEditInPlaceSettings); }
CEditInPlaceSettings& CGrid::GetEditInPlaceSettings() { return m_pImpl->Reach(Impl::TSGetEditInPlaceSettings, &Impl::GetEditInPlaceSettings); }
void CGrid::SetEditInPlaceSettings(const CEditInPlaceSettings& settings) { m_pImpl->Tell(Impl::TSSetEditInPlaceSettings, &Impl::SetEditInPlaceSettings, settings); }

// Controls leave their cells when their editing stops, not on the host's request.
bool CGrid::DetachControl(CWnd*) { return false; }
bool CGrid::DetachControl(CGridItem*, long, bool) { return false; }

// --- the steps ----------------------------------------------------------------------------------------

bool Impl::HasControl(const CRowLocator& locator, long fid)
{
    CGridItem* item = ResolveRow(locator);
    return item != nullptr && item->HasControl(fid);
}

IEditInPlace* Impl::SetEditInPlace(IEditInPlace* editInPlace) { return std::exchange(m_editing.editInPlace, editInPlace); }

IEditInPlace* Impl::GetEditInPlace() { return m_editing.editInPlace; }
CEditInPlaceSettings& Impl::GetEditInPlaceSettings() { return m_editing.settings; }

void Impl::SetEditInPlaceSettings(const CEditInPlaceSettings& settings)
{
    m_editing.settings = settings;
    Repaint();
}

CEmbeddedControlAdapter* Impl::AttachControl(CWnd*, CGridItem*, long, const CEmbeddedControlParams&) { return nullptr; }
bool Impl::CanStartEditInPlace(CGridItem*, long, IEditInPlace::StartReason) { return false; }
bool Impl::StartEditInPlace(CGridItem*, long, IEditInPlace::StartReason) { return false; }
bool Impl::StopEditInPlace(IEditInPlace::StopReason) { return false; }
void Impl::DeferredStopEditInPlace(CGridItem*, long, IEditInPlace::StopReason) {}
CWnd* Impl::GetEditInPlaceControl() { return nullptr; }
void Impl::OnCommand(WPARAM, LPARAM) {}

}  // namespace Ostrel::GUI
