// CStringT: shared, copy-on-write character blocks (see afxstr.h for the layout).
#include <afx.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <cctype>

namespace {

// The empty string of both widths: a header whose reference count marks it static, then NULs.
struct NilBlock
{
    CStringData data;
    wchar_t chars[2];
};
NilBlock g_nil = { { -1, 0, 0 }, { 0, 0 } };

template <typename XCHAR>
XCHAR* NilString()
{
    return reinterpret_cast<XCHAR*>(&g_nil.data + 1);
}

// Keeps the block size, header and NUL included, within an int.
const int kMaxLength = static_cast<int>((INT_MAX - sizeof(CStringData)) / sizeof(wchar_t)) - 1;

template <typename XCHAR>
XCHAR* AllocateBlock(int nAlloc)
{
    if (nAlloc < 0 || nAlloc > kMaxLength)
        AfxThrowMemoryException();
    void* block = std::malloc(sizeof(CStringData) + (static_cast<size_t>(nAlloc) + 1) * sizeof(XCHAR));
    if (block == NULL)
        AfxThrowMemoryException();
    CStringData* data = static_cast<CStringData*>(block);
    data->nRefs = 1;
    data->nDataLength = 0;
    data->nAllocLength = nAlloc;
    XCHAR* psz = reinterpret_cast<XCHAR*>(data + 1);
    psz[0] = 0;
    return psz;
}

template <typename XCHAR>
bool PointsInto(const XCHAR* p, const XCHAR* begin, int nLength)
{
    uintptr_t a = reinterpret_cast<uintptr_t>(p);
    uintptr_t b = reinterpret_cast<uintptr_t>(begin);
    return a >= b && a <= b + static_cast<uintptr_t>(nLength) * sizeof(XCHAR);
}

// The run-time functions of each width.
size_t Length(const char* psz) { return std::strlen(psz); }
size_t Length(const wchar_t* psz) { return std::wcslen(psz); }
size_t LengthWithin(const char* psz, size_t nMax) { return strnlen(psz, nMax); }
size_t LengthWithin(const wchar_t* psz, size_t nMax) { return wcsnlen(psz, nMax); }
int Compare(const char* a, const char* b) { return std::strcmp(a, b); }
int Compare(const wchar_t* a, const wchar_t* b) { return std::wcscmp(a, b); }
int CompareNoCase(const char* a, const char* b) { return _stricmp(a, b); }
int CompareNoCase(const wchar_t* a, const wchar_t* b) { return _wcsicmp(a, b); }
int Collate(const char* a, const char* b) { return std::strcoll(a, b); }
int Collate(const wchar_t* a, const wchar_t* b) { return std::wcscoll(a, b); }
int CollateNoCase(const char* a, const char* b) { return _stricoll(a, b); }
int CollateNoCase(const wchar_t* a, const wchar_t* b) { return _wcsicoll(a, b); }
const char* FindChar(const char* psz, char ch) { return std::strchr(psz, ch); }
const wchar_t* FindChar(const wchar_t* psz, wchar_t ch) { return std::wcschr(psz, ch); }
const char* FindLastChar(const char* psz, char ch) { return std::strrchr(psz, ch); }
const wchar_t* FindLastChar(const wchar_t* psz, wchar_t ch) { return std::wcsrchr(psz, ch); }
const char* FindString(const char* psz, const char* sub) { return std::strstr(psz, sub); }
const wchar_t* FindString(const wchar_t* psz, const wchar_t* sub) { return std::wcsstr(psz, sub); }
const char* FindOneOf(const char* psz, const char* set) { return std::strpbrk(psz, set); }
const wchar_t* FindOneOf(const wchar_t* psz, const wchar_t* set) { return std::wcspbrk(psz, set); }
size_t SpanOf(const char* psz, const char* set) { return std::strspn(psz, set); }
size_t SpanOf(const wchar_t* psz, const wchar_t* set) { return std::wcsspn(psz, set); }
size_t SpanNotOf(const char* psz, const char* set) { return std::strcspn(psz, set); }
size_t SpanNotOf(const wchar_t* psz, const wchar_t* set) { return std::wcscspn(psz, set); }
bool IsSpace(char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; }
bool IsSpace(wchar_t ch) { return std::iswspace(ch) != 0; }
char ToUpper(char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); }
wchar_t ToUpper(wchar_t ch) { return static_cast<wchar_t>(std::towupper(ch)); }
char ToLower(char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); }
wchar_t ToLower(wchar_t ch) { return static_cast<wchar_t>(std::towlower(ch)); }

