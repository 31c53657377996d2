// The grid as its header's listener: which notices reach the parent window, which relayout at once,
// later or not at all; the header strip shown and hidden; the grid font and custom draw, and the
// optimal sizes they give; and the host's code that takes the header or a column away while the grid
// adjusts, measures or plugs in a header.
#include "GridLayoutSupport.h"
#include "InteractionTestSupport.h"

#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/HeaderPaintInfo.h>
#include <Ostrel/GUI/SortInfo.h>

#include <afxcmn.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace GridLayoutTest;

class GridHeaderEvents : public GridFixture
{
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        SetHostHandler([this](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            if (message == WM_NOTIFY)
                m_codes.push_back(static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code));
            return false;
        });
        // Columns of 50, 60 and 70 in a grid narrower than they are, so that they scroll.
        MakeGrid(CSize(120, 200), {50, 60, 70});
    }

    // A range no relayout would leave: the next relayout shows by replacing it.
    void MarkHorizontalRange()
    {
        SCROLLINFO info = {sizeof info, SIF_RANGE, 0, 5000, 0, 0, 0};
        m_grid.SetScrollInfo(SB_HORZ, &info, FALSE);
    }
    bool RelaidOut() { return ReadScroll(m_grid, SB_HORZ).max != 5000; }

    std::vector<int> m_codes;
};

TEST_F(GridHeaderEvents, EachNoticeReachesTheParentAndRelaysOutAsItsKindSays)
{
    CFont font;
    font.CreatePointFont(160, _T("Tahoma"));
    CImageList images;
    images.Create(16, 16, ILC_COLOR32, 1, 1);
    enum Relayout
    {
        Never,
        Now,
        AfterQuiet
    };
    struct Case
    {
        const char* notice;
        std::function<void(CHeader&)> change;
        std::vector<int> codes;
        Relayout relayout;
        bool repaint;
    };
    const Case cases[] = {
        {"column added", [](CHeader& h) { h.Add(new CColumn(4, StlString(_T("Four")), 40, CColumn::AlignLeft, false,
                                                             -1, -1, nullptr, nullptr, nullptr, StlString())); },
         {NotifyColumnAdded}, Now, true},
        {"column removed", [](CHeader& h) { h.Remove(4); }, {NotifyColumnRemoved}, Now, true},
        {"width", [](CHeader& h) { h.GetColumnByFid(2)->SetWidth(99); }, {NotifyColumnResized}, AfterQuiet, false},
        {"property", [](CHeader& h) { h.GetColumnByFid(2)->SetName(StlString(_T("Two"))); }, {NotifyColumnChanged},
         Never, true},
        {"visibility", [](CHeader& h) { h.HideColumn(3); }, {NotifyColumnChanged}, Now, true},
        {"moved", [](CHeader& h) { h.MoveBefore(2, 1); }, {NotifyColumnMoved}, Now, true},
        {"fixed columns", [](CHeader& h) { h.SetFixedColumnsCount(1); }, {}, Never, true},
        {"sort", [](CHeader& h) { h.SetSort(0, CSortInfo(1, true)); }, {NotifySortChanged}, Never, true},   // the re-sort repaints
        {"height", [](CHeader& h) { h.SetHeaderHeight(26); }, {}, Now, true},
        {"font", [&font](CHeader& h) { h.SetFont(&font); }, {}, Now, true},
        {"images", [&images](CHeader& h) { h.SetImageList(&images); }, {}, Never, true},
    };
    for (const Case& c : cases) {
        m_codes.clear();
        MarkHorizontalRange();
        Validate();
        c.change(*m_header);
        EXPECT_EQ(c.codes, m_codes) << c.notice;
        EXPECT_EQ(c.relayout == Now, RelaidOut()) << c.notice;
        EXPECT_EQ(c.repaint, !UpdateBounds(m_grid).IsRectEmpty()) << c.notice;
        // The deferred relayout runs when the changes pause for 10 ms, as the timer's message.
        m_grid.SendMessage(WM_TIMER, 5);
        EXPECT_EQ(c.relayout != Never, RelaidOut()) << c.notice;
    }
    EXPECT_EQ(m_grid.GetOptimalHeaderHeight(), m_header->GetHeaderHeight()) << "a new font fits the header's height";
    m_header->SetImageList(nullptr);
    m_header->SetFont(nullptr);
}

