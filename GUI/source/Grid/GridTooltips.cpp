// The tooltip objects and settings of the grid, and the grid's side of the tooltip tracking: the cell
// under the cursor built as the grid paints it, the windows, the mouse tracking and the hide timer.
#include "GridImpl.h"
#include "Support/InputState.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/Preferences.h>
#include <Ostrel/GUI/Tooltip.h>
#include <Ostrel/GUI/TooltipCtrl.h>

#include <commctrl.h>

#include <memory>
#include <utility>

#ifdef _DEBUG
// In debug builds MFC's DEBUG_NEW stands in for new below, so each allocation records its source
// file and line for the leak report.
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
    // Passing the window already plugged returns it untouched, so it is not detached and attached
    // again.
    if (window == previous)
        return previous;
    member = window;
    // Detach runs before Attach, so the previous window leaves the grid before the new one joins
    // it; null on either side skips that side's call, and passing null unplugs the kind.
    if (previous)
        previous->Detach();
    if (window)
        window->Attach(grid);
    return previous;
}

// The grid as the tooltip tracking sees it, for one message. It keeps the cell it prepared for the
// window to show.
class CGridTooltipHost final : public ITooltipTrackingHost
{
public:
    // Each tracking step below builds a fresh host on the stack, so the line and cell it prepares
    // live only for that one call into the tracking; the state it refers to is what persists.
    CGridTooltipHost(Impl& impl, CGridTooltipState& state) : m_impl(impl), m_state(state) {}

    bool IsEnabled(TooltipKind kind) override
    {
        // Any kind other than the tooltip reads the in-place fields, here and in GetSettings and
        // Window.
        return kind == TooltipKindTooltip ? m_state.enabled : m_state.inPlaceEnabled;
    }
    const CTooltipSettings& GetSettings(TooltipKind kind) override
    {
        return kind == TooltipKindTooltip ? m_state.settings : m_state.inPlaceSettings;
    }
    bool HasWindow(TooltipKind kind) override { return Window(kind) != nullptr; }
    bool IsMouseCaptured() override { return ::GetCapture() != NULL; }

    bool HasTooltip(CPoint point, TooltipKind kind) override
    {
        // The order of the && matters: m_cell and m_provider are set only when BuildCell answers
        // true.
        return BuildCell(point, kind) && m_provider->CanShow(*m_impl.GetGrid(), *m_cell);
    }

    // Answers NoCell when nothing lies under the point, NoTooltip when the provider declines the
    // cell, ClickEditable for an in-place tooltip over a cell that an edit-in-place strategy would
    // start by a click or double click, else Ready; the built cell stays in the host for
    // ActivatePrepared.
    CellCheck PrepareCell(CPoint point, TooltipKind kind) override
    {
        if (!BuildCell(point, kind))
            return NoCell;
        if (!m_provider->CanShow(*m_impl.GetGrid(), *m_cell))
            return NoTooltip;
        // Only a strategy of the grid's own counts: the preferences' default edits nothing by a click.
        if (kind == TooltipKindInPlace && m_impl.Editing().GetEditInPlace() != nullptr) {
            CGridItem* item = m_line->GetItem();
            const long fid = m_cell->GetColumn()->GetFid();
            if (m_impl.Editing().CanStartEditInPlace(item, fid, IEditInPlace::StartOnClick) ||
                m_impl.Editing().CanStartEditInPlace(item, fid, IEditInPlace::StartOnDoubleClick))
                return ClickEditable;
        }
        return Ready;
    }

    bool ActivatePrepared(TooltipKind kind) override
    {
        ASSERT(m_cell != nullptr);
        // Shows the cell kept by the last BuildCell on this same host; without one the assert
        // fires in debug builds and release builds answer false.
        return m_cell != nullptr && Window(kind)->Activate(*m_impl.GetGrid(), *m_cell);
    }

    void Desactivate(TooltipKind kind) override { Window(kind)->Desactivate(); }

    void TrackMouse(DWORD flags, DWORD hoverTime) override
    {
        // The aggregate fills cbSize, dwFlags, hwndTrack and dwHoverTime in that order; with no
        // window yet, no tracking is asked for.
        TRACKMOUSEEVENT track = {sizeof track, flags, m_impl.GetWindow(), hoverTime};
        if (track.hwndTrack != NULL)
            ::_TrackMouseEvent(&track);
    }

    // SetTimer with an id that is already running replaces that timer, so each call restarts the
    // hide delay.
    void SetHideTimer(UINT elapse) override { m_impl.GetGrid()->SetTimer(Impl::TooltipTimer, elapse, NULL); }
    void KillHideTimer() override { m_impl.GetGrid()->KillTimer(Impl::TooltipTimer); }

private:
    ITooltipCtrl* Window(TooltipKind kind) const
    {
        return kind == TooltipKindTooltip ? m_state.window : m_state.inPlaceWindow;
    }

