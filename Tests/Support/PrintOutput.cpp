/*
 * Lets test programs share one printer port file by means of a named mutex, reads back the files
 * the printer writes, and counts their PostScript pages. PrinterPortLock deletes the port file
 * when it takes the mutex, in TakeOutput and again on release, so each document its holder prints
 * is read alone. PrintOutputPath builds per-process names for documents that bypass the port.
 */
#include "PrintOutput.h"

#include <stdio.h>
#include <tchar.h>

namespace OstrelTest {

const TCHAR kTestPrinterName[] = _T("Ostrel Test Printer");

namespace {

// Where the Wine runner's set-up points the test printer.
const TCHAR kTestPrinterPort[] = _T("C:\\print-output.ps");

}  // namespace

PrinterPortLock::PrinterPortLock() : m_hMutex(::CreateMutex(NULL, FALSE, _T("OstrelTest.PrinterPort")))
{
    // Blocks until any other holder, in any process, lets go; if the mutex could not be made, the
    // lock goes on without waiting.
    if (m_hMutex != NULL)
        ::WaitForSingleObject(m_hMutex, INFINITE);
    ::DeleteFile(kTestPrinterPort);
}

PrinterPortLock::~PrinterPortLock()
{
    ::DeleteFile(kTestPrinterPort);
    if (m_hMutex != NULL)
    {
        ::ReleaseMutex(m_hMutex);
        ::CloseHandle(m_hMutex);
    }
}

std::string PrinterPortLock::TakeOutput()
{
    std::string bytes = ReadFileBytes(kTestPrinterPort);
    ::DeleteFile(kTestPrinterPort);
    return bytes;
}

std::basic_string<TCHAR> PrintOutputPath(LPCTSTR lpszTag)
{
    TCHAR szDir[MAX_PATH];
    DWORD nLength = ::GetTempPath(MAX_PATH, szDir);
    if (nLength == 0 || nLength >= MAX_PATH)
        szDir[0] = 0;
    TCHAR szPath[MAX_PATH + 64];
    // The count leaves room for a terminator written by hand, because _sntprintf adds none when
    // the text is cut short; if GetTempPath fails, the name ends up relative to the current
    // folder.
    _sntprintf(szPath, _countof(szPath) - 1, _T("%sostrel-print-%lu-%s.ps"), szDir,
               static_cast<unsigned long>(::GetCurrentProcessId()), lpszTag);
    szPath[_countof(szPath) - 1] = 0;
    return szPath;
}

std::string ReadFileBytes(LPCTSTR lpszPath)
{
    std::string bytes;
    FILE* pFile = _tfopen(lpszPath, _T("rb"));
    if (pFile == NULL)
        return bytes;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pFile)) > 0)
        bytes.append(buffer, n);
    fclose(pFile);
    return bytes;
}

int CountPostScriptPages(const std::string& strPostScript)
{
    static const char kPage[] = "%%Page:";
    int nPages = 0;
    // Only line starts are compared: "%%Page: 1 1\n%%Page: 2 2\n" counts 2.
    for (size_t nLine = 0; nLine < strPostScript.size();)
    {
        if (strPostScript.compare(nLine, sizeof kPage - 1, kPage) == 0)
            ++nPages;
        size_t nEnd = strPostScript.find('\n', nLine);
        nLine = nEnd == std::string::npos ? strPostScript.size() : nEnd + 1;
    }
    return nPages;
}

}  // namespace OstrelTest
