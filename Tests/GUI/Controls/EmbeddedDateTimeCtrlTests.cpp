// The date-and-time control on its own: the fields a format makes in the date order and separators of
// the preferences, stepping and wrapping, Home and End, typed digits, C time values and file times in
// and out (rollovers, "no date", moments a 32-bit long cannot hold), the spin buttons, and the month
// calendar dropping down from it.
#include "Common/DateTestSupport.h"
#include "Controls/MonthCalDlg.h"
#include "WindowTest.h"

#include <Ostrel/Common/DateTimeStyle.h>
#include <Ostrel/Common/Preferences.h>
#include <Ostrel/GUI/EmbeddedDateTimeCtrl.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Ostrel::Common::CPreferences;
using Ostrel::Common::StlString;
using Ostrel::GUI::CEmbeddedDateTimeCtrl;
using Ostrel::GUI::CMonthCalDlg;
using OstrelTest::FileTimeOf;
using OstrelTest::Moment;
using OstrelTest::UtcSecondsOf;

// Each character is cut to a char, which keeps the ASCII texts these tests compare.
std::string Narrow(const CString& text)
{
    std::string narrow;
    for (int i = 0; i < text.GetLength(); ++i)
        narrow += static_cast<char>(text[i]);
    return narrow;
}

// Widens each char into the preference string type.
StlString Wide(const char* text)
{
    const std::string narrow(text);
    return StlString(narrow.begin(), narrow.end());
}

std::string Shown(const CWnd& control)
{
    CString text;
    control.GetWindowText(text);
    return Narrow(text);
}

// The popup the control dropped down: the visible dialog window of this thread owned by the host.
HWND FindPopup(HWND owner)
{
    struct Search
    {
        HWND owner;
        HWND found;
    } search = {owner, NULL};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM parameter) -> BOOL {
            Search& s = *reinterpret_cast<Search*>(parameter);
            // "#32770" is the standard dialog window class.
            TCHAR name[16] = {};
            ::GetClassName(window, name, 16);
            if (::GetWindow(window, GW_OWNER) == s.owner && ::lstrcmp(name, _T("#32770")) == 0 && ::IsWindowVisible(window)) {
                s.found = window;
                // Returning FALSE stops the enumeration at the first match. If nothing matches,
                // found stays NULL.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class DateTimeCtrl : public OstrelTest::WindowTest
{
protected:
    void TearDown() override
    {
        // A control may already have been destroyed during its test, so only live windows are
        // destroyed. This happens before the base tear-down.
        for (auto& control : m_controls)
            if (::IsWindow(control->GetSafeHwnd()))
                control->DestroyWindow();
        m_controls.clear();
        OstrelTest::WindowTest::TearDown();
    }

    // A control of the format on the host, 200 x 20 pixels, with the date preferences read now.
    CEmbeddedDateTimeCtrl& Make(unsigned int format)
    {
        // Each control is owned by its own unique_ptr, so the references returned here stay valid
        // when later calls to Make grow the vector.
        m_controls.emplace_back(new CEmbeddedDateTimeCtrl(format));
        CEmbeddedDateTimeCtrl& control = *m_controls.back();
        // EXPECT is used instead of ASSERT because gtest's ASSERT macros can only be used in
        // functions that return void.
        EXPECT_TRUE(control.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 30), Host(), 5));
        return control;
    }

    // lParam 1 is a repeat count of one.
    static void Key(CWnd& control, UINT key) { control.SendMessage(WM_KEYDOWN, key, 1); }

    // Puts values into the slots of the given types, as typing or stepping would.
    static void SetFields(CEmbeddedDateTimeCtrl& control, const Moment& m)
    {
        using namespace Ostrel::Common;
        // Writes straight into the slots, with no range checks. Both year types take the full
        // year, as the two-digit year field holds it.
        for (CEmbeddedDateTimeCtrl::Slot& slot : control.GetSlots()) {
            switch (slot.type) {
            case DateTimeStyleYear4:
            case DateTimeStyleYear2: slot.value = m.year; break;
            case DateTimeStyleMonth: slot.value = m.month; break;
            case DateTimeStyleDay: slot.value = m.day; break;
            case DateTimeStyleHour: slot.value = m.hour; break;
            case DateTimeStyleMinute: slot.value = m.minute; break;
            case DateTimeStyleSecond: slot.value = m.second; break;
            case DateTimeStyleMillisecond: slot.value = m.millisecond; break;
            default: break;
            }
        }
    }

    OstrelTest::DefaultDatePreferences m_preferences;
    OstrelTest::UtcZone m_zone;
    std::vector<std::unique_ptr<CEmbeddedDateTimeCtrl>> m_controls;
};

