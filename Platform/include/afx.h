// The framework layer's core: run-time classes and serialization, exceptions, files and archives.
//
//   ostrel_afx_decl.h  decorations, export macro, ASSERT/VERIFY/TRACE, DEBUG_NEW
//   afxstr.h           CStringA, CStringW, CString
//   atltypes.h         CPoint, CSize, CRect
//   atltime.h          CTime, CTimeSpan
//   here               CObject, CRuntimeClass and the DECLARE_/IMPLEMENT_ macros; CException and its
//                      family with the AfxThrow functions; CFile, CMemFile; CArchive; CDumpContext
#pragma once

#include "ostrel_afx_decl.h"
#include <afxstr.h>
#include <atltypes.h>
#include <atltime.h>

class CObject;
class CArchive;
class CDumpContext;
class CFile;
class CFileException;

// ---------------------------------------------------------------------------------------------------
// Run-time classes

// Or'ed into a serial class's schema: the class reads older schemas itself (through
// CArchive::GetObjectSchema) instead of the archive refusing them.
#define VERSIONABLE_SCHEMA (0x80000000)

// One per class that declares DECLARE_DYNAMIC or more, filled statically by the IMPLEMENT_ macros.
// Serial classes are also linked into the process-wide registry (m_pNextClass) at load time, where
// FromName finds them.
struct OSTREL_AFX_API CRuntimeClass
{
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;  // 0xFFFF: not serializable
    CObject*(PASCAL* m_pfnCreateObject)();
    CRuntimeClass*(PASCAL* m_pfnGetBaseClass)();
    CRuntimeClass* m_pNextClass;

    // A new object of the class; NULL when the class cannot be created dynamically or creation failed.
    CObject* CreateObject();
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // A registered (serial) class by its name; NULL when there is none.
    static CRuntimeClass* PASCAL FromName(LPCSTR lpszClassName);
    static CRuntimeClass* PASCAL FromName(LPCWSTR lpszClassName);
    static CObject* PASCAL CreateObject(LPCSTR lpszClassName);
    static CObject* PASCAL CreateObject(LPCWSTR lpszClassName);

    // Archive form: WORD schema (low 16 bits), WORD name length, the 8-bit name without NUL.
    void Store(CArchive& ar) const;
    // Reads that form and finds the class; NULL for an unknown class or a name of 64 characters or more.
    static CRuntimeClass* PASCAL Load(CArchive& ar, UINT* pwSchemaNum);
};

// Enters a class into the registry while its module loads, and takes it out when the module unloads.
OSTREL_AFX_API void AFXAPI AfxClassInit(CRuntimeClass* pNewClass);
OSTREL_AFX_API void AFXAPI AfxClassTerm(CRuntimeClass* pClass);
struct AFX_CLASSINIT
{
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass) : m_pClass(pNewClass) { AfxClassInit(pNewClass); }
    ~AFX_CLASSINIT() { AfxClassTerm(m_pClass); }
    AFX_CLASSINIT(const AFX_CLASSINIT&) = delete;
    AFX_CLASSINIT& operator=(const AFX_CLASSINIT&) = delete;
    CRuntimeClass* m_pClass;
};

#define _RUNTIME_CLASS(class_name) (static_cast<CRuntimeClass*>(&class_name::class##class_name))
#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                      \
protected:                                               \
    static CRuntimeClass* PASCAL _GetBaseClass();        \
                                                         \
public:                                                  \
    static CRuntimeClass class##class_name;              \
    static CRuntimeClass* PASCAL GetThisClass();         \
    virtual CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* PASCAL CreateObject();

// The extraction operator is defined here, inline, so that every module that sees the class can use it.
#define DECLARE_SERIAL(class_name)                                                 \
    DECLARE_DYNCREATE(class_name)                                                  \
    friend CArchive& AFXAPI operator>>(CArchive& ar, class_name*& pOb)             \
    {                                                                              \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));  \
        return ar;                                                                 \
    }

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                                 \
    CRuntimeClass* PASCAL class_name::_GetBaseClass() { return RUNTIME_CLASS(base_class_name); }            \
    CRuntimeClass class_name::class##class_name = { #class_name, sizeof(class class_name), wSchema, pfnNew, \
                                                    &class_name::_GetBaseClass, NULL };                     \
    CRuntimeClass* PASCAL class_name::GetThisClass() { return _RUNTIME_CLASS(class_name); }                 \
    CRuntimeClass* class_name::GetRuntimeClass() const { return _RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, NULL)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                 \
    CObject* PASCAL class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// Only serial classes are registered by name.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                          \
    CObject* PASCAL class_name::CreateObject() { return new class_name; }               \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
    static AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));

