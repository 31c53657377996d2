// What a start of an edit goes on with after the host's code ran inside it. A start on one grid first
// stops the edit that the shared editing objects still serve on another grid (the library's protocol
// shared by both grids, or a value editor shared by two protocols), and the other grid's parent hears
// of that stop inside the start; a double click on another cell stops the grid's own edit first. A
// handler of that stop notice may delete the row about to be edited, delete its data object, take its
// column away, add a row, start or stop an edit: the start goes on only with what is still there, and
// answers false, leaving nothing behind, when its cell went; so it does when its protocol's own calls
// (CanBeginEdit, AttachControl, OnBeginEdit) take the cell away. An edit's end goes on only with what
// the host's value editor left of the cell, and a search for the next cell only past cells that are
// still there. A protocol asked whether a control's message may stop the edit may end that edit and
// begin another: the stop asked for ends nothing else. The end of an edit whose control a derived
// protocol attached itself goes on only with what the control's own handlers left; a protocol that a
// handler of the stop notice replaces (and deletes) ends its edit before it goes. Objects, columns and
// protocols are poisoned once deleted, rows by the test support.
#include "EditTestSupport.h"

#include <Ostrel/Common/Int64DateFormat.h>
#include <Ostrel/Common/LongEnumFormat.h>
#include <Ostrel/GUI/EditBoxReflectors.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>
#include <Ostrel/GUI/LongColorReflector.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace EditTest;

// The value editor a cell of kFid is edited with: the column's text format (none: the field's own),
// the value its object holds, and whether the colour editor is put ahead of the factory's list.
struct ValueKind
{
    const char* name;
    std::function<Ostrel::Common::CFormat*()> format;
    std::function<void(CEditSample&)> set;
    bool colour;
};

const ValueKind kKinds[] = {
    {"edit box", nullptr, [](CEditSample& object) { object.SetLong(kFid, 5); }, false},
    {"drop-down",
     [] { return new Ostrel::Common::CLongEnumFormat({{1, Text("one")}, {5, Text("five")}}); },
     [](CEditSample& object) { object.SetLong(kFid, 5); }, false},
    {"date editor", [] { return new Ostrel::Common::CInt64DateFormat(13); },
     [](CEditSample& object) { object.SetInt64(kFid, 133000000000000000LL); }, false},
    {"colour picker", nullptr, [](CEditSample& object) { object.SetLong(kFid, 0x123456); }, true},
};

class GridEditingNotices : public EditGridTest
{
protected:
    void TearDown() override
    {
        SetHostHandler(nullptr);
        EditGridTest::TearDown();
    }

    void DropGrids()
    {
        EditGridTest::DropGrids();
        m_rowsOf.clear();
        m_objectOf.clear();
    }

    // A grid with poisoned columns kFid (shown with the kind's format) and 2, and rows of poisoned
    // objects holding the kind's value.
    CGrid& KindGrid(const ValueKind& kind, int rows, UINT id)
    {
        CGrid& grid = MakeGrid({}, id);
        for (long fid : {kFid, 2L})
            grid.GetHeader()->Add(NewEditableColumn(fid, true));
        if (kind.format)
            grid.GetHeader()->GetColumnByFid(kFid)->SetTextFormat(kind.format());
        for (int row = 0; row < rows; ++row) {
            CEditSample& object = PoisonedObject();
            kind.set(object);
            object.SetLong(2, row);
            m_rowsOf[&grid].push_back(AddRow(grid, object));
            m_objectOf[m_rowsOf[&grid].back()] = m_owned.size() - 1;
        }
        return grid;
    }

    CGridItem* Row(CGrid& grid, size_t index) { return m_rowsOf[&grid][index]; }
    std::unique_ptr<CDynamicObject>& ObjectOf(CGridItem* row) { return m_owned[m_objectOf[row]]; }