// The class is registered with a null instance, which makes it the executable's. The look-up with a
// null instance that comes first finds only the system's classes, so every later control registers
// again and must take the answer that the class exists as success.
TEST_F(DateTimeCtrl, IsAWindowOfItsOwnClassRegisteredForTheExecutable)
{
    // Two controls are made, so the class registration runs twice.
    CEmbeddedDateTimeCtrl& first = Make(14);
    CEmbeddedDateTimeCtrl& second = Make(0x70);
    for (CWnd* control : {static_cast<CWnd*>(&first), static_cast<CWnd*>(&second)}) {
        TCHAR name[64] = {};
        ::GetClassName(control->GetSafeHwnd(), name, 64);
        EXPECT_EQ(CString(_T("Ostrel.EmbeddedDateTimeCtrl")), CString(name));
    }
    WNDCLASS found = {};
    ASSERT_TRUE(::GetClassInfo(::GetModuleHandle(NULL), _T("Ostrel.EmbeddedDateTimeCtrl"), &found));
    // The class keeps save-bits and double-click messages. Its background is the system tooltip
    // colour, in the usual colour-index + 1 form.
    EXPECT_EQ(static_cast<UINT>(CS_SAVEBITS | CS_DBLCLKS), found.style);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_INFOBK + 1)), found.hbrBackground);
    EXPECT_EQ(::LoadCursor(NULL, IDC_ARROW), found.hCursor);
    EXPECT_EQ(0, found.cbWndExtra);
}

