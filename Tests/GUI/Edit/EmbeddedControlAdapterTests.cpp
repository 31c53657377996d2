// The embedded control adapter: a real window kept in a cell, placed by its anchors, observed by sinks
// through a hook, and painted over with the row's tints and frames.
#include "EmbeddedControlTestSupport.h"

#include "PixelAsserts.h"
#include "PixelImage.h"
#include "Poisoned.h"
#include "WindowTest.h"

#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/ColorBlend.h>
#include <Ostrel/GUI/MsImg32.h>
#include <Ostrel/GUI/PaintFilter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace EditTest;

// The fixture owns the test's controls and destroys them in TearDown before the base class tears
// down, so the controls go while their parent windows still exist.
class EmbeddedControlAdapter : public OstrelTest::WindowTest
{
protected:
    void TearDown() override
    {
        m_controls.Destroy();
        WindowTest::TearDown();
    }

    // A visible control of the host's, a child of the parent (the host by default) at rect.
    CWnd* MakeControl(const CRect& rect, CWnd* parent = NULL)
    {
        // The parent defaults to the host; the painting test passes a grid instead so the control
        // lies inside the grid's client area.
        return m_controls.Make(parent != NULL ? *parent : *Host(), rect);
    }

    CTestControls m_controls;
};

// One placement case: the anchor parameters given to the adapter and the rectangle the control
// must end up in after MoveControl.
struct PlacementCase
{
    const char* name;
    CEmbeddedControlParams params;
    CRect expected;
};

}  // namespace

TEST_F(EmbeddedControlAdapter, TheAnchorsPlaceTheControlInTheCell)
{
    // The control starts 40 x 16; the cell is (100, 50, 200, 70).
    const CRect cell(100, 50, 200, 70);
    // Worked case with offsets (1, 2, -3, -4) in the cell (100, 50, 200, 70): 100+1=101, 50+2=52,
    // 200-3=197, 70-4=66. With no edge, the 40 x 16 control sits at 103, 52 to 143, 68. With the
    // bottom only and -1, the bottom is 69 and the height is 15.
    const PlacementCase cases[] = {
        {"all four edges: the cell itself", CEmbeddedControlParams(15, 0, 0, 0, 0, false), cell},
        {"all four edges with offsets", CEmbeddedControlParams(15, 1, 2, -3, -4, false), CRect(101, 52, 197, 66)},
        {"left, top, right: the initial height from the top", CEmbeddedControlParams(7, 0, 0, 0, 0, false),
         CRect(100, 50, 200, 66)},
        {"no edge: the initial size at the offsets", CEmbeddedControlParams(0, 3, 2, 9, 9, true),
         CRect(103, 52, 143, 68)},
        {"right only: the initial width before the right edge, widened by the offset",
         CEmbeddedControlParams(CEmbeddedControlParams::AnchorRight, 0, 0, 5, 0, true), CRect(160, 50, 205, 66)},
        {"bottom only: the initial height above the bottom edge", CEmbeddedControlParams(8, 0, 0, 0, -1, true),
         CRect(100, 54, 140, 69)},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh 40 x 16 control per case, so the placement of one case cannot leak into the
        // next.
        CWnd* control = MakeControl(CRect(5, 5, 45, 21));
        CEmbeddedControlAdapter adapter(control, c.params);
        adapter.MoveControl(cell);
        EXPECT_EQ(c.expected, PlacementOf(*control));
        EXPECT_EQ(c.params.GetAnchor(), adapter.GetParams().GetAnchor());
    }
}

