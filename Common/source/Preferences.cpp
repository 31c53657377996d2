/*
 * Keeps one process-wide record of date and time display settings, which every static setter and
 * getter of CPreferences reaches through GetRecord, so a value set anywhere is seen by every later
 * get. Before any set, the getters answer the record's defaults: day-month-year order, a slash for
 * dates, a colon for times and a point before milliseconds.
 */
#include <Ostrel/Common/Preferences.h>

namespace Ostrel::Common {

namespace {

struct Record
{
    CPreferences::DateType dateType = CPreferences::DateTypeDayMonthYear;
    StlString dateSeparator = _T("/");
    StlString timeSeparator = _T(":");
    StlString millisecondSeparator = _T(".");
};

// Made with the defaults at the first call of any operation, destroyed when the library unloads.
Record& GetRecord()
{
    static Record record;
    return record;
}

}  // namespace

void CPreferences::SetDateType(DateType type) { GetRecord().dateType = type; }
CPreferences::DateType CPreferences::GetDateType() { return GetRecord().dateType; }

void CPreferences::SetDateSeparator(const StlString& separator) { GetRecord().dateSeparator = separator; }
void CPreferences::SetTimeSeparator(const StlString& separator) { GetRecord().timeSeparator = separator; }
void CPreferences::SetMillisecondSeparator(const StlString& separator) { GetRecord().millisecondSeparator = separator; }

// Getters return copies, so a later setter call does not change a string already fetched.
StlString CPreferences::GetDateSeparator() { return GetRecord().dateSeparator; }
StlString CPreferences::GetTimeSeparator() { return GetRecord().timeSeparator; }
StlString CPreferences::GetMillisecondSeparator() { return GetRecord().millisecondSeparator; }

}  // namespace Ostrel::Common