TEST_F(GridHeaderEvents, AWidthDraggedByTheMouseRelaysOutOnceTheChangesPause)
{
    for (int width = 61; width <= 65; ++width)
        m_header->GetColumnByFid(2)->SetWidth(width);
    EXPECT_EQ(std::vector<int>(5, NotifyColumnResized), m_codes) << "one notification per change";
    EXPECT_EQ(50 + 60 + 70 - 1, ReadScroll(m_grid, SB_HORZ).max) << "still the old widths";
    m_grid.SendMessage(WM_TIMER, 5);
    EXPECT_EQ(50 + 65 + 70 - 1, ReadScroll(m_grid, SB_HORZ).max);
}

TEST_F(GridHeaderEvents, HidingTheHeaderGivesItsHeightToTheRows)
{
    AddRows(40);
    const int shown = ReadScroll(m_grid, SB_VERT).page;
    EXPECT_EQ(shown, m_grid.GetLinesPerPage(true));
    Validate();
    m_grid.HideHeader();
    EXPECT_FALSE(m_grid.IsHeaderVisible());
    EXPECT_EQ(m_grid.GetContextVisibleRect(ScrollableContext).top, 0);
    const int hidden = ReadScroll(m_grid, SB_VERT).page;
    EXPECT_EQ(m_grid.GetLinesPerPage(true), hidden) << "the scroll bar follows the taller area";
    EXPECT_GT(hidden, shown);
    CRect client;
    m_grid.GetClientRect(&client);
    EXPECT_EQ(client, UpdateBounds(m_grid)) << "the whole window is painted again";
    m_grid.ShowHeader();
    m_grid.ShowHeader();
    EXPECT_TRUE(m_grid.IsHeaderVisible());
    EXPECT_EQ(shown, ReadScroll(m_grid, SB_VERT).page);
    EXPECT_EQ(20, m_grid.GetContextVisibleRect(ScrollableContext).top);
}

// Measures rows at a fixed height and the header at another, and counts its calls.
class SizingDraw : public CCustomDraw
{
public:
    int GetOptimalHeaderHeight(CHeaderPaintInfo& header, const CPaintContext&, unsigned int) const override
    {
        fonts.push_back(header.GetFont());
        return 31;
    }
    int GetOptimalRowHeight(CFont*, CDC&) const override { return rowHeight; }

    int rowHeight = 22;
    mutable std::vector<CFont*> fonts;
};

TEST_F(GridHeaderEvents, TheCustomDrawMeasuresTheHeaderAndTheRowsInTheGridsFont)
{
    SizingDraw draw;
    EXPECT_EQ(nullptr, m_grid.SetCustomDraw(&draw));
    EXPECT_EQ(&draw, m_grid.GetCustomDraw());
    EXPECT_EQ(31, m_grid.GetOptimalHeaderHeight());
    EXPECT_EQ(22, m_grid.GetOptimalRowHeight(ScrollableContext));
    EXPECT_EQ(22, m_grid.GetOptimalRowHeight(FixedContext));
    EXPECT_EQ(0, m_grid.GetOptimalRowHeight(AllContexts));

    CFont font;
    font.CreatePointFont(120, _T("Tahoma"));
    m_grid.SetFont(&font);
    EXPECT_EQ(31, m_header->GetHeaderHeight()) << "a new grid font fits the header";
    ASSERT_FALSE(draw.fonts.empty());
    EXPECT_NE(nullptr, draw.fonts.back());
    EXPECT_EQ(reinterpret_cast<HFONT>(m_grid.SendMessage(WM_GETFONT)), static_cast<HFONT>(*draw.fonts.back()))
        << "measured in the grid's font";
    m_grid.SendMessage(WM_SETFONT, 0, TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(m_grid.SendMessage(WM_GETFONT)), static_cast<HFONT>(*draw.fonts.back()))
        << "no font handle: the grid font stays";
    EXPECT_EQ(&draw, m_grid.SetCustomDraw(nullptr));
}

