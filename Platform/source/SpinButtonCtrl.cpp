// CSpinButtonCtrl: the up-down control's wrappers.
#include <afxcmn.h>

#include "CommonControls.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

CSpinButtonCtrl::CSpinButtonCtrl()
{
}

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Initialises the up-down class of the common controls before a window of that class is
    // created.
    AfxInitCommonControl(ICC_UPDOWN_CLASS);
    return CWnd::Create(UPDOWN_CLASS, NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL* pAccel)
{
    ASSERT(::IsWindow(m_hWnd));
    // nAccel is the number of entries in pAccel that replace the control's acceleration steps.
    return static_cast<BOOL>(::SendMessage(m_hWnd, UDM_SETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
}

UINT CSpinButtonCtrl::GetAccel(int nAccel, UDACCEL* pAccel) const
{
    ASSERT(::IsWindow(m_hWnd));
    // Copies up to nAccel entries into pAccel and answers how many the control holds.
    return static_cast<UINT>(::SendMessage(m_hWnd, UDM_GETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
}

int CSpinButtonCtrl::SetBase(int nBase)
{
    ASSERT(::IsWindow(m_hWnd));
    return static_cast<int>(::SendMessage(m_hWnd, UDM_SETBASE, static_cast<WPARAM>(nBase), 0));
}

UINT CSpinButtonCtrl::GetBase() const
{
    ASSERT(::IsWindow(m_hWnd));
    return static_cast<UINT>(::SendMessage(m_hWnd, UDM_GETBASE, 0, 0));
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    ASSERT(::IsWindow(m_hWnd));
    // Answers the previous buddy, wrapped by CWnd::FromHandle.
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        ::SendMessage(m_hWnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy->GetSafeHwnd()), 0)));
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    ASSERT(::IsWindow(m_hWnd));
    return CWnd::FromHandle(reinterpret_cast<HWND>(::SendMessage(m_hWnd, UDM_GETBUDDY, 0, 0)));
}

int CSpinButtonCtrl::SetPos(int nPos)
{
    ASSERT(::IsWindow(m_hWnd));
    // The position travels in the low word, and the old one comes back there; the cast to short
    // sign-extends it, so 0xFFFF comes back as -1.
    return static_cast<short>(LOWORD(::SendMessage(m_hWnd, UDM_SETPOS, 0, MAKELPARAM(nPos, 0))));
}

int CSpinButtonCtrl::GetPos() const
{
    ASSERT(::IsWindow(m_hWnd));
    // The raw result is answered: the low word holds the position, not sign-extended, and the high
    // word is nonzero on error, so a position of -1 comes back as 65535.
    return static_cast<int>(::SendMessage(m_hWnd, UDM_GETPOS, 0, 0));
}

int CSpinButtonCtrl::SetPos32(int nPos)
{
    ASSERT(::IsWindow(m_hWnd));
    return static_cast<int>(::SendMessage(m_hWnd, UDM_SETPOS32, 0, static_cast<LPARAM>(nPos)));
}

int CSpinButtonCtrl::GetPos32(LPBOOL lpbError) const
{
    ASSERT(::IsWindow(m_hWnd));
    return static_cast<int>(::SendMessage(m_hWnd, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
}

// The message wants the upper limit in the low word and the lower one in the high word, so
// SetRange(0, 100) sends 0x00000064.
void CSpinButtonCtrl::SetRange(short nLower, short nUpper)
{
    ASSERT(::IsWindow(m_hWnd));
    ::SendMessage(m_hWnd, UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower));
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
    ASSERT(::IsWindow(m_hWnd));
    ::SendMessage(m_hWnd, UDM_SETRANGE32, static_cast<WPARAM>(nLower), static_cast<LPARAM>(nUpper));
}

DWORD CSpinButtonCtrl::GetRange() const
{
    ASSERT(::IsWindow(m_hWnd));
    return static_cast<DWORD>(::SendMessage(m_hWnd, UDM_GETRANGE, 0, 0));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    ASSERT(::IsWindow(m_hWnd));
    DWORD dwRange = static_cast<DWORD>(::SendMessage(m_hWnd, UDM_GETRANGE, 0, 0));
    // The packed range is unpacked the same way, high word as the lower limit, each sign-extended
    // from 16 bits.
    lower = static_cast<short>(HIWORD(dwRange));
    upper = static_cast<short>(LOWORD(dwRange));
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    // The control writes both limits through the pointers passed in wParam and lParam.
    ASSERT(::IsWindow(m_hWnd));
    ::SendMessage(m_hWnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}
