#pragma once

// Editing in place in the grid and the controls embedded in its cells. It owns the plugged-in editing
// protocol and the edit-in-place settings, the running edit (its cell, its start reason and its
// number), the row of an edit being stopped, and the hot cell under the mouse. What it needs of the
// grid it asks through IEditingHost; the grid's public methods name its members, the mouse handlers
// start edits and track the hot cell, the size and scroll handlers hand the focus on, the rows report
// rows that go, and the window shell passes on the commands of the controls.
//
// The grid decides nothing about values: every start, stop, write-back and next cell is asked of its
// editing protocol (the grid's own, else the preferences' default).
//
// Call flow:
//   StartEditInPlace -> CanBeginEdit -> the row (for a start by navigation) and the column scrolled
//     into view -> AttachControl (the value editor makes its control and hands it to AttachControl of
//     the grid) -> this object as the adapter's sink -> edited cell and number remembered ->
//     OnBeginEdit -> NotifyEditStarted; after each call out (the row's scroll among them) the start
//     goes on only while its cell stands (EditStart.h); a start while another start or a stop of the
//     grid, or a row's deleting notice, is under way is refused
//   a control's message (sink, command check) -> stop reason -> CanStopEdit -> a stop posted to the
//     grid itself (code 187) with the cell and the edit's number -> DeferredStopEditInPlace
//   StopEditInPlace -> edited cell cleared -> NotifyEditStopped (the control still exists) -> sink
//     off, adapter out of the row and deleted (the window stays) -> OnEndEdit (the value editor writes
//     back and destroys its control) -> Navigate for the arrow, Tab, Home, End and wheel reasons; a
//     handler of the notice that plugs in another protocol has the edit's own protocol end it there
//     (OnEndEdit, nothing written back), and the stop goes on without it
//   AttachControl (the host's, or the value editor's at a start) -> adapter into the row -> the row's
//     controls placed by the grid's one rule for them (IEditingHost::PlaceRowControls: in their cells
//     while the row is in view, else out of sight) -> the cell repainted
//   DetachControl (the host's) -> an edit of the cell ends first (StopEditInPlace, nothing written
//     back), or a stop under way takes the control out now -> else adapter out of the row and deleted,
//     the cell repainted, the window destroyed when asked. The value editors' own call from OnEndEdit
//     finds the cell without adapter and does nothing.
//
// An edit runs while the edited row or the edited column is set; both are cleared before anyone
// hears of a stop, so that calls made meanwhile see no edit.
//
// What goes while it is held: the edited cell, the cell of a stop under way and the hot cell name rows
// and a column that the host may delete, detach or remove at any notice. A row that is deleted or
// detached, and a column that leaves the header (removed, or its header replaced or reloaded), end an
// edit of theirs first, with nothing written back, while they still exist; a stop under way forgets
// them and goes on without them. Plugging in another editing protocol ends the edit as well: only the
// protocol that began an edit can end it.
#include "Edit/EditingHost.h"
#include "Support/GridView.h"

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/EditInPlaceSettings.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>

namespace Ostrel::GUI {

class CEditStart;
class CEmbeddedControlParams;

class OSTREL_API CGridEditing final : public CEmbeddedControlAdapter::ISink
{
public:
    // Editing asking that host, which must outlive it.
    CGridEditing(IEditingHost& host, IGridView& view) : m_host(host), m_view(view) {}

    // --- the protocol and the settings ---
    // Answers the protocol set before and deletes nothing; null means the preferences' default. A
    // running edit that another protocol would take over ends first, with nothing written back; so does
    // the edit of a stop under way (a handler of its notice plugs in another protocol), whose protocol
    // is told of the end before the caller may delete it.
    IEditInPlace* SetEditInPlace(IEditInPlace* editInPlace);
    IEditInPlace* GetEditInPlace() const { return m_editInPlace; }
    CEditInPlaceSettings& GetEditInPlaceSettings() { return m_settings; }
    const CEditInPlaceSettings& GetSettings() const { return m_settings; }
    // Stores the settings and repaints the grid.
    void SetEditInPlaceSettings(const CEditInPlaceSettings& settings);
    // Takes the settings over as they are (a loaded archive): nothing is repainted.
    void TakeSettings(const CEditInPlaceSettings& settings) { m_settings = settings; }
    // The protocol leaves the grid: deleted when it asks for it, else left to its owner.
    void ReleasePlugin();

