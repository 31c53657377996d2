// CArchive: buffering and primitives.
//
// Storing, [m_lpBufStart, m_lpBufCur) holds bytes not yet written to the file and m_lpBufMax is the
// end of the buffer. Loading, [m_lpBufCur, m_lpBufMax) holds bytes read from the file and not yet
// consumed.
#include <afx.h>

#include "ArchiveMaps.h"

#include <cstdlib>
#include <cstring>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace {

const int kDefaultBufferSize = 4096;

}  // namespace

// Falls back to a 4096-byte buffer of its own when nBufSize is not positive, ignoring lpBuf in
// that case; a caller's buffer is never freed here. Loading starts with an empty window (max
// equals start), so the first Read calls FillBuffer; storing starts with the whole buffer as room.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_nMode(nMode), m_pFile(pFile), m_nBufSize(nBufSize), m_bUserBuf(lpBuf != NULL), m_lpBufStart(NULL),
      m_lpBufCur(NULL), m_lpBufMax(NULL), m_nObjectSchema(static_cast<UINT>(-1)), m_pMaps(NULL)
{
    ASSERT(pFile != NULL);
    ASSERT(nBufSize > 0);
    if (m_nBufSize <= 0) {
        m_nBufSize = kDefaultBufferSize;
        m_bUserBuf = FALSE;
    }
    if (m_bUserBuf) {
        m_lpBufStart = static_cast<BYTE*>(lpBuf);
    } else {
        m_lpBufStart = static_cast<BYTE*>(std::malloc(static_cast<size_t>(m_nBufSize)));
        if (m_lpBufStart == NULL)
            AfxThrowMemoryException();
    }
    m_lpBufCur = m_lpBufStart;
    // With a 4096-byte buffer at address B, storing gives max = B + 4096 and loading gives max =
    // B.
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
}

// Close can throw; the exception is deleted here so the destructor never throws. bNoFlushOnDelete
// skips Close, so unwritten bytes are then dropped.
CArchive::~CArchive()
{
    if (m_pFile != NULL && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
    if (!m_bUserBuf)
        std::free(m_lpBufStart);
    delete m_pMaps;
}

// The maps are created on the first class or object operation, so archives that carry only plain
// values never allocate them.
CArchiveMaps& CArchive::Maps()
{
    if (m_pMaps == NULL)
        m_pMaps = new CArchiveMaps;
    return *m_pMaps;
}

// A one-shot read: the value is reset to (UINT)-1, so a second call without a new ReadClass
// returns (UINT)-1.
UINT CArchive::GetObjectSchema()
{
    UINT nResult = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return nResult;
}

// A null m_pFile means Close or Abort has run; any later transfer throws genericException rather
// than touching a released file.
void CArchive::CheckLoading() const
{
    if (m_pFile == NULL)
        AfxThrowArchiveException(CArchiveException::genericException);
    if (!IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly);
}

void CArchive::CheckStoring() const
{
    if (m_pFile == NULL)
        AfxThrowArchiveException(CArchiveException::genericException);
    if (IsLoading())
        AfxThrowArchiveException(CArchiveException::readOnly);
}

// Replaces the whole window with a fresh read; at end of file it returns 0 and leaves the window
// empty.
UINT CArchive::FillBuffer()
{
    m_lpBufCur = m_lpBufStart;
    UINT nRead = m_pFile->Read(m_lpBufStart, static_cast<UINT>(m_nBufSize));
    m_lpBufMax = m_lpBufStart + nRead;
    return nRead;
}

// Only the cursor is reset; m_lpBufMax stays at the buffer's end, so the full buffer is room
// again.
void CArchive::FlushBuffer()
{
    if (m_lpBufCur > m_lpBufStart)
        m_pFile->Write(m_lpBufStart, static_cast<UINT>(m_lpBufCur - m_lpBufStart));
    m_lpBufCur = m_lpBufStart;
}

// Returns fewer than nMax bytes only at end of file. A large request bypasses the buffer only once
// the buffered bytes are used up, so bytes arrive in file order. With a 4096-byte buffer holding
// 10 unread bytes, Read of 10000 copies those 10, then reads the remaining 9990 straight from the
// file.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    BYTE* pDest = static_cast<BYTE*>(lpBuf);
    UINT nRead = 0;
    while (nMax > 0) {
        UINT nAvailable = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
        if (nAvailable == 0) {
            if (nMax >= static_cast<UINT>(m_nBufSize)) {
                // Large reads go straight to the caller's memory.
                UINT n = m_pFile->Read(pDest, nMax);
                if (n == 0)
                    break;
                pDest += n;
                nRead += n;
                nMax -= n;
                continue;
            }
            nAvailable = FillBuffer();
            if (nAvailable == 0)
                break;
        }
        UINT n = nMax < nAvailable ? nMax : nAvailable;
        std::memcpy(pDest, m_lpBufCur, n);
        m_lpBufCur += n;
        pDest += n;
        nRead += n;
        nMax -= n;
    }
    return nRead;
}

// A large block goes straight to the file only when nothing is pending, so it never overtakes
// buffered bytes. With 4096 bytes of room and 100 pending, Write of 5000 fills 3996, flushes, then
// writes the last 1004 directly because 1004 < 4096 fails the test? No: 1004 is copied into the
// empty buffer.
void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    const BYTE* pSource = static_cast<const BYTE*>(lpBuf);
    while (nMax > 0) {
        UINT nRoom = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
        if (nRoom == 0) {
            FlushBuffer();
            nRoom = static_cast<UINT>(m_nBufSize);
        }
        if (m_lpBufCur == m_lpBufStart && nMax >= static_cast<UINT>(m_nBufSize)) {
            m_pFile->Write(pSource, nMax);
            return;
        }
        UINT n = nMax < nRoom ? nMax : nRoom;
        std::memcpy(m_lpBufCur, pSource, n);
        m_lpBufCur += n;
        pSource += n;
        nMax -= n;
    }
}

CArchive& CArchive::WriteValue(const void* p, UINT nSize)
{
    Write(p, nSize);
    return *this;
}

// A short read throws endOfFile, so the extraction operators never hand back a partly filled
// value.
CArchive& CArchive::ReadValue(void* p, UINT nSize)
{
    if (Read(p, nSize) != nSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    return *this;
}

CArchive& CArchive::operator>>(bool& b)
{
    BYTE by = 0;
    ReadValue(&by, sizeof by);
    // Stored as one byte; any nonzero byte reads back as true.
    b = by != 0;
    return *this;
}

// For loading, the file position is moved back by the unread count, and the window is emptied so
// the next Read refills from there.
void CArchive::Flush()
{
    if (m_pFile == NULL)
        return;
    if (IsStoring()) {
        FlushBuffer();
    } else if (m_lpBufCur != m_lpBufMax) {
        // Give the unread bytes back, so that the file position is where the archive stopped.
        m_pFile->Seek(-static_cast<LONGLONG>(m_lpBufMax - m_lpBufCur), CFile::current);
        m_lpBufCur = m_lpBufMax = m_lpBufStart;
    }
}

// Clearing m_pFile makes the destructor skip a second Close and makes later transfers throw.
void CArchive::Close()
{
    Flush();
    m_pFile = NULL;
}

// Drops the file without flushing, so pending stored bytes are lost.
void CArchive::Abort()
{
    m_pFile = NULL;
}
