// CStringT: shared, copy-on-write character blocks (see afxstr.h for the layout); construction,
// access, buffers and formatting. The searching and editing members are in StringEdit.cpp.
#include "StringChars.h"

using namespace OstrelAfxString;

namespace OstrelAfxString {

// The shared empty block: reference count -1, lengths 0, then NUL characters readable as either
// width.
NilBlock g_nil = { { -1, 0, 0 }, { 0, 0 } };

}  // namespace OstrelAfxString

// ---------------------------------------------------------------------------------------------------
// Block management

template <typename XCHAR>
int CStringT<XCHAR>::StringLength(PCXSTR psz)
{
    // NULL counts as an empty string, so each PCXSTR overload accepts NULL without a separate
    // check.
    return psz == NULL ? 0 : static_cast<int>(Length(psz));
}

template <typename XCHAR>
void CStringT<XCHAR>::Release()
{
    CStringData* data = GetData();
    // The nil block is never freed. Any other block is freed only when its last holder lets go, so
    // strings that share a block keep it alive.
    if (data != &g_nil.data && InterlockedDecrement(&data->nRefs) == 0)
        std::free(data);
}

template <typename XCHAR>
void CStringT<XCHAR>::Attach(PXSTR pszBlock)
{
    // The old block is released before the new pointer is stored, so Attach adopts one reference
    // and gives one up.
    Release();
    m_pszData = pszBlock;
}

// A private block with room for nLength characters, keeping the current text.
template <typename XCHAR>
typename CStringT<XCHAR>::PXSTR CStringT<XCHAR>::PrepareWrite(int nLength)
{
    CStringData* data = GetData();
    int nOld = data->nDataLength;
    // The length never shrinks below the current text, so callers such as GetBuffer() and SetAt
    // can pass the existing length.
    if (nLength < nOld)
        nLength = nOld;
    // Only a block held by this string alone may be changed in place; the nil block (-1) and
    // shared blocks take the copying path below.
    if (data->nRefs == 1) {
        if (nLength <= data->nAllocLength)
            return m_pszData;
        // Growing a private block: leave room for further appends.
        int nAlloc = data->nAllocLength + data->nAllocLength / 2;
        // Growth by half again: an allocation of 10 asked for 12 becomes 15, while one asked for
        // 20 becomes 20. The size falls back to the request when half again is too small or passes
        // kMaxLength.
        if (nAlloc < nLength || nAlloc > kMaxLength)
            nAlloc = nLength;
        if (nAlloc > kMaxLength)
            AfxThrowMemoryException();
        void* block = std::realloc(data, sizeof(CStringData) + (static_cast<size_t>(nAlloc) + 1) * sizeof(XCHAR));
        if (block == NULL)
            AfxThrowMemoryException();
        data = static_cast<CStringData*>(block);
        data->nAllocLength = nAlloc;
        // realloc may move the block, so the character pointer is rebuilt from the new header.
        m_pszData = reinterpret_cast<PXSTR>(data + 1);
        return m_pszData;
    }
    PXSTR psz = AllocateBlock<XCHAR>(nLength);
    // The copy includes the terminating NUL: nOld + 1 characters.
    std::memcpy(psz, m_pszData, (static_cast<size_t>(nOld) + 1) * sizeof(XCHAR));
    // AllocateBlock leaves the length at 0; the copied text's length is set here, before Attach
    // drops our share of the old block.
    reinterpret_cast<CStringData*>(psz)[-1].nDataLength = nOld;
    Attach(psz);
    return m_pszData;
}

// A private block with room for nLength characters whose text the caller replaces.
template <typename XCHAR>
typename CStringT<XCHAR>::PXSTR CStringT<XCHAR>::PrepareReplace(int nLength)
{
    CStringData* data = GetData();
    // Unlike PrepareWrite, the old text is not copied, so the caller must fill the block and call
    // SetLength.
    if (data->nRefs != 1 || data->nAllocLength < nLength)
        Attach(AllocateBlock<XCHAR>(nLength));
    return m_pszData;
}

