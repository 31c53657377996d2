// A scrolled grid shows what a full repaint shows: the rows moved and the band they uncovered painted
// at once, also under another window or a child window of the host's, and through the window system
// where a repaint is still waiting.
#include "GridLayoutSupport.h"
#include "PixelAsserts.h"

#include <afxwin.h>

#include <gtest/gtest.h>

#include <functional>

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

}  // namespace
