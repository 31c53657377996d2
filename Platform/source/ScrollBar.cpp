// CScrollBar: the scroll bar control's wrappers.
#include <afxwin.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

CScrollBar::CScrollBar()
{
}

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The SCROLLBAR class makes the window a control in its own right, which is why every method
    // below addresses it with SB_CTL rather than a window's standard bars.
    return CWnd::Create(_T("SCROLLBAR"), NULL, dwStyle, rect, pParentWnd, nID);
}

int CScrollBar::GetScrollPos() const
{
    ASSERT(::IsWindow(m_hWnd));
    return ::GetScrollPos(m_hWnd, SB_CTL);
}

int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw)
{
    ASSERT(::IsWindow(m_hWnd));
    // Answers the previous position; bRedraw decides whether the thumb is repainted at once.
    return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw);
}

void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const
{
    ASSERT(::IsWindow(m_hWnd));
    ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos);
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw)
{
    ASSERT(::IsWindow(m_hWnd));
    ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw);
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    ASSERT(::IsWindow(m_hWnd));
    return CWnd::GetScrollInfo(SB_CTL, lpScrollInfo, nMask);
}

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    ASSERT(::IsWindow(m_hWnd));
    return CWnd::SetScrollInfo(SB_CTL, lpScrollInfo, bRedraw);
}

int CScrollBar::GetScrollLimit()
{
    ASSERT(::IsWindow(m_hWnd));
    SCROLLINFO info;
    // The last position a page can start at is nMax minus one less than the page, with a zero page
    // counting as one: a range of 0 to 99 with a page of 10 gives 99 - 9 = 90. A failed query
    // gives 0.
    return GetScrollInfo(&info, SIF_RANGE | SIF_PAGE) ? info.nMax - static_cast<int>(info.nPage > 0 ? info.nPage - 1 : 0) : 0;
}

void CScrollBar::ShowScrollBar(BOOL bShow)
{
    ASSERT(::IsWindow(m_hWnd));
    ::ShowScrollBar(m_hWnd, SB_CTL, bShow);
}

BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags)
{
    ASSERT(::IsWindow(m_hWnd));
    return ::EnableScrollBar(m_hWnd, SB_CTL, nArrowFlags);
}
