#include "Tooltip/CellTooltips.h"

#include "Support/PluginRelease.h"
#include "Tooltip/CellTooltipHost.h"
#include "Paint/CellWatch.h"
#include "Tooltip/TooltipDefaults.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/Tooltip.h>
#include <Ostrel/GUI/TooltipCtrl.h>

#include <memory>
#include <utility>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

// The tooltips as the tracking sees them, for one message: the switches, settings and windows are
// the tooltips' own, the cell and the window's mouse the grid's. It keeps the cell it prepared for
// the window to show until the message is handled.
class CCellTooltips::CTrackingHost final : public ITooltipTrackingHost
{
public:
    explicit CTrackingHost(CCellTooltips& tooltips)
        : m_tooltips(tooltips), m_host(tooltips.m_host), m_view(tooltips.m_view)
    {
    }

    bool IsEnabled(TooltipKind kind) override
    {
        return kind == TooltipKindTooltip ? m_tooltips.m_enabled : m_tooltips.m_inPlaceEnabled;
    }
    const CTooltipSettings& GetSettings(TooltipKind kind) override
    {
        return kind == TooltipKindTooltip ? m_tooltips.m_settings.tooltip : m_tooltips.m_settings.inPlace;
    }
    bool HasWindow(TooltipKind kind) override { return m_tooltips.Window(kind) != nullptr; }
    bool IsMouseCaptured() override { return m_host.IsMouseCaptured(); }

    bool HasTooltip(CPoint point, TooltipKind kind) override
    {
        return BuildCell(point, kind) && m_provider->CanShow(m_view.GetGrid(), *m_cell);
    }

    // The text provider and the editing protocol asked here are the host's: after each the cell is
    // made again, and it must be the same cell, still there (CellWatch.h); else nothing is shown.
    CellCheck PrepareCell(CPoint point, TooltipKind kind) override
    {
        if (!BuildCell(point, kind))
            return NoCell;
        CGridItem* const item = m_line->GetItem();
        const long fid = m_cell->GetColumn()->GetFid();
        {
            const CCellWatch watch(item, m_cell->GetColumn());
            if (!m_provider->CanShow(m_view.GetGrid(), *m_cell))
                return NoTooltip;
            if (!watch.Stands(m_view.GetGrid().GetHeader()) || !BuildSameCell(point, kind, item, fid))
                return NoCell;
        }
        if (kind == TooltipKindInPlace) {
            const CCellWatch watch(item, m_cell->GetColumn());
            if (m_host.IsClickEditable(item, fid))
                return ClickEditable;
            if (!watch.Stands(m_view.GetGrid().GetHeader()) || !BuildSameCell(point, kind, item, fid))
                return NoCell;
        }
        return Ready;
    }

    // The cell is remembered as it is before the window (the host's, maybe) takes its text: a row that
    // goes meanwhile is let go of, and a row moved meanwhile lies elsewhere than remembered, so that the
    // next look at the shown cell hides the tooltip in both cases.
    bool ActivatePrepared(TooltipKind kind) override
    {
        ASSERT(m_cell != nullptr);
        if (m_cell == nullptr)
            return false;
        CGridItem* const row = m_line->GetItem();
        const long fid = m_cell->GetColumn()->GetFid();
        CShownCell shown{row, fid, m_host.GetCellPlace(row, fid), m_point,
                         kind == TooltipKindInPlace ? m_cell->GetFormattedStlString() : Common::StlString()};
        const CCellWatch watch(row, m_cell->GetColumn());
        if (!m_tooltips.Window(kind)->Activate(m_view.GetGrid(), *m_cell))
            return false;
        shown.row = watch.LiveRow();
        m_tooltips.m_shown = std::move(shown);
        return true;
    }

    // Only the text needs the cell built again, at the point it was shown for: a row that lies where it
    // lay, in a view that did not scroll, is the row under that point.
    bool ShownCellStands(bool sameText) override
    {
        const CShownCell& shown = m_tooltips.m_shown;
        if (shown.row == nullptr || m_host.GetCellPlace(shown.row, shown.fid) != shown.place)
            return false;
        return !sameText || (BuildSameCell(shown.point, TooltipKindInPlace, shown.row, shown.fid) &&
                             m_cell->GetFormattedStlString() == shown.text);
    }

