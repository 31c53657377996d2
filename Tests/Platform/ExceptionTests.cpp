// The exception family: thrown as pointers, deleted by the handler.
#include <afx.h>

#include <gtest/gtest.h>

namespace {

// Counts how many times the CCountedException destructor runs; the test sets it to 0 first.
int g_nDeleted = 0;

class CCountedException : public CException
{
public:
    ~CCountedException() override { ++g_nDeleted; }
};

TEST(Exceptions, DeleteFreesHeapExceptionsOnly)
{
    g_nDeleted = 0;
    try {
        // Thrown with new, so the object's default m_bAutoDelete lets Delete free it, and the
        // destructor makes the count 1.
        throw new CCountedException;
    } catch (CException* e) {
        e->Delete();
    }
    EXPECT_EQ(1, g_nDeleted);

    CCountedException onStack;
    // With m_bAutoDelete FALSE, Delete leaves the object alone, so the count stays at 1; the stack
    // object is destroyed only when the test ends, after the check.
    onStack.m_bAutoDelete = FALSE;
    onStack.Delete();
    EXPECT_EQ(1, g_nDeleted);
}

TEST(Exceptions, MemoryExceptionIsOnePreallocatedObject)
{
    CMemoryException* pFirst = NULL;
    try {
        // The memory exception is preallocated: Delete does not free it, and the next throw gives
        // the same pointer.
        AfxThrowMemoryException();
    } catch (CMemoryException* e) {
        pFirst = e;
        e->Delete();
    }
    ASSERT_NE(nullptr, pFirst);
    try {
        AfxThrowMemoryException();
    } catch (CException* e) {
        EXPECT_EQ(pFirst, e) << "Delete left it alone, and the same object is thrown again";
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CMemoryException)));
        e->Delete();
    }
}

// Runs the thrower and answers the runtime class of the CException it throws, deleting the
// exception first (a RUNTIME_CLASS pointer names a static structure, so it outlives the object);
// answers NULL if nothing is thrown.
template <typename Thrower>
CRuntimeClass* ClassThrownBy(Thrower thrower)
{
    try {
        thrower();
    } catch (CException* e) {
        CRuntimeClass* pClass = e->GetRuntimeClass();
        e->Delete();
        return pClass;
    }
    return NULL;
}

TEST(Exceptions, ThrowersCarryTheirCause)
{
    try {
        AfxThrowArchiveException(CArchiveException::badSchema, _T("archive"));
    } catch (CArchiveException* e) {
        // badSchema is 7, as ArchiveCausesHaveTheirValues pins down.
        EXPECT_EQ(7, e->m_cause);
        EXPECT_EQ(CString(_T("archive")), e->m_strFileName);
        // A buffer of 8 TCHARs holds at most 7 characters and the terminator, so a length of 7
        // shows the message was cut. nHelp starts at 99 so that the 0 shows GetErrorMessage wrote
        // it.
        TCHAR szMessage[8];
        UINT nHelp = 99;
        EXPECT_TRUE(e->GetErrorMessage(szMessage, _countof(szMessage), &nHelp));
        EXPECT_EQ(7, lstrlen(szMessage)) << "the message is cut to the buffer";
        EXPECT_EQ(0u, nHelp);
        e->Delete();
    }
    try {
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL);
    } catch (CException* e) {
        // The cast is used only after the IsKindOf check on the next line has passed.
        CFileException* pFile = static_cast<CFileException*>(e);
        ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
        EXPECT_EQ(CFileException::diskFull, pFile->m_cause);
        EXPECT_EQ(static_cast<LONG>(ERROR_DISK_FULL), pFile->m_lOsError);
        e->Delete();
    }
    EXPECT_EQ(RUNTIME_CLASS(CNotSupportedException), ClassThrownBy([] { AfxThrowNotSupportedException(); }));
    EXPECT_EQ(RUNTIME_CLASS(CResourceException), ClassThrownBy([] { AfxThrowResourceException(); }));
}

TEST(Exceptions, ArchiveCausesHaveTheirValues)
{
    // The numbers are fixed here because other tests compare m_cause with a bare 7.
    EXPECT_EQ(0, CArchiveException::none);
    EXPECT_EQ(1, CArchiveException::genericException);
    EXPECT_EQ(2, CArchiveException::readOnly);
    EXPECT_EQ(3, CArchiveException::endOfFile);
    EXPECT_EQ(4, CArchiveException::writeOnly);
    EXPECT_EQ(5, CArchiveException::badIndex);
    EXPECT_EQ(6, CArchiveException::badClass);
    EXPECT_EQ(7, CArchiveException::badSchema);
    EXPECT_EQ(8, CArchiveException::bufferFull);
}

TEST(Exceptions, OsErrorsMapToFileCauses)
{
    struct Case { DWORD error; int cause; };
    // Each OS error maps to its own cause; an error with no cause of its own, such as
    // ERROR_NOT_ENOUGH_MEMORY, falls to genericException.
    const Case cases[] = {
        { NO_ERROR, CFileException::none },
        { ERROR_FILE_NOT_FOUND, CFileException::fileNotFound },
        { ERROR_PATH_NOT_FOUND, CFileException::badPath },
        { ERROR_ACCESS_DENIED, CFileException::accessDenied },
        { ERROR_SHARING_VIOLATION, CFileException::sharingViolation },
        { ERROR_DISK_FULL, CFileException::diskFull },
        { ERROR_NEGATIVE_SEEK, CFileException::badSeek },
        { ERROR_NOT_ENOUGH_MEMORY, CFileException::genericException },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cause, CFileException::OsErrorToException(static_cast<LONG>(c.error))) << c.error;
}

}  // namespace
