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
#include "Support/GridView.h"
#include "Tooltip/TooltipTracking.h"

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/TooltipSettings.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class ICellTooltipHost;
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

private:
    CCellTooltips(const CCellTooltips&) = delete;
    CCellTooltips& operator=(const CCellTooltips&) = delete;

    // The tracking's questions answered for one message, with the cell it prepared for the window.
    class CTrackingHost;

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
};

}  // namespace Ostrel::GUI
