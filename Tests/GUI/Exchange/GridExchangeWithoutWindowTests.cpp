// The grid's exchange side without a window: it works on a row model, its selection and focus and the
// rows' geometry, asks the rest of the grid through its host and leaves the work to its handlers; the
// host and the handlers write each call into the rows' log. A paste without arguments takes its place
// from the focused row and the settings; a drag of the selected rows is announced before the handler
// runs it and goes on with the rows the announcement's handler left; a drop stops the automatic scroll
// and is announced around the handler's drop; the drop marker stands only where the handler can drop
// and answers an effect; the automatic scroll runs from a drag's entry to its drop, through a leave.
#include "Exchange/GridExchange.h"
#include "GUI/Rows/RecordingGeometry.h"
#include "GUI/Rows/RowTestSupport.h"
#include "Poisoned.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/CopyPaste.h>
#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/DragSource.h>
#include <Ostrel/GUI/DropTarget.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/PasteTarget.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace RowsTesting;
using namespace Ostrel::GUI;
using Lines = std::vector<std::string>;
using Ostrel::Common::StlString;
using RowNames = std::function<std::string(const std::vector<CGridItem*>&)>;

std::string PositionText(const CDropPosition& position)
{
    const ContextType context = position.GetDropContext();
    if (context == NoContext)
        return "nowhere";
    return std::string(context == FixedContext ? "fixed " : "scrollable ") + std::to_string(position.GetDropIndex()) +
           (position.GetDropAfter() ? " after" : " before") + " parent " + std::to_string(position.GetDropParentIndex());
}

// The columns of a drag source's header, when it has one.
std::string HeaderText(const CHeader* header)
{
    return header != nullptr ? " header " + std::to_string(header->GetColumnCount()) : std::string();
}

// Records where the grid asks it to paste, with the pseudo handles by name.
class RecordingCopyPaste final : public ICopyPaste
{
public:
    explicit RecordingCopyPaste(std::function<std::string(CGridItem*)> name) : m_name(std::move(name)) {}

    bool AutoDelete() const override { return false; }
    bool Copy(CGrid&) override { return false; }
    bool Cut(CGrid&) override { return false; }
    bool Paste(CPasteTarget& target) override
    {
        pasted.push_back(m_name(target.GetPasteParent()) + ", " + m_name(target.GetPastePosition()));
        return true;
    }

    Lines pasted;   // "parent, position"

private:
    std::function<std::string(CGridItem*)> m_name;
};

// A drag-and-drop handler that writes each call to the log as "handler ...": the rows a drag carries,
// where a target lies; it answers as the test says.
class RecordingDragDrop final : public IDragDrop
{
public:
    RecordingDragDrop(Lines& log, RowNames names) : m_log(log), m_names(std::move(names)) {}

    bool AutoDelete() const override { return false; }
    DWORD DoDrag(CDragSource& source) override
    {
        m_log.push_back("handler drag " + m_names(source.GetItems()) + HeaderText(source.GetHeader()));
        if (onDrag)
            onDrag();
        return dragEffect;
    }
    DWORD OnDragEnter(const CDropTarget& target) override
    {
        m_log.push_back("handler enter " + PositionText(target.GetDropPosition()));
        return answer;
    }
    DWORD OnDragOver(const CDropTarget& target) override
    {
        m_log.push_back("handler over " + PositionText(target.GetDropPosition()));
        return answer;
    }
    BOOL OnDrop(const CDropTarget& target, DWORD effect) override
    {
        m_log.push_back("handler drop " + PositionText(target.GetDropPosition()) + " effect " + std::to_string(effect));
        dropTarget = &target;
        if (onDrop)
            onDrop();
        return dropResult;
    }
    void OnDragLeave(const CGrid&) override { m_log.push_back("handler leave"); }
    bool CanDrop(const CDropTarget&) const override { return canDrop; }

    DWORD dragEffect = DROPEFFECT_MOVE;
    DWORD answer = DROPEFFECT_MOVE;
    // Run inside the drag (where the modal drag loop would drop), and by the drop.
    std::function<void()> onDrag;
    std::function<void()> onDrop;
    BOOL dropResult = TRUE;
    bool canDrop = true;
    const CDropTarget* dropTarget = nullptr;   // of the last drop

private:
    Lines& m_log;
    RowNames m_names;
};

