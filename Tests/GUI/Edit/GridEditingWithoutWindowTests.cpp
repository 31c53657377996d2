// Editing in place without a window: the editing component over a row model asks the rest of the grid
// through its host and every decision about the cell of its editing protocol; the host and the
// protocol write each call into the rows' log. A start asks the protocol before the column is scrolled
// into view and announces the edit last; a stop is announced while no edit runs any more, before the
// protocol ends it and navigates; a control's message asks the protocol and posts a stop that ends
// only the edit it was posted for; a row or a column that goes, and another protocol, end the edit
// first with nothing written back.
#include "Edit/GridEditing.h"
#include "GUI/Rows/RecordingGeometry.h"
#include "GUI/Rows/RowTestSupport.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/Header.h>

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
using RowName = std::function<std::string(CGridItem*)>;

std::string Cell(const RowName& name, CGridItem* row, const CColumn* column)
{
    return name(row) + " " + (column != nullptr ? std::to_string(column->GetFid()) : std::string("-"));
}

// An editing protocol that writes each call with its cell (and the stop's reason) to the log as
// "<name> ...", makes no control, and answers as the test says. It checks that each call names the
// grid it was made for.
class RecordingProtocol final : public IEditInPlace
{
public:
    RecordingProtocol(const char* name, const CGrid& grid, Lines& log, RowName rowName)
        : m_name(name), m_grid(grid), m_log(log), m_rowName(std::move(rowName))
    {
    }

    bool AutoDelete() const override { return false; }
    bool CanBeginEdit(const CEditInPlaceContext& context, StartReason) const override
    {
        Write("can begin", context);
        return canBegin;
    }
    bool AttachControl(CEditInPlaceContext& context, StartReason, const Ostrel::Common::CFormat*) override
    {
        Write("attach", context);
        return attach;
    }
    bool CanStopEdit(const CEditInPlaceContext& context, StopReason reason) const override
    {
        Write("can stop", context, reason);
        return canStop;
    }
    void OnBeginEdit(const CEditInPlaceContext& context, CWnd*) override { Write("begin", context); }
    void OnEndEdit(CEditInPlaceContext& context, StopReason reason, CWnd*, const Ostrel::Common::CFormat*) override
    {
        Write("end", context, reason);
    }
    bool Navigate(CEditInPlaceContext& context, StopReason reason) override
    {
        Write("navigate", context, reason);
        return false;
    }
    unsigned int PrePaintCell(CGridCell&, const CPaintContext&, unsigned int flags) override { return flags; }
    void PostPaintCell(CGridCell&, const CPaintContext&, unsigned int) override {}

    bool canBegin = true;
    bool attach = true;   // as when the value editor made and attached its control
    bool canStop = true;

private:
    void Write(const char* what, const CEditInPlaceContext& context, int reason = -1) const
    {
        std::string line = m_name + " " + what + " " + Cell(m_rowName, context.GetItem(), context.GetColumn());
        if (reason >= 0)
            line += " reason " + std::to_string(reason);
        if (&context.GetGrid() != &m_grid)
            line += " of another grid";
        m_log.push_back(line);
    }

    std::string m_name;
    const CGrid& m_grid;
    Lines& m_log;
    RowName m_rowName;
};

// A stop the host was asked to post to the grid's window.
struct PostedStop
{
    CGridItem* row;
    const CColumn* column;
    IEditInPlace::StopReason reason;
    unsigned long serial;
};

// The grid as editing sees it: the rows, the header and the geometry are the test's; each call is
// written to the log as "host ...", a notice before the test's handler of it runs.
class RecordingEditingHost final : public IEditingHost, public IGridView
{
public:
    RecordingEditingHost(CGrid& grid, CRowModel& rows, CHeader& header, IGridGeometry& geometry, Lines& log,
                         RowName rowName)
        : m_grid(grid), m_rows(rows), m_header(header), m_geometry(geometry), m_log(log), m_rowName(std::move(rowName))
    {
    }

