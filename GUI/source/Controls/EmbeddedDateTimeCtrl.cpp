// The date-and-time control. Map of this file:
//   Impl           the control's state, grouped: fields (slots, selection, last time), look (font and
//                  colours), buttons (spin and drop-down, the spin's auto-repeat) and the calendar
//                  popup, which the Impl hooks while it is open
//   slots          building from a format word, printing, selecting, stepping, typing
//   values         C time values and file times into and out of the slots
//   calendar       opening, the popup's messages, applying, closing
//   geometry       button and slot rectangles, painting
//   CEmbeddedDateTimeCtrl   forwards to the Impl and cracks the window messages
#include <Ostrel/GUI/EmbeddedDateTimeCtrl.h>

#include "Controls/DateTimeParts.h"
#include "Controls/HookWnd.h"
#include "Controls/MonthCalDlg.h"
#include "Controls/SpinRepeat.h"
#include "Support/StringConversion.h"
#include "Support/WindowClass.h"

#include <Ostrel/Common/DateTimeStyle.h>
#include <Ostrel/Common/Preferences.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <memory>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using namespace Common;
using Slot = CEmbeddedDateTimeCtrl::Slot;

namespace {

const TCHAR kDateTimeClassName[] = _T("Ostrel.EmbeddedDateTimeCtrl");
// What the control posts to itself: a move of the selection after a key (so that the grid, which sees
// the key first, decides on the selection the key found) and the deletion of a closed calendar.
const UINT g_dateTimeEvent = ::RegisterWindowMessage(_T("Ostrel.EmbeddedDateTimeEvent"));

constexpr int kLeftMargin = 2;
constexpr unsigned int kDateBits = 0x0F;
constexpr unsigned int kTimeBits = 0xF0;
constexpr unsigned int kYearBits = DateTimeStyleYear4 | DateTimeStyleYear2;

// For the executable (a null instance), where GetClassInfo with a null instance finds it; a failure
// throws the framework's resource exception.
void RegisterControlClass()
{
    if (!RegisterLibraryWindowClass(NULL, kDateTimeClassName, CS_SAVEBITS | CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW),
                                    reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_INFOBK + 1))))
        AfxThrowResourceException();
}

// Fields wider than nine digits would overflow the arithmetic of typing; no slot of a format has more
// than four.
int PowerOfTen(int digits)
{
    int power = 1;
    for (int i = 0; i < digits && i < 9; ++i)
        power *= 10;
    return power;
}

int DigitCount(int value)
{
    int count = 1;
    for (long long rest = value < 0 ? -static_cast<long long>(value) : value; rest >= 10; rest /= 10)
        ++count;
    return count;
}

// The last digits of the value, zero-padded to the width.
CString PrintValue(int value, int digits, int width)
{
    const int modulus = PowerOfTen(digits);
    CString text;
    text.Format(_T("%.*d"), width, modulus > 0 ? value % modulus : value);
    return text;
}

// The first year from the minimum on whose last two digits are the ones typed: two digits typed into a
// two-digit year field make a year the control can hold, not year 24 of the first century.
int YearOfTwoDigits(int twoDigits, int minimum)
{
    return minimum + ((twoDigits - minimum % 100) % 100 + 100) % 100;
}

bool IsValidDay(int year, int month, int day)
{
    static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1900 || year > 3000 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1])
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month != 2 || day <= 28 || leap;
}

enum class SpinHalf
{
    None,
    Upper,
    Lower
};

}  // namespace

IMPLEMENT_DYNAMIC(CEmbeddedDateTimeCtrl, CWnd)

CEmbeddedDateTimeCtrl::Slot::Slot(int value_, int minimum_, int maximum_, int digits_, int type_,
                                  const CString& separator_)
    : digits(digits_), minimum(minimum_), maximum(maximum_), value(value_), separator(separator_), type(type_)
{
}

// --- Impl ------------------------------------------------------------------------------------------------

class CEmbeddedDateTimeCtrl::Impl : public CHookWnd
{
public:
    Impl(CEmbeddedDateTimeCtrl& control, unsigned int format)
        : m_control(control), m_buttons{(format & kDateBits) != 0, (format & kTimeBits) != 0, CSpinRepeat()}
    {
        RegisterControlClass();
        SetFormat(format);
    }
    ~Impl() override { DeleteClosedCalendars(); }

    // --- slots
    void SetFormat(unsigned int format);
    std::vector<Slot>& Slots() { return m_fields.slots; }
    int GetSelection() const { return m_fields.selection; }
    void Select(int index);
    Slot* Selected();
    bool Step(int delta);
    void ToBound(bool maximum);
    void TypeDigit(int digit);
    void NormaliseSelected();
    void ResetToMinimum();
    void PrintAll();

    // --- values
    bool SetTime(long time);
    bool SetFileTime(__int64 ticks);
    long GetTime() const;
    bool GetFileTime(__int64& ticks) const;

