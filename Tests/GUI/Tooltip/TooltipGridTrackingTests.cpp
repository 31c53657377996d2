// A real grid shows and hides its tooltips as the desktop's mouse moves and rests over it: the window
// and the text provider each kind takes, no in-place tooltip over a cell that a click would edit,
// hiding before keys, buttons, the wheel and a scroll, when the cursor leaves the grid (not when a
// tooltip window over the grid takes it), and after the disappear delay. The windows record what the
// grid asks of them; one test watches the grid's own in-place window. A tooltip never stays over
// another row when the rows under the resting cursor move, go or scroll, whoever moves them. The
// cursor is the desktop's: these tests run alone.
#include "GUI/Grid/GridTestSupport.h"
#include "Registry/Dispatcher.h"
#include "SyntheticInput.h"
#include "TooltipTestSupport.h"

#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/EditInPlaceContext.h>
#include <Ostrel/GUI/Preferences.h>
#include <Ostrel/GUI/SortInfo.h>
#include <Ostrel/GUI/TooltipSettings.h>

#include <functional>

#include <string>
#include <vector>

namespace {

using namespace TooltipTest;
namespace Input = OstrelTest::Input;
using Cells = std::vector<std::string>;

// The grid window's hide timer.
constexpr UINT_PTR kHideTimer = 2;
// The hover delay of both kinds in these tests.
constexpr int kHoverDelay = 60;

// Edits the cells of one column when asked for one reason, nothing else.
class OneColumnEditing : public CEditInPlace
{
public:
    OneColumnEditing(long fid, StartReason reason) : m_fid(fid), m_reason(reason) {}

    bool CanBeginEdit(const CEditInPlaceContext& context, StartReason reason) const override
    {
        return context.GetColumn() != nullptr && context.GetColumn()->GetFid() == m_fid && reason == m_reason;
    }

private:
    long m_fid;
    StartReason m_reason;
};

// Counts the messages of one kind (WM_MOUSEHOVER, WM_MOUSELEAVE) that windows of the calling thread
// take from its queue; one counter at a time.
class PostedCounter
{
public:
    explicit PostedCounter(UINT message) : m_hook(::SetWindowsHookEx(WH_GETMESSAGE, &OnMessage, NULL, ::GetCurrentThreadId()))
    {
        s_message = message;
        s_count = 0;
    }
    ~PostedCounter() { ::UnhookWindowsHookEx(m_hook); }
    int Count() const { return s_count; }

private:
    static LRESULT CALLBACK OnMessage(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HC_ACTION && wParam == PM_REMOVE && reinterpret_cast<const MSG*>(lParam)->message == s_message)
            ++s_count;
        return ::CallNextHookEx(NULL, code, wParam, lParam);
    }

    static inline UINT s_message = 0;
    static inline int s_count = 0;
    HHOOK m_hook;
};

// The window whose leaving the system watches for now, NULL for none.
HWND LeaveWatched()
{
    TRACKMOUSEEVENT query = {sizeof query, TME_QUERY, NULL, 0};
    return ::TrackMouseEvent(&query) && (query.dwFlags & TME_LEAVE) != 0 ? query.hwndTrack : NULL;
}

// The unique entries of a record, in their order: each move and each show asks the provider again.
Cells Unique(const Cells& entries)
{
    Cells unique;
    for (const std::string& entry : entries)
        if (unique.empty() || unique.back() != entry)
            unique.push_back(entry);
    return unique;
}

// Two columns of 100 pixels (fids 1 and 2) and rows whose texts are far too long for them.
class GridTooltipTracking : public TooltipFixture
{
protected:
    void SetUp() override
    {
        TooltipFixture::SetUp();
        if (HasFatalFailure())
            return;
        ::GetCursorPos(&m_savedCursor);
        AddColumn(1, 100);
        AddColumn(2, 100);
        for (int row = 0; row < 40; ++row) {
            CGridItem* item = AddRow(_T("a first text far too long for the column it is shown in"));
            ObjectOf(item).SetStlString(2, _T("a second text far too long for the column it is shown in"));
        }
        m_grid.GetInPlaceTooltipSettings().SetDelay(kHoverDelay);
        m_grid.GetTooltipSettings().SetDelay(kHoverDelay);
        m_grid.UpdateWindow();
        Input::Activate(HostHwnd());
    }