    // Once, when the grid's parent hears of the stop of an edit of that grid, the action is done to
    // the cell.
    void OnFirstStop(CGrid& grid, const CellAction& action, CGrid& cellGrid, CGridItem* row)
    {
        auto done = std::make_shared<bool>(false);
        SetHostHandler([this, &grid, &action, &cellGrid, row, done](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            if (message != WM_NOTIFY)
                return false;
            const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
            RecordNotice(header);
            if (header.code == NotifyEditStopped && header.hwndFrom == grid.GetSafeHwnd() && !*done) {
                *done = true;
                action.act(cellGrid, row, ObjectOf(row));
            }
            return false;
        });
    }

    // The grid edits the row's cell of kFid (of 2 when kFid went) and lets it go again.
    static void EditsAgain(CGrid& grid, CGridItem* row)
    {
        const long fid = grid.GetHeader()->GetColumnByFid(kFid) != nullptr ? kFid : 2;
        ASSERT_TRUE(grid.StartEditInPlace(row, fid, IEditInPlace::StartOnNavigation));
        CWnd* control = grid.GetEditInPlaceControl();
        ASSERT_NE(nullptr, control);
        EXPECT_TRUE(::IsWindow(control->GetSafeHwnd()));
        EXPECT_TRUE(grid.StopEditInPlace(IEditInPlace::StopOnEscape, false));
        EXPECT_EQ(nullptr, grid.GetEditInPlaceControl());
    }

    std::map<CGrid*, std::vector<CGridItem*>> m_rowsOf;
    std::map<CGridItem*, size_t> m_objectOf;
};

// The first grid edits; the second starts an edit of its first row, which stops the first grid's edit
// through the shared protocol, or through the value editor that the second grid's own protocol shares.
TEST_F(GridEditingNotices, AStartThatStopsAnotherGridsEditGoesOnOnlyWithWhatItsStopNoticeLeft)
{
    CLongColorReflector colour;
    CProtocolWith colourFirst(colour);
    CProtocolWith colourSecond(colour);
    CEditInPlace own;
    for (const ValueKind& kind : kKinds) {
        for (const bool sharedProtocol : {true, false}) {
            for (const CellAction& action : CellActions()) {
                SCOPED_TRACE(std::string(kind.name) +
                             (sharedProtocol ? ", shared protocol, " : ", shared value editor, ") + action.name);
                CGrid& first = KindGrid(kind, 1, 7);
                CGrid& second = KindGrid(kind, 2, 8);
                IEditInPlace* firstProtocol = kind.colour ? &colourFirst : nullptr;
                IEditInPlace* secondProtocol = sharedProtocol ? firstProtocol : kind.colour ? &colourSecond : &own;
                first.SetEditInPlace(firstProtocol);
                second.SetEditInPlace(secondProtocol);
                ASSERT_TRUE(first.StartEditInPlace(Row(first, 0), kFid, IEditInPlace::StartOnNavigation));
                const HWND firstControl = first.GetEditInPlaceControl()->GetSafeHwnd();
                CGridItem* target = Row(second, 0);
                CGridItem* other = Row(second, 1);
                m_notices.clear();
                OnFirstStop(first, action, second, target);

                const bool started = second.StartEditInPlace(target, kFid, IEditInPlace::StartOnNavigation);
                SetHostHandler(nullptr);
                EXPECT_FALSE(::IsWindow(firstControl)) << "the first grid's edit ended";
                EXPECT_EQ(nullptr, first.GetEditInPlaceControl());
                EXPECT_EQ(!action.cellGoes, started);
                CWnd* control = second.GetEditInPlaceControl();
                if (action.cellGoes) {
                    EXPECT_EQ(nullptr, control);
                    EXPECT_EQ(0, ChildCount(second.GetSafeHwnd())) << "no control left of the start";
                    for (const EditNotice& notice : m_notices)
                        EXPECT_NE(static_cast<UINT>(NotifyEditStarted), notice.code) << "nothing announced";
                } else {
                    ASSERT_NE(nullptr, control);
                    EXPECT_TRUE(::IsWindow(control->GetSafeHwnd()));
                    EXPECT_TRUE(second.HasControl(target, kFid));
                }
                OstrelTest::PumpPending();

                // Both grids edit again, and take the shared objects from each other.
                second.StopEditInPlace(IEditInPlace::StopOnEscape, false);
                EditsAgain(first, Row(first, 0));
                EditsAgain(second, other);
                EditsAgain(first, Row(first, 0));
                OstrelTest::PumpPending();
                DropGrids();
            }
        }
    }
}

