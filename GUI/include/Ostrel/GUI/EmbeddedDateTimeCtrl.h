#pragma once

#include <Ostrel/Common/Export.h>

#include <afxwin.h>

#include <vector>

namespace Ostrel::GUI {

// The date and time editor laid over a cell: a row of fields ("slots") - day, month, year, hour,
// minute, second, millisecond as the format word asks, in the order of the library's date preferences,
// each followed by its separator. One slot at a time is selected and changed with the arrow keys, Home
// and End, typed digits, the spin buttons at the right edge (for time fields) and a drop-down button
// that opens a month calendar (for date fields). The control paints itself entirely.
//
// A day picked in the calendar is in the slots before the parent hears of it: the parent receives a
// posted WM_COMMAND with the code DateTimeSelEndOk and the control's window as its lParam.
//
// The format word is a Common::DateTimeStyle bit set. Whether the control has spin buttons and a
// drop-down button is fixed by the format given to the constructor; SetFormat rebuilds only the slots.
class OSTREL_API CEmbeddedDateTimeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CEmbeddedDateTimeCtrl)

public:
    // One field of the text.
    struct OSTREL_API Slot
    {
        // The text stays empty until the control prints it.
        Slot(int value, int minimum, int maximum, int digits, int type, const CString& separator);

        int digits;          // width of the field in digits
        int minimum;         // lowest value
        int maximum;         // highest value
        int value;           // current value (a two-digit year slot holds the full year)
        CString separator;   // drawn after the field
        int type;            // the DateTimeStyle bit of the field
        CString text;        // the field as shown
    };

    // The code of the command the parent receives when a day is picked in the calendar.
    enum { DateTimeSelEndOk = 9 };
    // The auto-repeat timer of a held spin button.
    enum { SpinRepeatTimer = 100 };
    // What the control posts to itself (wParam of its own registered message).
    enum Event
    {
        DateTimeEventSelectLeft = 1,
        DateTimeEventSelectRight = 2,
        DateTimeEventCalendarClosed = 3   // lParam: the calendar popup object to delete
    };

    // 126: day, month, two-digit year, hour, minute, second.
    explicit CEmbeddedDateTimeCtrl(unsigned int format = 126);
    ~CEmbeddedDateTimeCtrl() override;

    // Replaces the slots by those of the format; the buttons stay as the constructor fixed them.
    void SetFormat(unsigned int format);
    void AddSlot(const Slot& slot);
    // The slots themselves, in display order.
    std::vector<Slot>& GetSlots() const;
    void RemoveSlots();

    // A C time value (seconds since 1970 UTC), shown in local time. 0 is refused (false) and -1 ("no
    // date") leaves the slots as they are; so does a moment the run-time cannot break down (false).
    bool SetDateTime(long time);
    // File-time ticks, shown as they are, without zone conversion; false when the system cannot break
    // them down.
    bool SetDateTime(__int64 fileTime);
    // The slots over the last time set, as a C time value; parts out of range roll over into the next
    // larger unit (31 February gives 3 March). The last time set while the slots hold what that set
    // them to, and when they make no date or a moment that a 32-bit long cannot hold.
    long GetDateTime() const;
    // The slots over 2000-01-01 01:01:01.000 as file-time ticks; false (and fileTime untouched) when
    // the system refuses the fields.
    bool GetDateTime(__int64& fileTime) const;

    // Left and right wrap around the ends.
    void SelectLeft();
    void SelectRight();
    // An index outside the slots selects none.
    void SetCurrentSelection(int index);
    int GetCurrentSelection() const;
    // The selected slot one up (down), wrapping at its bounds; without a selection, the first slot is
    // selected instead and the answer is false.
    bool ValueUp();
    bool ValueDown();

    bool HasCalendar() const;
    // Copies the calendar's day into the year, month and day slots.
    void ApplyCalendar();
    // Closes the calendar without applying it.
    void CloseCalendar();

    // The spin buttons: the square of the client height at the right end; empty without them.
    CRect GetSpinRect() const;
    // The drop-down button, left of the spin buttons; empty without it.
    CRect GetDropDownRect() const;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnControlMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    CEmbeddedDateTimeCtrl(const CEmbeddedDateTimeCtrl&) = delete;
    CEmbeddedDateTimeCtrl& operator=(const CEmbeddedDateTimeCtrl&) = delete;

    class Impl;
    Impl* m_pImpl;
};

}  // namespace Ostrel::GUI
