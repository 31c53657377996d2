#pragma once

#include <Ostrel/Common/Export.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class CHeader;

// The modal dialog in which the user orders the columns of a header, shows or hides them, and sets
// how many are fixed. Built from a template in memory; the columns are listed in a grid of its own,
// one row per column (all of them, hidden ones too) with a check box for its visibility.
//
// Top, Up, Down and Bottom move the selected rows of the list; rows can also be dragged within it.
// OK gives the header the list's order and visibility; Cancel leaves both as they were. The fixed
// count is set on the header at once by the up-down control, between 0 and the number of visible
// columns, and stays set whichever way the dialog ends.
//
// The header belongs to the caller and must outlive the dialog.
class OSTREL_API CHeaderConfigurationDlg : public CDialog
{
public:
    CHeaderConfigurationDlg(CHeader& header, CWnd* parent);
    ~CHeaderConfigurationDlg() override;

    // IDOK or IDCANCEL as the dialog ended; -1 when the template could not be built.
    INT_PTR DoModal() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnBtnOK();
    afx_msg void OnBtnCancel();
    afx_msg void OnTop();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnBottom();
    afx_msg void OnSpinFixedCount(NMHDR* notify, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    class Impl;

    CHeaderConfigurationDlg(const CHeaderConfigurationDlg&) = delete;
    CHeaderConfigurationDlg& operator=(const CHeaderConfigurationDlg&) = delete;

    int m_fixedCount;   // shown in the edit box
    Impl* m_pImpl;
};

}  // namespace Ostrel::GUI
