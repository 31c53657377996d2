// The row operations through a grid window: calls from the grid's thread and from workers run the row
// model, the parent window hears of the rows with their places, and the window's own life takes its
// rows along.
#include "GridTestSupport.h"
#include "GUI/Edit/EditTestSupport.h"
#include "Poisoned.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/ForEach.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridNotification.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;

// The field id under which Object stores each row's name and NameOf reads it back; both sides must
// use the same id.
constexpr long kName = 1;

// One received row notice: its code, row name, row index and context.
struct Notice
{
    // Taken from hdr.code, while the filter in SetUp tests record.code.
    UINT code;
    std::string name;
    int row;
    ContextType context;
    // All four members are compared, so EXPECT_EQ on a Notices vector checks each notice's order,
    // name, row and context at once.
    bool operator==(const Notice& other) const
    {
        return code == other.code && name == other.name && row == other.row && context == other.context;
    }
};

// Found by googletest through argument-dependent lookup, so a failed expectation prints each
// notice readably.
void PrintTo(const Notice& notice, std::ostream* os)
{
    *os << "{" << notice.code << " " << notice.name << " row " << notice.row << " context " << notice.context << "}";
}

// A notice without an object records "-" instead of failing, so it still shows up in the
// expectations.
std::string NameOf(const Ostrel::Common::CDataObject* object)
{
    if (object == nullptr)
        return "-";
    const Ostrel::Common::StlString name = object->GetStlString(kName);
    // Copies each character, so names that Object made from a std::string come back unchanged.
    return std::string(name.begin(), name.end());
}

class GridRowOperations : public OstrelTest::WindowTest
{
protected:
    // The host's handler is set before the grid window is created, so no row notice the grid sends
    // is missed.
    void SetUp() override
    {
        OstrelTest::WindowTest::SetUp();
        SetHostHandler([this](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            if (message == WM_NOTIFY) {
                const NM_GRIDITEM& record = *reinterpret_cast<const NM_GRIDITEM*>(lParam);
                // Only codes up to NotifyItemUpdated count as row notices; every other notice is
                // neither recorded nor passed to m_react.
                if (record.code <= NotifyItemUpdated) {
                    m_notices.push_back(Notice{record.hdr.code, NameOf(record.object), record.row, record.context});
                    // m_react runs after the notice is recorded, so any notice it causes is
                    // recorded after the one that caused it.
                    if (m_react)
                        m_react(record);
                }
            }
            return false;
        });
        // Grid 7, 300 by 200 pixels, a child of the host that hears its WM_NOTIFY messages.
        ASSERT_TRUE(m_grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), Host(), 7));
    }

    void TearDown() override
    {
        // The window is destroyed while m_notices and m_react still exist, because its end sends a
        // deleting notice for every row.
        m_grid.DestroyWindow();
        OstrelTest::WindowTest::TearDown();
    }

    // emplace_back on a deque never moves existing elements, so pointers already given to the grid
    // stay valid as more objects are made.
    CDynamicObject* Object(const std::string& name)
    {
        m_objects.emplace_back(false);
        m_objects.back().SetStlString(kName, Ostrel::Common::StlString(name.begin(), name.end()));
        return &m_objects.back();
    }

    // With the defaults the row goes last at the scrollable top level; the result is null when the
    // grid refuses the parent.
    CGridItem* Add(const std::string& name, CGridItem* parent = ScrollableRootHandle,
                   CGridItem* position = LastPositionHandle)
    {
        return m_grid.Add(Object(name), parent, position);
    }

    // The received notices of one code.
    std::vector<Notice> Of(GridNotification code) const
    {
        // Keeps the notices in the order they were received.
        std::vector<Notice> kept;
        for (const Notice& notice : m_notices)
            if (notice.code == static_cast<UINT>(code))
                kept.push_back(notice);
        return kept;
    }

    // Declared before m_grid, so it is destroyed after the grid and its rows.
    std::deque<CDynamicObject> m_objects;   // outlive the window's rows
    CGrid m_grid;
    std::vector<Notice> m_notices;
    // The parent's handler of each row notice, after it was recorded.
    std::function<void(const NM_GRIDITEM&)> m_react;
};

