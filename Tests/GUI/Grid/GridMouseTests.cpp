// The mouse in a grid window, by messages sent to it: presses in the header strip that sort, move and
// resize columns, and clicks on the rows that select, focus and expand. Modifier keys come with the
// messages' flags.
#include "InteractionTestSupport.h"

namespace {

using namespace Ostrel::GUI;
using GridTest::Names;

struct HeaderLevel
{
    long fid;
    bool descending;
    bool operator==(const HeaderLevel& other) const { return fid == other.fid && descending == other.descending; }
};

void PrintTo(const HeaderLevel& level, std::ostream* os) { *os << level.fid << (level.descending ? " desc" : " asc"); }

class GridMouse : public GridTest::Interaction
{
protected:
    int HeaderY() { return header->GetHeaderHeight() / 2; }

    void Click(CPoint point, UINT flags = 0)
    {
        Mouse(WM_LBUTTONDOWN, point, flags | MK_LBUTTON);
        Mouse(WM_LBUTTONUP, point, flags);
    }

    std::vector<HeaderLevel> Levels()
    {
        std::vector<HeaderLevel> levels;
        for (int level = 0; level < header->GetSortLevels(); ++level)
            levels.push_back(HeaderLevel{header->GetSort(level).GetFid(), header->GetSort(level).GetReverseSort()});
        return levels;
    }

    std::vector<long> VisibleOrder()
    {
        std::vector<long> fids;
        for (int index = 0; index < header->GetVisibleColumnCount(); ++index)
            fids.push_back(header->GetVisibleColumnByIndex(index)->GetFid());
        return fids;
    }

    // The middle of a row's band.
    CPoint At(const std::string& name)
    {
        const CRect band = grid.GetLineVisibleRect(Row(name));
        return band.IsRectEmpty() ? CPoint(-1, -1) : band.CenterPoint();
    }