// The grid edits its first row; a double click on the second row's cell stops that edit first, and
// then starts one on the cell under the point as it is after the stop.
TEST_F(GridEditingNotices, AClickThatStopsTheGridsOwnEditStartsOnlyOnWhatIsUnderThePointAfterwards)
{
    for (const CellAction& action : CellActions()) {
        SCOPED_TRACE(action.name);
        CGrid& grid = KindGrid(kKinds[0], 4, 7);
        ASSERT_TRUE(grid.StartEditInPlace(Row(grid, 0), kFid, IEditInPlace::StartOnNavigation));
        grid.GetEditInPlaceControl()->SetWindowText(_T("9"));
        CGridItem* clicked = Row(grid, 1);
        const CColumn* column = grid.GetHeader()->GetColumnByFid(kFid);
        const CPoint point = grid.GetCellVisibleRect(clicked, kFid).CenterPoint();
        m_notices.clear();
        OnFirstStop(grid, action, grid, clicked);

        grid.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(point.x, point.y));
        SetHostHandler(nullptr);
        // The first edit wrote its value as it stopped, unless its column had gone by then.
        const bool columnStayed = grid.GetHeader()->GetColumnByFid(kFid) == column;
        EXPECT_EQ(columnStayed ? 9L : 5L, ObjectOf(Row(grid, 0))->GetLong(kFid));
        // At most one edit runs, with its own live control, on a cell of the grid.
        std::vector<EditNotice> started;
        for (const EditNotice& notice : m_notices)
            if (notice.code == NotifyEditStarted)
                started.push_back(notice);
        CWnd* control = grid.GetEditInPlaceControl();
        if (control != nullptr) {
            EXPECT_TRUE(::IsWindow(control->GetSafeHwnd()));
            ASSERT_EQ(1u, started.size());
            EXPECT_TRUE(grid.HasControl(static_cast<CGridItem*>(const_cast<void*>(started[0].item)), started[0].fid));
            EXPECT_EQ(1, ChildCount(grid.GetSafeHwnd()));
        } else {
            EXPECT_EQ(0, ChildCount(grid.GetSafeHwnd()));
        }
        if (!action.cellGoes) {
            ASSERT_EQ(1u, started.size()) << "the click's edit, and no other";
            EXPECT_EQ((EditNotice{NotifyEditStarted, clicked, kFid, IEditInPlace::StartOnDoubleClick, 0, true}),
                      started[0]);
        }
        OstrelTest::PumpPending();
        grid.StopEditInPlace(IEditInPlace::StopOnEscape, false);
        EditsAgain(grid, Row(grid, 3));
        DropGrids();
    }
}

// The library's protocol, which does the action at one of its calls of a start, once.
class CActingEditInPlace : public CEditInPlace
{
public:
    enum Call
    {
        AtCanBeginEdit,
        AtAttachControl,
        AtOnBeginEdit
    };

    bool CanBeginEdit(const CEditInPlaceContext& context, StartReason reason) const override
    {
        const bool answer = CEditInPlace::CanBeginEdit(context, reason);
        once.At(AtCanBeginEdit);
        return answer;
    }
    bool AttachControl(CEditInPlaceContext& context, StartReason reason, const Ostrel::Common::CFormat* format) override
    {
        const bool answer = CEditInPlace::AttachControl(context, reason, format);
        once.At(AtAttachControl);
        return answer;
    }
    void OnBeginEdit(const CEditInPlaceContext& context, CWnd* control) override
    {
        CEditInPlace::OnBeginEdit(context, control);
        once.At(AtOnBeginEdit);
    }