typedef std::vector<Notice> Notices;

}  // namespace

TEST_F(GridRowOperations, NoticesCarryTheRowsPresentPlaces)
{
    Add("a");
    CGridItem* b = Add("b");
    // Its notice says row 0, and the earlier notices keep the places a and b had when they were
    // sent.
    Add("first", ScrollableRootHandle, FirstPositionHandle);
    EXPECT_EQ((Notices{{NotifyItemAdded, "a", 0, ScrollableContext}, {NotifyItemAdded, "b", 1, ScrollableContext},
                       {NotifyItemAdded, "first", 0, ScrollableContext}}),
              Of(NotifyItemAdded));
    m_notices.clear();
    Add("b1", b);
    m_grid.Expand(b, false);
    // Rows a and b each moved down one place when "first" went above them: b went from row 1 to
    // row 2.
    EXPECT_EQ((Notices{{NotifyExpandChanged, "b", 2, ScrollableContext}}), Of(NotifyExpandChanged))
        << "b is row 2 now, however its cached row was left";
    // Once b is expanded, its child b1 is shown directly under it, at row 3.
    EXPECT_EQ(3, m_grid.GetRow(m_grid.GetChildren(b, false)[0]));
}

TEST_F(GridRowOperations, DeletingARowTellsOfItsSubtreeChildrenFirst)
{
    CGridItem* row = Add("row");
    CGridItem* first = Add("first", row);
    Add("grandchild", first);
    Add("second", row);
    m_notices.clear();
    EXPECT_TRUE(m_grid.Delete(row));
    // Children are reported before their parent, with the last child first; rows under a collapsed
    // parent are not shown, so they carry row -1.
    EXPECT_EQ((Notices{{NotifyItemDeleting, "second", -1, ScrollableContext},
                       {NotifyItemDeleting, "grandchild", -1, ScrollableContext},
                       {NotifyItemDeleting, "first", -1, ScrollableContext},
                       {NotifyItemDeleting, "row", 0, ScrollableContext}}),
              Of(NotifyItemDeleting));
    EXPECT_EQ(0u, m_grid.GetRowCount(ScrollableContext));
    EXPECT_FALSE(m_grid.Exists(row));
}

TEST_F(GridRowOperations, CallsFromWorkersRunOnTheGridsThreadAndUpdatesArePosted)
{
    CGridItem* added = nullptr;
    CDynamicObject* object = Object("from worker");
    // The notice is already recorded when RunOnWorker returns, so the add ran and notified before
    // the worker's call completed.
    ASSERT_TRUE(GridTest::RunOnWorker([&] { added = m_grid.Add(object, FixedRootHandle, LastPositionHandle); }));
    ASSERT_NE(nullptr, added);
    EXPECT_EQ(FixedContext, m_grid.GetContextType(added));
    EXPECT_EQ((Notices{{NotifyItemAdded, "from worker", 0, FixedContext}}), Of(NotifyItemAdded));

    bool moved = false;
    CGridItem* other = Add("other", FixedRootHandle);
    // Moves other in front of added; the null parent argument leaves the parent as it is.
    ASSERT_TRUE(GridTest::RunOnWorker([&] { moved = m_grid.MoveBefore(other, nullptr, added); }));
    EXPECT_TRUE(moved);
    EXPECT_EQ(other, m_grid.GetItem(0, FixedContext));

    m_notices.clear();
    ASSERT_TRUE(GridTest::RunOnWorker([&] { m_grid.UpdateItem(added, kName); }));
    // An update from a worker is posted, so its notice arrives only once the pending messages are
    // handled.
    OstrelTest::PumpPending();
    // added is row 1 because other was moved in front of it.
    EXPECT_EQ((Notices{{NotifyItemUpdated, "from worker", 1, FixedContext}}), Of(NotifyItemUpdated));
}

