#include "Controls/MonthCalDlg.h"

#include <cstring>
#include <memory>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// The dialog has no controls of its own, no menu, no title and no font: every field of the template
// but the styles stays zero. The block is larger than the header needs, so that the system reads
// zeros wherever it looks for the optional parts.
constexpr size_t kTemplateSize = 1030;

std::unique_ptr<BYTE[]> MakeTemplate(DWORD style, DWORD extendedStyle)
{
    std::unique_ptr<BYTE[]> block(new BYTE[kTemplateSize]);
    std::memset(block.get(), 0, kTemplateSize);
    DLGTEMPLATE* header = reinterpret_cast<DLGTEMPLATE*>(block.get());
    header->style = style;
    header->dwExtendedStyle = extendedStyle;
    return block;
}

LPCDLGTEMPLATE TemplateOf(const std::unique_ptr<BYTE[]>& block)
{
    return reinterpret_cast<LPCDLGTEMPLATE>(block.get());
}

}  // namespace

BEGIN_MESSAGE_MAP(CMonthCalDlg, CDialog)
    ON_WM_DESTROY()
    ON_NOTIFY(MCN_SELECT, CMonthCalDlg::CalendarId, &CMonthCalDlg::OnSelect)
END_MESSAGE_MAP()

CMonthCalDlg::CMonthCalDlg() : m_date(CTime::GetCurrentTime()), m_calendar(nullptr), m_modal(true) {}

CMonthCalDlg::~CMonthCalDlg()
{
    // The calendar goes with the dialog's window; a dialog deleted with its window still up takes it along.
    if (m_calendar != nullptr) {
        if (::IsWindow(m_calendar->GetSafeHwnd()))
            m_calendar->DestroyWindow();
        delete m_calendar;
    }
}

INT_PTR CMonthCalDlg::DoModal()
{
    const std::unique_ptr<BYTE[]> block = MakeTemplate(WS_POPUP, 0);
    m_modal = true;
    if (!InitModalIndirect(TemplateOf(block), nullptr))
        return -1;
    return CDialog::DoModal();
}

BOOL CMonthCalDlg::CreateModeless(unsigned long style, unsigned long extendedStyle, CWnd* parent)
{
    const std::unique_ptr<BYTE[]> block = MakeTemplate(style, extendedStyle);
    m_modal = false;
    return CreateIndirect(TemplateOf(block), parent);
}

void CMonthCalDlg::SetDate(const CTime& date)
{
    m_date = date;
    if (m_calendar != nullptr && ::IsWindow(m_calendar->GetSafeHwnd()))
        m_calendar->SetCurSel(date);
}

CTime CMonthCalDlg::GetDate() const { return m_date; }

BOOL CMonthCalDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_calendar = new CMonthCalCtrl;
    if (m_calendar->Create(WS_CHILD | WS_VISIBLE, CPoint(0, 0), this, CalendarId)) {
        m_calendar->SetCurSel(m_date);
        CRect client;
        m_calendar->GetClientRect(&client);
        SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

void CMonthCalDlg::OnOK()
{
    SYSTEMTIME day = {};
    if (m_calendar != nullptr && ::IsWindow(m_calendar->GetSafeHwnd()) && m_calendar->GetCurSel(&day)) {
        // The calendar's range is the system's; a day the run-time cannot place keeps the old date.
        if (day.wYear >= 1900) {
            const CTime picked(day.wYear, day.wMonth, day.wDay, 12, 0, 0);
            if (picked.GetTime() != -1)
                m_date = picked;
        }
    }
    Close(IDOK);
}

void CMonthCalDlg::OnCancel() { Close(IDCANCEL); }

void CMonthCalDlg::Close(int result)
{
    if (m_modal)
        EndDialog(result);
    else
        DestroyWindow();
}

void CMonthCalDlg::OnDestroy()
{
    if (m_calendar != nullptr) {
        if (::IsWindow(m_calendar->GetSafeHwnd()))
            m_calendar->DestroyWindow();
        delete m_calendar;
        m_calendar = nullptr;
    }
    CDialog::OnDestroy();
}

void CMonthCalDlg::OnSelect(NMHDR*, LRESULT* result)
{
    *result = 0;
    OnOK();
}

}  // namespace Ostrel::GUI
