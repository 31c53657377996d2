// The date value editors in a real grid: what they write back (only a change; a file time keeps the
// parts its control does not show), which stops they refuse, a day picked in the calendar ending the
// edit, the starting click, and where their thumbs take a click. Every test runs in UTC and in a zone
// west and one east of it, where a C time value shows another day or hour than its UTC moment.
#include "Common/DateTestSupport.h"
#include "EditTestSupport.h"

#include <Ostrel/Common/Int64DateFormat.h>
#include <Ostrel/Common/LongDateFormat.h>
#include <Ostrel/GUI/DateReflectors.h>
#include <Ostrel/GUI/EditInPlaceFactory.h>
#include <Ostrel/GUI/EditInPlaceSettings.h>
#include <Ostrel/GUI/EmbeddedDateTimeCtrl.h>
#include <Ostrel/GUI/GridItem.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using namespace EditTest;
using namespace Ostrel::Common;
using OstrelTest::FileTimeOf;
using OstrelTest::Moment;
using OstrelTest::UtcSecondsOf;

// A file-time date format of the host, registered under its own name.
class CHostDateFormat : public CInt64DateFormat
{
public:
    // Passes the same constructor argument as the file-time cases, so the only difference from a
    // plain file-time format is the name. AHostDateFormatOfTheSameTypeIsMatchedButGetsNoControl
    // shows that the file-time reflector matches this name but builds no control for it.
    CHostDateFormat() : CInt64DateFormat(13) {}
    StlString GetFormatName() const override { return Text("Host::Date"); }
    // Clone returns the derived type, so that a copy taken by a column keeps the host name and not
    // the base format's name.
    CFormat* Clone() const override { return new CHostDateFormat(*this); }
};

// The typed cases show the order of the fields: year first, month second, day third, minute fifth.
// In the file-time formats, field 0 is the day.
const Moment kMoment = {2024, 5, 6, 7, 8, 9, 10};

// A zone of the run-time: its setting and how far local time lies behind UTC.
struct Zone
{
    const char* name;
    const char* setting;
    // Seconds to add to a UTC C time value to get the value that shows the same calendar moment
    // locally. The POSIX zone strings carry the opposite sign: "EST5" gives 5 * 3600 = 18000, and
    // "JST-9" gives -32400.
    long west;   // seconds
};

// Lets googletest print a parameter by its name in failure messages, instead of dumping its bytes.
void PrintTo(const Zone& zone, std::ostream* os) { *os << zone.name; }

// One zone with no offset, one behind UTC and one ahead of it. A wrong sign or a mixed-up
// local/UTC conversion then fails in at least one instantiation.
const Zone kZones[] = {
    {"Utc", "UTC0", 0},
    {"West", "EST5", 5 * 3600},
    {"East", "JST-9", -9 * 3600},
};

// Parameterised by zone, so every TEST_P below runs once per entry of kZones.
class DateReflectors : public EditGridTest, public testing::WithParamInterface<Zone>
{
protected:
    // The base setup runs first, and only then is the real cursor saved. Several tests move the
    // cursor, because the thumb and calendar decisions read its screen position.
    void SetUp() override
    {
        EditGridTest::SetUp();
        ::GetCursorPos(&m_savedCursor);
    }
    // Puts the cursor back before the base teardown, so a later test starts from where this one
    // found it.
    void TearDown() override
    {
        ::SetCursorPos(m_savedCursor.x, m_savedCursor.y);
        EditGridTest::TearDown();
    }