    // --- calendar
    bool HasCalendar() const { return m_calendar != nullptr; }
    void OpenCalendar();
    void ApplyCalendar();
    void CloseCalendar();
    // Takes the popup down, unhooked and without applying it; nothing else.
    void DestroyCalendar();
    void DeleteClosedCalendar(LPARAM calendar);
    bool IsOnCalendar(CPoint screenPoint) const;
    LRESULT HookedWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // --- geometry and painting
    CRect GetSpinRect() const;
    CRect GetDropDownRect() const;
    SpinHalf SpinHalfAt(CPoint point) const;
    int SlotAt(CPoint point);
    void Paint(CDC& dc);

    // --- font
    void SetFont(HFONT font);
    HFONT GetFont() const { return m_look.font != nullptr ? static_cast<HFONT>(m_look.font->GetSafeHandle()) : NULL; }
    void MeasureDigit();
    void DeleteFont();

    // --- spin auto-repeat
    void StartRepeat();
    void RepeatTick();
    void StopRepeat();

private:
    bool HasWindow() const { return ::IsWindow(m_control.GetSafeHwnd()); }
    void Invalidate()
    {
        if (HasWindow())
            m_control.Invalidate(FALSE);
    }
    void PrintSlot(Slot& slot) { slot.text = PrintValue(slot.value, slot.digits, slot.digits); }
    void RebuildWindowText();
    std::vector<int> Values() const
    {
        std::vector<int> values;
        for (const Slot& slot : m_fields.slots)
            values.push_back(slot.value);
        return values;
    }
    void AddSlot(int value, int minimum, int maximum, int digits, int type, const CString& separator)
    {
        m_fields.slots.push_back(Slot(value, minimum, maximum, digits, type, separator));
    }
    CRect SlotRect(CDC& dc, size_t index) const;
    // Selects the control's font into the device context; answers what to select back (null: nothing).
    CFont* SelectFont(CDC& dc) const { return m_look.font != nullptr ? dc.SelectObject(m_look.font) : nullptr; }
    // The half of the spin buttons under the cursor while the left button is down.
    SpinHalf HeldHalf() const;
    void DeleteClosedCalendars();

    CEmbeddedDateTimeCtrl& m_control;

    struct Fields
    {
        std::vector<Slot> slots;   // in display order
        int selection = 0;         // -1 or any index outside the slots: none
        unsigned int format = 0;
        long lastTime = 0;         // as given to the last SetDateTime (long)
        std::vector<int> valuesAtSet;   // the slot values right after it
    } m_fields;

    struct Look
    {
        CFont* font = nullptr;   // the control's own copy; null until WM_SETFONT
        int digitWidth = 0;      // pixel width of "0" in that font
        COLORREF textColor = RGB(0, 0, 0);
        COLORREF backColor = RGB(255, 255, 255);
    } m_look;

    struct Buttons
    {
        bool hasDropDown;   // both fixed by the format given to the constructor
        bool hasSpin;
        CSpinRepeat repeat;
    } m_buttons;

    // The open popup, hooked; and popups whose windows are gone, waiting for the posted message that
    // deletes them (only a popup listed here is ever deleted by that message).
    CMonthCalDlg* m_calendar = nullptr;
    std::vector<CMonthCalDlg*> m_closedCalendars;
};

// --- slots -----------------------------------------------------------------------------------------------

void CEmbeddedDateTimeCtrl::Impl::SetFormat(unsigned int format)
{
    m_fields.slots.clear();
    m_fields.format = format;
    const CString date = ToCString(CPreferences::GetDateSeparator());
    const CString time = ToCString(CPreferences::GetTimeSeparator());
    const CString fraction = ToCString(CPreferences::GetMillisecondSeparator());
    const CString blank = _T(" ");
    const bool year4 = (format & DateTimeStyleYear4) != 0;
    const bool year2 = (format & DateTimeStyleYear2) != 0;
    const bool month = (format & DateTimeStyleMonth) != 0;
    const bool day = (format & DateTimeStyleDay) != 0;
    const bool anyYear = year4 || year2;

    auto addYears = [&](const CString& separator) {
        if (year4)
            AddSlot(2000, 1970, 2038, 4, DateTimeStyleYear4, separator);
        if (year2)
            AddSlot(2000, 1970, 2038, 2, DateTimeStyleYear2, separator);
    };
    auto addMonth = [&](const CString& separator) {
        if (month)
            AddSlot(1, 1, 12, 2, DateTimeStyleMonth, separator);
    };
    auto addDay = [&](const CString& separator) {
        if (day)
            AddSlot(1, 1, 31, 2, DateTimeStyleDay, separator);
    };
    switch (CPreferences::GetDateType()) {
    case CPreferences::DateTypeDayMonthYear:
        addDay(month ? date : blank);
        addMonth(anyYear ? date : blank);
        addYears(blank);
        break;
    case CPreferences::DateTypeMonthDayYear:
        addMonth(day || anyYear ? date : blank);
        addDay(anyYear ? date : blank);
        addYears(blank);
        break;
    default:
        addYears(month ? date : blank);
        addMonth(day ? date : blank);
        addDay(blank);
        break;
    }
    if (format & DateTimeStyleHour)
        AddSlot(0, 0, 23, 2, DateTimeStyleHour, (format & DateTimeStyleMinute) ? time : CString());
    if (format & DateTimeStyleMinute)
        AddSlot(0, 0, 59, 2, DateTimeStyleMinute, (format & DateTimeStyleSecond) ? time : CString());
    if (format & DateTimeStyleSecond)
        AddSlot(0, 0, 59, 2, DateTimeStyleSecond, (format & DateTimeStyleMillisecond) ? fraction : CString());
    if (format & DateTimeStyleMillisecond)
        AddSlot(0, 0, 999, 3, DateTimeStyleMillisecond, CString());
    // A window shows the new slots at once; before creation the texts stay empty until OnCreate.
    if (HasWindow())
        PrintAll();
}