    void TearDown() override
    {
        m_grid.SetTooltipCtrl(nullptr);
        if (m_madeInPlace != nullptr)
            m_grid.SetInPlaceTooltipCtrl(m_madeInPlace);
        m_grid.SetTooltip(nullptr);
        m_grid.SetEditInPlace(nullptr);
        ::SetCursorPos(m_savedCursor.x, m_savedCursor.y);
        TooltipFixture::TearDown();
    }

    // Both windows record what the grid asks of them.
    void PlugRecordingWindows()
    {
        m_grid.SetTooltipCtrl(&m_tooltip);
        m_madeInPlace = m_grid.SetInPlaceTooltipCtrl(&m_inPlace);
    }

    // The centre of a cell of the scrollable rows, in the grid's client coordinates.
    CPoint CellPoint(int row, long fid)
    {
        const CRect line = m_grid.GetLineVisibleRect(m_grid.GetItem(row, ScrollableContext));
        return CPoint(static_cast<int>(fid - 1) * 100 + 50, line.CenterPoint().y);
    }

    // The cursor leaves the grid for the host beside it, and the grid hears of it when it watches for
    // that (the system may notice only at its next check); what the windows and providers recorded is
    // forgotten.
    void Away()
    {
        const bool watched = LeaveWatched() == m_grid.GetSafeHwnd();
        PostedCounter leaves(WM_MOUSELEAVE);
        Input::MoveTo(HostHwnd(), CPoint(600, 400));
        if (watched) {
            EXPECT_TRUE(OstrelTest::PumpUntil([&] { return leaves.Count() > 0; }, 2000)) << "the grid heard it";
        }
        OstrelTest::PumpPending();
        for (RecordingTooltipCtrl* window : {&m_tooltip, &m_inPlace}) {
            window->calls.clear();
            window->shown.clear();
            window->text.asked.clear();
        }
        m_text.asked.clear();
    }

    // The cursor comes to rest over a cell; answers whether the grid was told of the hover. A tooltip
    // hidden when the cursor left holds the tracking until the cursor is 5 pixels away from where the
    // grid saw it last: each rest lies 6 pixels beside the one before.
    bool RestOver(int row, long fid)
    {
        PostedCounter hovers(WM_MOUSEHOVER);
        m_nudge = m_nudge == 0 ? 6 : 0;
        Input::MoveTo(m_grid.GetSafeHwnd(), CellPoint(row, fid) + CPoint(m_nudge, 0));
        const bool hovered = OstrelTest::PumpUntil([&] { return hovers.Count() > 0; }, 1000);
        OstrelTest::PumpPending();
        return hovered;
    }

    POINT m_savedCursor = {};
    int m_nudge = 0;
    RecordingTooltipCtrl m_tooltip{false};
    RecordingTooltipCtrl m_inPlace{false};
    ITooltipCtrl* m_madeInPlace = nullptr;   // the grid's own in-place window while it is replaced
    RecordingTooltipText m_text;              // a text provider of the host's
};

TEST_F(GridTooltipTracking, EachKindTakesItsWindowAndItsTextProvider)
{
    PlugRecordingWindows();
    struct Case
    {
        const char* what;
        bool tooltips;
        int provider;   // the host's provider: none (-2), or its answer
        Cells tooltip, inPlace;                      // the cells each window showed
        Cells providerAsked, tooltipAsked, inPlaceAsked;   // the cells each provider was asked about
    };
    const Cells cell = {"r1 c1"};
    const Case cases[] = {
        {"a new grid: the in-place window with its own provider", false, -2, {}, cell, {}, {}, cell},
        {"tooltips off: the host's provider is not asked", false, 1, {}, cell, {}, {}, cell},
        {"tooltips on: the host's provider and the tooltip window", true, 1, cell, {}, cell, {}, {}},
        {"tooltips on, no provider of the host's: the tooltip window's own", true, -2, cell, {}, {}, cell, {}},
        {"the host's provider declines: the in-place window with its own provider", true, 0, {}, cell, cell, {},
         cell},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_grid.EnableTooltip(c.tooltips);
        m_grid.SetTooltip(c.provider == -2 ? nullptr : &m_text);
        m_text.answer = c.provider;
        Away();
        EXPECT_TRUE(RestOver(1, 1)) << "the grid asked for the hover";
        EXPECT_EQ(c.tooltip, m_tooltip.shown);
        EXPECT_EQ(c.inPlace, m_inPlace.shown);
        EXPECT_EQ(c.providerAsked, Unique(m_text.asked));
        EXPECT_EQ(c.tooltipAsked, Unique(m_tooltip.text.asked));
        EXPECT_EQ(c.inPlaceAsked, Unique(m_inPlace.text.asked));
    }

    // A drag that holds the mouse captured shows nothing.
    m_grid.EnableTooltip(false);
    Away();
    m_grid.SetCapture();
    EXPECT_FALSE(RestOver(1, 1)) << "no hover asked for";
    ::ReleaseCapture();
    EXPECT_EQ(Cells(), m_inPlace.shown);
}

