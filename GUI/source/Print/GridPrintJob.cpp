// The document is mapped isotropically from the printable page in screen pixels onto the printer's
// dots, so a grid pixel prints as large as it shows. The rows are laid out for the part of the page
// inside the margins, and each column band is stretched onto that part at the zoom factor.
#include "Print/GridPrintJob.h"

#include "Print/PrintPage.h"
#include "Print/PrinterDevice.h"
#include "Print/VerticalPages.h"

#include <Ostrel/GUI/PrintSettings.h>

#include <afxdlgs.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

const TCHAR kDocumentName[] = _T("Ostrel.Grid document");

// The physical pages to print: all, or the range of the print dialog when it asks for page numbers.
class CPageRange
{
public:
    explicit CPageRange(const PRINTDLG& pd)
        : m_from((pd.Flags & PD_PAGENUMS) != 0 ? pd.nFromPage : 0), m_to((pd.Flags & PD_PAGENUMS) != 0 ? pd.nToPage : 0)
    {
    }
    bool Contains(int page) const { return !(m_from != 0 && page < m_from) && !(m_to != 0 && page > m_to); }
    bool IsPast(int page) const { return m_to != 0 && page > m_to; }

private:
    int m_from;
    int m_to;
};

// The document on the printer DC: started, its pages, and ended or, after a failed page, aborted.
class CPrintDocument
{
public:
    CPrintDocument(CDC& dc, const PrinterDevice::Caps& caps, CSize page) : m_dc(dc), m_caps(caps), m_page(page) {}

    bool Start()
    {
        DOCINFO info = {};
        info.cbSize = sizeof info;
        info.lpszDocName = kDocumentName;
        m_started = m_dc.StartDoc(&info) > 0;
        return m_started;
    }
    // Prints one page through draw; false when the printer refused the page (the document is aborted).
    template <typename Draw>
    bool PrintPage(Draw draw)
    {
        if (m_dc.StartPage() <= 0)
            return Abort();
        // Mapped on every page: some drivers set the DC back to its defaults when a page starts.
        m_dc.SetMapMode(MM_ISOTROPIC);
        m_dc.SetWindowExt(m_page.cx, m_page.cy);
        m_dc.SetViewportExt(m_caps.horzRes, m_caps.vertRes);
        draw();
        if (m_dc.EndPage() <= 0)
            return Abort();
        return true;
    }
    void End()
    {
        if (m_started)
            m_dc.EndDoc();
        m_started = false;
    }

private:
    bool Abort()
    {
        m_dc.AbortDoc();
        m_started = false;
        return false;
    }

    CDC& m_dc;
    PrinterDevice::Caps m_caps;
    CSize m_page;
    bool m_started = false;
};

}  // namespace

void PrintGrid(CGrid* grid, const CPrintSettings& settings, CPrintInfo* info)
{
    const HDC printer = PrinterDevice::EnsurePrinterDC(info);
    if (printer == NULL)
        return;
    info->m_bPreview = FALSE;
    const PrinterDevice::Caps caps = PrinterDevice::Caps::Read(printer);
    const CSize screen = PrinterDevice::ScreenResolution(grid);
    const CSize page = PrinterDevice::PageSize(caps, screen, settings.GetZoomFactor());
    CDC dc;
    if (!dc.Attach(printer))
        return;
    CPrintDocument document(dc, caps, page);
    if (document.Start() && page.cx > 0 && page.cy > 0) {
        const CRect target = PrinterDevice::InsideMargins(page, settings, screen);
        const CPageRange range(info->m_pPD->m_pd);
        CPrintPage printPage(grid);
        CVerticalPages pages(grid, settings, target.Size());
        bool printing = true;
        int number = 1;
        while (printing && pages.Next(printPage, true)) {
            const int bands = printPage.GetHorizontalPageCount();
            for (int band = 0; printing && band < bands; ++band, ++number) {
                if (range.IsPast(number))
                    printing = false;
                else if (range.Contains(number))
                    printing = document.PrintPage([&] { printPage.Print(band, target, dc); });
            }
        }
        printPage.ReleaseBitmap();
    }
    document.End();
    dc.Detach();
}

}  // namespace Ostrel::GUI
