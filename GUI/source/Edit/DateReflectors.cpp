// The two date value editors: their profiles, the family that forwards to its record, and its
// members, each made with its profile.
#include <Ostrel/GUI/DateReflectors.h>

#include "Controls/DateTimeParts.h"
#include "Edit/DateEditor.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/Int64DateFormat.h>
#include <Ostrel/Common/LongDateFormat.h>
#include <Ostrel/Common/Value.h>
#include <Ostrel/GUI/EmbeddedDateTimeCtrl.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CDataObject;
using Common::CFormat;
using Common::CValue;

namespace {

// The style of a format registered under the date format class's name that really is of that class; a
// host's date format of the same value type under another name (or an object of another class under
// that name) has none, and its cells get no control and no thumbs.
template <typename Own>
bool StyleOf(const CFormat* format, unsigned long& style)
{
    if (format == nullptr || format->GetFormatName() != Own::GetFormatClassName())
        return false;
    const Own* own = dynamic_cast<const Own*>(format);
    if (own == nullptr)
        return false;
    style = own->GetStyle();
    return true;
}

// --- file times ------------------------------------------------------------------------------------------

__int64 LoadFileTime(const CDataObject& object, long fid, CEmbeddedDateTimeCtrl& control)
{
    const __int64 value = object.GetInt64(fid);
    control.SetDateTime(value);
    return value;
}

// The fields the control shows replace theirs in the value the edit started with; the others (the time
// of day of a date shown alone, for one) keep what they held. A start the system cannot break down
// gives the control's own base moment instead.
bool ReadFileTime(const CEmbeddedDateTimeCtrl& control, __int64 start, CValue& value)
{
    const FILETIME startTime = FileTimeOf(start);
    SYSTEMTIME moment;
    if (!::FileTimeToSystemTime(&startTime, &moment)) {
        __int64 own = 0;
        if (!control.GetDateTime(own))
            return false;
        value = CValue(own);
        return true;
    }
    FILETIME fileTime;
    if (!PutSlotsInto(moment, control.GetSlots()) || !::SystemTimeToFileTime(&moment, &fileTime))
        return false;
    value = CValue(TicksOf(fileTime));
    return true;
}

// --- C time values ---------------------------------------------------------------------------------------

__int64 LoadTimeT(const CDataObject& object, long fid, CEmbeddedDateTimeCtrl& control)
{
    const long value = object.GetLong(fid);
    control.SetDateTime(value);
    return value;
}

bool ReadTimeT(const CEmbeddedDateTimeCtrl& control, __int64, CValue& value)
{
    value = CValue(static_cast<long>(control.GetDateTime()));
    return true;
}

// The file-time editor gives its control every field of the style, milliseconds included; C time values
// have no milliseconds.
const CDateEditorProfile kInt64DateProfile = {Common::TypeInt64, &StyleOf<Common::CInt64DateFormat>, 0xFF,
                                              &LoadFileTime, &ReadFileTime};
const CDateEditorProfile kLongDateProfile = {Common::TypeLong, &StyleOf<Common::CLongDateFormat>, 0x7F, &LoadTimeT,
                                             &ReadTimeT};

}  // namespace

// The family forwards to its record, made with the member's profile; the record's control is never
// destroyed by the destructor.
CDateReflector::CDateReflector(const CDateEditorProfile& profile) : m_data(new CDateEditor(profile)) {}
CDateReflector::~CDateReflector() { delete m_data; }

bool CDateReflector::Match(const CFormat* format) const { return m_data->Match(format); }

bool CDateReflector::CreateAndAttachControl(CEditInPlaceContext& context, const CFormat* format,
                                            IEditInPlace::StartReason reason)
{
    return m_data->CreateAndAttach(context, format, reason);
}

void CDateReflector::ShowControl() {}

bool CDateReflector::CanStopEdit(const CEditInPlaceContext& context, IEditInPlace::StopReason reason) const
{
    return m_data->CanStopEdit(context, reason);
}

bool CDateReflector::Apply(CEditInPlaceContext& context, const CFormat*) { return m_data->Apply(context); }

bool CDateReflector::DetachAndDestroyControl(CGrid& grid, CGridItem* item, const CColumn* column)
{
    return m_data->DetachAndDestroy(grid, item, column);
}

bool CDateReflector::CanDrawControl(CGridCell& cell, const CPaintContext& paintContext, unsigned int)
{
    return m_data->CanDraw(cell, paintContext);
}

void CDateReflector::PostPaintCell(CGridCell& cell, const CPaintContext& paintContext, unsigned int)
{
    m_data->PostPaint(cell, paintContext);
}

bool CDateReflector::CanActivateOnThumbClick(const CEditInPlaceContext& context, const CFormat* format) const
{
    return m_data->CanActivateOnThumbClick(context, format);
}

CWnd* CDateReflector::GetControl() { return m_data->GetControl(); }

CInt64DateReflector::CInt64DateReflector() : CDateReflector(kInt64DateProfile) {}
CLongDateTimeReflector::CLongDateTimeReflector() : CDateReflector(kLongDateProfile) {}

}  // namespace Ostrel::GUI
