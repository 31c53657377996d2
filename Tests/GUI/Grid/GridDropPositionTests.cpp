// The drop position while rows are dragged over a grid whose rows have their own heights: a point in
// the upper half of a row designates the row above it, a point in its lower half the row itself, as
// the rows are painted. The drag runs through the desktop's own input: these tests run alone.
#include "InteractionTestSupport.h"
#include "SyntheticInput.h"

#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/DropTarget.h>
#include <Ostrel/GUI/TextClipboardFormat.h>

#include <process.h>

#include <vector>

namespace {

using namespace Ostrel::GUI;
namespace Input = OstrelTest::Input;

// Drags as the library's handler does and records where each move over the grid would drop; it takes
// no drop.
class RecordingDrops : public CDragDrop
{
public:
    struct Seen
    {
        CPoint point;
        int index;
        bool after;
    };

    RecordingDrops() { RegisterFormat(new CTextClipboardFormat); }

    DWORD DoDrag(CDragSource& source) override
    {
        ::SetEvent(starting);
        const DWORD effect = CDragDrop::DoDrag(source);
        ++drags;
        return effect;
    }
    DWORD OnDragEnter(const CDropTarget& target) override { return Record(target); }
    DWORD OnDragOver(const CDropTarget& target) override { return Record(target); }

    HANDLE starting = ::CreateEvent(NULL, TRUE, FALSE, NULL);
    int drags = 0;
    std::vector<Seen> seen;

private:
    DWORD Record(const CDropTarget& target)
    {
        const CDropPosition& position = target.GetDropPosition();
        if (position.GetDropContext() == ScrollableContext)
            seen.push_back(Seen{target.GetPoint(), position.GetDropIndex(), position.GetDropAfter()});
        return DROPEFFECT_NONE;
    }
};

struct Path
{
    HANDLE starting;
    std::vector<POINT> points;   // on the screen
};

// Once the drag runs, the cursor visits each point and the button is released at the last one.
unsigned __stdcall DriveDrag(void* parameter)
{
    const Path* path = static_cast<const Path*>(parameter);
    if (::WaitForSingleObject(path->starting, 10000) != WAIT_OBJECT_0)
        return 1;
    for (POINT point : path->points) {
        Input::SendMoveTo(point);
        ::Sleep(30);
    }
    Input::SendButton(Input::Left, false);
    return 0;
}

class GridDropPosition : public GridTest::Interaction
{
};

TEST_F(GridDropPosition, APointDropsAfterTheRowAboveItsRowsMiddle)
{
    const std::vector<int> heights = {14, 40, 14, 23, 14, 14};
    AddRows(0, static_cast<int>(heights.size()));
    for (size_t row = 0; row < heights.size(); ++row)
        grid.SetItemHeight(Row("s" + std::to_string(row)), heights[row]);
    RecordingDrops drops;
    grid.SetDragDrop(&drops);
    grid.AllowDragAndDrop(true);
    grid.UpdateWindow();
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

    Path path = {drops.starting, {}};
    for (int y = top + 2; y < top + 117; y += 3) {
        CPoint point(20, y);
        grid.ClientToScreen(&point);
        path.points.push_back(point);
    }
    HANDLE thread = reinterpret_cast<HANDLE>(_beginthreadex(NULL, 0, &DriveDrag, &path, 0, NULL));
    ASSERT_NE(nullptr, thread);
    Input::Activate(grid.GetSafeHwnd());
    // The first column of a grid without selected rows is a drag handle of the row under it.
    CPoint press(20, top + 5);
    grid.ClientToScreen(&press);
    Input::SendMoveTo(press);
    Input::SendButton(Input::Left, true);
    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return drops.drags == 1; }, 20000)) << "the drag ran and ended";
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(thread, 20000));
    ::CloseHandle(thread);
    OstrelTest::PumpPending();
    grid.SetDragDrop(nullptr);
    ::CloseHandle(drops.starting);

    ASSERT_GE(drops.seen.size(), 10u) << "the drag moved over the rows";
    int checked = 0;
    for (const RecordingDrops::Seen& seen : drops.seen) {
        const int under = rowAt(seen.point.y);
        if (under < 0)
            continue;
        EXPECT_TRUE(grid.GetLineVisibleRect(Row("s" + std::to_string(under))).PtInRect(seen.point))
            << "y " << seen.point.y - top << " lies in s" << under << " as it is painted";
        const int expected = rowAt(seen.point.y - heights[static_cast<size_t>(under)] / 2);
        EXPECT_EQ(expected < 0 ? 0 : expected, seen.index) << "y " << seen.point.y - top << " in the rows";
        EXPECT_EQ(expected >= 0, seen.after) << "y " << seen.point.y - top << " in the rows";
        ++checked;
    }
    EXPECT_GE(checked, 10);
}

}  // namespace
