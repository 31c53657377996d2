// Assertion reports, TRACE output and the dump context.
#include <afx.h>
#include <ostrel_afx_test.h>

#include <cstdio>

namespace {

// Updated only through the Interlocked functions, so assertion reports from several threads are
// each counted once; OstrelAfxAssertFailed and the two OstrelAfx accessors share it.
volatile long g_nAssertionFailures = 0;

// The Microsoft run-time's formatting, as everywhere in the layer; output is cut at the buffer's end.
void TraceV(LPCSTR lpszFormat, va_list args)
{
    char szBuffer[1024];
    int n = _vsnprintf(szBuffer, _countof(szBuffer) - 1, lpszFormat, args);
    // A negative count means the text did not fit, so the terminator goes in the last slot; a
    // 1500-character message keeps its first 1023 characters.
    szBuffer[n < 0 ? _countof(szBuffer) - 1 : n] = 0;
    OutputDebugStringA(szBuffer);
}

void TraceV(LPCWSTR lpszFormat, va_list args)
{
    wchar_t szBuffer[1024];
    int n = _vsnwprintf(szBuffer, _countof(szBuffer) - 1, lpszFormat, args);
    // Same rule as the narrow version, counted in wide characters.
    szBuffer[n < 0 ? _countof(szBuffer) - 1 : n] = 0;
    OutputDebugStringW(szBuffer);
}

}  // namespace

void AFXAPI OstrelAfxAssertFailed(LPCSTR lpszExpression, LPCSTR lpszFileName, int nLine)
{
    char szMessage[1024];
    // Produces "file(line): Assertion failed: expression", with "?" for a null file name or
    // expression.
    int n = _snprintf(szMessage, _countof(szMessage) - 1, "%s(%d): Assertion failed: %s\n",
                      lpszFileName != NULL ? lpszFileName : "?", nLine, lpszExpression != NULL ? lpszExpression : "?");
    szMessage[n < 0 ? _countof(szMessage) - 1 : n] = 0;
    // The report goes both to stderr and to the debugger, and stderr is flushed at once so the
    // text does not wait in a buffer.
    std::fputs(szMessage, stderr);
    std::fflush(stderr);
    OutputDebugStringA(szMessage);
    // The failure is only counted; execution carries on past a failed assertion.
    InterlockedIncrement(&g_nAssertionFailures);
}

void AFX_CDECL AfxTrace(LPCSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    TraceV(lpszFormat, args);
    va_end(args);
}

void AFX_CDECL AfxTrace(LPCWSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    TraceV(lpszFormat, args);
    va_end(args);
}

namespace OstrelAfx {

long GetAssertionFailureCount()
{
    // Exchanging 0 for 0 changes nothing, so this is an atomic read of the counter.
    return InterlockedCompareExchange(&g_nAssertionFailures, 0, 0);
}

void ResetAssertionFailureCount()
{
    InterlockedExchange(&g_nAssertionFailures, 0);
}

}  // namespace OstrelAfx

// ---------------------------------------------------------------------------------------------------
// CDumpContext

#ifdef _DEBUG
CDumpContext afxDump;
#endif

// A null file makes operator<< write to the debugger output and makes Flush do nothing.
CDumpContext::CDumpContext(CFile* pFile) : m_pFile(pFile), m_nDepth(0)
{
}

CDumpContext& CDumpContext::operator<<(LPCSTR lpsz)
{
    // The formatting overloads all end here, so a null text prints as "(NULL)" on either sink.
    if (lpsz == NULL)
        lpsz = "(NULL)";
    if (m_pFile != NULL)
        m_pFile->Write(lpsz, static_cast<UINT>(lstrlenA(lpsz)));
    else
        OutputDebugStringA(lpsz);
    return *this;
}

CDumpContext& CDumpContext::operator<<(LPCWSTR lpsz)
{
    // Wide text is converted to a narrow string first, so both sinks only ever take narrow
    // characters.
    return *this << CStringA(lpsz != NULL ? lpsz : L"(NULL)").GetString();
}

CDumpContext& CDumpContext::operator<<(const void* lp)
{
    char sz[32];
    // Pointers print with a leading "$"; the explicit terminator covers a result that filled the
    // whole buffer.
    _snprintf(sz, _countof(sz), "$%p", lp);
    sz[_countof(sz) - 1] = 0;
    return *this << sz;
}

CDumpContext& CDumpContext::operator<<(int n)
{
    CStringA s;
    s.Format("%d", n);
    return *this << s.GetString();
}

CDumpContext& CDumpContext::operator<<(UINT u)
{
    CStringA s;
    s.Format("%u", u);
    return *this << s.GetString();
}

CDumpContext& CDumpContext::operator<<(LONG l)
{
    CStringA s;
    s.Format("%ld", l);
    return *this << s.GetString();
}

CDumpContext& CDumpContext::operator<<(DWORD dw)
{
    CStringA s;
    s.Format("%lu", dw);
    return *this << s.GetString();
}

CDumpContext& CDumpContext::operator<<(double d)
{
    CStringA s;
    s.Format("%f", d);
    return *this << s.GetString();
}

CDumpContext& CDumpContext::operator<<(const CObject* pOb)
{
    // A null object prints as "NULL"; otherwise the object's own Dump writes back through this
    // context.
    if (pOb == NULL)
        return *this << "NULL";
    pOb->Dump(*this);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject& ob)
{
    return *this << &ob;
}

void CDumpContext::Flush()
{
    // With no file, the debugger output needs no flushing.
    if (m_pFile != NULL)
        m_pFile->Flush();
}
