// CColorDialog: the system's colour dialog.
#include <afxdlgs.h>

#include <cstring>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    // Zeroing first leaves every field not set below at its default for ChooseColor.
    std::memset(&m_cc, 0, sizeof m_cc);
    m_cc.lStructSize = sizeof m_cc;
    // The dialog reads and writes the user's 16 custom colours in this array.
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags | CC_ENABLEHOOK;
    m_cc.lpfnHook = &AfxCommDlgProc;
    m_cc.rgbResult = clrInit;
    // Black is 0, so passing black requests no initial colour unless the caller puts CC_RGBINIT in
    // dwFlags.
    if (clrInit != 0)
        m_cc.Flags |= CC_RGBINIT;
}

COLORREF* PASCAL CColorDialog::GetSavedCustomColors()
{
    // White until the user defines custom colours; shared by every colour dialog of the process.
    static COLORREF s_customColors[16] = { RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                           RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                           RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                           RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                           RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                           RGB(255, 255, 255) };
    return s_customColors;
}

INT_PTR CColorDialog::DoModal()
{
    ASSERT(m_cc.lpfnHook != NULL);
    m_cc.hwndOwner = PreModal();
    // ChooseColor returns nonzero only when the user confirms; its result is then in rgbResult.
    BOOL bResult = ::ChooseColor(&m_cc);
    PostModal();
    return bResult ? IDOK : IDCANCEL;
}

COLORREF CColorDialog::GetColor() const
{
    return m_cc.rgbResult;
}