TEST_F(GridRowOperations, TheFirstVisibleRowFollowsTheScrollableRows)
{
    // -1 stands for a list with no rows.
    EXPECT_EQ(-1, m_grid.GetFirstVisibleRow());
    CGridItem* row = Add("row");
    EXPECT_EQ(0, m_grid.GetFirstVisibleRow()) << "the first row of a list that had none";
    m_grid.Delete(row);
    EXPECT_EQ(-1, m_grid.GetFirstVisibleRow()) << "the list is empty again";
}

TEST_F(GridRowOperations, WalksHandEachRowWithTheGrid)
{
    struct Collect : IForEach
    {
        bool Process(CGrid& grid, CGridItem* item, Ostrel::Common::CDataObject* object) override
        {
            // Each call receives the grid, and the object it gets maps back to the row it was
            // given.
            EXPECT_EQ(item, grid.GetItem(object));
            names += NameOf(object) + " ";
            return true;
        }
        std::string names;
    };
    CGridItem* a = Add("a");
    Add("a1", a);
    Add("f", FixedRootHandle);
    Collect all, shown;
    m_grid.ForEach(all, nullptr);
    m_grid.ForEachVisible(shown, nullptr);
    // Fixed rows come first; ForEach also reaches a1 under the collapsed a, but ForEachVisible
    // skips it.
    EXPECT_EQ("f a a1 ", all.names);
    EXPECT_EQ("f a ", shown.names);
}

TEST_F(GridRowOperations, HandlesOfAnotherGridOrDeletedOnesAreRefusedUnread)
{
    CGrid other;
    CGridItem* foreign = other.Add(Object("foreign"), ScrollableRootHandle, LastPositionHandle);
    ASSERT_NE(nullptr, foreign);
    // A handle from another grid is refused as a parent, as a row to delete and as a row to
    // locate.
    EXPECT_EQ(nullptr, Add("refused", foreign));
    EXPECT_FALSE(m_grid.Delete(foreign));
    EXPECT_EQ(-1, m_grid.GetRow(foreign));
    CGridItem* gone = Add("gone");
    ASSERT_TRUE(m_grid.Delete(gone));
    // A deleted handle cannot be attached again, and it no longer has an object.
    EXPECT_FALSE(m_grid.Attach(gone, ScrollableRootHandle, LastPositionHandle));
    EXPECT_EQ(nullptr, m_grid.GetDataObject(gone));
}

TEST_F(GridRowOperations, TheWindowTakesItsRowsAlongWithNotices)
{
    Add("a");
    Add("f", FixedRootHandle);
    m_notices.clear();
    m_grid.DestroyWindow();
    // The window's end reports the scrollable rows before the fixed ones, each with its row in its
    // own context.
    EXPECT_EQ((Notices{{NotifyItemDeleting, "a", 0, ScrollableContext}, {NotifyItemDeleting, "f", 0, FixedContext}}),
              Of(NotifyItemDeleting));
    EXPECT_EQ(0u, m_grid.GetRowCount(ScrollableContext));
}

namespace {

// A row that the parent's handler adds while every row goes, through DeleteAll (AllContexts) or the
// window's end, goes as well, told of it once like every other row, whatever context it entered: the
// handler adds it in the deleting notice of a fixed or a scrollable row, to the other context, to the
// same one, or under the row it hears of.
enum class AddedInto { OtherContext, SameContext, HeardRow };
enum class AllRowsGo { ByDeleteAll, ByTheWindowsEnd };

class GridRowAddedWhileAllRowsGo
    : public GridRowOperations,
      public testing::WithParamInterface<std::tuple<ContextType, AddedInto, AllRowsGo>>
{
};

// The arrays are indexed by the enums' values, so their order must match the order of the
// enumerators.
std::string TitleOfRowAddedWhileAllRowsGo(const testing::TestParamInfo<GridRowAddedWhileAllRowsGo::ParamType>& info)
{
    static const char* const kInto[] = {"IntoTheOtherContext", "IntoTheSameContext", "UnderTheRow"};
    static const char* const kHow[] = {"ByDeleteAll", "ByTheWindowsEnd"};
    return std::string(std::get<0>(info.param) == FixedContext ? "InAFixedRowsNotice" : "InAScrollableRowsNotice") +
           "_" + kInto[static_cast<int>(std::get<1>(info.param))] + "_" + kHow[static_cast<int>(std::get<2>(info.param))];
}

}  // namespace

