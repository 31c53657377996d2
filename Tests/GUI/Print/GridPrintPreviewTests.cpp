// The print preview of a grid on the test printer: as many pages as printing prints, the scroll
// ranges of the view modes, the printer zoom, Print and Close ending the preview by a posted close,
// and no pages without a printer. Common dialogs are answered by the test's closer.
#include "GUI/Grid/GridLayoutSupport.h"
#include "ModalCloser.h"
#include "PixelImage.h"
#include "PrintOutput.h"

#include "Print/GridPrintPreview.h"
#include "Print/PreviewLayout.h"
#include "Print/TitlePrintBar.h"

#include <Ostrel/GUI/PrintSettings.h>

#include <afxext.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace GridLayoutTest;

class GridPrintPreviewTest : public GridFixture
{
protected:
    void MakeRows(int scrollable, std::vector<int> widths = {300, 300, 300})
    {
        MakeGrid(CSize(300, 200), widths);
        AddRows(scrollable);
    }

    // Print information on the test printer.
    static std::unique_ptr<CPrintInfo> TestPrinterInfo()
    {
        std::unique_ptr<CPrintInfo> info(new CPrintInfo);
        info->m_pPD->m_pd.hDC = ::CreateDC(_T("WINSPOOL"), OstrelTest::kTestPrinterName, NULL, NULL);
        EXPECT_NE(nullptr, info->m_pPD->m_pd.hDC) << "the test printer is installed by the Wine runner";
        return info;
    }

    int PrintedPages(const CPrintSettings& settings)
    {
        OstrelTest::PrinterPortLock port;
        std::unique_ptr<CPrintInfo> info = TestPrinterInfo();
        m_grid.Print(settings, info.get());
        return OstrelTest::CountPostScriptPages(port.TakeOutput());
    }

    // The preview window that CGrid::PrintPreview opened on this thread (programs running at the same
    // time share the desktop, and may have previews of their own).
    static CGridPrintPreview* FindPreview()
    {
        HWND window = NULL;
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND candidate, LPARAM found) {
                TCHAR caption[32] = {};
                ::GetWindowText(candidate, caption, _countof(caption));
                if (lstrcmp(caption, _T("Print preview")) != 0)
                    return TRUE;
                *reinterpret_cast<HWND*>(found) = candidate;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&window));
        return window ? dynamic_cast<CGridPrintPreview*>(CWnd::FromHandlePermanent(window)) : nullptr;
    }
    static void ClickBar(CWnd& preview, int id)
    {
        const HWND bar = ::FindWindowEx(preview.GetSafeHwnd(), NULL, NULL, _T("Print bar"));
        ASSERT_NE(nullptr, bar);
        ::SendMessage(bar, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(bar, id)));
    }
};

TEST_F(GridPrintPreviewTest, ThePreviewHasThePagesThatPrintingPrints)
{
    MakeRows(200);
    std::unique_ptr<CPrintInfo> info = TestPrinterInfo();
    for (double zoom : {1.0, 2.0, 0.5}) {
        CPrintSettings settings;
        settings.SetZoomFactor(zoom);
        settings.SetRepeatHeader(zoom == 2.0);
        CGridPrintPreview preview(&m_grid, settings, info.get(), false);
        ASSERT_TRUE(preview.Create());
        EXPECT_EQ(PrintedPages(settings), preview.GetPageCount()) << "zoom " << zoom;
        EXPECT_NE(0, preview.GetPageCount());
    }
}

