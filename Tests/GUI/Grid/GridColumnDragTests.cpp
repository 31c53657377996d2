// A header column moved with the mouse: the header strip the paint pass hands to the custom draw names
// the moved column and the column and side where it would land, a move to another slot leaves the strip
// to be painted again, and the image of the moved column is drawn again at the cursor after each
// paint. The image drag and the cursor belong to the desktop.
#include "InteractionTestSupport.h"
#include "Printers.h"

#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/HeaderPaintInfo.h>

#include <afxcmn.h>

#include <ostream>

namespace {

using namespace Ostrel::GUI;
using Ostrel::Common::FidNone;

// The header strip as the custom draw got it.
struct StripSeen
{
    long hot;
    long drop;
    CHeaderPaintInfo::DropPosition side;
    bool operator==(const StripSeen& other) const
    {
        return hot == other.hot && drop == other.drop && side == other.side;
    }
};

void PrintTo(const StripSeen& strip, std::ostream* os)
{
    *os << "{hot " << strip.hot << ", drop " << strip.drop << ", side " << strip.side << "}";
}

long FidOf(const CColumn* column) { return column != nullptr ? column->GetFid() : FidNone; }

class StripRecorder : public CCustomDraw
{
public:
    void DrawHeader(CHeaderPaintInfo& info, const CPaintContext& context, unsigned int flags) override
    {
        last = StripSeen{FidOf(info.GetHotColumn()), FidOf(info.GetDropColumn()), info.GetDropPosition()};
        ++count;
        CCustomDraw::DrawHeader(info, context, flags);
    }

    StripSeen last{FidNone, FidNone, CHeaderPaintInfo::DropNone};
    int count = 0;
};

class GridColumnDrag : public GridTest::Interaction
{
protected:
    void SetUp() override
    {
        GridTest::Interaction::SetUp();
        grid.SetCustomDraw(&recorder);
    }

    void TearDown() override
    {
        Mouse(WM_RBUTTONUP, CPoint(0, 0));   // ends any column operation and its image drag
        grid.SetCustomDraw(nullptr);
        GridTest::Interaction::TearDown();
    }

    int HeaderY() { return header->GetHeaderHeight() / 2; }

    // The mouse goes down on the name column and moves far enough to move it.
    void StartMovingName()
    {
        Mouse(WM_LBUTTONDOWN, CPoint(50, HeaderY()), MK_LBUTTON);
        MoveTo(CPoint(56, HeaderY()));
    }

    // The cursor is put where the move message says it is.
    void MoveTo(CPoint point)
    {
        CPoint screen = point;
        grid.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        Mouse(WM_MOUSEMOVE, point, MK_LBUTTON);
    }

    StripSeen Painted()
    {
        grid.Invalidate(FALSE);
        grid.UpdateWindow();
        return recorder.last;
    }

    StripRecorder recorder;
};

TEST_F(GridColumnDrag, TheStripNamesTheMovedColumnAndWhereItWouldLand)
{
    // Name spans 0 to 100, Number 100 to 180; nothing lies beyond.
    struct Case
    {
        int x;
        StripSeen expected;
    };
    const Case cases[] = {
        {20, {kName, kName, CHeaderPaintInfo::DropBefore}},
        {49, {kName, kName, CHeaderPaintInfo::DropBefore}},
        {50, {kName, kName, CHeaderPaintInfo::DropAfter}},
        {110, {kName, kNumber, CHeaderPaintInfo::DropBefore}},
        {170, {kName, kNumber, CHeaderPaintInfo::DropAfter}},
        {250, {kName, FidNone, CHeaderPaintInfo::DropNone}},
    };
    StartMovingName();
    for (const Case& c : cases) {
        MoveTo(CPoint(c.x, HeaderY()));
        EXPECT_EQ(c.expected, Painted()) << "mouse at x " << c.x;
    }
    Mouse(WM_LBUTTONUP, CPoint(170, HeaderY()));
    EXPECT_EQ((StripSeen{FidNone, FidNone, CHeaderPaintInfo::DropNone}), Painted()) << "after the drop";
}

TEST_F(GridColumnDrag, AMoveToAnotherSlotLeavesTheStripWithItsMarkerToBePainted)
{
    StartMovingName();
    MoveTo(CPoint(20, HeaderY()));
    grid.UpdateWindow();
    ASSERT_FALSE(grid.GetUpdateRect(nullptr, FALSE));
    MoveTo(CPoint(170, HeaderY()));   // after Number: the marker goes to Number's right edge
    CRect client;
    grid.GetClientRect(&client);
    CRect invalid;
    grid.GetUpdateRect(&invalid, FALSE);
    EXPECT_EQ(CRect(0, 0, client.right, header->GetHeaderHeight()), invalid);
    const int count = recorder.count;
    grid.UpdateWindow();
    EXPECT_EQ(count + 1, recorder.count);
    EXPECT_EQ((StripSeen{kName, kNumber, CHeaderPaintInfo::DropAfter}), recorder.last);
}

TEST_F(GridColumnDrag, TheImageOfTheMovedColumnIsDrawnAgainAtTheCursorAfterEachPaint)
{
    StartMovingName();
    CPoint at, hotSpot;
    ASSERT_NE(nullptr, CImageList::GetDragImage(&at, &hotSpot)) << "the move runs an image drag";
    EXPECT_EQ(CPoint(56, HeaderY()), hotSpot) << "the cursor's offset from the column's top left corner";
    MoveTo(CPoint(120, HeaderY()));
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CImageList::GetDragImage(&at, nullptr);
    EXPECT_EQ(cursor, at);

    CImageList::DragMove(CPoint(cursor.x + 30, cursor.y + 7));   // as if the cursor had moved on
    ::SetCursorPos(cursor.x + 40, cursor.y);
    Painted();
    CImageList::GetDragImage(&at, nullptr);
    EXPECT_EQ(CPoint(cursor.x + 40, cursor.y), at);

    Mouse(WM_LBUTTONUP, CPoint(120, HeaderY()));
    EXPECT_EQ(nullptr, CImageList::GetDragImage(nullptr, nullptr)) << "the drop ends the image drag";
}

}  // namespace
