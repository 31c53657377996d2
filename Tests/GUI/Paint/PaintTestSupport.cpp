/*
 * Builds what the paint tests need: SetUp creates a grid window with a horizontal scroll bar,
 * gives it a header 20 pixels high and attaches m_dc to the canvas's DC. Tests then add columns
 * and rows and build contexts, lines and cells from the grid's current state to hand to painters.
 * Line takes its colours and rectangle from the row index and its neighbours' selection from the
 * item's context, and Cell narrows a line to one column's box. DCState snapshots a DC for
 * before-and-after comparison, and RecordingCustomDraw appends whatever it is handed before the
 * base class draws it.
 */
#include "PaintTestSupport.h"

namespace PaintTest {

// Reads the handles selected into the raw HDC, its colours and its background mode; two snapshots
// taken around a paint call show whether the painter restored them.
DCState::DCState(CDC& dc)
    : pen(::GetCurrentObject(dc.GetSafeHdc(), OBJ_PEN)),
      brush(::GetCurrentObject(dc.GetSafeHdc(), OBJ_BRUSH)),
      font(::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT)),
      bitmap(::GetCurrentObject(dc.GetSafeHdc(), OBJ_BITMAP)),
      textColor(dc.GetTextColor()),
      backColor(dc.GetBkColor()),
      brushColor(::GetDCBrushColor(dc.GetSafeHdc())),
      backMode(dc.GetBkMode())
{
}

bool DCState::operator==(const DCState& other) const
{
    return pen == other.pen && brush == other.brush && font == other.font && bitmap == other.bitmap &&
           textColor == other.textColor && backColor == other.backColor && brushColor == other.brushColor &&
           backMode == other.backMode;
}

void RecordingCustomDraw::DrawCell(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    const CPaintInfo& info = cell.GetPaintInfo();
    // The cell is recorded before the base class draws, so its rectangles are kept exactly as they
    // were handed in.
    cells.push_back({cell.GetColumn() ? cell.GetColumn()->GetFid() : 0, info.GetVisibleRect(), info.GetVirtualRect(),
                     info.GetClipRect()});
    CCustomDraw::DrawCell(cell, context, flags);
}

void RecordingCustomDraw::DrawColumn(CColumnPaintInfo& column, const CPaintContext& context, unsigned int flags)
{
    // Column boxes follow the same pattern: the state is recorded as the header passed it, before
    // the default drawing.
    boxes.push_back({column.GetColumn() ? column.GetColumn()->GetFid() : 0, column.GetVisibleRect(),
                     column.GetVirtualRect(), column.GetState()});
    CCustomDraw::DrawColumn(column, context, flags);
}

// The canvas is 200 pixels wide and six rows high, 6 * 14 = 84 pixels.
PaintFixture::PaintFixture() : m_header(NULL), m_canvas(200, 6 * kRowHeight, kWhite) {}

PaintFixture::~PaintFixture() {}

void PaintFixture::SetUp()
{
    WindowTest::SetUp();
    // A horizontal scroll bar, so that the header can read the scroll position; narrower than the
    // canvas, so that the columns the tests add can scroll.
    ASSERT_TRUE(m_grid.Create(_T("Grid"), NULL, WS_CHILD | WS_VISIBLE | WS_HSCROLL, CRect(0, 0, 100, 300), Host(), 1));
    ScrollTo(0);
    m_header = new CHeader;
    m_grid.SetHeader(m_header);
    // The grid fits a header's height to its font; the pictures here are drawn at the header's own.
    m_header->SetHeaderHeight(20);
    // The DC is attached, not created, so TearDown must Detach it before the CDC destructor would
    // delete the canvas's DC.
    m_dc.Attach(m_canvas.GetDC());
}

void PaintFixture::TearDown()
{
    m_dc.Detach();
    m_grid.DestroyWindow();
    WindowTest::TearDown();
}

