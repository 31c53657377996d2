// CStringA, CStringW and CString (the build's TCHAR width).
//
// One class template for both widths, instantiated and exported by the layer DLL. Every member is
// defined in the DLL, none inline: members of an exported instantiation are not emitted by the modules
// that use it, so an inline one would be missing from both. A string is a single
// pointer to its characters; a header (reference count, length, capacity) sits in front of them in the
// same heap block. Copies share the block and every change goes through PrepareWrite, which takes a
// private copy first when the block is shared, so separate objects may be used on separate threads.
// The empty string points at a static block that is never freed nor written.
//
// Conversion between the widths goes through the ANSI code page (CP_ACP). Format and AppendFormat use
// the Microsoft run-time's formatting (three-digit exponents; %s of the string's own width).
#pragma once

#include "ostrel_afx_decl.h"

struct CStringData
{
    volatile long nRefs;  // < 0: the static empty block, never freed
    int nDataLength;   // characters, without the terminating NUL
    int nAllocLength;  // room for characters, without the terminating NUL
};

template <typename BaseType> struct OstrelOtherChar;
template <> struct OstrelOtherChar<char> { typedef wchar_t Type; };
template <> struct OstrelOtherChar<wchar_t> { typedef char Type; };

template <typename BaseType>
class CStringT
{
public:
    typedef BaseType XCHAR;
    typedef BaseType* PXSTR;
    typedef const BaseType* PCXSTR;
    typedef typename OstrelOtherChar<BaseType>::Type YCHAR;
    typedef YCHAR* PYSTR;
    typedef const YCHAR* PCYSTR;

    CStringT();
    CStringT(const CStringT& strSrc);
    CStringT(CStringT&& strSrc) noexcept;
    CStringT(const CStringT<YCHAR>& strSrc);
    CStringT(PCXSTR pszSrc);  // also a string resource id made by MAKEINTRESOURCE
    CStringT(PCYSTR pszSrc);
    CStringT(PCXSTR pch, int nLength);
    CStringT(PCYSTR pch, int nLength);
    explicit CStringT(XCHAR ch, int nRepeat = 1);
    ~CStringT();

    CStringT& operator=(const CStringT& strSrc);
    CStringT& operator=(CStringT&& strSrc) noexcept;
    CStringT& operator=(const CStringT<YCHAR>& strSrc);
    CStringT& operator=(PCXSTR pszSrc);
    CStringT& operator=(PCYSTR pszSrc);
    CStringT& operator=(XCHAR ch);

    CStringT& operator+=(const CStringT& str);
    CStringT& operator+=(PCXSTR psz);
    CStringT& operator+=(PCYSTR psz);
    CStringT& operator+=(XCHAR ch);

    // Access
    int GetLength() const;
    bool IsEmpty() const;
    PCXSTR GetString() const;
    operator PCXSTR() const;
    XCHAR GetAt(int iChar) const;
    XCHAR operator[](int iChar) const;
    void SetAt(int iChar, XCHAR ch);
    void Empty();
    void SetString(PCXSTR psz);
    void SetString(PCXSTR psz, int nLength);
    void Append(PCXSTR psz);
    void Append(PCXSTR psz, int nLength);
    void Append(const CStringT& str);
    void AppendChar(XCHAR ch);

    // Direct buffer access: GetBuffer hands out a private, writable buffer of at least nMinBufferLength
    // characters plus a NUL; ReleaseBuffer ends the change (-1: the length is where the first NUL is).
    PXSTR GetBuffer();
    PXSTR GetBuffer(int nMinBufferLength);
    PXSTR GetBufferSetLength(int nLength);
    void ReleaseBuffer(int nNewLength = -1);
    void Preallocate(int nLength);

    // Comparison (ordinal, NoCase per the C run-time's locale, Collate through the locale's collation)
    int Compare(PCXSTR psz) const;
    int CompareNoCase(PCXSTR psz) const;
    int Collate(PCXSTR psz) const;
    int CollateNoCase(PCXSTR psz) const;

    // Search: indices of the first match, or -1
    int Find(XCHAR ch, int iStart = 0) const;
    int Find(PCXSTR pszSub, int iStart = 0) const;
    int ReverseFind(XCHAR ch) const;
    int FindOneOf(PCXSTR pszCharSet) const;

    // Extraction; counts and positions out of range are clamped
    CStringT Left(int nCount) const;
    CStringT Mid(int iFirst) const;
    CStringT Mid(int iFirst, int nCount) const;
    CStringT Right(int nCount) const;
    CStringT SpanIncluding(PCXSTR pszCharSet) const;
    CStringT SpanExcluding(PCXSTR pszCharSet) const;
    CStringT Tokenize(PCXSTR pszTokens, int& iStart) const;

    // Changes in place; each answers the string itself or a count
    CStringT& Trim();
    CStringT& Trim(XCHAR chTarget);
    CStringT& Trim(PCXSTR pszTargets);
    CStringT& TrimLeft();
    CStringT& TrimLeft(XCHAR chTarget);
    CStringT& TrimLeft(PCXSTR pszTargets);
    CStringT& TrimRight();
    CStringT& TrimRight(XCHAR chTarget);
    CStringT& TrimRight(PCXSTR pszTargets);
    CStringT& MakeUpper();
    CStringT& MakeLower();
    CStringT& MakeReverse();
    int Replace(XCHAR chOld, XCHAR chNew);
    int Replace(PCXSTR pszOld, PCXSTR pszNew);
    int Remove(XCHAR chRemove);
    int Insert(int iIndex, XCHAR ch);
    int Insert(int iIndex, PCXSTR psz);
    int Delete(int iIndex, int nCount = 1);

