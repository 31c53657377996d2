// Editing and the mouse, the scroll bars and the window's size: the editable cell under the cursor is
// hot, and the cells it leaves and enters are painted again; the control of an edited cell keeps the
// keyboard focus while the grid scrolls or is sized, and the wheel leaves the rows where they are.
#include "EditTestSupport.h"
#include "PixelAsserts.h"
#include "Printers.h"

#include <Ostrel/GUI/EditInPlaceSettings.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace EditTest;

// The rectangles of a window's update region, top to bottom.
std::vector<CRect> InvalidRects(CWnd& window)
{
    // Stays empty when the window has nothing left to paint, or when the region data cannot be
    // read.
    std::vector<CRect> rects;
    CRgn region;
    // GetUpdateRgn copies into an existing region, so an empty one is made first; FALSE asks for
    // no erase of the background.
    region.CreateRectRgn(0, 0, 0, 0);
    if (window.GetUpdateRgn(&region, FALSE) == NULLREGION)
        return rects;
    // A first call with no buffer returns the number of bytes the header and its rectangles need;
    // the second call fills them.
    const DWORD size = ::GetRegionData(region, 0, NULL);
    std::vector<BYTE> buffer(size);
    RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (::GetRegionData(region, size, data) == 0)
        return rects;
    // The rectangles follow the header in Buffer, and rdh.nCount tells how many there are.
    const RECT* each = reinterpret_cast<const RECT*>(data->Buffer);
    for (DWORD i = 0; i < data->rdh.nCount; ++i)
        rects.push_back(CRect(each[i]));
    return rects;
}

// Builds a grid with columns 1, 2 and 3 and 20 rows, whose objects hold their row index in field
// 1; m_rows keeps the rows in that order.
class GridEditingMouse : public EditGridTest
{
protected:
    void SetUp() override
    {
        EditGridTest::SetUp();
        m_grid = &MakeGrid({1, 2, 3});
        for (int row = 0; row < 20; ++row) {
            CEditSample& object = Object();
            object.SetLong(1, row);
            m_rows.push_back(AddRow(*m_grid, object));
        }
        // Tooltips would open windows of their own over the grid.
        m_grid->EnableTooltip(false);
        m_grid->EnableInPlaceTooltip(false);
        // Painting once here empties the update region, so each test reads only what its own
        // messages left to paint.
        m_grid->UpdateWindow();
    }

    // The index must be below 20; tests check for an empty rectangle before they rely on a cell.
    CRect Cell(int row, long fid) { return m_grid->GetCellVisibleRect(m_rows[static_cast<size_t>(row)], fid); }

    // SetCursorPos takes screen coordinates, so the client point is converted first.
    void PutCursor(CPoint client)
    {
        m_grid->ClientToScreen(&client);
        ::SetCursorPos(client.x, client.y);
    }

    // The mouse moves over the point; what it left to be painted is read before anything is painted.
    std::vector<CRect> MoveTo(CPoint point)
    {
        // Pending paints are flushed first, so the rectangles returned are only those this move
        // invalidated.
        m_grid->UpdateWindow();
        PutCursor(point);
        m_grid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
        return InvalidRects(*m_grid);
    }

    // The message carries no point, so the grid can only learn where the cursor is from the cursor
    // set here.
    std::vector<CRect> Send(UINT message, CPoint cursor)
    {
        m_grid->UpdateWindow();
        PutCursor(cursor);
        m_grid->SendMessage(message, 0, 0);
        return InvalidRects(*m_grid);
    }

    CGrid* m_grid = nullptr;
    std::vector<CGridItem*> m_rows;
};

TEST_F(GridEditingMouse, TheHotCellFollowsTheCursorAndTheCellsItLeavesAndEntersArePaintedAgain)
{
    const CRect first = Cell(0, 2);
    ASSERT_FALSE(first.IsRectEmpty());
    // Entering the first cell invalidates only that cell.
    EXPECT_EQ(std::vector<CRect>{first}, MoveTo(first.CenterPoint()));
    // An offset of (3, 1) from the centre stays inside the same cell, so nothing is invalidated.
    EXPECT_EQ(std::vector<CRect>{}, MoveTo(first.CenterPoint() + CPoint(3, 1))) << "still the same cell";
    const CRect second = Cell(2, 3);
    // Leaving row 0 for row 2 invalidates both cells; row 0 lies higher, so it comes first.
    EXPECT_EQ((std::vector<CRect>{first, second}), MoveTo(second.CenterPoint()));
    // The point (3000, 3000) lies outside the grid, so the last hot cell is painted again.
    EXPECT_EQ(std::vector<CRect>{second}, Send(WM_MOUSELEAVE, CPoint(3000, 3000))) << "the cursor left the grid";
    const CRect third = Cell(1, 1);
    EXPECT_EQ(std::vector<CRect>{third}, Send(WM_MOUSEHOVER, third.CenterPoint()));
    CRect client;
    m_grid->GetClientRect(&client);
    // The bottom-right client pixel lies below the rows, so only the cell the cursor leaves is
    // painted.
    EXPECT_EQ(std::vector<CRect>{third}, MoveTo(CPoint(client.right - 1, client.bottom - 1)))
        << "no row lies there";
}

