// A grid window with a header: geometry against the real horizontal scroll position, ownership of the
// plugged-in header, calls and header notices from other threads, and the grid's archive.
#include "GUI/Header/HeaderTestSupport.h"
#include "GridTestSupport.h"

#include <Ostrel/GUI/Grid.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

using namespace HeaderTest;
using namespace OstrelTest;
using GridTest::RunOnWorker;
using Ostrel::GUI::CGrid;
using Ostrel::GUI::CSortInfo;
using Ostrel::GUI::FixedContext;
using Ostrel::GUI::ScrollableContext;

// Counts destructions, so that a test can see who deleted a header.
class CountedHeader : public CHeader
{
public:
    // The counter belongs to the caller and must outlive the header; autoDelete goes to CHeader,
    // whose AutoDelete answer decides whether a grid deletes it.
    explicit CountedHeader(bool autoDelete, int* deleted) : CHeader(autoDelete), m_deleted(deleted) {}
    // Each destruction adds one to the shared counter, so a test can tell how many of its headers
    // were deleted, whoever deleted them.
    ~CountedHeader() override { ++*m_deleted; }

private:
    int* m_deleted;
};

class GridHeader : public OstrelTest::WindowTest
{
protected:
    // The class name passed here has no effect: the next test shows the window always gets the
    // grid's own class. WS_HSCROLL gives a horizontal scroll bar whose position the header reads
    // back.
    void CreateGrid(CGrid& grid, DWORD style = WS_CHILD | WS_VISIBLE | WS_HSCROLL)
    {
        // Narrower than the columns of MakeHeader, so that they can scroll.
        ASSERT_TRUE(grid.Create(_T("Whatever"), NULL, style, CRect(0, 0, 120, 200), Host(), 7));
    }

    static void ScrollTo(CGrid& grid, int position)
    {
        // Range 0 to 1000 with a page of 100 lets the position go up to 901, so 30 and 80 are kept
        // as given and not clamped.
        SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 1000, 100, position, 0};
        // No redraw is asked for; the header reads the position straight from the window when it
        // measures.
        grid.SetScrollInfo(SB_HORZ, &info, FALSE);
    }

    // Columns 1 to 4 of widths 50, 60, 70, 80; the first one fixed.
    static CHeader* MakeHeader(CHeader* header)
    {
        // Widths 40 + 10 × fid give 50, 60, 70 and 80, together 260, more than twice the grid's
        // 120.
        for (long fid = 1; fid <= 4; ++fid)
            header->Add(MakeColumn(fid, 40 + 10 * fid));
        // With one fixed column, column 1 stays at 0 to 50 while columns 2 to 4 shift left by the
        // scroll position.
        header->SetFixedColumnsCount(1);
        return header;
    }
};

