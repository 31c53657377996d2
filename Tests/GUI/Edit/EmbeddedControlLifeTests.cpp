// What a control kept in a cell holds while the host changes the grid under it: its overlays find the
// column as it is now, its adapter may go during one of the control's own messages, the grid's paints
// and scrolls let go of the controls of a row that is detached, and of a row repainted while it is
// deleted, and an adapter that outlives its grid lets go of the grid. The columns are poisoned once
// deleted, and a grid's memory made unreadable, so that a column or grid read after it went fails at
// once.
#include "EditTestSupport.h"
#include "EmbeddedControlTestSupport.h"

#include "PixelAsserts.h"
#include "PixelImage.h"
#include "Poisoned.h"

#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/ColorBlend.h>
#include <Ostrel/GUI/MsImg32.h>
#include <Ostrel/GUI/PaintFilter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace EditTest;
using ColumnOnPoison = OstrelTest::CPoisoned<CColumn>;
using UnreadableGrid = OstrelTest::CUnreadableOnceDeleted<CGrid>;

// A host's control whose own window procedure (a subclass of the host's) runs the host's code once, on
// the first message of a kind after it is armed.
struct ControlAction
{
    HWND control = NULL;
    UINT message = 0;
    int shown = -1;   // for WM_SHOWWINDOW: 1 as the control is shown, 0 as it is hidden, -1 either
    std::function<void()> act;
};
ControlAction g_controlAction;
std::map<HWND, WNDPROC> g_actingControlsOwnProcs;

LRESULT CALLBACK ActingControlProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == g_controlAction.control && msg == g_controlAction.message && g_controlAction.act &&
        (msg != WM_SHOWWINDOW || g_controlAction.shown < 0 || (wParam != FALSE) == (g_controlAction.shown == 1))) {
        const std::function<void()> act = std::move(g_controlAction.act);
        g_controlAction.act = nullptr;
        act();
    }
    return ::CallWindowProc(g_actingControlsOwnProcs.at(hWnd), hWnd, msg, wParam, lParam);
}

class EmbeddedControlLife : public EditGridTest
{
protected:
    void TearDown() override
    {
        SetHostHandler(nullptr);
        g_controlAction = ControlAction();
        EditGridTest::TearDown();
        m_controls.Destroy();
        g_actingControlsOwnProcs.clear();
        ColumnOnPoison::FreePoisoned();
        UnreadableGrid::FreeUnreadable();
    }

    // A host's control, a child of the grid or of another window of the host.
    CWnd* MakeControl(CWnd& parent, const CRect& rect) { return m_controls.Make(parent, rect); }
    // One whose window procedure acts when armed (before the grid hooks it).
    CWnd* MakeActingControl(CWnd& parent, const CRect& rect)
    {
        CWnd* control = MakeControl(parent, rect);
        g_actingControlsOwnProcs[control->m_hWnd] = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(
            control->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ActingControlProc)));
        return control;
    }
    static void Arm(CWnd* control, UINT message, int shown, std::function<void()> act)
    {
        g_controlAction.control = control->m_hWnd;
        g_controlAction.message = message;
        g_controlAction.shown = shown;
        g_controlAction.act = std::move(act);
    }

    // A grid of rows 0 to count - 1 under a header of the columns kFid and 2.
    CGrid& GridWithRows(int count)
    {
        CGrid& grid = MakeGrid({kFid, 2});
        for (int row = 0; row < count; ++row) {
            CEditSample& object = Object();
            object.SetLong(kFid, row);
            m_rows.push_back(AddRow(grid, object));
        }
        return grid;
    }

    CTestControls m_controls;
    std::vector<CGridItem*> m_rows;
};