TEST_P(GridRowAddedWhileAllRowsGo, GoesToldOfItLikeEveryOtherRow)
{
    const auto [heardContext, into, how] = GetParam();
    CGridItem* f = Add("f", FixedRootHandle);
    Add("f1", f);
    CGridItem* s = Add("s");
    Add("s1", s);
    m_grid.Expand(f, false);
    m_grid.Expand(s, false);
    CGridItem* heard = heardContext == FixedContext ? f : s;
    CGridItem* parent = heard;
    // For a row outside the heard row: heard fixed and SameContext gives (true == true), so
    // FixedRootHandle; heard fixed and OtherContext gives (false == true), so
    // ScrollableRootHandle.
    if (into != AddedInto::HeardRow)
        parent = (into == AddedInto::SameContext) == (heardContext == FixedContext) ? FixedRootHandle : ScrollableRootHandle;
    bool added = false;
    // Adds x only once, in the deleting notice of the heard row; any other notice is let through
    // unchanged.
    m_react = [&](const NM_GRIDITEM& record) {
        if (added || record.hdr.code != NotifyItemDeleting || record.item != heard)
            return;
        added = true;
        EXPECT_NE(nullptr, Add("x", parent));
    };
    m_notices.clear();
    if (how == AllRowsGo::ByDeleteAll)
        m_grid.DeleteAll(AllContexts);
    else
        m_grid.DestroyWindow();
    m_react = nullptr;
    ASSERT_TRUE(added) << "the handler heard its row go";
    EXPECT_EQ(0u, m_grid.GetHandles(AllContexts).size());
    EXPECT_EQ(0, m_grid.GetRowCount(FixedContext));
    EXPECT_EQ(0, m_grid.GetRowCount(ScrollableContext));
    const std::vector<Notice> told = Of(NotifyItemDeleting);
    // x counts as well, whichever context or parent it was added to.
    for (const char* name : {"f", "f1", "s", "s1", "x"})
        EXPECT_EQ(1, std::count_if(told.begin(), told.end(), [name](const Notice& notice) { return notice.name == name; }))
            << name << " was told of its deletion once";
}

// Two contexts by three places by two ways makes twelve instances.
INSTANTIATE_TEST_SUITE_P(EachPlace, GridRowAddedWhileAllRowsGo,
                         testing::Combine(testing::Values(FixedContext, ScrollableContext),
                                          testing::Values(AddedInto::OtherContext, AddedInto::SameContext,
                                                          AddedInto::HeardRow),
                                          testing::Values(AllRowsGo::ByDeleteAll, AllRowsGo::ByTheWindowsEnd)),
                         TitleOfRowAddedWhileAllRowsGo);

TEST_F(GridRowOperations, RowChangesGatherIntoOneRelayoutThatOnlyAWindowGets)
{
    CGrid later;
    OstrelTest::PumpPending();   // the fixture's window is made with a request of its own
    // Counts only the messages posted after this point.
    GridTest::SyncMessageCounter counter;
    later.Add(Object("before"), ScrollableRootHandle, LastPositionHandle);
    OstrelTest::PumpPending();
    EXPECT_EQ(0, counter.Posted()) << "no window: nothing is posted, nothing is left pending";
    const CRect box(0, 0, 300, 200);
    ASSERT_TRUE(later.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, box, Host(), 8));
    OstrelTest::PumpPending();
    int base = counter.Posted();
    for (const char* name : {"x", "y", "z"})
        later.Add(Object(name), ScrollableRootHandle, LastPositionHandle);
    OstrelTest::PumpPending();
    // The three adds are gathered into a single posted relayout.
    EXPECT_EQ(base + 1, counter.Posted()) << "three rows, one relayout";

    // The request this add posts is never handled, because the window is destroyed before the
    // messages are pumped.
    later.Add(Object("posted, never handled"), ScrollableRootHandle, LastPositionHandle);
    later.DestroyWindow();
    ASSERT_TRUE(later.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, box, Host(), 8));
    OstrelTest::PumpPending();
    base = counter.Posted();
    later.Add(Object("in the new window"), ScrollableRootHandle, LastPositionHandle);
    OstrelTest::PumpPending();
    EXPECT_EQ(base + 1, counter.Posted()) << "the old window's lost request does not hold the new window's back";
    later.DestroyWindow();
}

