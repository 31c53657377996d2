#pragma once

// The grid's two tooltips of the cell under the cursor: the tooltip (a text of the host's choice,
// shown by a tooltip window the host plugs in, off by default) and the in-place tooltip (a truncated
// cell's text laid over the cell, shown by the in-place window that the grid's window makes, on by
// default). The tooltip is tried first, the in-place one only where the tooltip does not apply.
//
// It owns the host's objects (the text provider and both windows, deleted when the grid goes only
// when they ask for it), both switches, both settings and the tracking of the mouse (CTooltipTracking,
// whose questions it answers). It asks the grid through ICellTooltipHost. The grid's mouse
// handlers pass moves, hovers and leaves on; the window's input routing and scrolling hide the
// tooltips; the public methods of the tooltips name its members directly.
//
// A shown tooltip remembers the cell it shows. The rows under it move, go or scroll by the grid's own
// work and the host's calls as well as by the mouse: each paint of the grid and each scroll look at
// that cell first, and a tooltip that would now show one row's text over another row hides (see
// CTooltipTracking::CheckShownCell). Nothing of this runs while no tooltip is shown, so a flood of
// changes to other rows pays nothing for it.
#include "Support/GridView.h"
#include "Tooltip/CellTooltipHost.h"
#include "Tooltip/TooltipTracking.h"

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/ValueType.h>
#include <Ostrel/GUI/TooltipSettings.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class CGridItem;
class ITooltip;
class ITooltipCtrl;

class OSTREL_API CCellTooltips final
{
public:
    // What the grid stores in its archive.
    struct CSettings
    {
        CSettings();

        CTooltipSettings tooltip;
        CTooltipSettings inPlace;   // waits 500 ms
    };

    // The host must outlive the tooltips.
    CCellTooltips(ICellTooltipHost& host, IGridView& view);

    // --- the host's objects and the settings ---
    void EnableTooltip(bool enable) { m_enabled = enable; }
    bool IsTooltipEnabled() { return m_enabled; }
    ITooltip* GetTooltip() { return m_textProvider; }
    ITooltip* SetTooltip(ITooltip* tooltip);
    ITooltipCtrl* GetTooltipCtrl() { return m_window; }
    // The same window changes nothing; otherwise the previous one leaves the grid and the new one is
    // attached to it. Answers the previous one.
    ITooltipCtrl* SetTooltipCtrl(ITooltipCtrl* tooltipCtrl);
    CTooltipSettings& GetTooltipSettings() { return m_settings.tooltip; }
    void SetTooltipSettings(const CTooltipSettings& settings) { m_settings.tooltip = settings; }
    void EnableInPlaceTooltip(bool enable) { m_inPlaceEnabled = enable; }
    bool IsInPlaceTooltipEnabled() { return m_inPlaceEnabled; }
    CTooltipSettings& GetInPlaceTooltipSettings() { return m_settings.inPlace; }
    void SetInPlaceTooltipSettings(const CTooltipSettings& settings) { m_settings.inPlace = settings; }
    ITooltipCtrl* GetInPlaceTooltipCtrl() { return m_inPlaceWindow; }
    ITooltipCtrl* SetInPlaceTooltipCtrl(ITooltipCtrl* tooltipCtrl);
    const CSettings& GetSettings() const { return m_settings; }
    // As loaded: nothing else happens.
    void TakeSettings(const CSettings& settings) { m_settings = settings; }

    // --- the window's life ---
    // The window exists: windows plugged in before are attached now, which they could not be before;
    // the default in-place window is made only when none is set.
    void OnWindowCreated();
    // The window goes: both windows are detached and kept.
    void OnWindowDestroyed();
    // The host's objects leave the grid, each deleted when it asks for it: the tooltip window, the
    // in-place window, the text provider.
    void ReleasePlugins();

    // --- the mouse ---
    // A move (client coordinates), after the grid asked for the leave notice.
    void OnMouseMove(CPoint point);
    // The hover and the leave notices, which read the cursor. A tooltip window lying over the grid
    // takes the mouse from the grid without the cursor leaving it: only a cursor outside the client
    // area hides the tooltips.
    void OnMouseHover();
    void OnMouseLeave();
    void OnHideTimer();
    void HideTooltips();

    // --- the rows under a shown tooltip ---
    // The grid is about to paint, or its rows scrolled: a shown tooltip whose cell moved, went or, laid
    // over it, changed its text hides (until the mouse moves, as after any hide).
    void CheckShownCell();
    // A subtree leaves the grid (deleted or detached): a shown tooltip's row among it is let go of, and
    // the next look at the shown cell hides the tooltip.
    void OnSubtreeLeaving(const CGridItem* top);

private:
    CCellTooltips(const CCellTooltips&) = delete;
    CCellTooltips& operator=(const CCellTooltips&) = delete;

    // The tracking's questions answered for one message, with the cell it prepared for the window.
    class CTrackingHost;

    // The cell that the shown tooltip shows, as it lay when it was shown: its row (let go of once the row
    // leaves the grid, so that a row made later at the same address is never taken for it), its field,
    // its place, the point it was shown for, and for the in-place kind the text laid over it.
    struct CShownCell
    {
        CGridItem* row = nullptr;
        long fid = 0;
        CCellPlace place;
        CPoint point{0, 0};
        Common::StlString text;
    };

    ITooltipCtrl* Window(TooltipKind kind) const { return kind == TooltipKindTooltip ? m_window : m_inPlaceWindow; }
    ITooltipCtrl* Replace(ITooltipCtrl*& member, ITooltipCtrl* window);

    ICellTooltipHost& m_host;
    IGridView& m_view;
    bool m_enabled = false;
    bool m_inPlaceEnabled = true;
    ITooltip* m_textProvider = nullptr;        // plug-in
    ITooltipCtrl* m_window = nullptr;          // plug-in
    ITooltipCtrl* m_inPlaceWindow = nullptr;   // plug-in; made with the window when none is set
    CSettings m_settings;
    CTooltipTracking m_tracking;
    CShownCell m_shown;   // while a tooltip is shown
};

}  // namespace Ostrel::GUI