// The grid as the exchange side sees it: the rows, their selection and geometry are the test's; its
// calls are written to the log as "host ...", a notice with the rows of its drag source and its effect
// before the test's handler of it runs.
class RecordingExchangeHost final : public IExchangeHost, public IGridView
{
public:
    RecordingExchangeHost(CGrid& grid, CRowModel& rows, CRowSelection& selection, IGridGeometry& geometry, Lines& log,
                          RowNames names)
        : m_grid(grid), m_rows(rows), m_selection(selection), m_geometry(geometry), m_log(log), m_names(std::move(names))
    {
    }

    CGrid& GetGrid() override { return m_grid; }
    bool HasWindow() override { return false; }
    CHeader* GetHeader() override { return m_grid.GetHeader(); }
    int GetHeaderStripHeight() override { throw std::logic_error("the exchange side places no header"); }
    ICustomDraw& GetCustomDraw() override { throw std::logic_error("the exchange side asks the paint pass"); }
    IGridGeometry& Geometry() override { return m_geometry; }
    CRowModel& Rows() override { return m_rows; }
    CRowSelection& Selection() override { return m_selection; }
    CFont* GetGridFont() override { return nullptr; }

    COleDropTarget& GetDropTarget() override { return m_dropTarget; }
    void PaintLine(int row, CGridItem*, const CRect&, CDC&, ContextType, unsigned int, const CHeader*) override
    {
        m_log.push_back("host paint line " + std::to_string(row));
    }
    void InvalidateRow(ContextType, int row) override { m_log.push_back("host repaint row " + std::to_string(row)); }
    void StartAutoScroll() override { m_log.push_back("host start auto scroll"); }
    void StopAutoScroll() override { m_log.push_back("host stop auto scroll"); }
    void NotifyDragDrop(GridNotification code, CDragSource* source, CDropTarget* target, DWORD effect) override
    {
        std::string line = "host notice ";
        switch (code) {
        case NotifyDragStarted: line += "drag started"; break;
        case NotifyDragFinished: line += "drag finished"; break;
        case NotifyBeforeDrop: line += "before drop"; break;
        case NotifyAfterDrop: line += "after drop"; break;
        default: line += std::to_string(code); break;
        }
        if (source != nullptr)
            line += " of " + m_names(source->GetItems()) + HeaderText(source->GetHeader());
        if (target != nullptr)
            line += " at " + PositionText(target->GetDropPosition());
        m_log.push_back(line + " effect " + std::to_string(effect));
        targets.push_back(target);
        if (onNotice)
            onNotice(code);
    }

    std::function<void(GridNotification)> onNotice;
    std::vector<const CDropTarget*> targets;   // of each notice

private:
    CGrid& m_grid;
    CRowModel& m_rows;
    CRowSelection& m_selection;
    IGridGeometry& m_geometry;
    COleDropTarget m_dropTarget;   // registered with no window
    Lines& m_log;
    RowNames m_names;
};

// The scrollable rows a, b (with its child b1, expanded) and c, and the fixed row f.
class GridExchangeWithoutWindow : public RowsTest
{
protected:
    GridExchangeWithoutWindow()
    {
        Add("f", FixedRootHandle);
        Add("a");
        CGridItem* b = Add("b");
        Add("b1", b);
        m_model.Expand(b, false);
        Add("c");
        m_host.firstVisibleRow = 0;
        m_exchange.SetCopyPaste(&m_copyPaste);
        m_exchange.SetDragDrop(&m_dragDrop);
        m_host.Clear();
    }

    ~GridExchangeWithoutWindow() override { m_exchangeHost.onNotice = nullptr; }

