#include "Rows/SortKeyOrder.h"

#include <Ostrel/Common/ValueType.h>

#include <cmath>

namespace Ostrel::GUI {

using Common::CValue;

namespace {

template <class T> int ScalarOrder(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

template <class T> int FloatingOrder(T a, T b)
{
    const bool nanA = std::isnan(a), nanB = std::isnan(b);
    if (nanA || nanB)
        return nanA == nanB ? 0 : (nanA ? -1 : 1);
    return ScalarOrder(a, b);
}

}  // namespace

int CSortKeyOrder::Compare(const CValue& a, const CValue& b)
{
    const Common::EnType type = a.GetType(), typeB = b.GetType();
    if (type != typeB)
        return type < typeB ? -1 : 1;
    switch (type) {
    case Common::TypeEmpty: return 0;
    case Common::TypeChar: return ScalarOrder(static_cast<char>(a), static_cast<char>(b));
    case Common::TypeUChar: return ScalarOrder(static_cast<unsigned char>(a), static_cast<unsigned char>(b));
    case Common::TypeShort: return ScalarOrder(static_cast<short>(a), static_cast<short>(b));
    case Common::TypeUShort: return ScalarOrder(static_cast<unsigned short>(a), static_cast<unsigned short>(b));
    case Common::TypeLong: return ScalarOrder(static_cast<long>(a), static_cast<long>(b));
    case Common::TypeULong: return ScalarOrder(static_cast<unsigned long>(a), static_cast<unsigned long>(b));
    case Common::TypeInt64: return ScalarOrder(static_cast<__int64>(a), static_cast<__int64>(b));
    case Common::TypeBool: return ScalarOrder(static_cast<bool>(a), static_cast<bool>(b));
    case Common::TypeFloat: return FloatingOrder(static_cast<float>(a), static_cast<float>(b));
    case Common::TypeDouble: return FloatingOrder(static_cast<double>(a), static_cast<double>(b));
    default:
        // Strings by character codes, object pointers as addresses: the value's own order.
        if (a == b)
            return 0;
        return a > b ? 1 : -1;
    }
}

}  // namespace Ostrel::GUI