TEST_F(EmbeddedControlAdapter, AnUnchangedCellMovesNothingAndMovingAwayKeepsTheCurrentSize)
{
    CWnd* control = MakeControl(CRect(5, 5, 45, 21));
    CEmbeddedControlAdapter adapter(control, CEmbeddedControlParams());
    CProbeSink sink("sink");
    adapter.AddSink(&sink);
    // The first move changes the window and the sink records at least one move; that count is the
    // baseline for the repeated move.
    adapter.MoveControl(CRect(0, 0, 100, 30));
    ASSERT_EQ(CRect(0, 0, 100, 30), PlacementOf(*control));
    const int moves = sink.m_moves;
    EXPECT_GT(moves, 0);
    // The same cell again leaves the sink's move count unchanged, so the adapter skips a placement
    // that already matches.
    adapter.MoveControl(CRect(0, 0, 100, 30));
    EXPECT_EQ(moves, sink.m_moves) << "the window was not touched";

    // MoveAway shifts the control to (-10000, -10000) but keeps its current 100 x 30 size.
    adapter.MoveAway();
    EXPECT_EQ(CRect(-10000, -10000, -9900, -9970), PlacementOf(*control));
}

TEST_F(EmbeddedControlAdapter, AComboBoxKeepsTheHeightOfItsSelectionField)
{
    CComboBox* combo = new CComboBox;
    m_controls.Keep(combo);
    ASSERT_TRUE(combo->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 80, 200), Host(), 3));
    // Index -1 asks for the height of the selection field; the cells below are 14, 50 and 30 high,
    // and that height must never change.
    const int fieldHeight = combo->GetItemHeight(-1);
    ASSERT_GT(fieldHeight, 0);
    CEmbeddedControlAdapter adapter(combo, CEmbeddedControlParams(15, 0, 0, 0, 0, false));
    for (const CRect& cell : {CRect(10, 10, 110, 24), CRect(10, 40, 110, 90), CRect(0, 0, 60, 30)}) {
        adapter.MoveControl(cell);
        EXPECT_EQ(fieldHeight, combo->GetItemHeight(-1));
    }
}

TEST_F(EmbeddedControlAdapter, SinksSeeEachMessageOnceBeforeTheControlAndMayLeaveDuringIt)
{
    CWnd* control = MakeControl(CRect(0, 0, 40, 16));
    CEmbeddedControlAdapter adapter(control, CEmbeddedControlParams());
    CProbeSink a("a"), b("b"), c("c");
    b.m_leaveDuringMessage = true;
    // a is added twice, and NULL is added and removed; none of these may add a call.
    for (CProbeSink* sink : {&a, &b, &c, &a})
        adapter.AddSink(sink);
    adapter.AddSink(NULL);
    adapter.RemoveSink(NULL);

    // The lParam holds a pointer, so the check on c.m_lParam proves the full width reaches the
    // sinks.
    const LPARAM wide = static_cast<LPARAM>(reinterpret_cast<UINT_PTR>(&adapter));  // a pointer's width
    // 7 is the control's own answer, so the hook returns the control's result whatever the sinks
    // do.
    EXPECT_EQ(7, control->SendMessage(kControlProbe, 3, wide)) << "the control's own answer";
    // Three sinks and then the control; sinks run before the control, but their order among
    // themselves is not asserted, hence the sort.
    ASSERT_EQ(4u, g_probeHeard.size());
    EXPECT_EQ("control", g_probeHeard.back());
    std::vector<std::string> sinks(g_probeHeard.begin(), g_probeHeard.end() - 1);
    std::sort(sinks.begin(), sinks.end());
    EXPECT_EQ(std::vector<std::string>({"a", "b", "c"}), sinks) << "a sink added twice is called once";
    EXPECT_EQ(&adapter, c.m_adapter);
    EXPECT_EQ(3u, c.m_wParam);
    EXPECT_EQ(wide, c.m_lParam);

    g_probeHeard.clear();
    control->SendMessage(kControlProbe, 0, 0);
    // b left during the first message, so the next one reaches only a, c and the control.
    EXPECT_EQ(3u, g_probeHeard.size()) << "the sink that left is gone from the next message on";
    adapter.RemoveSink(&b);  // absent: nothing
}