TEST_F(GridTooltipTracking, ACellThatAClickWouldEditGetsNoInPlaceTooltip)
{
    PlugRecordingWindows();
    m_grid.SetTooltip(&m_text);
    struct Case
    {
        IEditInPlace::StartReason editsOn;   // the first column is edited when started so
        bool tooltips;
        long fid;
        Cells tooltip, inPlace;
    };
    const Case cases[] = {
        {IEditInPlace::StartOnClick, false, 1, {}, {}},
        {IEditInPlace::StartOnDoubleClick, false, 1, {}, {}},
        {IEditInPlace::StartOnNavigation, false, 1, {}, {"r1 c1"}},
        {IEditInPlace::StartOnClick, false, 2, {}, {"r1 c2"}},
        {IEditInPlace::StartOnClick, true, 1, {"r1 c1"}, {}},   // the tooltip is not affected
    };
    for (const Case& c : cases) {
        OneColumnEditing editing(1, c.editsOn);
        m_grid.SetEditInPlace(&editing);
        m_grid.EnableTooltip(c.tooltips);
        Away();
        EXPECT_TRUE(RestOver(1, c.fid));
        EXPECT_EQ(c.tooltip, m_tooltip.shown) << c.editsOn << " over column " << c.fid;
        EXPECT_EQ(c.inPlace, m_inPlace.shown) << c.editsOn << " over column " << c.fid;
        m_grid.SetEditInPlace(nullptr);
    }
}

