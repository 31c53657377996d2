#pragma once

// The bar of controls at the top of the print preview: Print, Setup, the page zoom (the preview's view
// mode), the printer zoom (the print's zoom factor) and Close. It only passes the user's choices on to
// its preview.
#include <afxwin.h>

namespace Ostrel::GUI {

class CGridPrintPreview;

class CTitlePrintBar : public CDialog
{
public:
    // The controls' ids.
    enum
    {
        IdPrint = 1000,
        IdSetup = 1001,
        IdPageZoomLabel = 1002,
        IdPageZoom = 1003,
        IdPrinterZoomLabel = 1004,
        IdPrinterZoom = 1005,
        IdClose = 1006
    };
    // The printer zoom list's items: "Auto" (fit the width), then fixed factors.
    static const int kPrinterZoomCount = 9;
    static const double kPrinterZooms[kPrinterZoomCount];   // 0 for "Auto"

    explicit CTitlePrintBar(CGridPrintPreview* preview);
    ~CTitlePrintBar() override;

    // Creates the bar from its template as a child of the preview.
    BOOL Create(CWnd* parent);

    // The bar belongs to its preview: a preview closed during one of the bar's messages (a dialog its
    // handler runs) is deleted, and the bar with it, only once the message has been handled.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Enter and Escape would end the bar as a dialog; it is a part of the preview's window instead.
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnPrint();
    afx_msg void OnSetup();
    afx_msg void OnCloseButton();
    afx_msg void OnPageZoom();
    afx_msg void OnPrinterZoom();
    afx_msg void OnClose();

    DECLARE_MESSAGE_MAP()

private:
    CGridPrintPreview* m_preview;
    CComboBox m_pageZoom;
    CComboBox m_printerZoom;
};

}  // namespace Ostrel::GUI
