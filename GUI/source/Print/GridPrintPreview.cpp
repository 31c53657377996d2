#include "Print/GridPrintPreview.h"

#include "Print/GridPrinting.h"
#include "Print/PreviewLayout.h"
#include "Print/PrintPage.h"
#include "Print/PrinterDevice.h"
#include "Print/TitlePrintBar.h"
#include "Print/VerticalPages.h"

#include <Ostrel/GUI/DlgTemplate.h>
#include <Ostrel/GUI/PrintSettings.h>

#include <afxdlgs.h>
#include <afxres.h>

#include <algorithm>
#include <array>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// The pages on view come from at most this many consecutive vertical pages.
const int kPreparedPages = 3;

}  // namespace

struct CGridPrintPreview::Data
{
    Data(CGridPrintPreview* window, CGrid* grid, const CPrintSettings& settings, CPrintInfo* info, bool deleteOnClose)
        : deleteOnClose(deleteOnClose), bar(window), grid(grid), settings(settings), givenInfo(info),
          pages{CPrintPage(grid), CPrintPage(grid), CPrintPage(grid)}
    {
    }

    CPrintInfo* GetInfo()
    {
        if (givenInfo)
            return givenInfo;
        if (!ownInfo)
            ownInfo.reset(new CPrintInfo);
        return ownInfo.get();
    }

    // The walk over the vertical pages as the preview shows them: a grid without rows shows a page
    // with only its header.
    CVerticalPages WalkPages() const
    {
        return CVerticalPages(grid, settings, inside.Size(), CVerticalPages::FirstPrintedContext);
    }

    bool deleteOnClose;
    CTitlePrintBar bar;
    CGrid* grid;
    CPrintSettings settings;
    CPrintInfo* givenInfo;
    std::unique_ptr<CPrintInfo> ownInfo;

    // The layout as printing takes it: the printable page and the part inside the margins, in screen
    // pixels, the physical pages and the column bands of each vertical page.
    int pageCount = 0;
    CSize printable{0, 0};
    CRect inside{0, 0, 0, 0};
    int bands = 0;

    // The prepared vertical pages that hold the pages on view, from firstVertical on.
    std::array<CPrintPage, kPreparedPages> pages;
    int firstVertical = 0;
    int viewMode = CPreviewLayout::OnePage;

    // The message handlers of the preview and its bar running now, and whether the preview is to be
    // deleted when the outermost returns.
    int handlerDepth = 0;
    bool deletePending = false;
};

BEGIN_MESSAGE_MAP(CGridPrintPreview, CDialog)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CGridPrintPreview::CGridPrintPreview(CGrid* grid, const CPrintSettings& settings, CPrintInfo* info, bool deleteOnClose)
    : m_data(new Data(this, grid, settings, info, deleteOnClose))
{
}

CGridPrintPreview::~CGridPrintPreview()
{
    // Deleted with its window still there (not by its own close): the window goes, the object stays
    // the caller's to free.
    m_data->deleteOnClose = false;
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CGridPrintPreview::Create()
{
    // A window that fails on its way is destroyed before the call returns; the object is then the
    // caller's to delete, whatever its flag says.
    const bool deleteOnClose = m_data->deleteOnClose;
    m_data->deleteOnClose = false;
    const CDlgTemplate window(_T("Print preview"), CRect(0, 0, 401, 201),
                              WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                                  WS_MAXIMIZEBOX | DS_MODALFRAME,
                              0, nullptr, 0);
    const BOOL created = window.GetTemplate() != nullptr && CreateIndirect(window.GetTemplate(), m_data->grid);
    m_data->deleteOnClose = deleteOnClose;
    return created;
}

int CGridPrintPreview::GetViewMode() const { return m_data->viewMode; }

double CGridPrintPreview::GetZoomFactor() const { return m_data->settings.GetZoomFactor(); }

int CGridPrintPreview::GetPageCount() const { return m_data->pageCount; }

int CGridPrintPreview::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (CGridPrinting* printing = PrintingOf(m_data->grid))
        printing->AddPrintPreview(this);
    if (m_data->bar.Create(this))
        m_data->bar.ShowWindow(SW_SHOW);
    RecomputeMetrics();
    SetScrollBars();
    PreparePages();
    return 0;
}

void CGridPrintPreview::PostNcDestroy()
{
    if (CGridPrinting* printing = PrintingOf(m_data->grid))
        printing->RemovePrintPreview(this);
    CDialog::PostNcDestroy();
    if (!m_data->deleteOnClose)
        return;
    if (m_data->handlerDepth > 0)
        m_data->deletePending = true;
    else
        delete this;
}

