/*
 * Turns pixel comparisons into gtest results. ImagesMatch reports a size mismatch, or the count of
 * differing pixels and the first of them. MatchesReference compares against a PNG resource and, on
 * failure, saves the actual image to the temp folder and names the file in the message.
 */
#include "PixelAsserts.h"

namespace OstrelTest {

testing::AssertionResult ImagesMatch(const PixelImage& actual, const PixelImage& expected, int nTolerance)
{
    CPoint ptFirst(0, 0);
    // A negative count stands for images of different sizes; otherwise ptFirst gets the first
    // differing pixel.
    int nDifferent = actual.CountDifferences(expected, nTolerance, &ptFirst);
    if (nDifferent == 0)
        return testing::AssertionSuccess();
    if (nDifferent < 0)
        return testing::AssertionFailure() << "the image is " << actual.GetWidth() << " x " << actual.GetHeight()
                                           << " pixels, expected " << expected.GetWidth() << " x "
                                           << expected.GetHeight();
    return testing::AssertionFailure() << nDifferent << " pixel(s) differ by more than " << nTolerance
                                       << "; the first, " << testing::PrintToString(ptFirst) << ", is "
                                       << ColorText(actual.GetPixel(ptFirst.x, ptFirst.y)) << ", expected "
                                       << ColorText(expected.GetPixel(ptFirst.x, ptFirst.y));
}

testing::AssertionResult MatchesReference(const PixelImage& actual, UINT nID, const char* pszName, int nTolerance)
{
    PixelImage reference = PixelImage::FromPngResource(nID);
    testing::AssertionResult result = testing::AssertionSuccess();
    // An empty image from the resource is taken as one that could not be read.
    if (reference.IsEmpty())
        result = testing::AssertionFailure() << "the reference picture " << pszName << " (resource " << nID
                                             << ") cannot be read";
    else
        result = ImagesMatch(actual, reference, nTolerance);
    if (result)
        return result;
    // Named after the program too: the four configurations of a program run at the same time.
    TCHAR szDir[MAX_PATH], szProgram[MAX_PATH];
    ::GetTempPath(MAX_PATH, szDir);
    ::GetModuleFileName(NULL, szProgram, MAX_PATH);
    CString strProgram = szProgram;
    // ReverseFind answers -1 when there is no backslash, so Mid(0) keeps the whole name.
    strProgram = strProgram.Mid(strProgram.ReverseFind(_T('\\')) + 1);
    if (strProgram.Right(4).CompareNoCase(_T(".exe")) == 0)
        strProgram = strProgram.Left(strProgram.GetLength() - 4);
    CString strPath;
    // GetTempPath's result ends in a backslash, so for a program Tests.exe and the name "header"
    // this gives Tests-header.png in the temp folder; %hs takes the narrow name.
    strPath.Format(_T("%s%s-%hs.png"), szDir, strProgram.GetString(), pszName);
    result << "; the picture " << (actual.SavePng(strPath) ? "is saved as " : "could not be saved as ")
           << CStringA(strPath).GetString();
    return result;
}

}  // namespace OstrelTest