// The overlays tint a control of a sorted column: they look the column up by its field id in the
// grid's header as it is when the control paints, not as it was when the cell was painted.
TEST_F(EmbeddedControlLife, AControlsOverlaysFindItsColumnAsItIsNow)
{
    const COLORREF sortedColor = RGB(0, 0, 255);
    const COLORREF tinted = CMsImg32::AlphaBlend(kControlColor, sortedColor, 128);
    struct Case
    {
        const char* name;
        std::function<void(CGrid&)> change;
        bool tintAfter;
    };
    const Case cases[] = {
        {"its column removed", [](CGrid& grid) { grid.GetHeader()->Remove(kFid); }, false},
        {"a header sorted by the same field plugged in",
         [](CGrid& grid) {
             CHeader* header = new CHeader;
             header->Add(new CColumn(kFid, Text("c"), 60, CColumn::AlignAuto, true, -1, -1, nullptr, nullptr, nullptr,
                                     StlString()));
             header->SetSort(0, CSortInfo(kFid, false));
             delete grid.SetHeader(header);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGrid& grid = MakeGrid({});
        CHeader& header = *grid.GetHeader();
        header.Add(new ColumnOnPoison(kFid, Text("c"), 60, CColumn::AlignAuto, true, -1, -1, nullptr, nullptr, nullptr,
                                      StlString()));
        header.SetSort(0, CSortInfo(kFid, false));
        grid.GetAppearance().SetSortedColumnColor(CColorBlend(sortedColor, 128));
        CWnd* control = MakeControl(grid, CRect(10, 20, 110, 40));
        CEmbeddedControlAdapter adapter(control, CEmbeddedControlParams());

        CCellPaint paint;
        paint.row = CRect(0, 20, 300, 40);
        paint.cell = CRect(10, 20, 110, 40);
        paint.column = header.GetColumnByFid(kFid);
        paint.line = 3;
        ASSERT_TRUE(PaintOverControl(adapter, grid, &header, paint, PaintSortedColumn));
        control->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        ASSERT_TRUE(OstrelTest::PixelIs(OstrelTest::PixelImage::FromWindow(control->m_hWnd), 50, 10, tinted, 1))
            << "the sorted column's tint over the control";

        c.change(grid);
        control->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_TRUE(OstrelTest::PixelIs(OstrelTest::PixelImage::FromWindow(control->m_hWnd), 50, 10,
                                        c.tintAfter ? tinted : kControlColor, 1));
        grid.DestroyWindow();
    }
}

// An adapter may outlive the grid that painted it: the host's own adapter, or one in a row the host
// detached and keeps. Once that grid's window is gone (the grid deleted, or its window destroyed and
// made anew), the adapter lets go of the grid's last paint: the control paints plain, and nothing of
// the grid is read any more.
TEST_F(EmbeddedControlLife, AnAdapterThatOutlivesItsGridsWindowLetsGoOfTheGrid)
{
    struct Case
    {
        const char* name;
        bool hostsAdapter;   // else the grid's, in a row the host detached
        bool deleted;        // else the grid's window is destroyed and made anew
    };
    const Case cases[] = {
        {"the host's adapter, the grid deleted", true, true},
        {"the host's adapter, the grid's window made anew", true, false},
        {"the adapter of a detached row, the grid deleted", false, true},
        {"the adapter of a detached row, the grid's window made anew", false, false},
    };
    const CRect gridRect(0, 0, 400, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int earlierFaults = UnreadableGrid::Faults();
        UnreadableGrid* grid = new UnreadableGrid;
        ASSERT_TRUE(grid->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, gridRect, Host(), 9));
        CHeader* header = new CHeader;
        header->Add(new CColumn(kFid, Text("c"), 120, CColumn::AlignAuto, true, -1, -1, nullptr, nullptr, nullptr,
                                StlString()));
        header->SetSort(0, CSortInfo(kFid, false));
        grid->SetHeader(header);
        grid->GetAppearance().SetSortedColumnColor(CColorBlend(RGB(0, 0, 255), 128));
        CEditSample& object = Object();
        object.SetLong(kFid, 1);
        CGridItem* row = AddRow(*grid, object);
        grid->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        const CRect cell = grid->GetCellVisibleRect(row, kFid);
        ASSERT_FALSE(cell.IsRectEmpty());
        // A sibling of the grid over the cell: it stays when the grid goes.
        CWnd* control = MakeControl(*Host(), cell);

        std::unique_ptr<CEmbeddedControlAdapter> hosts;
        if (c.hostsAdapter) {
            hosts.reset(new CEmbeddedControlAdapter(control, CEmbeddedControlParams()));
            CCellPaint paint;
            paint.row = CRect(0, cell.top, gridRect.right, cell.bottom);
            paint.cell = cell;
            paint.column = header->GetColumnByFid(kFid);
            ASSERT_TRUE(PaintOverControl(*hosts, *grid, header, paint, PaintSortedColumn));
        } else {
            ASSERT_NE(nullptr, grid->AttachControl(control, row, kFid, CEmbeddedControlParams()));
            grid->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
            ASSERT_TRUE(grid->Detach(row));
            // The host shows its control where it likes.
            control->MoveWindow(&cell);
            control->ShowWindow(SW_SHOW);
        }
        control->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        ASSERT_FALSE(OstrelTest::PixelIs(OstrelTest::PixelImage::FromWindow(control->m_hWnd), 5, 5, kControlColor))
            << "the grid's tint over the control";

        if (c.deleted) {
            delete grid;
            grid = nullptr;
        } else {
            grid->DestroyWindow();
            ASSERT_TRUE(grid->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, gridRect, Host(), 9));
        }
        control->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_TRUE(OstrelTest::PixelIs(OstrelTest::PixelImage::FromWindow(control->m_hWnd), 5, 5, kControlColor))
            << "nothing of the grid's last paint";
        EXPECT_EQ(earlierFaults, UnreadableGrid::Faults()) << "the deleted grid was read";

        hosts.reset();
        if (!c.hostsAdapter)
            delete row;   // the detached row is the host's, and its adapter with it
        if (grid != nullptr) {
            grid->DestroyWindow();
            delete grid;
        }
    }
}