// ---------------------------------------------------------------------------------------------------
// CObject. Virtual slots in this order: GetRuntimeClass, the destructor, Serialize, then the two
// diagnostics AssertValid and Dump.

class OSTREL_AFX_API CObject
{
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject();

    void* PASCAL operator new(size_t nSize) { return ::operator new(nSize); }
    void* PASCAL operator new(size_t, void* p) { return p; }
    void* PASCAL operator new(size_t nSize, LPCSTR /*lpszFileName*/, int /*nLine*/) { return ::operator new(nSize); }
    void PASCAL operator delete(void* p) { ::operator delete(p); }
    void PASCAL operator delete(void*, void*) {}
    void PASCAL operator delete(void* p, LPCSTR /*lpszFileName*/, int /*nLine*/) { ::operator delete(p); }

protected:
    CObject() {}

public:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    BOOL IsSerializable() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;

    static CRuntimeClass classCObject;
    static CRuntimeClass* PASCAL GetThisClass();

protected:
    static CRuntimeClass* PASCAL _GetBaseClass();
};

OSTREL_AFX_API void AFXAPI AfxAssertValidObject(const CObject* pOb, LPCSTR lpszFileName, int nLine);
#ifdef _DEBUG
#define ASSERT_VALID(pOb) (::AfxAssertValidObject((pOb), __FILE__, __LINE__))
#else
#define ASSERT_VALID(pOb) ((void)0)
#endif
#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))

// Where Dump writes: the debugger output, or a file.
class OSTREL_AFX_API CDumpContext
{
public:
    explicit CDumpContext(CFile* pFile = NULL);
    int GetDepth() const { return m_nDepth; }
    void SetDepth(int nNewDepth) { m_nDepth = nNewDepth; }
    CDumpContext& operator<<(LPCSTR lpsz);
    CDumpContext& operator<<(LPCWSTR lpsz);
    CDumpContext& operator<<(const void* lp);
    CDumpContext& operator<<(int n);
    CDumpContext& operator<<(UINT u);
    CDumpContext& operator<<(LONG l);
    CDumpContext& operator<<(DWORD dw);
    CDumpContext& operator<<(double d);
    CDumpContext& operator<<(const CObject* pOb);
    CDumpContext& operator<<(const CObject& ob);
    void Flush();

private:
    CDumpContext(const CDumpContext&) = delete;
    CDumpContext& operator=(const CDumpContext&) = delete;
    CFile* m_pFile;
    int m_nDepth;
};
#ifdef _DEBUG
extern OSTREL_AFX_API CDumpContext afxDump;
#endif

// ---------------------------------------------------------------------------------------------------
// Exceptions. They are thrown as pointers (throw new CXxxException) and a handler ends with Delete().
// The memory exception is one static object that Delete leaves alone, since throwing it must not
// need memory.

class OSTREL_AFX_API CException : public CObject
{
    DECLARE_DYNAMIC(CException)
public:
    CException();
    explicit CException(BOOL bAutoDelete);
    virtual ~CException();

    void Delete();
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const;
    // Writes the message to the debugger output; the layer never opens a message box.
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

    BOOL m_bAutoDelete;
};

class OSTREL_AFX_API CSimpleException : public CException
{
    DECLARE_DYNAMIC(CSimpleException)
public:
    CSimpleException();
    explicit CSimpleException(BOOL bAutoDelete);
};

class OSTREL_AFX_API CMemoryException : public CSimpleException
{
    DECLARE_DYNAMIC(CMemoryException)
public:
    CMemoryException();
    explicit CMemoryException(BOOL bAutoDelete);
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
};

class OSTREL_AFX_API CNotSupportedException : public CSimpleException
{
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CNotSupportedException();
    explicit CNotSupportedException(BOOL bAutoDelete);
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
};

class OSTREL_AFX_API CResourceException : public CSimpleException
{
    DECLARE_DYNAMIC(CResourceException)
public:
    CResourceException();
    explicit CResourceException(BOOL bAutoDelete);
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
};

class OSTREL_AFX_API CArchiveException : public CException
{
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum
    {
        none = 0,
        genericException = 1,
        readOnly = 2,    // written to an archive opened for loading
        endOfFile = 3,
        writeOnly = 4,   // read from an archive opened for storing
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
        bufferFull = 8
    };
    explicit CArchiveException(int cause = CArchiveException::none, LPCTSTR lpszArchiveName = NULL);
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;

    int m_cause;
    CString m_strFileName;
};