// The Microsoft run-time's formatting, never mingw's own: three-digit exponents, and %s of the
// format's own width.
int FormattedLength(const char* format, va_list args) { return _vscprintf(format, args); }
int FormattedLength(const wchar_t* format, va_list args) { return _vscwprintf(format, args); }
void FormatInto(char* buffer, int nLength, const char* format, va_list args)
{
    _vsnprintf(buffer, static_cast<size_t>(nLength) + 1, format, args);
}
void FormatInto(wchar_t* buffer, int nLength, const wchar_t* format, va_list args)
{
    _vsnwprintf(buffer, static_cast<size_t>(nLength) + 1, format, args);
}

// Width conversion through the ANSI code page. The first call measures (destination NULL).
int Convert(wchar_t* dest, int nDest, const char* src, int nSrc)
{
    return MultiByteToWideChar(CP_ACP, 0, src, nSrc, dest, nDest);
}
int Convert(char* dest, int nDest, const wchar_t* src, int nSrc)
{
    return WideCharToMultiByte(CP_ACP, 0, src, nSrc, dest, nDest, NULL, NULL);
}

template <typename XCHAR>
bool IsWhitespace(XCHAR ch, const XCHAR*)
{
    return IsSpace(ch);
}
template <typename XCHAR>
bool IsTheChar(XCHAR ch, const XCHAR* pTarget)
{
    return ch == *pTarget;
}
template <typename XCHAR>
bool IsInSet(XCHAR ch, const XCHAR* pszSet)
{
    return ch != 0 && FindChar(pszSet, ch) != NULL;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Block management

template <typename XCHAR>
int CStringT<XCHAR>::StringLength(PCXSTR psz)
{
    return psz == NULL ? 0 : static_cast<int>(Length(psz));
}

template <typename XCHAR>
void CStringT<XCHAR>::Release()
{
    CStringData* data = GetData();
    if (data != &g_nil.data && InterlockedDecrement(&data->nRefs) == 0)
        std::free(data);
}

template <typename XCHAR>
void CStringT<XCHAR>::Attach(PXSTR pszBlock)
{
    Release();
    m_pszData = pszBlock;
}

// A private block with room for nLength characters, keeping the current text.
template <typename XCHAR>
typename CStringT<XCHAR>::PXSTR CStringT<XCHAR>::PrepareWrite(int nLength)
{
    CStringData* data = GetData();
    int nOld = data->nDataLength;
    if (nLength < nOld)
        nLength = nOld;
    if (data->nRefs == 1) {
        if (nLength <= data->nAllocLength)
            return m_pszData;
        // Growing a private block: leave room for further appends.
        int nAlloc = data->nAllocLength + data->nAllocLength / 2;
        if (nAlloc < nLength || nAlloc > kMaxLength)
            nAlloc = nLength;
        if (nAlloc > kMaxLength)
            AfxThrowMemoryException();
        void* block = std::realloc(data, sizeof(CStringData) + (static_cast<size_t>(nAlloc) + 1) * sizeof(XCHAR));
        if (block == NULL)
            AfxThrowMemoryException();
        data = static_cast<CStringData*>(block);
        data->nAllocLength = nAlloc;
        m_pszData = reinterpret_cast<PXSTR>(data + 1);
        return m_pszData;
    }
    PXSTR psz = AllocateBlock<XCHAR>(nLength);
    std::memcpy(psz, m_pszData, (static_cast<size_t>(nOld) + 1) * sizeof(XCHAR));
    reinterpret_cast<CStringData*>(psz)[-1].nDataLength = nOld;
    Attach(psz);
    return m_pszData;
}

// A private block with room for nLength characters whose text the caller replaces.
template <typename XCHAR>
typename CStringT<XCHAR>::PXSTR CStringT<XCHAR>::PrepareReplace(int nLength)
{
    CStringData* data = GetData();
    if (data->nRefs != 1 || data->nAllocLength < nLength)
        Attach(AllocateBlock<XCHAR>(nLength));
    return m_pszData;
}

template <typename XCHAR>
void CStringT<XCHAR>::SetLength(int nLength)
{
    CStringData* data = GetData();
    ASSERT(data->nRefs == 1 && nLength >= 0 && nLength <= data->nAllocLength);
    data->nDataLength = nLength;
    m_pszData[nLength] = 0;
}

template <typename XCHAR>
void CStringT<XCHAR>::ConvertFrom(PCYSTR pszSrc, int nLength)
{
    if (pszSrc == NULL || nLength <= 0) {
        Empty();
        return;
    }
    int nDest = Convert(static_cast<PXSTR>(NULL), 0, pszSrc, nLength);
    if (nDest <= 0) {
        Empty();
        return;
    }
    PXSTR psz = PrepareReplace(nDest);
    nDest = Convert(psz, nDest, pszSrc, nLength);
    SetLength(nDest > 0 ? nDest : 0);
}

// ---------------------------------------------------------------------------------------------------
// Construction and assignment

template <typename XCHAR>
CStringT<XCHAR>::CStringT() : m_pszData(NilString<XCHAR>())
{
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(const CStringT& strSrc) : m_pszData(strSrc.m_pszData)
{
    CStringData* data = GetData();
    if (data->nRefs >= 0)
        InterlockedIncrement(&data->nRefs);
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(CStringT&& strSrc) noexcept : m_pszData(strSrc.m_pszData)
{
    strSrc.m_pszData = NilString<XCHAR>();
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(const CStringT<YCHAR>& strSrc) : m_pszData(NilString<XCHAR>())
{
    ConvertFrom(strSrc.GetString(), strSrc.GetLength());
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(PCXSTR pszSrc) : m_pszData(NilString<XCHAR>())
{
    if (pszSrc != NULL && IS_INTRESOURCE(pszSrc))
        LoadString(LOWORD(reinterpret_cast<UINT_PTR>(pszSrc)));
    else
        SetString(pszSrc);
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(PCYSTR pszSrc) : m_pszData(NilString<XCHAR>())
{
    if (pszSrc != NULL && IS_INTRESOURCE(pszSrc))
        LoadString(LOWORD(reinterpret_cast<UINT_PTR>(pszSrc)));
    else
        ConvertFrom(pszSrc, CStringT<YCHAR>::StringLength(pszSrc));
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(PCXSTR pch, int nLength) : m_pszData(NilString<XCHAR>())
{
    SetString(pch, nLength);
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(PCYSTR pch, int nLength) : m_pszData(NilString<XCHAR>())
{
    ConvertFrom(pch, nLength);
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(XCHAR ch, int nRepeat) : m_pszData(NilString<XCHAR>())
{
    if (nRepeat > 0) {
        PXSTR psz = PrepareReplace(nRepeat);
        for (int i = 0; i < nRepeat; ++i)
            psz[i] = ch;
        SetLength(nRepeat);
    }
}

template <typename XCHAR>
CStringT<XCHAR>::~CStringT()
{
    Release();
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator=(const CStringT& strSrc)
{
    if (strSrc.m_pszData != m_pszData) {
        CStringData* data = strSrc.GetData();
        if (data->nRefs >= 0)
            InterlockedIncrement(&data->nRefs);
        Attach(strSrc.m_pszData);
    }
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator=(CStringT&& strSrc) noexcept
{
    if (&strSrc != this) {
        Attach(strSrc.m_pszData);
        strSrc.m_pszData = NilString<XCHAR>();
    }
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator=(const CStringT<YCHAR>& strSrc)
{
    ConvertFrom(strSrc.GetString(), strSrc.GetLength());
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator=(PCXSTR pszSrc)
{
    SetString(pszSrc);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator=(PCYSTR pszSrc)
{
    ConvertFrom(pszSrc, CStringT<YCHAR>::StringLength(pszSrc));
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator=(XCHAR ch)
{
    if (ch == 0)
        Empty();
    else
        SetString(&ch, 1);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator+=(const CStringT& str)
{
    Append(str.GetString(), str.GetLength());
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator+=(PCXSTR psz)
{
    Append(psz, StringLength(psz));
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator+=(PCYSTR psz)
{
    CStringT converted(psz);
    Append(converted.GetString(), converted.GetLength());
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator+=(XCHAR ch)
{
    AppendChar(ch);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::Concat(const CStringT& str1, PCXSTR psz2, int nLength2)
{
    int nLength1 = str1.GetLength();
    if (nLength2 > kMaxLength - nLength1)
        AfxThrowMemoryException();
    CStringT result;
    PXSTR psz = result.PrepareReplace(nLength1 + nLength2);
    std::memcpy(psz, str1.m_pszData, static_cast<size_t>(nLength1) * sizeof(XCHAR));
    if (nLength2 > 0)
        std::memcpy(psz + nLength1, psz2, static_cast<size_t>(nLength2) * sizeof(XCHAR));
    result.SetLength(nLength1 + nLength2);
    return result;
}

// ---------------------------------------------------------------------------------------------------
// Access

template <typename XCHAR>
CStringData* CStringT<XCHAR>::GetData() const
{
    return reinterpret_cast<CStringData*>(m_pszData) - 1;
}

template <typename XCHAR>
int CStringT<XCHAR>::GetLength() const
{
    return GetData()->nDataLength;
}

template <typename XCHAR>
bool CStringT<XCHAR>::IsEmpty() const
{
    return GetData()->nDataLength == 0;
}

template <typename XCHAR>
typename CStringT<XCHAR>::PCXSTR CStringT<XCHAR>::GetString() const
{
    return m_pszData;
}

template <typename XCHAR>
CStringT<XCHAR>::operator PCXSTR() const
{
    return m_pszData;
}

template <typename XCHAR>
XCHAR CStringT<XCHAR>::operator[](int iChar) const
{
    return GetAt(iChar);
}

template <typename XCHAR>
XCHAR CStringT<XCHAR>::GetAt(int iChar) const
{
    // The terminating NUL may be read, as with the framework's string.
    ASSERT(iChar >= 0 && iChar <= GetLength());
    if (iChar < 0 || iChar > GetLength())
        return 0;
    return m_pszData[iChar];
}

template <typename XCHAR>
void CStringT<XCHAR>::SetAt(int iChar, XCHAR ch)
{
    ASSERT(iChar >= 0 && iChar < GetLength());
    if (iChar < 0 || iChar >= GetLength())
        return;
    PrepareWrite(GetLength())[iChar] = ch;
}

template <typename XCHAR>
void CStringT<XCHAR>::Empty()
{
    Attach(NilString<XCHAR>());
}

template <typename XCHAR>
void CStringT<XCHAR>::SetString(PCXSTR psz)
{
    SetString(psz, StringLength(psz));
}

template <typename XCHAR>
void CStringT<XCHAR>::SetString(PCXSTR psz, int nLength)
{
    if (psz == NULL || nLength <= 0) {
        Empty();
        return;
    }
    if (PointsInto(psz, m_pszData, GetLength())) {
        // A part of this string: PrepareWrite keeps the text in place, only the block may move.
        ptrdiff_t offset = psz - m_pszData;
        ASSERT(offset + nLength <= GetLength());
        if (offset + nLength > GetLength())
            nLength = GetLength() - static_cast<int>(offset);
        PXSTR pszOwn = PrepareWrite(nLength);
        std::memmove(pszOwn, pszOwn + offset, static_cast<size_t>(nLength) * sizeof(XCHAR));
    } else {
        std::memcpy(PrepareReplace(nLength), psz, static_cast<size_t>(nLength) * sizeof(XCHAR));
    }
    SetLength(nLength);
}

template <typename XCHAR>
void CStringT<XCHAR>::Append(PCXSTR psz)
{
    Append(psz, StringLength(psz));
}

template <typename XCHAR>
void CStringT<XCHAR>::Append(PCXSTR psz, int nLength)
{
    if (psz == NULL || nLength <= 0)
        return;
    int nOld = GetLength();
    if (nLength > kMaxLength - nOld)
        AfxThrowMemoryException();
    if (PointsInto(psz, m_pszData, nOld)) {
        ptrdiff_t offset = psz - m_pszData;
        PXSTR pszOwn = PrepareWrite(nOld + nLength);
        std::memmove(pszOwn + nOld, pszOwn + offset, static_cast<size_t>(nLength) * sizeof(XCHAR));
    } else {
        std::memcpy(PrepareWrite(nOld + nLength) + nOld, psz, static_cast<size_t>(nLength) * sizeof(XCHAR));
    }
    SetLength(nOld + nLength);
}

template <typename XCHAR>
void CStringT<XCHAR>::Append(const CStringT& str)
{
    Append(str.GetString(), str.GetLength());
}

template <typename XCHAR>
void CStringT<XCHAR>::AppendChar(XCHAR ch)
{
    int nOld = GetLength();
    PrepareWrite(nOld + 1)[nOld] = ch;
    SetLength(nOld + 1);
}

template <typename XCHAR>
typename CStringT<XCHAR>::PXSTR CStringT<XCHAR>::GetBuffer()
{
    return PrepareWrite(GetLength());
}

template <typename XCHAR>
typename CStringT<XCHAR>::PXSTR CStringT<XCHAR>::GetBuffer(int nMinBufferLength)
{
    ASSERT(nMinBufferLength >= 0);
    return PrepareWrite(nMinBufferLength);
}

template <typename XCHAR>
typename CStringT<XCHAR>::PXSTR CStringT<XCHAR>::GetBufferSetLength(int nLength)
{
    ASSERT(nLength >= 0);
    if (nLength < 0)
        nLength = 0;
    PXSTR psz = PrepareWrite(nLength);
    SetLength(nLength);
    return psz;
}

template <typename XCHAR>
void CStringT<XCHAR>::ReleaseBuffer(int nNewLength)
{
    CStringData* data = GetData();
    if (data->nRefs != 1)
        return;  // GetBuffer was not called, or the string is the static empty one
    if (nNewLength < 0)
        nNewLength = static_cast<int>(LengthWithin(m_pszData, static_cast<size_t>(data->nAllocLength)));
    ASSERT(nNewLength <= data->nAllocLength);
    if (nNewLength > data->nAllocLength)
        nNewLength = data->nAllocLength;
    SetLength(nNewLength);
}

template <typename XCHAR>
void CStringT<XCHAR>::Preallocate(int nLength)
{
    PrepareWrite(nLength);
}

// ---------------------------------------------------------------------------------------------------
// Comparison and search

template <typename XCHAR>
int CStringT<XCHAR>::Compare(PCXSTR psz) const
{
    return ::Compare(m_pszData, psz != NULL ? psz : NilString<XCHAR>());
}

template <typename XCHAR>
int CStringT<XCHAR>::CompareNoCase(PCXSTR psz) const
{
    return ::CompareNoCase(m_pszData, psz != NULL ? psz : NilString<XCHAR>());
}

template <typename XCHAR>
int CStringT<XCHAR>::Collate(PCXSTR psz) const
{
    return ::Collate(m_pszData, psz != NULL ? psz : NilString<XCHAR>());
}

template <typename XCHAR>
int CStringT<XCHAR>::CollateNoCase(PCXSTR psz) const
{
    return ::CollateNoCase(m_pszData, psz != NULL ? psz : NilString<XCHAR>());
}

template <typename XCHAR>
int CStringT<XCHAR>::Find(XCHAR ch, int iStart) const
{
    if (iStart < 0 || iStart >= GetLength())
        return -1;
    PCXSTR p = FindChar(m_pszData + iStart, ch);
    return p == NULL ? -1 : static_cast<int>(p - m_pszData);
}

template <typename XCHAR>
int CStringT<XCHAR>::Find(PCXSTR pszSub, int iStart) const
{
    if (pszSub == NULL || iStart < 0 || iStart > GetLength())
        return -1;
    PCXSTR p = FindString(m_pszData + iStart, pszSub);
    return p == NULL ? -1 : static_cast<int>(p - m_pszData);
}

template <typename XCHAR>
int CStringT<XCHAR>::ReverseFind(XCHAR ch) const
{
    PCXSTR p = FindLastChar(m_pszData, ch);
    return p == NULL ? -1 : static_cast<int>(p - m_pszData);
}

template <typename XCHAR>
int CStringT<XCHAR>::FindOneOf(PCXSTR pszCharSet) const
{
    if (pszCharSet == NULL)
        return -1;
    PCXSTR p = ::FindOneOf(m_pszData, pszCharSet);
    return p == NULL ? -1 : static_cast<int>(p - m_pszData);
}

// ---------------------------------------------------------------------------------------------------
// Extraction

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::Mid(int iFirst, int nCount) const
{
    int nLength = GetLength();
    if (iFirst < 0)
        iFirst = 0;
    if (iFirst > nLength)
        iFirst = nLength;
    if (nCount < 0)
        nCount = 0;
    if (nCount > nLength - iFirst)
        nCount = nLength - iFirst;
    if (iFirst == 0 && nCount == nLength)
        return *this;
    return CStringT(m_pszData + iFirst, nCount);
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::Mid(int iFirst) const
{
    return Mid(iFirst, GetLength() - (iFirst < 0 ? 0 : iFirst));
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::Left(int nCount) const
{
    return Mid(0, nCount);
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::Right(int nCount) const
{
    if (nCount < 0)
        nCount = 0;
    if (nCount > GetLength())
        nCount = GetLength();
    return Mid(GetLength() - nCount, nCount);
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::SpanIncluding(PCXSTR pszCharSet) const
{
    return Left(pszCharSet == NULL ? 0 : static_cast<int>(SpanOf(m_pszData, pszCharSet)));
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::SpanExcluding(PCXSTR pszCharSet) const
{
    return Left(pszCharSet == NULL ? GetLength() : static_cast<int>(SpanNotOf(m_pszData, pszCharSet)));
}

// Skips delimiters from iStart, answers the token that follows and moves iStart past the delimiter
// that ends it. At the end, answers an empty string and sets iStart to -1.
template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::Tokenize(PCXSTR pszTokens, int& iStart) const
{
    int nLength = GetLength();
    if (iStart >= 0 && iStart < nLength) {
        if (pszTokens == NULL || *pszTokens == 0) {
            // No delimiters: the rest is one token, and the next call ends.
            CStringT rest = Mid(iStart);
            iStart = nLength;
            return rest;
        }
        int iFrom = iStart + static_cast<int>(SpanOf(m_pszData + iStart, pszTokens));
        if (iFrom < nLength) {
            int iTo = iFrom + static_cast<int>(SpanNotOf(m_pszData + iFrom, pszTokens));
            iStart = iTo + 1;
            return Mid(iFrom, iTo - iFrom);
        }
    }
    iStart = -1;
    return CStringT();
}

// ---------------------------------------------------------------------------------------------------
// Changes in place

template <typename XCHAR>
void CStringT<XCHAR>::TrimLeftWhere(bool (*isTarget)(XCHAR, PCXSTR), PCXSTR pszTargets)
{
    int nLength = GetLength();
    int iFirst = 0;
    while (iFirst < nLength && isTarget(m_pszData[iFirst], pszTargets))
        ++iFirst;
    if (iFirst == 0)
        return;
    PXSTR psz = PrepareWrite(nLength);
    std::memmove(psz, psz + iFirst, static_cast<size_t>(nLength - iFirst) * sizeof(XCHAR));
    SetLength(nLength - iFirst);
}

template <typename XCHAR>
void CStringT<XCHAR>::TrimRightWhere(bool (*isTarget)(XCHAR, PCXSTR), PCXSTR pszTargets)
{
    int nLength = GetLength();
    int nKeep = nLength;
    while (nKeep > 0 && isTarget(m_pszData[nKeep - 1], pszTargets))
        --nKeep;
    if (nKeep == nLength)
        return;
    PrepareWrite(nLength);
    SetLength(nKeep);
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimLeft()
{
    TrimLeftWhere(&IsWhitespace<XCHAR>, NULL);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimLeft(XCHAR chTarget)
{
    TrimLeftWhere(&IsTheChar<XCHAR>, &chTarget);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimLeft(PCXSTR pszTargets)
{
    if (pszTargets != NULL)
        TrimLeftWhere(&IsInSet<XCHAR>, pszTargets);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimRight()
{
    TrimRightWhere(&IsWhitespace<XCHAR>, NULL);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimRight(XCHAR chTarget)
{
    TrimRightWhere(&IsTheChar<XCHAR>, &chTarget);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimRight(PCXSTR pszTargets)
{
    if (pszTargets != NULL)
        TrimRightWhere(&IsInSet<XCHAR>, pszTargets);
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::Trim()
{
    return TrimRight().TrimLeft();
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::Trim(XCHAR chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::Trim(PCXSTR pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::MakeUpper()
{
    int nLength = GetLength();
    if (nLength > 0) {
        PXSTR psz = PrepareWrite(nLength);
        for (int i = 0; i < nLength; ++i)
            psz[i] = ToUpper(psz[i]);
    }
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::MakeLower()
{
    int nLength = GetLength();
    if (nLength > 0) {
        PXSTR psz = PrepareWrite(nLength);
        for (int i = 0; i < nLength; ++i)
            psz[i] = ToLower(psz[i]);
    }
    return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::MakeReverse()
{
    int nLength = GetLength();
    if (nLength > 1) {
        PXSTR psz = PrepareWrite(nLength);
        for (int i = 0, j = nLength - 1; i < j; ++i, --j) {
            XCHAR ch = psz[i];
            psz[i] = psz[j];
            psz[j] = ch;
        }
    }
    return *this;
}

template <typename XCHAR>
int CStringT<XCHAR>::Replace(XCHAR chOld, XCHAR chNew)
{
    int nLength = GetLength();
    int nCount = 0;
    if (chOld == chNew)
        return 0;
    for (int i = 0; i < nLength; ++i) {
        if (m_pszData[i] == chOld) {
            PrepareWrite(nLength)[i] = chNew;
            ++nCount;
        }
    }
    return nCount;
}

template <typename XCHAR>
int CStringT<XCHAR>::Replace(PCXSTR pszOld, PCXSTR pszNew)
{
    int nOldPart = StringLength(pszOld);
    if (nOldPart == 0)
        return 0;
    int nNewPart = StringLength(pszNew);
    int nLength = GetLength();

    int nCount = 0;
    for (PCXSTR p = FindString(m_pszData, pszOld); p != NULL; p = FindString(p + nOldPart, pszOld))
        ++nCount;
    if (nCount == 0)
        return 0;
    long long nResult = nLength + static_cast<long long>(nCount) * (nNewPart - nOldPart);
    if (nResult > kMaxLength)
        AfxThrowMemoryException();

    // Built in a new block: pszOld and pszNew may point into this string.
    PXSTR pszResult = AllocateBlock<XCHAR>(static_cast<int>(nResult));
    PXSTR out = pszResult;
    PCXSTR in = m_pszData;
    for (PCXSTR p = FindString(in, pszOld); p != NULL; p = FindString(in, pszOld)) {
        size_t nKeep = static_cast<size_t>(p - in);
        std::memcpy(out, in, nKeep * sizeof(XCHAR));
        out += nKeep;
        if (nNewPart > 0)
            std::memcpy(out, pszNew, static_cast<size_t>(nNewPart) * sizeof(XCHAR));
        out += nNewPart;
        in = p + nOldPart;
    }
    std::memcpy(out, in, static_cast<size_t>(m_pszData + nLength - in) * sizeof(XCHAR));
    Attach(pszResult);
    SetLength(static_cast<int>(nResult));
    return nCount;
}

template <typename XCHAR>
int CStringT<XCHAR>::Remove(XCHAR chRemove)
{
    int nLength = GetLength();
    int iFirst = 0;
    while (iFirst < nLength && m_pszData[iFirst] != chRemove)
        ++iFirst;
    if (iFirst == nLength)
        return 0;
    PXSTR psz = PrepareWrite(nLength);
    int nKeep = 0;
    for (int i = 0; i < nLength; ++i) {
        if (psz[i] != chRemove)
            psz[nKeep++] = psz[i];
    }
    SetLength(nKeep);
    return nLength - nKeep;
}

template <typename XCHAR>
int CStringT<XCHAR>::Insert(int iIndex, XCHAR ch)
{
    XCHAR sz[2] = { ch, 0 };
    return Insert(iIndex, sz);
}

template <typename XCHAR>
int CStringT<XCHAR>::Insert(int iIndex, PCXSTR psz)
{
    int nLength = GetLength();
    int nInsert = StringLength(psz);
    if (iIndex < 0)
        iIndex = 0;
    if (iIndex > nLength)
        iIndex = nLength;
    if (nInsert == 0)
        return nLength;
    if (nInsert > kMaxLength - nLength)
        AfxThrowMemoryException();
    // Built in a new block: psz may point into this string.
    PXSTR pszResult = AllocateBlock<XCHAR>(nLength + nInsert);
    std::memcpy(pszResult, m_pszData, static_cast<size_t>(iIndex) * sizeof(XCHAR));
    std::memcpy(pszResult + iIndex, psz, static_cast<size_t>(nInsert) * sizeof(XCHAR));
    std::memcpy(pszResult + iIndex + nInsert, m_pszData + iIndex, static_cast<size_t>(nLength - iIndex) * sizeof(XCHAR));
    Attach(pszResult);
    SetLength(nLength + nInsert);
    return nLength + nInsert;
}

template <typename XCHAR>
int CStringT<XCHAR>::Delete(int iIndex, int nCount)
{
    int nLength = GetLength();
    if (iIndex < 0)
        iIndex = 0;
    if (nCount <= 0 || iIndex >= nLength)
        return nLength;
    if (nCount > nLength - iIndex)
        nCount = nLength - iIndex;
    PXSTR psz = PrepareWrite(nLength);
    std::memmove(psz + iIndex, psz + iIndex + nCount, static_cast<size_t>(nLength - iIndex - nCount) * sizeof(XCHAR));
    SetLength(nLength - nCount);
    return nLength - nCount;
}

// ---------------------------------------------------------------------------------------------------
// Formatting. The text is always made in a new block, since the arguments may point into this string.

template <typename XCHAR>
void CStringT<XCHAR>::FormatV(PCXSTR pszFormat, va_list args)
{
    ASSERT(pszFormat != NULL);
    if (pszFormat == NULL)
        return;
    va_list measure;
    va_copy(measure, args);
    int nLength = FormattedLength(pszFormat, measure);
    va_end(measure);
    if (nLength <= 0) {
        Empty();
        return;
    }
    PXSTR psz = AllocateBlock<XCHAR>(nLength);
    FormatInto(psz, nLength, pszFormat, args);
    Attach(psz);
    SetLength(nLength);
}

template <typename XCHAR>
void CStringT<XCHAR>::AppendFormatV(PCXSTR pszFormat, va_list args)
{
    ASSERT(pszFormat != NULL);
    if (pszFormat == NULL)
        return;
    va_list measure;
    va_copy(measure, args);
    int nAppend = FormattedLength(pszFormat, measure);
    va_end(measure);
    int nOld = GetLength();
    if (nAppend <= 0)
        return;
    if (nAppend > kMaxLength - nOld)
        AfxThrowMemoryException();
    PXSTR psz = AllocateBlock<XCHAR>(nOld + nAppend);
    std::memcpy(psz, m_pszData, static_cast<size_t>(nOld) * sizeof(XCHAR));
    FormatInto(psz + nOld, nAppend, pszFormat, args);
    Attach(psz);
    SetLength(nOld + nAppend);
}

template <typename XCHAR>
void AFX_CDECL CStringT<XCHAR>::Format(PCXSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

template <typename XCHAR>
void AFX_CDECL CStringT<XCHAR>::Format(UINT nFormatID, ...)
{
    CStringT format;
    format.LoadString(nFormatID);
    va_list args;
    va_start(args, nFormatID);
    FormatV(format, args);
    va_end(args);
}

template <typename XCHAR>
void AFX_CDECL CStringT<XCHAR>::AppendFormat(PCXSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

template <typename XCHAR>
BOOL CStringT<XCHAR>::LoadString(UINT nID)
{
    // With a zero buffer size, LoadStringW answers a read-only pointer into the resource itself.
    const wchar_t* pszResource = NULL;
    int nLength = ::LoadStringW(GetModuleHandleW(NULL), nID, reinterpret_cast<LPWSTR>(&pszResource), 0);
    if (nLength <= 0 || pszResource == NULL)
        return FALSE;
    *this = CStringW(pszResource, nLength);
    return TRUE;
}

template class CStringT<char>;
template class CStringT<wchar_t>;
