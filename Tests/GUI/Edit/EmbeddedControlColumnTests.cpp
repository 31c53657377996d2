// A control in a cell (a host's control attached to the cell, or an edit's box) and its column: it stands
// on its cell or is out of sight, never over another column's cell. Out of sight while its column is not
// shown (removed, hidden, left out of a header given to the grid, or never there), on its cell at the
// column's new place once the column is back; out of sight while the grid, scrolled sideways, has any of
// its cell under the fixed columns, and on its cell again once the cell shows whole. Each step is looked
// at as the host sees it once the grid has painted: what shows of the control's window (cut by its window
// region, should it have one) against the rectangle the grid gives for the cell, and the grid's pixels
// over the fixed columns.
#include "EditTestSupport.h"
#include "EmbeddedControlTestSupport.h"

#include "PixelImage.h"

#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace EditTest;

constexpr long kFirst = 1;   // the first column, the fixed one where the grid has fixed columns
constexpr long kMiddle = 2;     // the column the control stands in, right of the first
constexpr long kSpare = 9;   // a field of the objects that no column shows at first

// How the control comes into the cell: the host's control made to cover the cell, or kept at its own
// size (narrower than the cell, as high as a row) with its top left corner on the cell's, or an edit's
// box.
enum class ControlWay
{
    Attach,
    AttachAtOwnSize,
    Edit
};

const char* WayName(ControlWay way)
{
    switch (way) {
    case ControlWay::Attach:
        return "attached over its cell";
    case ControlWay::AttachAtOwnSize:
        return "attached at its own size";
    default:
        return "an edit's box";
    }
}

const std::vector<ControlWay> kAllWays = {ControlWay::Attach, ControlWay::AttachAtOwnSize, ControlWay::Edit};
const std::vector<ControlWay> kAttachedWays = {ControlWay::Attach, ControlWay::AttachAtOwnSize};

// The row background, unlike the test controls' white, so that the grid's paint tells from theirs.
const COLORREF kRowColor = RGB(200, 220, 240);

std::string Corners(const CRect& rect)
{
    std::ostringstream text;
    text << "(" << rect.left << "," << rect.top << ")-(" << rect.right << "," << rect.bottom << ")";
    return text.str();
}

// One step: the host's call, and where the control stands afterwards as attached and as an edit's box.
struct ColumnStep
{
    const char* what;
    std::function<void(CGrid& grid, CHeader*& spare)> act;
    const char* attached;
    const char* edited;
};

class EmbeddedControlColumns : public EditGridTest
{
protected:
    void TearDown() override
    {
        EditGridTest::TearDown();
        delete m_spareHeader;
        m_controls.Destroy();
    }

    // A grid of rows 0 to 4 under columns of the field ids with the widths given (both lists alike long).
    CGrid& GridOf(const std::vector<long>& fids, const std::vector<int>& widths)
    {
        CGrid& grid = MakeGrid({});
        for (size_t index = 0; index < fids.size(); ++index)
            grid.GetHeader()->Add(NewColumn(fids[index], widths[index]));
        CAppearance look = grid.GetAppearance();
        look.SetBackEvenColor(kRowColor);
        look.SetBackOddColor(kRowColor);
        grid.SetAppearance(look);
        for (long value = 0; value < 5; ++value) {
            CEditSample& object = Object();
            for (long fid = 1; fid <= 9; ++fid)
                object.SetLong(fid, value * 10 + fid);
            m_rows.push_back(AddRow(grid, object));
        }
        Settle(grid);
        return grid;
    }

    static CColumn* NewColumn(long fid, int width)
    {
        return new CColumn(fid, Text("c"), width, CColumn::AlignAuto, true, -1, -1, nullptr, nullptr, nullptr,
                           StlString());
    }