// A host's code that changes the header while the grid adjusts its columns, fits the header's height
// or plugs a header in: a parent's handler of a column's or the sort's notice, or the custom draw
// measuring. The grid finds each column again by field id in the header it began with, and ends where
// that header left it.
class HeaderReentrancy : public GridTest::Interaction,
                         public testing::WithParamInterface<GridTest::ReentrancyCase<HeaderReentrancy>>
{
public:
    // The header the operation began with: the grid's, else the last one it let go of.
    CHeader& Operated() { return header != nullptr ? *header : *taken.back(); }
    int Width(long fid) { return Operated().GetColumnByFid(fid)->GetWidth(); }
    std::vector<long> Columns()
    {
        std::vector<long> fids;
        for (int index = 0; index < Operated().GetColumnCount(); ++index)
            fids.push_back(Operated().GetColumnByIndex(index)->GetFid());
        return fids;
    }

    // Rows whose widest cells are narrower than the columns, measured by the grid.
    void MeasuredRows()
    {
        AddRows(0, 3);
        nameOptimal = grid.GetOptimalColumnWidth(AllContexts, kName);
        ASSERT_GT(nameOptimal, 0);
        ASSERT_NE(100, nameOptimal);
        ASSERT_NE(80, grid.GetOptimalColumnWidth(AllContexts, kNumber));
    }
    void PlugInTheDraw()
    {
        MeasuredRows();
        grid.SetCustomDraw(&draw);
    }

    // r1, r2 and r3 numbered 3, 1 and 2, r1 focused, and a header of the number column to plug in.
    void RowsAndNextHeader()
    {
        Add("r1", ScrollableRootHandle, 3);
        Add("r2", ScrollableRootHandle, 1);
        Add("r3", ScrollableRootHandle, 2);
        SelectOnly({}, "r1");
        next = new PoisonedHeader(true);
        next->Add(new PoisonedColumn(kNumber, _T("Number"), 80, CColumn::AlignRight, false, -1, -1, nullptr, nullptr,
                                     nullptr, Ostrel::Common::StlString()));
    }

    int nameOptimal = 0;
    CHeader* next = nullptr;   // a header to plug in, sorted by number
};

using HeaderCase = GridTest::ReentrancyCase<HeaderReentrancy>;