class OSTREL_AFX_API CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)
public:
    enum
    {
        none = 0,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };
    explicit CFileException(int cause = CFileException::none, LONG lOsError = -1, LPCTSTR lpszArchiveName = NULL);
    void Clear();
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;

    static int PASCAL OsErrorToException(LONG lOsError);
    [[noreturn]] static void PASCAL ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = NULL);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

[[noreturn]] OSTREL_AFX_API void AFXAPI AfxThrowNotSupportedException();
[[noreturn]] OSTREL_AFX_API void AFXAPI AfxThrowResourceException();
[[noreturn]] OSTREL_AFX_API void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = NULL);
[[noreturn]] OSTREL_AFX_API void AFXAPI AfxThrowFileException(int cause, LONG lOsError = -1,
                                                              LPCTSTR lpszFileName = NULL);

// ---------------------------------------------------------------------------------------------------
// Files. Errors throw CFileException (Open reports them through pError instead).

class OSTREL_AFX_API CFile : public CObject
{
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000
    };
    enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

    static const HANDLE hFileNull;

    CFile();
    explicit CFile(HANDLE hFile);  // not closed by the destructor
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    virtual ~CFile();

    operator HANDLE() const { return m_hFile; }
    virtual CString GetFileName() const;
    virtual CString GetFilePath() const;
    virtual void SetFilePath(LPCTSTR lpszNewName);

    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual ULONGLONG GetLength() const;
    virtual ULONGLONG GetPosition() const;
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }

    // Read answers the bytes read, fewer only at the end of the file.
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual void Abort();
    virtual void Flush();
    virtual void Close();

    HANDLE m_hFile;

protected:
    BOOL m_bCloseOnDelete;
    CString m_strFileName;
};

// A file in one growable heap block (malloc/realloc/free, so that Detach hands out a block the caller
// frees with free()). An attached block with nGrowBytes 0 is a fixed-size file of nBufferSize bytes;
// with nGrowBytes > 0 it starts empty and grows by reallocation.
class OSTREL_AFX_API CMemFile : public CFile
{
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    virtual ~CMemFile();

    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Hands the block to the caller and leaves the file empty; read GetLength first.
    BYTE* Detach();

    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    virtual void SetLength(ULONGLONG dwNewLen) override;
    virtual ULONGLONG GetLength() const override;
    virtual ULONGLONG GetPosition() const override;
    virtual UINT Read(void* lpBuf, UINT nCount) override;
    virtual void Write(const void* lpBuf, UINT nCount) override;
    virtual void Abort() override;
    virtual void Flush() override;
    virtual void Close() override;

protected:
    virtual BYTE* Alloc(SIZE_T nBytes);
    virtual BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes);
    virtual void Free(BYTE* lpMem);
    virtual void GrowFile(SIZE_T dwNewLen);

    SIZE_T m_nGrowBytes;
    SIZE_T m_nPosition;
    SIZE_T m_nBufferSize;
    SIZE_T m_nFileSize;
    BYTE* m_lpBuffer;
    BOOL m_bAutoDelete;
};

// ---------------------------------------------------------------------------------------------------
// CArchive: a buffered binary stream over a CFile in the framework's byte layout (little-endian
// primitives; length-prefixed strings; classes and objects as tags and indices into one map per
// archive, counted from 1). Loading trusts nothing it reads: lengths are read in bounded pieces and
// indices are checked against the map, so a bad stream ends in a CArchiveException.

class CArchiveMaps;

