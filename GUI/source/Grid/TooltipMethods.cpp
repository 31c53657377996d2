// The tooltips: the public methods, which name the tooltips' members (Tooltip/CellTooltips.h). What
// the tooltips ask of the grid is their host's (GridTooltipHost.cpp).
#include "GridImpl.h"

#ifdef _DEBUG
// Debug builds swap new for MFC's DEBUG_NEW, so leaks from this file are reported with file and
// line.
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;
using Tips = CCellTooltips;

// Each method forwards through m_pImpl to the CCellTooltips member it names, tagged with its own
// TS constant; the pointer getters and setters below hand Ask nullptr as their default.
void CGrid::EnableTooltip(bool enable) { m_pImpl->Tell(Impl::TSEnableTooltip, &Tips::EnableTooltip, enable); }
bool CGrid::IsTooltipEnabled() const { return m_pImpl->Ask(Impl::TSIsTooltipEnabled, false, &Tips::IsTooltipEnabled); }
const ITooltip* CGrid::GetTooltip() const { return m_pImpl->Ask(Impl::TSGetTooltip, nullptr, &Tips::GetTooltip); }
ITooltip* CGrid::SetTooltip(ITooltip* tooltip) { return m_pImpl->Ask(Impl::TSSetTooltip, nullptr, &Tips::SetTooltip, tooltip); }
const ITooltipCtrl* CGrid::GetTooltipCtrl() { return m_pImpl->Ask(Impl::TSGetTooltipCtrl, nullptr, &Tips::GetTooltipCtrl); }
ITooltipCtrl* CGrid::SetTooltipCtrl(ITooltipCtrl* tooltipCtrl) { return m_pImpl->Ask(Impl::TSSetTooltipCtrl, nullptr, &Tips::SetTooltipCtrl, tooltipCtrl); }
// Reach gets no default value: the result is a reference, so it has to come from the tooltips
// themselves rather than from a fallback.
const CTooltipSettings& CGrid::GetTooltipSettings() const { return m_pImpl->Reach(Impl::TSGetTooltipSettings, &Tips::GetTooltipSettings); }
// This non-const overload hands out a mutable reference, so callers can change the settings in
// place without going through SetTooltipSettings.
CTooltipSettings& CGrid::GetTooltipSettings() { return m_pImpl->Reach(Impl::TSGetTooltipSettings, &Tips::GetTooltipSettings); }
void CGrid::SetTooltipSettings(const CTooltipSettings& settings) { m_pImpl->Tell(Impl::TSSetTooltipSettings, &Tips::SetTooltipSettings, settings); }
void CGrid::EnableInPlaceTooltip(bool enable) { m_pImpl->Tell(Impl::TSEnableInPlaceTooltip, &Tips::EnableInPlaceTooltip, enable); }
bool CGrid::IsInPlaceTooltipEnabled() const { return m_pImpl->Ask(Impl::TSIsInPlaceTooltipEnabled, false, &Tips::IsInPlaceTooltipEnabled); }
// The in-place settings have only this non-const getter, which yields a mutable reference in the
// same way.
CTooltipSettings& CGrid::GetInPlaceTooltipSettings() { return m_pImpl->Reach(Impl::TSGetInPlaceTooltipSettings, &Tips::GetInPlaceTooltipSettings); }
void CGrid::SetInPlaceTooltipSettings(const CTooltipSettings& settings) { m_pImpl->Tell(Impl::TSSetInPlaceTooltipSettings, &Tips::SetInPlaceTooltipSettings, settings); }
const ITooltipCtrl* CGrid::GetInPlaceTooltipCtrl() const { return m_pImpl->Ask(Impl::TSGetInPlaceTooltipCtrl, nullptr, &Tips::GetInPlaceTooltipCtrl); }
ITooltipCtrl* CGrid::SetInPlaceTooltipCtrl(ITooltipCtrl* tooltipCtrl) { return m_pImpl->Ask(Impl::TSSetInPlaceTooltipCtrl, nullptr, &Tips::SetInPlaceTooltipCtrl, tooltipCtrl); }

}  // namespace Ostrel::GUI