    // --- embedded controls ---
    // Places the window in the row's cell and answers its adapter; NULL for a dead window, a field id
    // that names no single cell, a row that is not the grid's, or a cell that has a control.
    CEmbeddedControlAdapter* AttachControl(CWnd* control, CGridItem* row, long fid,
                                           const CEmbeddedControlParams& params);
    // Whether the cell of a row of the grid (by handle, or by row and context) holds a control.
    bool HasControl(CGridItem* row, long fid);
    bool HasControlAt(int row, ContextType context, long fid);
    // The host's detach of a cell's control, the counterpart of AttachControl: the adapter leaves the
    // row and is deleted (AutoDelete), the cell is repainted, and the control's window stays with the
    // host, or is destroyed when destroy says so (its framework object stays the host's). Answers
    // whether an adapter was detached; false for a row that is not the grid's or a cell without one.
    // The control of an edit (running, or being stopped) belongs to the edit's protocol: the edit ends
    // first, with nothing written back, and its end takes the control out of the cell and hands it to
    // the protocol, which releases it; destroy is not applied to it.
    bool DetachControl(CGridItem* row, long fid, bool destroy);
    // The same for the cell of a row of the grid whose adapter holds that control; the window stays.
    bool DetachControlWindow(CWnd* control);

    // --- editing in place ---
    bool CanStartEditInPlace(CGridItem* row, long fid, IEditInPlace::StartReason reason);
    // True when the edit runs once started and announced; false, with nothing left of the start, when
    // its cell went meanwhile (the row deleted, detached or hidden, its data object deleted, its column
    // out of the header), or the protocol or a handler ended the edit before the start returned.
    bool StartEditInPlace(CGridItem* row, long fid, IEditInPlace::StartReason reason);
    // True when the edited cell's own control was detached.
    bool StopEditInPlace(IEditInPlace::StopReason reason);
    // The stop a control's message asked for, carried out only while that edit (the cell and its
    // number) still runs.
    void DeferredStopEditInPlace(CGridItem* row, const CColumn* column, IEditInPlace::StopReason reason,
                                 unsigned long serial);
    // The edited cell's control, NULL while no edit runs or the cell has none.
    CWnd* GetEditInPlaceControl();

    // --- what the window's handlers and the rows pass on ---
    // The command check for the embedded controls, before the framework's command handling.
    void OnCommand(WPARAM wParam, LPARAM lParam);
    // Every message of the edited cell's control, before the control handles it.
    void OnEmbeddedControlMessage(CEmbeddedControlAdapter* adapter, UINT message, WPARAM wParam,
                                  LPARAM lParam) override;
    // A row is about to be deleted, or a subtree to leave the grid: an edit of the row (of a row of the
    // subtree) ends first, with nothing written back; a stop under way lets go of the row.
    void OnRowDeleting(CGridItem* item);
    void OnRowDetaching(CGridItem* item);
    // While a row's deleting notice runs, no edit starts in the grid: every row of the deletion hears
    // of it before any of them goes, and an edit begun on one whose notice has passed (in a subtree, or
    // among all the rows) would outlive it.
    class CDeletingNotice
    {
    public:
        explicit CDeletingNotice(CGridEditing& editing) : m_editing(editing) { ++m_editing.m_deletingNotices; }
        ~CDeletingNotice() { --m_editing.m_deletingNotices; }