    COnceAt<Call> once;
};

// The protocol's own calls of a start run the host's code too; an edit that one of them ended before
// the start returned (the row deleted when it had begun, say) was not begun for the caller.
TEST_F(GridEditingNotices, AStartGoesOnOnlyWithWhatItsProtocolsCallsLeft)
{
    struct Place
    {
        const char* name;
        CActingEditInPlace::Call call;
    };
    const Place places[] = {
        {"CanBeginEdit", CActingEditInPlace::AtCanBeginEdit},
        {"AttachControl", CActingEditInPlace::AtAttachControl},
        {"OnBeginEdit", CActingEditInPlace::AtOnBeginEdit},
    };
    for (const Place& place : places) {
        for (const CellAction& action : CellActions()) {
            SCOPED_TRACE(std::string(place.name) + ", " + action.name);
            CGrid& grid = KindGrid(kKinds[0], 2, 7);
            CActingEditInPlace protocol;
            CGridItem* target = Row(grid, 0);
            protocol.once.Arm(place.call, [&] { action.act(grid, target, ObjectOf(target)); });
            grid.SetEditInPlace(&protocol);
            m_notices.clear();

            const bool started = grid.StartEditInPlace(target, kFid, IEditInPlace::StartOnNavigation);
            const bool runs = place.call == CActingEditInPlace::AtOnBeginEdit ? !action.endsEdit : !action.cellGoes;
            EXPECT_EQ(runs, started);
            CWnd* control = grid.GetEditInPlaceControl();
            EXPECT_EQ(runs, control != nullptr);
            EXPECT_EQ(runs ? 1 : 0, ChildCount(grid.GetSafeHwnd())) << "no control left of a start that failed";
            if (control != nullptr) {
                EXPECT_TRUE(::IsWindow(control->GetSafeHwnd()));
            }
            int startedNotices = 0;
            for (const EditNotice& notice : m_notices)
                startedNotices += notice.code == NotifyEditStarted ? 1 : 0;
            EXPECT_EQ(runs ? 1 : 0, startedNotices);
            OstrelTest::PumpPending();

            grid.StopEditInPlace(IEditInPlace::StopOnEscape, false);
            grid.SetEditInPlace(nullptr);
            EditsAgain(grid, Row(grid, 1));
            DropGrids();
        }
    }
}

// A value editor of the host's: the library's edit box of long values, which does the action at one of
// its calls, once.
class CActingLongReflector : public CLongReflector
{
public:
    enum Call
    {
        AtCanStopEdit,
        AtApply
    };

    bool CanStopEdit(const CEditInPlaceContext& context, IEditInPlace::StopReason reason) const override
    {
        const bool answer = CLongReflector::CanStopEdit(context, reason);
        once.At(AtCanStopEdit);
        return answer;
    }
    bool Apply(CEditInPlaceContext& context, const Ostrel::Common::CFormat* format) override
    {
        const bool answer = CLongReflector::Apply(context, format);
        once.At(AtApply);
        return answer;
    }

    COnceAt<Call> once;
};

