// An editing control, or a host's control attached to a cell, in a sorted grid under a flood of price
// changes from worker threads, in both threading modes: it stands on its row's cell while the row is in
// view and out of sight while it is not, whatever takes the row away and brings it back (a scroll right
// after the start, its own change or its parent's sorting it below the view, a move within the view, a
// filter, a collapse), and is never left over another row. Return writes into the object the edit
// began on, wherever its row went.
//
// Each step runs while four writers report changes of the rows below the view, and may report a change
// of its own among them; the grid then applies every report and paints before the control is looked at.
// The writers report a fixed sequence, and the rows they change stay below the view: what the grid
// shows after a step does not depend on how the reports and the paints interleaved.
#include "EditTestSupport.h"
#include "Registry/Dispatcher.h"

#include <Ostrel/GUI/EmbeddedControlAdapter.h>
#include <Ostrel/GUI/GridFilter.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Preferences.h>
#include <Ostrel/GUI/SortInfo.h>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace EditTest;

constexpr long kPrice = 1;    // the sort key, ascending
constexpr long kQty = 2;      // the cell the control stands in
constexpr long kHidden = 3;   // the filter hides the rows whose object holds a value other than 0 here

// Top-level rows priced 0, 10, 20, ...; the second one has two children (priced 0 and 1) and is
// expanded. The top-level rows from kFloodFrom on are the flood's, priced from kFloodLow on: always
// below the view. A row sorted "below the view" is priced kBelow, above all of them.
constexpr int kTopRows = 40;
constexpr int kFloodFrom = 20;
constexpr long kFloodLow = 1000;
constexpr long kBelow = 5000;
constexpr int kWriters = 4;
constexpr int kReportsPerWriter = 300;

// The library's protocol, but an edit outlasts a focus loss: under load a window of another program may
// take the focus, which would end the edit before the test looked at its box.
class FocusProofEditInPlace : public CEditInPlace
{
public:
    bool CanStopEdit(const CEditInPlaceContext& context, StopReason reason) const override
    {
        return reason != StopOnKillFocus && CEditInPlace::CanStopEdit(context, reason);
    }
};

class HiddenFilter : public IGridFilter
{
public:
    bool AutoDelete() const override { return false; }
    bool IsFiltered(CGrid&, CGridItem*, Ostrel::Common::CDataObject* object) override
    {
        return object != nullptr && object->GetLong(kHidden) != 0;
    }
};

// How the control comes into the cell: an edit's start, or the host's AttachControl.
enum class Placing
{
    Edit,
    Attach
};

struct FloodMode
{
    const char* name;
    CPreferences::ThreadingMode mode;
    Placing placing;
};

void PrintTo(const FloodMode& mode, std::ostream* os)
{
    *os << mode.name;
}

const FloodMode kModes[] = {
    {"EditDirectAccess", CPreferences::DirectAccess, Placing::Edit},
    {"EditMemorizedValues", CPreferences::MemorizedValues, Placing::Edit},
    {"AttachDirectAccess", CPreferences::DirectAccess, Placing::Attach},
    {"AttachMemorizedValues", CPreferences::MemorizedValues, Placing::Attach},
};

// Objects of rows: the top-level ones in the order they were added, or the children.
using Objects = std::vector<CEditSample*>;

// The row of a case: the third top-level row (priced 20, the fifth row, below the second one's two
// children), or the second one's first child.
enum class Edited
{
    Top,
    Child
};

// One step of a case: a change a writer reports among the flood (of the object that the step names),
// or the host's action on the grid's thread while the writers run; where the control stands afterwards.
struct Step
{
    const char* what;
    std::function<void(Objects& top, Objects& children)> report;
    std::function<void(CGrid& grid, CGridItem* row)> host;
    const char* where;
};

struct Case
{
    const char* name;
    Edited edited;
    std::vector<Step> steps;
};

void Report(CEditSample& object, long fid, long value)
{
    object.SetLong(fid, value);
    object.NotifyUpdate(fid);
}

class GridEditingFlood : public EditGridTest, public testing::WithParamInterface<FloodMode>
{
protected:
    void SetUp() override
    {
        EditGridTest::SetUp();
        CPreferences::SetThreadingMode(GetParam().mode);
    }
    void TearDown() override
    {
        DropGrids();
        CPreferences::SetThreadingMode(CPreferences::DirectAccess);
        EditGridTest::TearDown();
    }