    // A grid of one editable column shown with the format and one row whose field the setter fills.
    CGridItem* Cell(CFormat* format, const std::function<void(CEditSample&)>& set)
    {
        // Each call makes a fresh grid, and Grid() then refers to it. A loop that calls Cell per
        // case therefore tests each case on a grid of its own.
        CGrid& grid = MakeGrid({kFid});
        grid.GetHeader()->GetColumnByFid(kFid)->SetTextFormat(format);
        CEditSample& object = Object();
        set(object);
        return AddRow(grid, object);
    }
    CGrid& Grid() { return *m_grids.back(); }
    // Null both when no edit is open and when the open editor is not a date-time control.
    CEmbeddedDateTimeCtrl* Control() { return dynamic_cast<CEmbeddedDateTimeCtrl*>(Grid().GetEditInPlaceControl()); }
    CEditInPlaceContext Context(CGridItem* row)
    {
        // Built afresh on each call from the current grid, row, data object and column, which is
        // what the reflector methods take.
        return CEditInPlaceContext(Grid(), row, Grid().GetDataObject(row), Grid().GetHeader()->GetColumnByFid(kFid));
    }
    // The column's format as set by Cell. The tests pass it both to the factory lookup and to
    // Apply.
    const CFormat* FormatOf() { return Grid().GetHeader()->GetColumnByFid(kFid)->GetTextFormat(); }
    // The cursor onto a point of the cell, counted from its right end.
    void CursorLeftOfRightEnd(CGridItem* row, int pixels)
    {
        const CRect cell = Grid().GetCellVisibleRect(row, kFid);
        // The point is in client coordinates, at mid-height of the cell. For example, a cell whose
        // right edge is at 300, with pixels = 3, gives x = 297.
        CPoint point(cell.right - pixels, cell.top + cell.Height() / 2);
        // SetCursorPos takes screen coordinates, so the client point is converted first.
        Grid().ClientToScreen(&point);
        // Inside this void helper, a failed ASSERT returns only from the helper. The calling test
        // then continues with the cursor wherever it was.
        ASSERT_TRUE(::SetCursorPos(point.x, point.y));
    }
    static void Type(CWnd& control, int slot, const char* digits)
    {
        // Selects the field first, so the key presses go into that field rather than whichever
        // field was active.
        static_cast<CEmbeddedDateTimeCtrl&>(control).SetCurrentSelection(slot);
        // The characters '0' to '9' equal the virtual-key codes of the digit keys, so each one can
        // be sent as a WM_KEYDOWN. The lParam of 1 is a repeat count of one. An empty string sends
        // nothing and leaves the control as it was opened.
        for (const char* digit = digits; *digit != 0; ++digit)
            control.SendMessage(WM_KEYDOWN, static_cast<WPARAM>(*digit), 1);
    }

    // The C time value of a moment of the local calendar.
    static long LocalSecondsOf(const Moment& moment) { return UtcSecondsOf(moment) + GetParam().west; }

    // Members are built in declaration order before SetUp runs, and destroyed in reverse. The zone
    // object therefore exists for the whole test, and the preferences outlive it.
    OstrelTest::DefaultDatePreferences m_preferences;
    OstrelTest::RuntimeZone m_zone{GetParam().setting};
    // Filled in SetUp and used in TearDown.
    POINT m_savedCursor = {};
};