TEST_F(DateTimeCtrl, TheFieldsFollowTheDateOrderAndSeparatorsAndStartAtTheirMinimum)
{
    struct Case
    {
        int dateType;
        const char* date;
        const char* time;
        const char* fraction;
        unsigned int format;
        const char* shown;
        bool spin;
        bool dropDown;
    };
    // Every case starts on 1970-01-01 00:00:00.000. Date type 2 puts the year first, and date
    // types 0 and 1 put it last. Date-only texts end in a space. The spin button appears only when
    // the text has time fields, and the drop-down button only when it has date fields, as in
    // "00:00" and "000" (spin only) against "01/01/70 " (drop-down only).
    const Case cases[] = {
        {0, "/", ":", ".", 14, "01/01/70 ", false, true},
        {0, "/", ":", ".", 0x3C, "01/01 00:00", true, true},
        {0, "/", ":", ".", 9, "01 1970 ", false, true},
        {0, "/", ":", ".", 0x30, "00:00", true, false},
        {1, "-", ":", ".", 13, "01-01-1970 ", false, true},
        {1, "/", ":", ".", 0x0C, "01/01 ", false, true},
        {2, ".", "h", ",", 253, "1970.01.01 00h00h00,000", true, true},
        {2, "/", ":", ".", 6, "70/01 ", false, true},
        {0, "/", ":", ".", 0x80, "000", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        CPreferences::SetDateType(static_cast<CPreferences::DateType>(c.dateType));
        CPreferences::SetDateSeparator(Wide(c.date));
        CPreferences::SetTimeSeparator(Wide(c.time));
        CPreferences::SetMillisecondSeparator(Wide(c.fraction));
        CEmbeddedDateTimeCtrl& control = Make(c.format);
        EXPECT_EQ(c.shown, Shown(control));
        EXPECT_EQ(c.spin, !control.GetSpinRect().IsRectEmpty());
        EXPECT_EQ(c.dropDown, !control.GetDropDownRect().IsRectEmpty());
        EXPECT_EQ(0, control.GetCurrentSelection());
    }
}

TEST_F(DateTimeCtrl, TheButtonsAreSquaresAtTheRightEndSpinOutermost)
{
    CEmbeddedDateTimeCtrl& control = Make(126);
    // In a 200 x 20 control both buttons are 20 x 20: the spin button fills 180..200 and the
    // drop-down button fills 160..180.
    EXPECT_EQ(CRect(180, 0, 200, 20), control.GetSpinRect());
    EXPECT_EQ(CRect(160, 0, 180, 20), control.GetDropDownRect());
    // The buttons stay as the constructor's format fixed them.
    control.SetFormat(0x30);
    // Even though the new format has no date fields, the drop-down button keeps its place.
    EXPECT_EQ(CRect(160, 0, 180, 20), control.GetDropDownRect());
    EXPECT_EQ("00:00", Shown(control));
}

TEST_F(DateTimeCtrl, UpAndDownWrapAtTheBoundsAndHomeAndEndJumpToThem)
{
    struct Step
    {
        int slot;
        UINT key;
        const char* shown;
    };
    // Slot 2 is the two-digit year, which runs from 70 to 38 and wraps at both ends. Day 01
    // stepped down wraps to 31, and month 12 stepped up wraps to 01.
    const Step steps[] = {
        {2, VK_END, "01/01/38 "},  {2, VK_UP, "01/01/70 "},   {2, VK_DOWN, "01/01/38 "}, {2, VK_HOME, "01/01/70 "},
        {0, VK_DOWN, "31/01/70 "}, {0, VK_UP, "01/01/70 "},   {1, VK_END, "01/12/70 "},  {1, VK_UP, "01/01/70 "},
    };
    CEmbeddedDateTimeCtrl& control = Make(14);
    for (const Step& step : steps) {
        control.SetCurrentSelection(step.slot);
        Key(control, step.key);
        EXPECT_EQ(step.shown, Shown(control)) << "slot " << step.slot << " key " << step.key;
    }
    // The two-digit year field holds the full year.
    EXPECT_EQ(1970, control.GetSlots()[2].value);

    // Without a selected field a step selects the first one instead.
    control.SetCurrentSelection(7);
    EXPECT_EQ(-1, control.GetCurrentSelection());
    // ValueUp reports false and only selects field 0. The text does not change.
    EXPECT_FALSE(control.ValueUp());
    EXPECT_EQ(0, control.GetCurrentSelection());
    EXPECT_EQ("01/01/70 ", Shown(control));
}

TEST_F(DateTimeCtrl, LeftAndRightWrapAroundTheEndsAndShowAHalfTypedFieldWhole)
{
    CEmbeddedDateTimeCtrl& control = Make(14);
    struct Step
    {
        UINT key;
        int selection;
    };
    // From field 2, right wraps to field 0, and from field 0, left wraps to field 2.
    const Step steps[] = {{VK_LEFT, 2}, {VK_RIGHT, 0}, {VK_RIGHT, 1}, {VK_RIGHT, 2}, {VK_RIGHT, 0}, {VK_LEFT, 2}};
    for (const Step& step : steps) {
        Key(control, step.key);
        // The move is posted, so that whoever sees the key first finds the old selection.
        OstrelTest::PumpPending();
        EXPECT_EQ(step.selection, control.GetCurrentSelection()) << "key " << step.key;
    }
    control.SetCurrentSelection(1);
    // One typed digit in the month field shows unpadded as "4" and is padded to "04" once the
    // selection moves on.
    Key(control, '4');
    EXPECT_EQ("01/4/70 ", Shown(control));
    Key(control, VK_RIGHT);
    OstrelTest::PumpPending();
    EXPECT_EQ("01/04/70 ", Shown(control));
}

TEST_F(DateTimeCtrl, TypedDigitsFillTheFieldAndAFullFieldStartsAnew)
{
    struct Case
    {
        const char* name;
        unsigned int format;
        int slot;
        std::vector<UINT> keys;
        const char* text;
        int value;
    };
    // Digits go in with no range check while typing, which is how a day of 78 gets in. A third
    // digit in a two-digit field starts a new entry holding only that digit, so '2','4','0','7'
    // ends as "07". Two year digits become a full year (24 to 2024, 07 to 2007, 70 to 1970, 99 to
    // 1999). A single year digit stays 5, and a four-digit year field takes all four digits.
    const Case cases[] = {
        {"month 1 then 3", 14, 1, {'1', '3'}, "13", 13},
        {"into a full day", 14, 0, {'7'}, "7", 7},
        {"two digits", 14, 0, {'7', '8'}, "78", 78},
        {"a third digit starts anew", 14, 0, {'1', '2', '3'}, "3", 3},
        {"numeric pad", 14, 0, {VK_NUMPAD2, VK_NUMPAD5}, "25", 25},
        {"two-digit year 24", 14, 2, {'2', '4'}, "24", 2024},
        {"two-digit year 99", 14, 2, {'9', '9'}, "99", 1999},
        {"two-digit year 70", 14, 2, {'7', '0'}, "70", 1970},
        {"two-digit year again", 14, 2, {'2', '4', '0', '7'}, "07", 2007},
        {"one year digit", 14, 2, {'5'}, "5", 5},
        {"four-digit year", 13, 2, {'2', '0', '2', '4'}, "2024", 2024},
        {"milliseconds", 0xF0, 3, {'5'}, "5", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbeddedDateTimeCtrl& control = Make(c.format);
        control.SetCurrentSelection(c.slot);
        for (UINT key : c.keys)
            Key(control, key);
        const CEmbeddedDateTimeCtrl::Slot& slot = control.GetSlots()[static_cast<size_t>(c.slot)];
        EXPECT_EQ(c.text, Narrow(slot.text));
        EXPECT_EQ(c.value, slot.value);
    }
}

TEST_F(DateTimeCtrl, ATypedDateIsReadBackAndOneThatMakesNoDateGivesTheLastTimeSet)
{
    struct Case
    {
        const char* name;
        int slot;
        std::vector<UINT> keys;
        Moment expected;
    };
    const Moment set = {2020, 3, 4, 5, 6, 7, 0};
    // The control starts on 2020-03-04 05:06:07. A month of 13, a day of 0 and a year of 5 make no
    // date it accepts, so GetDateTime gives back that starting moment.
    const Case cases[] = {
        {"two-digit year", 2, {'2', '4'}, {2024, 3, 4, 5, 6, 7, 0}},
        {"day", 0, {'1', '5'}, {2020, 3, 15, 5, 6, 7, 0}},
        {"month 13", 1, {'1', '3'}, set},
        {"day 0", 0, {'0'}, set},
        {"one year digit", 2, {'5'}, set},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbeddedDateTimeCtrl& control = Make(14);
        ASSERT_TRUE(control.SetDateTime(UtcSecondsOf(set)));
        control.SetCurrentSelection(c.slot);
        for (UINT key : c.keys)
            Key(control, key);
        EXPECT_EQ(UtcSecondsOf(c.expected), control.GetDateTime());
    }
}

TEST_F(DateTimeCtrl, FieldsOutOfRangeRollOverAsTheCalendarDoes)
{
    struct Case
    {
        Moment fields;
        Moment expected;
        bool fileTime;   // whether the system takes the fields as a file time
    };
    // Overflowing fields roll over. 31 February 2023 is three days past a 28-day month, so it
    // becomes 3 March; in the leap year 2024 it becomes 2 March. 99 hours is 4 days and 3 hours,
    // giving 5 January at 03:00. Only the valid fields in the last case are accepted as a file
    // time.
    const Case cases[] = {
        {{2023, 2, 31, 0, 0, 0, 0}, {2023, 3, 3, 0, 0, 0, 0}, false},
        {{2024, 2, 31, 0, 0, 0, 0}, {2024, 3, 2, 0, 0, 0, 0}, false},
        {{2023, 1, 1, 99, 0, 0, 0}, {2023, 1, 5, 3, 0, 0, 0}, false},
        {{2023, 12, 31, 23, 59, 59, 0}, {2023, 12, 31, 23, 59, 59, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fields.year << "-" << c.fields.month << "-" << c.fields.day << " "
                                        << c.fields.hour);
        CEmbeddedDateTimeCtrl& control = Make(0xFD);
        // A moment is set first so that every slot has a value before SetFields overwrites them.
        ASSERT_TRUE(control.SetDateTime(1000L));
        SetFields(control, c.fields);
        EXPECT_EQ(UtcSecondsOf(c.expected), control.GetDateTime());
        __int64 ticks = 0;
        EXPECT_EQ(c.fileTime, control.GetDateTime(ticks));
        // When the file-time read fails, ticks stays 0.
        EXPECT_EQ(c.fileTime ? FileTimeOf(c.expected) : 0, ticks);
    }
}

TEST_F(DateTimeCtrl, NoDateAndMomentsTheRunTimeCannotBreakDownOpenOnTheNeutralDateAndStayUntouched)
{
    struct Case
    {
        long time;
        bool answer;
        const char* shown;
        long read;   // read back untouched
    };
    const long date = UtcSecondsOf({2024, 5, 6, 7, 8, 9, 0});
    // -1 is "no date". It is accepted and shown as the neutral date. Other negative values and 0
    // are refused and also shown as the neutral date, yet GetDateTime still returns each of them
    // as given. LONG_MAX is the last second a 32-bit signed time holds, 2038-01-19 03:14:07 UTC.
    const Case cases[] = {
        {-1, true, "01/01/70 00:00:00", -1},
        {-5, false, "01/01/70 00:00:00", -5},
        {0, false, "01/01/70 00:00:00", 0},
        {LONG_MIN, false, "01/01/70 00:00:00", LONG_MIN},
        {date, true, "06/05/24 07:08:09", date},
        {LONG_MAX, true, "19/01/38 03:14:07", LONG_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        CEmbeddedDateTimeCtrl& control = Make(126);
        EXPECT_EQ(c.answer, control.SetDateTime(c.time));
        EXPECT_EQ(c.shown, Shown(control));
        EXPECT_EQ(c.read, control.GetDateTime());
    }
    // A field typed into a "no date" makes a date of the fields shown.
    CEmbeddedDateTimeCtrl& control = Make(126);
    control.SetDateTime(-1L);
    control.SetCurrentSelection(0);
    // Typing 5 into the day field of a "no date" gives 1970-01-05, built from the other fields
    // shown.
    Key(control, '5');
    EXPECT_EQ(UtcSecondsOf({1970, 1, 5, 0, 0, 0, 0}), control.GetDateTime());
}

TEST_F(DateTimeCtrl, AMomentALongCannotHoldIsRefusedNotWrapped)
{
    struct Case
    {
        int year, month;
        long expected;
    };
    const long set = 1000;   // 1970-01-01 00:16:40
    // Format 14 has no time fields, so the time of day comes from the moment set, 00:16:40.
    // 2038-01-01 still fits in a 32-bit long, but 2038-02-01 is past 19 January 2038, so the read
    // falls back to the moment set.
    const Case cases[] = {
        {2038, 1, UtcSecondsOf({2038, 1, 1, 0, 16, 40, 0})},
        {2038, 2, set},
        {2037, 12, UtcSecondsOf({2037, 12, 1, 0, 16, 40, 0})},
    };
    for (const Case& c : cases) {
        CEmbeddedDateTimeCtrl& control = Make(14);
        ASSERT_TRUE(control.SetDateTime(set));
        SetFields(control, {c.year, c.month, 1, 0, 0, 0, 0});
        EXPECT_EQ(c.expected, control.GetDateTime()) << c.year << "-" << c.month;
    }
}

TEST_F(DateTimeCtrl, FileTimesMoveWithoutZoneConversionAndMissingFieldsReadAsTheBaseMoment)
{
    struct Case
    {
        unsigned int format;
        const char* shown;
        Moment read;
    };
    const Moment moment = {2024, 5, 6, 7, 8, 9, 10};
    // A file time sets the fields shown to the moment's own values. Fields the format lacks read
    // back from the base moment: 2000-01-01 for a missing date, 01 for a missing hour, minute or
    // second, and 000 for missing milliseconds.
    const Case cases[] = {
        {13, "06/05/2024 ", {2024, 5, 6, 1, 1, 1, 0}},
        {253, "06/05/2024 07:08:09.010", moment},
        {0x30, "07:08", {2000, 1, 1, 7, 8, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        CEmbeddedDateTimeCtrl& control = Make(c.format);
        ASSERT_TRUE(control.SetDateTime(FileTimeOf(moment)));
        EXPECT_EQ(c.shown, Shown(control));
        __int64 ticks = 0;
        ASSERT_TRUE(control.GetDateTime(ticks));
        EXPECT_EQ(FileTimeOf(c.read), ticks);
    }
    // Ticks the system cannot break down change nothing.
    CEmbeddedDateTimeCtrl& control = Make(13);
    // The ticks are refused, and the text keeps its starting date.
    EXPECT_FALSE(control.SetDateTime(static_cast<__int64>(-1)));
    EXPECT_EQ("01/01/1970 ", Shown(control));
}

TEST_F(DateTimeCtrl, TheSpinButtonsStepTheSelectedFieldAndAClickSelectsTheFieldUnderIt)
{
    CEmbeddedDateTimeCtrl& control = Make(0x30);
    const CRect spin = control.GetSpinRect();
    const LPARAM upper = MAKELPARAM(spin.left + 2, spin.top + 2);
    const LPARAM lower = MAKELPARAM(spin.left + 2, spin.bottom - 2);
    struct Step
    {
        UINT message;
        LPARAM point;
        const char* shown;
    };
    // The upper half of the spin button steps the hour up and the lower half steps it down: 00
    // goes up to 01, back down to 00, then wraps down to 23. A double-click on the upper half
    // steps as well. A click at x = 3 lands on the hour field and changes nothing.
    const Step steps[] = {
        {WM_LBUTTONDOWN, upper, "01:00"},   {WM_LBUTTONDOWN, lower, "00:00"},
        {WM_LBUTTONDOWN, lower, "23:00"},   {WM_LBUTTONDBLCLK, upper, "00:00"},
        {WM_LBUTTONDOWN, MAKELPARAM(3, 10), "00:00"},
    };
    control.SetCurrentSelection(1);
    control.SetCurrentSelection(0);
    for (const Step& step : steps) {
        control.SendMessage(step.message, 0, step.point);
        control.SendMessage(WM_LBUTTONUP, 0, step.point);
        EXPECT_EQ(step.shown, Shown(control));
    }
    EXPECT_EQ(0, control.GetCurrentSelection());
    control.SetCurrentSelection(1);
    // A click on the hour field selects it again after field 1 was selected.
    control.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(3, 10));
    control.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 10));
    EXPECT_EQ(0, control.GetCurrentSelection());
}

// --- the calendar --------------------------------------------------------------------------------------

class DateTimeCalendar : public DateTimeCtrl
{
protected:
    // A date control on 6 May 2024 with its calendar open on the 20th; the texts the control showed
    // each time its parent heard of a picked day are recorded.
    CEmbeddedDateTimeCtrl& OpenOn20th()
    {
        CEmbeddedDateTimeCtrl& control = Make(14);
        control.SetDateTime(UtcSecondsOf({2024, 5, 6, 0, 0, 0, 0}));
        // The recorded text is the one shown at the moment the parent handles the notice, which
        // shows whether the picked day was already in the fields.
        SetHostHandler([this, &control](UINT message, WPARAM wParam, LPARAM lParam, LRESULT*) {
            if (message == WM_COMMAND && HIWORD(wParam) == CEmbeddedDateTimeCtrl::DateTimeSelEndOk &&
                reinterpret_cast<HWND>(lParam) == control.GetSafeHwnd())
                m_notices.push_back(Shown(control));
            return false;
        });
        const CPoint button = control.GetDropDownRect().CenterPoint();
        control.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(button.x, button.y));
        control.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(button.x, button.y));
        m_popup = FindPopup(HostHwnd());
        m_calendar = ::GetDlgItem(m_popup, CMonthCalDlg::CalendarId);
        // SYSTEMTIME's order is year, month, day of week and day, so this selects 20 May 2024 in
        // the calendar.
        SYSTEMTIME day = {2024, 5, 0, 20, 0, 0, 0, 0};
        ::SendMessage(m_calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&day));
        return control;
    }

    std::vector<std::string> m_notices;
    HWND m_popup = NULL;
    HWND m_calendar = NULL;
};