    bool EnterStep() override
    {
        m_log.push_back("host step");
        return true;
    }
    void LeaveStep() override { m_log.push_back("host step ends"); }
    CGrid& GetGrid() override { return m_grid; }
    bool HasWindow() override { return false; }
    CHeader* GetHeader() override { return &m_header; }
    int GetHeaderStripHeight() override { throw std::logic_error("editing places no header"); }
    ICustomDraw& GetCustomDraw() override { throw std::logic_error("editing draws nothing"); }
    IGridGeometry& Geometry() override { return m_geometry; }
    CRowModel& Rows() override { return m_rows; }
    CRowSelection& Selection() override { throw std::logic_error("editing selects nothing"); }
    CFont* GetGridFont() override { throw std::logic_error("editing draws nothing"); }
    void EnsureRowVisible(CGridItem* item) override
    {
        m_log.push_back("host scroll to row " + m_rowName(item));
        if (onRowScroll)
            onRowScroll();
    }
    void EnsureColumnVisible(long fid) override { m_log.push_back("host scroll to column " + std::to_string(fid)); }
    void PlaceRowControls(CGridItem* item) override { m_log.push_back("host place " + m_rowName(item)); }
    void InvalidateRowOrCell(CGridItem* item, long fid) override
    {
        m_log.push_back("host repaint " + m_rowName(item) + " " + std::to_string(fid));
    }
    void RepaintAll() override { m_log.push_back("host repaint all"); }
    void PostStop(CGridItem* row, const CColumn* column, IEditInPlace::StopReason reason,
                  unsigned long serial) override
    {
        m_log.push_back("host post stop " + Cell(m_rowName, row, column) + " reason " + std::to_string(reason));
        posted.push_back(PostedStop{row, column, reason, serial});
    }
    void NotifyEdit(GridNotification code, CGridItem* item, const CColumn* column, CEmbeddedControlAdapter*,
                    IEditInPlace::StartReason, IEditInPlace::StopReason stop) override
    {
        if (code == NotifyEditStarted)
            m_log.push_back("host notice started " + Cell(m_rowName, item, column));
        else
            m_log.push_back("host notice stopped " + Cell(m_rowName, item, column) + " reason " + std::to_string(stop));
        if (onNotice)
            onNotice(code);
    }

    std::vector<PostedStop> posted;
    std::function<void(GridNotification)> onNotice;
    // The host's code that a scroll of the rows runs (the rows' paint, the controls moved).
    std::function<void()> onRowScroll;

private:
    CGrid& m_grid;
    CRowModel& m_rows;
    CHeader& m_header;
    IGridGeometry& m_geometry;
    Lines& m_log;
    RowName m_rowName;
};

// The scrollable rows a, b, p with its child q (expanded), h with its child hc (collapsed: not shown),
// under a header of the name (1) and the key (2); the editing protocol is the recording one.
class GridEditingWithoutWindow : public RowsTest
{
protected:
    GridEditingWithoutWindow()
    {
        for (long fid : {kName, kKey})
            m_header.Add(new CColumn(fid, _T("c"), 60, CColumn::AlignLeft, true, -1, -1, nullptr, nullptr, nullptr,
                                     Ostrel::Common::StlString()));
        Add("a");
        Add("b");
        CGridItem* p = Add("p");
        Add("q", p);
        m_model.Expand(p, false);
        Add("hc", Add("h"));
        m_host.firstVisibleRow = 0;
        m_editing.SetEditInPlace(&m_protocol);
        m_host.Clear();
    }

    ~GridEditingWithoutWindow() override
    {
        m_editingHost.onNotice = nullptr;
        m_editing.StopEditInPlace(static_cast<IEditInPlace::StopReason>(0));
    }

    // The calls of editing, its host and its protocol.
    Lines Calls() const { return m_host.Lines("host|protocol|other"); }
    // An edit of the row's name cell, begun by a click; the log starts after it.
    void Begin(const char* row)
    {
        ASSERT_TRUE(m_editing.StartEditInPlace(Row(row), kName, IEditInPlace::StartOnClick)) << row;
        m_host.Clear();
    }
    bool Stop(IEditInPlace::StopReason reason) { return m_editing.StopEditInPlace(reason); }

    CGrid m_grid;   // without a window: the protocol's contexts name it
    CHeader m_header{false};
    CRecordingGeometry m_geometry{m_host};
    RecordingEditingHost m_editingHost{m_grid, m_model, m_header, m_geometry, m_host.lines,
                                       [this](CGridItem* item) { return NameOf(item); }};
    RecordingProtocol m_protocol{"protocol", m_grid, m_host.lines, [this](CGridItem* item) { return NameOf(item); }};
    CGridEditing m_editing{m_editingHost, m_editingHost};
};

