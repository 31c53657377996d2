// Rows at their own heights: a row set higher, a font that needs higher rows, rows added before the
// window. Each row is painted, hit by the mouse, selected, edited and scrolled where its own height
// puts it: the places below are added up from the heights the test set, not asked of the grid.
#include "InteractionTestSupport.h"

#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/EditInPlaceContext.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/PaintInfo.h>

#include <map>

namespace {

using namespace Ostrel::GUI;
using GridTest::Names;

const int kDefault = 14;

// Records the band each scrollable row is painted in and the union of what the lines were asked to
// paint, and paints them as the default strategy does.
class BandRecorder : public CCustomDraw
{
public:
    void DrawLine(CGridLine& line, const CPaintContext& context, unsigned int flags) override
    {
        if (line.GetContextType() == ScrollableContext && line.GetItem() != nullptr)
            bands[line.GetRow()] = line.GetPaintInfo().GetVirtualRect();
        painted.UnionRect(&painted, &line.GetPaintInfo().GetClipRect());
        CCustomDraw::DrawLine(line, context, flags);
    }
    int GetOptimalRowHeight(CFont*, CDC&) const override { return kDefault; }

    std::map<int, CRect> bands;
    CRect painted{0, 0, 0, 0};
};

// Refuses every edit and records the row each request was made for.
class EditRequests : public CEditInPlace
{
public:
    bool CanBeginEdit(const CEditInPlaceContext& context, StartReason reason) const override
    {
        rows.push_back(context.GetItem());
        reasons.push_back(reason);
        return false;
    }

    mutable std::vector<CGridItem*> rows;
    mutable std::vector<StartReason> reasons;
};

class GridRowHeights : public GridTest::Interaction
{
protected:
    // Rows s0..s<count - 1>; the first ones take the heights given, the others keep the default.
    void AddRows(int count, const std::vector<int>& heights)
    {
        Interaction::AddRows(0, count);
        for (size_t row = 0; row < heights.size(); ++row)
            grid.SetItemHeight(Row("s" + std::to_string(row)), heights[row]);
        m_heights = heights;
        m_heights.resize(static_cast<size_t>(count), kDefault);
    }

    int HeightOf(int row) const { return m_heights[static_cast<size_t>(row)]; }
    // Where a scrollable row begins: the area's top, and the heights of the rows from the first visible
    // one down to it.
    int TopOf(int row)
    {
        int y = grid.GetContextVisibleRect(ScrollableContext).top;
        for (int above = grid.GetFirstVisibleRow(); above < row; ++above)
            y += HeightOf(above);
        return y;
    }
    CPoint InRow(int row, int dy) { return CPoint(50, TopOf(row) + dy); }
    // A point of the row that lies in its band as the grid paints it.
    CPoint InPaintedRow(int row, int dy)
    {
        const CPoint point = InRow(row, dy);
        EXPECT_TRUE(grid.GetLineVisibleRect(Row("s" + std::to_string(row))).PtInRect(point))
            << "y " << point.y << " lies in s" << row << " as it is painted";
        return point;
    }
    std::string NameAt(CPoint point) { return NameOf(grid.GetDataObject(grid.GetRow(grid.GetItem(point)), ScrollableContext)); }

    static Names Range(int from, int to)
    {
        Names names;
        for (int row = from; row <= to; ++row)
            names.push_back("s" + std::to_string(row));
        return names;
    }

    void WheelWhileTheBandIsDragged(const std::vector<int>& heights);

