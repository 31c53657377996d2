// Framework extensions the library uses: CPrintInfo.
#pragma once

#include <afxwin.h>
#include <afxdlgs.h>

// The record of one print job or preview: the print dialog carrying the printer, and the pages.
struct OSTREL_AFX_API CPrintInfo
{
    // Makes the print dialog (the print form, not set-up only) with pages 1 to 0xFFFF.
    CPrintInfo();
    // Deletes the print dialog's printer DC, if it holds one, and the dialog.
    ~CPrintInfo();

    CPrintDialog* m_pPD;
    BOOL m_bDocObject;
    BOOL m_bPreview;
    BOOL m_bDirect;
    BOOL m_bContinuePrinting;
    UINT m_nCurPage;
    UINT m_nNumPreviewPages;
    CString m_strPageDesc;
    LPVOID m_lpUserData;
    CRect m_rectDraw;

    void SetMinPage(UINT nMinPage);
    void SetMaxPage(UINT nMaxPage);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    UINT GetFromPage() const;
    UINT GetToPage() const;

private:
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;
};
