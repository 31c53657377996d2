// Editing in a grid window: the order of the steps and notifications, stops the host posts, two grids sharing the default editor, rows that go while edited, and
// the grid's rules for attaching and detaching controls and starting edits.
#include "EditTestSupport.h"

#include <Ostrel/GUI/EditInPlaceSettings.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>
#include <Ostrel/GUI/GridItem.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace EditTest;
using Ostrel::Common::CValue;


// The library's protocol that logs its steps, and may answer every stop request with a fixed no.
class CLoggingEditInPlace : public CEditInPlace
{
public:
    // The log is held by reference and written on every step, so the vector passed in must outlive
    // this protocol; the tests pass the fixture's m_log, which lives longer than each local
    // protocol.
    explicit CLoggingEditInPlace(std::vector<std::string>& log) : m_log(log) {}

    // When set, CanStopEdit answers no without asking the base protocol, because of the
    // short-circuit in its return.
    bool refuseStops = false;
    // Each reason CanStopEdit was asked about, in the order asked, including the ones it refused.
    std::vector<int> askedStops;

    // Logged before the base runs, so the entry shows whether the grid handed a control to the
    // start; the first test expects "begin with control".
    void OnBeginEdit(const CEditInPlaceContext& context, CWnd* control) override
    {
        m_log.push_back(std::string("begin ") + (control != nullptr ? "with control" : "without control"));
        CEditInPlace::OnBeginEdit(context, control);
    }
    // Both log lines of this method together show when the base protocol releases the control. An
    // entry such as "end 1 alive with row" followed by "control gone" means the control and the
    // row still existed on entry, and the base call destroyed the window.
    void OnEndEdit(CEditInPlaceContext& context, StopReason reason, CWnd* control,
                   const Ostrel::Common::CFormat* format) override
    {
        m_log.push_back("end " + std::to_string(reason) + (::IsWindow(control->GetSafeHwnd()) ? " alive" : " gone") +
                        (context.GetItem() != nullptr ? " with row" : " without row"));
        CEditInPlace::OnEndEdit(context, reason, control, format);
        m_log.push_back(std::string("control ") + (::IsWindow(control->GetSafeHwnd()) ? "alive" : "gone"));
    }
    bool CanStopEdit(const CEditInPlaceContext& context, StopReason reason) const override
    {
        // CanStopEdit is const, but the record must grow; the cast reaches the non-const object
        // the grid holds.
        const_cast<CLoggingEditInPlace*>(this)->askedStops.push_back(reason);
        return !refuseStops && CEditInPlace::CanStopEdit(context, reason);
    }

private:
    std::vector<std::string>& m_log;
};

class GridEditing : public EditGridTest
{
protected:
    // A grid with one long column and one row per value.
    CGrid& GridWithRows(std::vector<long> values, UINT id = 7)
    {
        // The id tells two grids of one test apart; the default is 7, and the second grid uses 8.
        CGrid& grid = MakeGrid({kFid, 2}, id);
        for (long value : values) {
            CEditSample& object = Object();
            object.SetLong(kFid, value);
            object.SetLong(2, value);
            m_rows.push_back(AddRow(grid, object));
        }
        return grid;
    }

    std::vector<CGridItem*> m_rows;
    std::vector<std::string> m_log;
};

