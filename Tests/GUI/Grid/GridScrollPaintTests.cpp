// A scrolled grid shows what a full repaint shows: the rows moved and the band they uncovered painted
// at once, also under another window or a child window of the host's, through the window system where
// a repaint is still waiting, over rows of mixed heights, and when a notice's handler scrolls while a
// slice of live updates is applied.
#include "GridLayoutSupport.h"
#include "PixelAsserts.h"
#include "Registry/Dispatcher.h"

#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/SortInfo.h>

#include <afxwin.h>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>

namespace {

using namespace GridLayoutTest;
using OstrelTest::PixelImage;

class GridScrollPaint : public GridFixture
{
protected:
    // Twenty rows in view of forty, row 6 selected (its frame reaches into its neighbours), the view
    // at row 10, everything painted.
    void MakeScrolledGrid()
    {
        MakeGrid(CSize(240, 20 + 20 * kRowHeight), {60, 60, 60});
        AddRows(40);
        for (auto& object : m_objects)
            object->SetLong(2, 1000 + object->GetLong(1));
        m_grid.Select(16, ScrollableContext, true);
        m_grid.SetFirstVisibleRow(10);
        Validate();
    }

    PixelImage Screen() { return PixelImage::FromWindow(m_grid.GetSafeHwnd()); }

    PixelImage Repainted()
    {
        m_grid.Invalidate(FALSE);
        m_grid.UpdateWindow();
        return Screen();
    }

    // A top-level window over the grid's rows from y to y + height (client coordinates).
    void Cover(CWnd& cover, int y, int height)
    {
        CRect area(0, y, 240, y + height);
        m_grid.ClientToScreen(&area);
        ASSERT_TRUE(cover.CreateEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, _T("Static"), _T(""), WS_POPUP | WS_VISIBLE,
                                   area, nullptr, 0));
        m_grid.UpdateWindow();
    }
};

struct ScrollCase
{
    const char* name;
    int to;                  // the new first row, from row 10
    bool paintedAtOnce;      // nothing is left for the paint message
};

// Scrolls down and up by one and by three rows; each result on the screen equals a full repaint.
TEST_F(GridScrollPaint, AScrollShowsWhatAFullRepaintShows)
{
    MakeScrolledGrid();
    for (const ScrollCase& c : {ScrollCase{"down one", 11, true}, ScrollCase{"up two", 9, true},
                                ScrollCase{"down three", 12, true}, ScrollCase{"up three", 9, true}}) {
        m_grid.SetFirstVisibleRow(c.to);
        EXPECT_EQ(c.paintedAtOnce, UpdateBounds(m_grid).IsRectEmpty()) << c.name;
        m_grid.UpdateWindow();
        const PixelImage scrolled = Screen();
        EXPECT_TRUE(OstrelTest::ImagesMatch(scrolled, Repainted())) << c.name;
    }
}

// A row whose repaint is still waiting when the view scrolls: its update region moves with the rows
// through the window system, and the changed row shows its new value at its new place.
TEST_F(GridScrollPaint, ARepaintWaitingWhenTheViewScrollsMovesWithTheRows)
{
    MakeScrolledGrid();
    long value = 7000;
    for (int to : {11, 9, 10}) {
        m_objects[15]->SetLong(2, ++value);
        m_grid.InvalidateRow(15, ScrollableContext, 0);
        m_grid.SetFirstVisibleRow(to);
        EXPECT_FALSE(UpdateBounds(m_grid).IsRectEmpty()) << "left to the paint message, to row " << to;
        m_grid.UpdateWindow();
        const PixelImage scrolled = Screen();
        EXPECT_TRUE(OstrelTest::ImagesMatch(scrolled, Repainted())) << "to row " << to;
    }
}