// A sink may take another one out of the adapter while it hears a message, and destroy it: the sink
// taken out is not called for the rest of that message. The sinks are poisoned once deleted, so that a
// call of a destroyed sink fails at once.
TEST_F(EmbeddedControlAdapter, ASinkTakenOutByAnEarlierSinkIsNotCalledForTheRestOfTheMessage)
{
    using PoisonedSink = OstrelTest::CPoisoned<CProbeSink>;
    // Runs twice: once the second sink is only removed, once it is also deleted while the message
    // is still being dispatched.
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "taken out and destroyed" : "taken out");
        g_probeHeard.clear();
        CWnd* control = MakeControl(CRect(0, 0, 40, 16));
        CEmbeddedControlAdapter adapter(control, CEmbeddedControlParams());
        // The set calls its sinks in the order of their addresses.
        PoisonedSink* first = new PoisonedSink("first");
        PoisonedSink* second = new PoisonedSink("second");
        if (second < first)
            std::swap(first, second);
        // The names are set again after the swap, so "first" always names the sink at the lower
        // address.
        first->m_name = "first";
        second->m_name = "second";
        // While hearing the message, first removes second; when deleting it, it also nulls the
        // pointer so the delete at the end of the loop is a delete of nullptr.
        first->m_during = [&] {
            adapter.RemoveSink(second);
            if (destroyed) {
                delete second;
                second = nullptr;
            }
        };
        adapter.AddSink(first);
        adapter.AddSink(second);

        EXPECT_EQ(7, control->SendMessage(kControlProbe, 0, 0));
        // Only first and the control were called; a call on a deleted, poisoned second would fail
        // at once.
        EXPECT_EQ(std::vector<std::string>({"first", "control"}), g_probeHeard);
        adapter.RemoveSink(first);
        delete first;
        delete second;
    }
    // Releases the memory the poisoned sinks keep after deletion.
    PoisonedSink::FreePoisoned();
}

TEST_F(EmbeddedControlAdapter, ShowsAndHidesTheControlAndLeavesItAliveWithItsProcedure)
{
    CWnd* control = MakeControl(CRect(0, 0, 40, 16));
    // Records the window procedure before the adapter exists, to compare against after hooking and
    // after unhooking.
    const LONG_PTR own = ::GetWindowLongPtr(control->m_hWnd, GWLP_WNDPROC);
    std::unique_ptr<CEmbeddedControlAdapter> adapter(new CEmbeddedControlAdapter(control, CEmbeddedControlParams()));
    EXPECT_NE(own, ::GetWindowLongPtr(control->m_hWnd, GWLP_WNDPROC)) << "hooked";
    adapter->HideControl();
    EXPECT_FALSE(control->IsWindowVisible());
    adapter->ShowControl();
    EXPECT_TRUE(control->IsWindowVisible());
    EXPECT_TRUE(adapter->AutoDelete());
    EXPECT_EQ(control, adapter->GetControl());
    // Destroying the adapter must restore the original procedure and leave the window alive.
    adapter.reset();
    ASSERT_TRUE(::IsWindow(control->m_hWnd));
    EXPECT_EQ(own, ::GetWindowLongPtr(control->m_hWnd, GWLP_WNDPROC));
}