TEST_F(GridEditing, StartAndStopRunInOrderWithTheirNotifications)
{
    CGrid& grid = GridWithRows({1});
    CLoggingEditInPlace protocol(m_log);
    grid.SetEditInPlace(&protocol);
    // The notices are written into the same m_log as the protocol's steps. Their place between the
    // protocol's entries therefore shows when the grid sends them: the stop notice comes after the
    // start and before the protocol's end, with the control still alive.
    SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
        if (message == WM_NOTIFY) {
            const NM_GRIDEDIT& record = *reinterpret_cast<const NM_GRIDEDIT*>(lParam);
            if (record.hdr.code == NotifyEditStarted || record.hdr.code == NotifyEditStopped)
                m_log.push_back(std::string(record.hdr.code == NotifyEditStarted ? "started" : "stopped") + " " +
                                std::to_string(record.stopReason) +
                                (::IsWindow(record.control->GetSafeHwnd()) ? " alive" : " gone"));
        }
        return false;
    });
    // A second start is refused while the first edit runs, even on another field of the same row.
    ASSERT_TRUE(grid.StartEditInPlace(m_rows[0], kFid, IEditInPlace::StartOnDoubleClick));
    EXPECT_FALSE(grid.StartEditInPlace(m_rows[0], 2, IEditInPlace::StartOnDoubleClick));   // one edit at a time
    grid.GetEditInPlaceControl()->SetWindowText(_T("8"));
    // Passing false carries the stop out at once rather than posting it, so the log and the value
    // can be checked right after.
    EXPECT_TRUE(grid.StopEditInPlace(IEditInPlace::StopOnReturn, false));
    EXPECT_FALSE(grid.StopEditInPlace(IEditInPlace::StopOnReturn, false));   // nothing edited now
    const std::vector<std::string> expected = {"begin with control", "started 0 alive", "stopped 1 alive",
                                               "end 1 alive with row", "control gone"};
    // The start notice carries reason 0, and the stop notice and the protocol's end both carry the
    // StopOnReturn reason, logged as 1.
    EXPECT_EQ(expected, m_log);
    // The text "8" was written back into field kFid as the long 8 by the Return stop.
    EXPECT_EQ(8L, static_cast<long>(grid.GetValue(m_rows[0], kFid)));
    EXPECT_FALSE(grid.HasControl(m_rows[0], kFid));
    // Resets the grid's protocol before the local protocol is destroyed at the end of the test.
    grid.SetEditInPlace(nullptr);
}

TEST_F(GridEditing, AStopTheHostPostsEndsWhateverIsEditedWhenItArrives)
{
    CGrid& grid = GridWithRows({1});
    ASSERT_TRUE(grid.StartEditInPlace(m_rows[0], kFid, IEditInPlace::StartOnDoubleClick));
    grid.GetEditInPlaceControl()->SetWindowText(_T("4"));
    // Passing true posts the stop. It answers true at once, but nothing has ended yet.
    EXPECT_TRUE(grid.StopEditInPlace(IEditInPlace::StopOnReturn, true));
    EXPECT_NE(nullptr, grid.GetEditInPlaceControl());   // not yet
    // Only when the pending messages run does the posted stop end the edit and write "4" back as
    // 4.
    OstrelTest::PumpPending();
    EXPECT_EQ(nullptr, grid.GetEditInPlaceControl());
    EXPECT_EQ(4L, static_cast<long>(grid.GetValue(m_rows[0], kFid)));
    // Nothing to post to without a window.
    CGrid windowless;
    // This grid was never created, so there is no window to post to and the stop answers false.
    EXPECT_FALSE(windowless.StopEditInPlace(IEditInPlace::StopOnReturn, true));
}

TEST_F(GridEditing, TwoGridsTakeTheSharedEditorInTurn)
{
    CGrid& first = GridWithRows({1}, 7);
    CGridItem* firstRow = m_rows.back();
    CGrid& second = GridWithRows({2}, 8);
    CGridItem* secondRow = m_rows.back();
    ASSERT_TRUE(first.StartEditInPlace(firstRow, kFid, IEditInPlace::StartOnDoubleClick));
    CWnd* firstBox = first.GetEditInPlaceControl();
    const HWND firstWindow = firstBox->GetSafeHwnd();
    firstBox->SetWindowText(_T("11"));
    // Only the notices sent by the second start are counted: the first grid's stop, then the
    // second grid's start.
    m_notices.clear();

    ASSERT_TRUE(second.StartEditInPlace(secondRow, kFid, IEditInPlace::StartOnDoubleClick));
    // The first edit ended at once as a focus loss: its value written into its own cell, its box gone.
    EXPECT_FALSE(::IsWindow(firstWindow));
    EXPECT_EQ(nullptr, first.GetEditInPlaceControl());
    EXPECT_EQ(11L, static_cast<long>(first.GetValue(firstRow, kFid)));
    ASSERT_EQ(2u, m_notices.size());
    EXPECT_EQ((EditNotice{NotifyEditStopped, firstRow, kFid, IEditInPlace::StartOnDoubleClick, 23, true}), m_notices[0]);
    EXPECT_EQ((EditNotice{NotifyEditStarted, secondRow, kFid, IEditInPlace::StartOnDoubleClick, 0, true}), m_notices[1]);

    // A late stop of the first grid changes nothing of the second.
    first.StopEditInPlace(IEditInPlace::StopOnKillFocus, true);
    OstrelTest::PumpPending();
    CWnd* secondBox = second.GetEditInPlaceControl();
    ASSERT_NE(nullptr, secondBox);
    EXPECT_EQ("2", WindowText(secondBox));
    secondBox->SetWindowText(_T("22"));
    EXPECT_TRUE(second.StopEditInPlace(IEditInPlace::StopOnReturn, false));
    EXPECT_EQ(22L, static_cast<long>(second.GetValue(secondRow, kFid)));
    // The first grid keeps the 11 written when its edit was ended by the second start.
    EXPECT_EQ(11L, static_cast<long>(first.GetValue(firstRow, kFid)));
}