TEST_F(DateTimeCalendar, APickedDayIsInTheFieldsBeforeTheParentHearsOfIt)
{
    CEmbeddedDateTimeCtrl& control = OpenOn20th();
    ASSERT_TRUE(control.HasCalendar());
    ASSERT_NE(nullptr, m_calendar);
    // Owned by the window it drops from, so that it never falls behind it.
    EXPECT_EQ(HostHwnd(), ::GetWindow(m_popup, GW_OWNER));

    // Builds the same MCN_SELECT notification the calendar sends for a click on its current
    // selection, and sends it to the popup.
    NMSELCHANGE pick = {};
    pick.nmhdr.hwndFrom = m_calendar;
    pick.nmhdr.idFrom = CMonthCalDlg::CalendarId;
    pick.nmhdr.code = MCN_SELECT;
    ::SendMessage(m_calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&pick.stSelStart));
    pick.stSelEnd = pick.stSelStart;
    ::SendMessage(m_popup, WM_NOTIFY, CMonthCalDlg::CalendarId, reinterpret_cast<LPARAM>(&pick));

    EXPECT_FALSE(control.HasCalendar());
    EXPECT_FALSE(::IsWindow(m_popup));
    // The fields show the picked day as soon as the notification returns, while the notice to the
    // parent arrives only through the message queue.
    EXPECT_EQ("20/05/24 ", Shown(control));
    ASSERT_TRUE(OstrelTest::PumpUntil([&] { return !m_notices.empty(); }));
    EXPECT_EQ(std::vector<std::string>{"20/05/24 "}, m_notices);
    // The keyboard focus goes back to the control once the calendar closes.
    EXPECT_EQ(control.GetSafeHwnd(), ::GetFocus());
}