    // The control in the cell of row 1 by the way given: the host's own control, a child of the grid
    // made somewhere else (over the header strip) ownWidth pixels wide, or the box of an edit started on
    // the cell. Its window, or NULL when it could not be placed.
    HWND Place(CGrid& grid, ControlWay way, long fid, int ownWidth)
    {
        if (way != ControlWay::Edit) {
            CWnd* control = m_controls.Make(grid, CRect(100, 2, 100 + ownWidth, 16));
            const CEmbeddedControlParams params =
                way == ControlWay::Attach
                    ? CEmbeddedControlParams()
                    : CEmbeddedControlParams(CEmbeddedControlParams::AnchorLeft | CEmbeddedControlParams::AnchorTop,
                                             0, 0, 0, 0, true);
            return grid.AttachControl(control, m_rows[1], fid, params) != nullptr
                       ? control->GetSafeHwnd()
                       : NULL;
        }
        if (!grid.StartEditInPlace(m_rows[1], fid, IEditInPlace::StartOnDoubleClick))
            return NULL;
        CWnd* box = grid.GetEditInPlaceControl();
        return box != nullptr ? box->GetSafeHwnd() : NULL;
    }

    // What the grid does in answer to a call once the thread's messages are handled: its paint.
    static void Settle(CGrid& grid)
    {
        OstrelTest::PumpPending();
        grid.UpdateWindow();
        OstrelTest::PumpPending();
    }

    // The part of the control that shows in the grid's client area, in the grid's client coordinates:
    // its window, cut by its window region when it has one.
    static CRect ShownPart(CGrid& grid, HWND control)
    {
        if (!::IsWindowVisible(control))
            return CRect();
        CRect place;
        ::GetWindowRect(control, &place);
        grid.ScreenToClient(&place);
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        if (::GetWindowRgn(control, region) != ERROR) {
            CRect kept;
            ::GetRgnBox(region, &kept);
            kept.OffsetRect(place.TopLeft());
            place.IntersectRect(&place, &kept);
        }
        ::DeleteObject(region);
        CRect client, shown;
        grid.GetClientRect(&client);
        shown.IntersectRect(&place, &client);
        return shown;
    }

    // Where the control stands: "no window"; "out of sight" when nothing of it shows in the grid; "on its
    // cell" when what shows of it lies within what shows of its cell, from its top left corner; else
    // where it shows and where its cell is.
    static std::string Where(CGrid& grid, HWND control, CGridItem* row, long fid)
    {
        if (!::IsWindow(control))
            return "no window";
        const CRect shown = ShownPart(grid, control);
        if (shown.IsRectEmpty())
            return "out of sight";
        CRect client, cell;
        grid.GetClientRect(&client);
        cell.IntersectRect(grid.GetCellVisibleRect(row, fid), &client);
        CRect within;
        within.IntersectRect(&shown, &cell);
        if (within == shown && shown.TopLeft() == cell.TopLeft())
            return "on its cell";
        return "at " + Corners(shown) + ", its cell at " + Corners(cell);
    }

    // How many pixels of the row's band over the first columns (x below right) the control's colour
    // has: the grid paints there, not the control.
    static int ControlPixelsLeftOf(CGrid& grid, CGridItem* row, int right)
    {
        const CRect band = grid.GetLineVisibleRect(row);
        const CRect area(0, band.top, right, band.bottom);
        return OstrelTest::PixelImage::FromWindow(grid.GetSafeHwnd()).CountOf(kControlColor, &area);
    }

    // Each step, and where the control of row 1 in the field's cell stands once the grid has painted;
    // then what the check adds.
    void RunSteps(CGrid& grid, ControlWay way, HWND control, long fid, const std::vector<ColumnStep>& steps,
                  const std::function<void(const ColumnStep&)>& check = nullptr)
    {
        for (const ColumnStep& step : steps) {
            step.act(grid, m_spareHeader);
            Settle(grid);
            EXPECT_EQ(way != ControlWay::Edit ? step.attached : step.edited, Where(grid, control, m_rows[1], fid))
                << step.what;
            if (check)
                check(step);
        }
    }