    // The grid of the rows above, sorted by price and filtered by kHidden; m_top and m_children name
    // the rows' objects.
    CGrid& MakeFloodGrid()
    {
        m_top.clear();
        m_children.clear();
        CGrid* grid = new CGrid;
        m_grids.push_back(grid);
        EXPECT_TRUE(grid->Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 400, 200), Host(), 7));
        CHeader* header = NewHeader({kPrice, kQty}, false);
        header->AllowSort(true);
        grid->SetHeader(header);
        grid->SetFilter(&m_filter);
        grid->SetSort(0, CSortInfo(kPrice, false), true);
        for (int top = 0; top < kTopRows; ++top) {
            CEditSample& object = Priced(top < kFloodFrom ? 10 * top : kFloodLow + top);
            m_top.push_back(&object);
            CGridItem* row = AddRow(*grid, object);
            if (top == 1) {
                for (long price : {0L, 1L}) {
                    m_children.push_back(&Priced(price));
                    grid->Add(m_children.back(), row, LastPositionHandle);
                }
                grid->Expand(row, false);
            }
        }
        OstrelTest::PumpPending();
        grid->UpdateWindow();
        return *grid;
    }

    CEditSample& Priced(long price)
    {
        CEditSample& object = Object();
        object.SetLong(kPrice, price);
        object.SetLong(kQty, 1);
        object.SetLong(kHidden, 0);
        return object;
    }

    // The writers report prices of the flood's rows, each writer its own rows with numbers of its own
    // sequence; the first writer reports the step's own change halfway. The grid's thread meanwhile runs
    // the host's action of the step on the edited row, and applies nothing until the writers are done;
    // then it applies every report and paints.
    void Flood(CGrid& grid, const Step& step, CGridItem* row)
    {
        std::vector<std::thread> writers;
        for (int writer = 0; writer < kWriters; ++writer)
            writers.emplace_back([this, writer, &step] {
                std::mt19937 random(static_cast<unsigned>(writer + 1));
                std::uniform_int_distribution<long> price(kFloodLow, kBelow - 1);
                size_t index = kFloodFrom + writer;
                for (int count = 0; count < kReportsPerWriter; ++count) {
                    if (writer == 0 && count == kReportsPerWriter / 2 && step.report)
                        step.report(m_top, m_children);
                    Report(*m_top[index], kPrice, price(random));
                    index += kWriters;
                    if (index >= m_top.size())
                        index = kFloodFrom + writer;
                }
            });
        if (step.host)
            step.host(grid, row);
        for (std::thread& writer : writers)
            writer.join();
        ASSERT_TRUE(OstrelTest::PumpUntil([] { return CDispatcher::Instance().GetQueuedCount() == 0; }));
        OstrelTest::PumpPending();
        grid.UpdateWindow();
        OstrelTest::PumpPending();
    }

    // Where the control stands: "on its cell" (the row in view, the control visible on the row's cell),
    // "out of sight" (hidden, or wholly outside the grid's client area), "over row N" (over the row at
    // that index of the view) or "elsewhere".
    static std::string Where(CGrid& grid, CWnd& control, CGridItem* row)
    {
        if (!::IsWindow(control.GetSafeHwnd()))
            return "no window";
        CRect client, place, seen;
        grid.GetClientRect(&client);
        control.GetWindowRect(&place);
        grid.ScreenToClient(&place);
        if (!control.IsWindowVisible() || !seen.IntersectRect(&place, &client))
            return "out of sight";
        const CRect cell = grid.GetCellVisibleRect(row, kQty);
        if (!cell.IsRectEmpty() && place == cell)
            return "on its cell";
        for (int index = grid.GetFirstVisibleRow(); index <= grid.GetLastVisibleRow(ScrollableContext); ++index) {
            CGridItem* other = grid.GetItem(index, ScrollableContext);
            if (other != nullptr && seen.IntersectRect(&place, grid.GetCellVisibleRect(other, kQty)))
                return "over row " + std::to_string(index) + (other == row ? " (its own, misplaced)" : "");
        }
        std::ostringstream text;
        text << "elsewhere (" << place.left << ", " << place.top << ", " << place.right << ", " << place.bottom << ")";
        return text.str();
    }

    Objects m_top;
    Objects m_children;
    HiddenFilter m_filter;
    FocusProofEditInPlace m_protocol;
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"scrolled out of view right after the start",
         Edited::Top,
         {{"a page down", nullptr, [](CGrid& grid, CGridItem*) { grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0); },
           "out of sight"},
          {"back to the top", nullptr, [](CGrid& grid, CGridItem*) { grid.SendMessage(WM_VSCROLL, SB_TOP, 0); },
           "on its cell"}}},
        {"sorted below the view",
         Edited::Top,
         {{"its price", [](Objects& top, Objects&) { Report(*top[2], kPrice, kBelow); }, nullptr, "out of sight"}}},
        {"a child moved below the view with its parent",
         Edited::Child,
         {{"its parent's price", [](Objects& top, Objects&) { Report(*top[1], kPrice, kBelow); }, nullptr,
           "out of sight"}}},
        {"sorted below the view and back",
         Edited::Top,
         {{"its price", [](Objects& top, Objects&) { Report(*top[2], kPrice, kBelow); }, nullptr, "out of sight"},
          {"its price back, into the view", [](Objects& top, Objects&) { Report(*top[2], kPrice, 35); }, nullptr,
           "on its cell"}}},
        {"a child moved below the view with its parent and back",
         Edited::Child,
         {{"its parent's price", [](Objects& top, Objects&) { Report(*top[1], kPrice, kBelow); }, nullptr,
           "out of sight"},
          {"its parent's price back, into the view", [](Objects& top, Objects&) { Report(*top[1], kPrice, 25); },
           nullptr, "on its cell"}}},
        {"its parent collapsed and the view scrolled at once, then both undone",
         Edited::Child,
         {{"collapsed and scrolled",
           nullptr,
           [](CGrid& grid, CGridItem* row) {
               grid.Collapse(grid.GetParent(row), false);
               grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
           },
           "out of sight"},
          {"scrolled back and expanded",
           nullptr,
           [](CGrid& grid, CGridItem* row) {
               grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
               grid.Expand(grid.GetParent(row), false);
           },
           "on its cell"}}},
        // What holds without a paint of the row between the start and the move as well.
        {"moved within the view",
         Edited::Top,
         {{"its price", [](Objects& top, Objects&) { Report(*top[2], kPrice, 55); }, nullptr, "on its cell"}}},
        {"filtered out and back",
         Edited::Top,
         {{"hidden", [](Objects& top, Objects&) { Report(*top[2], kHidden, 1); }, nullptr, "out of sight"},
          {"shown", [](Objects& top, Objects&) { Report(*top[2], kHidden, 0); }, nullptr, "on its cell"}}},
        {"the grid shrunk below its row and grown again",
         Edited::Top,
         {{"shrunk", nullptr,
           [](CGrid& grid, CGridItem*) { grid.SetWindowPos(nullptr, 0, 0, 400, 50, SWP_NOMOVE | SWP_NOZORDER); },
           "out of sight"},
          {"grown", nullptr,
           [](CGrid& grid, CGridItem*) { grid.SetWindowPos(nullptr, 0, 0, 400, 200, SWP_NOMOVE | SWP_NOZORDER); },
           "on its cell"}}},
        {"its parent collapsed and expanded",
         Edited::Child,
         {{"collapsed", nullptr, [](CGrid& grid, CGridItem* row) { grid.Collapse(grid.GetParent(row), false); },
           "out of sight"},
          {"expanded", nullptr, [](CGrid& grid, CGridItem* row) { grid.Expand(grid.GetParent(row), false); },
           "on its cell"}}},
    };
    return cases;
}