// An edit control of the host's over the rows stays where it is, and the rows around it and the
// control itself show what a full repaint shows.
TEST_F(GridScrollPaint, AChildWindowOverTheRowsStaysRight)
{
    MakeScrolledGrid();
    CWnd edit;
    ASSERT_TRUE(edit.CreateEx(0, _T("Edit"), _T("edited"), WS_CHILD | WS_VISIBLE | WS_BORDER,
                              CRect(30, 20 + 8 * kRowHeight, 150, 20 + 10 * kRowHeight), &m_grid, 99));
    edit.UpdateWindow();
    for (int to : {11, 9, 13, 10}) {
        m_grid.SetFirstVisibleRow(to);
        m_grid.UpdateWindow();
        const PixelImage scrolled = Screen();
        EXPECT_TRUE(OstrelTest::ImagesMatch(scrolled, Repainted())) << "to row " << to;
    }
}

// Another window over part of the rows: the rows whose source it hid are painted too, so that once it
// goes the grid equals a full repaint.
TEST_F(GridScrollPaint, RowsMovedFromUnderAnotherWindowArePainted)
{
    MakeScrolledGrid();
    struct Covered
    {
        const char* name;
        int coverTop, coverHeight;   // client coordinates
        int to;
    };
    for (const Covered& c : {Covered{"down, the lower half covered", 20 + 10 * kRowHeight, 10 * kRowHeight, 13},
                             Covered{"up, the upper half covered", 20, 10 * kRowHeight, 7}}) {
        {
            CWnd cover;
            Cover(cover, c.coverTop, c.coverHeight);
            m_grid.SetFirstVisibleRow(c.to);
            m_grid.UpdateWindow();
            cover.DestroyWindow();
        }
        m_grid.UpdateWindow();
        const PixelImage scrolled = Screen();
        EXPECT_TRUE(OstrelTest::ImagesMatch(scrolled, Repainted())) << c.name;
    }
}

// Rows of 20 with three of 60 (two of them neighbours) and one of 10 in an area of 230, so that rows
// are cut off at the bottom in turn; the tall row 9 and row 13 selected (their frames follow the part
// of them that is shown), the focus on row 11.
class GridScrollPaintMixedHeights : public GridScrollPaint
{
protected:
    void MakeMixedGrid()
    {
        m_rowHeight = 20;
        MakeGrid(CSize(240, 20 + 230), {60, 60, 60});
        AddRows(30);
        for (auto& object : m_objects)
            object->SetLong(2, 1000 + object->GetLong(1));
        for (int row : {4, 9, 10})
            m_grid.SetItemHeight(m_grid.GetItem(row, ScrollableContext), 60);
        m_grid.SetItemHeight(m_grid.GetItem(6, ScrollableContext), 10);
        m_grid.Select(9, ScrollableContext, true);
        m_grid.Select(13, ScrollableContext, true);
        m_grid.SetFocusedRow(11, ScrollableContext);
        m_grid.ResetScroll();
        Repainted();
    }
};

// Down and up by one and by two rows over the whole list, the tall rows passing the top and the bottom:
// after each scroll the screen equals a full repaint, by the bitmap move and by the window system's
// way (taken while a repaint of the header strip waits).
TEST_F(GridScrollPaintMixedHeights, EachScrollShowsWhatAFullRepaintShows)
{
    MakeMixedGrid();
    const int last = 16;
    for (const bool waiting : {false, true}) {
        const char* path = waiting ? "the window system's way" : "the bitmap move";
        for (const int step : {1, 2}) {
            std::vector<int> route;
            for (int first = step; first <= last; first += step)
                route.push_back(first);
            for (int first = route.back() - step; first >= 0; first -= step)
                route.push_back(first);
            int from = 0;
            for (const int to : route) {
                if (waiting)
                    m_grid.InvalidateRect(CRect(0, 0, 1, 1), FALSE);
                m_grid.SetFirstVisibleRow(to);
                ASSERT_EQ(to, m_grid.GetFirstVisibleRow());
                EXPECT_EQ(waiting, !UpdateBounds(m_grid).IsRectEmpty()) << path << ", " << from << " to " << to;
                m_grid.UpdateWindow();
                const PixelImage scrolled = Screen();
                EXPECT_TRUE(OstrelTest::ImagesMatch(scrolled, Repainted())) << path << ", " << from << " to " << to;
                from = to;
            }
        }
    }
}

