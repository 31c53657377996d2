// Date controls: CMonthCalCtrl. afxcmn.h includes this header.
#pragma once

#include <afxwin.h>
#include <commctrl.h>

class OSTREL_AFX_API CMonthCalCtrl : public CWnd
{
    DECLARE_DYNAMIC(CMonthCalCtrl)
public:
    CMonthCalCtrl();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // At pt, with the smallest size that shows one whole month (MCM_GETMINREQRECT).
    virtual BOOL Create(DWORD dwStyle, const POINT& pt, CWnd* pParentWnd, UINT nID);

    // The smallest rectangle that shows one whole month, at (0, 0).
    BOOL GetMinReqRect(RECT* pRect) const;
    // Resizes the control to that rectangle.
    BOOL SizeMinReq(BOOL bRepaint = TRUE);

    // The selected day; the time of day is not the control's and reads as midnight.
    BOOL GetCurSel(LPSYSTEMTIME pDateTime) const;
    BOOL GetCurSel(CTime& refDateTime) const;
    BOOL SetCurSel(const LPSYSTEMTIME pDateTime);
    BOOL SetCurSel(const CTime& refDateTime);
    BOOL GetToday(LPSYSTEMTIME pDateTime) const;
    void SetToday(const LPSYSTEMTIME pDateTime);
    DWORD HitTest(PMCHITTESTINFO pMCHitTest);
};