    bool RowsAreLaidOut() { return !grid.GetContextVisibleRect(ScrollableContext).IsRectEmpty(); }
};

TEST_F(GridMouse, AReleaseWhereThePressWasSortsShiftResetsCtrlAddsALevel)
{
    const CPoint name(50, HeaderY());
    const CPoint number(140, HeaderY());
    Click(name);
    EXPECT_EQ((std::vector<HeaderLevel>{{kName, false}}), Levels());
    Click(name);
    EXPECT_EQ((std::vector<HeaderLevel>{{kName, true}}), Levels());
    Click(number, MK_CONTROL);
    EXPECT_EQ((std::vector<HeaderLevel>{{kName, true}, {kNumber, true}}), Levels());
    Click(number, MK_SHIFT);
    EXPECT_EQ(std::vector<HeaderLevel>{}, Levels());
}

TEST_F(GridMouse, AMoveOfFivePixelsTurnsThePressIntoAColumnMove)
{
    const int y = HeaderY();
    Mouse(WM_LBUTTONDOWN, CPoint(50, y), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, CPoint(54, y), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, CPoint(54, y));
    EXPECT_EQ(1, header->GetSortLevels()) << "four pixels are still a click";
    header->ResetSort();

    Mouse(WM_LBUTTONDOWN, CPoint(50, y), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, CPoint(55, y), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, CPoint(170, y), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, CPoint(170, y));
    EXPECT_EQ((std::vector<long>{kNumber, kName}), VisibleOrder()) << "dropped on the right half: after it";
    EXPECT_EQ(0, header->GetSortLevels());

    header->AllowScrollableColumnMove(false);
    Mouse(WM_LBUTTONDOWN, CPoint(20, y), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, CPoint(30, y), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, CPoint(130, y));
    EXPECT_EQ((std::vector<long>{kNumber, kName}), VisibleOrder());
    EXPECT_EQ(0, header->GetSortLevels()) << "a column that may not move drops the press";
}

TEST_F(GridMouse, ADividerResizesToAtLeastTwoPixels)
{
    const int y = HeaderY();
    CColumn* name = header->GetColumnByFid(kName);
    Mouse(WM_LBUTTONDOWN, CPoint(98, y), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, CPoint(150, y), MK_LBUTTON);
    EXPECT_EQ(150, name->GetWidth());
    Mouse(WM_MOUSEMOVE, CPoint(-30, y), MK_LBUTTON);
    EXPECT_EQ(2, name->GetWidth());
    Mouse(WM_LBUTTONUP, CPoint(-30, y));
    Mouse(WM_MOUSEMOVE, CPoint(80, y), MK_LBUTTON);
    EXPECT_EQ(2, name->GetWidth()) << "the release ended the resize";
    EXPECT_EQ(0, header->GetSortLevels());
}

TEST_F(GridMouse, ThreePixelsRightOfALeftEdgeGrabThePreviousVisibleColumn)
{
    header->Add(new CColumn(3, _T("Hidden"), 40, CColumn::AlignLeft, false, -1, -1, nullptr, nullptr, nullptr,
                            Ostrel::Common::StlString()));
    header->MoveBefore(3, kNumber);
    header->HideColumn(3);
    const int y = HeaderY();
    Mouse(WM_LBUTTONDOWN, CPoint(103, y), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, CPoint(120, y), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, CPoint(120, y));
    EXPECT_EQ(120, header->GetColumnByFid(kName)->GetWidth());
    EXPECT_EQ(80, header->GetColumnByFid(kNumber)->GetWidth());
}

TEST_F(GridMouse, WithoutResizePermissionADividerIsPartOfItsColumn)
{
    header->AllowColumnResize(false);
    Click(CPoint(98, HeaderY()));
    EXPECT_EQ(100, header->GetColumnByFid(kName)->GetWidth());
    EXPECT_EQ((std::vector<HeaderLevel>{{kName, false}}), Levels());
}

TEST_F(GridMouse, ADoubleClickOnADividerSizesTheColumnToItsWidestCell)
{
    Add("a name far longer than the column is wide", FixedRootHandle);
    Add("short");
    const int optimal = grid.GetOptimalColumnWidth(AllContexts, kName);
    ASSERT_GT(optimal, 0) << "cells are measured";
    Mouse(WM_LBUTTONDBLCLK, CPoint(98, HeaderY()));
    EXPECT_EQ(optimal, header->GetColumnByFid(kName)->GetWidth());
    EXPECT_GT(optimal, 100) << "the fixed row's text is the widest";
}

TEST_F(GridMouse, EscapeEndsAResize)
{
    const int y = HeaderY();
    Mouse(WM_LBUTTONDOWN, CPoint(98, y), MK_LBUTTON);
    Press(VK_ESCAPE);
    Mouse(WM_MOUSEMOVE, CPoint(150, y), MK_LBUTTON);
    EXPECT_EQ(100, header->GetColumnByFid(kName)->GetWidth());
    Mouse(WM_LBUTTONUP, CPoint(150, y));
}

TEST_F(GridMouse, ClicksSelectAndFocusWithShiftAndCtrl)
{
    AddRows(0, 6);
    ASSERT_TRUE(RowsAreLaidOut()) << "the rows have their place on screen";
    Click(At("s1"));
    EXPECT_EQ((Names{"s1"}), Selection());
    EXPECT_EQ("s1", Focus());
    Click(At("s3"), MK_SHIFT);
    EXPECT_EQ((Names{"s1", "s2", "s3"}), Selection());
    EXPECT_EQ("s1", Focus()) << "Shift+click moves no focus";
    Click(At("s2"), MK_CONTROL);
    EXPECT_EQ((Names{"s1", "s3"}), Selection());
    EXPECT_EQ("s2", Focus()) << "Ctrl+click toggles and focuses";
    grid.SetFocusedRow(-1, NoContext);
    Click(At("s5"), MK_SHIFT);
    EXPECT_EQ((Names{"s1", "s3"}), Selection()) << "Shift+click without a focus changes nothing";
    Click(At("s5"), MK_SHIFT | MK_CONTROL);
    EXPECT_EQ((Names{"s1", "s3", "s5"}), Selection()) << "and with Ctrl acts as Ctrl+click";
    EXPECT_EQ("s5", Focus());
}

TEST_F(GridMouse, ADoubleClickOnARowTogglesIt)
{
    CGridItem* parent = Add("parent");
    Add("child", parent);
    ASSERT_TRUE(RowsAreLaidOut()) << "the rows have their place on screen";
    Mouse(WM_LBUTTONDBLCLK, At("parent"));
    EXPECT_TRUE(grid.IsExpanded(parent));
    Mouse(WM_LBUTTONDBLCLK, At("parent"));
    EXPECT_FALSE(grid.IsExpanded(parent));
}

TEST_F(GridMouse, TheRubberBandSelectsTheRowsItTouches)
{
    AddRows(0, 6);
    ASSERT_TRUE(RowsAreLaidOut()) << "the rows have their place on screen";
    Mouse(WM_LBUTTONDOWN, At("s1"), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, At("s3") + CPoint(10, 0), MK_LBUTTON);
    EXPECT_EQ((Names{"s1", "s2", "s3"}), Selection());
    Mouse(WM_MOUSEMOVE, At("s2") + CPoint(10, 0), MK_LBUTTON);
    EXPECT_EQ((Names{"s1", "s2"}), Selection()) << "rows the band left are deselected";
    Mouse(WM_LBUTTONUP, At("s2"));
    Mouse(WM_MOUSEMOVE, At("s4"), MK_LBUTTON);
    EXPECT_EQ((Names{"s1", "s2"}), Selection()) << "the release ended the band";
}

TEST_F(GridMouse, TheExpandBoxTogglesItsRowAndTheFocusStaysWithItsRow)
{
    CGridItem* parent = Add("parent");
    Add("child", parent);
    Add("last");
    ASSERT_TRUE(RowsAreLaidOut()) << "the rows have their place on screen";
    SelectOnly({"last"}, "last");
    const CRect band = grid.GetLineVisibleRect(parent);
    const CPoint box(header->GetVirtualRect(grid, kName).left + band.Height() / 2, band.CenterPoint().y);
    Mouse(WM_LBUTTONDOWN, box, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, box);
    EXPECT_TRUE(grid.IsExpanded(parent));
    EXPECT_EQ("last", Focus());
    EXPECT_EQ(2, grid.GetFocusedRow()) << "the focus follows its row";
    EXPECT_EQ((Names{"last"}), Selection()) << "the box selects nothing";
    Click(At("child") + CPoint(60, 0));
    EXPECT_TRUE(grid.IsExpanded(parent)) << "a click beside the box is a click on the row";
    EXPECT_EQ("child", Focus());
}

TEST_F(GridMouse, APressOnASelectedRowThatDropsNothingLeavesItTheOnlySelectedRow)
{
    AddRows(0, 4);
    ASSERT_TRUE(RowsAreLaidOut()) << "the rows have their place on screen";
    grid.AllowDragAndDrop(true);
    SelectOnly({"s1", "s2"}, "s2");
    Click(At("s1"));
    EXPECT_EQ((Names{"s1"}), Selection());
    EXPECT_EQ("s1", Focus());
}

}  // namespace