TEST_F(DateTimeCalendar, ARightClickOrEscapeClosesTheCalendarWithoutChangingTheDate)
{
    struct Case
    {
        const char* name;
        bool escape;
    };
    for (const Case& c : {Case{"right click", false}, Case{"escape", true}}) {
        SCOPED_TRACE(c.name);
        m_notices.clear();
        CEmbeddedDateTimeCtrl& control = OpenOn20th();
        ASSERT_TRUE(control.HasCalendar());
        if (c.escape)
            ::SendMessage(m_popup, WM_COMMAND, IDCANCEL, 0);
        else
            control.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(3, 3));
        EXPECT_FALSE(control.HasCalendar());
        EXPECT_FALSE(::IsWindow(m_popup));
        // Pumping lets any late notice arrive before the test checks that there was none.
        OstrelTest::PumpPending();
        EXPECT_EQ("06/05/24 ", Shown(control));
        EXPECT_TRUE(m_notices.empty());
    }
}

TEST_F(DateTimeCalendar, ThePopupIsExactlyAsLargeAsTheCalendarAndAPickIsTakenAtNoon)
{
    CMonthCalDlg popup;
    ASSERT_TRUE(popup.CreateModeless(WS_POPUP, 0, Host()));
    ASSERT_NE(nullptr, popup.GetCalendar());
    CRect least, client;
    ASSERT_TRUE(popup.GetCalendar()->GetMinReqRect(&least));
    popup.GetClientRect(&client);
    // The popup's client area is exactly the calendar's minimum required size.
    EXPECT_EQ(least.Size(), client.Size());

    SYSTEMTIME day = {2024, 5, 0, 20, 0, 0, 0, 0};
    ::SendMessage(popup.GetCalendar()->GetSafeHwnd(), MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&day));
    popup.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(::IsWindow(popup.GetSafeHwnd()));
    // The picked day comes back at 12:00 UTC.
    EXPECT_EQ(UtcSecondsOf({2024, 5, 20, 12, 0, 0, 0}), popup.GetDate().GetTime());
}

}  // namespace