    // A case ends: its edit, grid, header and controls go.
    void EndCase(CGrid& grid)
    {
        grid.StopEditInPlace(IEditInPlace::StopOnEscape, false);
        DropGrids();
        delete std::exchange(m_spareHeader, nullptr);
        m_controls.Destroy();
        m_rows.clear();
    }

    CTestControls m_controls;
    std::vector<CGridItem*> m_rows;
    CHeader* m_spareHeader = nullptr;   // the grid's own header while it has another one
};

struct ColumnCase
{
    const char* name;
    long fid;                                            // the control's field
    std::vector<ControlWay> ways;
    std::function<void(CGrid& grid)> before;             // before the control is placed
    const char* placed;                                  // where it stands once placed
    std::vector<ColumnStep> steps;
};

// The columns kFirst, kMiddle and 3, 60 pixels each. Removing or hiding kMiddle slides column 3 into its place;
// a column added comes last.
const std::vector<ColumnCase>& ColumnCases()
{
    static const std::vector<ColumnCase> cases = {
        {"its column removed and added again",
         kMiddle,
         kAllWays,
         nullptr,
         "on its cell",
         {{"removed", [](CGrid& grid, CHeader*&) { grid.GetHeader()->Remove(kMiddle); }, "out of sight", "no window"},
          {"added again, last",
           [](CGrid& grid, CHeader*&) { grid.GetHeader()->Add(NewEditableColumn(kMiddle, false)); }, "on its cell",
           "no window"}}},
        {"its column hidden by the header and shown again",
         kMiddle,
         kAllWays,
         nullptr,
         "on its cell",
         {{"hidden", [](CGrid& grid, CHeader*&) { grid.GetHeader()->HideColumn(kMiddle); }, "out of sight",
           "out of sight"},
          {"shown", [](CGrid& grid, CHeader*&) { grid.GetHeader()->ShowColumn(kMiddle); }, "on its cell",
           "on its cell"}}},
        {"its column made invisible and visible again",
         kMiddle,
         kAllWays,
         nullptr,
         "on its cell",
         {{"invisible", [](CGrid& grid, CHeader*&) { grid.GetHeader()->GetColumnByFid(kMiddle)->SetVisible(false); },
           "out of sight", "out of sight"},
          {"visible", [](CGrid& grid, CHeader*&) { grid.GetHeader()->GetColumnByFid(kMiddle)->SetVisible(true); },
           "on its cell", "on its cell"}}},
        {"a header without its column given and its own given back",
         kMiddle,
         kAllWays,
         nullptr,
         "on its cell",
         {{"another header", [](CGrid& grid, CHeader*& spare) { spare = grid.SetHeader(NewHeader({kFirst, 3}, false)); },
           "out of sight", "no window"},
          {"its own back", [](CGrid& grid, CHeader*& spare) { delete grid.SetHeader(std::exchange(spare, nullptr)); },
           "on its cell", "no window"}}},
        {"no header given, then its own back",
         kMiddle,
         kAttachedWays,
         nullptr,
         "on its cell",
         {{"none", [](CGrid& grid, CHeader*& spare) { spare = grid.SetHeader(nullptr); }, "out of sight", ""},
          {"its own back", [](CGrid& grid, CHeader*& spare) { grid.SetHeader(std::exchange(spare, nullptr)); },
           "on its cell", ""}}},
        {"placed while its column is hidden",
         kMiddle,
         kAllWays,
         [](CGrid& grid) { grid.GetHeader()->HideColumn(kMiddle); },
         "out of sight",
         {{"shown", [](CGrid& grid, CHeader*&) { grid.GetHeader()->ShowColumn(kMiddle); }, "on its cell",
           "on its cell"}}},
        {"attached to a field that no column shows",
         kSpare,
         kAttachedWays,
         nullptr,
         "out of sight",
         {{"a column of it added", [](CGrid& grid, CHeader*&) { grid.GetHeader()->Add(NewEditableColumn(kSpare, false)); },
           "on its cell", ""}}},
    };
    return cases;
}