    // The calls of the exchange side, its host and its handlers.
    Lines Calls() const { return m_host.Lines("host|handler"); }
    std::string Name(CGridItem* row) const
    {
        if (row == ScrollableRootHandle)
            return "scrollable top";
        if (row == FixedRootHandle)
            return "fixed top";
        return NameOf(row);
    }
    // A point in the lower half of the row's band, where a drop lands after it.
    CPoint LowerHalf(const char* row)
    {
        const CRect band = m_geometry.GetLineVisibleRect(Row(row));
        EXPECT_FALSE(band.IsRectEmpty()) << row;
        return CPoint(band.CenterPoint().x, band.bottom - 2);
    }

    // A drag of a and c (made anew, a first), which drops on this grid after b while it runs; act runs
    // in the handler of the notice with the code, or in the handler's drop for -1. Answers the calls.
    Lines DragDroppingAfterB(int code, const std::function<void()>& act)
    {
        if (CGridItem* row = Row("a"))
            m_model.Delete(row);
        m_model.Delete(Row("c"));
        Add("a", ScrollableRootHandle, FirstPositionHandle);
        Add("c");
        m_selection.ClearSelection();
        for (const char* name : {"a", "c"})
            EXPECT_TRUE(m_selection.SelectItem(Row(name), true));
        m_exchange.AllowDragAndDrop(true);
        const CPoint point = LowerHalf("b");
        m_exchangeHost.onNotice = [&](GridNotification notice) {
            if (static_cast<int>(notice) == code)
                act();
        };
        m_dragDrop.onDrop = code < 0 ? act : nullptr;
        m_dragDrop.onDrag = [&] { m_exchange.Drop(nullptr, nullptr, DROPEFFECT_MOVE, point); };
        m_host.Clear();
        EXPECT_EQ(DROPEFFECT_MOVE, m_exchange.DragRows(ScrollableContext));
        m_exchangeHost.onNotice = nullptr;
        m_dragDrop.onDrag = nullptr;
        m_dragDrop.onDrop = nullptr;
        return Calls();
    }

    CGrid m_grid;   // without a window: the handlers are handed it
    CRecordingGeometry m_geometry{m_host};
    RecordingExchangeHost m_exchangeHost{m_grid, m_model, m_selection, m_geometry, m_host.lines,
                                         [this](const std::vector<CGridItem*>& rows) { return Names(rows); }};
    RecordingCopyPaste m_copyPaste{[this](CGridItem* row) { return Name(row); }};
    RecordingDragDrop m_dragDrop{m_host.lines, [this](const std::vector<CGridItem*>& rows) { return Names(rows); }};
    CGridExchange m_exchange{m_exchangeHost, m_exchangeHost};
};