// A host's sink (or the control's own handler) may delete the control's row, and with it the adapter,
// while the adapter passes the control's message on: the control still gets the message, and no later
// sink hears of it.
TEST_F(EmbeddedControlLife, AnAdapterDeletedDuringItsControlsMessageLetsTheMessageThrough)
{
    CGrid& grid = GridWithRows(3);
    CWnd* control = MakeControl(grid, CRect(0, 0, 40, 16));
    const LONG_PTR own = ::GetWindowLongPtr(control->m_hWnd, GWLP_WNDPROC);
    CEmbeddedControlAdapter* adapter = grid.AttachControl(control, m_rows[1], kFid, CEmbeddedControlParams());
    ASSERT_NE(nullptr, adapter);
    CProbeSink sinks[2];   // called in the order of their addresses
    sinks[0].m_during = [&] { grid.Delete(m_rows[1]); };
    adapter->AddSink(&sinks[0]);
    adapter->AddSink(&sinks[1]);

    EXPECT_EQ(7, control->SendMessage(kControlProbe, 0, 0)) << "the control's own answer";
    EXPECT_EQ(1, sinks[0].m_heard);
    EXPECT_EQ(0, sinks[1].m_heard) << "told of an adapter that is gone";
    EXPECT_EQ(2u, grid.GetRowCount(ScrollableContext));
    EXPECT_EQ(own, ::GetWindowLongPtr(control->m_hWnd, GWLP_WNDPROC)) << "unhooked once the message returned";
    EXPECT_EQ(7, control->SendMessage(kControlProbe, 0, 0));
    EXPECT_EQ(1, sinks[0].m_heard);
}

