// A host's painters that change the grid while it is printed, or while its print preview draws its
// pages, at each call the pages make to the host: the pages go on only with the rows, the objects, the
// columns and the header still there, and the document is printed to its end.
#include "GUI/Grid/PainterChangeSupport.h"
#include "PrintOutput.h"

#include "Print/GridPrintPreview.h"
#include "Print/PreviewLayout.h"

#include <Ostrel/GUI/PrintSettings.h>

#include <afxext.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace GridLayoutTest;

class PrintChanges : public PainterChangeGrid, public testing::WithParamInterface<PainterCase>
{
protected:
    // Twelve rows, the subject's painters armed.
    void MakeArmedGrid()
    {
        MakePaintedGrid(CSize(200, 20 + 8 * kRowHeight), 12);
        Validate();
        Arm(std::get<0>(GetParam()), std::get<1>(GetParam()), m_grid.GetItem(1, ScrollableContext), kSubjectFid);
    }

    static std::unique_ptr<CPrintInfo> TestPrinterInfo()
    {
        std::unique_ptr<CPrintInfo> info(new CPrintInfo);
        info->m_pPD->m_pd.hDC = ::CreateDC(_T("WINSPOOL"), OstrelTest::kTestPrinterName, NULL, NULL);
        EXPECT_NE(nullptr, info->m_pPD->m_pd.hDC) << "the test printer is installed by the Wine runner";
        return info;
    }
};

TEST_P(PrintChanges, PrintingGoesOnOnlyWithWhatIsStillThere)
{
    CFaultCount faults;
    MakeArmedGrid();
    std::string printed;
    {
        OstrelTest::PrinterPortLock port;
        std::unique_ptr<CPrintInfo> info = TestPrinterInfo();
        m_grid.Print(CPrintSettings(), info.get());
        printed = port.TakeOutput();
    }
    EXPECT_TRUE(m_host.Acted());
    EXPECT_EQ(0, faults.Get()) << "a read of what went";
    EXPECT_EQ(1, OstrelTest::CountPostScriptPages(printed));
}

// The preview draws its first pages while its window is made; a grid whose window the host destroyed
// meanwhile takes the preview's window with it.
TEST_P(PrintChanges, ThePreviewGoesOnOnlyWithWhatIsStillThere)
{
    CFaultCount faults;
    MakeArmedGrid();
    std::unique_ptr<CPrintInfo> info = TestPrinterInfo();
    CGridPrintPreview preview(&m_grid, CPrintSettings(), info.get(), false);
    const bool created = preview.Create() != FALSE;
    EXPECT_TRUE(m_host.Acted());
    EXPECT_EQ(std::get<1>(GetParam()) != HostAction::DestroyWindow, created);
    if (created) {
        preview.UpdateWindow();
        preview.SetViewMode(CPreviewLayout::TwoPages);
        preview.UpdateWindow();
        EXPECT_EQ(1, preview.GetPageCount());
    }
    EXPECT_EQ(0, faults.Get()) << "a read of what went";
}

// Printing paints no embedded control.
INSTANTIATE_TEST_SUITE_P(AtEachCall, PrintChanges,
                         testing::Combine(testing::Values(PainterCall::Header, PainterCall::Column, PainterCall::Line,
                                                          PainterCall::Cell, PainterCall::LineFormat,
                                                          PainterCall::CellStep, PainterCall::ImageRect, PainterCall::ForeColor,
                                                          PainterCall::ColumnStep,
                                                          PainterCall::PrePaintCell, PainterCall::PostPaintCell),
                                          testing::ValuesIn(EveryHostAction())),
                         CaseName);

}  // namespace
