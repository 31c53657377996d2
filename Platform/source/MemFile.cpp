// CMemFile: a file in one heap block.
#include <afx.h>

#include <cstdlib>
#include <cstring>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(NULL),
      m_bAutoDelete(TRUE)
{
}

// The members are zeroed first because Attach asserts an empty buffer.
CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
    : m_nGrowBytes(0), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(NULL), m_bAutoDelete(FALSE)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    // Only a buffer this object allocated is freed. An attached buffer stays the caller's.
    if (m_lpBuffer != NULL && m_bAutoDelete)
        Free(m_lpBuffer);
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    ASSERT(m_lpBuffer == NULL);
    if (m_lpBuffer != NULL && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = lpBuffer;
    m_nBufferSize = lpBuffer != NULL ? nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    // A growth step of 0 means a fixed buffer that already holds data: Attach(buf, 100, 0) gives
    // length 100. Attach(buf, 100, 16) gives length 0 and a file that can grow.
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_nPosition = 0;
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    // The caller receives the buffer unfreed, and the object is left with no buffer.
    m_lpBuffer = NULL;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    return lpBuffer;
}

BYTE* CMemFile::Alloc(SIZE_T nBytes)
{
    return static_cast<BYTE*>(std::malloc(nBytes));
}

BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes)
{
    return static_cast<BYTE*>(std::realloc(lpMem, nBytes));
}

void CMemFile::Free(BYTE* lpMem)
{
    std::free(lpMem);
}

// Makes room for dwNewLen bytes, rounded up to a multiple of the growth step.
void CMemFile::GrowFile(SIZE_T dwNewLen)
{
    if (dwNewLen <= m_nBufferSize)
        return;
    // With a growth step of 0 the buffer is fixed, so any need beyond it throws.
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    SIZE_T nNewBufferSize = m_nBufferSize;
    while (nNewBufferSize < dwNewLen) {
        // The check stops the size from wrapping. For example, with a step of 1024 and 3000 bytes
        // needed from an empty buffer, the size goes 1024, 2048, 3072.
        if (nNewBufferSize > static_cast<SIZE_T>(-1) - m_nGrowBytes)
            AfxThrowMemoryException();
        nNewBufferSize += m_nGrowBytes;
    }
    // Only a failure reaches the throw below. In that case the old block and all members are
    // unchanged.
    BYTE* lpNew = m_lpBuffer == NULL ? Alloc(nNewBufferSize) : Realloc(m_lpBuffer, nNewBufferSize);
    if (lpNew == NULL)
        AfxThrowMemoryException();
    m_lpBuffer = lpNew;
    m_nBufferSize = nNewBufferSize;
}

ULONGLONG CMemFile::GetLength() const
{
    return m_nFileSize;
}

ULONGLONG CMemFile::GetPosition() const
{
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    // Where SIZE_T is 32 bits, lengths that do not fit throw instead of being truncated.
    if (dwNewLen > static_cast<SIZE_T>(-1))
        AfxThrowMemoryException();
    SIZE_T nNewLen = static_cast<SIZE_T>(dwNewLen);
    GrowFile(nNewLen);
    // Extending the length zero-fills the new bytes.
    if (nNewLen > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, nNewLen - m_nFileSize);
    m_nFileSize = nNewLen;
    // Shrinking pulls the position back to the new end.
    if (m_nPosition > m_nFileSize)
        m_nPosition = m_nFileSize;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // A position at or past the end, for example after a seek, reads nothing.
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    SIZE_T nAvailable = m_nFileSize - m_nPosition;
    // With a length of 10, a position of 7 and nCount 5, only 3 bytes are read and the position
    // becomes 10.
    UINT nRead = nCount < nAvailable ? nCount : static_cast<UINT>(nAvailable);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, nRead);
    m_nPosition += nRead;
    return nRead;
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    // Rejects a write whose end would wrap past the largest SIZE_T.
    if (m_nPosition > static_cast<SIZE_T>(-1) - nCount)
        AfxThrowMemoryException();
    SIZE_T nEnd = m_nPosition + nCount;
    GrowFile(nEnd);
    // A write after a seek past the end leaves zeros in the gap, never stale heap bytes.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = nEnd;
    // The length only grows. Overwriting bytes inside the data keeps it as it was.
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG lBase = 0;
    switch (nFrom) {
    case begin: lBase = 0; break;
    case current: lBase = static_cast<LONGLONG>(m_nPosition); break;
    case end: lBase = static_cast<LONGLONG>(m_nFileSize); break;
    default: AfxThrowFileException(CFileException::badSeek);
    }
    LONGLONG lNew = lBase + lOff;
    // Seeking past the end is allowed, and Write then zero-fills the gap. A result before the
    // start throws. For example, with a length of 10, Seek(-4, end) gives 6 and Seek(-11, end)
    // throws.
    if (lNew < 0 || (lOff > 0 && lNew < lBase))
        AfxThrowFileException(CFileException::badSeek);
    m_nPosition = static_cast<SIZE_T>(lNew);
    return m_nPosition;
}

// All data is in memory, so there is nothing to flush.
void CMemFile::Flush()
{
}

void CMemFile::Close()
{
    // After Close the object is empty. If the growth step is nonzero, a later Write allocates a
    // new buffer.
    if (m_lpBuffer != NULL && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = NULL;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
}

void CMemFile::Abort()
{
    // Abort releases the buffer the same way Close does.
    Close();
}