Slot* CEmbeddedDateTimeCtrl::Impl::Selected()
{
    const int index = m_fields.selection;
    return index >= 0 && static_cast<size_t>(index) < m_fields.slots.size() ? &m_fields.slots[index] : nullptr;
}

void CEmbeddedDateTimeCtrl::Impl::Select(int index)
{
    const int chosen = index >= 0 && static_cast<size_t>(index) < m_fields.slots.size() ? index : -1;
    if (chosen == m_fields.selection)
        return;
    // A field left half typed shows its whole width again.
    NormaliseSelected();
    m_fields.selection = chosen;
}

void CEmbeddedDateTimeCtrl::Impl::NormaliseSelected()
{
    if (Slot* slot = Selected()) {
        PrintSlot(*slot);
        RebuildWindowText();
    }
}

bool CEmbeddedDateTimeCtrl::Impl::Step(int delta)
{
    Slot* slot = Selected();
    if (slot == nullptr) {
        Select(0);
        Invalidate();
        return false;
    }
    const int next = slot->value + delta;
    slot->value = next > slot->maximum ? slot->minimum : next < slot->minimum ? slot->maximum : next;
    PrintSlot(*slot);
    RebuildWindowText();
    Invalidate();
    return true;
}

void CEmbeddedDateTimeCtrl::Impl::ToBound(bool maximum)
{
    if (Slot* slot = Selected()) {
        slot->value = maximum ? slot->maximum : slot->minimum;
        PrintSlot(*slot);
        RebuildWindowText();
        Invalidate();
    }
}

// The field shows the digits typed so far; a digit typed into a full field starts it anew. Typed values
// are not held to the bounds: a value that makes no date is refused when the moment is read.
void CEmbeddedDateTimeCtrl::Impl::TypeDigit(int digit)
{
    Slot* slot = Selected();
    if (slot == nullptr)
        return;
    int length = slot->text.GetLength() + 1;
    if (DigitCount(slot->value) > slot->digits) {
        // A value wider than the field (the full year of a two-digit field): the typing starts anew.
        slot->value = digit;
        length = 1;
    } else {
        slot->value = slot->value * 10 + digit;
        if (length > slot->digits) {
            slot->value = digit;
            length = 1;
        }
    }
    if (slot->type == DateTimeStyleYear2 && length == slot->digits)
        slot->value = YearOfTwoDigits(slot->value, slot->minimum);
    slot->text = PrintValue(slot->value, slot->digits, std::min(length, slot->digits));
    RebuildWindowText();
    Invalidate();
}

void CEmbeddedDateTimeCtrl::Impl::ResetToMinimum()
{
    for (Slot& slot : m_fields.slots)
        slot.value = slot.minimum;
}

void CEmbeddedDateTimeCtrl::Impl::PrintAll()
{
    for (Slot& slot : m_fields.slots)
        PrintSlot(slot);
    RebuildWindowText();
}

void CEmbeddedDateTimeCtrl::Impl::RebuildWindowText()
{
    if (!HasWindow())
        return;
    CString text;
    for (const Slot& slot : m_fields.slots)
        text += slot.text + slot.separator;
    m_control.SetWindowText(text);
}

// --- values ----------------------------------------------------------------------------------------------

bool CEmbeddedDateTimeCtrl::Impl::SetTime(long time)
{
    m_fields.lastTime = time;
    // 0 is refused and, as -1 ("no date"), leaves the slots as they are; either reads back as itself
    // until a slot is changed.
    if (time == 0) {
        m_fields.valuesAtSet = Values();
        return false;
    }
    bool broken = true;
    if (time != -1) {
        struct tm local;
        broken = CTime(time).GetLocalTm(&local) != nullptr;
        if (broken) {
            for (Slot& slot : m_fields.slots) {
                switch (slot.type) {
                case DateTimeStyleYear4:
                case DateTimeStyleYear2: slot.value = local.tm_year + 1900; break;
                case DateTimeStyleMonth: slot.value = local.tm_mon + 1; break;
                case DateTimeStyleDay: slot.value = local.tm_mday; break;
                case DateTimeStyleHour: slot.value = local.tm_hour; break;
                case DateTimeStyleMinute: slot.value = local.tm_min; break;
                case DateTimeStyleSecond: slot.value = local.tm_sec; break;
                default: break;
                }
            }
        }
    }
    m_fields.valuesAtSet = Values();
    PrintAll();
    Invalidate();
    return broken;
}