TEST_F(EmbeddedControlAdapter, WithoutAControlWindowEveryOperationDoesNothing)
{
    // Three adapters without a usable window: a NULL control, a CWnd with no handle, and a control
    // destroyed after the adapter hooked it.
    CWnd noWindow;
    CWnd* destroyed = MakeControl(CRect(0, 0, 40, 16));
    std::unique_ptr<CEmbeddedControlAdapter> outlived(new CEmbeddedControlAdapter(destroyed, CEmbeddedControlParams()));
    destroyed->DestroyWindow();

    CEmbeddedControlAdapter none(NULL, CEmbeddedControlParams(7, 1, 2, 3, 4, false));
    CEmbeddedControlAdapter notAWindow(&noWindow, CEmbeddedControlParams());
    for (CEmbeddedControlAdapter* adapter : {&none, &notAWindow, outlived.get()}) {
        adapter->MoveControl(CRect(0, 0, 10, 10));
        adapter->MoveAway();
        adapter->ShowControl();
        adapter->HideControl();
        // Default-built paint objects and an unattached CDC are enough here, since PaintControl
        // must return false before it uses any of them.
        CGrid grid;
        CDC dc;
        CPaintInfo info;
        CGridLine line(info, ScrollableContext, 0, NULL, false, false);
        CGridCell cell(info, line, NULL, NULL, -1, false, NULL);
        CPaintContext context(grid, NULL, CRect(), dc, CDropPosition(), CRect(), NoContext, -1, NULL, false, NULL,
                              CRect());
        EXPECT_FALSE(adapter->PaintControl(cell, context, PaintAll));
    }
    EXPECT_EQ(NULL, none.GetControl());
    // The parameters are kept as given even without a control.
    EXPECT_EQ(7u, none.GetParams().GetAnchor());
    EXPECT_EQ(&noWindow, notAWindow.GetControl());
    EXPECT_EQ(destroyed, outlived->GetControl());
    outlived.reset();  // the window's destruction took the hook already
}

// After the control paints itself, the row's tints are laid over it; the focus and selection frames
// only when the control is as high as its row.
TEST_F(EmbeddedControlAdapter, TheRowsTintsAndFramesArePaintedOverTheControl)
{
    const COLORREF frameColor = RGB(0, 0, 255);
    // The expected tint is the control's color blended halfway (128) with the frame color set as
    // the focused line color.
    const COLORREF tinted = CMsImg32::AlphaBlend(kControlColor, frameColor, 128);
    struct Case
    {
        const char* name;
        CRect control;  // in the grid, whose row 3 spans y 20 to 40
        bool frames;
    } cases[] = {
        {"as high as the row", CRect(10, 20, 110, 40), true},
        {"lower than the row", CRect(10, 22, 110, 38), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGrid grid;
        // WS_CLIPCHILDREN keeps the grid's own painting from covering the child control, so the
        // pixels read below are the control's.
        ASSERT_TRUE(grid.Create(_T("Grid"), NULL, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 300, 200), Host(),
                                1));
        grid.GetAppearance().SetFocusedLineColor(CColorBlend(frameColor, 128));
        CWnd* control = MakeControl(c.control, &grid);
        CEmbeddedControlAdapter adapter(control, CEmbeddedControlParams());

        // Before any cell paint, the control shows its own color at (5, 5).
        control->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_TRUE(OstrelTest::PixelIs(OstrelTest::PixelImage::FromWindow(control->m_hWnd), 5, 5, kControlColor))
            << "nothing is laid over before the cell was painted";

        // Row 3 spans y 20 to 40 and is also the focused row of the scrollable context, so asking
        // for the focused-row tint and the focus frame applies to this cell.
        CCellPaint paint;
        paint.row = CRect(0, 20, 300, 40);
        paint.cell = CRect(10, 20, 110, 40);
        paint.line = 3;
        paint.focusedContext = ScrollableContext;
        paint.focusedRow = 3;
        EXPECT_TRUE(PaintOverControl(adapter, grid, NULL, paint, PaintFocusedRow | PaintFocusFrame));

        control->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        const OstrelTest::PixelImage image = OstrelTest::PixelImage::FromWindow(control->m_hWnd);
        // The pixel at the middle of the control must carry the tint, within 1 per channel.
        EXPECT_TRUE(OstrelTest::PixelIs(image, 50, image.GetHeight() / 2, tinted, 1));
        // The frame color appears somewhere in the control only when it spans the full row height.
        EXPECT_EQ(c.frames, !image.BoundsOf(frameColor).IsRectEmpty());
        // The grid is local to the loop, so its window is destroyed before the next case creates
        // another one.
        grid.DestroyWindow();
    }
}