// Once its row is detached, a control is the host's alone until the row comes back: the grid moves it
// out of sight as it leaves, and its later paints and scrolls leave it where the host puts it, also
// after the host deleted the detached row.
TEST_F(EmbeddedControlLife, ADetachedRowsControlsAreLeftAloneByTheGridsPaintsAndScrolls)
{
    CGrid& grid = GridWithRows(40);
    CWnd* control = MakeControl(grid, CRect(0, 0, 40, 16));
    ASSERT_NE(nullptr, grid.AttachControl(control, m_rows[1], kFid, CEmbeddedControlParams()));
    grid.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    CRect common;
    ASSERT_TRUE(common.IntersectRect(PlacementOf(*control), grid.GetCellVisibleRect(m_rows[1], kFid)))
        << "placed in its cell";

    ASSERT_TRUE(grid.Detach(m_rows[1]));
    EXPECT_EQ(CPoint(-10000, -10000), PlacementOf(*control).TopLeft()) << "moved out of sight as it left";

    const CRect hosts(5, 5, 45, 21);
    struct Step
    {
        const char* name;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"a paint", [&] { grid.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW); }},
        {"a scroll", [&] {
             grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
             grid.UpdateWindow();
         }},
    };
    for (bool deleted : {false, true}) {
        if (deleted)
            delete m_rows[1];   // the detached row was the host's
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.name) + (deleted ? " after the row's deletion" : ""));
            control->MoveWindow(&hosts);
            control->ShowWindow(SW_SHOW);
            step.run();
            EXPECT_EQ(hosts, PlacementOf(*control));
            EXPECT_TRUE(control->IsWindowVisible());
        }
    }
}

// A parent that repaints the grid when told of a row's deletion has the row's controls placed once
// more; the grid lets go of the row all the same (debug builds assert that the rows whose controls a
// paint placed are the grid's).
TEST_F(EmbeddedControlLife, ARowRepaintedWhileItIsDeletedIsLetGoOf)
{
    CGrid& grid = GridWithRows(40);
    CWnd* control = MakeControl(grid, CRect(0, 0, 40, 16));
    ASSERT_NE(nullptr, grid.AttachControl(control, m_rows[1], kFid, CEmbeddedControlParams()));
    int repaints = 0;
    SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
        if (message != WM_NOTIFY)
            return false;
        const NM_GRIDITEM& notice = *reinterpret_cast<const NM_GRIDITEM*>(lParam);
        if (notice.hdr.code == NotifyItemDeleting && notice.item == m_rows[1]) {
            ++repaints;
            grid.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        return false;
    });
    ASSERT_TRUE(grid.Delete(m_rows[1]));
    SetHostHandler(nullptr);
    ASSERT_EQ(1, repaints);
    grid.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    grid.UpdateWindow();
    EXPECT_EQ(39u, grid.GetRowCount(ScrollableContext));
}

// The rows of one deletion are told of it one after the other while all of them are still shown: a
// parent that repaints the grid when told of a later row has the controls of rows told earlier placed
// once more. The grid lets go of them all the same before they go, whether the whole grid is emptied
// or a row goes with its children.
TEST_F(EmbeddedControlLife, RowsRepaintedInTheLaterNoticesOfTheirDeletionAreLetGoOf)
{
    struct Case
    {
        const char* name;
        bool wholeGrid;
    };
    for (const Case& c : {Case{"DeleteAll", true}, Case{"a row with its children", false}}) {
        SCOPED_TRACE(c.name);
        m_rows.clear();
        CGrid& grid = GridWithRows(40);
        CGridItem* told = m_rows[1];
        CGridItem* last = m_rows[0];
        if (!c.wholeGrid) {
            CEditSample& object = Object();
            object.SetLong(kFid, 100);
            told = AddRow(grid, object, m_rows[0]);
            grid.Expand(m_rows[0], false);
        }
        CWnd* control = MakeControl(grid, CRect(0, 0, 40, 16));
        ASSERT_NE(nullptr, grid.AttachControl(control, told, kFid, CEmbeddedControlParams()));
        grid.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        std::vector<const CGridItem*> heard;
        SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            if (message != WM_NOTIFY)
                return false;
            const NM_GRIDITEM& notice = *reinterpret_cast<const NM_GRIDITEM*>(lParam);
            if (notice.hdr.code == NotifyItemDeleting) {
                heard.push_back(notice.item);
                if (notice.item == last)
                    grid.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
            }
            return false;
        });
        if (c.wholeGrid)
            grid.DeleteAll(AllContexts);
        else
            ASSERT_TRUE(grid.Delete(m_rows[0]));
        SetHostHandler(nullptr);
        ASSERT_NE(heard.end(), std::find(heard.begin(), heard.end(), told));
        ASSERT_EQ(last, heard.back()) << "the row with the control was told of first";
        grid.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        grid.UpdateWindow();
        EXPECT_EQ(c.wholeGrid ? 0u : 39u, grid.GetRowCount(ScrollableContext));
        grid.DestroyWindow();
    }
}