CColumn* PaintFixture::AddColumn(long fid, int width, CColumn::Alignment alignment)
{
    CColumn* column = new CColumn(fid, StlString(_T("Column")), width, alignment, true, -1, -1, NULL, NULL, NULL,
                                  StlString());
    // EXPECT rather than ASSERT, because the method returns a value; the column is returned even
    // when Add fails.
    EXPECT_TRUE(m_header->Add(column));
    return column;
}

CGridItem* PaintFixture::AddRow(CGridItem* parent)
{
    // m_objects is declared before m_grid, so it is destroyed after it and the rows never outlive
    // their objects.
    m_objects.emplace_back(new CDynamicObject(false));
    return m_grid.Add(m_objects.back().get(), parent, LastPositionHandle);
}

void PaintFixture::ScrollTo(int position)
{
    // The range is 0 to 1000 with a page of 100, so positions 0 to 901 are reachable.
    SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 1000, 100, position, 0};
    m_grid.SetScrollInfo(SB_HORZ, &info, FALSE);
}

CPaintContext PaintFixture::Context(const CRect& clip, const CDropPosition& drop, const CRect& mouseSelection,
                                    int focusedRow) const
{
    // The focused row only takes effect in the scrollable context; -1 gives NoContext.
    return CPaintContext(m_grid, m_header, clip, const_cast<CDC&>(m_dc), drop, mouseSelection,
                         focusedRow >= 0 ? ScrollableContext : NoContext, focusedRow, NULL, false, NULL,
                         CRect(0, 0, 0, 0));
}

namespace {

CPaintInfo RowPaintInfo(const CGrid& grid, int row, int width)
{
    const CAppearance& appearance = grid.GetAppearance();
    // Odd rows take the appearance's "even" colours: row 1 gets GetTextEvenColor and row 0 gets
    // GetTextOddColor.
    const bool odd = row % 2 != 0;
    // Row 3, for example, spans y 42 to 56.
    const CRect rect(0, row * kRowHeight, width, (row + 1) * kRowHeight);
    return CPaintInfo(odd ? appearance.GetTextEvenColor() : appearance.GetTextOddColor(),
                      odd ? appearance.GetBackEvenColor() : appearance.GetBackOddColor(), rect, rect, rect, NULL, 2, 2,
                      grid.GetHighlightSettings());
}

}  // namespace

CGridLine PaintFixture::Line(CGridItem* item) const
{
    CGridContext* rows = item->GetContext();
    const int row = rows->GetRow(item);
    // For row 0 this asks for row -1; the null checks below count a neighbour that GetItem doesn't
    // return as unselected.
    CGridItem* previous = rows->GetItem(row - 1);
    CGridItem* next = rows->GetItem(row + 1);
    return CGridLine(RowPaintInfo(m_grid, row, m_canvas.GetWidth()), rows->GetContextType(), row, item,
                     previous != nullptr && previous->IsSelected(), next != nullptr && next->IsSelected());
}

CGridLine PaintFixture::EmptyLine(int row) const
{
    return CGridLine(RowPaintInfo(m_grid, row, m_canvas.GetWidth()), ScrollableContext, row, NULL, false, false);
}

CGridCell PaintFixture::Cell(const CGridLine& line, long fid)
{
    CColumn* column = m_header->GetColumnByFid(fid);
    // The header gives the horizontal span and the line gives the vertical one, so a column at x
    // 0..50 in row 2 becomes (0, 28, 50, 42).
    CRect box = m_header->GetVirtualRect(m_grid, fid);
    const CRect& row = line.GetPaintInfo().GetVirtualRect();
    box.top = row.top;
    box.bottom = row.bottom;
    CGridCell cell(line.GetPaintInfo(), line, column, NULL, -1, false, NULL);
    cell.GetPaintInfo().SetVisibleRect(box);
    cell.GetPaintInfo().SetVirtualRect(box);
    cell.GetPaintInfo().SetClipRect(box);
    return cell;
}

}  // namespace PaintTest
