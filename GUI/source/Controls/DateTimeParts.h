#pragma once

// How the slots of the date-and-time control map onto the fields of a calendar moment, shared by the
// control and the value editor of file-time dates.
#include <Ostrel/Common/DateTimeStyle.h>
#include <Ostrel/GUI/EmbeddedDateTimeCtrl.h>

#include <vector>

namespace Ostrel::GUI {

// Each slot replaces its field of the moment (either year slot the year). False, with the moment
// partly changed, when a slot holds a value that no field of the system's moment can take.
inline bool PutSlotsInto(SYSTEMTIME& moment, const std::vector<CEmbeddedDateTimeCtrl::Slot>& slots)
{
    using namespace Common;
    for (const CEmbeddedDateTimeCtrl::Slot& slot : slots) {
        if (slot.value < 0 || slot.value > 0xFFFF)
            return false;
        const WORD value = static_cast<WORD>(slot.value);
        switch (slot.type) {
        case DateTimeStyleYear4:
        case DateTimeStyleYear2: moment.wYear = value; break;
        case DateTimeStyleMonth: moment.wMonth = value; break;
        case DateTimeStyleDay: moment.wDay = value; break;
        case DateTimeStyleHour: moment.wHour = value; break;
        case DateTimeStyleMinute: moment.wMinute = value; break;
        case DateTimeStyleSecond: moment.wSecond = value; break;
        case DateTimeStyleMillisecond: moment.wMilliseconds = value; break;
        default: break;
        }
    }
    return true;
}

inline __int64 TicksOf(const FILETIME& fileTime)
{
    return static_cast<__int64>((static_cast<unsigned __int64>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime);
}

inline FILETIME FileTimeOf(__int64 ticks)
{
    FILETIME fileTime;
    fileTime.dwLowDateTime = static_cast<DWORD>(static_cast<unsigned __int64>(ticks) & 0xFFFFFFFFu);
    fileTime.dwHighDateTime = static_cast<DWORD>(static_cast<unsigned __int64>(ticks) >> 32);
    return fileTime;
}

}  // namespace Ostrel::GUI
