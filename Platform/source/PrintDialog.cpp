// CPrintDialog: the system's print and print set-up dialogs, and the printer DC.
#include <afxdlgs.h>
#include <afxres.h>

#include <cstring>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    std::memset(&m_pd, 0, sizeof m_pd);
    m_pd.lStructSize = sizeof m_pd;
    // The hooks are always there, so a caller may set the hook flags whenever it likes.
    m_pd.Flags = dwFlags | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
    m_pd.lpfnPrintHook = &AfxCommDlgProc;
    m_pd.lpfnSetupHook = &AfxCommDlgProc;
    if (bPrintSetupOnly)
    {
        m_nIDHelp = AFX_IDD_PRINTSETUP;
        m_pd.Flags |= PD_PRINTSETUP;
    }
    else
    {
        m_nIDHelp = AFX_IDD_PRINT;
        m_pd.Flags |= PD_RETURNDC;
    }
    m_pd.Flags &= ~PD_RETURNIC;
}

INT_PTR CPrintDialog::DoModal()
{
    ASSERT(m_pd.lpfnPrintHook != NULL && m_pd.lpfnSetupHook != NULL);
    m_pd.hwndOwner = PreModal();
    BOOL bResult = ::PrintDlg(&m_pd);
    PostModal();
    return bResult ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    ASSERT(m_pd.hDevMode == NULL && m_pd.hDevNames == NULL);
    DWORD dwFlags = m_pd.Flags;
    m_pd.Flags |= PD_RETURNDEFAULT;
    // No dialog is shown: nothing for the hooks to do.
    m_pd.Flags &= ~(PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK);
    BOOL bResult = ::PrintDlg(&m_pd);
    m_pd.Flags = dwFlags;
    return bResult;
}

CString CPrintDialog::DevNamesString(WORD DEVNAMES::*pOffset) const
{
    if (m_pd.hDevNames == NULL)
        return CString();
    const DEVNAMES* pDevNames = static_cast<const DEVNAMES*>(::GlobalLock(m_pd.hDevNames));
    if (pDevNames == NULL)
        return CString();
    // The offsets count characters from the start of the block.
    CString strName(reinterpret_cast<LPCTSTR>(pDevNames) + pDevNames->*pOffset);
    ::GlobalUnlock(m_pd.hDevNames);
    return strName;
}

HDC CPrintDialog::CreatePrinterDC()
{
    if (m_pd.hDevNames == NULL)
        return NULL;
    CString strDriver = GetDriverName();
    CString strDevice = GetDeviceName();
    const DEVMODE* pDevMode = m_pd.hDevMode != NULL ? static_cast<const DEVMODE*>(::GlobalLock(m_pd.hDevMode)) : NULL;
    // No output name: the printer's own port decides where the output goes.
    m_pd.hDC = ::CreateDC(strDriver, strDevice, NULL, pDevMode);
    if (pDevMode != NULL)
        ::GlobalUnlock(m_pd.hDevMode);
    return m_pd.hDC;
}

HDC CPrintDialog::GetPrinterDC() const
{
    return m_pd.hDC;
}

LPDEVMODE CPrintDialog::GetDevMode() const
{
    // The framework hands the block out locked; it stays valid while m_pd.hDevMode lives.
    return m_pd.hDevMode != NULL ? static_cast<LPDEVMODE>(::GlobalLock(m_pd.hDevMode)) : NULL;
}

CString CPrintDialog::GetDriverName() const
{
    return DevNamesString(&DEVNAMES::wDriverOffset);
}

CString CPrintDialog::GetDeviceName() const
{
    return DevNamesString(&DEVNAMES::wDeviceOffset);
}

CString CPrintDialog::GetPortName() const
{
    return DevNamesString(&DEVNAMES::wOutputOffset);
}

int CPrintDialog::GetCopies() const
{
    if ((m_pd.Flags & PD_USEDEVMODECOPIES) != 0)
    {
        LPDEVMODE pDevMode = GetDevMode();
        if (pDevMode != NULL)
        {
            int nCopies = pDevMode->dmCopies;
            ::GlobalUnlock(m_pd.hDevMode);
            return nCopies;
        }
    }
    return m_pd.nCopies;
}

int CPrintDialog::GetFromPage() const
{
    return PrintRange() ? m_pd.nFromPage : -1;
}

int CPrintDialog::GetToPage() const
{
    return PrintRange() ? m_pd.nToPage : -1;
}

BOOL CPrintDialog::PrintAll() const
{
    return !PrintRange() && !PrintSelection();
}

BOOL CPrintDialog::PrintRange() const
{
    return (m_pd.Flags & PD_PAGENUMS) != 0;
}

BOOL CPrintDialog::PrintSelection() const
{
    return (m_pd.Flags & PD_SELECTION) != 0;
}

BOOL CPrintDialog::PrintCollate() const
{
    return (m_pd.Flags & PD_COLLATE) != 0;
}