TEST_F(GridEditing, ARowThatLeavesWhileEditedEndsItsEditWithoutWritingBack)
{
    struct Case
    {
        const char* name;
        bool parent;
        bool detach;
    };
    // The three ways a row can leave while it is edited; parent selects whether the parent row or
    // the edited child goes, and detach selects Detach over Delete.
    for (const Case& c : {Case{"the row deleted", false, false}, Case{"its parent deleted", true, false},
                          Case{"its parent detached", true, true}}) {
        SCOPED_TRACE(c.name);
        CGrid& grid = MakeGrid({kFid});
        CLoggingEditInPlace protocol(m_log);
        grid.SetEditInPlace(&protocol);
        CEditSample& parentObject = Object();
        parentObject.SetLong(kFid, 1);
        CGridItem* parent = AddRow(grid, parentObject);
        CEditSample& object = Object();
        object.SetLong(kFid, 3);
        CGridItem* row = grid.Add(&object, parent, LastPositionHandle);
        // The child must be shown to be edited: a start in a collapsed-away row is refused, as
        // WhereAnEditMayStart checks.
        grid.Expand(parent, false);
        ASSERT_TRUE(grid.StartEditInPlace(row, kFid, IEditInPlace::StartOnDoubleClick));
        grid.GetEditInPlaceControl()->SetWindowText(_T("9"));
        // Both records are cleared, so only what the removal causes is compared below.
        m_notices.clear();
        m_log.clear();
        // The row leaves from a worker thread; the edit must still be over once this returns.
        ASSERT_TRUE(GridTest::RunOnWorker([&] {
            if (c.detach)
                grid.Detach(parent);
            else
                grid.Delete(c.parent ? parent : row);
        }));
        EXPECT_EQ(nullptr, grid.GetEditInPlaceControl());
        // The value is read from the object itself, because the row may no longer be in the grid.
        // It keeps 3, not the typed 9.
        EXPECT_EQ(3L, static_cast<long>(object.GetLong(kFid)));
        ASSERT_EQ(1u, m_notices.size());
        EXPECT_EQ((EditNotice{NotifyEditStopped, row, kFid, IEditInPlace::StartOnDoubleClick, 0, true}), m_notices[0]);
        // The protocol sees its control alive and the row still in its context, so the edit ends
        // before the row goes; reason 0 means nothing is written back.
        const std::vector<std::string> expected = {"end 0 alive with row", "control gone"};
        EXPECT_EQ(expected, m_log);
        grid.SetEditInPlace(nullptr);
    }
}

TEST_F(GridEditing, DestroyingTheWindowDiscardsTheEditedValue)
{
    CGrid& grid = GridWithRows({5});
    // The object behind the only row, read after the grid's window is destroyed.
    CEditSample& object = m_objects.back();
    ASSERT_TRUE(grid.StartEditInPlace(m_rows[0], kFid, IEditInPlace::StartOnDoubleClick));
    CWnd* box = grid.GetEditInPlaceControl();
    const HWND window = box->GetSafeHwnd();
    box->SetWindowText(_T("6"));
    grid.DestroyWindow();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(5L, static_cast<long>(object.GetLong(kFid)));
    ASSERT_EQ(2u, m_notices.size());
    // The second notice is the stop, with reason 0: destroying the window writes nothing back, as
    // when a row leaves.
    EXPECT_EQ(0, m_notices[1].stopReason);
}

