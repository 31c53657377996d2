/*
 * Decides when a grid's two tooltips show and hide from mouse, timer and paint events, with the
 * host interface answering questions and carrying out the effects. State is the current kind, one
 * shown flag per kind, a held flag and the last point of a real move. Hiding a shown window sets
 * held, which stops Show until the cursor moves 5 pixels. Moves ask for hover tracking that ends
 * in OnMouseHover, and Show takes down the other kind's window first.
 */
#include "Tooltip/TooltipTracking.h"

#include <cstdlib>

namespace Ostrel::GUI {

ITooltipTrackingHost::~ITooltipTrackingHost() {}

bool CTooltipTracking::IsShown(TooltipKind kind) const
{
    return kind == TooltipKindTooltip ? m_tooltipShown : kind == TooltipKindInPlace && m_inPlaceShown;
}

bool CTooltipTracking::HasMoved(CPoint point) const
{
    // Measured from the last recorded move, not the last event, so small steps add up: from (10,
    // 10), (14, 14) is no move but (15, 10) is.
    return std::abs(point.x - m_lastPoint.x) >= kMoveThreshold || std::abs(point.y - m_lastPoint.y) >= kMoveThreshold;
}

bool& CTooltipTracking::ShownFlag(TooltipKind kind)
{
    ASSERT(kind == TooltipKindTooltip || kind == TooltipKindInPlace);
    return kind == TooltipKindTooltip ? m_tooltipShown : m_inPlaceShown;
}

TooltipKind CTooltipTracking::OtherKind(TooltipKind kind)
{
    return kind == TooltipKindTooltip ? TooltipKindInPlace : TooltipKindTooltip;
}

void CTooltipTracking::OnMouseMove(ITooltipTrackingHost& host, CPoint point)
{
    // A captured mouse changes nothing, not even the last point.
    if (host.IsMouseCaptured())
        return;
    const bool moved = HasMoved(point);
    if (m_held && !moved)
        return;
    m_held = false;
    TooltipKind kind = NoTooltipKind;
    // The tooltip kind is tried first, so a cell that has both shows the tooltip.
    for (TooltipKind candidate : {TooltipKindTooltip, TooltipKindInPlace}) {
        if (host.IsEnabled(candidate) && host.HasTooltip(point, candidate)) {
            kind = candidate;
            break;
        }
    }
    if (kind == NoTooltipKind) {
        Hide(host);
    } else {
        m_currentKind = kind;
        if (host.GetSettings(kind).GetMode() == CTooltipSettings::ModeImmediate)
            Show(host, point, kind);
        else
            TrackDelayed(host, kind, moved);
    }
    // Recorded after the decisions, so TrackDelayed judged the move against the previous point.
    if (moved)
        m_lastPoint = point;
}

void CTooltipTracking::TrackDelayed(ITooltipTrackingHost& host, TooltipKind kind, bool moved)
{
    // A move while either window is up hides it and holds, so the next hover shows nothing until a
    // further 5-pixel move.
    if (ShownFlag(OtherKind(kind)) && moved)
        Hide(host);
    if (ShownFlag(kind)) {
        if (moved)
            Hide(host);
    } else {
        host.TrackMouse(TME_HOVER, static_cast<DWORD>(host.GetSettings(kind).GetDelay()));
    }
}

void CTooltipTracking::OnMouseHover(ITooltipTrackingHost& host, CPoint point)
{
    if (host.IsEnabled(TooltipKindTooltip) || host.IsEnabled(TooltipKindInPlace))
        Show(host, point, m_currentKind);
}

void CTooltipTracking::OnMouseLeave(ITooltipTrackingHost& host, bool cursorOverGrid)
{
    if ((host.IsEnabled(TooltipKindTooltip) || host.IsEnabled(TooltipKindInPlace)) && !cursorOverGrid)
        Hide(host);
}

void CTooltipTracking::OnHideTimer(ITooltipTrackingHost& host)
{
    Hide(host);
    host.KillHideTimer();
}

void CTooltipTracking::CheckShownCell(ITooltipTrackingHost& host)
{
    if ((m_tooltipShown || m_inPlaceShown) && !host.ShownCellStands(m_inPlaceShown))
        Hide(host);
}

void CTooltipTracking::Show(ITooltipTrackingHost& host, CPoint point, TooltipKind kind)
{
    if (kind == NoTooltipKind || m_held)
        return;
    // One kind shows at a time: the other kind's window, shown for the cell the cursor was over, goes
    // first (not held: this kind shows). Left up with its flag cleared, it would stay over that cell,
    // watched by nothing, whatever row comes to lie there. It goes before the cell is prepared, so that
    // whatever its window does cannot take that cell from under the showing.
    const TooltipKind other = OtherKind(kind);
    if (ShownFlag(other) && host.HasWindow(other)) {
        ShownFlag(other) = false;
        host.Desactivate(other);
    }
    switch (host.PrepareCell(point, kind)) {
    case ITooltipTrackingHost::NoCell:
    case ITooltipTrackingHost::ClickEditable:
        return;
    case ITooltipTrackingHost::NoTooltip:
        Hide(host);
        return;
    case ITooltipTrackingHost::Ready:
        break;
    }
    const CTooltipSettings& settings = host.GetSettings(kind);
    // Only a delayed tooltip with a positive disappear delay gets the hide timer; otherwise a
    // pending timer is killed.
    if (settings.GetMode() == CTooltipSettings::ModeDelayed && settings.GetDisappearDelay() > 0)
        host.SetHideTimer(static_cast<UINT>(settings.GetDisappearDelay()));
    else
        host.KillHideTimer();
    // Leave tracking is asked for and any pending hover cancelled, so that the shown window ends
    // through OnMouseLeave rather than another hover.
    host.TrackMouse(TME_LEAVE, 0);
    host.TrackMouse(TME_CANCEL | TME_HOVER, 0);
    // The flags change only when the window accepted; on refusal this kind's flag stays as it was.
    if (host.ActivatePrepared(kind)) {
        m_tooltipShown = kind == TooltipKindTooltip;
        m_inPlaceShown = kind == TooltipKindInPlace;
    }
}

void CTooltipTracking::Hide(ITooltipTrackingHost& host)
{
    if (m_tooltipShown && host.HasWindow(TooltipKindTooltip))
        HideKind(host, TooltipKindTooltip);
    if (m_inPlaceShown && host.HasWindow(TooltipKindInPlace))
        HideKind(host, TooltipKindInPlace);
}

void CTooltipTracking::HideKind(ITooltipTrackingHost& host, TooltipKind kind)
{
    ShownFlag(kind) = false;
    // Held only here, so Hide with nothing shown leaves the held flag alone.
    m_held = true;
    host.TrackMouse(TME_CANCEL | TME_LEAVE, 0);
    host.Desactivate(kind);
}

}  // namespace Ostrel::GUI