TEST_F(GridHeader, TheWindowIsAlwaysOfTheGridClass)
{
    CGrid grid;
    CreateGrid(grid, WS_CHILD);
    TCHAR name[64] = {};
    ::GetClassName(grid.GetSafeHwnd(), name, 64);
    EXPECT_EQ(CString(_T("Ostrel.Grid")), CString(name));
    // Only WS_CHILD was asked for; the grid adds clipping of siblings and children itself.
    EXPECT_EQ(static_cast<DWORD>(WS_CLIPSIBLINGS | WS_CLIPCHILDREN), grid.GetStyle() & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    // Registering by the same name gives the same message number in this process, so the test
    // reaches the grid's own handler.
    const UINT message = ::RegisterWindowMessage(_T("Ostrel.Grid.SyncMessage"));
    for (WPARAM code : {0, 2, 4, 50, 191, 1000})
        EXPECT_EQ(0, grid.SendMessage(message, code, 0x1234)) << "a code without a step answers 0 and reads nothing";
}

TEST_F(GridHeader, HitTestAndBoxesFollowTheHorizontalScrollPosition)
{
    CGrid grid;
    CreateGrid(grid);
    CHeader* header = MakeHeader(new CHeader);
    grid.SetHeader(header);
    header->SetHeaderHeight(20);   // the grid fitted it to its font
    ScrollTo(grid, 30);

    struct Hit
    {
        int x;
        long fid;   // 0: none
    };
    // At position 30, column 2 spans 20 to 80, column 3 80 to 150 and column 4 150 to 230. x 40
    // still hits column 1 because the fixed column lies over column 2, x -5 answers the first
    // column, and 230 is past the last one.
    for (const Hit& hit : {Hit{0, 1}, Hit{40, 1}, Hit{49, 1}, Hit{50, 2}, Hit{60, 2}, Hit{79, 2}, Hit{80, 3},
                           Hit{149, 3}, Hit{150, 4}, Hit{229, 4}, Hit{230, 0}, Hit{-5, 1}}) {
        CColumn* column = header->HitTest(grid, CPoint(hit.x, 99));
        EXPECT_EQ(hit.fid, column ? column->GetFid() : 0) << "x " << hit.x;
    }
    EXPECT_EQ(CRect(0, 0, 50, 20), header->GetVirtualRect(grid, 1)) << "a fixed column never scrolls";
    EXPECT_EQ(CRect(20, 0, 80, 20), header->GetVirtualRect(grid, 2));
    EXPECT_EQ(CRect(50, 0, 80, 20), header->GetVisibleRect(grid, 2)) << "cut where it slides under the fixed column";
    EXPECT_EQ(CRect(80, 0, 150, 20), header->GetVisibleRect(grid, 3));
    // An unknown fid gives an empty box at the left edge that keeps the header's height.
    EXPECT_EQ(CRect(0, 0, 0, 20), header->GetVirtualRect(grid, 42));

    // At 80 column 2 starts at 50 - 80 = -30 and ends at 30, left of the fixed column's edge at
    // 50.
    ScrollTo(grid, 80);
    header->SetHeaderHeight(24);
    EXPECT_EQ(CRect(-30, 0, 30, 24), header->GetVirtualRect(grid, 2));
    EXPECT_EQ(CRect(50, 0, 50, 24), header->GetVisibleRect(grid, 2)) << "wholly under the fixed column: empty at its edge";
    header->HideColumn(3);
    // A hidden column gives an empty box at x 0, as an unknown fid does.
    EXPECT_EQ(CRect(0, 0, 0, 24), header->GetVisibleRect(grid, 3));
    EXPECT_EQ(4, header->HitTest(grid, CPoint(60, 0))->GetFid()) << "140 lies in column 4 once column 3 is hidden";
}

// This grid has no window, so no scroll position can be read. The fixed column is still hit at x
// 10, and column 2 keeps its unscrolled span 50 to 110 at the header's height of 20.
TEST_F(GridHeader, WithoutAReadablePositionScrollableColumnsAreNotHitAndStayUnshifted)
{
    CGrid windowless;
    std::unique_ptr<CHeader> header(MakeHeader(new CHeader));
    EXPECT_EQ(nullptr, header->HitTest(windowless, CPoint(60, 0)));
    EXPECT_EQ(1, header->HitTest(windowless, CPoint(10, 0))->GetFid());
    EXPECT_EQ(CRect(50, 0, 110, 20), header->GetVirtualRect(windowless, 2));
    EXPECT_EQ(CRect(50, 0, 110, 20), header->GetVisibleRect(windowless, 2));
}

TEST_F(GridHeader, TheGridDeletesOnlyTheHeadersThatAskForIt)
{
    int deleted = 0;
    CountedHeader* replaced = new CountedHeader(true, &deleted);
    CountedHeader* kept = new CountedHeader(false, &deleted);
    {
        CGrid grid;
        CreateGrid(grid);
        // SetHeader answers the header it replaced, null the first time.
        EXPECT_EQ(nullptr, grid.SetHeader(replaced));
        EXPECT_EQ(replaced, grid.SetHeader(kept)) << "the previous header comes back undeleted";
        EXPECT_EQ(0, deleted);
        EXPECT_EQ(kept, grid.GetHeader());
    }
    EXPECT_EQ(0, deleted) << "a header whose AutoDelete answers false outlives the grid";
    kept->SetSort(0, CSortInfo(1, false));   // would reach the destroyed grid if it still listened
    delete kept;
    {
        // This grid never gets a window; its destruction still deletes an auto-deleting header.
        CGrid grid;
        grid.SetHeader(replaced);
    }
    // Two: replaced by the second grid, kept by the explicit delete.
    EXPECT_EQ(2, deleted) << "one whose AutoDelete answers true goes with the grid";
}

TEST_F(GridHeader, SortLevelsAndHeaderQueriesComeThroughTheGrid)
{
    CGrid grid;
    EXPECT_EQ(0, grid.GetSortLevels());
    // A grid without window or header answers -2 as the fid of level 0.
    EXPECT_EQ(-2, grid.GetSort(0).GetFid());
    EXPECT_EQ(nullptr, grid.GetHierarchicalColumn());
    CreateGrid(grid);
    CHeader* header = MakeHeader(new CHeader);
    grid.SetHeader(header);
    header->SetSort(0, CSortInfo(3, true));
    header->SetHierarchicalColumn(2);
    EXPECT_EQ(1, grid.GetSortLevels());
    EXPECT_TRUE(grid.GetSort(0) == CSortInfo(3, true));
    EXPECT_EQ(header->GetColumnByFid(2), grid.GetHierarchicalColumn());
    EXPECT_EQ(0u, grid.GetRowCount(FixedContext));
    EXPECT_EQ(0u, grid.GetRowCount(ScrollableContext));
    // Highlighting and always-visible plus/minus start off and report what was last set.
    EXPECT_FALSE(grid.CanHighlight());
    grid.AllowHighlight(true);
    EXPECT_TRUE(grid.CanHighlight());
    EXPECT_FALSE(grid.IsPlusMinusAlwaysVisible());
    grid.ShowAlwaysPlusMinus(true);
    EXPECT_TRUE(grid.IsPlusMinusAlwaysVisible());
}

TEST_F(GridHeader, CallsAndHeaderNoticesFromAnotherThreadRunOnTheGridsThread)
{
    CGrid grid;
    CreateGrid(grid);
    CHeader* header = MakeHeader(new CHeader);
    grid.SetHeader(header);
    int levelsSeen = -1;
    CSortInfo sortSeen(0, false);
    // RunOnWorker answers whether the worker ran to its end; the values it saw are checked on this
    // thread afterwards.
    ASSERT_TRUE(RunOnWorker([&] {
        header->SetSort(0, CSortInfo(4, false));   // the grid's notice waits for the grid's thread
        header->GetColumnByFid(2)->SetWidth(99);
        levelsSeen = grid.GetSortLevels();
        sortSeen = grid.GetSort(0);
    }));
    EXPECT_EQ(1, levelsSeen);
    EXPECT_TRUE(sortSeen == CSortInfo(4, false));
    // 99 + 70 + 80: the worker's new width of column 2 plus columns 3 and 4; the fixed column 1 is
    // not counted.
    EXPECT_EQ(99 + 70 + 80, header->GetScrollableColumnWidth());

    ::DestroyWindow(grid.GetSafeHwnd());
    std::thread late([&] { levelsSeen = grid.GetSortLevels(); });
    late.join();
    // The window is destroyed but the CGrid object lives on, so the late thread's call gets 0 and
    // does not block.
    EXPECT_EQ(0, levelsSeen) << "without a window a call from another thread answers its empty result";
}

Bytes StoreGrid(CGrid& grid)
{
    return Store([&grid](CArchive& ar) { grid.Serialize(ar); });
}

TEST_F(GridHeader, TheArchiveCarriesTheHeader)
{
    CGrid original;
    CreateGrid(original);
    CHeader* header = MakeHeader(new CHeader);
    header->SetSort(0, CSortInfo(2, false));
    original.SetHeader(header);
    const Bytes bytes = StoreGrid(original);
    // Only the first 30 bytes are pinned here; the rest is checked by reading it back into another
    // grid below.
    EXPECT_EQ(Hex("01000000 01000000 01 FFFF 0100 0700 'CHeader' 01000000 04000000"),
              Bytes(bytes.begin(), bytes.begin() + 30));

    CGrid empty;
    CreateGrid(empty);
    // A grid without a header gets a new auto-deleting one holding the stored four columns and the
    // sort.
    Load(bytes, [&empty](CArchive& ar) { empty.Serialize(ar); });
    ASSERT_NE(nullptr, empty.GetHeader());
    EXPECT_TRUE(empty.GetHeader()->AutoDelete());
    EXPECT_EQ(4, empty.GetHeader()->GetColumnCount());
    EXPECT_EQ(1, empty.GetSortLevels());

    CHeader* same = empty.GetHeader();
    same->Remove(4);
    Load(bytes, [&empty](CArchive& ar) { empty.Serialize(ar); });
    // The column removed just before comes back, so the load replaced the header's contents and
    // not the header.
    EXPECT_EQ(same, empty.GetHeader()) << "a header of the stored class is read in place";
    EXPECT_EQ(4, same->GetColumnCount());

    Bytes fromWorker;
    ASSERT_TRUE(RunOnWorker([&] { fromWorker = StoreGrid(original); }));
    EXPECT_EQ(bytes, fromWorker) << "a worker thread stores the same archive through the grid's thread";

    int deleted = 0;
    CGrid withKept;
    CountedHeader kept(false, &deleted);
    withKept.SetHeader(&kept);
    CGrid headerless;
    // withKept has no window; loading a headerless archive drops its header without deleting it,
    // as AutoDelete answers false.
    Load(StoreGrid(headerless), [&withKept](CArchive& ar) { withKept.Serialize(ar); });
    EXPECT_EQ(nullptr, withKept.GetHeader()) << "a stored grid without header lets the header go";
    EXPECT_EQ(0, deleted);

    const Bytes column = Hex("01000000 01000000 01 FFFF 0100 0700 'CColumn'");
    CGrid refused;
    // An archive naming a class other than CHeader is refused with badClass, as is the next
    // prefix; a leading schema of 2 is refused with badSchema.
    EXPECT_EQ(CArchiveException::badClass, LoadFailure(column, [&refused](CArchive& ar) { refused.Serialize(ar); }));
    EXPECT_EQ(CArchiveException::badClass,
              LoadFailure(Hex("01000000 01000000 01 0000"), [&refused](CArchive& ar) { refused.Serialize(ar); }));
    EXPECT_EQ(CArchiveException::badSchema,
              LoadFailure(Hex("02000000"), [&refused](CArchive& ar) { refused.Serialize(ar); }));
    // None of the refused loads leaves a header in the grid.
    EXPECT_EQ(nullptr, refused.GetHeader());
}

}  // namespace
