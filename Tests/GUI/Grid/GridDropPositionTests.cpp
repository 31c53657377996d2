// Where a drag over a grid would drop, as the drag moves: a point in the upper half of a row designates
// the row above it, each row height further right in the hierarchical column drops one level deeper,
// the rules that keep the parent or the level of the selected rows, the first fixed row and the end of
// a context; and the marker's bands that a change of the position repaints. The drag comes from a
// window beside the grid through the desktop's own input: these tests run alone.
#include "DragDriver.h"
#include "InteractionTestSupport.h"
#include "SyntheticInput.h"

#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/DragDropSettings.h>
#include <Ostrel/GUI/DropTarget.h>

#include <memory>
#include <ostream>
#include <vector>

namespace {

using namespace Ostrel::GUI;
namespace Input = OstrelTest::Input;

// A drop position as four printable values.
struct Drop
{
    ContextType context;
    int index;
    bool after;
    int parent;

    bool operator==(const Drop& other) const
    {
        return context == other.context && index == other.index && after == other.after && parent == other.parent;
    }
};

void PrintTo(const Drop& drop, std::ostream* os)
{
    const char* context = drop.context == FixedContext ? "fixed"
                          : drop.context == ScrollableContext ? "scrollable"
                                                              : "none";
    *os << "{" << context << " " << drop.index << (drop.after ? " after" : " before") << ", parent " << drop.parent
        << "}";
}

Drop DropOf(const CDropPosition& position)
{
    return Drop{position.GetDropContext(), position.GetDropIndex(), position.GetDropAfter(),
                position.GetDropParentIndex()};
}

// The rectangles of a region, in the region's own order.
std::vector<CRect> RectsOf(HRGN region)
{
    const DWORD size = ::GetRegionData(region, 0, NULL);
    std::vector<char> bytes(size);
    RGNDATA* data = reinterpret_cast<RGNDATA*>(bytes.data());
    if (size == 0 || ::GetRegionData(region, size, data) == 0)
        return {};
    const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
    return std::vector<CRect>(rects, rects + data->rdh.nCount);
}

// Accepts every drag and every position, and records each move over the grid: the point, the position
// handed over, and what the grid had invalidated since the last move (which it then validates, so
// that each record holds only what that move repainted). The moves are noted for the drag's steps
// to wait for.
class RecordingDrops : public CDragDrop
{
public:
    struct Seen
    {
        CPoint point;
        Drop drop;
        std::vector<CRect> repainted;
    };

    DWORD OnDragEnter(const CDropTarget& target) override
    {
        Validate(target.GetGrid());
        return DROPEFFECT_COPY;
    }
    DWORD OnDragOver(const CDropTarget& target) override
    {
        CGrid& grid = target.GetGrid();
        CRgn region;
        region.CreateRectRgn(0, 0, 0, 0);
        ::GetUpdateRgn(grid.GetSafeHwnd(), region, FALSE);
        seen.push_back(Seen{target.GetPoint(), DropOf(target.GetDropPosition()), RectsOf(region)});
        Validate(grid);
        moves.Note(target.GetPoint());
        return DROPEFFECT_COPY;
    }
    bool CanDrop(const CDropTarget&) const override { return true; }
    BOOL OnDrop(const CDropTarget&, DWORD) override { return FALSE; }

