// CDC on a printer: a document through the test printer's PostScript driver, and refusal elsewhere.
#include <afxwin.h>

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

TEST(DCPrint, MemoryDCRefusesADocument)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    EXPECT_LE(dc.StartDoc(_T("Ostrel.Grid document")), 0);
}

}  // namespace
