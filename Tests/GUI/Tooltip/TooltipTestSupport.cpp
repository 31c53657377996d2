/*
 * Builds a 400 x 300 grid as a child of the host window, with a header and a horizontal scroll
 * range, and offers helpers that add columns and rows of dynamic objects. Line and Cell build the
 * paint information of a row and of one of its cells directly, without the grid painting.
 */
#include "TooltipTestSupport.h"

#include <Ostrel/GUI/PaintInfo.h>

namespace TooltipTest {

TooltipFixture::TooltipFixture() : m_header(NULL) {}

TooltipFixture::~TooltipFixture() {}

void TooltipFixture::SetUp()
{
    WindowTest::SetUp();
    ASSERT_TRUE(m_grid.Create(_T("Grid"), NULL, WS_CHILD | WS_VISIBLE | WS_HSCROLL, CRect(0, 0, 400, 300), Host(), 1));
    // The horizontal range is 0 to 1000 with a page of 100, at position 0.
    SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 1000, 100, 0, 0};
    m_grid.SetScrollInfo(SB_HORZ, &info, FALSE);
    m_header = new CHeader;
    m_grid.SetHeader(m_header);
}

void TooltipFixture::TearDown()
{
    m_grid.DestroyWindow();
    WindowTest::TearDown();
}

CColumn* TooltipFixture::AddColumn(long fid, int width)
{
    CColumn* column = new CColumn(fid, StlString(_T("Column")), width, CColumn::AlignLeft, true, -1, -1, NULL, NULL,
                                  NULL, StlString());
    // A failed add only fails the test; the column is still returned.
    EXPECT_TRUE(m_header->Add(column));
    return column;
}

CGridItem* TooltipFixture::AddRow(const StlString& text)
{
    m_objects.emplace_back(new CDynamicObject(false));
    // The row's text always goes in fid 1.
    m_objects.back()->SetStlString(1, text);
    return m_grid.Add(m_objects.back().get(), ScrollableRootHandle, LastPositionHandle);
}

CGridLine TooltipFixture::Line(CGridItem* item) const
{
    CGridContext* rows = item->GetContext();
    const int row = rows->GetRow(item);
    CRect client;
    m_grid.GetClientRect(&client);
    // The rectangle comes from the row's index in its context times kRowHeight, across the full
    // client width, not from the grid's own layout.
    const CRect rect(0, row * kRowHeight, client.right, (row + 1) * kRowHeight);
    const CPaintInfo info(0, 0xFFFFFF, rect, rect, rect, NULL, 2, 2, m_grid.GetHighlightSettings());
    return CGridLine(info, rows->GetContextType(), row, item, false, false);
}

CGridCell TooltipFixture::Cell(const CGridLine& line, long fid)
{
    CColumn* column = m_header->GetColumnByFid(fid);
    // A fid with no column gives an empty box, which still takes the row's top and bottom.
    CRect box = column != NULL ? m_header->GetVirtualRect(m_grid, fid) : CRect(0, 0, 0, 0);
    const CRect& row = line.GetPaintInfo().GetVirtualRect();
    box.top = row.top;
    box.bottom = row.bottom;
    CGridCell cell(line.GetPaintInfo(), line, column, NULL, -1, false, NULL);
    cell.GetPaintInfo().SetVisibleRect(box);
    cell.GetPaintInfo().SetVirtualRect(box);
    cell.GetPaintInfo().SetClipRect(box);
    return cell;
}

}  // namespace TooltipTest