LRESULT CGridPrintPreview::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    EnterHandler();
    LRESULT result = 0;
    try {
        result = CDialog::WindowProc(message, wParam, lParam);
    } catch (...) {
        LeaveHandler();
        throw;
    }
    LeaveHandler();
    return result;
}

void CGridPrintPreview::EnterHandler() { ++m_data->handlerDepth; }

void CGridPrintPreview::LeaveHandler()
{
    ASSERT(m_data->handlerDepth > 0);
    if (--m_data->handlerDepth == 0 && m_data->deletePending)
        delete this;
}

void CGridPrintPreview::OnClose() { DestroyWindow(); }

// --- the layout -------------------------------------------------------------------------------------

void CGridPrintPreview::RecomputeMetrics()
{
    Data& data = *m_data;
    data.pageCount = 0;
    data.bands = 0;
    data.printable = CSize(0, 0);
    data.inside.SetRectEmpty();
    const HDC printer = PrinterDevice::EnsurePrinterDC(data.GetInfo());
    if (printer == NULL)
        return;
    const CSize screen = PrinterDevice::ScreenResolution(data.grid);
    data.printable = PrinterDevice::PageSize(PrinterDevice::Caps::Read(printer), screen, data.settings.GetZoomFactor());
    data.inside = PrinterDevice::InsideMargins(data.printable, data.settings, screen);
    CPrintPage page(data.grid);
    CVerticalPages walk = data.WalkPages();
    while (walk.Next(page, false)) {
        if (walk.GetCount() == 1)
            data.bands = page.GetHorizontalPageCount();
    }
    data.pageCount = walk.GetCount() * data.bands;
}

CRect CGridPrintPreview::GetViewArea() const
{
    CRect client;
    GetClientRect(&client);
    if (m_data->bar.GetSafeHwnd()) {
        CRect bar;
        m_data->bar.GetWindowRect(&bar);
        client.top += bar.Height();
    }
    client.DeflateRect(1, 1);
    return client;
}

void CGridPrintPreview::SetScrollBars()
{
    const CPreviewLayout layout(m_data->viewMode, m_data->pageCount, m_data->printable, GetViewArea());
    const struct
    {
        int bar;
        int max;
    } bars[] = {{SB_VERT, layout.GetVerticalMax()}, {SB_HORZ, layout.GetHorizontalMax()}};
    for (const auto& bar : bars) {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        info.nMax = bar.max;
        info.nPage = 0;
        info.nPos = std::min(GetScrollPos(bar.bar), bar.max);
        SetScrollInfo(bar.bar, &info, TRUE);
    }
}

// The pages are drawn by the host's painters, which may run a modal loop: a step of the grid is held
// meanwhile, and the preview may be closed when they return.
void CGridPrintPreview::PreparePages()
{
    Data& data = *m_data;
    for (CPrintPage& page : data.pages)
        page.Reset();
    data.firstVertical = 0;
    CGridPrinting* printing = PrintingOf(data.grid);
    if (printing == nullptr || data.pageCount == 0 || data.bands == 0 || data.printable.cx <= 0 ||
        data.printable.cy <= 0)
        return;
    const CHeldStep step(printing->GetSource());
    const CPreviewLayout layout(data.viewMode, data.pageCount, data.printable, GetViewArea());
    const int first = layout.GetFirstPage(GetScrollPos(SB_VERT));
    const int last = first + std::max(layout.GetPagesOnView(), 1) - 1;
    data.firstVertical = first / data.bands;
    const int lastVertical = std::min(last / data.bands, data.firstVertical + kPreparedPages - 1);
    CPrintPage skipped(data.grid);
    CVerticalPages walk = data.WalkPages();
    for (int vertical = 0; vertical <= lastVertical; ++vertical) {
        const bool onView = vertical >= data.firstVertical;
        if (!walk.Next(onView ? data.pages[vertical - data.firstVertical] : skipped, onView))
            break;
    }
}

void CGridPrintPreview::Refresh()
{
    SetScrollBars();
    PreparePages();
    if (::IsWindow(m_hWnd))
        Invalidate(FALSE);
}

// --- the bar's choices ------------------------------------------------------------------------------

void CGridPrintPreview::SetViewMode(int mode)
{
    if (mode < 0 || mode >= CPreviewLayout::ViewModeCount)
        return;
    m_data->viewMode = mode;
    Refresh();
}