    std::vector<Seen> seen;
    OstrelTest::CMovesSeen moves;

private:
    static void Validate(CGrid& grid) { ::ValidateRect(grid.GetSafeHwnd(), NULL); }
};

class GridDropPosition : public GridTest::Interaction
{
protected:
    void SetUp() override
    {
        GridTest::Interaction::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_source.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(400, 20, 500, 120), Host(), 9));
        grid.SetDragDrop(&m_drops);
        grid.AllowDragAndDrop(true);
    }

    void TearDown() override
    {
        grid.SetDragDrop(nullptr);
        GridTest::Interaction::TearDown();
    }

    // Drags text from the window beside the grid over the points (the grid's client coordinates), each
    // held until the grid told its handler of a move there, and lets it go beside the grid; answers
    // what each move over the grid was told.
    std::vector<RecordingDrops::Seen> DragOver(const std::vector<CPoint>& points)
    {
        grid.UpdateWindow();
        m_drops.seen.clear();
        std::vector<OstrelTest::CDragDriver::Step> steps;
        for (CPoint point : points)
            steps.push_back({OstrelTest::ScreenPoint(grid, point), m_drops.moves.At(point)});
        const POINT beside = OstrelTest::ScreenPoint(m_source, CPoint(50, 50));
        steps.push_back({beside, nullptr});
        Input::Activate(HostHwnd());
        OstrelTest::CDragDriver driver(beside, steps);
        m_source.m_pDriver = &driver;
        m_source.m_nDrags = 0;
        EXPECT_TRUE(OstrelTest::PumpUntil([&] { return m_source.m_nDrags == 1; }, 20000)) << "the drag ran and ended";
        EXPECT_TRUE(driver.Finish()) << "stuck at step " << driver.StuckStep();
        m_source.m_pDriver = nullptr;
        OstrelTest::PumpPending();
        return m_drops.seen;
    }

    // What the moves over a point were told last; a position without context when none was seen.
    static Drop LastAt(const std::vector<RecordingDrops::Seen>& seen, CPoint point)
    {
        Drop drop{NoContext, -2, true, -2};
        for (const RecordingDrops::Seen& move : seen)
            if (move.point == point)
                drop = move.drop;
        return drop;
    }

    // The bands a position's marker covers: the drop row's bottom edge, its top edge as well before it,
    // and the whole parent row; in the client area.
    std::vector<CRect> MarkerOf(const Drop& drop)
    {
        CRgn region;
        region.CreateRectRgn(0, 0, 0, 0);
        auto add = [&](const CRect& rect) {
            CRgn part;
            part.CreateRectRgnIndirect(&rect);
            region.CombineRgn(&region, &part, RGN_OR);
        };
        const int count = drop.context == NoContext ? 0 : static_cast<int>(grid.GetRowCount(drop.context));
        if (drop.index >= 0 && drop.index < count) {
            const CRect band = grid.GetLineVisibleRect(grid.GetItem(drop.index, drop.context));
            add(CRect(band.left, band.bottom - 2, band.right, band.bottom + 2));
            if (!drop.after)
                add(CRect(band.left, band.top, band.right, band.top + 2));
        }
        if (drop.parent >= 0 && drop.parent < count)
            add(grid.GetLineVisibleRect(grid.GetItem(drop.parent, drop.context)));
        CRect client;
        grid.GetClientRect(&client);
        CRgn clip;
        clip.CreateRectRgnIndirect(&client);
        region.CombineRgn(&region, &clip, RGN_AND);
        return RectsOf(region);
    }

    OstrelTest::CTextDragSource m_source;
    RecordingDrops m_drops;
};

TEST_F(GridDropPosition, APointDropsAfterTheRowAboveItsRowsMiddle)
{
    const std::vector<int> heights = {14, 40, 14, 23, 14, 14};
    AddRows(0, static_cast<int>(heights.size()));
    for (size_t row = 0; row < heights.size(); ++row)
        grid.SetItemHeight(Row("s" + std::to_string(row)), heights[row]);
    const int top = grid.GetContextVisibleRect(ScrollableContext).top;
    // The row whose band holds a client y, by the heights above; -1 above the rows.
    auto rowAt = [&](int y) {
        int rowTop = top;
        for (size_t row = 0; row < heights.size(); ++row) {
            if (y >= rowTop && y < rowTop + heights[row])
                return static_cast<int>(row);
            rowTop += heights[row];
        }
        return -1;
    };

    std::vector<CPoint> points;
    for (int y = top + 2; y < top + 117; y += 3)
        points.push_back(CPoint(120, y));
    const std::vector<RecordingDrops::Seen> seen = DragOver(points);
    ASSERT_GE(seen.size(), 10u) << "the drag moved over the rows";
    int checked = 0;
    for (const RecordingDrops::Seen& move : seen) {
        const int under = rowAt(move.point.y);
        if (under < 0)
            continue;
        EXPECT_TRUE(grid.GetLineVisibleRect(Row("s" + std::to_string(under))).PtInRect(move.point))
            << "y " << move.point.y - top << " lies in s" << under << " as it is painted";
        const int expected = rowAt(move.point.y - heights[static_cast<size_t>(under)] / 2);
        EXPECT_EQ(expected < 0 ? 0 : expected, move.drop.index) << "y " << move.point.y - top << " in the rows";
        EXPECT_EQ(expected >= 0, move.drop.after) << "y " << move.point.y - top << " in the rows";
        ++checked;
    }
    EXPECT_GE(checked, 10);
}

