// CStringT: comparison, search, extraction and changes in place.
#include "StringChars.h"

using namespace OstrelAfxString;

// ---------------------------------------------------------------------------------------------------
// Comparison and search

template <typename XCHAR>
int CStringT<XCHAR>::Compare(PCXSTR psz) const
{
    // A NULL argument compares as the empty string.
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
    // A start at or past the end finds nothing.
    if (iStart < 0 || iStart >= GetLength())
        return -1;
    PCXSTR p = FindChar(m_pszData + iStart, ch);
    return p == NULL ? -1 : static_cast<int>(p - m_pszData);
}

template <typename XCHAR>
int CStringT<XCHAR>::Find(PCXSTR pszSub, int iStart) const
{
    // A start equal to the length is allowed, so an empty pszSub matches at the end.
    if (pszSub == NULL || iStart < 0 || iStart > GetLength())
        return -1;
    PCXSTR p = FindString(m_pszData + iStart, pszSub);
    return p == NULL ? -1 : static_cast<int>(p - m_pszData);
}

template <typename XCHAR>
int CStringT<XCHAR>::ReverseFind(XCHAR ch) const
{
    // The search covers the whole string; there is no start index.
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
    // Asking for the whole text returns a copy that shares this block, without copying characters.
    if (iFirst == 0 && nCount == nLength)
        return *this;
    // With "hello", Mid(3, 10) clamps the count to 2 and gives "lo".
    return CStringT(m_pszData + iFirst, nCount);
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::Mid(int iFirst) const
{
    // A negative start counts as 0, so the requested count is the full length.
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
    // With "hello", Right(3) becomes Mid(2, 3) and gives "llo".
    return Mid(GetLength() - nCount, nCount);
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::SpanIncluding(PCXSTR pszCharSet) const
{
    // A NULL set gives an empty result.
    return Left(pszCharSet == NULL ? 0 : static_cast<int>(SpanOf(m_pszData, pszCharSet)));
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::SpanExcluding(PCXSTR pszCharSet) const
{
    // A NULL set gives the whole text.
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
        // Trace with "a,,b" and ",": iStart 0 gives token "a" and iStart 2. The next call skips to
        // 3, gives "b" and iStart 5. The call after that ends with -1.
        int iFrom = iStart + static_cast<int>(SpanOf(m_pszData + iStart, pszTokens));
        if (iFrom < nLength) {
            int iTo = iFrom + static_cast<int>(SpanNotOf(m_pszData + iFrom, pszTokens));
            // iStart may pass the length by one when the token reaches the end; the next call then
            // reports the end.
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
    // The scan reads the current block, so nothing is copied when there is nothing to trim.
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
    // PrepareWrite makes the block private before SetLength writes the NUL into it.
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
    // Trimming the right end first means the left trim's memmove copies only the kept middle.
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
    // An empty string is skipped, so the nil block is never made writable.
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
    // Fewer than two characters leave nothing to swap.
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
    // Equal characters return 0 without making the block private.
    if (chOld == chNew)
        return 0;
    for (int i = 0; i < nLength; ++i) {
        if (m_pszData[i] == chOld) {
            // After the first match the block is private, so later calls hand back the same block.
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
    // Each search resumes after the previous match, so matches do not overlap: "aaa" holds one
    // "aa".
    for (PCXSTR p = FindString(m_pszData, pszOld); p != NULL; p = FindString(p + nOldPart, pszOld))
        ++nCount;
    if (nCount == 0)
        return 0;
    // The size is computed in long long so that many growing matches cannot overflow int before
    // the limit test.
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
    // The tail after the last match is copied; SetLength then writes the NUL.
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
    // The scan comes first, so a string without chRemove is left shared and untouched.
    while (iFirst < nLength && m_pszData[iFirst] != chRemove)
        ++iFirst;
    if (iFirst == nLength)
        return 0;
    PXSTR psz = PrepareWrite(nLength);
    int nKeep = 0;
    // The kept characters are packed to the front in their original order.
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
    // A NUL character gives an empty string to insert, so the text is left unchanged.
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
    // Nothing to insert: the return value is still the length.
    if (nInsert == 0)
        return nLength;
    if (nInsert > kMaxLength - nLength)
        AfxThrowMemoryException();
    // Built in a new block: psz may point into this string.
    PXSTR pszResult = AllocateBlock<XCHAR>(nLength + nInsert);
    // The text before iIndex, the insertion and the rest are copied in turn into the new block.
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
    // With "hello", Delete(3, 10) clamps the count to 2, leaves "hel" and returns 3.
    if (nCount <= 0 || iIndex >= nLength)
        return nLength;
    if (nCount > nLength - iIndex)
        nCount = nLength - iIndex;
    PXSTR psz = PrepareWrite(nLength);
    std::memmove(psz + iIndex, psz + iIndex + nCount, static_cast<size_t>(nLength - iIndex - nCount) * sizeof(XCHAR));
    SetLength(nLength - nCount);
    return nLength - nCount;
}

template class CStringT<char>;
template class CStringT<wchar_t>;