    std::vector<int> m_heights;
};

TEST_F(GridRowHeights, RowsArePaintedAndHitWhereTheirOwnHeightsPutThem)
{
    BandRecorder recorder;
    grid.SetCustomDraw(&recorder);
    AddRows(10, {14, 40, 14, 23});
    grid.Invalidate(FALSE);
    grid.UpdateWindow();
    const int last = grid.GetLastVisibleRow(ScrollableContext);
    ASSERT_GE(last, 4);
    for (int row = 0; row <= last; ++row) {
        const std::string name = "s" + std::to_string(row);
        const int top = TopOf(row), height = HeightOf(row);
        EXPECT_EQ(top, recorder.bands[row].top) << name << " is painted at its place";
        EXPECT_EQ(top + height, recorder.bands[row].bottom) << name;
        EXPECT_EQ(top, grid.GetLineVisibleRect(Row(name)).top) << name;
        EXPECT_EQ(name, NameAt(CPoint(50, top))) << "the top line of " << name;
        EXPECT_EQ(name, NameAt(CPoint(50, top + height - 1))) << "the bottom line of " << name;
    }
    grid.SetCustomDraw(nullptr);
}

TEST_F(GridRowHeights, ClicksSelectAndStartEditingOnTheRowUnderTheMouse)
{
    AddRows(10, {14, 40, 14, 23});
    Mouse(WM_LBUTTONDOWN, InPaintedRow(1, 35), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, InRow(1, 35));
    EXPECT_EQ((Names{"s1"}), Selection()) << "the lower part of the high row";
    EXPECT_EQ("s1", Focus());
    Mouse(WM_LBUTTONDOWN, InPaintedRow(4, 2), MK_LBUTTON | MK_CONTROL);
    Mouse(WM_LBUTTONUP, InRow(4, 2), MK_CONTROL);
    EXPECT_EQ((Names{"s1", "s4"}), Selection()) << "below the two higher rows";

    EditRequests editing;
    grid.SetEditInPlace(&editing);
    Mouse(WM_LBUTTONDOWN, InPaintedRow(3, 20), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, InRow(3, 20));
    ASSERT_EQ(1u, editing.rows.size());
    EXPECT_EQ(Row("s3"), editing.rows.back()) << "the edit is asked for the row clicked";
    EXPECT_EQ(IEditInPlace::StartOnClick, editing.reasons.back());
    grid.SetEditInPlace(nullptr);
}

TEST_F(GridRowHeights, TheRubberBandSelectsTheRowsItCrosses)
{
    AddRows(10, {14, 40, 14, 23});
    Mouse(WM_LBUTTONDOWN, InRow(1, 30), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, InRow(3, 20) + CPoint(10, 0), MK_LBUTTON);
    EXPECT_EQ((Names{"s1", "s2", "s3"}), Selection());
    Mouse(WM_MOUSEMOVE, InRow(2, 1) + CPoint(10, 0), MK_LBUTTON);
    EXPECT_EQ((Names{"s1", "s2"}), Selection());
    Mouse(WM_LBUTTONUP, InRow(2, 1));
}

// The wheel scrolls while the band is dragged: the band's anchor stays on the row it began on, and the
// band takes the rows now between it and the cursor at once, without waiting for the next move.
void GridRowHeights::WheelWhileTheBandIsDragged(const std::vector<int>& heights)
{
    AddRows(40, heights);
    const CPoint cursor = InPaintedRow(3, 5);
    Mouse(WM_LBUTTONDOWN, InPaintedRow(1, 8), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, cursor, MK_LBUTTON);
    ASSERT_EQ((Names{"s1", "s2", "s3"}), Selection());
    CPoint screen = cursor;
    grid.ClientToScreen(&screen);
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_LBUTTON, -WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
    ASSERT_GT(grid.GetFirstVisibleRow(), 1) << "the wheel scrolled the pressed row out of view";
    const std::string under = NameAt(cursor);
    const int now = std::stoi(under.substr(1));
    EXPECT_EQ(Range(1, now), Selection()) << "from the pressed row, scrolled out above, to " << under;
    Mouse(WM_MOUSEMOVE, cursor, MK_LBUTTON);
    EXPECT_EQ(Range(1, now), Selection()) << "the anchor moved by the rows' own heights";
    Mouse(WM_LBUTTONUP, cursor);
}

TEST_F(GridRowHeights, TheWheelCarriesTheRubberBandWithTheRows) { WheelWhileTheBandIsDragged({}); }

TEST_F(GridRowHeights, TheWheelCarriesTheRubberBandOverRowsOfMixedHeights) { WheelWhileTheBandIsDragged({14, 40, 14, 23}); }

TEST_F(GridRowHeights, RowsAddedBeforeTheWindowAreShownHitAndScrolled)
{
    BandRecorder recorder;
    CGrid early;
    early.SetHeader(new CHeader);
    early.GetHeader()->Add(new CColumn(kName, _T("Name"), 100, CColumn::AlignLeft, false, -1, -1, nullptr, nullptr,
                                       nullptr, Ostrel::Common::StlString()));
    for (int row = 0; row < 30; ++row)
        early.Add(NewObject("r" + std::to_string(row)), ScrollableRootHandle, LastPositionHandle);
    grid.ShowWindow(SW_HIDE);   // the fixture's grid would lie over this one
    ASSERT_TRUE(early.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), Host(), 8));
    EXPECT_EQ(0, early.GetFirstVisibleRow());
    const CRect area = early.GetContextVisibleRect(ScrollableContext);
    EXPECT_EQ(early.GetItem(2, ScrollableContext), early.GetItem(CPoint(20, area.top + 2 * kDefault + 3)))
        << "the rows are hit from the first one";
    early.SetCustomDraw(&recorder);
    early.UpdateWindow();
    early.ValidateRect(NULL);
    recorder.painted.SetRectEmpty();
    early.SetFirstVisibleRow(1);
    early.UpdateWindow();
    EXPECT_EQ(CRect(area.left, area.bottom - 3 * kDefault, area.right, area.bottom), recorder.painted)
        << "the first scroll blits the rest: one row uncovered, and twice the new first row above it";
    early.SetCustomDraw(nullptr);
    early.DestroyWindow();
}