// The grid shows, hides and moves a row's controls as the row enters or leaves the rows, as a control
// is attached and as the columns change; the control's own window procedure (or a sink of its adapter) hears of that and may
// delete its row, its parent or another row there. The rows are consistent whenever a control hears
// of it, nothing is done to a row or a control that went, and no notice names a row that went.
TEST_F(EmbeddedControlLife, AControlThatDeletesRowsWhileTheGridShowsHidesOrMovesItLeavesTheRowsWhole)
{
    // The rows: p with c (expanded) with d1, which holds the controls, and d2; then r. Expanding or
    // collapsing p shows or hides c alone, then d1 and d2 as one block.
    struct Case
    {
        const char* name;
        UINT message;
        int shown;            // for WM_SHOWWINDOW: as the control is shown (1) or hidden (0)
        const char* victim;   // the row the control's window procedure deletes
        // What makes the grid show, hide or move the control; answers what it answered, if anything.
        std::function<std::string(CGrid&, CGridItem* c, CGridItem* d1, CWnd* control)> run;
        const char* answer;
        unsigned rowsAfter;   // the scrollable rows afterwards
        bool expandedBefore;  // p
        bool attachedBefore = true;   // the acting control, before the run
    };
    const auto expand = [](CGrid& grid, CGridItem* c, CGridItem*, CWnd*) {
        grid.Expand(c->GetParent(), false);
        return std::string();
    };
    const auto collapse = [](CGrid& grid, CGridItem* c, CGridItem*, CWnd*) {
        grid.Collapse(c->GetParent(), false);
        return std::string();
    };
    const auto attachAgain = [](CGrid& grid, CGridItem* c, CGridItem* d1, CWnd*) {
        const bool detached = grid.Detach(d1);
        return std::string(detached && grid.Attach(d1, c, FirstPositionHandle) ? "true" : "false");
    };
    const auto attachControl = [](CGrid& grid, CGridItem*, CGridItem* d1, CWnd* control) {
        return std::string(grid.AttachControl(control, d1, kFid, CEmbeddedControlParams()) != nullptr ? "an adapter"
                                                                                                          : "null");
    };
    // A change of the columns moves the placed rows' controls at once, before the grid repaints.
    const auto moveColumn = [](CGrid& grid, CGridItem*, CGridItem*, CWnd*) {
        grid.GetHeader()->MoveBefore(2, kFid);
        return std::string();
    };
    const auto hideColumn = [](CGrid& grid, CGridItem*, CGridItem*, CWnd*) {
        grid.GetHeader()->HideColumn(kFid);
        return std::string();
    };
    const Case cases[] = {
        {"shown with its row, deleting it", WM_SHOWWINDOW, 1, "d1", expand, "", 4, false},
        {"shown with its row, deleting the row's parent", WM_SHOWWINDOW, 1, "c", expand, "", 2, false},
        {"shown with its row, deleting the row shown with it", WM_SHOWWINDOW, 1, "d2", expand, "", 4, false},
        {"shown with its row, deleting the top row", WM_SHOWWINDOW, 1, "p", expand, "", 1, false},
        {"hidden with its row, deleting it", WM_SHOWWINDOW, 0, "d1", collapse, "", 2, true},
        {"hidden with its row, deleting the row's parent", WM_SHOWWINDOW, 0, "c", collapse, "", 2, true},
        {"hidden with its row, deleting the row hidden with it", WM_SHOWWINDOW, 0, "d2", collapse, "", 2, true},
        {"hidden with its row, deleting the top row", WM_SHOWWINDOW, 0, "p", collapse, "", 1, true},
        {"shown as its row is attached again, deleting it", WM_SHOWWINDOW, 1, "d1", attachAgain, "false", 4, true},
        {"moved into its cell as it is attached, deleting its row", WM_WINDOWPOSCHANGED, -1, "d1", attachControl,
         "null", 4, true, false},
        {"moved with its column, deleting its row", WM_WINDOWPOSCHANGED, -1, "d1", moveColumn, "", 4, true},
        {"moved with its column, deleting the row's parent", WM_WINDOWPOSCHANGED, -1, "c", moveColumn, "", 2, true},
        {"out of sight as its column is hidden, deleting the top row", WM_WINDOWPOSCHANGED, -1, "p", hideColumn, "", 1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGrid& grid = MakeGrid({kFid, 2});
        std::map<std::string, CGridItem*> rows;
        for (const auto& [name, parent] : std::vector<std::pair<const char*, const char*>>{
                 {"p", ""}, {"c", "p"}, {"d1", "c"}, {"d2", "c"}, {"r", ""}}) {
            CEditSample& object = Object();
            rows[name] = AddRow(grid, object, *parent == '\0' ? ScrollableRootHandle : rows.at(parent));
        }
        grid.Expand(rows["c"], false);
        grid.Expand(rows["p"], false);
        ASSERT_EQ(5u, grid.GetRowCount(ScrollableContext));
        grid.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        CGridItem* d1 = rows["d1"];
        const bool attaching = !c.attachedBefore;
        // The acting control first among the row's controls, another one after it.
        CWnd* acting = MakeActingControl(grid, CRect(0, 0, 40, 16));
        ASSERT_NE(nullptr, grid.AttachControl(MakeControl(grid, CRect(0, 0, 40, 16)), d1, 2, CEmbeddedControlParams()));
        if (!attaching) {
            ASSERT_NE(nullptr, grid.AttachControl(acting, d1, kFid, CEmbeddedControlParams()));
        }
        if (!c.expandedBefore)
            grid.Collapse(rows["p"], false);
        grid.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);

        std::set<const CGridItem*> gone;
        std::vector<std::string> afterGoing;
        SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            if (message != WM_NOTIFY)
                return false;
            const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
            if (header.code != NotifyVisibilityChanged && header.code != NotifyItemDeleting &&
                header.code != NotifyItemAttached && header.code != NotifyItemDetached)
                return false;
            const CGridItem* item = reinterpret_cast<const NM_GRIDITEM&>(header).item;
            if (gone.count(item) != 0)
                afterGoing.push_back("notice " + std::to_string(header.code));
            return false;
        });
        CGridItem* victim = rows.at(c.victim);
        Arm(acting, c.message, c.shown, [&] {
            std::vector<const CGridItem*> subtree{victim};
            for (size_t next = 0; next < subtree.size(); ++next)
                for (CGridItem* child : subtree[next]->GetChildren())
                    subtree.push_back(child);
            EXPECT_TRUE(grid.Delete(victim));
            gone.insert(subtree.begin(), subtree.end());
        });
        EXPECT_EQ(c.answer, c.run(grid, rows["c"], d1, acting));
        EXPECT_FALSE(g_controlAction.act) << "the control heard of it";
        SetHostHandler(nullptr);
        EXPECT_EQ(std::vector<std::string>(), afterGoing) << "notices naming a row that went";
        EXPECT_EQ(c.rowsAfter, grid.GetRowCount(ScrollableContext));
        grid.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        grid.DestroyWindow();
    }
}

}  // namespace
