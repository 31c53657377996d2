// CDC on a printer: documents through the test printer's PostScript driver, a printer DC borrowed
// from the print information, and refusal elsewhere. (Wine's PostScript driver does not end a job at
// AbortDoc, so the abort is not tested here.)
#include <afxext.h>

#include "PrintOutput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Printed into a file of this process's own, so that programs printing at the same time do not mix.
TEST(DCPrint, DocumentOfOnePageReachesThePrinter)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(_T("WINSPOOL"), OstrelTest::kTestPrinterName, NULL, NULL))
        << "the test printer is installed by the Wine runner";
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    int nHorzRes = dc.GetDeviceCaps(HORZRES);
    EXPECT_GT(nHorzRes, 0);

    CString strOutput = OstrelTest::PrintOutputPath(_T("dc")).c_str();
    DOCINFO docInfo;
    ZeroMemory(&docInfo, sizeof docInfo);
    docInfo.cbSize = sizeof docInfo;
    docInfo.lpszDocName = _T("Ostrel.Grid document");
    docInfo.lpszOutput = strOutput;
    ASSERT_GT(dc.StartDoc(&docInfo), 0);
    ASSERT_GT(dc.StartPage(), 0);
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(nHorzRes, nHorzRes);
    dc.Rectangle(10, 10, 90, 50);
    EXPECT_GT(dc.EndPage(), 0);
    EXPECT_GT(dc.EndDoc(), 0);
    dc.DeleteDC();

    std::string strPrinted = OstrelTest::ReadFileBytes(strOutput);
    ::DeleteFile(strOutput);
    EXPECT_NE(strPrinted.find("%%Title: Ostrel.Grid document"), std::string::npos);
    EXPECT_NE(strPrinted.find("%%Pages: 1"), std::string::npos);
    EXPECT_EQ(1, OstrelTest::CountPostScriptPages(strPrinted));
}

// The way a host prints: the print information's dialog brings the default printer's DC, a CDC
// borrows it for the document and gives it back.
TEST(DCPrint, TwoPageDocumentThroughTheDefaultPrinter)
{
    CPrintInfo info;
    ASSERT_TRUE(info.m_pPD->GetDefaults());
    CDC dc;
    ASSERT_TRUE(dc.Attach(info.m_pPD->GetPrinterDC()));
    CString strOutput = OstrelTest::PrintOutputPath(_T("two-pages")).c_str();
    DOCINFO docInfo = {};
    docInfo.cbSize = sizeof docInfo;
    docInfo.lpszDocName = _T("Ostrel.Grid document");
    docInfo.lpszOutput = strOutput;
    ASSERT_GT(dc.StartDoc(&docInfo), 0);
    for (int nPage = 0; nPage < 2; ++nPage)
    {
        ASSERT_GT(dc.StartPage(), 0);
        dc.Rectangle(100, 100, 1000, 200 + 100 * nPage);
        ASSERT_GT(dc.EndPage(), 0);
    }
    EXPECT_GT(dc.EndDoc(), 0);
    EXPECT_EQ(info.m_pPD->GetPrinterDC(), dc.Detach());
    EXPECT_NE(0u, ::GetObjectType(info.m_pPD->GetPrinterDC())) << "the borrowed DC was deleted";

    std::string strPrinted = OstrelTest::ReadFileBytes(strOutput);
    ::DeleteFile(strOutput);
    EXPECT_EQ(2, OstrelTest::CountPostScriptPages(strPrinted));
    ::GlobalFree(info.m_pPD->m_pd.hDevMode);
    ::GlobalFree(info.m_pPD->m_pd.hDevNames);
}

TEST(DCPrint, MemoryDCRefusesADocument)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    EXPECT_LE(dc.StartDoc(_T("Ostrel.Grid document")), 0);
}

}  // namespace