    // Formatting through the Microsoft run-time (_vsnprintf / _vsnwprintf)
    void AFX_CDECL Format(PCXSTR pszFormat, ...);
    void AFX_CDECL Format(UINT nFormatID, ...);
    void AFX_CDECL AppendFormat(PCXSTR pszFormat, ...);
    void FormatV(PCXSTR pszFormat, va_list args);
    void AppendFormatV(PCXSTR pszFormat, va_list args);

    // Loads a string resource from the program's own module; FALSE when there is none.
    BOOL LoadString(UINT nID);

    friend CStringT operator+(const CStringT& str1, const CStringT& str2) { return Concat(str1, str2, str2.GetLength()); }
    friend CStringT operator+(const CStringT& str1, PCXSTR psz2) { return Concat(str1, psz2, StringLength(psz2)); }
    friend CStringT operator+(PCXSTR psz1, const CStringT& str2) { CStringT s(psz1); s += str2; return s; }
    friend CStringT operator+(const CStringT& str1, XCHAR ch2) { return Concat(str1, &ch2, 1); }
    friend CStringT operator+(XCHAR ch1, const CStringT& str2) { CStringT s(ch1); s += str2; return s; }

    friend bool operator==(const CStringT& str1, const CStringT& str2) { return str1.Compare(str2) == 0; }
    friend bool operator==(const CStringT& str1, PCXSTR psz2) { return str1.Compare(psz2) == 0; }
    friend bool operator==(PCXSTR psz1, const CStringT& str2) { return str2.Compare(psz1) == 0; }
    friend bool operator==(const CStringT& str1, XCHAR ch2) { return str1.GetLength() == 1 && str1.GetAt(0) == ch2; }
    friend bool operator==(XCHAR ch1, const CStringT& str2) { return str2 == ch1; }
    friend bool operator!=(const CStringT& str1, const CStringT& str2) { return !(str1 == str2); }
    friend bool operator!=(const CStringT& str1, PCXSTR psz2) { return !(str1 == psz2); }
    friend bool operator!=(PCXSTR psz1, const CStringT& str2) { return !(psz1 == str2); }
    friend bool operator!=(const CStringT& str1, XCHAR ch2) { return !(str1 == ch2); }
    friend bool operator!=(XCHAR ch1, const CStringT& str2) { return !(ch1 == str2); }
    friend bool operator<(const CStringT& str1, const CStringT& str2) { return str1.Compare(str2) < 0; }
    friend bool operator<(const CStringT& str1, PCXSTR psz2) { return str1.Compare(psz2) < 0; }
    friend bool operator<(PCXSTR psz1, const CStringT& str2) { return str2.Compare(psz1) > 0; }
    friend bool operator>(const CStringT& str1, const CStringT& str2) { return str1.Compare(str2) > 0; }
    friend bool operator>(const CStringT& str1, PCXSTR psz2) { return str1.Compare(psz2) > 0; }
    friend bool operator>(PCXSTR psz1, const CStringT& str2) { return str2.Compare(psz1) < 0; }
    friend bool operator<=(const CStringT& str1, const CStringT& str2) { return str1.Compare(str2) <= 0; }
    friend bool operator<=(const CStringT& str1, PCXSTR psz2) { return str1.Compare(psz2) <= 0; }
    friend bool operator<=(PCXSTR psz1, const CStringT& str2) { return str2.Compare(psz1) >= 0; }
    friend bool operator>=(const CStringT& str1, const CStringT& str2) { return str1.Compare(str2) >= 0; }
    friend bool operator>=(const CStringT& str1, PCXSTR psz2) { return str1.Compare(psz2) >= 0; }
    friend bool operator>=(PCXSTR psz1, const CStringT& str2) { return str2.Compare(psz1) <= 0; }

    // The length of a NUL-terminated string of this width (0 for NULL).
    static int StringLength(PCXSTR psz);

private:
    CStringData* GetData() const;
    static CStringT Concat(const CStringT& str1, PCXSTR psz2, int nLength2);
    void Release();
    PXSTR PrepareWrite(int nLength);
    PXSTR PrepareReplace(int nLength);
    void Attach(PXSTR pszBlock);
    void SetLength(int nLength);
    void ConvertFrom(PCYSTR pszSrc, int nLength);
    void TrimLeftWhere(bool (*isTarget)(XCHAR, PCXSTR), PCXSTR pszTargets);
    void TrimRightWhere(bool (*isTarget)(XCHAR, PCXSTR), PCXSTR pszTargets);

    PXSTR m_pszData;
};

extern template class OSTREL_AFX_API CStringT<char>;
extern template class OSTREL_AFX_API CStringT<wchar_t>;

typedef CStringT<char> CStringA;
typedef CStringT<wchar_t> CStringW;
#ifdef _UNICODE
typedef CStringW CString;
#else
typedef CStringA CString;
#endif
