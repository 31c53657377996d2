// A grid printed on the test printer: the pages that reach the printer's PostScript for the rows, the
// column bands, the zoom and the page range, and a document without pages for a grid without rows.
#include "GUI/Grid/GridLayoutSupport.h"
#include "PrintOutput.h"

#include <Ostrel/GUI/PrintSettings.h>

#include <afxext.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace GridLayoutTest;

class GridPrintTest : public GridFixture
{
protected:
    void MakeRows(int scrollable, std::vector<int> widths = {300, 300, 300})
    {
        MakeGrid(CSize(300, 200), widths);
        AddRows(scrollable);
    }

    // Prints the grid on the test printer and answers the PostScript that reached its port.
    std::string PrintToFile(const CPrintSettings& settings, const std::function<void(PRINTDLG&)>& setUp = nullptr)
    {
        OstrelTest::PrinterPortLock port;
        CPrintInfo info;
        info.m_pPD->m_pd.hDC = ::CreateDC(_T("WINSPOOL"), OstrelTest::kTestPrinterName, NULL, NULL);
        EXPECT_NE(nullptr, info.m_pPD->m_pd.hDC) << "the test printer is installed by the Wine runner";
        if (setUp)
            setUp(info.m_pPD->m_pd);
        m_grid.Print(settings, &info);
        EXPECT_NE(0u, ::GetObjectType(info.m_pPD->m_pd.hDC)) << "the print information keeps its printer DC";
        return port.TakeOutput();
    }
};

// The test printer's page is 2329 x 3358 dots at 300 dpi, 745 x 1074 pixels at the screen's 96 dpi;
// inside the default margins (37 left and right, 11 at the top) 671 x 1063 pixels hold two of the
// columns of 300 pixels, and the header and 74 rows, or 75 rows without the header.
TEST_F(GridPrintTest, PhysicalPagesAreTheColumnBandsOfEachVerticalPage)
{
    MakeRows(200);
    CClientDC screen(&m_grid);
    ASSERT_EQ(96, screen.GetDeviceCaps(LOGPIXELSX));
    const auto pageRange = [](WORD from, WORD to, bool pageNumbers) {
        return [=](PRINTDLG& pd) {
            pd.nFromPage = from;
            pd.nToPage = to;
            pd.Flags = pageNumbers ? pd.Flags | PD_PAGENUMS : pd.Flags & ~PD_PAGENUMS;
        };
    };
    struct Case
    {
        const char* name;
        double zoom;
        std::function<void(PRINTDLG&)> setUp;
        int pages;
    } cases[] = {
        {"74 + 75 + 51 rows in two bands", 1.0, nullptr, 6},
        // At zoom 2: 36 rows and then 37 on each page, one column to a band.
        {"zoom 2", 2.0, nullptr, 6 * 3},
        {"pages 2 to 3", 1.0, pageRange(2, 3, true), 2},
        {"pages 5 to 9", 1.0, pageRange(5, 9, true), 2},
        {"a range the record does not ask for", 1.0, pageRange(2, 3, false), 6},
        {"zoom 0", 0.0, nullptr, 0},
    };
    for (const Case& c : cases) {
        CPrintSettings settings;
        settings.SetZoomFactor(c.zoom);
        const std::string printed = PrintToFile(settings, c.setUp);
        EXPECT_NE(std::string::npos, printed.find("%%Title: Ostrel.Grid document")) << c.name;
        EXPECT_EQ(c.pages, OstrelTest::CountPostScriptPages(printed)) << c.name;
    }
}

TEST_F(GridPrintTest, AGridWithoutRowsPrintsADocumentWithoutPages)
{
    MakeRows(0);
    const std::string printed = PrintToFile(CPrintSettings());
    EXPECT_NE(std::string::npos, printed.find("%%Title: Ostrel.Grid document"));
    EXPECT_EQ(0, OstrelTest::CountPostScriptPages(printed));
}

TEST_F(GridPrintTest, WithoutAPrinterNothingIsPrinted)
{
    MakeRows(3);
    // No print information of the caller and no application to ask for a default printer.
    ASSERT_EQ(nullptr, AfxGetApp());
    m_grid.Print(CPrintSettings(), nullptr);
    CPrintInfo info;
    m_grid.Print(CPrintSettings(), &info);
    EXPECT_EQ(nullptr, info.m_pPD->m_pd.hDC);
}

}  // namespace