const HeaderCase kHeaderCases[] = {
    {"AdjustAllColumnsWhoseNoticeTakesTheHeader", [](HeaderReentrancy& t) { t.MeasuredRows(); },
     GridTest::AtNotice(NotifyColumnResized, ""), [](HeaderReentrancy& t) { t.TakeHeader(); },
     [](HeaderReentrancy& t) { t.grid.AdjustAllColumns(); },
     [](HeaderReentrancy& t) {
         EXPECT_EQ(t.nameOptimal, t.Width(GridTest::Interaction::kName));
         EXPECT_EQ(80, t.Width(GridTest::Interaction::kNumber)) << "the adjusting ended with its header";
     }},
    {"AdjustAllColumnsWhoseNoticeHidesTheAdjustedColumn", [](HeaderReentrancy& t) { t.MeasuredRows(); },
     GridTest::AtNotice(NotifyColumnResized, ""),
     [](HeaderReentrancy& t) { t.header->HideColumn(GridTest::Interaction::kName); },
     [](HeaderReentrancy& t) { t.grid.AdjustAllColumns(); },
     [](HeaderReentrancy& t) {
         EXPECT_EQ(t.grid.GetOptimalColumnWidth(AllContexts, GridTest::Interaction::kNumber),
                   t.Width(GridTest::Interaction::kNumber))
             << "the next column is adjusted";
     }},
    {"AdjustAllColumnsWhoseMeasureTakesTheHeader", [](HeaderReentrancy& t) { t.PlugInTheDraw(); },
     GridTest::InCustomDraw(GridTest::ActingDraw::InOptimalCellWidth), [](HeaderReentrancy& t) { t.TakeHeader(); },
     [](HeaderReentrancy& t) { t.grid.AdjustAllColumns(); },
     [](HeaderReentrancy& t) {
         EXPECT_EQ(100, t.Width(GridTest::Interaction::kName));
         EXPECT_EQ(80, t.Width(GridTest::Interaction::kNumber));
     }},
    {"AdjustColumnWhoseMeasureRemovesTheColumn", [](HeaderReentrancy& t) { t.PlugInTheDraw(); },
     GridTest::InCustomDraw(GridTest::ActingDraw::InOptimalCellWidth),
     [](HeaderReentrancy& t) { t.RemoveColumn(GridTest::Interaction::kName); },
     [](HeaderReentrancy& t) { t.grid.AdjustColumnByFid(GridTest::Interaction::kName); },
     [](HeaderReentrancy& t) { EXPECT_EQ(std::vector<long>{GridTest::Interaction::kNumber}, t.Columns()); }},
    {"AFontWhoseHeaderMeasureDeletesTheHeader", [](HeaderReentrancy& t) { t.PlugInTheDraw(); },
     GridTest::InCustomDraw(GridTest::ActingDraw::InOptimalHeaderHeight), [](HeaderReentrancy& t) { t.DeleteHeader(); },
     [](HeaderReentrancy& t) {
         CFont font;
         font.CreatePointFont(110, _T("Tahoma"));
         t.grid.SetFont(&font);
     },
     [](HeaderReentrancy& t) { EXPECT_EQ(nullptr, t.grid.GetHeader()); }},
    {"SetHeaderWhoseMeasureDeletesTheNewHeader",
     [](HeaderReentrancy& t) {
         t.RowsAndNextHeader();
         t.next->SetSort(0, CSortInfo(GridTest::Interaction::kNumber, false));
         t.grid.SetCustomDraw(&t.draw);
     },
     GridTest::InCustomDraw(GridTest::ActingDraw::InOptimalHeaderHeight), [](HeaderReentrancy& t) { t.DeleteHeader(); },
     [](HeaderReentrancy& t) {
         t.taken.emplace_back(t.grid.SetHeader(t.next));
         t.header = nullptr;
     },
     [](HeaderReentrancy& t) {
         EXPECT_EQ(nullptr, t.grid.GetHeader());
         EXPECT_EQ("r1", t.Focus());
         EXPECT_EQ(2, t.grid.GetFocusedRow()) << "the rows took the new header's order";
     }},
    {"ASortNoticeWhoseHandlerPlugsInAnotherHeader", [](HeaderReentrancy& t) { t.RowsAndNextHeader(); },
     GridTest::AtNotice(NotifySortChanged, ""),
     [](HeaderReentrancy& t) {
         t.taken.emplace_back(t.grid.SetHeader(t.next));
         t.header = t.next;
     },
     [](HeaderReentrancy& t) { t.header->SetSort(0, CSortInfo(GridTest::Interaction::kNumber, false)); },
     [](HeaderReentrancy& t) {
         EXPECT_EQ(t.next, t.grid.GetHeader());
         EXPECT_EQ(1, t.sortNotices) << "the sort of the header the grid let go of was told once";
         EXPECT_EQ("r1", t.Focus());
         EXPECT_EQ(2, t.grid.GetFocusedRow()) << "the rows keep the order of the sort that was told";
     }},
};

TEST_P(HeaderReentrancy, TheGridFindsItsColumnsAgainInTheHeaderItBeganWith)
{
    GridTest::RunReentrancyCase<HeaderReentrancy>(*this, GetParam());
}

INSTANTIATE_TEST_SUITE_P(EachHostCall, HeaderReentrancy, testing::ValuesIn(kHeaderCases),
                         [](const testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.title); });

}  // namespace
