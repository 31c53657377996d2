// Dialog data exchange: CDataExchange, the DDX functions and CUserException.
#include <afxwin.h>

#include <errno.h>
#include <limits.h>
#include <stdlib.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNAMIC(CUserException, CSimpleException)

CUserException::CUserException()
{
}

void AFXAPI AfxThrowUserException()
{
    // The exception is thrown by pointer, as MFC exceptions are, so the handler deletes it.
    throw new CUserException;
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_idLastControl(NULL), m_bEditLastControl(FALSE)
{
    ASSERT(pDlgWnd != NULL);
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    ASSERT(nIDC != 0 && nIDC != -1);  // static controls cannot take part
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (hWndCtrl == NULL)
    {
        TRACE("DDX: the dialog has no control with id %d\n", nIDC);
        ASSERT(hWndCtrl != NULL);
        // In a release build the missing control still ends the exchange, by a not-supported
        // exception.
        AfxThrowNotSupportedException();
    }
    // The control is remembered so that Fail can return the focus to the one whose value was
    // refused.
    m_idLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    // Marking it an edit control makes Fail also select its text.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    // When filling controls there is no typed value to return to, so only a trace is given; either
    // way the exchange ends by AfxThrowUserException.
    if (!m_bSaveAndValidate)
        TRACE("DDX: a failure while filling the controls\n");
    else if (m_idLastControl != NULL)
    {
        // Back to the refused value, selected so that typing replaces it.
        ::SetFocus(m_idLastControl);
        if (m_bEditLastControl)
            ::SendMessage(m_idLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

// ---------------------------------------------------------------------------------------------------

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd != NULL)
        return;  // subclassed by an earlier exchange
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // Subclassing sets rControl.m_hWnd, which makes later exchanges return early above.
    if (!rControl.SubclassWindow(hWndCtrl))
    {
        ASSERT(!"DDX_Control: the control could not be subclassed");
        AfxThrowNotSupportedException();
    }
}

namespace {

CString TextOf(HWND hWndCtrl)
{
    CString strText;
    CWnd::FromHandle(hWndCtrl)->GetWindowText(strText);
    return strText;
}

// A decimal integer with optional sign, surrounded by nothing but white space, within int's range.
BOOL ParseInt(const CString& strText, int* pnValue)
{
    LPCTSTR lpsz = strText;
    // The cast keeps characters above 127 from reaching _istspace as negative values.
    while (_istspace(static_cast<_TUCHAR>(*lpsz)))
        ++lpsz;
    LPTSTR lpszEnd = NULL;
    errno = 0;
    long lValue = _tcstol(lpsz, &lpszEnd, 10);
    // Example: " -42 " gives -42, while "" and "  " fail because nothing was parsed. "12a" fails
    // below, on its trailing character.
    if (lpszEnd == lpsz || errno == ERANGE || lValue < INT_MIN || lValue > INT_MAX)
        return FALSE;
    while (_istspace(static_cast<_TUCHAR>(*lpszEnd)))
        ++lpszEnd;
    if (*lpszEnd != 0)
        return FALSE;
    *pnValue = static_cast<int>(lValue);
    return TRUE;
}

}  // namespace

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        // ParseInt writes value only on success, so a refused entry leaves value unchanged when
        // Fail throws.
        if (!ParseInt(TextOf(hWndCtrl), &value))
        {
            TRACE("DDX: control %d does not hold an integer\n", nIDC);
            pDX->Fail();
        }
    }
    else
    {
        CString strText;
        strText.Format(_T("%d"), value);
        ::SetWindowText(hWndCtrl, strText);
    }
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    // Nothing is validated: whatever the control holds, empty text included, is stored.
    if (pDX->m_bSaveAndValidate)
        value = TextOf(hWndCtrl);
    else
        ::SetWindowText(hWndCtrl, value);
}
