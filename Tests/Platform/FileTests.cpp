// CFile over a temporary file, and CMemFile.
#include <afx.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// GetTempFileName with 0 as its unique number creates an empty file with a unique name and the
// prefix "ost" in the temporary folder; the destructor deletes it.
class TempFile
{
public:
    TempFile()
    {
        TCHAR szDir[MAX_PATH];
        GetTempPath(MAX_PATH, szDir);
        GetTempFileName(szDir, _T("ost"), 0, m_szPath);
    }
    ~TempFile() { DeleteFile(m_szPath); }
    LPCTSTR Path() const { return m_szPath; }

private:
    TCHAR m_szPath[MAX_PATH];
};

TEST(File, WritesSeeksAndReadsAFile)
{
    TempFile temp;
    {
        // modeCreate truncates the empty file that TempFile made, and the inner scope closes the
        // file before it is opened again for reading.
        CFile file(temp.Path(), CFile::modeCreate | CFile::modeWrite);
        file.Write("0123456789", 10);
        EXPECT_EQ(10u, file.GetLength());
        // Overwriting at 4 with "ab" turns "0123456789" into "0123ab6789" and leaves the position
        // at 4 + 2 = 6.
        EXPECT_EQ(4u, file.Seek(4, CFile::begin));
        file.Write("ab", 2);
        EXPECT_EQ(6u, file.GetPosition());
    }
    CFile file;
    ASSERT_TRUE(file.Open(temp.Path(), CFile::modeRead | CFile::shareDenyWrite));
    // Zero-filled and larger than the 10 bytes read, so the buffer stays terminated for
    // EXPECT_STREQ.
    char buffer[16] = {};
    EXPECT_EQ(10u, file.Read(buffer, sizeof buffer)) << "a short count at the end";
    EXPECT_STREQ("0123ab6789", buffer);
    EXPECT_EQ(0u, file.Read(buffer, 1));
    // 2 back from the end of a 10-byte file is 8.
    EXPECT_EQ(8u, file.Seek(-2, CFile::end));
    file.SeekToBegin();
    EXPECT_EQ(0u, file.GetPosition());
    EXPECT_EQ(10u, file.SeekToEnd());
    EXPECT_EQ(temp.Path(), file.GetFilePath());
    // The name begins with the "ost" prefix that TempFile passed to GetTempFileName.
    EXPECT_EQ(0, file.GetFileName().Find(_T("ost")));
    file.Close();
    EXPECT_EQ(CFile::hFileNull, file.m_hFile);
}

TEST(File, OpenReportsAndTheConstructorThrowsErrors)
{
    CFile file;
    CFileException error;
    // The folder does not exist, so the error is badPath with ERROR_PATH_NOT_FOUND; Open reports
    // it through the CFileException it is given rather than throwing.
    EXPECT_FALSE(file.Open(_T("C:\\no such folder\\no such file"), CFile::modeRead, &error));
    EXPECT_EQ(CFileException::badPath, error.m_cause);
    EXPECT_EQ(static_cast<LONG>(ERROR_PATH_NOT_FOUND), error.m_lOsError);

    int cause = -1;
    try {
        // The folder exists but the file does not, so the constructor throws a CFileException*
        // whose cause is fileNotFound.
        CFile missing(_T("C:\\windows\\no such file.bin"), CFile::modeRead);
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(CFileException::fileNotFound, cause);
}

TEST(MemFile, GrowsAndHandsItsBlockOver)
{
    // The block grows in steps of 16 bytes; ten writes of 8 bytes make a length of 80 and leave
    // the position at 80.
    CMemFile file(16);
    for (int i = 0; i < 10; ++i)
        file.Write("abcdefgh", 8);
    EXPECT_EQ(80u, file.GetLength());
    EXPECT_EQ(80u, file.GetPosition());
    file.SeekToBegin();
    char buffer[8];
    EXPECT_EQ(8u, file.Read(buffer, 8));
    EXPECT_EQ(0, std::memcmp(buffer, "abcdefgh", 8));

    // The length is read before Detach, because the file is empty afterwards.
    ULONGLONG nLength = file.GetLength();
    // Detach gives the block to the caller, who frees it with std::free; the last 8 bytes, from
    // 72, hold the tenth write.
    BYTE* pBlock = file.Detach();
    ASSERT_NE(nullptr, pBlock);
    EXPECT_EQ(80u, nLength);
    EXPECT_EQ(0, std::memcmp(pBlock + 72, "abcdefgh", 8));
    std::free(pBlock);
    EXPECT_EQ(0u, file.GetLength()) << "empty after Detach";
}

TEST(MemFile, AttachedBlockOfFixedSize)
{
    BYTE block[6] = { 'x', 'y', 'z', '1', '2', '3' };
    // A block with the default grow size of 0: the file has a fixed size, and the whole 6-byte
    // block counts as its content.
    CMemFile file(block, sizeof block);
    EXPECT_EQ(6u, file.GetLength()) << "nGrowBytes 0: the whole block is the file";
    char buffer[4] = {};
    EXPECT_EQ(3u, file.Read(buffer, 3));
    EXPECT_STREQ("xyz", buffer);
    // The write lands at position 3 in the caller's own block, so block[3] becomes 'a'.
    file.Write("ab", 2);
    EXPECT_EQ('a', block[3]);

    bool bThrown = false;
    try {
        // The position is now 5, and 8 more bytes would need 13 of a fixed 6, so the write throws
        // CMemoryException*.
        file.Write("too long", 8);
    } catch (CMemoryException* e) {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown) << "a fixed block does not grow";
    EXPECT_EQ(block, file.Detach());
}

TEST(MemFile, SeeksPastTheEndAndRefusesNegativePositions)
{
    CMemFile file;
    file.Write("ab", 2);
    // 2 + 4 moves the position to 6, past the 2-byte end; reading there gives 0 bytes, and the
    // write at 6 makes the length 7 and fills bytes 2 to 5 with zeros.
    EXPECT_EQ(6u, file.Seek(4, CFile::current));
    EXPECT_EQ(0u, file.Read(nullptr, 0));
    file.Write("c", 1);
    EXPECT_EQ(7u, file.GetLength());
    file.SeekToBegin();
    char buffer[7];
    ASSERT_EQ(7u, file.Read(buffer, 7));
    EXPECT_EQ(0, std::memcmp(buffer, "ab\0\0\0\0c", 7)) << "the gap reads as zeros";

    int cause = -1;
    try {
        // 8 back from the end of 7 would be position -1, so the seek throws badSeek.
        file.Seek(-8, CFile::end);
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(CFileException::badSeek, cause);

    // The read left the position at 7; cutting the length to 3 pulls the position back to 3.
    file.SetLength(3);
    EXPECT_EQ(3u, file.GetLength());
    EXPECT_EQ(3u, file.GetPosition()) << "the position stays within the file";
}

}  // namespace
