// The exception family and the AfxThrow functions.
#include <afx.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace {

// The fixed-text GetErrorMessage overrides share this helper: it clears the help context, then
// copies the message cut to fit the buffer.
BOOL CopyMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext, LPCTSTR lpszMessage)
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    // With no buffer there is nothing to fill, so the caller gets FALSE, though the help context
    // has already been zeroed.
    if (lpszError == NULL || nMaxError == 0)
        return FALSE;
    // lstrcpyn keeps at most nMaxError-1 characters plus the terminator, so a buffer of 4 receives
    // "Out" from "Out of memory.".
    lstrcpyn(lpszError, lpszMessage, static_cast<int>(nMaxError));
    return TRUE;
}

// Maps a CArchiveException cause to fixed English text; any unknown cause gets the generic line.
LPCTSTR ArchiveMessage(int cause)
{
    switch (cause) {
    case CArchiveException::none: return _T("No error occurred.");
    case CArchiveException::readOnly: return _T("Tried to write to an archive opened for loading.");
    case CArchiveException::endOfFile: return _T("Unexpected end of file while reading an archive.");
    case CArchiveException::writeOnly: return _T("Tried to read from an archive opened for storing.");
    case CArchiveException::badIndex: return _T("Invalid archive format.");
    case CArchiveException::badClass: return _T("An object of an unexpected class was read from the archive.");
    case CArchiveException::badSchema: return _T("The archive holds an unsupported version of a class.");
    case CArchiveException::bufferFull: return _T("The archive buffer is full.");
    default: return _T("An unexpected error occurred while reading or writing an archive.");
    }
}

// Maps a CFileException cause to fixed English text, with the same generic fallback for
// genericException and unknown values.
LPCTSTR FileMessage(int cause)
{
    switch (cause) {
    case CFileException::none: return _T("No error occurred.");
    case CFileException::fileNotFound: return _T("The file was not found.");
    case CFileException::badPath: return _T("All or part of the path is invalid.");
    case CFileException::tooManyOpenFiles: return _T("Too many files are open.");
    case CFileException::accessDenied: return _T("Access to the file was denied.");
    case CFileException::invalidFile: return _T("An invalid file handle was used.");
    case CFileException::removeCurrentDir: return _T("The current working directory cannot be removed.");
    case CFileException::directoryFull: return _T("The directory is full.");
    case CFileException::badSeek: return _T("Error while setting the file pointer.");
    case CFileException::hardIO: return _T("A hardware error occurred.");
    case CFileException::sharingViolation: return _T("A sharing violation occurred.");
    case CFileException::lockViolation: return _T("A lock violation occurred.");
    case CFileException::diskFull: return _T("The disk is full.");
    case CFileException::endOfFile: return _T("The end of the file was reached.");
    default: return _T("An unexpected file error occurred.");
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// CException

IMPLEMENT_DYNAMIC(CException, CObject)

CException::CException() : m_bAutoDelete(TRUE)
{
}

// With bAutoDelete FALSE, Delete leaves the object alone, and the static memory exception relies
// on this.
CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete)
{
}

CException::~CException()
{
}

void CException::Delete()
{
    // The heap exceptions thrown by the AfxThrow functions are freed here by their catch handler;
    // an object that is not auto-delete survives.
    if (m_bAutoDelete)
        delete this;
}

// The base type has no text of its own: it empties the buffer when there is room and returns
// FALSE, so callers fall back on their own message.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    if (lpszError != NULL && nMaxError > 0)
        *lpszError = 0;
    return FALSE;
}

// Both parameters are ignored; the message goes only to the debugger output, and 0 is returned.
int CException::ReportError(UINT /*nType*/, UINT /*nMessageID*/)
{
    TCHAR szMessage[512];
    // The fallback text is used whenever the derived type offers no message, as happens with the
    // base class.
    if (!GetErrorMessage(szMessage, _countof(szMessage)))
        lstrcpyn(szMessage, _T("An unsupported operation was attempted."), _countof(szMessage));
    OutputDebugString(szMessage);
    OutputDebugString(_T("\n"));
    return 0;
}

IMPLEMENT_DYNAMIC(CSimpleException, CException)

CSimpleException::CSimpleException()
{
}

CSimpleException::CSimpleException(BOOL bAutoDelete) : CException(bAutoDelete)
{
}

IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)

CMemoryException::CMemoryException()
{
}

CMemoryException::CMemoryException(BOOL bAutoDelete) : CSimpleException(bAutoDelete)
{
}

BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    return CopyMessage(lpszError, nMaxError, pnHelpContext, _T("Out of memory."));
}

IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)

CNotSupportedException::CNotSupportedException()
{
}

CNotSupportedException::CNotSupportedException(BOOL bAutoDelete) : CSimpleException(bAutoDelete)
{
}

BOOL CNotSupportedException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    return CopyMessage(lpszError, nMaxError, pnHelpContext, _T("An unsupported operation was attempted."));
}

IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)

CResourceException::CResourceException()
{
}

CResourceException::CResourceException(BOOL bAutoDelete) : CSimpleException(bAutoDelete)
{
}

BOOL CResourceException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    return CopyMessage(lpszError, nMaxError, pnHelpContext, _T("A required resource was unavailable."));
}

// ---------------------------------------------------------------------------------------------------
// CArchiveException, CFileException

IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

// The text depends only on the cause; the archive name held in m_strFileName does not appear in
// it.
BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    return CopyMessage(lpszError, nMaxError, pnHelpContext, ArchiveMessage(m_cause));
}

IMPLEMENT_DYNAMIC(CFileException, CException)

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName)
{
}

void CFileException::Clear()
{
    // Open calls this before each attempt, so a reused object carries no stale cause, OS code or
    // name.
    m_cause = none;
    m_lOsError = -1;
    m_strFileName.Empty();
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    // As with archives, neither the file name nor the OS code is part of the message.
    return CopyMessage(lpszError, nMaxError, pnHelpContext, FileMessage(m_cause));
}

int PASCAL CFileException::OsErrorToException(LONG lOsError)
{
    // The code is compared as a DWORD because Win32 error values are unsigned; several OS codes
    // fold into one cause, so for example ERROR_WRITE_PROTECT becomes accessDenied.
    switch (static_cast<DWORD>(lOsError)) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_CANNOT_MAKE: return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_CRC:
    case ERROR_GEN_FAILURE: return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    // Any code not listed here becomes genericException.
    default: return genericException;
    }
}

void PASCAL CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    // The original OS code travels with the mapped cause, so handlers can still inspect
    // m_lOsError.
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

// ---------------------------------------------------------------------------------------------------
// Throwing

void AFXAPI AfxThrowMemoryException()
{
    // Preallocated: there may be no memory for a new one. Delete leaves it alone.
    static CMemoryException s_memoryException(FALSE);
    throw &s_memoryException;
}

void AFXAPI AfxThrowNotSupportedException()
{
    // Each of these functions throws a heap object by pointer; the catch handler owns it and must
    // release it with Delete.
    throw new CNotSupportedException;
}

void AFXAPI AfxThrowResourceException()
{
    throw new CResourceException;
}

void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    // The archive name is stored for handlers to read; it does not appear in the message text.
    throw new CArchiveException(cause, lpszArchiveName);
}

void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}
