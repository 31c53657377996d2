// Private to the CStringT sources: the shared empty block, block allocation, and the run-time
// functions of each character width under one name.
#pragma once

#include <afx.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <cctype>

namespace OstrelAfxString {

// The empty string of both widths: a header whose reference count marks it static, then NULs.
struct NilBlock
{
    // Its nRefs of -1 marks the block as static: it is never counted or freed.
    CStringData data;
    // Two wide characters give at least one NUL of either width after the header.
    wchar_t chars[2];
};
extern NilBlock g_nil;

template <typename XCHAR>
XCHAR* NilString()
{
    // The characters begin right after the header, as with every allocated block.
    return reinterpret_cast<XCHAR*>(&g_nil.data + 1);
}

// Keeps the block size, header and NUL included, within an int.
const int kMaxLength = static_cast<int>((INT_MAX - sizeof(CStringData)) / sizeof(wchar_t)) - 1;

template <typename XCHAR>
XCHAR* AllocateBlock(int nAlloc)
{
    if (nAlloc < 0 || nAlloc > kMaxLength)
        AfxThrowMemoryException();
    // One extra character is allocated for the terminating NUL, which is not counted in
    // nAllocLength.
    void* block = std::malloc(sizeof(CStringData) + (static_cast<size_t>(nAlloc) + 1) * sizeof(XCHAR));
    if (block == NULL)
        AfxThrowMemoryException();
    CStringData* data = static_cast<CStringData*>(block);
    // A fresh block has one owner and empty text; callers fill it and then set the length with
    // SetLength.
    data->nRefs = 1;
    data->nDataLength = 0;
    data->nAllocLength = nAlloc;
    XCHAR* psz = reinterpret_cast<XCHAR*>(data + 1);
    psz[0] = 0;
    return psz;
}

template <typename XCHAR>
inline bool PointsInto(const XCHAR* p, const XCHAR* begin, int nLength)
{
    uintptr_t a = reinterpret_cast<uintptr_t>(p);
    uintptr_t b = reinterpret_cast<uintptr_t>(begin);
    // The end is inclusive, so a pointer at the terminating NUL counts as inside. With begin at
    // 1000, wide characters and length 3, addresses 1000 through 1006 qualify.
    return a >= b && a <= b + static_cast<uintptr_t>(nLength) * sizeof(XCHAR);
}

// The run-time functions of each width.
inline size_t Length(const char* psz) { return std::strlen(psz); }
inline size_t Length(const wchar_t* psz) { return std::wcslen(psz); }
// LengthWithin stops at nMax when no NUL comes first.
inline size_t LengthWithin(const char* psz, size_t nMax) { return strnlen(psz, nMax); }
inline size_t LengthWithin(const wchar_t* psz, size_t nMax) { return wcsnlen(psz, nMax); }
inline int Compare(const char* a, const char* b) { return std::strcmp(a, b); }
inline int Compare(const wchar_t* a, const wchar_t* b) { return std::wcscmp(a, b); }
inline int CompareNoCase(const char* a, const char* b) { return _stricmp(a, b); }
inline int CompareNoCase(const wchar_t* a, const wchar_t* b) { return _wcsicmp(a, b); }
inline int Collate(const char* a, const char* b) { return std::strcoll(a, b); }
inline int Collate(const wchar_t* a, const wchar_t* b) { return std::wcscoll(a, b); }
inline int CollateNoCase(const char* a, const char* b) { return _stricoll(a, b); }
inline int CollateNoCase(const wchar_t* a, const wchar_t* b) { return _wcsicoll(a, b); }
inline const char* FindChar(const char* psz, char ch) { return std::strchr(psz, ch); }
inline const wchar_t* FindChar(const wchar_t* psz, wchar_t ch) { return std::wcschr(psz, ch); }
inline const char* FindLastChar(const char* psz, char ch) { return std::strrchr(psz, ch); }
inline const wchar_t* FindLastChar(const wchar_t* psz, wchar_t ch) { return std::wcsrchr(psz, ch); }
inline const char* FindString(const char* psz, const char* sub) { return std::strstr(psz, sub); }
inline const wchar_t* FindString(const wchar_t* psz, const wchar_t* sub) { return std::wcsstr(psz, sub); }
inline const char* FindOneOf(const char* psz, const char* set) { return std::strpbrk(psz, set); }
inline const wchar_t* FindOneOf(const wchar_t* psz, const wchar_t* set) { return std::wcspbrk(psz, set); }
inline size_t SpanOf(const char* psz, const char* set) { return std::strspn(psz, set); }
inline size_t SpanOf(const wchar_t* psz, const wchar_t* set) { return std::wcsspn(psz, set); }
inline size_t SpanNotOf(const char* psz, const char* set) { return std::strcspn(psz, set); }
inline size_t SpanNotOf(const wchar_t* psz, const wchar_t* set) { return std::wcscspn(psz, set); }
// The cast through unsigned char keeps negative char values inside the range that isspace accepts.
inline bool IsSpace(char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; }
inline bool IsSpace(wchar_t ch) { return std::iswspace(ch) != 0; }
inline char ToUpper(char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); }
inline wchar_t ToUpper(wchar_t ch) { return static_cast<wchar_t>(std::towupper(ch)); }
inline char ToLower(char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); }
inline wchar_t ToLower(wchar_t ch) { return static_cast<wchar_t>(std::towlower(ch)); }

// The Microsoft run-time's formatting, never mingw's own: three-digit exponents, and %s of the
// format's own width.
inline int FormattedLength(const char* format, va_list args) { return _vscprintf(format, args); }
inline int FormattedLength(const wchar_t* format, va_list args) { return _vscwprintf(format, args); }
inline void FormatInto(char* buffer, int nLength, const char* format, va_list args)
{
    // The count of nLength + 1 includes the NUL, matching the block's extra character.
    _vsnprintf(buffer, static_cast<size_t>(nLength) + 1, format, args);
}
inline void FormatInto(wchar_t* buffer, int nLength, const wchar_t* format, va_list args)
{
    _vsnwprintf(buffer, static_cast<size_t>(nLength) + 1, format, args);
}

// Width conversion through the ANSI code page. The first call measures (destination NULL).
inline int Convert(wchar_t* dest, int nDest, const char* src, int nSrc)
{
    // Because nSrc is given explicitly, no terminating NUL is converted or counted.
    return MultiByteToWideChar(CP_ACP, 0, src, nSrc, dest, nDest);
}
inline int Convert(char* dest, int nDest, const wchar_t* src, int nSrc)
{
    return WideCharToMultiByte(CP_ACP, 0, src, nSrc, dest, nDest, NULL, NULL);
}

template <typename XCHAR>
inline bool IsWhitespace(XCHAR ch, const XCHAR*)
{
    // The second argument is ignored; it exists so the signature matches the trim callbacks.
    return IsSpace(ch);
}
template <typename XCHAR>
inline bool IsTheChar(XCHAR ch, const XCHAR* pTarget)
{
    return ch == *pTarget;
}
template <typename XCHAR>
inline bool IsInSet(XCHAR ch, const XCHAR* pszSet)
{
    // A NUL character is excluded, since FindChar would otherwise match the set's own terminator.
    return ch != 0 && FindChar(pszSet, ch) != NULL;
}

}  // namespace OstrelAfxString