    private:
        CDeletingNotice(const CDeletingNotice&) = delete;
        CDeletingNotice& operator=(const CDeletingNotice&) = delete;

        CGridEditing& m_editing;
    };
    // The subtree has left the grid: an edit begun on one of its rows meanwhile ends, and the hot cell
    // lets go of its rows.
    void OnSubtreeDetached(CGridItem* top);
    // A column is about to leave the grid, still intact (null: every column of the header, which is
    // replaced or reloaded): an edit of it ends first, with nothing written back; a stop under way lets
    // go of it.
    void OnColumnLeaving(const CColumn* column);
    // A left press or double click at the point (client coordinates) stops any edit as a focus loss
    // and starts one on the cell there; true when one started.
    bool StartEditAtPoint(CPoint point, IEditInPlace::StartReason reason);
    // The editable cell under the point (client coordinates) becomes the hot cell, and the cells that
    // lose and gain it are repainted.
    void TrackHotCell(CPoint point);
    // The edited cell's control gets the focus; without one the grid does when asked.
    void FocusEditControl(bool gridWithoutControl);

private:
    CGridEditing(const CGridEditing&) = delete;
    CGridEditing& operator=(const CGridEditing&) = delete;

    // The grid's editing protocol, else the preferences' default.
    IEditInPlace& ActiveEditInPlace();
    // An edit being stopped: the cell it goes on with after each call out, until it is done with it.
    // The frames of nested stops (one begun from a handler of another) are chained on the stack; a row
    // or column that goes meanwhile is cleared in every frame. The control of a row detached meanwhile,
    // or of a cell whose control the host detached meanwhile, was taken out of the row then, and is
    // kept here for the protocol to release.
    struct CStopFrame
    {
        CGridItem* row;
        const CColumn* column;
        long fid;
        CWnd* control;
        bool detached;   // the cell's control was taken out of the row
        bool inCell;     // the edit's control is still in the row, for this stop to take out
        // The protocol that began the edit, until it is told of the end; null from then on. Another
        // protocol plugged in while the stop is under way has it told then (the host may delete it).
        IEditInPlace* editor;
        CStopFrame* outer;
    };
    // The stop's control leaves the row now, once, and is kept in the frame for the protocol.
    void TakeStopControl(CStopFrame& frame);
    // The frame's protocol is told of the end of its edit (once): the control leaves the row, and
    // without its row or column the edit ends for no reason.
    void EndStop(CStopFrame& frame, IEditInPlace::StopReason reason);
    // A start whose cell went while its protocol attached the control: the protocol takes it back.
    void AbandonStart(IEditInPlace& editor, const CEditStart& start, long fid);
    // The edit of that number still runs.
    bool Runs(unsigned long serial) const;

    // The grid's own detach of a cell's control (the window stays), from a live row of the grid or
    // one it has just detached; answers its control window through control.
    bool DetachOwnControl(CGridItem* row, long fid, CWnd** control);
    // A stop that a control's message asks for, when the protocol agrees.
    void RequestStop(IEditInPlace::StopReason reason);
    const CColumn* ColumnOf(long fid);

    IEditingHost& m_host;
    IGridView& m_view;
    IEditInPlace* m_editInPlace = nullptr;   // plug-in; null: the preferences' default
    CEditInPlaceSettings m_settings;
    CGridItem* m_editedRow = nullptr;
    const CColumn* m_editedColumn = nullptr;
    IEditInPlace::StartReason m_startReason = IEditInPlace::StartOnClick;
    // Counts the edits started; a stop posted for one edit names its number, so that it never ends a
    // later edit of the same cell.
    unsigned long m_editSerial = 0;
    CStopFrame* m_stopping = nullptr;   // the innermost stop under way
    int m_deletingNotices = 0;          // the rows' deleting notices running, nested
    CGridItem* m_hotRow = nullptr;   // the editable cell under the mouse
    long m_hotFid = Common::FidNone;
};

}  // namespace Ostrel::GUI