TEST_F(GridEditingMouse, NoCellIsHotWhileEditingIsOffOrDrawsNothingHot)
{
    struct Case
    {
        const char* name;
        bool enabled, frame, thumb;
    };
    const Case cases[] = {
        {"editing off", false, true, true},
        {"neither frame nor thumb", true, false, false},
    };
    for (const Case& c : cases) {
        // The settings are read, changed and written back, so the settings that are not set here
        // keep their values.
        CEditInPlaceSettings settings = m_grid->GetEditInPlaceSettings();
        settings.SetEnabled(c.enabled);
        settings.SetDrawHotFrame(c.frame);
        settings.SetDrawHotThumb(c.thumb);
        m_grid->SetEditInPlaceSettings(settings);
        EXPECT_EQ(std::vector<CRect>{}, MoveTo(Cell(1, 2).CenterPoint())) << c.name;
        EXPECT_EQ(std::vector<CRect>{}, MoveTo(Cell(3, 1).CenterPoint())) << c.name;
    }
}

TEST_F(GridEditingMouse, EachPaintFramesTheCellUnderTheCursorAsItIsThen)
{
    // Colours are compared with a tolerance of 0, so the frame must be exactly this colour.
    const COLORREF frame = RGB(200, 0, 200);
    CEditInPlaceSettings settings = m_grid->GetEditInPlaceSettings();
    settings.SetFrameColor(frame);
    m_grid->SetEditInPlaceSettings(settings);
    struct Case
    {
        const char* name;
        int row;
        long fid;
    };
    const Case cases[] = {{"first cell", 1, 1}, {"the cursor moved on", 3, 1}, {"and back", 1, 1}};
    const CRect cells[] = {Cell(1, 1), Cell(3, 1)};
    for (const Case& c : cases) {
        const CRect hot = Cell(c.row, c.fid);
        ASSERT_FALSE(hot.IsRectEmpty()) << c.name;
        PutCursor(hot.CenterPoint());
        // The whole grid is painted again, so each paint must decide on its own which cell is hot
        // from the cursor's position.
        m_grid->Invalidate(FALSE);
        m_grid->UpdateWindow();
        const OstrelTest::PixelImage image = OstrelTest::PixelImage::FromWindow(m_grid->GetSafeHwnd());
        // The top-left and bottom-right pixels of each cell tell whether it is framed: they must
        // be framed only in the hot cell.
        for (const CRect& cell : cells) {
            const bool framed = cell == hot;
            EXPECT_EQ(framed, OstrelTest::ColorsMatch(image.GetPixel(cell.left, cell.top), frame, 0))
                << c.name << " at " << testing::PrintToString(cell);
            EXPECT_EQ(framed, OstrelTest::ColorsMatch(image.GetPixel(cell.right - 1, cell.bottom - 1), frame, 0))
                << c.name << " at " << testing::PrintToString(cell);
        }
    }
}

TEST_F(GridEditingMouse, TheEditedCellsControlKeepsTheFocusWhileTheGridScrollsOrIsSized)
{
    ASSERT_TRUE(m_grid->StartEditInPlace(m_rows[0], 1, IEditInPlace::StartOnDoubleClick));
    CWnd* control = m_grid->GetEditInPlaceControl();
    ASSERT_NE(nullptr, control);
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"vertical scroll", [&] { m_grid->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0); }},
        {"horizontal scroll", [&] { m_grid->SendMessage(WM_HSCROLL, SB_LINERIGHT, 0); }},
        {"size", [&] { m_grid->SetWindowPos(nullptr, 0, 0, 380, 190, SWP_NOMOVE | SWP_NOZORDER); }},
    };
    // Each loss of the focus asks for a stop, which waits in the queue: nothing here pumps it.
    for (const auto& [name, action] : actions) {
        // The host takes the focus before each action, so the check proves that the action itself
        // gave it back to the control.
        Host()->SetFocus();
        action();
        EXPECT_EQ(control->GetSafeHwnd(), ::GetFocus()) << name;
    }
    const int first = m_grid->GetFirstVisibleRow();
    // The wheel delta of -120 (one notch toward the user) goes in the high word of wParam; it is
    // cast to WORD so it fits.
    m_grid->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(first, m_grid->GetFirstVisibleRow()) << "the wheel scrolls nothing while a control edits";
    m_grid->StopEditInPlace(IEditInPlace::StopOnEscape, false);
}

TEST_F(GridEditingMouse, WithoutAnEditAScrolledGridTakesTheFocusAndASizedOneLeavesItWhereItWas)
{
    Host()->SetFocus();
    m_grid->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    // With no edit, a scroll moves the focus to the grid.
    EXPECT_EQ(m_grid->GetSafeHwnd(), ::GetFocus());
    Host()->SetFocus();
    m_grid->SetWindowPos(nullptr, 0, 0, 380, 190, SWP_NOMOVE | SWP_NOZORDER);
    // Sizing the grid does not take the focus away from the host.
    EXPECT_EQ(Host()->GetSafeHwnd(), ::GetFocus());
}

}  // namespace
