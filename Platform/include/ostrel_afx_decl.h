// Base declarations of the framework layer: system headers, calling conventions and decorations, the
// layer's export macro, and the debug macros. afx.h and the value-type headers start from here, so
// that afxstr.h, atltypes.h and atltime.h can also be read on their own.
#pragma once

#include <windows.h>
#include <tchar.h>
#include <stdarg.h>
#include <stddef.h>
#include <new>

// Classes and functions of the layer DLL. OSTREL_AFX_BUILD is defined only while the layer itself
// is compiled.
#ifdef OSTREL_AFX_BUILD
#define OSTREL_AFX_API __declspec(dllexport)
#else
#define OSTREL_AFX_API __declspec(dllimport)
#endif

#ifndef AFXAPI
#define AFXAPI __stdcall
#endif
#ifndef AFX_CDECL
#define AFX_CDECL __cdecl
#endif
#ifndef AFX_EXT_CLASS
#define AFX_EXT_CLASS __declspec(dllimport)
#endif
#define afx_msg
#define AFX_INLINE inline
#define AFX_STATIC static
#define AFX_STATIC_DATA static
#define AFX_COMDAT
#define AFX_NOVTABLE
#define AFX_DATA
#define AFX_CORE_DATA

// ---------------------------------------------------------------------------------------------------
// Debug support. A failed assertion is reported (expression, file, line) on stderr and through
// OutputDebugString, counted process-wide, and then execution goes on: it never opens a window and
// never stops the process. Release builds compile the expression away, but keep it type-checked.

OSTREL_AFX_API void AFXAPI OstrelAfxAssertFailed(LPCSTR lpszExpression, LPCSTR lpszFileName, int nLine);
OSTREL_AFX_API void AFX_CDECL AfxTrace(LPCSTR lpszFormat, ...);
OSTREL_AFX_API void AFX_CDECL AfxTrace(LPCWSTR lpszFormat, ...);

#ifdef _DEBUG
#define ASSERT(f) ((void)((f) || (OstrelAfxAssertFailed(#f, __FILE__, __LINE__), 0)))
#define VERIFY(f) ASSERT(f)
#define TRACE AfxTrace
#define DEBUG_NEW new (__FILE__, __LINE__)
#else
#define ASSERT(f) ((void)sizeof(!(f)))
#define VERIFY(f) ((void)(f))
#define TRACE(...) ((void)0)
#define DEBUG_NEW new
#endif
#define ASSERT_POINTER(p, type) ASSERT((p) != NULL)
#define ASSERT_NULL_OR_POINTER(p, type) ((void)0)
#define TRACE0(sz) TRACE(_T("%s"), _T(sz))
#define TRACE1(sz, p1) TRACE(_T(sz), p1)
#define TRACE2(sz, p1, p2) TRACE(_T(sz), p1, p2)
#define TRACE3(sz, p1, p2, p3) TRACE(_T(sz), p1, p2, p3)

// The debug allocator's forms. They exist in every build so that code written with an explicit
// file and line compiles in release too; the allocation itself is the ordinary one.
inline void* AFX_CDECL operator new(size_t nSize, LPCSTR /*lpszFileName*/, int /*nLine*/)
{
    return ::operator new(nSize);
}
inline void* AFX_CDECL operator new[](size_t nSize, LPCSTR /*lpszFileName*/, int /*nLine*/)
{
    return ::operator new[](nSize);
}
inline void AFX_CDECL operator delete(void* p, LPCSTR /*lpszFileName*/, int /*nLine*/)
{
    ::operator delete(p);
}
inline void AFX_CDECL operator delete[](void* p, LPCSTR /*lpszFileName*/, int /*nLine*/)
{
    ::operator delete[](p);
}

// Used by the value types before afx.h has declared the exception classes.
[[noreturn]] OSTREL_AFX_API void AFXAPI AfxThrowMemoryException();