bool CEmbeddedDateTimeCtrl::Impl::SetFileTime(__int64 ticks)
{
    const FILETIME fileTime = FileTimeOf(ticks);
    SYSTEMTIME moment;
    if (!::FileTimeToSystemTime(&fileTime, &moment))
        return false;
    for (Slot& slot : m_fields.slots) {
        switch (slot.type) {
        case DateTimeStyleYear4:
        case DateTimeStyleYear2: slot.value = moment.wYear; break;
        case DateTimeStyleMonth: slot.value = moment.wMonth; break;
        case DateTimeStyleDay: slot.value = moment.wDay; break;
        case DateTimeStyleHour: slot.value = moment.wHour; break;
        case DateTimeStyleMinute: slot.value = moment.wMinute; break;
        case DateTimeStyleSecond: slot.value = moment.wSecond; break;
        case DateTimeStyleMillisecond: slot.value = moment.wMilliseconds; break;
        default: break;
        }
    }
    PrintAll();
    Invalidate();
    return true;
}

long CEmbeddedDateTimeCtrl::Impl::GetTime() const
{
    // Untouched, the slots stand for the last time set, and it stays what it was. Read back, they could
    // make another moment: a "no date" or a moment the run-time cannot break down opened on the fields
    // as they were, a year before the slots' range may not be read back, and an hour that daylight
    // saving repeats may be read as its twin.
    if (Values() == m_fields.valuesAtSet)
        return m_fields.lastTime;
    struct tm local = {};
    if (CTime(m_fields.lastTime).GetLocalTm(&local) == nullptr) {
        // Changed, a moment that cannot be broken down is read from 1 January 1970 on.
        local = tm();
        local.tm_year = 70;
        local.tm_mday = 1;
    }
    for (const Slot& slot : m_fields.slots) {
        switch (slot.type) {
        case DateTimeStyleYear4:
        case DateTimeStyleYear2: local.tm_year = slot.value - 1900; break;
        case DateTimeStyleMonth: local.tm_mon = slot.value - 1; break;
        case DateTimeStyleDay: local.tm_mday = slot.value; break;
        case DateTimeStyleHour: local.tm_hour = slot.value; break;
        case DateTimeStyleMinute: local.tm_min = slot.value; break;
        case DateTimeStyleSecond: local.tm_sec = slot.value; break;
        default: break;
        }
    }
    if (local.tm_mday < 1 || local.tm_mday > 31 || local.tm_mon < 0 || local.tm_mon > 11 || local.tm_year < 0)
        return m_fields.lastTime;
    local.tm_isdst = -1;
    const struct tm fields = local;
    __time64_t moment = _mktime64(&local);
    // The run-time refuses every local time of 1969, though west of UTC the last hours of 31 December
    // are the first of the count (0 shows as the last evening of 1969 there). December 1969 is read as
    // the days before 1 January 1970 (the 31st as day 0 of January), which the run-time rolls back;
    // what lies before the count stays refused.
    if (moment == -1 && fields.tm_year == 69 && fields.tm_mon == 11) {
        struct tm january = fields;
        january.tm_year = 70;
        january.tm_mon = 0;
        january.tm_mday -= 31;
        const __time64_t read = _mktime64(&january);
        if (read >= 0)
            moment = read;
    }
    // A moment that a 32-bit long cannot hold is refused rather than wrapped.
    if (moment == -1 || moment < LONG_MIN || moment > LONG_MAX)
        return m_fields.lastTime;
    return static_cast<long>(moment);
}

bool CEmbeddedDateTimeCtrl::Impl::GetFileTime(__int64& ticks) const
{
    SYSTEMTIME moment = {2000, 1, 0, 1, 1, 1, 1, 0};
    FILETIME fileTime;
    if (!PutSlotsInto(moment, m_fields.slots) || !::SystemTimeToFileTime(&moment, &fileTime))
        return false;
    ticks = TicksOf(fileTime);
    return true;
}

// --- calendar --------------------------------------------------------------------------------------------

void CEmbeddedDateTimeCtrl::Impl::OpenCalendar()
{
    std::unique_ptr<CMonthCalDlg> calendar(new CMonthCalDlg);
    const CTime now = CTime::GetCurrentTime();
    int year = now.GetYear(), month = now.GetMonth(), day = now.GetDay();
    for (const Slot& slot : m_fields.slots) {
        if (slot.type & kYearBits)
            year = slot.value;
        else if (slot.type == DateTimeStyleMonth)
            month = slot.value;
        else if (slot.type == DateTimeStyleDay)
            day = slot.value;
    }
    if (IsValidDay(year, month, day))
        calendar->SetDate(CTime(year, month, day, 12, 0, 0));
    // Owned by the control's window, so that the popup never falls behind the window it drops from.
    if (!calendar->CreateModeless(WS_POPUP, 0, &m_control))
        return;
    m_calendar = calendar.release();
    HookWindow(m_calendar);
    CRect client;
    m_control.GetClientRect(&client);
    CPoint corner(client.left, client.bottom);
    m_control.ClientToScreen(&corner);
    m_calendar->SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_calendar->ShowWindow(SW_SHOW);
}

void CEmbeddedDateTimeCtrl::Impl::ApplyCalendar()
{
    if (m_calendar == nullptr)
        return;
    struct tm local;
    if (m_calendar->GetDate().GetLocalTm(&local) == nullptr)
        return;
    for (Slot& slot : m_fields.slots) {
        if (slot.type & kYearBits)
            slot.value = local.tm_year + 1900;
        else if (slot.type == DateTimeStyleMonth)
            slot.value = local.tm_mon + 1;
        else if (slot.type == DateTimeStyleDay)
            slot.value = local.tm_mday;
    }
    PrintAll();
    Invalidate();
}