TEST_F(GridEditing, AttachingAControlToACell)
{
    CGrid& grid = GridWithRows({1});
    // uncreated never gets a window, which is one of the refused cases below.
    CEdit control, second, uncreated;
    ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 50, 25), &grid, 3));
    ASSERT_TRUE(second.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 50, 25), &grid, 4));
    struct Refused
    {
        const char* name;
        CWnd* control;
        long fid;
    };
    for (const Refused& r : {Refused{"every field", &control, Ostrel::Common::FidAll},
                             Refused{"no field", &control, Ostrel::Common::FidNone},
                             Refused{"no window", &uncreated, kFid}, Refused{"no control", nullptr, kFid}})
        EXPECT_EQ(nullptr, grid.AttachControl(r.control, m_rows[0], r.fid, CEmbeddedControlParams())) << r.name;
    // A null row is refused even with a valid control and field.
    EXPECT_EQ(nullptr, grid.AttachControl(&control, nullptr, kFid, CEmbeddedControlParams()));
    CEmbeddedControlAdapter* adapter = grid.AttachControl(&control, m_rows[0], kFid, CEmbeddedControlParams());
    ASSERT_NE(nullptr, adapter);
    EXPECT_EQ(&control, adapter->GetControl());
    EXPECT_TRUE(grid.HasControl(m_rows[0], kFid));
    // The row is also found by index 0 in the scrollable context, and not in the fixed context.
    EXPECT_TRUE(grid.HasControl(0, ScrollableContext, kFid));
    EXPECT_FALSE(grid.HasControl(0, FixedContext, kFid));
    // The cell already holds a control, so a second one is refused and the first stays.
    EXPECT_EQ(nullptr, grid.AttachControl(&second, m_rows[0], kFid, CEmbeddedControlParams()));   // one per cell
    // A row on screen has its control placed over its cell.
    CRect place;
    control.GetWindowRect(&place);
    // GetWindowRect gives screen coordinates; converting them puts both rectangles in the grid's
    // client coordinates.
    grid.ScreenToClient(&place);
    const CRect cell = grid.GetCellVisibleRect(m_rows[0], kFid);
    CRect common;
    // Only an overlap is required, not equality; IntersectRect returns nonzero when the
    // intersection is non-empty.
    EXPECT_TRUE(common.IntersectRect(&place, &cell)) << place << " " << cell;
    // A cell with a control is never edited.
    EXPECT_FALSE(grid.StartEditInPlace(m_rows[0], kFid, IEditInPlace::StartOnDoubleClick));
    EXPECT_TRUE(grid.HasControl(m_rows[0], kFid));
}

// The host takes its control out of a cell as it put it in: by its window (found in any row of the
// grid, also one collapsed away) or by its cell, from any thread. The adapter goes (the window has its
// own procedure back), the cell may take a control again, and the window stays the host's unless the
// host asks for it to be destroyed too.
TEST_F(GridEditing, TheHostDetachesAControlByItsWindowOrByItsCell)
{
    struct Case
    {
        const char* name;
        // Each way of detaching gets both the window and the cell, and uses only the one it names.
        std::function<bool(CGrid&, CWnd&, CGridItem*)> detach;
        bool destroyed;
    };
    const Case cases[] = {
        {"by its window", [](CGrid& g, CWnd& control, CGridItem*) { return g.DetachControl(&control); }, false},
        {"by its cell", [](CGrid& g, CWnd&, CGridItem* row) { return g.DetachControl(row, kFid, false); }, false},
        {"by its cell, destroyed", [](CGrid& g, CWnd&, CGridItem* row) { return g.DetachControl(row, kFid, true); }, true},
        {"by its cell from another thread, destroyed",
         [](CGrid& g, CWnd&, CGridItem* row) {
             // The answer is carried out of the worker through this captured flag and read after
             // RunOnWorker returns.
             bool detached = false;
             EXPECT_TRUE(GridTest::RunOnWorker([&] { detached = g.DetachControl(row, kFid, true); }));
             return detached;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGrid& grid = MakeGrid({kFid});
        CEditSample& parentObject = Object();
        CGridItem* parent = AddRow(grid, parentObject);
        CEditSample& childObject = Object();
        CGridItem* child = grid.Add(&childObject, parent, LastPositionHandle);
        CEdit control;
        ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 50, 25), &grid, 3));
        const HWND window = control.GetSafeHwnd();
        // The window procedure before attaching. After a detach without destroying, it must be the
        // same again.
        const LONG_PTR own = ::GetWindowLongPtr(window, GWLP_WNDPROC);
        ASSERT_NE(nullptr, grid.AttachControl(&control, child, kFid, CEmbeddedControlParams()));
        // Collapsing after attaching puts the control in a row that is not shown, which the detach
        // must still find.
        grid.Collapse(parent, false);

        EXPECT_TRUE(c.detach(grid, control, child));
        EXPECT_FALSE(grid.HasControl(child, kFid));
        // != FALSE turns the BOOL from IsWindow into a bool, so it compares with !c.destroyed.
        EXPECT_EQ(!c.destroyed, ::IsWindow(window) != FALSE);
        if (!c.destroyed) {
            EXPECT_EQ(own, ::GetWindowLongPtr(window, GWLP_WNDPROC)) << "the adapter is gone";
            EXPECT_FALSE(c.detach(grid, control, child)) << "nothing left to detach";
            // The cell takes a control again. The final detach by window leaves the local CEdit
            // unattached before it is destroyed at the end of the iteration.
            EXPECT_NE(nullptr, grid.AttachControl(&control, child, kFid, CEmbeddedControlParams()));
            EXPECT_TRUE(grid.DetachControl(&control));
        }
    }
}