// Apply is called while the edit is still open. Its return value tells whether anything was
// written. Escape then ends the edit without a second write, so the stored value checked is the
// one Apply left.
TEST_P(DateReflectors, EachDateEditorWritesOnlyAChangeAndAFileTimeKeepsWhatItsControlDoesNotShow)
{
    struct Case
    {
        const char* name;
        std::function<CFormat*()> format;
        std::function<void(CEditSample&)> set;
        int slot;
        const char* typed;
        bool written;
        CValue stored;
    };
    // A file time holds a UTC moment, so it needs no zone shift.
    const auto fileTime = [](CEditSample& o) { o.SetInt64(kFid, FileTimeOf(kMoment)); };
    // A C time value is stored as the local calendar's moment. In the West zone that value is
    // 18000 greater than the UTC seconds of kMoment.
    const auto timeT = [](CEditSample& o) { o.SetLong(kFid, LocalSecondsOf(kMoment)); };
    // Each case ends in one of two ways. Either nothing is written and the value stays, or one
    // field changes while every other part of kMoment is kept.
    const Case cases[] = {
        {"file time untouched", [] { return new CInt64DateFormat(13); }, fileTime, 0, "", false,
         CValue(FileTimeOf(kMoment))},
        {"file time, day typed, time of day kept", [] { return new CInt64DateFormat(13); }, fileTime, 0, "21", true,
         CValue(FileTimeOf({2024, 5, 21, 7, 8, 9, 10}))},
        {"file time, minutes typed", [] { return new CInt64DateFormat(0x30); }, fileTime, 1, "45", true,
         CValue(FileTimeOf({2024, 5, 6, 7, 45, 9, 10}))},
        {"time_t untouched", [] { return new CLongDateFormat(126); }, timeT, 0, "", false,
         CValue(static_cast<long>(LocalSecondsOf(kMoment)))},
        {"time_t, two-digit year typed", [] { return new CLongDateFormat(126); }, timeT, 2, "23", true,
         CValue(static_cast<long>(LocalSecondsOf({2023, 5, 6, 7, 8, 9, 0})))},
        {"time_t, month 13 falls back", [] { return new CLongDateFormat(126); }, timeT, 1, "13", false,
         CValue(static_cast<long>(LocalSecondsOf(kMoment)))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGridItem* row = Cell(c.format(), c.set);
        // A start by navigation opens the control without passing on any click. The typed digits
        // are then the only change.
        ASSERT_TRUE(Grid().StartEditInPlace(row, kFid, IEditInPlace::StartOnNavigation));
        ASSERT_NE(nullptr, Control());
        Type(*Control(), c.slot, c.typed);
        // The reflector is looked up by format, the way the grid looks up its editor. That check
        // makes sure the tested object is the one the grid would use.
        IControlReflector* reflector = CEditInPlaceFactory::GetReflector(FormatOf());
        CEditInPlaceContext context = Context(row);
        EXPECT_EQ(c.written, reflector->Apply(context, FormatOf()));
        EXPECT_EQ(c.stored, Grid().GetValue(row, kFid));
        // Escape ends the edit. The check after it shows the control is gone before the next case
        // builds its grid.
        Grid().StopEditInPlace(IEditInPlace::StopOnEscape, false);
        EXPECT_EQ(nullptr, Grid().GetEditInPlaceControl());
    }
}

// "No date" (-1) and 0, which the control refuses, open on the neutral date and stay what they were
// until a field is changed, also when the edit is ended as the user ends it; a changed field is read
// as the local calendar's.
TEST_P(DateReflectors, NoDateAndZeroOpenOnTheNeutralDateAndStayUntilAFieldChanges)
{
    // -1 stands for no date, and 0 is refused by the control. Both must survive an untouched edit
    // unchanged.
    for (const long start : {-1L, 0L}) {
        SCOPED_TRACE(start);
        CGridItem* row = Cell(new CLongDateFormat(126), [=](CEditSample& o) { o.SetLong(kFid, start); });
        ASSERT_TRUE(Grid().StartEditInPlace(row, kFid, IEditInPlace::StartOnNavigation));
        ASSERT_NE(nullptr, Control());
        // The control shows the neutral date, and Apply still writes nothing, because no field has
        // changed.
        EXPECT_EQ(std::string("01/01/70 00:00:00"), WindowText(Control()));
        IControlReflector* reflector = CEditInPlaceFactory::GetReflector(FormatOf());
        CEditInPlaceContext context = Context(row);
        EXPECT_FALSE(reflector->Apply(context, FormatOf()));
        EXPECT_EQ(CValue(start), Grid().GetValue(row, kFid));
        // Typing day 5 makes 1970-01-05 00:00 local. That is 345600 UTC seconds plus the offset:
        // 363600 in West and 313200 in East.
        Type(*Control(), 0, "05");
        EXPECT_TRUE(reflector->Apply(context, FormatOf()));
        EXPECT_EQ(CValue(LocalSecondsOf({1970, 1, 5, 0, 0, 0, 0})), Grid().GetValue(row, kFid));
        Grid().StopEditInPlace(IEditInPlace::StopOnEscape, false);

        // A second row is ended with Return, the way a user ends an edit. This shows the value
        // holds without an explicit Apply.
        CGridItem* other = Cell(new CLongDateFormat(126), [=](CEditSample& o) { o.SetLong(kFid, start); });
        ASSERT_TRUE(Grid().StartEditInPlace(other, kFid, IEditInPlace::StartOnNavigation));
        Grid().StopEditInPlace(IEditInPlace::StopOnReturn, false);
        EXPECT_EQ(CValue(start), Grid().GetValue(other, kFid));
    }
}

TEST_P(DateReflectors, AnUntouchedEditWritesNothingOverADateThatMovedOn)
{
    // A later moment, placed into the object while the editor still shows the earlier one.
    const long later = LocalSecondsOf({2025, 1, 2, 3, 4, 5, 0});
    struct Case
    {
        const char* name;
        std::function<CFormat*()> format;
        std::function<void(CEditSample&)> start, meanwhile;
        CValue stored;
    };
    const Case cases[] = {
        {"time_t", [] { return new CLongDateFormat(126); },
         [](CEditSample& o) { o.SetLong(kFid, LocalSecondsOf(kMoment)); },
         [=](CEditSample& o) { o.SetLong(kFid, later); }, CValue(later)},
        {"file time", [] { return new CInt64DateFormat(13); },
         [](CEditSample& o) { o.SetInt64(kFid, FileTimeOf(kMoment)); },
         [](CEditSample& o) { o.SetInt64(kFid, FileTimeOf({2025, 1, 2, 3, 4, 5, 6})); },
         CValue(FileTimeOf({2025, 1, 2, 3, 4, 5, 6}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGridItem* row = Cell(c.format(), c.start);
        ASSERT_TRUE(Grid().StartEditInPlace(row, kFid, IEditInPlace::StartOnNavigation));
        // Changes the stored value behind the open editor. Return must not write the editor's
        // unchanged value over it.
        c.meanwhile(m_objects.back());
        Grid().StopEditInPlace(IEditInPlace::StopOnReturn, false);
        EXPECT_EQ(c.stored, Grid().GetValue(row, kFid));
    }
}

TEST_P(DateReflectors, AHostDateFormatOfTheSameTypeIsMatchedButGetsNoControl)
{
    // A host-named format of the file-time type is matched by the file-time reflector. The default
    // Int64 format, a null format and the time_t reflector are not matched.
    CHostDateFormat host;
    CInt64DateReflector reflector;
    EXPECT_TRUE(reflector.Match(&host));
    EXPECT_FALSE(reflector.Match(&CFormat::GetDefaultFormat(TypeInt64)));
    EXPECT_FALSE(reflector.Match(nullptr));
    CLongDateTimeReflector timeT;
    EXPECT_FALSE(timeT.Match(&host));

    CGridItem* row = Cell(new CHostDateFormat, [](CEditSample& o) { o.SetInt64(kFid, FileTimeOf(kMoment)); });
    CEditInPlaceContext context = Context(row);
    // Even so, no control is made for it, and the reflector keeps none.
    EXPECT_FALSE(reflector.CreateAndAttachControl(context, FormatOf(), IEditInPlace::StartOnNavigation));
    EXPECT_EQ(nullptr, reflector.GetControl());
}

TEST_P(DateReflectors, LeftAndRightLeaveOnlyFromTheEndFieldsAndUpAndDownOnlyWithAModifier)
{
    struct Case
    {
        int selection;
        IEditInPlace::StopReason reason;
        bool stops;
    };
    // With three fields, Left stops only from field 0 and Right only from field 2. Plain Up and
    // Down never stop. Focus loss, Return and Tab stop from any field.
    const Case cases[] = {
        {0, IEditInPlace::StopOnKeyLeft, true},    {1, IEditInPlace::StopOnKeyLeft, false},
        {2, IEditInPlace::StopOnKeyRight, true},   {1, IEditInPlace::StopOnKeyRight, false},
        {1, IEditInPlace::StopOnKeyUp, false},     {0, IEditInPlace::StopOnKeyDown, false},
        {1, IEditInPlace::StopOnKillFocus, true},  {1, IEditInPlace::StopOnReturn, true},
        {1, IEditInPlace::StopOnTab, true},
    };
    CGridItem* row = Cell(new CLongDateFormat(14), [](CEditSample& o) { o.SetLong(kFid, LocalSecondsOf(kMoment)); });
    ASSERT_TRUE(Grid().StartEditInPlace(row, kFid, IEditInPlace::StartOnNavigation));
    ASSERT_NE(nullptr, Control());
    IControlReflector* reflector = CEditInPlaceFactory::GetReflector(FormatOf());
    const CEditInPlaceContext context = Context(row);
    for (const Case& c : cases) {
        // The stop decision depends on the active field, so the field is set before each question.
        Control()->SetCurrentSelection(c.selection);
        EXPECT_EQ(c.stops, reflector->CanStopEdit(context, c.reason)) << "field " << c.selection << " reason " << c.reason;
    }
    Grid().StopEditInPlace(IEditInPlace::StopOnEscape, false);
}

TEST_P(DateReflectors, TheStartingClickReachesTheControlOnlyWhenTheEditStartedByAClick)
{
    struct Case
    {
        IEditInPlace::StartReason reason;
        bool calendar;
    };
    const Case cases[] = {
        {IEditInPlace::StartOnClick, true},
        {IEditInPlace::StartOnDoubleClick, true},
        {IEditInPlace::StartOnNavigation, false},
    };
    // Each reason gets a new grid. The cursor is placed on the button before the start, because a
    // click start reads the cursor position.
    for (const Case& c : cases) {
        CGridItem* row = Cell(new CLongDateFormat(14), [](CEditSample& o) { o.SetLong(kFid, LocalSecondsOf(kMoment)); });
        // Lets a plain single click start the edit.
        Grid().GetEditInPlaceSettings().SetActivationType(CEditInPlaceSettings::ActivateOnAny);
        // On the drop-down button of the control that will cover the cell.
        CursorLeftOfRightEnd(row, 3);
        ASSERT_TRUE(Grid().StartEditInPlace(row, kFid, c.reason));
        ASSERT_NE(nullptr, Control());
        EXPECT_EQ(c.calendar, Control()->HasCalendar()) << "reason " << c.reason;
        // The calendar took the focus; the edit goes on.
        OstrelTest::PumpPending();
        EXPECT_NE(nullptr, Grid().GetEditInPlaceControl());
        Grid().StopEditInPlace(IEditInPlace::StopOnEscape, false);
        EXPECT_EQ(nullptr, Grid().GetEditInPlaceControl());
    }
}

TEST_P(DateReflectors, ADayPickedInTheCalendarEndsTheEditAndIsWritten)
{
    CGridItem* row = Cell(new CLongDateFormat(126), [](CEditSample& o) { o.SetLong(kFid, LocalSecondsOf(kMoment)); });
    Grid().GetEditInPlaceSettings().SetActivationType(CEditInPlaceSettings::ActivateOnAny);
    // The drop-down button is left of the spin buttons.
    const int side = Grid().GetCellVisibleRect(row, kFid).Height();
    // For this format the spin buttons take the rightmost square, so the drop-down button is one
    // square further left. With side = 20, the cursor is 23 pixels from the right end.
    CursorLeftOfRightEnd(row, side + 3);
    ASSERT_TRUE(Grid().StartEditInPlace(row, kFid, IEditInPlace::StartOnClick));
    CEmbeddedDateTimeCtrl* control = Control();
    ASSERT_NE(nullptr, control);
    ASSERT_TRUE(control->HasCalendar());
    OstrelTest::PumpPending();
    ASSERT_EQ(control, Grid().GetEditInPlaceControl());

    // The calendar's popup is the only dialog window of the thread owned by the host.
    HWND popup = NULL;
    // Walks the top-level windows from the top of the z-order. A later match overwrites an earlier
    // one.
    for (HWND window = ::GetTopWindow(NULL); window != NULL; window = ::GetWindow(window, GW_HWNDNEXT)) {
        TCHAR name[16] = {};
        ::GetClassName(window, name, 16);
        // "#32770" is the system dialog class. The thread and visibility checks skip dialogs of
        // other threads and hidden ones.
        if (::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId() && ::lstrcmp(name, _T("#32770")) == 0 &&
            ::IsWindowVisible(window))
            popup = window;
    }
    ASSERT_NE(nullptr, popup);
    // The popup is expected to hold the calendar as child 100.
    HWND calendar = ::GetDlgItem(popup, 100);
    NMSELCHANGE pick = {};
    pick.nmhdr.hwndFrom = calendar;
    pick.nmhdr.idFrom = 100;
    pick.nmhdr.code = MCN_SELECT;
    // SYSTEMTIME order: year, month, day of week, day. This is 2024-05-20, with the day of week
    // left at 0.
    pick.stSelStart = {2024, 5, 0, 20, 0, 0, 0, 0};
    ::SendMessage(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&pick.stSelStart));
    pick.stSelEnd = pick.stSelStart;
    ::SendMessage(popup, WM_NOTIFY, 100, reinterpret_cast<LPARAM>(&pick));

    ASSERT_TRUE(OstrelTest::PumpUntil([&] { return Grid().GetEditInPlaceControl() == nullptr; }));
    // Only the date changes. The time of day 07:08:09 comes from the value as it was.
    EXPECT_EQ(CValue(LocalSecondsOf({2024, 5, 20, 7, 8, 9, 0})), Grid().GetValue(row, kFid));
    ASSERT_FALSE(m_notices.empty());
    // The last notice tells how the edit ended.
    EXPECT_EQ(static_cast<int>(IEditInPlace::StopOnSelEndOk), m_notices.back().stopReason);
}

TEST_P(DateReflectors, AThumbTakesAClickOnlyOnItsSquaresAndOnlyWhileThumbsAreDrawn)
{
    struct Case
    {
        const char* name;
        std::function<CFormat*()> format;
        bool int64;
        // For example, with side 20, the value 1 puts the cursor 23 pixels from the right end,
        // inside the second square.
        int squaresFromRight;   // where the cursor is, in squares of the cell's height from its right end
        bool hot;               // whether hot thumbs are drawn
        bool takes;
    };
    const Case cases[] = {
        {"date and time: spin", [] { return new CLongDateFormat(126); }, false, 0, true, true},
        {"date and time: drop-down", [] { return new CLongDateFormat(126); }, false, 1, true, true},
        {"date and time: text", [] { return new CLongDateFormat(126); }, false, 2, true, false},
        {"date only: drop-down", [] { return new CLongDateFormat(14); }, false, 0, true, true},
        {"date only: text", [] { return new CLongDateFormat(14); }, false, 1, true, false},
        {"time only", [] { return new CInt64DateFormat(0x30); }, true, 0, true, true},
        {"milliseconds only draw no thumb", [] { return new CInt64DateFormat(0x80); }, true, 0, true, false},
        {"no thumbs drawn", [] { return new CLongDateFormat(126); }, false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGridItem* row = Cell(c.format(), [&](CEditSample& o) {
            if (c.int64)
                o.SetInt64(kFid, FileTimeOf(kMoment));
            else
                o.SetLong(kFid, LocalSecondsOf(kMoment));
        });
        Grid().GetEditInPlaceSettings().SetDrawHotThumb(c.hot);
        // Thumbs are not forced on, so whether a thumb is drawn depends on the hot-thumb setting
        // alone.
        Grid().GetEditInPlaceSettings().SetDrawThumbsAlways(false);
        const int side = Grid().GetCellVisibleRect(row, kFid).Height();
        CursorLeftOfRightEnd(row, c.squaresFromRight * side + 3);
        IControlReflector* reflector = CEditInPlaceFactory::GetReflector(FormatOf());
        // The answer comes from the cursor set above, not from a point passed in.
        EXPECT_EQ(c.takes, reflector->CanActivateOnThumbClick(Context(row), FormatOf()));
    }
}

// Names each instantiation after its zone, so a failure reads, for example,
// Zones/DateReflectors.Name/West.
INSTANTIATE_TEST_SUITE_P(Zones, DateReflectors, testing::ValuesIn(kZones),
                         [](const testing::TestParamInfo<Zone>& zone) { return std::string(zone.param.name); });

}  // namespace