TEST_F(EmbeddedControlColumns, AControlIsOutOfSightWhileItsColumnIsNotShownAndOnItsCellOnceItIsBack)
{
    for (const ColumnCase& c : ColumnCases()) {
        for (ControlWay way : c.ways) {
            SCOPED_TRACE(std::string(c.name) + ", " + WayName(way));
            CGrid& grid = GridOf({kFirst, kMiddle, 3}, {60, 60, 60});
            if (c.before)
                c.before(grid);
            Settle(grid);
            const HWND control = Place(grid, way, c.fid, 40);
            ASSERT_NE(HWND(NULL), control);
            Settle(grid);
            EXPECT_EQ(c.placed, Where(grid, control, m_rows[1], c.fid)) << "placed";
            RunSteps(grid, way, control, c.fid, c.steps);
            EndCase(grid);
        }
    }
}

// Controls on every cell of a row, which they cover whole: the grid's paint of that row is clipped
// away, so the controls follow their columns without it, as each column change or sideways scroll
// happens.
TEST_F(EmbeddedControlColumns, ControlsThatCoverTheirWholeRowFollowTheirColumns)
{
    CGrid& grid = GridOf({kFirst, kMiddle, 3}, {60, 60, 280});
    const std::vector<long> fids = {kFirst, kMiddle, 3};
    std::vector<HWND> controls;
    for (long fid : fids)
        controls.push_back(Place(grid, ControlWay::Attach, fid, 40));
    struct CoverStep
    {
        const char* what;
        std::function<void(CHeader& header)> act;
        std::vector<const char*> where;   // of the controls of kFirst, kMiddle and 3
    };
    const std::vector<CoverStep> steps = {
        {"placed", [](CHeader&) {}, {"on its cell", "on its cell", "on its cell"}},
        {"the middle column hidden", [](CHeader& header) { header.HideColumn(kMiddle); },
         {"on its cell", "out of sight", "on its cell"}},
        {"the first column wider", [](CHeader& header) { header.GetColumnByFid(kFirst)->SetWidth(100); },
         {"on its cell", "out of sight", "on its cell"}},
        {"the middle column shown", [](CHeader& header) { header.ShowColumn(kMiddle); },
         {"on its cell", "on its cell", "on its cell"}},
        {"the last column moved first", [](CHeader& header) { header.MoveBefore(3, kFirst); },
         {"on its cell", "on its cell", "on its cell"}},
        {"the columns scrolled sideways", [&grid](CHeader&) { grid.SendMessage(WM_HSCROLL, SB_RIGHT, 0); },
         {"on its cell", "on its cell", "on its cell"}},
        {"the columns scrolled back", [&grid](CHeader&) { grid.EnsureColumnVisible(3); },
         {"on its cell", "on its cell", "on its cell"}},
        {"the first column removed", [](CHeader& header) { header.Remove(kFirst); },
         {"out of sight", "on its cell", "on its cell"}},
    };
    for (const CoverStep& step : steps) {
        step.act(*grid.GetHeader());
        Settle(grid);
        for (size_t index = 0; index < fids.size(); ++index)
            EXPECT_EQ(step.where[index], Where(grid, controls[index], m_rows[1], fids[index]))
                << step.what << ", the control of " << fids[index];
    }
}

struct ScrollCase
{
    const char* name;
    long fid;
    std::vector<ControlWay> ways;
    int fixedColumns;
    std::vector<ColumnStep> steps;   // an empty expectation: the step is not made for that way
};

