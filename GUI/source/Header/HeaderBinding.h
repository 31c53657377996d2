#pragma once

// The grid's side of its header and of its custom draw: plugging a header in and out, showing and
// hiding the header strip, the columns the grid derives from the header (the one under a point, the
// navigation and the hierarchical column), automatic column widths, the header dialog, and what the
// grid does after each change notice of its header.
//
// It owns the plugged-in header and custom draw (their lives are the host's, but for the release when
// the grid goes) and whether the strip is shown. The grid's implementation is the header's listener
// (CHeader::INotify), whose notices reach this binding on the grid's thread; what the notices and
// the setters set off elsewhere is asked through IHeaderBindingHost. The public methods of the header
// family name its members directly; the sizes the custom draw measures stay with the grid, which
// measures them as it paints.
//
// Header notices (HandleHeaderNotice), by type:
//   ColumnRemoved         -> what the grid keeps of the column lets go of it (the header deletes
//     it once every listener has heard), notice to the parent, relayout, controls placed, repaint
//   ColumnAdded, ColumnMoved, ColumnVisibilityChanged -> notice to the parent, relayout, controls
//     placed, repaint
//   ColumnWidthChanged    -> notice, controls placed; relayout and repaint once the changes pause (a
//     divider dragged)
//   ColumnPropertyChanged -> notice, repaint
//   FixedColumnsChanged   -> controls placed, repaint
//   8, ImageListChanged   -> repaint
//   SortChanged           -> re-sort, then the notice
//   HeaderHeightChanged   -> relayout, controls placed, repaint
//   FontChanged           -> the height that fits the font, relayout, controls placed, repaint
// The controls embedded in cells are placed at once wherever the cells moved or their columns came or
// went (Paint/ControlPlacement.h); plugging in a header places them as well.
//
// The custom draw (measuring), an edit's stop, the re-sort's focus notices and the notices to the
// parent run the host's code, which may take a column or the header away: after each, the binding goes
// on only with the header it began with while the grid still has it, and finds columns again by field
// id in it (AdjustColumn, FitHeaderHeight, SetHeader, HandleHeaderNotice). A header configuration
// dialog running on a header the grid lets go of ends as cancelled.
#include "Support/GridView.h"

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/Header.h>

#include <afxwin.h>

#include <vector>

namespace Ostrel::GUI {

class CColumn;
class CHeaderConfigurationDlg;
class IHeaderBindingHost;

class OSTREL_API CHeaderBinding final
{
public:
    // What the grid does after a header notice, in this order.
    enum NoticeReaction : unsigned
    {
        ReactFitHeight = 0x1,       // the header height becomes the optimal one
        ReactResort = 0x2,          // the contexts take the header's sort levels and re-sort
        ReactRelayout = 0x4,
        ReactRelayoutLater = 0x8,   // once the notices of this kind pause
        ReactRepaint = 0x10,
        ReactReleaseColumn = 0x20,  // first: what the grid keeps of the column lets go of it
        ReactPlaceControls = 0x40   // before the repaint: the controls in cells to their cells' places
    };

    struct CNoticeRule
    {
        int notification;   // to the parent window; -1 for none
        unsigned reaction;  // NoticeReaction bits
    };

    // The rule for a notice type; NULL for types the header does not define.
    static const CNoticeRule* RuleOf(int type);

    // The host, the view and the listener (subscribed to each header plugged in) must outlive the
    // binding.
    CHeaderBinding(IHeaderBindingHost& host, IGridView& view, CHeader::INotify& listener);

    // --- the header ---
    // Plugs a header in (NULL takes it out): what the grid keeps of the previous header's columns lets
    // go of them, the contexts take the new one's sort levels, it is fitted to the grid's font while
    // the window exists, the grid is laid out again and the controls in cells placed by its columns. Answers the previous one, which is no longer
    // listened to and not deleted (its owner may delete it now).
    CHeader* SetHeader(CHeader* header);
    CHeader* GetHeader() { return m_header; }
    // A change of the shown state relays out and repaints the whole window with erasing.
    void ShowHeader(bool show);
    bool IsHeaderVisible() { return m_visible; }
    // As loaded: nothing is repainted.
    void TakeHeaderVisible(bool visible) { m_visible = visible; }
    // The header strip's height: 0 without a header or while it is hidden.
    int GetHeaderStripHeight();
    // Runs the header configuration dialog on the header; OK repaints the whole grid.
    void ShowHeaderDialog();
    // A header notice, on the grid's thread: see the table at the top.
    void HandleHeaderNotice(CColumn* column, int type);
    // While the window exists, the header's height becomes the one the custom draw measures for it.
    void FitHeaderHeight();

    // --- columns ---
    const CColumn* GetColumn(CPoint point);
    // The visible column at the header's navigation index.
    const CColumn* GetNavigationColumn();
    // The header's hierarchical column while it has a visible column.
    const CColumn* GetHierarchicalColumn();
    // Each column concerned gets the width of its widest cell; the window is repainted with erasing.
    void AdjustColumnByFid(long fid);
    void AdjustColumnByIndex(int visibleIndex);
    void AdjustAllColumns();

    // --- the custom draw ---
    // Both contexts take the new custom draw's row height; answers the previous one, not deleted.
    ICustomDraw* SetCustomDraw(ICustomDraw* customDraw);
    // The plugged-in one, NULL while the preferences' default is used.
    ICustomDraw* GetCustomDraw() { return m_customDraw; }
    ICustomDraw& GetActiveCustomDraw();

    // The grid no longer listens to its header; a notice running on another thread ends first.
    void StopListening();
    // The header leaves the grid (no longer listened to), then the custom draw; each is deleted when
    // it asks for it.
    void ReleasePlugins();

private:
    CHeaderBinding(const CHeaderBinding&) = delete;
    CHeaderBinding& operator=(const CHeaderBinding&) = delete;

    // The column of the header gets the width of its widest cell; false once the grid no longer has
    // that header.
    bool AdjustColumn(CHeader* header, long fid);

    IHeaderBindingHost& m_host;
    IGridView& m_view;
    CHeader::INotify& m_listener;
    CHeader* m_header = nullptr;           // plug-in
    bool m_visible = true;
    ICustomDraw* m_customDraw = nullptr;   // plug-in; NULL: the preferences' default
    std::vector<CHeaderConfigurationDlg*> m_dialogs;   // running on the header, innermost last
};

}  // namespace Ostrel::GUI