// Only a control in a cell of a row of this grid is detached; everything else is refused with false
// and changes nothing.
TEST_F(GridEditing, ADetachOfAControlInNoCellOfTheGridIsRefused)
{
    // m_rows[0] is this grid's row; the next call makes m_rows[1] the other grid's row.
    CGrid& grid = GridWithRows({1});
    CGrid& other = GridWithRows({2}, 8);
    CEdit mine, others, loose;
    ASSERT_TRUE(mine.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 50, 25), &grid, 3));
    ASSERT_TRUE(others.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 50, 25), &other, 3));
    // loose is a child of the grid but is never attached to a cell.
    ASSERT_TRUE(loose.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 50, 25), &grid, 4));
    ASSERT_NE(nullptr, grid.AttachControl(&mine, m_rows[0], kFid, CEmbeddedControlParams()));
    ASSERT_NE(nullptr, other.AttachControl(&others, m_rows[1], kFid, CEmbeddedControlParams()));
    struct Refused
    {
        const char* name;
        std::function<bool()> detach;
    };
    const Refused refused[] = {
        {"no window", [&] { return grid.DetachControl(static_cast<CWnd*>(nullptr)); }},
        {"a window in no cell", [&] { return grid.DetachControl(&loose); }},
        {"the control of another grid's cell", [&] { return grid.DetachControl(&others); }},
        {"no row", [&] { return grid.DetachControl(nullptr, kFid, false); }},
        {"a row of another grid", [&] { return grid.DetachControl(m_rows[1], kFid, true); }},
        {"a cell without control", [&] { return grid.DetachControl(m_rows[0], 2, true); }},
    };
    for (const Refused& r : refused)
        EXPECT_FALSE(r.detach()) << r.name;
    // After all the refusals, both attached controls are still in their cells with their windows.
    EXPECT_TRUE(grid.HasControl(m_rows[0], kFid));
    EXPECT_TRUE(other.HasControl(m_rows[1], kFid));
    EXPECT_TRUE(::IsWindow(mine.GetSafeHwnd()) && ::IsWindow(others.GetSafeHwnd()));
}

