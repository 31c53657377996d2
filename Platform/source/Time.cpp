// CTime over the run-time's 64-bit time functions (local time as the run-time's zone sees it).
#include <afx.h>

#include <cstring>

namespace {

// Both bounds are inclusive, so IsInRange(12, 1, 12) holds and IsInRange(0, 1, 12) does not.
bool IsInRange(int nValue, int nLow, int nHigh)
{
    return nValue >= nLow && nValue <= nHigh;
}

}  // namespace

CTime WINAPI CTime::GetCurrentTime()
{
    return CTime(_time64(NULL));
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
    : m_time(-1)
{
    // Each field is checked only against its own range, not against the month. A day of 31 in a
    // 30-day month passes, and _mktime64 normalises it into the next month's first day. On failure
    // m_time keeps -1.
    bool bValid = nYear >= 1900 && IsInRange(nMonth, 1, 12) && IsInRange(nDay, 1, 31) && IsInRange(nHour, 0, 23)
                  && IsInRange(nMin, 0, 59) && IsInRange(nSec, 0, 59);
    ASSERT(bValid);
    if (!bValid)
        return;
    struct tm atm;
    std::memset(&atm, 0, sizeof atm);
    atm.tm_sec = nSec;
    atm.tm_min = nMin;
    atm.tm_hour = nHour;
    atm.tm_mday = nDay;
    atm.tm_mon = nMonth - 1;
    atm.tm_year = nYear - 1900;
    // A negative nDST leaves it to the run-time to decide whether daylight saving applies.
    atm.tm_isdst = nDST;
    m_time = _mktime64(&atm);
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST)
{
}

// The FILETIME is taken as UTC and shifted to local time before splitting. If either conversion
// fails, the object keeps -1.
CTime::CTime(const FILETIME& ft, int nDST) : m_time(-1)
{
    FILETIME local;
    SYSTEMTIME st;
    if (!FileTimeToLocalFileTime(&ft, &local) || !FileTimeToSystemTime(&local, &st))
        return;
    *this = CTime(st, nDST);
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    // The copy out matters because the run-time returns its own buffer, which the next conversion
    // overwrites. A NULL ptm or a time the run-time cannot convert gives NULL.
    struct tm* p = _gmtime64(&m_time);
    if (p == NULL || ptm == NULL)
        return NULL;
    *ptm = *p;
    return ptm;
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    struct tm* p = _localtime64(&m_time);
    if (p == NULL || ptm == NULL)
        return NULL;
    *ptm = *p;
    return ptm;
}

bool CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    struct tm atm;
    if (GetLocalTm(&atm) == NULL)
        return false;
    // The struct tm fields are offset: tm_year 100 becomes 2000, and tm_mon 0 becomes month 1.
    st.wYear = static_cast<WORD>(1900 + atm.tm_year);
    st.wMonth = static_cast<WORD>(1 + atm.tm_mon);
    st.wDayOfWeek = static_cast<WORD>(atm.tm_wday);
    st.wDay = static_cast<WORD>(atm.tm_mday);
    st.wHour = static_cast<WORD>(atm.tm_hour);
    st.wMinute = static_cast<WORD>(atm.tm_min);
    st.wSecond = static_cast<WORD>(atm.tm_sec);
    // Only whole seconds are stored, so milliseconds are always 0.
    st.wMilliseconds = 0;
    return true;
}

int CTime::GetYear() const
{
    struct tm atm;
    // Each getter converts afresh and answers 0 when the value cannot be converted.
    return GetLocalTm(&atm) ? atm.tm_year + 1900 : 0;
}

int CTime::GetMonth() const
{
    struct tm atm;
    return GetLocalTm(&atm) ? atm.tm_mon + 1 : 0;
}

int CTime::GetDay() const
{
    struct tm atm;
    return GetLocalTm(&atm) ? atm.tm_mday : 0;
}

int CTime::GetHour() const
{
    struct tm atm;
    return GetLocalTm(&atm) ? atm.tm_hour : 0;
}

int CTime::GetMinute() const
{
    struct tm atm;
    return GetLocalTm(&atm) ? atm.tm_min : 0;
}

int CTime::GetSecond() const
{
    struct tm atm;
    return GetLocalTm(&atm) ? atm.tm_sec : 0;
}

int CTime::GetDayOfWeek() const
{
    struct tm atm;
    // tm_wday counts from Sunday as 0, so the result runs 1 to 7 with Sunday as 1.
    return GetLocalTm(&atm) ? atm.tm_wday + 1 : 0;
}
