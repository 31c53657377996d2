// CMonthCalCtrl: the month calendar control's wrappers.
#include <afxdtctl.h>

#include "CommonControls.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNAMIC(CMonthCalCtrl, CWnd)

CMonthCalCtrl::CMonthCalCtrl()
{
}

BOOL CMonthCalCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Registers the month calendar window class with the common-controls library; without it
    // CWnd::Create cannot make a window of MONTHCAL_CLASS.
    AfxInitCommonControl(ICC_DATE_CLASSES);
    return CWnd::Create(MONTHCAL_CLASS, NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CMonthCalCtrl::Create(DWORD dwStyle, const POINT& pt, CWnd* pParentWnd, UINT nID)
{
    // The control knows its smallest size only once it exists (it depends on its font).
    if (!Create(dwStyle, CRect(pt.x, pt.y, pt.x, pt.y), pParentWnd, nID))
        return FALSE;
    // A FALSE from here still leaves the window created, at the zero-size rectangle at pt.
    return SizeMinReq();
}

BOOL CMonthCalCtrl::GetMinReqRect(RECT* pRect) const
{
    ASSERT(::IsWindow(m_hWnd) && pRect != NULL);
    return static_cast<BOOL>(::SendMessage(m_hWnd, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(pRect)));
}

BOOL CMonthCalCtrl::SizeMinReq(BOOL bRepaint)
{
    ASSERT(::IsWindow(m_hWnd));
    CRect rect;
    if (!GetMinReqRect(&rect))
        return FALSE;
    // SWP_NOMOVE keeps the current position, so only the width and height of the minimal rectangle
    // apply; with bRepaint FALSE the change is not redrawn.
    UINT nFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW);
    return ::SetWindowPos(m_hWnd, NULL, 0, 0, rect.Width(), rect.Height(), nFlags);
}

BOOL CMonthCalCtrl::GetCurSel(LPSYSTEMTIME pDateTime) const
{
    ASSERT(::IsWindow(m_hWnd) && pDateTime != NULL);
    if (!::SendMessage(m_hWnd, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(pDateTime)))
        return FALSE;
    // The control gives only a date, so the time fields are cleared; a CTime built from the result
    // is midnight of that day.
    pDateTime->wHour = pDateTime->wMinute = pDateTime->wSecond = pDateTime->wMilliseconds = 0;
    return TRUE;
}

BOOL CMonthCalCtrl::GetCurSel(CTime& refDateTime) const
{
    ASSERT(::IsWindow(m_hWnd));
    SYSTEMTIME sysTime;
    if (!GetCurSel(&sysTime))
        return FALSE;
    refDateTime = CTime(sysTime);
    return TRUE;
}

BOOL CMonthCalCtrl::SetCurSel(const LPSYSTEMTIME pDateTime)
{
    ASSERT(::IsWindow(m_hWnd) && pDateTime != NULL);
    return static_cast<BOOL>(::SendMessage(m_hWnd, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(pDateTime)));
}

BOOL CMonthCalCtrl::SetCurSel(const CTime& refDateTime)
{
    ASSERT(::IsWindow(m_hWnd));
    SYSTEMTIME sysTime;
    // GetAsSystemTime fails for a CTime it cannot express as a SYSTEMTIME, and the selection is
    // then left unchanged.
    if (!refDateTime.GetAsSystemTime(sysTime))
        return FALSE;
    return SetCurSel(&sysTime);
}

BOOL CMonthCalCtrl::GetToday(LPSYSTEMTIME pDateTime) const
{
    ASSERT(::IsWindow(m_hWnd) && pDateTime != NULL);
    return static_cast<BOOL>(::SendMessage(m_hWnd, MCM_GETTODAY, 0, reinterpret_cast<LPARAM>(pDateTime)));
}

void CMonthCalCtrl::SetToday(const LPSYSTEMTIME pDateTime)
{
    ASSERT(::IsWindow(m_hWnd));
    ::SendMessage(m_hWnd, MCM_SETTODAY, 0, reinterpret_cast<LPARAM>(pDateTime));
}

DWORD CMonthCalCtrl::HitTest(PMCHITTESTINFO pMCHitTest)
{
    ASSERT(::IsWindow(m_hWnd) && pMCHitTest != NULL);
    // The control reads cbSize to tell which structure layout it was given, so it is set here and
    // callers need not fill it.
    pMCHitTest->cbSize = sizeof(MCHITTESTINFO);
    return static_cast<DWORD>(::SendMessage(m_hWnd, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(pMCHitTest)));
}