void CEmbeddedDateTimeCtrl::Impl::CloseCalendar()
{
    if (m_calendar == nullptr)
        return;
    DestroyCalendar();
    if (HasWindow())
        m_control.SetFocus();
    Invalidate();
}

void CEmbeddedDateTimeCtrl::Impl::DestroyCalendar()
{
    CMonthCalDlg* calendar = m_calendar;
    if (calendar == nullptr)
        return;
    // Unhooked first: the popup's destruction is then not seen, and nothing of it is applied.
    Unhook();
    m_calendar = nullptr;
    if (::IsWindow(calendar->GetSafeHwnd()))
        calendar->DestroyWindow();
    delete calendar;
}

void CEmbeddedDateTimeCtrl::Impl::DeleteClosedCalendar(LPARAM calendar)
{
    for (auto it = m_closedCalendars.begin(); it != m_closedCalendars.end(); ++it) {
        if (reinterpret_cast<LPARAM>(*it) == calendar) {
            delete *it;
            m_closedCalendars.erase(it);
            return;
        }
    }
}

void CEmbeddedDateTimeCtrl::Impl::DeleteClosedCalendars()
{
    for (CMonthCalDlg* calendar : m_closedCalendars)
        delete calendar;
    m_closedCalendars.clear();
}

bool CEmbeddedDateTimeCtrl::Impl::IsOnCalendar(CPoint screenPoint) const
{
    if (m_calendar == nullptr || !::IsWindow(m_calendar->GetSafeHwnd()))
        return false;
    CRect area;
    m_calendar->GetWindowRect(&area);
    return area.PtInRect(screenPoint) != FALSE;
}

// The popup handles each of its messages first. Its own handling of a picked day closes it, so the day
// is in the slots (copied at its WM_DESTROY) before the parent receives the command posted here.
LRESULT CEmbeddedDateTimeCtrl::Impl::HookedWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CHookWnd::HookedWindowProc(msg, wParam, lParam);
    if (msg == WM_NOTIFY && lParam != 0 && reinterpret_cast<const NMHDR*>(lParam)->code == MCN_SELECT) {
        CWnd* parent = HasWindow() ? m_control.GetParent() : nullptr;
        if (parent != nullptr)
            parent->PostMessage(WM_COMMAND, MAKEWPARAM(m_control.GetDlgCtrlID(), CEmbeddedDateTimeCtrl::DateTimeSelEndOk),
                                reinterpret_cast<LPARAM>(m_control.GetSafeHwnd()));
    } else if (msg == WM_DESTROY && m_calendar != nullptr) {
        Unhook();
        ApplyCalendar();
        // The popup is still inside its own message handling: it is deleted when the posted message
        // comes back.
        m_closedCalendars.push_back(m_calendar);
        if (HasWindow())
            m_control.PostMessage(g_dateTimeEvent, CEmbeddedDateTimeCtrl::DateTimeEventCalendarClosed,
                                  reinterpret_cast<LPARAM>(m_calendar));
        m_calendar = nullptr;
        if (HasWindow())
            m_control.SetFocus();
        Invalidate();
    }
    return result;
}

// --- geometry and painting -------------------------------------------------------------------------------

CRect CEmbeddedDateTimeCtrl::Impl::GetSpinRect() const
{
    CRect client(0, 0, 0, 0);
    if (HasWindow())
        m_control.GetClientRect(&client);
    const int side = m_buttons.hasSpin ? client.Height() : 0;
    return CRect(client.right - side, client.top, client.right, client.bottom);
}

CRect CEmbeddedDateTimeCtrl::Impl::GetDropDownRect() const
{
    CRect rest(0, 0, 0, 0);
    if (HasWindow())
        m_control.GetClientRect(&rest);
    rest.right -= GetSpinRect().Width();
    const int side = m_buttons.hasDropDown ? rest.Height() : 0;
    return CRect(rest.right - side, rest.top, rest.right, rest.bottom);
}

SpinHalf CEmbeddedDateTimeCtrl::Impl::SpinHalfAt(CPoint point) const
{
    const CRect spin = GetSpinRect();
    if (spin.IsRectEmpty())
        return SpinHalf::None;
    const int half = (spin.Height() + 1) / 2;
    if (CRect(spin.left, spin.top, spin.right, spin.top + half).PtInRect(point))
        return SpinHalf::Upper;
    if (CRect(spin.left, spin.bottom - half, spin.right, spin.bottom).PtInRect(point))
        return SpinHalf::Lower;
    return SpinHalf::None;
}

SpinHalf CEmbeddedDateTimeCtrl::Impl::HeldHalf() const
{
    if (!HasWindow() || ::GetKeyState(VK_LBUTTON) >= 0)
        return SpinHalf::None;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    m_control.ScreenToClient(&cursor);
    return SpinHalfAt(cursor);
}

