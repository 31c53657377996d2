#pragma once

// The print preview: a modeless window that shows a grid's printed pages, fitted side by side or one
// magnified with scroll bars, under a bar to print, to set up the printer, to choose the page zoom
// and the printer zoom and to close. The pages are laid out and drawn as printing lays them out and
// draws them, on the printer of the print information.
//
// Life: CGrid::PrintPreview makes the preview with delete-on-close and creates its window, owned by
// the grid's. The window goes when it is closed (the bar's own close is always posted, never run from
// inside the bar's handlers) or when the grid's window is destroyed; a preview with delete-on-close
// then deletes itself, but only once the outermost message handler of the preview and of its bar has
// returned: the print and set-up dialogs run inside the bar's handler, and the preview may be closed,
// or its grid destroyed from another thread, while they run. Those dialogs are the preview's own,
// owned by its window, so they close with it; a handler whose dialog ended after the window went
// touches neither the grid nor the print information, which may have gone with the grid. Everything
// runs on the grid's thread.
#include <Ostrel/Common/Export.h>

#include <afxext.h>
#include <afxwin.h>

#include <memory>

namespace Ostrel::GUI {

class CGrid;
class CPrintSettings;

class OSTREL_API CGridPrintPreview : public CDialog
{
public:
    // info: the print information to use (the grid's own from CGrid::PrintPreview); null makes one of
    // the preview's own.
    CGridPrintPreview(CGrid* grid, const CPrintSettings& settings, CPrintInfo* info, bool deleteOnClose);
    ~CGridPrintPreview() override;

    // Creates the window from its template, owned by the grid's window. FALSE when it could not be
    // made: the object is then not deleted by itself, whatever its delete-on-close flag.
    BOOL Create();

    // What the bar sets and reads.
    int GetViewMode() const;
    void SetViewMode(int mode);
    double GetZoomFactor() const;
    // An item of the printer zoom list: 0 fits the grid's width to the page, the others set a factor.
    void SetPrinterZoom(int item);
    void SetUpPrinter();
    // Runs the print dialog for the pages of the preview, prints when it answers OK, and closes the
    // preview in any case.
    void PrintFromDialog();

    // The physical pages as printing would print them.
    int GetPageCount() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void PostNcDestroy() override;
    // Enter and Escape would only hide a modeless dialog.
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnClose();

    DECLARE_MESSAGE_MAP()

private:
    friend class CTitlePrintBar;
    struct Data;

    // A message handler of the preview or of its bar begins and ends; the end of the outermost deletes
    // a preview whose window went meanwhile (with delete-on-close).
    void EnterHandler();
    void LeaveHandler();
    // Runs the print information's print or set-up dialog (as prepare sets it up) on a copy of it
    // that the preview owns, owned by the preview's window. IDOK only when the preview still has its
    // window: the choice has then been handed to the print information.
    template <typename Prepare>
    INT_PTR RunPrinterDialog(CPrintInfo& info, Prepare prepare);

    void RecomputeMetrics();
    void SetScrollBars();
    void PreparePages();
    void Refresh();
    CRect GetViewArea() const;
    // The scroll step of a page up or down in the mode.
    int Scroll(int bar, UINT code, int stride);

    std::unique_ptr<Data> m_data;
};

}  // namespace Ostrel::GUI
