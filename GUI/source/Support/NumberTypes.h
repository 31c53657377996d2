#pragma once

// The value types that hold numbers: cells and edit boxes of these types are aligned right when their
// column leaves the alignment to the data.
#include <Ostrel/Common/ValueType.h>

namespace Ostrel::GUI {

inline bool IsNumberType(Common::EnType type)
{
    switch (type) {
    case Common::TypeChar:
    case Common::TypeUChar:
    case Common::TypeShort:
    case Common::TypeUShort:
    case Common::TypeLong:
    case Common::TypeULong:
    case Common::TypeInt64:
    case Common::TypeFloat:
    case Common::TypeDouble:
        return true;
    default:
        return false;
    }
}

}  // namespace Ostrel::GUI