void CGridPrintPreview::SetPrinterZoom(int item)
{
    if (item < 0 || item >= CTitlePrintBar::kPrinterZoomCount)
        return;
    double zoom = CTitlePrintBar::kPrinterZooms[item];
    if (item == 0) {
        // Fit the grid's width into the printed area of the page.
        const int gridWidth = PrintingOf(m_data->grid) ? CPrintPage(m_data->grid).GetGridWidth() : 0;
        const int width = m_data->inside.Width();
        if (gridWidth <= 0 || width <= 0)
            return;
        zoom = static_cast<double>(width) / gridWidth;
    }
    m_data->settings.SetZoomFactor(zoom);
    RecomputeMetrics();
    Refresh();
}

template <typename Prepare>
INT_PTR CGridPrintPreview::RunPrinterDialog(CPrintInfo& info, Prepare prepare)
{
    // The information's dialog record is copied, device handles and all (they stay shared, as the
    // dialog updates them in place); its printer DC stays the information's.
    CPrintDialog& given = *info.m_pPD;
    CPrintDialog dialog(FALSE, 0, this);
    dialog.m_pd = given.m_pd;
    dialog.m_pd.hwndOwner = NULL;
    dialog.m_pd.hDC = NULL;
    dialog.m_nIDHelp = given.m_nIDHelp;
    prepare(dialog);
    given.m_pd.Flags = dialog.m_pd.Flags;
    given.m_nIDHelp = dialog.m_nIDHelp;
    const INT_PTR answer = dialog.DoModal();
    // Without the window the grid, and the print information with it, may be gone.
    if (answer != IDOK || !::IsWindow(m_hWnd))
        return IDCANCEL;
    given.m_pd.hDevMode = dialog.m_pd.hDevMode;
    given.m_pd.hDevNames = dialog.m_pd.hDevNames;
    given.m_pd.Flags = dialog.m_pd.Flags;
    given.m_pd.nFromPage = dialog.m_pd.nFromPage;
    given.m_pd.nToPage = dialog.m_pd.nToPage;
    given.m_pd.nMinPage = dialog.m_pd.nMinPage;
    given.m_pd.nMaxPage = dialog.m_pd.nMaxPage;
    given.m_pd.nCopies = dialog.m_pd.nCopies;
    return IDOK;
}

void CGridPrintPreview::SetUpPrinter()
{
    CPrintInfo* info = m_data->GetInfo();
    if (info == nullptr || info->m_pPD == nullptr)
        return;
    const INT_PTR answer = RunPrinterDialog(*info, [](CPrintDialog& dialog) {
        dialog.m_pd.Flags = PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
        dialog.m_nIDHelp = AFX_IDD_PRINTSETUP;
        dialog.m_pd.Flags |= PD_PRINTSETUP;
        dialog.m_pd.Flags &= ~PD_RETURNDC;
    });
    if (answer != IDOK)
        return;
    // The printer, its orientation and its paper are those chosen now.
    PrinterDevice::DropPrinterDC(info);
    RecomputeMetrics();
    Refresh();
}

void CGridPrintPreview::PrintFromDialog()
{
    CPrintInfo* info = m_data->GetInfo();
    if (info != nullptr && info->m_pPD != nullptr) {
        // The pages chosen here are for this print alone: the record (the grid's own, as a rule) gets
        // back the range it had, or a later print without a record of the caller's prints only these.
        const PRINTDLG before = info->m_pPD->m_pd;
        // The dialog refuses a range that ends before it begins, so a preview without pages offers 1.
        const WORD last = static_cast<WORD>(std::clamp(m_data->pageCount, 1, 0xFFFF));
        const INT_PTR answer = RunPrinterDialog(*info, [last](CPrintDialog& dialog) {
            dialog.m_pd.Flags = PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
            dialog.m_nIDHelp = AFX_IDD_PRINT;
            dialog.m_pd.Flags &= ~PD_RETURNDC;
            dialog.m_pd.Flags |= PD_NOSELECTION | PD_DISABLEPRINTTOFILE | PD_HIDEPRINTTOFILE;
            dialog.m_pd.nMinPage = 1;
            dialog.m_pd.nMaxPage = last;
            dialog.m_pd.nFromPage = 1;
            dialog.m_pd.nToPage = last;
        });
        if (answer == IDOK) {
            PrinterDevice::DropPrinterDC(info);
            m_data->grid->Print(m_data->settings, info);
        }
        // A preview closed meanwhile may have taken the grid, and the information, with it.
        if (!::IsWindow(m_hWnd))
            return;
        PRINTDLG& record = info->m_pPD->m_pd;
        const DWORD range = PD_PAGENUMS | PD_SELECTION;
        record.Flags = (record.Flags & ~range) | (before.Flags & range);
        record.nFromPage = before.nFromPage;
        record.nToPage = before.nToPage;
        record.nMinPage = before.nMinPage;
        record.nMaxPage = before.nMaxPage;
    }
    // Closed after the bar's handler has returned; a preview closed meanwhile has nothing to close.
    if (::IsWindow(m_hWnd))
        PostMessage(WM_CLOSE);
}