TEST_F(GridPrintPreviewTest, ViewModesSetTheScrollRanges)
{
    MakeRows(200);   // six pages
    std::unique_ptr<CPrintInfo> info = TestPrinterInfo();
    CGridPrintPreview preview(&m_grid, CPrintSettings(), info.get(), false);
    ASSERT_TRUE(preview.Create());
    ASSERT_EQ(6, preview.GetPageCount());
    preview.MoveWindow(0, 0, 600, 500);
    struct Case
    {
        int mode;
        int verticalMax;
        bool horizontal;
    } cases[] = {
        {CPreviewLayout::OnePage, 5, false},
        {CPreviewLayout::TwoPages, 2, false},
        {CPreviewLayout::ThreePages, 1, false},
        {CPreviewLayout::Zoom200, -1, true},   // the strides of the view's size
    };
    for (const Case& c : cases) {
        preview.SetViewMode(c.mode);
        CRect client;
        preview.GetClientRect(&client);
        const ScrollState vertical = ReadScroll(preview, SB_VERT);
        const ScrollState horizontal = ReadScroll(preview, SB_HORZ);
        if (c.verticalMax >= 0)
            EXPECT_EQ(c.verticalMax, vertical.max) << "mode " << c.mode;
        else
            EXPECT_GT(vertical.max, 6 * 745) << "mode " << c.mode;
        EXPECT_EQ(c.horizontal, horizontal.max > 0) << "mode " << c.mode;
    }
    // Scrolling to the end shows the last pages.
    preview.SetViewMode(CPreviewLayout::TwoPages);
    preview.SendMessage(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(2, ReadScroll(preview, SB_VERT).position);
    preview.UpdateWindow();
}

TEST_F(GridPrintPreviewTest, PagesArePaintedSideBySideOnTheBackground)
{
    MakeRows(200);
    std::unique_ptr<CPrintInfo> info = TestPrinterInfo();
    CGridPrintPreview preview(&m_grid, CPrintSettings(), info.get(), false);
    ASSERT_TRUE(preview.Create());
    preview.MoveWindow(0, 0, 900, 500);
    CRect client;
    preview.GetClientRect(&client);
    // The view area, below the bar.
    CRect bar;
    ::GetWindowRect(::FindWindowEx(preview.GetSafeHwnd(), NULL, NULL, _T("Print bar")), &bar);
    const CRect view(0, bar.Height(), client.right, client.bottom);
    const COLORREF paper = RGB(255, 255, 255);
    struct Case
    {
        int mode;
        double paperFrom, paperTo;   // where the paper spreads, in parts of the client's width
    } cases[] = {
        {CPreviewLayout::OnePage, 0.3, 0.7},
        {CPreviewLayout::ThreePages, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        preview.SetViewMode(c.mode);
        preview.UpdateWindow();
        const OstrelTest::PixelImage image = OstrelTest::PixelImage::FromWindow(preview.GetSafeHwnd());
        const CRect paperBounds = image.BoundsOf(paper, &view);
        EXPECT_GE(paperBounds.left, client.Width() * c.paperFrom) << "mode " << c.mode;
        EXPECT_LE(paperBounds.right, client.Width() * c.paperTo) << "mode " << c.mode;
        EXPECT_GT(paperBounds.Width(), client.Width() * (c.paperTo - c.paperFrom) * 0.6) << "mode " << c.mode;
        EXPECT_GT(image.CountOf(::GetSysColor(COLOR_INACTIVECAPTION)), 0) << "mode " << c.mode;
        // The grid's text lies on the paper.
        EXPECT_GT(image.CountOf(paper, &paperBounds), 0);
        EXPECT_LT(image.CountOf(paper, &paperBounds), paperBounds.Width() * paperBounds.Height()) << "mode " << c.mode;
    }
}

// The middle column is wider than the page at both zooms (the area inside the margins is 671 pixels
// across: 1342 grid pixels at zoom 0.5, 335 at zoom 2), and its band is the second of three pages on
// view: it is cut at the page's edge, and beside the page boxes the background stays.
TEST_F(GridPrintPreviewTest, AColumnWiderThanThePageStaysInItsPageBox)
{
    MakeRows(20, {100, 1500, 100});
    std::unique_ptr<CPrintInfo> info = TestPrinterInfo();
    const COLORREF background = ::GetSysColor(COLOR_INACTIVECAPTION);
    for (double zoom : {0.5, 2.0}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        CPrintSettings settings;
        settings.SetZoomFactor(zoom);
        CGridPrintPreview preview(&m_grid, settings, info.get(), false);
        ASSERT_TRUE(preview.Create());
        ASSERT_EQ(3, preview.GetPageCount());
        preview.MoveWindow(0, 0, 900, 500);
        preview.SetViewMode(CPreviewLayout::ThreePages);
        preview.UpdateWindow();
        const OstrelTest::PixelImage image = OstrelTest::PixelImage::FromWindow(preview.GetSafeHwnd());

        // The view area: below the bar, inside its edge.
        CRect client, bar;
        preview.GetClientRect(&client);
        ::GetWindowRect(::FindWindowEx(preview.GetSafeHwnd(), NULL, NULL, _T("Print bar")), &bar);
        CRect view(0, bar.Height(), client.right, client.bottom);
        view.DeflateRect(1, 1);
        // The printable page in screen pixels.
        const HDC printer = info->m_pPD->m_pd.hDC;
        const double scale = 96.0 / ::GetDeviceCaps(printer, LOGPIXELSX);
        const CSize printable(static_cast<int>(::GetDeviceCaps(printer, HORZRES) * scale),
                              static_cast<int>(::GetDeviceCaps(printer, VERTRES) * scale));
        const std::vector<CRect> boxes = CPreviewLayout(CPreviewLayout::ThreePages, 3, printable, view).GetPageBoxes(0, 0);
        ASSERT_EQ(3u, boxes.size());
        const auto notBackground = [&](const CRect& area) { return area.Width() * area.Height() - image.CountOf(background, &area); };
        int beside = notBackground(view);
        for (CRect box : boxes) {
            box.InflateRect(2, 2);   // with its frames
            beside -= notBackground(box);
        }
        EXPECT_EQ(0, beside) << "pixels painted beside the page boxes";
        EXPECT_GT(image.CountOf(RGB(255, 255, 255), &boxes[1]), 0) << "the wide band is printed";
    }
}

// The page range chosen in the preview's print dialog is that print's alone: printing later without
// print information of the caller prints every page again.
TEST_F(GridPrintPreviewTest, APageRangeChosenInThePreviewIsForgottenAfterItsPrint)
{
    MakeRows(200);   // six pages
    CWinApp app(_T("Preview"));
    OstrelTest::PrinterPortLock port;
    m_grid.PrintPreview(CPrintSettings());
    CGridPrintPreview* preview = FindPreview();
    ASSERT_NE(nullptr, preview);
    const HWND window = preview->GetSafeHwnd();
    {
        OstrelTest::ModalCloser closer([](HWND dialog) {
            ::CheckRadioButton(dialog, rad1, rad3, rad3);
            ::SetDlgItemInt(dialog, edt1, 2, FALSE);
            ::SetDlgItemInt(dialog, edt2, 3, FALSE);
            return IDOK;
        });
        ClickBar(*preview, CTitlePrintBar::IdPrint);
        EXPECT_EQ(1, closer.GetPressCount());
    }
    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return !::IsWindow(window); }));
    EXPECT_EQ(2, OstrelTest::CountPostScriptPages(port.TakeOutput())) << "pages 2 and 3";
    m_grid.Print(CPrintSettings(), nullptr);
    EXPECT_EQ(6, OstrelTest::CountPostScriptPages(port.TakeOutput()));
}

