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

// A file name in the temporary folder unique to this process and tag, for DOCINFO::lpszOutput.
std::basic_string<TCHAR> PrintOutputPath(LPCTSTR lpszTag);
// The file's bytes; empty when it cannot be read.
std::string ReadFileBytes(LPCTSTR lpszPath);
// The pages of a PostScript document: its "%%Page:" comment lines.
int CountPostScriptPages(const std::string& strPostScript);

}  // namespace OstrelTest