template <typename XCHAR>
void CStringT<XCHAR>::SetLength(int nLength)
{
    CStringData* data = GetData();
    // Callers must first make the block private with PrepareWrite or PrepareReplace, since the NUL
    // is written straight into it.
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
    // First pass measures: with no destination, Convert answers the character count needed.
    int nDest = Convert(static_cast<PXSTR>(NULL), 0, pszSrc, nLength);
    if (nDest <= 0) {
        Empty();
        return;
    }
    PXSTR psz = PrepareReplace(nDest);
    nDest = Convert(psz, nDest, pszSrc, nLength);
    // A failed second conversion leaves a valid empty string rather than a negative length.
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
    // The nil block's count of -1 is never raised; other blocks gain one sharer and no characters
    // are copied.
    if (data->nRefs >= 0)
        InterlockedIncrement(&data->nRefs);
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(CStringT&& strSrc) noexcept : m_pszData(strSrc.m_pszData)
{
    // The source keeps a valid empty string, so its destructor and later use stay sound.
    strSrc.m_pszData = NilString<XCHAR>();
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(const CStringT<YCHAR>& strSrc) : m_pszData(NilString<XCHAR>())
{
    // Text of the other width goes through the ANSI code page conversion in ConvertFrom.
    ConvertFrom(strSrc.GetString(), strSrc.GetLength());
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(PCXSTR pszSrc) : m_pszData(NilString<XCHAR>())
{
    // A pointer value that IS_INTRESOURCE accepts is taken as a string resource ID and loaded, not
    // read as characters.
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
    // A count of zero or less leaves the string empty.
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
    // Assigning a string that already shares this block changes nothing, so its count is not
    // touched.
    if (strSrc.m_pszData != m_pszData) {
        CStringData* data = strSrc.GetData();
        // The source's count is raised before Attach releases this string's old block.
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
        // The self-check matters: Attach would otherwise release the very block it is about to
        // adopt.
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
    // A NUL character yields an empty string, not one of length 1 holding a NUL.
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
    // The other-width text is converted into a temporary first, then appended like same-width
    // text.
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
    // The limit is tested by subtraction so that nLength1 + nLength2 cannot overflow an int.
    if (nLength2 > kMaxLength - nLength1)
        AfxThrowMemoryException();
    CStringT result;
    PXSTR psz = result.PrepareReplace(nLength1 + nLength2);
    // The result is built in a new block, so psz2 may point into str1.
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
    // The header sits directly in front of the characters, so stepping back one header reaches it.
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
    // In builds without ASSERT, an index outside 0..length answers 0 instead of reading outside
    // the text.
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
    // PrepareWrite makes the block private first, so other strings sharing it keep the old
    // character.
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
    // PointsInto counts the terminating NUL as inside, so a pointer to it also takes this branch
    // and ends up with length 0.
    if (PointsInto(psz, m_pszData, GetLength())) {
        // A part of this string: PrepareWrite keeps the text in place, only the block may move.
        ptrdiff_t offset = psz - m_pszData;
        ASSERT(offset + nLength <= GetLength());
        if (offset + nLength > GetLength())
            nLength = GetLength() - static_cast<int>(offset);
        // If the block was shared or grows, psz may point into a block this string no longer uses;
        // only the offset into pszOwn is trusted from here on.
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
    // For example, "abc" appending its own two characters from offset 1 gives "abcbc", read
    // through the offset because PrepareWrite's realloc may move the block.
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
    // PrepareWrite grows by half again, so repeated single-character appends do not reallocate
    // each time.
    PrepareWrite(nOld + 1)[nOld] = ch;
    SetLength(nOld + 1);
}

template <typename XCHAR>
typename CStringT<XCHAR>::PXSTR CStringT<XCHAR>::GetBuffer()
{
    // The buffer is private and holds the current text; the caller must end with ReleaseBuffer to
    // fix the length.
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
    // Reserves room without changing the text or its length.
    PrepareWrite(nLength);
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
    // Measuring consumes a va_list, so a copy is measured and the original is kept for the actual
    // formatting.
    va_copy(measure, args);
    int nLength = FormattedLength(pszFormat, measure);
    va_end(measure);
    // A zero length, or a negative one from a bad format, leaves the string empty.
    if (nLength <= 0) {
        Empty();
        return;
    }
    // The new block is attached only after formatting, so arguments pointing into the old text
    // stay readable.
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
    // The old text is copied into the new block before formatting, and the old block is released
    // only afterwards.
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
    // The loaded format converts to PCXSTR; if the resource is missing, it is the empty format and
    // the result is empty.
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
    // The wide resource is always loaded; for the char width, the assignment that follows converts
    // it through the ANSI code page.
    int nLength = ::LoadStringW(GetModuleHandleW(NULL), nID, reinterpret_cast<LPWSTR>(&pszResource), 0);
    if (nLength <= 0 || pszResource == NULL)
        return FALSE;
    *this = CStringW(pszResource, nLength);
    return TRUE;
}

// Explicit instantiation emits the members defined in this file for both character widths.
template class CStringT<char>;
template class CStringT<wchar_t>;
