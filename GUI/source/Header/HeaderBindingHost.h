#pragma once

#include <Ostrel/GUI/GridNotification.h>

namespace Ostrel::GUI {

class CColumn;
class CHeader;

// What the grid's side of its header (CHeaderBinding) asks of the grid beyond the grid's view
// (Support/GridView.h): the sizes that the custom draw measures as the grid paints, the re-sort, the
// layout, repaints and the notifications to the parent window. The grid's implementation answers
// (CGridHeaderHost); every member is called on the grid's thread only.
class IHeaderBindingHost
{
public:
    // --- the window ---
    // Invalidates the whole window, with or without erasing.
    virtual void Repaint(bool erase) = 0;
    virtual void RecalcLayout() = 0;
    // The layout and a repaint once notices of this kind pause for a moment.
    virtual void RelayoutLater() = 0;

    // --- what the custom draw measures ---
    // The header's height for its font; 0 without a header or a device context.
    virtual int GetOptimalHeaderHeight() = 0;
    // The width of the field's widest cell in both contexts.
    virtual int GetOptimalColumnWidth(long fid) = 0;
    // A new custom draw: both contexts take its row height (while the window exists), then the
    // layout follows and the grid is repainted.
    virtual void ApplyDefaultRowHeights() = 0;

    // --- the controls in the cells ---
    // The cells moved sideways, or their columns came or went: the controls embedded in cells are
    // placed at once by the grid's one rule for them (Paint/ControlPlacement.h). Moving a control runs
    // its window's handler, the host's.
    virtual void PlaceControls() = 0;

    // --- what refers to columns ---
    // A column is about to leave the grid, still intact (null: every column of the header, which is
    // replaced): what the grid keeps of it (the edit of one of its cells) lets go of it first.
    virtual void ReleaseColumn(const CColumn* column) = 0;

    // --- the rows and the parent window ---
    // The contexts take the header's sort levels and re-sort.
    virtual void UpdateSort() = 0;
    // The parent window hears of a column (nothing reaches it without a column), and that the sort
    // changed.
    virtual void NotifyColumn(GridNotification code, CHeader* header, CColumn* column) = 0;
    virtual void NotifySort(CHeader* header) = 0;

protected:
    ~IHeaderBindingHost() = default;
};

}  // namespace Ostrel::GUI