TEST_F(GridTooltipTracking, KeysButtonsTheWheelAndScrollsHideAShownTooltip)
{
    PlugRecordingWindows();
    // No click starts an edit, whose box would then lie under the cursor.
    OneColumnEditing noEditing(-1, IEditInPlace::StartOnNavigation);
    m_grid.SetEditInPlace(&noEditing);
    const CPoint over = CellPoint(1, 1);
    const LPARAM at = MAKELPARAM(over.x, over.y);   // the messages' own points; the cursor rests nearby
    CPoint screen = over;
    m_grid.ClientToScreen(&screen);
    const LPARAM atOnScreen = MAKELPARAM(screen.x, screen.y);
    struct Case
    {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool hides;
    };
    const Case cases[] = {
        {"a key down", WM_KEYDOWN, VK_SHIFT, 1, true},
        {"a key up", WM_KEYUP, VK_SHIFT, static_cast<LPARAM>(0xC0000001), true},
        {"a character", WM_CHAR, 'a', 1, true},
        {"a dead character", WM_DEADCHAR, '^', 1, true},
        {"a system dead character", WM_SYSDEADCHAR, '^', 1, true},
        {"the left button", WM_LBUTTONDOWN, MK_LBUTTON, at, true},
        {"a double click", WM_LBUTTONDBLCLK, MK_LBUTTON, at, true},
        {"the right button", WM_RBUTTONDOWN, MK_RBUTTON, at, true},
        {"the middle button", WM_MBUTTONDOWN, MK_MBUTTON, at, true},
        // Less than a line's turn: the rows do not scroll, whose scroll would hide the tooltip too.
        {"the wheel", WM_MOUSEWHEEL, MAKEWPARAM(0, 1), atOnScreen, true},
        {"a scroll", WM_VSCROLL, SB_LINEDOWN, 0, true},
        {"the right button's release", WM_RBUTTONUP, 0, at, false},
        {"a move of two pixels", WM_MOUSEMOVE, 0, MAKELPARAM(over.x + 2, over.y), false},
        {"the leave notice while the cursor is over the grid", WM_MOUSELEAVE, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_grid.SetFirstVisibleRow(0);
        Away();
        ASSERT_TRUE(RestOver(1, 1));
        ASSERT_EQ(Cells({"r1 c1"}), m_inPlace.shown) << "shown after the hover";
        m_inPlace.calls.clear();
        m_grid.SendMessage(c.message, c.wParam, c.lParam);
        EXPECT_EQ(c.hides ? Cells({"desactivate"}) : Cells(), m_inPlace.calls);
        if (c.message == WM_LBUTTONDOWN || c.message == WM_LBUTTONDBLCLK)
            m_grid.SendMessage(WM_LBUTTONUP, 0, at);
    }
}

TEST_F(GridTooltipTracking, TheHideTimerEndsADelayedTooltipAfterItsDisappearDelay)
{
    PlugRecordingWindows();
    struct Case
    {
        int disappearDelay;
        bool hidden;
    };
    for (const Case& c : {Case{200, true}, Case{0, false}}) {
        m_grid.GetInPlaceTooltipSettings().SetDisappearDelay(c.disappearDelay);
        Away();
        ASSERT_TRUE(RestOver(1, 1));
        ASSERT_EQ(Cells({"r1 c1"}), m_inPlace.shown) << c.disappearDelay;
        const bool hides = OstrelTest::PumpUntil([&] { return !m_inPlace.calls.empty() && m_inPlace.calls.back() == "desactivate"; },
                                                 c.hidden ? 3000 : 600);
        EXPECT_EQ(c.hidden, hides) << c.disappearDelay;
        EXPECT_FALSE(::KillTimer(m_grid.GetSafeHwnd(), kHideTimer)) << "no hide timer is left running";
    }
}

// The grid's own in-place window shows a truncated cell's text over the cell once the mouse rests half
// a second; the window then lies under the cursor, and the grid keeps it shown until the cursor leaves
// the grid.
TEST_F(GridTooltipTracking, TheInPlaceWindowStaysOverTheGridUntilTheCursorLeavesIt)
{
    m_grid.GetInPlaceTooltipSettings().SetDelay(500);
    const CWnd* window = dynamic_cast<const CWnd*>(m_grid.GetInPlaceTooltipCtrl());
    ASSERT_NE(nullptr, window);
    Away();
    Input::MoveTo(m_grid.GetSafeHwnd(), CellPoint(1, 1));
    OstrelTest::PumpFor(250);
    EXPECT_FALSE(window->IsWindowVisible()) << "not before the half second";
    ASSERT_TRUE(OstrelTest::PumpUntil([&] { return window->IsWindowVisible() != FALSE; }, 3000));
    CRect placed;
    window->GetWindowRect(&placed);
    POINT cursor;
    ::GetCursorPos(&cursor);
    EXPECT_TRUE(placed.PtInRect(cursor)) << "the text lies over the cell under the cursor";
    // The window under the cursor takes the mouse from the grid, and the system tells the grid that
    // the mouse left it. Wine watches only whether the cursor left the grid's own rectangle, so the
    // notice comes from here, as the system would send it.
    m_grid.SendMessage(WM_MOUSELEAVE);
    EXPECT_TRUE(window->IsWindowVisible()) << "the window over the grid did not hide itself";
    Input::MoveTo(HostHwnd(), CPoint(600, 400));
    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return !window->IsWindowVisible(); }, 3000)) << "the cursor left the grid";
}

// What moves the row under a tooltip shown for row 5 (o05, priced 1050): a worker's report while the
// feed runs (a new price that sorts it away, its object deleted, a new name), or the host's scroll.
enum class RowsChange
{
    SortedAway,
    ObjectDeleted,
    Scrolled,
    NameChanged   // the in-place tooltip's only: the one beside the cursor may keep the value it read
};

// The tooltip beside the cursor, over the price, or the in-place tooltip of the name.
enum class ShownTooltip
{
    PriceTooltip,
    NameInPlace
};

struct MovingRowsCase
{
    CPreferences::ThreadingMode threading;
    ShownTooltip tooltip;
    CTooltipSettings::Mode showing;
    RowsChange change;
};

std::string NameOf(const MovingRowsCase& c)
{
    static const char* const changes[] = {"SortedAway", "ObjectDeleted", "Scrolled", "NameChanged"};
    return std::string(c.threading == CPreferences::DirectAccess ? "DirectAccess" : "MemorizedValues") +
           (c.tooltip == ShownTooltip::PriceTooltip ? "_PriceTooltip" : "_NameInPlace") +
           (c.showing == CTooltipSettings::ModeImmediate ? "_AtOnce_" : "_AfterHover_") +
           changes[static_cast<int>(c.change)];
}

void PrintTo(const MovingRowsCase& c, std::ostream* out) { *out << NameOf(c); }