// The columns 1 (90 pixels, fixed where the case fixes one) and 2 to 5 (120 each) in a grid 400 pixels
// wide, and controls of their own size 80 pixels wide: bringing column 4 into view scrolls by 50, so that
// column 2 shows only its right 70 pixels beside the fixed column; bringing column 5 into view scrolls by
// 170, column 2 then lies under the fixed column whole. A line to the right from the left end scrolls
// column 2 under it whole as well, a line back to the left brings it back whole. Column 4 at the left end
// is cut off by the grid's right edge.
const std::vector<ScrollCase>& ScrollCases()
{
    const auto bring = [](long fid) { return [fid](CGrid& grid, CHeader*&) { grid.EnsureColumnVisible(fid); }; };
    const auto scroll = [](UINT code) { return [code](CGrid& grid, CHeader*&) { grid.SendMessage(WM_HSCROLL, code, 0); }; };
    static const std::vector<ScrollCase> cases = {
        {"a scrollable column's control beside a fixed column",
         kMiddle,
         kAllWays,
         1,
         {{"part of its cell under the fixed column", bring(4), "out of sight", "out of sight"},
          {"its cell under the fixed column whole", bring(5), "out of sight", "out of sight"},
          {"back at the left end", scroll(SB_LEFT), "on its cell", "on its cell"},
          {"a line to the right", scroll(SB_LINERIGHT), "out of sight", "out of sight"},
          {"a line back to the left", scroll(SB_LINELEFT), "on its cell", "on its cell"},
          {"part of its cell under the fixed column again", bring(4), "out of sight", "out of sight"},
          {"the fixed column no longer fixed",
           [](CGrid& grid, CHeader*&) { grid.GetHeader()->SetFixedColumnsCount(0); }, "on its cell", "on its cell"}}},
        {"a fixed column's control",
         kFirst,
         kAllWays,
         1,
         {{"the others scrolled to the right end", bring(5), "on its cell", "on its cell"}}},
        {"a control of a cell cut off at the right edge",
         4,
         kAttachedWays,
         1,
         {{"not scrolled", [](CGrid&, CHeader*&) {}, "on its cell", ""},
          {"the first column no longer fixed",
           [](CGrid& grid, CHeader*&) { grid.GetHeader()->SetFixedColumnsCount(0); }, "on its cell", ""}}},
        {"a control without fixed columns",
         kMiddle,
         kAllWays,
         0,
         {{"scrolled, its cell whole in view", bring(4), "on its cell", "on its cell"},
          {"back at the left end", scroll(SB_LEFT), "on its cell", "on its cell"}}},
        {"a control of a cell partly left of the grid without fixed columns",
         kMiddle,
         {ControlWay::Attach, ControlWay::Edit},
         0,
         {{"scrolled", bring(5), "on its cell", "on its cell"}}},
    };
    return cases;
}

// Nothing of a scrollable column's control covers the fixed columns, whatever the sideways scroll: there
// the grid's paint shows. A cell cut off by the grid's right edge, or by its left edge where no column is
// fixed, keeps its control.
TEST_F(EmbeddedControlColumns, AScrollableColumnsControlNeverCoversTheFixedColumns)
{
    for (const ScrollCase& c : ScrollCases()) {
        for (ControlWay way : c.ways) {
            SCOPED_TRACE(std::string(c.name) + ", " + WayName(way));
            CGrid& grid = GridOf({kFirst, kMiddle, 3, 4, 5}, {90, 120, 120, 120, 120});
            grid.GetHeader()->SetFixedColumnsCount(c.fixedColumns);
            Settle(grid);
            const HWND control = Place(grid, way, c.fid, 80);
            ASSERT_NE(HWND(NULL), control);
            Settle(grid);
            ASSERT_EQ("on its cell", Where(grid, control, m_rows[1], c.fid)) << "placed";
            RunSteps(grid, way, control, c.fid, c.steps, [&](const ColumnStep& step) {
                if (c.fid != kFirst) {
                    EXPECT_EQ(0, ControlPixelsLeftOf(grid, m_rows[1], grid.GetHeader()->GetFixedColumnWidth()))
                        << step.what;
                }
            });
            EndCase(grid);
        }
    }
}

}  // namespace