CRect CEmbeddedDateTimeCtrl::Impl::SlotRect(CDC& dc, size_t index) const
{
    CRect client;
    m_control.GetClientRect(&client);
    int left = kLeftMargin;
    for (size_t i = 0; i < index && i < m_fields.slots.size(); ++i) {
        const Slot& slot = m_fields.slots[i];
        left += slot.digits * m_look.digitWidth + dc.GetTextExtent(slot.separator).cx;
    }
    const Slot& slot = m_fields.slots[index];
    return CRect(left, client.top, left + slot.digits * m_look.digitWidth + dc.GetTextExtent(slot.separator).cx,
                 client.bottom);
}

int CEmbeddedDateTimeCtrl::Impl::SlotAt(CPoint point)
{
    CClientDC dc(&m_control);
    CFont* old = SelectFont(dc);
    int found = -1;
    for (size_t i = m_fields.slots.size(); i-- > 0;) {
        if (SlotRect(dc, i).PtInRect(point)) {
            found = static_cast<int>(i);
            break;
        }
    }
    if (old != nullptr)
        dc.SelectObject(old);
    return found;
}

void CEmbeddedDateTimeCtrl::Impl::Paint(CDC& dc)
{
    CRect client;
    m_control.GetClientRect(&client);
    const CRect spin = GetSpinRect();
    const CRect dropDown = GetDropDownRect();
    CRect field = client;
    if (!spin.IsRectEmpty())
        field.right = std::min(field.right, spin.left);
    if (!dropDown.IsRectEmpty())
        field.right = std::min(field.right, dropDown.left);
    dc.FillSolidRect(&field, m_look.backColor);
    CFont* old = SelectFont(dc);

    const bool focused = ::GetFocus() == m_control.GetSafeHwnd() && m_calendar == nullptr;
    const int digitWidth = m_look.digitWidth;
    for (size_t i = 0; i < m_fields.slots.size(); ++i) {
        const Slot& slot = m_fields.slots[i];
        const CRect whole = SlotRect(dc, i);
        // A partly typed field stays centred in its width.
        const int inset = (slot.digits - slot.text.GetLength()) * digitWidth / 2;
        CRect text(whole.left + inset, whole.top, whole.left + slot.digits * digitWidth - inset, whole.bottom);
        const bool selected = focused && static_cast<int>(i) == m_fields.selection;
        const COLORREF back = selected ? ::GetSysColor(COLOR_HIGHLIGHT) : m_look.backColor;
        dc.FillSolidRect(&text, back);
        dc.SetBkColor(back);
        dc.SetTextColor(selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : m_look.textColor);
        dc.DrawText(slot.text, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (!slot.separator.IsEmpty()) {
            CRect separator(whole.right - dc.GetTextExtent(slot.separator).cx, whole.top, whole.right, whole.bottom);
            dc.SetBkColor(m_look.backColor);
            dc.SetTextColor(m_look.textColor);
            dc.DrawText(slot.separator, &separator, DT_VCENTER | DT_SINGLELINE);
        }
    }
    if (old != nullptr)
        dc.SelectObject(old);

    const SpinHalf held = HeldHalf();
    if (!spin.IsRectEmpty()) {
        const int half = (spin.Height() + 1) / 2;
        CRect upper(spin.left, spin.top, spin.right, spin.top + half);
        CRect lower(spin.left, spin.bottom - half, spin.right, spin.bottom);
        dc.DrawFrameControl(&upper, DFC_SCROLL, DFCS_SCROLLUP);
        dc.DrawFrameControl(&lower, DFC_SCROLL, DFCS_SCROLLDOWN);
        if (held == SpinHalf::Upper)
            dc.DrawEdge(&upper, BDR_SUNKENOUTER, BF_RECT);
        else if (held == SpinHalf::Lower)
            dc.DrawEdge(&lower, BDR_SUNKENOUTER, BF_RECT);
    }
    if (!dropDown.IsRectEmpty()) {
        CRect button = dropDown;
        dc.DrawFrameControl(&button, DFC_SCROLL, DFCS_SCROLLDOWN);
        CPoint cursor;
        ::GetCursorPos(&cursor);
        m_control.ScreenToClient(&cursor);
        if (::GetKeyState(VK_LBUTTON) < 0 && button.PtInRect(cursor))
            dc.DrawEdge(&button, BDR_SUNKENOUTER, BF_RECT);
    }
}

// --- font ------------------------------------------------------------------------------------------------

void CEmbeddedDateTimeCtrl::Impl::SetFont(HFONT font)
{
    LOGFONT description;
    if (font == NULL || ::GetObject(font, sizeof description, &description) == 0)
        return;
    std::unique_ptr<CFont> copy(new CFont);
    if (!copy->CreateFontIndirect(&description))
        return;
    DeleteFont();
    m_look.font = copy.release();
    MeasureDigit();
    Invalidate();
}

void CEmbeddedDateTimeCtrl::Impl::MeasureDigit()
{
    if (!HasWindow())
        return;
    CClientDC dc(&m_control);
    CFont* old = SelectFont(dc);
    m_look.digitWidth = dc.GetTextExtent(CString(_T("0"))).cx;
    if (old != nullptr)
        dc.SelectObject(old);
}

void CEmbeddedDateTimeCtrl::Impl::DeleteFont()
{
    delete m_look.font;
    m_look.font = nullptr;
}

// --- spin auto-repeat ------------------------------------------------------------------------------------

void CEmbeddedDateTimeCtrl::Impl::StartRepeat()
{
    m_control.SetTimer(CEmbeddedDateTimeCtrl::SpinRepeatTimer, static_cast<UINT>(m_buttons.repeat.Press()), NULL);
}

void CEmbeddedDateTimeCtrl::Impl::RepeatTick()
{
    const SpinHalf held = HeldHalf();
    const int next = m_buttons.repeat.Tick(held != SpinHalf::None);
    if (next == 0) {
        m_control.KillTimer(CEmbeddedDateTimeCtrl::SpinRepeatTimer);
        return;
    }
    Step(held == SpinHalf::Upper ? 1 : -1);
    m_control.SetTimer(CEmbeddedDateTimeCtrl::SpinRepeatTimer, static_cast<UINT>(next), NULL);
}

void CEmbeddedDateTimeCtrl::Impl::StopRepeat()
{
    m_control.KillTimer(CEmbeddedDateTimeCtrl::SpinRepeatTimer);
    m_buttons.repeat.Stop();
}

// --- CEmbeddedDateTimeCtrl -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEmbeddedDateTimeCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(WM_SETFONT, &CEmbeddedDateTimeCtrl::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &CEmbeddedDateTimeCtrl::OnGetFont)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_KILLFOCUS()
    ON_WM_SETFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_ERASEBKGND()
    ON_WM_SYSKEYDOWN()
    ON_WM_TIMER()
    ON_WM_RBUTTONDOWN()
    ON_REGISTERED_MESSAGE(g_dateTimeEvent, &CEmbeddedDateTimeCtrl::OnControlMessage)
END_MESSAGE_MAP()

CEmbeddedDateTimeCtrl::CEmbeddedDateTimeCtrl(unsigned int format) : m_pImpl(new Impl(*this, format)) {}

CEmbeddedDateTimeCtrl::~CEmbeddedDateTimeCtrl() { delete m_pImpl; }

void CEmbeddedDateTimeCtrl::SetFormat(unsigned int format) { m_pImpl->SetFormat(format); }
void CEmbeddedDateTimeCtrl::AddSlot(const Slot& slot) { m_pImpl->Slots().push_back(slot); }
std::vector<CEmbeddedDateTimeCtrl::Slot>& CEmbeddedDateTimeCtrl::GetSlots() const { return m_pImpl->Slots(); }
void CEmbeddedDateTimeCtrl::RemoveSlots() { m_pImpl->Slots().clear(); }

bool CEmbeddedDateTimeCtrl::SetDateTime(long time) { return m_pImpl->SetTime(time); }
bool CEmbeddedDateTimeCtrl::SetDateTime(__int64 fileTime) { return m_pImpl->SetFileTime(fileTime); }
long CEmbeddedDateTimeCtrl::GetDateTime() const { return m_pImpl->GetTime(); }
bool CEmbeddedDateTimeCtrl::GetDateTime(__int64& fileTime) const { return m_pImpl->GetFileTime(fileTime); }

void CEmbeddedDateTimeCtrl::SelectLeft()
{
    const int count = static_cast<int>(m_pImpl->Slots().size());
    const int current = m_pImpl->GetSelection();
    m_pImpl->Select(current > 0 && current < count ? current - 1 : count - 1);
    if (::IsWindow(m_hWnd))
        Invalidate(FALSE);
}

void CEmbeddedDateTimeCtrl::SelectRight()
{
    const int count = static_cast<int>(m_pImpl->Slots().size());
    const int current = m_pImpl->GetSelection();
    m_pImpl->Select(current >= 0 && current + 1 < count ? current + 1 : 0);
    if (::IsWindow(m_hWnd))
        Invalidate(FALSE);
}

void CEmbeddedDateTimeCtrl::SetCurrentSelection(int index) { m_pImpl->Select(index); }
int CEmbeddedDateTimeCtrl::GetCurrentSelection() const { return m_pImpl->GetSelection(); }
bool CEmbeddedDateTimeCtrl::ValueUp() { return m_pImpl->Step(1); }
bool CEmbeddedDateTimeCtrl::ValueDown() { return m_pImpl->Step(-1); }

bool CEmbeddedDateTimeCtrl::HasCalendar() const { return m_pImpl->HasCalendar(); }
void CEmbeddedDateTimeCtrl::ApplyCalendar() { m_pImpl->ApplyCalendar(); }
void CEmbeddedDateTimeCtrl::CloseCalendar() { m_pImpl->CloseCalendar(); }

CRect CEmbeddedDateTimeCtrl::GetSpinRect() const { return m_pImpl->GetSpinRect(); }
CRect CEmbeddedDateTimeCtrl::GetDropDownRect() const { return m_pImpl->GetDropDownRect(); }

BOOL CEmbeddedDateTimeCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.lpszClass = kDateTimeClassName;
    return CWnd::PreCreateWindow(cs);
}