// Every threading mode, tooltip and showing mode with every change that applies to the tooltip.
std::vector<MovingRowsCase> MovingRowsCases()
{
    std::vector<MovingRowsCase> cases;
    for (CPreferences::ThreadingMode threading : {CPreferences::DirectAccess, CPreferences::MemorizedValues})
        for (ShownTooltip tooltip : {ShownTooltip::PriceTooltip, ShownTooltip::NameInPlace})
            for (CTooltipSettings::Mode showing : {CTooltipSettings::ModeImmediate, CTooltipSettings::ModeDelayed})
                for (RowsChange change :
                     {RowsChange::SortedAway, RowsChange::ObjectDeleted, RowsChange::Scrolled, RowsChange::NameChanged})
                    if (change != RowsChange::NameChanged || tooltip == ShownTooltip::NameInPlace)
                        cases.push_back({threading, tooltip, showing, change});
    return cases;
}

// A trading screen: instruments whose names are cut off in their column (fid 1), sorted by their price
// (fid 2), with a volume (fid 3) that a feed on a worker changes all the time; the host reports every
// change. The tooltip of the price (in the tooltip window the host plugs in) or the in-place tooltip of
// the name (in the grid's own window) shows for the row under the resting cursor.
class TooltipOverMovingRows : public GridTooltipTracking, public testing::WithParamInterface<MovingRowsCase>
{
protected:
    static constexpr long kName = 1;
    static constexpr long kPrice = 2;
    static constexpr long kVolume = 3;
    static constexpr int kInstruments = 40;
    static constexpr int kRow = 5;

    void SetUp() override
    {
        GridTooltipTracking::SetUp();
        if (HasFatalFailure())
            return;
        AddColumn(kVolume, 100);
        m_grid.AllowSort(true);
        m_grid.SetTooltipCtrl(&m_tooltipWindow);
    }

    void TearDown() override
    {
        CPreferences::SetThreadingMode(CPreferences::DirectAccess);
        GridTooltipTracking::TearDown();
    }

    // The instruments o00 to o39, priced 1000, 1010, ...: sorted, instrument i is row i.
    void ListInstruments()
    {
        m_grid.DeleteAll(AllContexts);
        m_first = m_objects.size();
        for (int index = 0; index < kInstruments; ++index) {
            TCHAR name[64];
            _stprintf_s(name, _T("instrument o%02d with a long name"), index);
            m_objects.emplace_back(new CDynamicObject(false));
            m_objects.back()->SetStlString(kName, name);
            m_objects.back()->SetLong(kPrice, 1000 + 10 * index);
            m_objects.back()->SetLong(kVolume, 0);
            m_grid.Add(m_objects.back().get(), ScrollableRootHandle, LastPositionHandle);
        }
        m_grid.SetSort(0, CSortInfo(kPrice, false), true);
        m_grid.SetFirstVisibleRow(0);
        Settle();
    }

    CDynamicObject* Instrument(int index) { return m_objects[m_first + index].get(); }

    // On a worker: the host changes a field of an instrument and reports it.
    void Report(int index, long fid, const std::function<void(CDynamicObject&)>& change)
    {
        change(*Instrument(index));
        Instrument(index)->NotifyUpdate(fid);
    }
    // On a worker: rounds of new volumes for every instrument still there.
    void Feed(int rounds)
    {
        for (int round = 0; round < rounds; ++round)
            for (int index = 0; index < kInstruments; ++index)
                if (Instrument(index) != nullptr)
                    Report(index, kVolume, [this](CDynamicObject& object) { object.SetLong(kVolume, ++m_volume); });
    }

    void Change(RowsChange change)
    {
        if (change == RowsChange::Scrolled) {
            ASSERT_TRUE(GridTest::RunOnWorker([this] { Feed(2); }));
            m_grid.SetFirstVisibleRow(3);
            return;
        }
        ASSERT_TRUE(GridTest::RunOnWorker([this, change] {
            Feed(2);
            if (change == RowsChange::SortedAway)
                Report(kRow, kPrice, [](CDynamicObject& object) { object.SetLong(kPrice, 9999); });
            else if (change == RowsChange::ObjectDeleted)
                m_objects[m_first + kRow].reset();
            else
                Report(kRow, kName, [](CDynamicObject& object) {
                    object.SetStlString(kName, _T("instrument o05 renamed, with another long name"));
                });
            Feed(2);
        }));
    }

    // Every reported change applied and painted.
    void Settle()
    {
        for (int pass = 0; pass < 2; ++pass) {
            ASSERT_TRUE(OstrelTest::PumpUntil([] { return CDispatcher::Instance().GetQueuedCount() == 0; }));
            ASSERT_TRUE(OstrelTest::PumpUntil([this] { return !::GetUpdateRect(m_grid.GetSafeHwnd(), NULL, FALSE); }));
            OstrelTest::PumpPending();
        }
    }