// The control of a running edit is its protocol's: detaching it ends the edit first, with nothing
// written back, and the protocol releases its control as at every end of an edit (the library's value
// editors destroy it, whatever the host asked).
TEST_F(GridEditing, DetachingTheEditedCellsControlEndsTheEditWithoutWritingBack)
{
    struct Case
    {
        const char* name;
        std::function<bool(CGrid&, CGridItem*)> detach;
    };
    const Case cases[] = {
        {"by its window", [](CGrid& g, CGridItem*) { return g.DetachControl(g.GetEditInPlaceControl()); }},
        {"by its cell", [](CGrid& g, CGridItem* row) { return g.DetachControl(row, kFid, false); }},
        {"by its cell, destroyed", [](CGrid& g, CGridItem* row) { return g.DetachControl(row, kFid, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGrid& grid = GridWithRows({5});
        CGridItem* row = m_rows.back();
        CLoggingEditInPlace protocol(m_log);
        grid.SetEditInPlace(&protocol);
        ASSERT_TRUE(grid.StartEditInPlace(row, kFid, IEditInPlace::StartOnDoubleClick));
        CWnd* box = grid.GetEditInPlaceControl();
        const HWND window = box->GetSafeHwnd();
        box->SetWindowText(_T("6"));
        m_notices.clear();
        m_log.clear();

        EXPECT_TRUE(c.detach(grid, row));
        EXPECT_EQ(nullptr, grid.GetEditInPlaceControl());
        EXPECT_FALSE(grid.HasControl(row, kFid));
        // The window is gone even when the host asked to keep it, because the protocol releases it
        // at the end of the edit.
        EXPECT_FALSE(::IsWindow(window));
        // The typed "6" is dropped; the cell keeps 5.
        EXPECT_EQ(5L, static_cast<long>(grid.GetValue(row, kFid)));
        EXPECT_EQ((std::vector<EditNotice>{{NotifyEditStopped, row, kFid, IEditInPlace::StartOnDoubleClick, 0, true}}),
                  m_notices);
        const std::vector<std::string> expected = {"end 0 alive with row", "control gone"};
        EXPECT_EQ(expected, m_log);
        // The grid edits again.
        EXPECT_TRUE(grid.StartEditInPlace(row, kFid, IEditInPlace::StartOnDoubleClick));
        EXPECT_TRUE(grid.StopEditInPlace(IEditInPlace::StopOnEscape, false));
        grid.SetEditInPlace(nullptr);
    }
}

// A handler of the stop notice may detach the control of the edit being stopped: the stop goes on
// with the control out of its cell, writes back as asked, and hands the control to the protocol,
// which releases it.
TEST_F(GridEditing, AHandlerOfTheStopNoticeMayDetachTheEditsControl)
{
    CGrid& grid = GridWithRows({5});
    CGridItem* row = m_rows.back();
    CLoggingEditInPlace protocol(m_log);
    grid.SetEditInPlace(&protocol);
    ASSERT_TRUE(grid.StartEditInPlace(row, kFid, IEditInPlace::StartOnDoubleClick));
    grid.GetEditInPlaceControl()->SetWindowText(_T("6"));
    std::vector<bool> answers;
    SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == NotifyEditStopped) {
            // The first detach inside the handler succeeds. The second finds the cell already
            // empty and answers false.
            answers.push_back(grid.DetachControl(row, kFid, false));
            answers.push_back(grid.DetachControl(row, kFid, false));
        }
        return false;
    });
    m_log.clear();
    // The stop still succeeds and writes "6" back, even though its control left the cell during
    // the notice.
    EXPECT_TRUE(grid.StopEditInPlace(IEditInPlace::StopOnReturn, false)) << "its control was detached";
    EXPECT_EQ((std::vector<bool>{true, false}), answers);
    const std::vector<std::string> expected = {"end 1 alive with row", "control gone"};
    EXPECT_EQ(expected, m_log);
    EXPECT_EQ(6L, static_cast<long>(grid.GetValue(row, kFid)));
    EXPECT_FALSE(grid.HasControl(row, kFid));
    // The handler captures answers and row by reference, so it is removed before they go out of
    // scope.
    SetHostHandler(nullptr);
    grid.SetEditInPlace(nullptr);
}

TEST_F(GridEditing, WhereAnEditMayStart)
{
    CGrid& grid = MakeGrid({kFid, 2});
    CEditSample& parentObject = Object();
    parentObject.SetLong(kFid, 1);
    parentObject.SetLong(2, 1);
    CGridItem* parent = AddRow(grid, parentObject);
    CEditSample& childObject = Object();
    childObject.SetLong(kFid, 2);
    CGridItem* child = grid.Add(&childObject, parent, LastPositionHandle);
    // The child is collapsed away and column 2 is hidden, which are the cases checked below.
    grid.Collapse(parent, false);
    grid.GetHeader()->HideColumn(2);

    EXPECT_FALSE(grid.StartEditInPlace(child, kFid, IEditInPlace::StartOnDoubleClick));   // collapsed away
    EXPECT_FALSE(grid.StartEditInPlace(parent, 99, IEditInPlace::StartOnDoubleClick));    // no such column
    // CanStartEditInPlace refuses a hidden column, while StartEditInPlace on the same cell
    // succeeds.
    EXPECT_FALSE(grid.CanStartEditInPlace(parent, 2, IEditInPlace::StartOnDoubleClick));  // hidden column
    EXPECT_TRUE(grid.CanStartEditInPlace(parent, kFid, IEditInPlace::StartOnDoubleClick));
    EXPECT_TRUE(grid.StartEditInPlace(parent, 2, IEditInPlace::StartOnDoubleClick));      // but it may be edited
    // Ends that edit, so the last start is refused only for the disabled setting and not for a
    // running edit.
    grid.StopEditInPlace(IEditInPlace::StopOnEscape, false);

    // The settings are held by value here, so the change takes effect only when they are set back
    // on the grid.
    CEditInPlaceSettings settings = grid.GetEditInPlaceSettings();
    settings.SetEnabled(false);
    grid.SetEditInPlaceSettings(settings);
    EXPECT_FALSE(grid.StartEditInPlace(parent, kFid, IEditInPlace::StartOnDoubleClick));
}

}  // namespace