// A handler of a row's notice that scrolls while the dispatcher applies a slice of updates: one
// object's cell was changed just before in the slice (and, for the moved notice, the rows the row
// passed), so its repaint is waiting in the slice when the rows move.
struct HandlerScroll
{
    const char* name;
    int notice;                                // the notice of the second object's row that scrolls
    bool movesTheRow;                          // the second object's update moves its row by the sort
    std::function<void(CGrid&, bool up)> scroll;   // from row 10, by a row or a few
};

void PrintTo(const HandlerScroll& handler, std::ostream* os) { *os << handler.name; }

class GridScrollInANoticeHandler : public GridScrollPaint,
                                   public testing::WithParamInterface<std::tuple<HandlerScroll, bool>>
{
};

const HandlerScroll kHandlerScrolls[] = {
    {"EnsureVisible in the updated notice", NotifyItemUpdated, false,
     [](CGrid& grid, bool up) { grid.EnsureVisible(up ? 8 : 31); }},
    {"SetFirstVisibleRow in the moved notice", NotifyItemMoved, true,
     [](CGrid& grid, bool up) { grid.SetFirstVisibleRow(up ? 9 : 11); }},
    {"the wheel in the updated notice", NotifyItemUpdated, false,
     [](CGrid& grid, bool up) {
         grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, up ? WHEEL_DELTA : -WHEEL_DELTA), MAKELPARAM(10, 10));
     }},
};

// Two objects changed on a worker are applied in one slice; the second one's handler scrolls by a
// row or a few (the wheel by the user's lines). Once the slice has ended and the grid painted, the
// screen equals a full repaint: each changed cell shows its new value at the cell's new place.
TEST_P(GridScrollInANoticeHandler, TheRowsChangedInTheSliceShowTheirNewValuesAtTheirNewPlaces)
{
    const HandlerScroll& handler = std::get<0>(GetParam());
    const bool up = std::get<1>(GetParam());
    MakeScrolledGrid();
    m_grid.AllowHighlight(false);
    // Sort keys ten apart, so that a changed key finds one place between two rows.
    for (auto& object : m_objects)
        object->SetLong(2, 1000 + 10 * object->GetLong(1));
    m_grid.SetSort(0, CSortInfo(2, false), true);
    Validate();
    CDynamicObject& first = *m_objects[14];
    CDynamicObject& second = *m_objects[15];
    const CGridItem* secondRow = m_grid.GetItem(15, ScrollableContext);

    bool scrolled = false;
    SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
        if (message != WM_NOTIFY)
            return false;
        const NM_GRIDITEM& record = *reinterpret_cast<const NM_GRIDITEM*>(lParam);
        if (record.code == handler.notice && record.item == secondRow && !scrolled) {
            scrolled = true;
            handler.scroll(m_grid, up);
        }
        return false;
    });
    std::thread worker([&] {
        first.SetLong(3, 7001);
        first.NotifyUpdate(3);
        // Between rows 17 and 18 when it moves by the sort.
        const long fid = handler.movesTheRow ? 2 : 3;
        second.SetLong(fid, handler.movesTheRow ? 1175 : 7002);
        second.NotifyUpdate(fid);
    });
    worker.join();
    ASSERT_TRUE(OstrelTest::PumpUntil(
        [&] { return scrolled && Ostrel::GUI::CDispatcher::Instance().GetQueuedCount() == 0; }));
    SetHostHandler(nullptr);
    const int now = m_grid.GetFirstVisibleRow();
    EXPECT_TRUE(up ? now < 10 : now > 10) << "the handler scrolled " << (up ? "up" : "down") << " to row " << now;
    m_grid.UpdateWindow();
    const PixelImage shown = Screen();
    EXPECT_TRUE(OstrelTest::ImagesMatch(shown, Repainted()));
}

INSTANTIATE_TEST_SUITE_P(UpAndDown, GridScrollInANoticeHandler,
                         testing::Combine(testing::ValuesIn(kHandlerScrolls), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<HandlerScroll, bool>>& info) {
                             std::string name = std::get<0>(info.param).name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name + (std::get<1>(info.param) ? "_up" : "_down");
                         });

}  // namespace