namespace {

using PoisonedSample = OstrelTest::CPoisoned<EditTest::CEditSample>;

// A grid whose one row's cell is edited: the row's deletion or detach ends the edit first.
class RowOperationsOfAnEditedRow : public EditTest::EditGridTest
{
protected:
    // The handler is cleared before the base tears down, since the test's handler captures the
    // locals of a loop iteration.
    void TearDown() override
    {
        SetHostHandler(nullptr);
        EditGridTest::TearDown();
        PoisonedSample::FreePoisoned();
    }
};

}  // namespace

// The edit of a row that is deleted or detached ends first, and a handler of its stop notice may
// delete the row itself, or its object: the operation goes on with nothing of the row.
TEST_F(RowOperationsOfAnEditedRow, AHandlerOfTheEditsStopMayDeleteTheRowTheOperationTakes)
{
    struct Operation
    {
        const char* name;
        std::function<bool(CGrid&, CGridItem*)> run;
        // Delete answers true and Detach answers false once the handler has deleted the row.
        bool answer;   // once the handler deleted the row
    };
    const Operation operations[] = {
        {"deleted", [](CGrid& grid, CGridItem* row) { return grid.Delete(row); }, true},
        {"detached", [](CGrid& grid, CGridItem* row) { return grid.Detach(row); }, false},
    };
    struct Action
    {
        const char* name;
        bool objectToo;   // the object goes with the action
        std::function<void(CGrid&, CGridItem*, PoisonedSample*)> act;
    };
    const Action actions[] = {
        {"the row deleted", false, [](CGrid& grid, CGridItem* row, PoisonedSample*) { grid.Delete(row); }},
        {"its object deleted", true, [](CGrid&, CGridItem*, PoisonedSample* object) { delete object; }},
    };
    // Four cases, each on a grid of its own from MakeGrid, with one row whose cell is being
    // edited.
    for (const Operation& operation : operations) {
        for (const Action& action : actions) {
            SCOPED_TRACE(std::string(operation.name) + ", " + action.name);
            CGrid& grid = MakeGrid({EditTest::kFid});
            PoisonedSample* object = new PoisonedSample;
            object->SetLong(EditTest::kFid, 3);
            CGridItem* row = AddRow(grid, *object);
            ASSERT_TRUE(grid.StartEditInPlace(row, EditTest::kFid, IEditInPlace::StartOnDoubleClick));
            bool acted = false;
            // Acts only on the first NotifyEditStopped; later ones pass through so the action does
            // not run twice.
            SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
                if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == NotifyEditStopped &&
                    !acted) {
                    acted = true;
                    action.act(grid, row, object);
                }
                return false;
            });
            EXPECT_EQ(operation.answer, operation.run(grid, row));
            // Cleared before the checks, because the handler refers to this iteration's locals.
            SetHostHandler(nullptr);
            EXPECT_TRUE(acted) << "the edit ended first";
            EXPECT_EQ(0u, grid.GetRowCount(ScrollableContext));
            EXPECT_EQ(nullptr, grid.GetEditInPlaceControl());
            // When the action did not delete the object, it is deleted here.
            if (!action.objectToo)
                delete object;
        }
    }
}