// Rows: f0, f1 fixed; s0 > c0 > g0 (20 pixels high) and s1 scrollable, all expanded; a separator of 4
// pixels between the contexts. The hierarchical column is the name column, from x 0 to 100; x 140
// lies in the number column, outside it.
TEST_F(GridDropPosition, TheRowTheLevelAndTheContextFollowTheCursor)
{
    AddRows(2, 0);
    CGridItem* s0 = Add("s0");
    CGridItem* c0 = Add("c0", s0);
    CGridItem* g0 = Add("g0", c0);
    CGridItem* s1 = Add("s1");
    grid.Expand(s0, true);
    grid.SetItemHeight(g0, 20);
    grid.AllowDrawContextSeparator(true);
    grid.SetContextSeparatorHeight(4);
    ASSERT_EQ(4u, grid.GetRowCount(ScrollableContext));
    const int fixedTop = grid.GetContextVisibleRect(FixedContext).top;
    const int top = grid.GetContextVisibleRect(ScrollableContext).top;
    ASSERT_EQ(fixedTop + 28 + 4, top) << "two fixed rows and the separator above the scrollable rows";
    const int g0Top = top + 28, s1Top = top + 48;

    struct Case
    {
        const char* what;
        CPoint point;
        Drop drop;
    };
    typedef void (CDragDropSettings::*Keep)(bool);
    struct Group
    {
        const char* rule;
        Keep keep;   // the rule switched on, none when null
        CGridItem* selected;
        std::vector<Case> cases;
    };
    const Group groups[] = {
        {"the row and the level under the cursor", nullptr, nullptr, {
            {"the lower half of g0", {140, g0Top + 15}, {ScrollableContext, 2, true, 2}},
            {"the upper half of g0 designates c0", {140, g0Top + 4}, {ScrollableContext, 1, true, 1}},
            {"g0's first row height of the tree column: the top level", {5, g0Top + 15},
             {ScrollableContext, 2, true, -1}},
            {"g0's second row height: under s0", {25, g0Top + 15}, {ScrollableContext, 2, true, 0}},
            {"g0's third row height: under c0", {45, g0Top + 15}, {ScrollableContext, 2, true, 1}},
            {"g0's fourth row height: under g0 itself", {65, g0Top + 15}, {ScrollableContext, 2, true, 2}},
            {"further right: still under g0", {95, g0Top + 15}, {ScrollableContext, 2, true, 2}},
            {"the upper half of the first fixed row: before it", {140, fixedTop + 3}, {FixedContext, 0, false, -1}},
            {"the upper half of s0 reaching into the last fixed row", {140, top + 1}, {FixedContext, 1, true, 1}},
            {"the upper half of s0 reaching into the separator", {140, top + 5}, {ScrollableContext, 0, false, -1}},
            {"below the last row: the end of the scrollable rows", {140, s1Top + 40},
             {ScrollableContext, -1, true, -1}},
        }},
        {"the level of the selected c0 kept", &CDragDropSettings::SetKeepLevel, c0, {
            {"the lower half of g0: under s0, at c0's level", {140, g0Top + 15}, {ScrollableContext, 2, true, 0}},
            {"the lower half of the top-level s1: under s1", {140, s1Top + 10}, {ScrollableContext, 3, true, 3}},
            {"g0's tree column: the kept level wins", {65, g0Top + 15}, {ScrollableContext, 2, true, 0}},
        }},
        {"the parent of the selected c0 kept", &CDragDropSettings::SetKeepParent, c0, {
            {"the lower half of g0: under s0", {140, g0Top + 15}, {ScrollableContext, 2, true, 0}},
            {"the upper half of s1, in g0: under s0", {140, s1Top + 3}, {ScrollableContext, 2, true, 0}},
        }},
        {"the level of the selected top-level s1 kept", &CDragDropSettings::SetKeepLevel, s1, {
            {"the lower half of g0: the top level", {140, g0Top + 15}, {ScrollableContext, 2, true, -1}},
            {"the lower half of s1: the top level", {140, s1Top + 10}, {ScrollableContext, 3, true, -1}},
        }},
    };
    grid.GetDragDropSettings().EnableHierarchicalDrop(true);
    for (const Group& group : groups) {
        SCOPED_TRACE(group.rule);
        CDragDropSettings& settings = grid.GetDragDropSettings();
        settings.SetKeepLevel(false);
        settings.SetKeepParent(false);
        if (group.keep != nullptr)
            (settings.*group.keep)(true);
        grid.ClearSelection();
        if (group.selected != nullptr) {
            ASSERT_TRUE(grid.Select(group.selected, true));
        }
        std::vector<CPoint> points;
        for (const Case& c : group.cases)
            points.push_back(c.point);
        const std::vector<RecordingDrops::Seen> seen = DragOver(points);
        for (const Case& c : group.cases)
            EXPECT_EQ(c.drop, LastAt(seen, c.point)) << c.what;

        // Each change of the position repaints the old marker's bands and the new one's, and nothing
        // else; a move that keeps the position repaints nothing.
        Drop previous{NoContext, -1, true, -1};
        for (const RecordingDrops::Seen& move : seen) {
            std::vector<CRect> expected;
            if (!(move.drop == previous)) {
                CRgn both;
                both.CreateRectRgn(0, 0, 0, 0);
                for (const Drop& drop : {previous, move.drop})
                    for (const CRect& rect : MarkerOf(drop)) {
                        CRgn part;
                        part.CreateRectRgnIndirect(&rect);
                        both.CombineRgn(&both, &part, RGN_OR);
                    }
                expected = RectsOf(both);
            }
            EXPECT_EQ(expected, move.repainted) << "from " << testing::PrintToString(previous) << " to "
                                                << testing::PrintToString(move.drop);
            previous = move.drop;
        }
    }
    grid.GetDragDropSettings().SetKeepLevel(false);
    grid.GetDragDropSettings().SetKeepParent(false);
    grid.GetDragDropSettings().EnableHierarchicalDrop(false);
}

}  // namespace