TEST_F(GridRowHeights, AFontMakesEveryRowAsHighAsItNeeds)
{
    AddRows(40, {});
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(280, _T("Tahoma")));
    grid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
    const int height = grid.GetItemHeight(Row("s0"));
    ASSERT_GT(height, kDefault) << "the custom draw measures rows in the grid's font";
    m_heights.assign(40, height);
    const CRect area = grid.GetContextVisibleRect(ScrollableContext);
    EXPECT_EQ(area.Height() / height, grid.GetLinesPerPage(true));
    SCROLLINFO info = {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    grid.GetScrollInfo(SB_VERT, &info, SIF_ALL);
    EXPECT_EQ(static_cast<UINT>(area.Height() / height), info.nPage);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(TopOf(row), grid.GetLineVisibleRect(Row("s" + std::to_string(row))).top) << row;
        EXPECT_EQ("s" + std::to_string(row), NameAt(InRow(row, std::min<int>(height, area.bottom - TopOf(row)) - 1)));
    }
    Mouse(WM_LBUTTONDOWN, InRow(1, height - 2), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, InRow(1, height - 2));
    EXPECT_EQ((Names{"s1"}), Selection());
}

// A row far higher than the others changes how many rows a page holds, which row becomes the last
// whole row of the view, and where the last page begins.
TEST_F(GridRowHeights, PagesAndRowsBroughtIntoViewCountTheRowsOwnHeights)
{
    AddRows(40, {});
    grid.SetItemHeight(Row("s10"), 60);
    m_heights[10] = 60;
    grid.SetItemHeight(Row("s38"), 50);
    m_heights[38] = 50;
    const int area = grid.GetContextVisibleRect(ScrollableContext).Height();
    // Whole rows that fit from a row downwards or upwards.
    auto fitting = [&](int start, int step) {
        int count = 0;
        for (int sum = 0, row = start; row >= 0 && row < 40; row += step, ++count) {
            sum += HeightOf(row);
            if (sum > area)
                break;
        }
        return count;
    };
    grid.UpdateWindow();   // the next request to bring a row into view scrolls at once
    grid.EnsureVisible(12);
    EXPECT_EQ(12 - fitting(12, -1) + 1, grid.GetFirstVisibleRow()) << "row 12 is the last whole row shown";
    EXPECT_EQ(fitting(grid.GetFirstVisibleRow(), 1), grid.GetLinesPerPage(true));
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    EXPECT_EQ(40 - fitting(39, -1), grid.GetFirstVisibleRow()) << "a full last page";
    SCROLLINFO info = {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    grid.GetScrollInfo(SB_VERT, &info, SIF_ALL);
    EXPECT_EQ(39, info.nMax);
    EXPECT_EQ(40 - fitting(39, -1), info.nPos);
}

}  // namespace