class OSTREL_AFX_API CArchive
{
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = NULL);
    ~CArchive();

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax; }
    CFile* GetFile() const { return m_pFile; }

    // The schema of the object being loaded, once; afterwards (UINT)-1 until the next object.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Read answers the bytes read, fewer only at the end of the data; the operators >> throw endOfFile.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Storing: writes the buffer to the file. Loading: gives unread buffered bytes back to the file.
    void Flush();
    void Close();
    void Abort();

    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = NULL, UINT* pSchema = NULL,
                             DWORD* pObTag = NULL);
    void WriteClass(const CRuntimeClass* pClassRef);
    void SerializeClass(const CRuntimeClass* pClassRef);
    CObject* ReadObject(const CRuntimeClass* pClass);
    void WriteObject(const CObject* pOb);
    // Enters an object into the map without writing it, on both sides at the same point.
    void MapObject(const CObject* pOb);

    CArchive& operator<<(BYTE by) { return WriteValue(&by, sizeof by); }
    CArchive& operator<<(WORD w) { return WriteValue(&w, sizeof w); }
    CArchive& operator<<(LONG l) { return WriteValue(&l, sizeof l); }
    CArchive& operator<<(DWORD dw) { return WriteValue(&dw, sizeof dw); }
    CArchive& operator<<(float f) { return WriteValue(&f, sizeof f); }
    CArchive& operator<<(double d) { return WriteValue(&d, sizeof d); }
    CArchive& operator<<(LONGLONG ll) { return WriteValue(&ll, sizeof ll); }
    CArchive& operator<<(ULONGLONG ull) { return WriteValue(&ull, sizeof ull); }
    CArchive& operator<<(int i) { return WriteValue(&i, sizeof i); }
    CArchive& operator<<(short s) { return WriteValue(&s, sizeof s); }
    CArchive& operator<<(char ch) { return WriteValue(&ch, sizeof ch); }
    CArchive& operator<<(wchar_t ch) { return WriteValue(&ch, sizeof ch); }
    CArchive& operator<<(unsigned u) { return WriteValue(&u, sizeof u); }
    CArchive& operator<<(bool b) { return *this << static_cast<BYTE>(b ? 1 : 0); }
    // A character pointer would otherwise be written as a bool; write a CString instead.
    CArchive& operator<<(const char*) = delete;
    CArchive& operator<<(const wchar_t*) = delete;

    CArchive& operator>>(BYTE& by) { return ReadValue(&by, sizeof by); }
    CArchive& operator>>(WORD& w) { return ReadValue(&w, sizeof w); }
    CArchive& operator>>(LONG& l) { return ReadValue(&l, sizeof l); }
    CArchive& operator>>(DWORD& dw) { return ReadValue(&dw, sizeof dw); }
    CArchive& operator>>(float& f) { return ReadValue(&f, sizeof f); }
    CArchive& operator>>(double& d) { return ReadValue(&d, sizeof d); }
    CArchive& operator>>(LONGLONG& ll) { return ReadValue(&ll, sizeof ll); }
    CArchive& operator>>(ULONGLONG& ull) { return ReadValue(&ull, sizeof ull); }
    CArchive& operator>>(int& i) { return ReadValue(&i, sizeof i); }
    CArchive& operator>>(short& s) { return ReadValue(&s, sizeof s); }
    CArchive& operator>>(char& ch) { return ReadValue(&ch, sizeof ch); }
    CArchive& operator>>(wchar_t& ch) { return ReadValue(&ch, sizeof ch); }
    CArchive& operator>>(unsigned& u) { return ReadValue(&u, sizeof u); }
    CArchive& operator>>(bool& b);

private:
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    CArchive& WriteValue(const void* p, UINT nSize);
    CArchive& ReadValue(void* p, UINT nSize);  // all nSize bytes, or endOfFile
    UINT FillBuffer();
    void FlushBuffer();
    void CheckLoading() const;
    void CheckStoring() const;
    CArchiveMaps& Maps();

    UINT m_nMode;
    CFile* m_pFile;
    int m_nBufSize;
    BOOL m_bUserBuf;
    BYTE* m_lpBufStart;
    BYTE* m_lpBufCur;
    BYTE* m_lpBufMax;
    UINT m_nObjectSchema;
    CArchiveMaps* m_pMaps;
};

OSTREL_AFX_API CArchive& AFXAPI operator<<(CArchive& ar, const CObject* pOb);
OSTREL_AFX_API CArchive& AFXAPI operator>>(CArchive& ar, CObject*& pOb);
OSTREL_AFX_API CArchive& AFXAPI operator>>(CArchive& ar, const CObject*& pOb);

// Strings: the length scheme of AfxWriteStringLength, characters without NUL. Either width reads
// either stored width, converting through the ANSI code page.
OSTREL_AFX_API CArchive& AFXAPI operator<<(CArchive& ar, const CStringA& str);
OSTREL_AFX_API CArchive& AFXAPI operator<<(CArchive& ar, const CStringW& str);
OSTREL_AFX_API CArchive& AFXAPI operator>>(CArchive& ar, CStringA& str);
OSTREL_AFX_API CArchive& AFXAPI operator>>(CArchive& ar, CStringW& str);
// Below 0xFF: one byte. Else FF + WORD below 0xFFFE; else FF FFFF + DWORD below 0xFFFFFFFF; else
// FF FFFF FFFFFFFF + 64 bits. A wide string is first marked by FF FFFE.
OSTREL_AFX_API void AFXAPI AfxWriteStringLength(CArchive& ar, ULONGLONG nLength, BOOL bUnicode);
// The length, and in nCharSize 1 or 2 by the marker.
OSTREL_AFX_API ULONGLONG AFXAPI AfxReadStringLength(CArchive& ar, int& nCharSize);
