// CDC on a printer: a document through the test printer's PostScript driver, and refusal elsewhere.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string ReadText(LPCTSTR lpszPath)
{
    std::string text;
    FILE* pFile = _tfopen(lpszPath, _T("rb"));
    if (pFile == NULL)
        return text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pFile)) > 0)
        text.append(buffer, n);
    fclose(pFile);
    return text;
}

// Printed into a file of this process's own, so that programs printing at the same time do not mix.
TEST(DCPrint, DocumentOfOnePageReachesThePrinter)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(_T("WINSPOOL"), _T("Ostrel Test Printer"), NULL, NULL))
        << "the test printer is installed by the Wine runner";
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    int nHorzRes = dc.GetDeviceCaps(HORZRES);
    EXPECT_GT(nHorzRes, 0);

    TCHAR szDir[MAX_PATH];
    ::GetTempPath(MAX_PATH, szDir);
    CString strOutput;
    strOutput.Format(_T("%sostrel-print-%lu.ps"), szDir, ::GetCurrentProcessId());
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

    std::string strPrinted = ReadText(strOutput);
    ::DeleteFile(strOutput);
    EXPECT_NE(strPrinted.find("%%Title: Ostrel.Grid document"), std::string::npos);
    EXPECT_NE(strPrinted.find("%%Pages: 1"), std::string::npos);
}

TEST(DCPrint, MemoryDCRefusesADocument)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    EXPECT_LE(dc.StartDoc(_T("Ostrel.Grid document")), 0);
}

}  // namespace