// --- painting and scrolling -------------------------------------------------------------------------

void CGridPrintPreview::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (!m_data->bar.GetSafeHwnd())
        return;
    CRect bar;
    m_data->bar.GetWindowRect(&bar);
    CRect client;
    GetClientRect(&client);
    m_data->bar.MoveWindow(0, 0, client.Width(), bar.Height());
    if (!CPreviewLayout::IsFitted(m_data->viewMode))
        SetScrollBars();
    Invalidate(TRUE);
}

BOOL CGridPrintPreview::OnEraseBkgnd(CDC*) { return TRUE; }

void CGridPrintPreview::OnPaint()
{
    CPaintDC paint(this);
    const Data& data = *m_data;
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    CDC dc;
    CBitmap buffer;
    if (!dc.CreateCompatibleDC(&paint) || !buffer.CreateCompatibleBitmap(&paint, client.Width(), client.Height()))
        return;
    CBitmap* oldBitmap = dc.SelectObject(&buffer);
    const CRect view = GetViewArea();
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    dc.FillSolidRect(&view, ::GetSysColor(COLOR_INACTIVECAPTION));
    const CPreviewLayout layout(data.viewMode, data.pageCount, data.printable, view);
    const int first = layout.GetFirstPage(GetScrollPos(SB_VERT));
    const std::vector<CRect> boxes = layout.GetPageBoxes(GetScrollPos(SB_VERT), GetScrollPos(SB_HORZ));
    CBrush black(RGB(0, 0, 0));
    for (size_t i = 0; i < boxes.size(); ++i) {
        const int page = first + static_cast<int>(i);
        if (page >= data.pageCount || data.bands <= 0)
            continue;
        const CRect& box = boxes[i];
        dc.FillSolidRect(&box, RGB(255, 255, 255));
        for (int outside = 1; outside <= 2; ++outside) {
            CRect frame(box);
            frame.InflateRect(outside, outside);
            dc.FrameRect(&frame, &black);
        }
        const int vertical = page / data.bands - data.firstVertical;
        if (vertical >= 0 && vertical < kPreparedPages)
            m_data->pages[vertical].Print(page % data.bands, layout.GetPrintedRect(box, data.inside), dc);
    }
    CRect frame(view);
    frame.InflateRect(1, 1);
    dc.Draw3dRect(&frame, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNFACE));
    paint.BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
    dc.SelectObject(oldBitmap);
}

int CGridPrintPreview::Scroll(int bar, UINT code, int stride)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (!GetScrollInfo(bar, &info, SIF_ALL))
        return 0;
    int position = info.nPos;
    switch (code) {
    case SB_LINEUP: position -= 1; break;
    case SB_LINEDOWN: position += 1; break;
    case SB_PAGEUP: position -= stride; break;
    case SB_PAGEDOWN: position += stride; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    default: break;
    }
    position = std::clamp(position, info.nMin, std::max(info.nMin, info.nMax));
    if (position == info.nPos)
        return 0;
    SetScrollPos(bar, position, TRUE);
    return 1;
}

void CGridPrintPreview::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    const CPreviewLayout layout(m_data->viewMode, m_data->pageCount, m_data->printable, GetViewArea());
    // The fitted modes step one view at a time, and so does a page up or down.
    const int stride = CPreviewLayout::IsFitted(m_data->viewMode) ? 1 : layout.GetVerticalStride();
    if (Scroll(SB_VERT, nSBCode, stride)) {
        PreparePages();
        if (::IsWindow(m_hWnd))
            Invalidate(FALSE);
    }
}

void CGridPrintPreview::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    const CPreviewLayout layout(m_data->viewMode, m_data->pageCount, m_data->printable, GetViewArea());
    if (Scroll(SB_HORZ, nSBCode, layout.GetHorizontalStride()))
        Invalidate(FALSE);
}

}  // namespace Ostrel::GUI