// The protocol may refuse before anything moves; once it agrees the column is scrolled into view for
// the control it then makes, and only an edit that has its control begins and is announced.
TEST_F(GridEditingWithoutWindow, AStartAsksTheProtocolBeforeTheColumnScrollsAndAnnouncesTheEditLast)
{
    struct Case
    {
        const char* name;
        bool canBegin;
        bool attach;
        bool started;
        Lines calls;
    };
    const Case cases[] = {
        {"begun", true, true, true,
         {"protocol can begin b 1", "host scroll to column 1", "protocol attach b 1", "protocol begin b 1",
          "host notice started b 1"}},
        {"refused by the protocol", false, true, false, {"protocol can begin b 1"}},
        {"no control made", true, false, false,
         {"protocol can begin b 1", "host scroll to column 1", "protocol attach b 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_protocol.canBegin = c.canBegin;
        m_protocol.attach = c.attach;
        m_host.Clear();
        EXPECT_EQ(c.started, m_editing.StartEditInPlace(Row("b"), kName, IEditInPlace::StartOnClick));
        EXPECT_EQ(c.calls, Calls());
        m_host.Clear();
        Stop(IEditInPlace::StopOnEscape);
        EXPECT_EQ(c.started, !Calls().empty()) << "only a begun edit has a stop to announce";
    }
}

// A start by navigation (the keys, Tab, the wheel moving the edit on) brings its row into view before
// its column, as the grid's own arrow keys do; a click's cell lies under the pointer and only its
// column is scrolled to. Moving the rows runs the host's code: the start goes on only with the cell
// that the scroll left.
TEST_F(GridEditingWithoutWindow, AStartByNavigationScrollsItsRowIntoViewAndGoesOnOnlyWithWhatTheScrollLeft)
{
    const Lines begun = {"protocol can begin q 1", "host scroll to column 1", "protocol attach q 1",
                         "protocol begin q 1", "host notice started q 1"};
    Lines navigated = begun;
    navigated.insert(navigated.begin() + 1, "host scroll to row q");
    const Lines cut = {"protocol can begin q 1", "host scroll to row q"};
    struct Case
    {
        const char* name;
        IEditInPlace::StartReason reason;
        std::function<void()> duringScroll;
        bool started;
        Lines calls;
        std::function<void()> restore;   // the cell back for the next case
    };
    const Case cases[] = {
        {"by navigation", IEditInPlace::StartOnNavigation, nullptr, true, navigated, nullptr},
        {"by a click", IEditInPlace::StartOnClick, nullptr, true, begun, nullptr},
        {"by a double click", IEditInPlace::StartOnDoubleClick, nullptr, true, begun, nullptr},
        {"its row collapsed away meanwhile", IEditInPlace::StartOnNavigation,
         [&] { m_model.Collapse(Row("p"), false); }, false, cut, [&] { m_model.Expand(Row("p"), false); }},
        {"its column removed meanwhile", IEditInPlace::StartOnNavigation, [&] { m_header.Remove(kName); }, false,
         cut,
         [&] {
             m_header.Add(new CColumn(kName, _T("c"), 60, CColumn::AlignLeft, true, -1, -1, nullptr, nullptr,
                                      nullptr, Ostrel::Common::StlString()));
         }},
        {"its row deleted meanwhile", IEditInPlace::StartOnNavigation, [&] { m_model.Delete(Row("q")); }, false,
         cut, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_editingHost.onRowScroll = c.duringScroll;
        m_host.Clear();
        EXPECT_EQ(c.started, m_editing.StartEditInPlace(Row("q"), kName, c.reason));
        EXPECT_EQ(c.calls, Calls());
        m_editingHost.onRowScroll = nullptr;
        Stop(IEditInPlace::StopOnEscape);
        if (c.restore)
            c.restore();
    }
}

// Where no edit can begin, the protocol is not asked at all.
TEST_F(GridEditingWithoutWindow, AStartThatCannotBeginDoesNotAskTheProtocol)
{
    OtherGrid other;
    CGridItem* foreign = other.model.Add(Object("foreign"), ScrollableRootHandle, LastPositionHandle, nullptr, false);
    struct Case
    {
        const char* name;
        const char* row;   // or the other grid's row
        long fid;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"editing switched off", "b", kName, [&] { m_editing.GetEditInPlaceSettings().SetEnabled(false); }},
        {"a row that is not shown", "hc", kName, nullptr},
        {"a field without a column", "b", 9, nullptr},
        {"a row of another grid", nullptr, kName, nullptr},
        {"while another edit runs", "b", kName, [&] { Begin("a"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before)
            c.before();
        m_host.Clear();
        EXPECT_FALSE(m_editing.StartEditInPlace(c.row != nullptr ? Row(c.row) : foreign, c.fid,
                                                IEditInPlace::StartOnClick));
        EXPECT_EQ(Lines(), Calls());
        m_editing.GetEditInPlaceSettings().SetEnabled(true);
        Stop(static_cast<IEditInPlace::StopReason>(0));
    }
}

// The stop is announced with the edit already over: a stop asked from the notice's handler finds no
// edit and does nothing. The protocol then ends the edit with the stop's reason, and goes on to the
// next cell for the reasons that move (keys, Tab, the wheel) while navigation is on.
TEST_F(GridEditingWithoutWindow, AStopIsAnnouncedWithTheEditOverThenEndedByTheProtocolThenNavigates)
{
    struct Case
    {
        IEditInPlace::StopReason reason;
        bool navigation;
        bool navigates;
    };
    const Case cases[] = {
        {IEditInPlace::StopOnReturn, true, false},   {IEditInPlace::StopOnEscape, true, false},
        {IEditInPlace::StopOnKeyDown, true, true},   {IEditInPlace::StopOnEnd, true, true},
        {IEditInPlace::StopOnTab, true, true},       {IEditInPlace::StopOnWheelUp, true, true},
        {IEditInPlace::StopOnKillFocus, true, false}, {IEditInPlace::StopOnTab, false, false},
    };
    m_editingHost.onNotice = [this](GridNotification code) {
        if (code == NotifyEditStopped)
            Stop(IEditInPlace::StopOnEscape);
    };
    for (const Case& c : cases) {
        const std::string reason = std::to_string(c.reason);
        SCOPED_TRACE("reason " + reason + (c.navigation ? "" : " without navigation"));
        m_editing.GetEditInPlaceSettings().SetUseNavigation(c.navigation);
        Begin("b");
        Stop(c.reason);
        Lines expected = {"host notice stopped b 1 reason " + reason, "protocol end b 1 reason " + reason};
        if (c.navigates)
            expected.push_back("protocol navigate b 1 reason " + reason);
        EXPECT_EQ(expected, Calls());
    }
}

// A message of the edited cell's control runs inside the grid's step; one that asks for a stop asks
// the protocol, and when it agrees the stop is posted with the edit's number, not carried out.
TEST_F(GridEditingWithoutWindow, AControlsMessageAsksTheProtocolAndPostsTheStop)
{
    using Reason = IEditInPlace::StopReason;
    const Reason none = static_cast<Reason>(0);
    struct Case
    {
        const char* name;
        UINT message;
        WPARAM wParam;
        bool canStop;
        Reason asked;   // the stop the message asks for; none: the protocol is not asked
        bool posted;
    };
    const Case cases[] = {
        {"Return", WM_KEYDOWN, VK_RETURN, true, IEditInPlace::StopOnReturn, true},
        {"the wheel down", WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), true,
         IEditInPlace::StopOnWheelDown, true},
        {"the focus lost", WM_KILLFOCUS, 0, true, IEditInPlace::StopOnKillFocus, true},
        {"a stop the protocol refuses", WM_KEYDOWN, VK_ESCAPE, false, IEditInPlace::StopOnEscape, false},
        {"a letter", WM_KEYDOWN, 'A', true, none, false},
        {"a character", WM_CHAR, VK_RETURN, true, none, false},
    };
    Begin("b");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_protocol.canStop = c.canStop;
        m_host.Clear();
        m_editing.OnEmbeddedControlMessage(nullptr, c.message, c.wParam, 0);
        const std::string reason = " b 1 reason " + std::to_string(c.asked);
        Lines expected = {"host step"};
        if (c.asked != none)
            expected.push_back("protocol can stop" + reason);
        if (c.posted)
            expected.push_back("host post stop" + reason);
        expected.push_back("host step ends");
        EXPECT_EQ(expected, Calls());
    }
    EXPECT_EQ(3u, m_editingHost.posted.size());
}

// A posted stop ends the edit it was posted for when it arrives; one posted for an earlier edit of the
// same cell ends nothing.
TEST_F(GridEditingWithoutWindow, APostedStopEndsOnlyTheEditItWasPostedFor)
{
    Begin("b");
    m_editing.OnEmbeddedControlMessage(nullptr, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_EQ(1u, m_editingHost.posted.size());
    const PostedStop earlier = m_editingHost.posted.back();
    Stop(IEditInPlace::StopOnEscape);   // ended otherwise before the stop arrived
    Begin("b");
    m_editing.OnEmbeddedControlMessage(nullptr, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_EQ(2u, m_editingHost.posted.size());
    const PostedStop own = m_editingHost.posted.back();
    EXPECT_NE(earlier.serial, own.serial);

    m_host.Clear();
    m_editing.DeferredStopEditInPlace(earlier.row, earlier.column, earlier.reason, earlier.serial);
    EXPECT_EQ(Lines(), Calls()) << "the earlier edit's stop";
    m_editing.DeferredStopEditInPlace(own.row, own.column, own.reason, own.serial);
    EXPECT_EQ(Lines({"host notice stopped b 1 reason 1", "protocol end b 1 reason 1"}), Calls());
    m_host.Clear();
    m_editing.DeferredStopEditInPlace(own.row, own.column, own.reason, own.serial);
    EXPECT_EQ(Lines(), Calls()) << "arrived twice";
}

// The grid tells editing of a row or a column about to go while it still exists: an edit of it ends
// then, with nothing written back (no reason) and going nowhere; an edit of another row or column runs
// on.
TEST_F(GridEditingWithoutWindow, ARowOrColumnThatGoesEndsItsEditFirstWithNothingWrittenBack)
{
    struct Case
    {
        const char* name;
        const char* edited;
        std::function<void()> goes;
        bool ends;
    };
    const Case cases[] = {
        {"the row deleted", "b", [&] { m_editing.OnRowDeleting(Row("b")); }, true},
        {"the row's parent detached", "q", [&] { m_editing.OnRowDetaching(Row("p")); }, true},
        {"the column removed", "b", [&] { m_editing.OnColumnLeaving(m_header.GetColumnByFid(kName)); }, true},
        {"every column, the header replaced", "b", [&] { m_editing.OnColumnLeaving(nullptr); }, true},
        {"another row deleted", "b", [&] { m_editing.OnRowDeleting(Row("a")); }, false},
        {"another row detached", "q", [&] { m_editing.OnRowDetaching(Row("b")); }, false},
        {"another column removed", "b", [&] { m_editing.OnColumnLeaving(m_header.GetColumnByFid(kKey)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin(c.edited);
        c.goes();
        const std::string cell = std::string(c.edited) + " 1";
        EXPECT_EQ(c.ends ? Lines({"host notice stopped " + cell + " reason 0", "protocol end " + cell + " reason 0"})
                         : Lines(),
                  Calls());
        Stop(IEditInPlace::StopOnTab);
    }
}

// Only the protocol that began an edit holds its control and value editor: plugging in another one
// ends the edit through the first, with nothing written back; plugging in the same one again, or
// another one while no edit runs, ends nothing. The setter answers the protocol set before.
TEST_F(GridEditingWithoutWindow, AnotherProtocolEndsTheEditThroughTheProtocolThatBeganIt)
{
    RecordingProtocol other("other", m_grid, m_host.lines, [this](CGridItem* item) { return NameOf(item); });
    Begin("b");
    EXPECT_EQ(&m_protocol, m_editing.SetEditInPlace(&m_protocol));
    EXPECT_EQ(Lines(), Calls()) << "the same protocol";
    EXPECT_EQ(&m_protocol, m_editing.SetEditInPlace(&other));
    EXPECT_EQ(Lines({"host notice stopped b 1 reason 0", "protocol end b 1 reason 0"}), Calls());
    m_host.Clear();
    EXPECT_EQ(&other, m_editing.SetEditInPlace(&m_protocol));
    EXPECT_EQ(Lines(), Calls()) << "no edit ran";
}

}  // namespace