TEST_F(GridPrintPreviewTest, ThePrinterZoomChangesThePagesAndAutoFitsTheWidth)
{
    // The area inside the margins is 671 pixels wide: a grid of that width fits at zoom 1.
    MakeRows(200, {300, 371});
    std::unique_ptr<CPrintInfo> info = TestPrinterInfo();
    CPrintSettings settings;
    settings.SetZoomFactor(0.3);
    CGridPrintPreview preview(&m_grid, settings, info.get(), false);
    ASSERT_TRUE(preview.Create());
    EXPECT_EQ(1, preview.GetPageCount());
    preview.SetPrinterZoom(7);   // 200%
    EXPECT_EQ(2.0, preview.GetZoomFactor());
    settings.SetZoomFactor(2.0);
    EXPECT_EQ(PrintedPages(settings), preview.GetPageCount());
    preview.SetPrinterZoom(0);
    EXPECT_EQ(1.0, preview.GetZoomFactor());
    EXPECT_EQ(3, preview.GetPageCount());
}

TEST_F(GridPrintPreviewTest, PrintThenCancelClosesThePreviewWithoutPrinting)
{
    MakeRows(20);
    // The grid's own print information takes the application's default printer, the test printer.
    CWinApp app(_T("Preview"));
    OstrelTest::PrinterPortLock port;
    m_grid.PrintPreview(CPrintSettings());
    CGridPrintPreview* preview = FindPreview();
    ASSERT_NE(nullptr, preview);
    EXPECT_EQ(2, preview->GetPageCount());   // two column bands
    const HWND window = preview->GetSafeHwnd();
    {
        OstrelTest::ModalCloser closer(IDCANCEL);
        ClickBar(*preview, CTitlePrintBar::IdPrint);
        EXPECT_EQ(1, closer.GetPressCount());
    }
    EXPECT_TRUE(::IsWindow(window)) << "closed after the bar's handler, not inside it";
    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return !::IsWindow(window); }));
    EXPECT_EQ(0, OstrelTest::CountPostScriptPages(port.TakeOutput()));
}