// An edit ends through its value editor: asked whether Down in the box may stop it (and the next cell
// searched), and writing the box's text back when Return stops it. The edit, and the stop, go on only
// with what the host's value editor left of the cell; a cell that went is neither searched from nor
// handed to the editor's end.
TEST_F(GridEditingNotices, AStopGoesOnOnlyWithWhatItsValueEditorsCallsLeft)
{
    struct Place
    {
        const char* name;
        CActingLongReflector::Call call;
    };
    const Place places[] = {
        {"CanStopEdit of Down", CActingLongReflector::AtCanStopEdit},
        {"Apply of Return", CActingLongReflector::AtApply},
    };
    for (const Place& place : places) {
        for (const CellAction& action : CellActions()) {
            SCOPED_TRACE(std::string(place.name) + ", " + action.name);
            CGrid& grid = KindGrid(kKinds[0], 3, 7);
            CActingLongReflector editor;
            CProtocolWith protocol(editor);
            grid.SetEditInPlace(&protocol);
            CGridItem* edited = Row(grid, 0);
            ASSERT_TRUE(grid.StartEditInPlace(edited, kFid, IEditInPlace::StartOnNavigation));
            CWnd* box = grid.GetEditInPlaceControl();
            box->SetWindowText(_T("9"));
            editor.once.Arm(place.call, [&] { action.act(grid, edited, ObjectOf(edited)); });

            if (place.call == CActingLongReflector::AtCanStopEdit)
                box->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
            else
                grid.StopEditInPlace(IEditInPlace::StopOnReturn, false);
            OstrelTest::PumpPending();
            // Down moves on to the next row's cell when the edit is still there to stop.
            const bool runs = place.call == CActingLongReflector::AtCanStopEdit && !action.endsEdit;
            CWnd* control = grid.GetEditInPlaceControl();
            EXPECT_EQ(runs, control != nullptr);
            EXPECT_EQ(runs ? 1 : 0, ChildCount(grid.GetSafeHwnd())) << "no control left of an edit that ended";
            if (control != nullptr) {
                EXPECT_TRUE(::IsWindow(control->GetSafeHwnd()));
                EXPECT_TRUE(grid.HasControl(Row(grid, 1), kFid));
            }

            grid.StopEditInPlace(IEditInPlace::StopOnEscape, false);
            grid.SetEditInPlace(nullptr);
            EditsAgain(grid, Row(grid, 2));
            DropGrids();
        }
    }
}

// The library's protocol, whose CanBeginEdit refuses the row and does the action to its cell the first
// time a search for the next cell asks about it.
class CActingNavigation : public CEditInPlace
{
public:
    bool CanBeginEdit(const CEditInPlaceContext& context, StartReason reason) const override
    {
        if (reason == StartOnNavigation && once.At(context.GetItem()))
            return false;
        return CEditInPlace::CanBeginEdit(context, reason);
    }

    COnceAt<const CGridItem*> once;
};

// Down after an edit searches downwards for the next cell the protocol accepts: the search goes on past
// a refused cell only while that cell and the header are still there.
TEST_F(GridEditingNotices, ASearchForTheNextCellGoesOnOnlyPastCellsThatAreStillThere)
{
    for (const CellAction& action : CellActions()) {
        SCOPED_TRACE(action.name);
        CGrid& grid = KindGrid(kKinds[0], 3, 7);
        CActingNavigation protocol;
        grid.SetEditInPlace(&protocol);
        ASSERT_TRUE(grid.StartEditInPlace(Row(grid, 0), kFid, IEditInPlace::StartOnNavigation));
        CGridItem* refused = Row(grid, 1);
        protocol.once.Arm(refused, [&] { action.act(grid, refused, ObjectOf(refused)); });
        m_notices.clear();

        grid.StopEditInPlace(IEditInPlace::StopOnKeyDown, false);
        CWnd* control = grid.GetEditInPlaceControl();
        EXPECT_EQ(!action.cellGoes, control != nullptr) << "the search went on past the refused cell";
        EXPECT_EQ(action.cellGoes ? 0 : 1, ChildCount(grid.GetSafeHwnd()));
        if (control != nullptr) {
            EXPECT_TRUE(::IsWindow(control->GetSafeHwnd()));
            const EditNotice& last = m_notices.back();
            EXPECT_EQ(static_cast<UINT>(NotifyEditStarted), last.code);
            EXPECT_TRUE(grid.HasControl(static_cast<CGridItem*>(const_cast<void*>(last.item)), last.fid));
        }
        OstrelTest::PumpPending();

        grid.StopEditInPlace(IEditInPlace::StopOnEscape, false);
        grid.SetEditInPlace(nullptr);
        EditsAgain(grid, Row(grid, 2));
        DropGrids();
    }
}