    void Desactivate(TooltipKind kind) override
    {
        m_tooltips.m_shown = CShownCell();
        m_tooltips.Window(kind)->Desactivate();
    }
    void TrackMouse(DWORD flags, DWORD hoverTime) override { m_host.TrackMouse(flags, hoverTime); }
    void SetHideTimer(UINT elapse) override { m_host.SetHideTimer(elapse); }
    void KillHideTimer() override { m_host.KillHideTimer(); }

private:
    bool BuildCell(CPoint point, TooltipKind kind)
    {
        m_cell.reset();
        m_line.reset();
        m_point = point;
        ITooltipCtrl* window = m_tooltips.Window(kind);
        if (window == nullptr || !m_host.MakeCell(point, m_line, m_cell))
            return false;
        const ITooltip* provider = kind == TooltipKindTooltip ? m_tooltips.m_textProvider : nullptr;
        m_provider = provider != nullptr ? provider : &window->GetDefaultToolip();
        return true;
    }

    // The cell under the point is the row's (alive: the caller watched it) cell of the field id.
    bool BuildSameCell(CPoint point, TooltipKind kind, const CGridItem* item, long fid)
    {
        return BuildCell(point, kind) && m_line->GetItem() == item && m_cell->GetColumn()->GetFid() == fid;
    }

    CCellTooltips& m_tooltips;
    ICellTooltipHost& m_host;
    IGridView& m_view;
    std::unique_ptr<CGridLine> m_line;   // the cell refers to it
    std::unique_ptr<CGridCell> m_cell;
    CPoint m_point{0, 0};   // where the cell was built
    const ITooltip* m_provider = nullptr;
};

CCellTooltips::CSettings::CSettings() { inPlace.SetDelay(500); }

CCellTooltips::CCellTooltips(ICellTooltipHost& host, IGridView& view) : m_host(host), m_view(view) {}

ITooltip* CCellTooltips::SetTooltip(ITooltip* tooltip) { return std::exchange(m_textProvider, tooltip); }

ITooltipCtrl* CCellTooltips::Replace(ITooltipCtrl*& member, ITooltipCtrl* window)
{
    ITooltipCtrl* previous = member;
    if (window == previous)
        return previous;
    member = window;
    if (previous)
        previous->Detach();
    if (window)
        window->Attach(m_view.GetGrid());
    return previous;
}

ITooltipCtrl* CCellTooltips::SetTooltipCtrl(ITooltipCtrl* tooltipCtrl) { return Replace(m_window, tooltipCtrl); }
ITooltipCtrl* CCellTooltips::SetInPlaceTooltipCtrl(ITooltipCtrl* tooltipCtrl) { return Replace(m_inPlaceWindow, tooltipCtrl); }

void CCellTooltips::OnWindowCreated()
{
    if (!m_inPlaceWindow)
        m_inPlaceWindow = TooltipDefaults::CreateInPlaceTooltipCtrl();
    for (ITooltipCtrl* window : {m_window, m_inPlaceWindow}) {
        if (window)
            window->Attach(m_view.GetGrid());
    }
}

void CCellTooltips::OnWindowDestroyed()
{
    m_shown = CShownCell();
    if (m_window)
        m_window->Detach();
    if (m_inPlaceWindow)
        m_inPlaceWindow->Detach();
}

void CCellTooltips::ReleasePlugins()
{
    ReleasePlugin(m_window);
    ReleasePlugin(m_inPlaceWindow);
    ReleasePlugin(m_textProvider);
}

void CCellTooltips::HideTooltips()
{
    CTrackingHost host(*this);
    m_tracking.Hide(host);
}

void CCellTooltips::CheckShownCell()
{
    CTrackingHost host(*this);
    m_tracking.CheckShownCell(host);
}

void CCellTooltips::OnSubtreeLeaving(const CGridItem* top)
{
    if (m_shown.row != nullptr && m_shown.row->IsDescendantOf(top))
        m_shown.row = nullptr;
}

void CCellTooltips::OnMouseMove(CPoint point)
{
    CTrackingHost host(*this);
    m_tracking.OnMouseMove(host, point);
}

void CCellTooltips::OnMouseHover()
{
    const CPoint cursor = m_host.GetCursor();
    CTrackingHost host(*this);
    m_tracking.OnMouseHover(host, cursor);
}

void CCellTooltips::OnMouseLeave()
{
    const CPoint cursor = m_host.GetCursor();
    CTrackingHost host(*this);
    m_tracking.OnMouseLeave(host, m_host.IsOverGrid(cursor));
}

void CCellTooltips::OnHideTimer()
{
    CTrackingHost host(*this);
    m_tracking.OnHideTimer(host);
}

}  // namespace Ostrel::GUI
