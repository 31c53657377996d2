#pragma once

// What the test printer wrote: its PostScript read back, and the pages counted in it.
//
// The test printer (Wine's PostScript driver behind a file port) writes each document as
// PostScript with the document structuring comments; every page opens with a "%%Page:" line. A test
// that prints names an output file of its own in the DOCINFO, so that programs printing at the same
// time never share one file.
#include <windows.h>

#include <string>

namespace OstrelTest {

// The printer the test prefix installs.
extern const TCHAR kTestPrinterName[];

// The test printer's port: the one file that every document without an output file of its own goes
// to, in every program of the prefix. A test that prints such a document holds the port for the time
// of the document: the lock is a named mutex, so programs running at the same time take turns.
class PrinterPortLock
{
public:
    // Waits for the port and empties it.
    PrinterPortLock();
    ~PrinterPortLock();
    PrinterPortLock(const PrinterPortLock&) = delete;
    PrinterPortLock& operator=(const PrinterPortLock&) = delete;

    // What the port holds now, and the port emptied.
    std::string TakeOutput();

private:
    HANDLE m_hMutex;
};

// A file name in the temporary folder unique to this process and tag, for DOCINFO::lpszOutput.
std::basic_string<TCHAR> PrintOutputPath(LPCTSTR lpszTag);
// The file's bytes; empty when it cannot be read.
std::string ReadFileBytes(LPCTSTR lpszPath);
// The pages of a PostScript document: its "%%Page:" comment lines.
int CountPostScriptPages(const std::string& strPostScript);

}  // namespace OstrelTest