// The library's protocol, which ends the edit asked about and begins another of the same cell before
// it answers whether the control's message may stop it.
class CRestartingEditInPlace : public CEditInPlace
{
public:
    bool CanStopEdit(const CEditInPlaceContext& context, StopReason reason) const override
    {
        CGrid& grid = const_cast<CEditInPlaceContext&>(context).GetGrid();
        CGridItem* row = context.GetItem();
        const long fid = context.GetColumn()->GetFid();
        if (restart) {
            restart = false;
            grid.StopEditInPlace(StopOnEscape, false);
            restarted = grid.StartEditInPlace(row, fid, StartOnNavigation);
        }
        return CEditInPlace::CanStopEdit(context, reason);
    }

    mutable bool restart = true;
    mutable bool restarted = false;
};

TEST_F(GridEditingNotices, AStopAControlsMessageAsksForEndsNoEditBegunWhileTheProtocolWasAsked)
{
    CGrid& grid = KindGrid(kKinds[0], 1, 7);
    CRestartingEditInPlace protocol;
    grid.SetEditInPlace(&protocol);
    ASSERT_TRUE(grid.StartEditInPlace(Row(grid, 0), kFid, IEditInPlace::StartOnNavigation));
    grid.GetEditInPlaceControl()->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(protocol.restarted);
    OstrelTest::PumpPending();
    CWnd* control = grid.GetEditInPlaceControl();
    ASSERT_NE(nullptr, control) << "the edit begun anew still runs";
    EXPECT_TRUE(::IsWindow(control->GetSafeHwnd()));
    EXPECT_TRUE(grid.StopEditInPlace(IEditInPlace::StopOnEscape, false));
    grid.SetEditInPlace(nullptr);
}

// A box of the host's, which does the action once when one of its own handlers runs: the move out of
// sight and the read of its text that the end of its edit sends it.
class CActingBox : public CEdit
{
public:
    COnceAt<UINT> once;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        once.At(message);
        return CEdit::WindowProc(message, wParam, lParam);
    }
};

// The library's protocol, derived: it makes and attaches the box of each edit itself, and leaves its
// end to the library's protocol, which writes the box's text back and destroys it.
class COwnBoxEditInPlace : public CEditInPlace
{
public:
    bool AttachControl(CEditInPlaceContext& context, StartReason, const Ostrel::Common::CFormat*) override
    {
        CGrid& grid = context.GetGrid();
        box = std::make_unique<CActingBox>();
        if (!box->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 60, 20), &grid, 101))
            return false;
        return grid.AttachControl(box.get(), context.GetItem(), context.GetColumn()->GetFid(),
                                  CEmbeddedControlParams()) != nullptr;
    }

    std::unique_ptr<CActingBox> box;
};

TEST_F(GridEditingNotices, AnEndGoesOnOnlyWithWhatTheHandlersOfADerivedProtocolsOwnControlLeft)
{
    struct Place
    {
        const char* name;
        UINT message;
    };
    const Place places[] = {
        {"moved out of sight", WM_WINDOWPOSCHANGED},
        {"asked for its text", WM_GETTEXT},
    };
    for (const Place& place : places) {
        for (const CellAction& action : CellActions()) {
            SCOPED_TRACE(std::string(place.name) + ", " + action.name);
            CGrid& grid = KindGrid(kKinds[0], 2, 7);
            COwnBoxEditInPlace protocol;
            grid.SetEditInPlace(&protocol);
            CGridItem* edited = Row(grid, 0);
            CEditSample* object = static_cast<CEditSample*>(ObjectOf(edited).get());
            ASSERT_TRUE(grid.StartEditInPlace(edited, kFid, IEditInPlace::StartOnNavigation));
            ASSERT_EQ(protocol.box.get(), grid.GetEditInPlaceControl());
            protocol.box->SetWindowText(_T("9"));
            const HWND box = protocol.box->GetSafeHwnd();
            protocol.box->once.Arm(place.message, [&] { action.act(grid, edited, ObjectOf(edited)); });

            grid.StopEditInPlace(IEditInPlace::StopOnReturn, false);
            OstrelTest::PumpPending();
            EXPECT_FALSE(::IsWindow(box)) << "the box went with the edit";
            EXPECT_EQ(nullptr, grid.GetEditInPlaceControl());
            EXPECT_EQ(0, ChildCount(grid.GetSafeHwnd()));
            // Written only into a cell that is still there.
            if (ObjectOf(edited)) {
                EXPECT_EQ(action.cellGoes ? 5L : 9L, object->GetLong(kFid));
            }

            grid.SetEditInPlace(nullptr);
            EditsAgain(grid, Row(grid, 1));
            DropGrids();
        }
    }
}