// The focused row and the paste type name the parent and the position; a top-level row's sibling goes
// under its context's pseudo root. Without a focused row the settings' paste when nothing has the
// focus applies. A paste the settings do not allow does not reach the handler.
TEST_F(GridExchangeWithoutWindow, ThePasteWithoutArgumentsTakesItsPlaceFromTheFocusAndTheSettings)
{
    using Settings = CCopyPasteSettings;
    struct Case
    {
        const char* name;
        const char* focused;   // nullptr: no focus
        std::function<void(Settings&)> settings;
        const char* pasted;    // "parent, position"; nullptr: refused
    };
    const Case cases[] = {
        {"no focus", nullptr, [](Settings&) {}, "scrollable top, last"},
        {"no focus, to the start of the fixed rows", nullptr,
         [](Settings& s) {
             s.EnablePasteWhenNoFocusToEnd(false);
             s.EnablePasteToScrollableContext(false);
         },
         "fixed top, first"},
        {"no focus, no paste then", nullptr, [](Settings& s) { s.EnablePasteWhenNoFocus(false); }, nullptr},
        {"a first child", "b1", [](Settings& s) { s.SetPasteType(Settings::PasteFirstChild); }, "b1, first"},
        {"a last child", "b1", [](Settings& s) { s.SetPasteType(Settings::PasteLastChild); }, "b1, last"},
        {"a sibling", "b1", [](Settings& s) { s.SetPasteType(Settings::PasteSibling); }, "b, b1"},
        {"a top-level row's sibling", "c", [](Settings& s) { s.SetPasteType(Settings::PasteSibling); },
         "scrollable top, c"},
        {"a fixed row's sibling", "f", [](Settings& s) { s.SetPasteType(Settings::PasteSibling); }, "fixed top, f"},
        {"at the root level", "b1", [](Settings& s) { s.SetPasteType(Settings::PasteRootLevel); },
         "scrollable top, b1"},
        {"to a context not allowed", "f", [](Settings& s) { s.EnablePasteToFixedContext(false); }, nullptr},
        {"to no context at all", "b1",
         [](Settings& s) {
             s.EnablePasteToFixedContext(false);
             s.EnablePasteToScrollableContext(false);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        c.settings(settings);
        m_exchange.SetCopyPasteSettings(settings);
        if (c.focused != nullptr)
            ASSERT_TRUE(m_selection.MoveFocus(m_model.GetRow(Row(c.focused)), m_model.GetContextType(Row(c.focused)), false));
        else
            ASSERT_TRUE(m_selection.MoveFocus(-1, NoContext, false));
        m_copyPaste.pasted.clear();
        EXPECT_EQ(c.pasted != nullptr, m_exchange.PasteAtFocus());
        EXPECT_EQ(c.pasted != nullptr ? Lines({c.pasted}) : Lines(), m_copyPaste.pasted);
    }
    m_exchange.SetCopyPasteSettings(CCopyPasteSettings());
    m_exchange.AllowCopyPaste(false);
    m_copyPaste.pasted.clear();
    EXPECT_FALSE(m_exchange.PasteAtFocus()) << "copy and paste not allowed";
    EXPECT_TRUE(m_exchange.Paste(ScrollableRootHandle, LastPositionHandle)) << "a paste with arguments is not gated";
    EXPECT_EQ(Lines({"scrollable top, last"}), m_copyPaste.pasted);
}

// The parent hears of the drag before the handler runs it and of its end after, with the handler's
// effect. A handler of the first notice may delete dragged rows: the drag goes on with the rows still
// there, and without any it does not run at all.
TEST_F(GridExchangeWithoutWindow, ADragIsAnnouncedAroundTheHandlersDragWithTheRowsStillThere)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> deleted;   // by the handler of the drag's start
        DWORD effect;
        Lines calls;
    };
    const Case cases[] = {
        {"nothing deleted", {}, DROPEFFECT_MOVE,
         {"host notice drag started of a c effect 0", "handler drag a c", "host notice drag finished of a c effect 2"}},
        {"a deleted", {"a"}, DROPEFFECT_MOVE,
         {"host notice drag started of a c effect 0", "handler drag c", "host notice drag finished of c effect 2"}},
        {"every dragged row deleted", {"a", "c"}, DROPEFFECT_NONE,
         {"host notice drag started of a c effect 0", "host notice drag finished of  effect 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // a and c anew, in this order, after b.
        for (const char* name : {"a", "c"})
            if (CGridItem* row = Row(name))
                m_model.Delete(row);
        Add("a");
        Add("c");
        m_selection.ClearSelection();
        for (const char* name : {"a", "c"})
            ASSERT_TRUE(m_selection.SelectItem(Row(name), true));
        m_exchangeHost.onNotice = [&](GridNotification code) {
            if (code != NotifyDragStarted)
                return;
            for (const char* name : c.deleted) {
                ASSERT_TRUE(m_model.Delete(Row(name)));
            }
        };
        m_host.Clear();
        EXPECT_EQ(c.effect, m_exchange.DragRows(ScrollableContext));
        EXPECT_EQ(c.calls, Calls());
        m_exchangeHost.onNotice = nullptr;
        EXPECT_ROWS_CONSISTENT();
    }
}

// A drag takes the children the filter shows along with the selected rows. The filter is the host's
// code, which may delete rows when asked: the drag carries the rows still there.
TEST_F(GridExchangeWithoutWindow, ADragCarriesTheRowsTheFiltersCodeLeft)
{
    struct Case
    {
        const char* victim;   // deleted when the filter is asked about b1
        const char* dragged;
    };
    const Case cases[] = {
        {"c", "b b1"},   // a selected row still to come
        {"b1", "b c"},   // the child asked about
        {"b", "c"},      // the selected row it belongs to
    };
    m_exchange.GetDragDropSettings().EnableDragFilteredChildren(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.victim);
        m_model.DeleteAll(ScrollableContext);
        Add("a");
        Add("b1", Add("b"));
        m_model.Expand(Row("b"), false);
        Add("c");
        for (const char* name : {"b", "c"})
            ASSERT_TRUE(m_selection.SelectItem(Row(name), true));
        bool asked = false;
        m_host.filter = [&](CGridItem* item) {
            if (!asked && NameOf(item) == "b1") {
                asked = true;
                EXPECT_TRUE(m_model.Delete(Row(c.victim)));
            }
            return false;
        };
        m_host.Clear();
        EXPECT_EQ(DROPEFFECT_MOVE, m_exchange.DragRows(ScrollableContext));
        m_host.filter = nullptr;
        EXPECT_TRUE(asked);
        const std::string dragged = c.dragged;
        EXPECT_EQ(Lines({"host notice drag started of " + dragged + " effect 0", "handler drag " + dragged,
                         "host notice drag finished of " + dragged + " effect 2"}),
                  Calls());
        EXPECT_ROWS_CONSISTENT();
    }
}

// A drop inside a drag of this grid's rows names the drag's source in its notices, with the dragged
// rows still there: a handler of the drop's first notice, or the handler's drop itself, may delete
// some of them, and the drag's end names those left too.
TEST_F(GridExchangeWithoutWindow, TheNoticesOfADropDuringADragNameTheDraggedRowsStillThere)
{
    struct Case
    {
        const char* name;
        int code;   // the notice whose handler deletes a; -1: the handler's drop deletes it
        Lines calls;
    };
    // The drop lands after b, which moves up a row once a goes before the handler's drop.
    const Case cases[] = {
        {"a deleted before the drop", NotifyBeforeDrop,
         {"host notice drag started of a c effect 0", "handler drag a c", "host stop auto scroll",
          "host notice before drop of a c at scrollable 1 after parent -1 effect 2",
          "handler drop scrollable 0 after parent -1 effect 2",
          "host notice after drop of c at scrollable 0 after parent -1 effect 2",
          "host notice drag finished of c effect 2"}},
        {"a deleted by the handler's drop", -1,
         {"host notice drag started of a c effect 0", "handler drag a c", "host stop auto scroll",
          "host notice before drop of a c at scrollable 1 after parent -1 effect 2",
          "handler drop scrollable 1 after parent -1 effect 2",
          "host notice after drop of c at scrollable 1 after parent -1 effect 2",
          "host notice drag finished of c effect 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.calls, DragDroppingAfterB(c.code, [this] { ASSERT_TRUE(m_model.Delete(Row("a"))); }));
        EXPECT_ROWS_CONSISTENT();
    }
}

// The drag's source shows the header the grid has when the parent or the handler is told: a handler
// of a notice may replace the header, or take it away, and delete the one it had.
TEST_F(GridExchangeWithoutWindow, TheSourceOfADragShowsTheHeaderTheGridHasNow)
{
    using PoisonedHeader = OstrelTest::CPoisoned<CHeader>;
    const auto header = [](CHeader* made, int columns) {
        for (long fid = 1; fid <= columns; ++fid)
            made->Add(new CColumn(fid, StlString(_T("column")), 60, CColumn::AlignLeft, false, -1, -1, nullptr,
                                  nullptr, nullptr, StlString()));
        return made;
    };
    struct Case
    {
        const char* name;
        GridNotification code;   // the notice whose handler changes the header
        int columns;             // of the header it sets; 0: none
        Lines calls;
    };
    const Case cases[] = {
        {"replaced as the drag starts", NotifyDragStarted, 3,
         {"host notice drag started of a c header 2 effect 0", "handler drag a c header 3", "host stop auto scroll",
          "host notice before drop of a c header 3 at scrollable 1 after parent -1 effect 2",
          "handler drop scrollable 1 after parent -1 effect 2",
          "host notice after drop of a c header 3 at scrollable 1 after parent -1 effect 2",
          "host notice drag finished of a c header 3 effect 2"}},
        {"taken away before the drop", NotifyBeforeDrop, 0,
         {"host notice drag started of a c header 2 effect 0", "handler drag a c header 2", "host stop auto scroll",
          "host notice before drop of a c header 2 at scrollable 1 after parent -1 effect 2",
          "handler drop scrollable 1 after parent -1 effect 2",
          "host notice after drop of a c at scrollable 1 after parent -1 effect 2",
          "host notice drag finished of a c effect 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_grid.SetHeader(header(new PoisonedHeader(false), 2));
        EXPECT_EQ(c.calls, DragDroppingAfterB(c.code, [&] {
                      delete m_grid.SetHeader(c.columns > 0 ? header(new CHeader(false), c.columns) : nullptr);
                  }));
        delete m_grid.SetHeader(nullptr);
    }
    PoisonedHeader::FreePoisoned();
}

// The drop first stops the automatic scroll; the parent hears of it before and after the handler's
// drop, both times with the handler's target, and afterwards with no effect when the handler refused
// it. Without drag and drop allowed, or outside the rows' areas, the window's default drop target
// answers and nobody hears of a drop.
TEST_F(GridExchangeWithoutWindow, ADropStopsTheAutomaticScrollAndIsAnnouncedAroundTheHandlersDrop)
{
    struct Case
    {
        const char* name;
        bool allowed;
        bool onRows;
        BOOL handlerResult;
        BOOL result;
        Lines calls;
    };
    const Case cases[] = {
        {"taken", true, true, TRUE, TRUE,
         {"host stop auto scroll", "host notice before drop at scrollable 1 after parent -1 effect 2",
          "handler drop scrollable 1 after parent -1 effect 2",
          "host notice after drop at scrollable 1 after parent -1 effect 2"}},
        {"refused", true, true, FALSE, FALSE,
         {"host stop auto scroll", "host notice before drop at scrollable 1 after parent -1 effect 2",
          "handler drop scrollable 1 after parent -1 effect 2",
          "host notice after drop at scrollable 1 after parent -1 effect 0"}},
        {"drag and drop not allowed", false, true, TRUE, FALSE, {"host stop auto scroll"}},
        {"beside the rows", true, false, TRUE, FALSE, {"host stop auto scroll"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_exchange.AllowDragAndDrop(c.allowed);
        m_dragDrop.dropResult = c.handlerResult;
        m_dragDrop.dropTarget = nullptr;
        m_exchangeHost.targets.clear();
        m_host.Clear();
        const CPoint point = c.onRows ? LowerHalf("b") : CPoint(-10, -10);
        EXPECT_EQ(c.result, m_exchange.Drop(nullptr, nullptr, DROPEFFECT_MOVE, point));
        EXPECT_EQ(c.calls, Calls());
        for (const CDropTarget* target : m_exchangeHost.targets)
            EXPECT_EQ(m_dragDrop.dropTarget, target) << "the handler's own target";
        EXPECT_EQ("nowhere", PositionText(m_exchange.GetDropPosition())) << "no marker after a drop";
        EXPECT_FALSE(m_exchange.IsDragOver());
    }
}

// The drop lands by the rows its position named when the parent heard of it: a handler of that notice
// that deletes or adds a row above moves the position with the rows, and one that deletes the drop
// row leaves nowhere to drop.
TEST_F(GridExchangeWithoutWindow, ADropLandsByTheRowsItsPositionNamedWhenTheParentHeardOfIt)
{
    struct Case
    {
        const char* name;
        std::function<void()> act;   // at the notice before the drop
        BOOL result;
        Lines calls;
    };
    const Case cases[] = {
        {"a row above deleted", [this] { m_model.Delete(Row("a")); }, TRUE,
         {"host stop auto scroll", "host notice before drop at scrollable 1 after parent -1 effect 2",
          "handler drop scrollable 0 after parent -1 effect 2",
          "host notice after drop at scrollable 0 after parent -1 effect 2"}},
        {"a row added above", [this] { Add("n", ScrollableRootHandle, FirstPositionHandle); }, TRUE,
         {"host stop auto scroll", "host notice before drop at scrollable 1 after parent -1 effect 2",
          "handler drop scrollable 2 after parent -1 effect 2",
          "host notice after drop at scrollable 2 after parent -1 effect 2"}},
        {"the drop row deleted", [this] { m_model.Delete(Row("b")); }, FALSE,
         {"host stop auto scroll", "host notice before drop at scrollable 1 after parent -1 effect 2",
          "host notice after drop at scrollable 1 after parent -1 effect 0"}},
    };
    m_exchange.AllowDragAndDrop(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_model.DeleteAll(ScrollableContext);
        Add("a");
        Add("b1", Add("b"));
        m_model.Expand(Row("b"), false);
        Add("c");
        const CPoint point = LowerHalf("b");
        m_exchangeHost.onNotice = [&](GridNotification code) {
            if (code == NotifyBeforeDrop)
                c.act();
        };
        m_dragDrop.dropTarget = nullptr;
        m_exchangeHost.targets.clear();
        m_host.Clear();
        EXPECT_EQ(c.result, m_exchange.Drop(nullptr, nullptr, DROPEFFECT_MOVE, point));
        EXPECT_EQ(c.calls, Calls());
        if (m_dragDrop.dropTarget != nullptr) {
            EXPECT_EQ(m_dragDrop.dropTarget, m_exchangeHost.targets.back()) << "the handler's own target, after";
        }
        m_exchangeHost.onNotice = nullptr;
        EXPECT_ROWS_CONSISTENT();
    }
}

// Over the rows, the marker stands where the drop would land only while the handler can drop there
// and answers an effect.
TEST_F(GridExchangeWithoutWindow, TheMarkerStandsOnlyWhereTheHandlerCanDropAndAnswersAnEffect)
{
    struct Case
    {
        bool canDrop;
        DWORD answer;
        const char* marker;
    };
    const Case cases[] = {
        {true, DROPEFFECT_MOVE, "scrollable 1 after parent -1"},
        {true, DROPEFFECT_COPY, "scrollable 1 after parent -1"},
        {false, DROPEFFECT_MOVE, "nowhere"},
        {true, DROPEFFECT_NONE, "nowhere"},
    };
    m_exchange.AllowDragAndDrop(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.canDrop) + " " + std::to_string(c.answer));
        m_dragDrop.canDrop = c.canDrop;
        m_dragDrop.answer = c.answer;
        m_host.Clear();
        EXPECT_EQ(c.answer, m_exchange.DragOver(nullptr, nullptr, 0, LowerHalf("b")));
        EXPECT_EQ(Lines({"handler over scrollable 1 after parent -1"}), Calls());
        EXPECT_EQ(c.marker, PositionText(m_exchange.GetDropPosition()));
        m_exchange.DragLeave(nullptr);
    }
}

// A drag's entry starts the automatic scroll; a drag that leaves the window keeps it running (the
// rows scroll while the cursor is held beyond them), and only the drop stops it. The leave takes the
// marker away.
TEST_F(GridExchangeWithoutWindow, TheAutomaticScrollRunsFromADragsEntryThroughItsLeaveToItsDrop)
{
    m_exchange.AllowDragAndDrop(true);
    EXPECT_EQ(DROPEFFECT_MOVE, m_exchange.DragEnter(nullptr, nullptr, 0, LowerHalf("a")));
    EXPECT_EQ(Lines({"host start auto scroll", "handler enter scrollable 0 after parent -1"}), Calls());
    EXPECT_TRUE(m_exchange.IsDragOver());
    m_host.Clear();
    m_exchange.DragOver(nullptr, nullptr, 0, LowerHalf("b"));
    EXPECT_EQ("scrollable 1 after parent -1", PositionText(m_exchange.GetDropPosition()));
    m_exchange.DragLeave(nullptr);
    EXPECT_EQ(Lines({"handler over scrollable 1 after parent -1", "handler leave"}), Calls())
        << "the scroll is not stopped";
    EXPECT_EQ("nowhere", PositionText(m_exchange.GetDropPosition()));

    m_host.Clear();
    m_exchange.Drop(nullptr, nullptr, DROPEFFECT_MOVE, CPoint(-10, -10));
    EXPECT_EQ(Lines({"host stop auto scroll"}), Calls());
    EXPECT_FALSE(m_exchange.IsDragOver());
}

}  // namespace
