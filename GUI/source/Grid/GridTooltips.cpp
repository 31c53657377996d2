// The tooltip objects and settings of the grid: the public methods and the steps. Tracking the mouse,
// showing and hiding the tooltips come with the tooltips, and until then hiding has nothing to do.
#include "GridImpl.h"

#include <Ostrel/GUI/Tooltip.h>
#include <Ostrel/GUI/TooltipCtrl.h>

#include <utility>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

namespace {

// Plugs a tooltip window in: the same window changes nothing; otherwise the previous one leaves the
// grid and the new one is attached to it. Answers the previous one.
ITooltipCtrl* Replace(ITooltipCtrl*& member, ITooltipCtrl* window, CGrid& grid)
{
    ITooltipCtrl* previous = member;
    if (window == previous)
        return previous;
    member = window;
    if (previous)
        previous->Detach();
    if (window)
        window->Attach(grid);
    return previous;
}

}  // namespace

// --- the public methods -------------------------------------------------------------------------------

void CGrid::EnableTooltip(bool enable) { m_pImpl->Tell(Impl::TSEnableTooltip, &Impl::EnableTooltip, enable); }
bool CGrid::IsTooltipEnabled() const { return m_pImpl->Ask(Impl::TSIsTooltipEnabled, false, &Impl::IsTooltipEnabled); }
const ITooltip* CGrid::GetTooltip() const { return m_pImpl->Ask(Impl::TSGetTooltip, nullptr, &Impl::GetTooltip); }
ITooltip* CGrid::SetTooltip(ITooltip* tooltip) { return m_pImpl->Ask(Impl::TSSetTooltip, nullptr, &Impl::SetTooltip, tooltip); }
const ITooltipCtrl* CGrid::GetTooltipCtrl() { return m_pImpl->Ask(Impl::TSGetTooltipCtrl, nullptr, &Impl::GetTooltipCtrl); }
ITooltipCtrl* CGrid::SetTooltipCtrl(ITooltipCtrl* tooltipCtrl) { return m_pImpl->Ask(Impl::TSSetTooltipCtrl, nullptr, &Impl::SetTooltipCtrl, tooltipCtrl); }
const CTooltipSettings& CGrid::GetTooltipSettings() const { return m_pImpl->Reach(Impl::TSGetTooltipSettings, &Impl::GetTooltipSettings); }
CTooltipSettings& CGrid::GetTooltipSettings() { return m_pImpl->Reach(Impl::TSGetTooltipSettings, &Impl::GetTooltipSettings); }
void CGrid::SetTooltipSettings(const CTooltipSettings& settings) { m_pImpl->Tell(Impl::TSSetTooltipSettings, &Impl::SetTooltipSettings, settings); }
void CGrid::EnableInPlaceTooltip(bool enable) { m_pImpl->Tell(Impl::TSEnableInPlaceTooltip, &Impl::EnableInPlaceTooltip, enable); }
bool CGrid::IsInPlaceTooltipEnabled() const { return m_pImpl->Ask(Impl::TSIsInPlaceTooltipEnabled, false, &Impl::IsInPlaceTooltipEnabled); }
CTooltipSettings& CGrid::GetInPlaceTooltipSettings() { return m_pImpl->Reach(Impl::TSGetInPlaceTooltipSettings, &Impl::GetInPlaceTooltipSettings); }
void CGrid::SetInPlaceTooltipSettings(const CTooltipSettings& settings) { m_pImpl->Tell(Impl::TSSetInPlaceTooltipSettings, &Impl::SetInPlaceTooltipSettings, settings); }
const ITooltipCtrl* CGrid::GetInPlaceTooltipCtrl() const { return m_pImpl->Ask(Impl::TSGetInPlaceTooltipCtrl, nullptr, &Impl::GetInPlaceTooltipCtrl); }
ITooltipCtrl* CGrid::SetInPlaceTooltipCtrl(ITooltipCtrl* tooltipCtrl) { return m_pImpl->Ask(Impl::TSSetInPlaceTooltipCtrl, nullptr, &Impl::SetInPlaceTooltipCtrl, tooltipCtrl); }

// --- the steps ----------------------------------------------------------------------------------------

void Impl::EnableTooltip(bool enable) { m_tooltips.enabled = enable; }
bool Impl::IsTooltipEnabled() { return m_tooltips.enabled; }
ITooltip* Impl::GetTooltip() { return m_tooltips.textProvider; }

ITooltip* Impl::SetTooltip(ITooltip* tooltip) { return std::exchange(m_tooltips.textProvider, tooltip); }

ITooltipCtrl* Impl::GetTooltipCtrl() { return m_tooltips.window; }
ITooltipCtrl* Impl::SetTooltipCtrl(ITooltipCtrl* tooltipCtrl) { return Replace(m_tooltips.window, tooltipCtrl, *m_life.grid); }
CTooltipSettings& Impl::GetTooltipSettings() { return m_tooltips.settings; }
void Impl::SetTooltipSettings(const CTooltipSettings& settings) { m_tooltips.settings = settings; }
void Impl::EnableInPlaceTooltip(bool enable) { m_tooltips.inPlaceEnabled = enable; }
bool Impl::IsInPlaceTooltipEnabled() { return m_tooltips.inPlaceEnabled; }
CTooltipSettings& Impl::GetInPlaceTooltipSettings() { return m_tooltips.inPlaceSettings; }
void Impl::SetInPlaceTooltipSettings(const CTooltipSettings& settings) { m_tooltips.inPlaceSettings = settings; }
ITooltipCtrl* Impl::GetInPlaceTooltipCtrl() { return m_tooltips.inPlaceWindow; }

ITooltipCtrl* Impl::SetInPlaceTooltipCtrl(ITooltipCtrl* tooltipCtrl)
{
    return Replace(m_tooltips.inPlaceWindow, tooltipCtrl, *m_life.grid);
}

void Impl::HideTooltips() {}

}  // namespace Ostrel::GUI
