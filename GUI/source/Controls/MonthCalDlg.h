#pragma once

#include <Ostrel/Common/Export.h>

#include <afxcmn.h>
#include <afxwin.h>

namespace Ostrel::GUI {

// The month calendar that drops down from the date-and-time control: a dialog without resource (its
// template is built in memory) that holds the system's month calendar and is exactly as large as it.
// A day picked with the mouse, or Enter, becomes the date at 12:00:00 and closes the dialog; Escape
// closes it and leaves the date as it was opened.
//
// Modeless, the object outlives its window: whoever opened it reads the date when the window is
// destroyed and deletes the object afterwards.
//
// Exported for the library's tests only; it is not part of the library's interface.
class OSTREL_API CMonthCalDlg : public CDialog
{
public:
    // The current time as date; modal until CreateModeless.
    CMonthCalDlg();
    ~CMonthCalDlg() override;

    INT_PTR DoModal() override;
    // Creates the dialog hidden, with the given styles, owned by parent (the control it drops from).
    BOOL CreateModeless(unsigned long style, unsigned long extendedStyle, CWnd* parent);

    // Selects the day in the calendar when it exists.
    void SetDate(const CTime& date);
    CTime GetDate() const;

    // The calendar control, null outside the dialog's window life.
    CMonthCalCtrl* GetCalendar() const { return m_calendar; }

    // The id of the calendar control.
    enum { CalendarId = 100 };

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnDestroy();
    afx_msg void OnSelect(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    CMonthCalDlg(const CMonthCalDlg&) = delete;
    CMonthCalDlg& operator=(const CMonthCalDlg&) = delete;

    // Destroys a modeless dialog or ends a modal one with the result.
    void Close(int result);

    CTime m_date;
    CMonthCalCtrl* m_calendar;
    bool m_modal;
};

}  // namespace Ostrel::GUI