void CEmbeddedDateTimeCtrl::OnPaint()
{
    CPaintDC dc(this);
    m_pImpl->Paint(dc);
}

void CEmbeddedDateTimeCtrl::OnLButtonDown(UINT, CPoint point)
{
    if (m_pImpl->HasCalendar()) {
        if (GetDropDownRect().PtInRect(point)) {
            Default();
            return;
        }
        CPoint screen = point;
        ClientToScreen(&screen);
        if (!m_pImpl->IsOnCalendar(screen))
            m_pImpl->CloseCalendar();
    }
    SetFocus();
    m_pImpl->StartRepeat();
    const bool onSpin = GetSpinRect().PtInRect(point) != FALSE;
    const bool onDropDown = GetDropDownRect().PtInRect(point) != FALSE;
    if (!onSpin && !onDropDown) {
        const int slot = m_pImpl->SlotAt(point);
        if (slot >= 0)
            m_pImpl->Select(slot);
        Invalidate(FALSE);
    }
    const SpinHalf half = m_pImpl->SpinHalfAt(point);
    if (half != SpinHalf::None) {
        m_pImpl->Step(half == SpinHalf::Upper ? 1 : -1);
        Invalidate(FALSE);
    }
    if (onDropDown && !m_pImpl->HasCalendar())
        m_pImpl->OpenCalendar();
    Default();
}