    // The cursor comes over the row's cell, 6 pixels beside where it came last.
    void MoveOver(int row, long fid)
    {
        m_nudge = m_nudge == 0 ? 6 : 0;
        m_rest = CellPoint(row, fid) + CPoint(m_nudge, 0);
        Input::MoveTo(m_grid.GetSafeHwnd(), m_rest);
    }

    // The text of the cell under the resting cursor now, as the grid shows it.
    CString TextUnderCursor(long fid)
    {
        CGridItem* item = m_grid.GetItem(m_rest);
        return item != nullptr ? CString(m_grid.GetFormattedStlString(item, fid, nullptr).c_str()) : CString();
    }

    CTooltipCtrl& Window(ShownTooltip tooltip)
    {
        if (tooltip == ShownTooltip::PriceTooltip)
            return m_tooltipWindow;
        return *const_cast<CTooltipCtrl*>(dynamic_cast<const CTooltipCtrl*>(m_grid.GetInPlaceTooltipCtrl()));
    }

    // The window shows the text of the cell under the cursor, at the latest 3 s from now.
    bool ShowsTheCellUnderTheCursor(ShownTooltip tooltip, long fid)
    {
        CTooltipCtrl& window = Window(tooltip);
        return OstrelTest::PumpUntil(
            [&] { return window.IsWindowVisible() && window.GetCurrentText() == TextUnderCursor(fid); }, 3000);
    }

    CTooltipCtrl m_tooltipWindow{false};
    size_t m_first = 0;   // this list's first instrument in m_objects
    long m_volume = 0;
    CPoint m_rest{0, 0};
};

// Once the grid has painted, neither window shows a text other than the one of the cell now under the
// cursor: it hid, held until the mouse moves on, which then shows the tooltip of the cell there. The
// feed's changes to other cells alone leave the tooltip shown.
TEST_P(TooltipOverMovingRows, NeverShowsARowsTextOverAnotherRowOnceTheGridHasPainted)
{
    const MovingRowsCase& c = GetParam();
    ASSERT_NE(nullptr, dynamic_cast<const CTooltipCtrl*>(m_grid.GetInPlaceTooltipCtrl()));
    const long fid = c.tooltip == ShownTooltip::PriceTooltip ? kPrice : kName;
    m_grid.EnableTooltip(c.tooltip == ShownTooltip::PriceTooltip);
    m_grid.GetTooltipSettings().SetMode(c.showing);
    m_grid.GetInPlaceTooltipSettings().SetMode(c.showing);
    CPreferences::SetThreadingMode(c.threading);
    Away();
    ASSERT_NO_FATAL_FAILURE(ListInstruments());
    MoveOver(kRow, fid);
    ASSERT_TRUE(ShowsTheCellUnderTheCursor(c.tooltip, fid)) << "shown for o05";
    const CString shown = Window(c.tooltip).GetCurrentText();

    ASSERT_TRUE(GridTest::RunOnWorker([this] { Feed(3); }));
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_TRUE(Window(c.tooltip).IsWindowVisible()) << "hidden by the changes of other cells";
    EXPECT_EQ(shown, Window(c.tooltip).GetCurrentText());

    ASSERT_NO_FATAL_FAILURE(Change(c.change));
    ASSERT_NO_FATAL_FAILURE(Settle());
    ASSERT_NE(shown, TextUnderCursor(fid)) << "another text lies under the cursor now";
    for (ShownTooltip each : {ShownTooltip::PriceTooltip, ShownTooltip::NameInPlace}) {
        if (Window(each).IsWindowVisible()) {
            EXPECT_EQ(TextUnderCursor(fid), Window(each).GetCurrentText())
                << "the " << (each == ShownTooltip::PriceTooltip ? "tooltip" : "in-place tooltip")
                << " shows what it read before";
        }
    }

    MoveOver(kRow, fid);
    EXPECT_TRUE(ShowsTheCellUnderTheCursor(c.tooltip, fid)) << "shown again after a move";
}

INSTANTIATE_TEST_SUITE_P(EachChange, TooltipOverMovingRows, testing::ValuesIn(MovingRowsCases()),
                         [](const testing::TestParamInfo<MovingRowsCase>& info) { return NameOf(info.param); });

}  // namespace
