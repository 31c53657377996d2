#pragma once

// When a grid shows and hides its two tooltips as the mouse moves: the decisions alone, apart from
// the window, so that they can be followed step by step. The grid answers the questions and carries
// out the effects through ITooltipTrackingHost.
//
//   mouse move   -> captured: nothing; held and not moved 5 px: nothing; else
//                   the tooltip applies (kind 1)   -> immediate: Show; delayed: hover tracking
//                   else the in-place one (kind 2) -> the same with its own settings
//                   else Hide
//   hover        -> Show the current kind at the cursor
//   leave        -> Hide when the cursor left the grid
//   hide timer   -> Hide, and the timer is killed
//   paint/scroll -> a shown kind whose cell no longer lies where it was shown (its row moved, went, was
//                   filtered out, the view scrolled), or, for the in-place kind, whose cell's text
//                   changed: Hide
//   Hide         -> each shown kind: not shown, held, leave tracking cancelled, window deactivated
#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/TooltipSettings.h>

#include <afxwin.h>

namespace Ostrel::GUI {

// The two kinds of tooltip, by their stored numbers.
enum TooltipKind
{
    NoTooltipKind = 0,
    TooltipKindTooltip = 1,   // a text of the host's choice beside the cursor
    TooltipKindInPlace = 2    // a truncated cell's text laid over the cell
};

class OSTREL_API ITooltipTrackingHost
{
public:
    // What PrepareCell found under the point.
    enum CellCheck
    {
        NoCell,          // no window of the kind, row, column or header: nothing happens
        NoTooltip,       // the text provider shows nothing for the cell: the tooltips hide
        ClickEditable,   // in-place only: a click would edit the cell
        Ready            // the cell is kept for ActivatePrepared
    };

    virtual ~ITooltipTrackingHost();

    virtual bool IsEnabled(TooltipKind kind) = 0;
    virtual const CTooltipSettings& GetSettings(TooltipKind kind) = 0;
    virtual bool HasWindow(TooltipKind kind) = 0;
    virtual bool IsMouseCaptured() = 0;
    // The cell test: the cell under the point (client coordinates) has a tooltip of that kind.
    virtual bool HasTooltip(CPoint point, TooltipKind kind) = 0;
    virtual CellCheck PrepareCell(CPoint point, TooltipKind kind) = 0;
    // Shows the cell kept by the last PrepareCell in the kind's window; false when the window refused.
    virtual bool ActivatePrepared(TooltipKind kind) = 0;
    // The cell last shown still lies where it lay when it was shown: the same row and column, in the
    // same place, the view not scrolled; with sameText, its text is also the one shown then.
    virtual bool ShownCellStands(bool sameText) = 0;
    virtual void Desactivate(TooltipKind kind) = 0;
    // TrackMouseEvent for the grid window.
    virtual void TrackMouse(DWORD flags, DWORD hoverTime) = 0;
    virtual void SetHideTimer(UINT elapse) = 0;
    virtual void KillHideTimer() = 0;
};

class OSTREL_API CTooltipTracking
{
public:
    // The distance in x or in y from the last point that counts as a move.
    static const int kMoveThreshold = 5;

    void OnMouseMove(ITooltipTrackingHost& host, CPoint point);
    void OnMouseHover(ITooltipTrackingHost& host, CPoint point);
    // cursorOverGrid: the cursor still lies over the grid's client area.
    void OnMouseLeave(ITooltipTrackingHost& host, bool cursorOverGrid);
    void OnHideTimer(ITooltipTrackingHost& host);
    // The rows or the columns may have moved under a shown tooltip (the grid paints or scrolls): one
    // that would now show a cell's text beside or over another cell hides. The in-place tooltip lies
    // over its cell, so a new text of the cell hides it too; the tooltip beside the cursor may go on
    // showing the value it read while its cell stays. Nothing is asked while no tooltip is shown.
    void CheckShownCell(ITooltipTrackingHost& host);
    void Show(ITooltipTrackingHost& host, CPoint point, TooltipKind kind);
    void Hide(ITooltipTrackingHost& host);

    TooltipKind GetCurrentKind() const { return m_currentKind; }
    bool IsShown(TooltipKind kind) const;
    bool IsHeld() const { return m_held; }

private:
    bool HasMoved(CPoint point) const;
    // The delayed road of one kind: hide what the move leaves behind, else ask for the hover.
    void TrackDelayed(ITooltipTrackingHost& host, TooltipKind kind, bool moved);
    bool& ShownFlag(TooltipKind kind);
    static TooltipKind OtherKind(TooltipKind kind);
    void HideKind(ITooltipTrackingHost& host, TooltipKind kind);

    TooltipKind m_currentKind = NoTooltipKind;
    bool m_tooltipShown = false;
    bool m_inPlaceShown = false;
    bool m_held = false;       // set when a tooltip was hidden, cleared by a move of 5 pixels
    CPoint m_lastPoint{0, 0};  // client coordinates of the last move of 5 pixels or more
};

}  // namespace Ostrel::GUI