void CEmbeddedDateTimeCtrl::OnLButtonUp(UINT, CPoint)
{
    m_pImpl->StopRepeat();
    Invalidate(FALSE);
    Default();
}

void CEmbeddedDateTimeCtrl::OnMouseMove(UINT, CPoint) { Default(); }

void CEmbeddedDateTimeCtrl::OnLButtonDblClk(UINT, CPoint point)
{
    const SpinHalf half = m_pImpl->SpinHalfAt(point);
    if (half != SpinHalf::None)
        m_pImpl->Step(half == SpinHalf::Upper ? 1 : -1);
    Invalidate(FALSE);
    Default();
}

LRESULT CEmbeddedDateTimeCtrl::OnSetFont(WPARAM wParam, LPARAM)
{
    const LRESULT result = Default();
    m_pImpl->SetFont(reinterpret_cast<HFONT>(wParam));
    return result;
}

LRESULT CEmbeddedDateTimeCtrl::OnGetFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_pImpl->GetFont()); }

int CEmbeddedDateTimeCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    lpCreateStruct->lpszClass = kDateTimeClassName;
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pImpl->ResetToMinimum();
    m_pImpl->PrintAll();
    m_pImpl->MeasureDigit();
    return 0;
}

void CEmbeddedDateTimeCtrl::OnDestroy()
{
    m_pImpl->DestroyCalendar();
    m_pImpl->DeleteFont();
    CWnd::OnDestroy();
}

void CEmbeddedDateTimeCtrl::OnKillFocus(CWnd*)
{
    m_pImpl->NormaliseSelected();
    Invalidate(FALSE);
    Default();
}

void CEmbeddedDateTimeCtrl::OnSetFocus(CWnd*)
{
    m_pImpl->StopRepeat();
    Invalidate(FALSE);
    Default();
}

void CEmbeddedDateTimeCtrl::OnKeyDown(UINT nChar, UINT, UINT)
{
    const bool plain = ::GetKeyState(VK_SHIFT) >= 0 && ::GetKeyState(VK_CONTROL) >= 0;
    switch (nChar) {
    case VK_LEFT:
        if (plain)
            PostMessage(g_dateTimeEvent, DateTimeEventSelectLeft, 0);
        break;
    case VK_RIGHT:
        if (plain)
            PostMessage(g_dateTimeEvent, DateTimeEventSelectRight, 0);
        break;
    case VK_UP:
        if (plain)
            ValueUp();
        break;
    case VK_DOWN:
        if (plain)
            ValueDown();
        break;
    case VK_HOME: m_pImpl->ToBound(false); break;
    case VK_END: m_pImpl->ToBound(true); break;
    default:
        if (nChar >= '0' && nChar <= '9')
            m_pImpl->TypeDigit(static_cast<int>(nChar - '0'));
        else if (nChar >= VK_NUMPAD0 && nChar <= VK_NUMPAD9)
            m_pImpl->TypeDigit(static_cast<int>(nChar - VK_NUMPAD0));
        break;
    }
    Default();
}

UINT CEmbeddedDateTimeCtrl::OnGetDlgCode() { return m_pImpl->HasCalendar() ? DLGC_WANTALLKEYS : DLGC_WANTARROWS; }

BOOL CEmbeddedDateTimeCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CEmbeddedDateTimeCtrl::OnSysKeyDown(UINT, UINT, UINT) { Default(); }

void CEmbeddedDateTimeCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == SpinRepeatTimer)
        m_pImpl->RepeatTick();
    else
        Default();
}

void CEmbeddedDateTimeCtrl::OnRButtonDown(UINT, CPoint)
{
    m_pImpl->CloseCalendar();
    Default();
}

LRESULT CEmbeddedDateTimeCtrl::OnControlMessage(WPARAM wParam, LPARAM lParam)
{
    switch (wParam) {
    case DateTimeEventSelectLeft: SelectLeft(); break;
    case DateTimeEventSelectRight: SelectRight(); break;
    case DateTimeEventCalendarClosed: m_pImpl->DeleteClosedCalendar(lParam); break;
    default: break;
    }
    return 1;
}

}  // namespace Ostrel::GUI