    // The cell under the point as the grid paints it, and the kind's text provider: the grid's for the
    // tooltip when set, else the window's default. False without the kind's window, a row, a column
    // or a header there.
    bool BuildCell(CPoint point, TooltipKind kind)
    {
        // The cell goes before the line because it refers to it; clearing both first means a
        // failed build leaves no stale cell for ActivatePrepared.
        m_cell.reset();
        m_line.reset();
        ITooltipCtrl* window = Window(kind);
        CGridItem* item = m_impl.GetItemByPoint(point);
        const CColumn* column = m_impl.GetColumn(point);
        CHeader* header = m_impl.GetHeader();
        CGridContext* context = item != nullptr ? item->GetContext() : nullptr;
        if (window == nullptr || item == nullptr || column == nullptr || header == nullptr || context == nullptr)
            return false;
        CGrid& grid = *m_impl.GetGrid();
        const int row = context->GetRow(item);
        const CRect rowRect = m_impl.Geometry().GetLineVirtualRect(item);
        // The row's colours by its place, as the paint pass gives them to unselected rows.
        const CAppearance& appearance = m_impl.GetAppearance();
        // Rows are counted from 0, so row 0 takes the odd colours and row 1 the even ones.
        const bool odd = row % 2 != 0;
        CFont* font = grid.GetFont();
        // The grid's own font is used when set, else the preferences' font; the three rects start
        // as the whole row band and the cell's are narrowed below.
        const CPaintInfo info(odd ? appearance.GetTextEvenColor() : appearance.GetTextOddColor(),
                              odd ? appearance.GetBackEvenColor() : appearance.GetBackOddColor(), rowRect, rowRect,
                              rowRect, font != NULL ? font : CPreferences::GetFont(), 2, 2,
                              m_impl.GetHighlightSettings());
        // The line is told whether the rows just above and below in the same context are selected;
        // a neighbour that is missing, as above row 0, counts as unselected.
        CGridItem* previous = context->GetItem(row - 1);
        CGridItem* next = context->GetItem(row + 1);
        m_line.reset(new CGridLine(info, context->GetContextType(), row, item,
                                   previous != nullptr && previous->IsSelected(), next != nullptr && next->IsSelected()));
        const long fid = column->GetFid();
        // The column's text format wins; only without one is the row's data object asked for the
        // field's format, and with neither the cell gets null.
        const Common::CFormat* format = column->GetTextFormat();
        if (format == nullptr && item->GetDataObject() != nullptr)
            format = item->GetDataObject()->GetFormat(fid);
        m_cell.reset(new CGridCell(info, *m_line, column, m_impl.GetImageList(), column->GetCellImageId(),
                                   m_impl.CanStretchImageInCell(), format));
        // The header gives the column's horizontal extent and the row band the vertical one: a
        // column at x 120 to 200 over a row at y 40 to 60 yields the box (120, 40, 200, 60).
        CRect virtualRect = header->GetVirtualRect(grid, fid);
        CRect visibleRect = header->GetVisibleRect(grid, fid);
        for (CRect* rect : {&virtualRect, &visibleRect}) {
            rect->top = rowRect.top;
            rect->bottom = rowRect.bottom;
        }
        m_cell->GetPaintInfo().SetVirtualRect(virtualRect);
        m_cell->GetPaintInfo().SetVisibleRect(visibleRect);
        // Painting is clipped to the visible part, so a column half scrolled out shows only what
        // is on screen.
        m_cell->GetPaintInfo().SetClipRect(visibleRect);
        // The grid's text provider serves only the plain tooltip; the in-place kind always uses
        // its window's default, as does the tooltip when no provider is set.
        const ITooltip* provider = kind == TooltipKindTooltip ? m_state.textProvider : nullptr;
        m_provider = provider != nullptr ? provider : &window->GetDefaultToolip();
        return true;
    }

    Impl& m_impl;
    CGridTooltipState& m_state;
    // Declared before m_cell, so the members are destroyed in reverse order and the cell always
    // goes before the line it refers to.
    std::unique_ptr<CGridLine> m_line;   // the cell refers to it
    std::unique_ptr<CGridCell> m_cell;
    const ITooltip* m_provider = nullptr;
};

}  // namespace

// --- the public methods -------------------------------------------------------------------------------

void CGrid::EnableTooltip(bool enable) { m_pImpl->Tell(Impl::TSEnableTooltip, &Impl::EnableTooltip, enable); }
// Each public method hands its own TS identifier and the matching step below to the
// implementation; the steps hold the work.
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

// Only swaps the pointer and answers the previous provider; the next BuildCell picks the new one
// up, and null falls back to the window's default.
ITooltip* Impl::SetTooltip(ITooltip* tooltip) { return std::exchange(m_tooltips.textProvider, tooltip); }

ITooltipCtrl* Impl::GetTooltipCtrl() { return m_tooltips.window; }
// Attaches the new window to the grid and detaches the old one; the caller gets the previous
// window back.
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

// --- tracking -----------------------------------------------------------------------------------------

void Impl::HideTooltips()
{
    // Hiding goes through the tracking, which holds the shown state, rather than straight to the
    // windows.
    CGridTooltipHost host(*this, m_tooltips);
    m_tooltips.tracking.Hide(host);
}

void Impl::TrackTooltips(CPoint point)
{
    CGridTooltipHost host(*this, m_tooltips);
    m_tooltips.tracking.OnMouseMove(host, point);
}

void Impl::OnTooltipHover()
{
    // The hover is handled at where the cursor is now, read from the grid's window.
    const CPoint cursor = CursorIn(m_life.grid->GetSafeHwnd());
    CGridTooltipHost host(*this, m_tooltips);
    m_tooltips.tracking.OnMouseHover(host, cursor);
}

// A tooltip window lying over the grid takes the mouse from the grid without the cursor leaving it:
// only a cursor outside the client area hides the tooltips.
void Impl::OnTooltipLeave()
{
    const CPoint cursor = CursorIn(m_life.grid->GetSafeHwnd());
    CGridTooltipHost host(*this, m_tooltips);
    // ChildWindowFromPoint answers NULL only for a point outside the grid's client area, so a
    // tooltip over the grid passes true and keeps what it shows.
    m_tooltips.tracking.OnMouseLeave(host, m_life.grid->ChildWindowFromPoint(cursor) != NULL);
}

void Impl::OnTooltipTimer()
{
    // The hide delay set by SetHideTimer has run out; the tracking decides what to hide.
    CGridTooltipHost host(*this, m_tooltips);
    m_tooltips.tracking.OnHideTimer(host);
}

}  // namespace Ostrel::GUI