TEST_P(GridEditingFlood, TheControlStandsOnItsRowsCellOrOutOfSightAndReturnWritesIntoItsObject)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        CGrid& grid = MakeFloodGrid();
        ASSERT_LT(grid.GetLastVisibleRow(ScrollableContext), kFloodFrom) << "the flood's rows lie below the view";
        CEditSample& object = c.edited == Edited::Top ? *m_top[2] : *m_children[0];
        CGridItem* row = grid.GetItem(&object);
        ASSERT_NE(nullptr, row);
        CWnd* control = nullptr;
        CEdit attached;
        if (GetParam().placing == Placing::Edit) {
            grid.SetEditInPlace(&m_protocol);
            ASSERT_TRUE(grid.StartEditInPlace(row, kQty, IEditInPlace::StartOnDoubleClick));
            control = grid.GetEditInPlaceControl();
            ASSERT_NE(nullptr, control);
        } else {
            ASSERT_TRUE(attached.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 50, 25), &grid, 3));
            ASSERT_NE(nullptr, grid.AttachControl(&attached, row, kQty, CEmbeddedControlParams()));
            control = &attached;
        }
        EXPECT_EQ("on its cell", Where(grid, *control, row)) << "at the start";
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.what);
            Flood(grid, step, row);
            EXPECT_EQ(step.where, Where(grid, *control, row));
            if (GetParam().placing == Placing::Edit) {
                ASSERT_EQ(control, grid.GetEditInPlaceControl()) << "the edit runs on";
            }
        }
        // A repaint of the whole grid leaves it where it is.
        grid.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_EQ(c.steps.back().where, Where(grid, *control, row)) << "after a repaint of the whole grid";

        if (GetParam().placing == Placing::Edit) {
            control->SetWindowText(_T("777"));
            control->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
            control->SendMessage(WM_KEYUP, VK_RETURN, 0xC0000001);
            ASSERT_TRUE(OstrelTest::PumpUntil([&] { return grid.GetEditInPlaceControl() == nullptr; }));
            EXPECT_EQ(777L, object.GetLong(kQty)) << "written into the object the edit began on";
            int others = 0;
            for (Objects* objects : {&m_top, &m_children})
                for (CEditSample* other : *objects)
                    others += other != &object && other->GetLong(kQty) == 777 ? 1 : 0;
            EXPECT_EQ(0, others) << "written into no other object";
            grid.SetEditInPlace(nullptr);
        } else {
            EXPECT_TRUE(grid.DetachControl(&attached));
        }
        DropGrids();
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, GridEditingFlood, testing::ValuesIn(kModes),
                         [](const testing::TestParamInfo<FloodMode>& info) { return std::string(info.param.name); });

}  // namespace
