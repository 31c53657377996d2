// CFile over a Win32 file handle.
#include <afx.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

// A default object holds no handle and closes nothing when it is destroyed.
CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE)
{
}

// An attached handle is not closed by the destructor, since only Open sets m_bCloseOnDelete.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE)
{
}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull), m_bCloseOnDelete(FALSE)
{
    CFileException error;
    // Open fills a local exception, and its cause, OS code and name are copied into a thrown heap
    // exception, so the constructor never returns an object whose open failed.
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    // Abort is used rather than Close, so a failing CloseHandle cannot throw out of the
    // destructor.
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

CString CFile::GetFileName() const
{
    int iBackslash = m_strFileName.ReverseFind(_T('\\'));
    int iSlash = m_strFileName.ReverseFind(_T('/'));
    // The last backslash or slash wins, so "C:\dir/a.txt" gives "a.txt"; with neither, -1 + 1
    // gives 0 and the whole path is returned.
    return m_strFileName.Mid((iBackslash > iSlash ? iBackslash : iSlash) + 1);
}

CString CFile::GetFilePath() const
{
    return m_strFileName;
}

void CFile::SetFilePath(LPCTSTR lpszNewName)
{
    m_strFileName = lpszNewName;
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    ASSERT(m_hFile == hFileNull);
    if (pError != NULL)
        pError->Clear();

    DWORD dwAccess = 0;
    // The low two bits pick the access; the value 3 matches no mode.
    switch (nOpenFlags & 3) {
    case modeRead: dwAccess = GENERIC_READ; break;
    case modeWrite: dwAccess = GENERIC_WRITE; break;
    case modeReadWrite: dwAccess = GENERIC_READ | GENERIC_WRITE; break;
    default: ASSERT(FALSE); break;
    }
    DWORD dwShare = 0;
    // The bits under 0x70 pick the sharing mode; any value not listed shares both reading and
    // writing.
    switch (nOpenFlags & 0x70) {
    case shareExclusive: dwShare = 0; break;
    case shareDenyWrite: dwShare = FILE_SHARE_READ; break;
    case shareDenyRead: dwShare = FILE_SHARE_WRITE; break;
    default: dwShare = FILE_SHARE_READ | FILE_SHARE_WRITE; break;  // shareCompat, shareDenyNone
    }
    DWORD dwCreate = OPEN_EXISTING;
    if (nOpenFlags & modeCreate)
        dwCreate = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    // The handle can be inherited by child processes unless modeNoInherit is given.
    SECURITY_ATTRIBUTES sa = { sizeof sa, NULL, (nOpenFlags & modeNoInherit) == 0 };

    HANDLE hFile = ::CreateFile(lpszFileName, dwAccess, dwShare, &sa, dwCreate, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE) {
        LONG lOsError = static_cast<LONG>(::GetLastError());
        if (pError != NULL) {
            pError->m_lOsError = lOsError;
            pError->m_cause = CFileException::OsErrorToException(lOsError);
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_hFile = hFile;
    // Only a file opened here is closed automatically on destruction.
    m_bCloseOnDelete = TRUE;
    m_strFileName = lpszFileName;
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    ASSERT(m_hFile != hFileNull);
    if (nCount == 0)
        return 0;
    DWORD dwRead = 0;
    if (!::ReadFile(m_hFile, lpBuf, nCount, &dwRead, NULL))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    // The count may be less than nCount, and it is 0 at the end of the file.
    return dwRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    ASSERT(m_hFile != hFileNull);
    if (nCount == 0)
        return;
    DWORD dwWritten = 0;
    if (!::WriteFile(m_hFile, lpBuf, nCount, &dwWritten, NULL))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    // A short write without an OS error is reported as a full disk, with no OS code.
    if (dwWritten != nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    ASSERT(m_hFile != hFileNull);
    ASSERT(nFrom == begin || nFrom == end || nFrom == current);
    LARGE_INTEGER distance;
    distance.QuadPart = lOff;
    LARGE_INTEGER position;
    if (!::SetFilePointerEx(m_hFile, distance, &position, nFrom))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetPosition() const
{
    ASSERT(m_hFile != hFileNull);
    LARGE_INTEGER distance;
    distance.QuadPart = 0;
    LARGE_INTEGER position;
    // A zero move from the current position reads the pointer without changing it.
    if (!::SetFilePointerEx(m_hFile, distance, &position, FILE_CURRENT))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const
{
    ASSERT(m_hFile != hFileNull);
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(m_hFile, &size))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    return static_cast<ULONGLONG>(size.QuadPart);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // Moves the file pointer to the new length and ends the file there, shortening or extending
    // it; the pointer stays at that position afterwards.
    Seek(static_cast<LONGLONG>(dwNewLen), begin);
    if (!::SetEndOfFile(m_hFile))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
}

void CFile::Flush()
{
    if (m_hFile != hFileNull && !::FlushFileBuffers(m_hFile))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
}

void CFile::Close()
{
    BOOL bError = FALSE;
    if (m_hFile != hFileNull)
        bError = !::CloseHandle(m_hFile);
    // The handle is forgotten even when CloseHandle fails, so a second Close does not retry it;
    // the name is kept for the exception and cleared only on success.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    if (bError)
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    m_strFileName.Empty();
}

void CFile::Abort()
{
    if (m_hFile != hFileNull)
        ::CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}