TEST_F(GridPrintPreviewTest, PrintThenOkPrintsAndCloses)
{
    MakeRows(200);
    CWinApp app(_T("Preview"));
    OstrelTest::PrinterPortLock port;
    m_grid.PrintPreview(CPrintSettings());
    CGridPrintPreview* preview = FindPreview();
    ASSERT_NE(nullptr, preview);
    const HWND window = preview->GetSafeHwnd();
    {
        OstrelTest::ModalCloser closer(IDOK);
        ClickBar(*preview, CTitlePrintBar::IdPrint);
        EXPECT_EQ(1, closer.GetPressCount());
    }
    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return !::IsWindow(window); }));
    EXPECT_EQ(6, OstrelTest::CountPostScriptPages(port.TakeOutput()));
}

TEST_F(GridPrintPreviewTest, CloseAndTheGridsEndCloseThePreview)
{
    MakeRows(3);
    CWinApp app(_T("Preview"));
    m_grid.PrintPreview(CPrintSettings());
    CGridPrintPreview* preview = FindPreview();
    ASSERT_NE(nullptr, preview);
    HWND window = preview->GetSafeHwnd();
    ClickBar(*preview, CTitlePrintBar::IdClose);
    EXPECT_TRUE(::IsWindow(window));
    EXPECT_TRUE(OstrelTest::PumpUntil([&] { return !::IsWindow(window); }));

    m_grid.PrintPreview(CPrintSettings());
    preview = FindPreview();
    ASSERT_NE(nullptr, preview);
    window = preview->GetSafeHwnd();
    m_grid.DestroyWindow();
    EXPECT_FALSE(::IsWindow(window));
}

// A grid without rows shows one page with only its header, as wide as its columns (printing it gives a
// document without pages); printing neither kind of row shows none.
TEST_F(GridPrintPreviewTest, AGridWithoutRowsShowsOnePageWithOnlyItsHeader)
{
    MakeRows(0, {100, 100, 100});
    std::unique_ptr<CPrintInfo> info = TestPrinterInfo();
    struct Case
    {
        const char* name;
        bool fixed, scrollable;
        int pages;
    } cases[] = {
        {"both kinds of row", true, true, 1},
        {"scrollable rows only", false, true, 1},
        {"fixed rows only", true, false, 1},
        {"neither", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPrintSettings settings;
        settings.SetPrintFixedRows(c.fixed);
        settings.SetPrintScrollableRows(c.scrollable);
        CGridPrintPreview preview(&m_grid, settings, info.get(), false);
        ASSERT_TRUE(preview.Create());
        EXPECT_EQ(c.pages, preview.GetPageCount());
        preview.MoveWindow(0, 0, 600, 500);
        preview.UpdateWindow();
        const OstrelTest::PixelImage image = OstrelTest::PixelImage::FromWindow(preview.GetSafeHwnd());
        CRect client, bar;
        preview.GetClientRect(&client);
        ::GetWindowRect(::FindWindowEx(preview.GetSafeHwnd(), NULL, NULL, _T("Print bar")), &bar);
        const CRect view(0, bar.Height(), client.right, client.bottom);
        const CRect paper = image.BoundsOf(RGB(255, 255, 255), &view);
        EXPECT_EQ(c.pages > 0, !paper.IsRectEmpty()) << "a page box";
        if (c.pages > 0) {
            EXPECT_GT(image.CountOf(::GetSysColor(COLOR_BTNFACE), &paper), 0) << "the header on the page";
        }
    }
    EXPECT_EQ(0, PrintedPages(CPrintSettings()));
}

TEST_F(GridPrintPreviewTest, WithoutAPrinterThereAreNoPagesAndTheDialogsStillOpen)
{
    MakeRows(20);
    ASSERT_EQ(nullptr, AfxGetApp());
    CGridPrintPreview preview(&m_grid, CPrintSettings(), nullptr, false);
    ASSERT_TRUE(preview.Create());
    EXPECT_EQ(0, preview.GetPageCount());
    EXPECT_EQ(0, ReadScroll(preview, SB_VERT).max);
    preview.UpdateWindow();
    OstrelTest::ModalCloser closer(IDCANCEL);
    ClickBar(preview, CTitlePrintBar::IdSetup);
    EXPECT_EQ(1, closer.GetPressCount());
    EXPECT_EQ(0, preview.GetPageCount());
}

}  // namespace