// The library's protocol, which logs how its edits ended into a log that outlives it.
class CLoggedEditInPlace : public CEditInPlace
{
public:
    explicit CLoggedEditInPlace(std::vector<std::string>& log) : m_log(log) {}

    void OnEndEdit(CEditInPlaceContext& context, StopReason reason, CWnd* control,
                   const Ostrel::Common::CFormat* format) override
    {
        m_log.push_back("end " + std::to_string(reason));
        CEditInPlace::OnEndEdit(context, reason, control, format);
    }

private:
    std::vector<std::string>& m_log;
};

// A handler of the stop notice plugs in another protocol, or none, and deletes the one that began the
// edit: that protocol ended the edit before it went, with nothing written back, and the stop goes on
// without it (Down moves on to no other cell).
TEST_F(GridEditingNotices, AProtocolThatAStopNoticesHandlerReplacesAndDeletesEndsItsEditBeforeItGoes)
{
    using PoisonedProtocol = OstrelTest::CPoisoned<CLoggedEditInPlace>;
    struct Stop
    {
        const char* name;
        IEditInPlace::StopReason reason;
    };
    const Stop stops[] = {
        {"Return", IEditInPlace::StopOnReturn},
        {"Down", IEditInPlace::StopOnKeyDown},
    };
    for (const Stop& stop : stops) {
        for (const bool another : {true, false}) {
            SCOPED_TRACE(std::string(stop.name) + (another ? ", another protocol" : ", the default"));
            CGrid& grid = KindGrid(kKinds[0], 2, 7);
            std::vector<std::string> log;
            grid.SetEditInPlace(new PoisonedProtocol(log));
            CEditInPlace replacement;
            CGridItem* edited = Row(grid, 0);
            ASSERT_TRUE(grid.StartEditInPlace(edited, kFid, IEditInPlace::StartOnNavigation));
            const HWND box = grid.GetEditInPlaceControl()->GetSafeHwnd();
            grid.GetEditInPlaceControl()->SetWindowText(_T("9"));
            bool once = true;
            SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
                if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == NotifyEditStopped && once) {
                    once = false;
                    delete grid.SetEditInPlace(another ? &replacement : nullptr);
                }
                return false;
            });

            grid.StopEditInPlace(stop.reason, false);
            SetHostHandler(nullptr);
            OstrelTest::PumpPending();
            EXPECT_EQ(std::vector<std::string>{"end 0"}, log);
            EXPECT_FALSE(::IsWindow(box));
            EXPECT_EQ(nullptr, grid.GetEditInPlaceControl()) << "no edit begun anew";
            EXPECT_EQ(0, ChildCount(grid.GetSafeHwnd()));
            EXPECT_EQ(5L, ObjectOf(edited)->GetLong(kFid));

            EditsAgain(grid, Row(grid, 1));
            grid.SetEditInPlace(nullptr);
            DropGrids();
            PoisonedProtocol::FreePoisoned();
        }
    }
}

}  // namespace
