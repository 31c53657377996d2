#include "Rows/SortKeyOrder.h"

#include <Ostrel/Common/ValueType.h>

#include <cstdint>

namespace Ostrel::GUI {

using Common::CValue;

void CSortKeyOrder::Assign(SortKeys& keys, int level, const CValue& value)
{
    SortKeys::Key& key = keys.keys[level];
    if (KindOf(keys.types[level]) == KindText)
        delete key.text;
    key.unsignedValue = 0;
    const Common::EnType type = value.GetType();
    switch (type) {
    case Common::TypeMfcString:
    case Common::TypeStlString: key.text = new CValue(value); break;
    case Common::TypeChar: key.signedValue = static_cast<char>(value); break;
    case Common::TypeUChar: key.unsignedValue = static_cast<unsigned char>(value); break;
    case Common::TypeShort: key.signedValue = static_cast<short>(value); break;
    case Common::TypeUShort: key.unsignedValue = static_cast<unsigned short>(value); break;
    case Common::TypeLong: key.signedValue = static_cast<long>(value); break;
    case Common::TypeULong: key.unsignedValue = static_cast<unsigned long>(value); break;
    case Common::TypeInt64: key.signedValue = static_cast<__int64>(value); break;
    case Common::TypeBool: key.unsignedValue = static_cast<bool>(value) ? 1 : 0; break;
    // A float widens to the same double (a NaN stays one), so the order is the float's.
    case Common::TypeFloat: key.floating = static_cast<float>(value); break;
    case Common::TypeDouble: key.floating = static_cast<double>(value); break;
    case Common::TypeObjectPtr:
        key.unsignedValue = reinterpret_cast<uintptr_t>(static_cast<Common::CDataObject*>(value));
        break;
    default: break;
    }
    keys.types[level] = KindOf(type) == KindEmpty ? static_cast<unsigned char>(Common::TypeEmpty) : static_cast<unsigned char>(type);
}

// Without making an empty value per level: an update releases the keys it read aside this way.
void CSortKeyOrder::Clear(SortKeys& keys)
{
    for (int level = 0; level < CGridItem::kSortKeys; ++level) {
        if (KindOf(keys.types[level]) == KindText)
            delete keys.keys[level].text;
        keys.keys[level].unsignedValue = 0;
        keys.types[level] = static_cast<unsigned char>(Common::TypeEmpty);
    }
}

CValue CSortKeyOrder::ValueOf(const SortKeys& keys, int level)
{
    const SortKeys::Key& key = keys.keys[level];
    switch (keys.types[level]) {
    case Common::TypeMfcString:
    case Common::TypeStlString: return *key.text;
    case Common::TypeChar: return CValue(static_cast<char>(key.signedValue));
    case Common::TypeUChar: return CValue(static_cast<unsigned char>(key.unsignedValue));
    case Common::TypeShort: return CValue(static_cast<short>(key.signedValue));
    case Common::TypeUShort: return CValue(static_cast<unsigned short>(key.unsignedValue));
    case Common::TypeLong: return CValue(static_cast<long>(key.signedValue));
    case Common::TypeULong: return CValue(static_cast<unsigned long>(key.unsignedValue));
    case Common::TypeInt64: return CValue(static_cast<__int64>(key.signedValue));
    case Common::TypeBool: return CValue(key.unsignedValue != 0);
    case Common::TypeFloat: return CValue(static_cast<float>(key.floating));
    case Common::TypeDouble: return CValue(key.floating);
    case Common::TypeObjectPtr: return CValue(reinterpret_cast<Common::CDataObject*>(static_cast<uintptr_t>(key.unsignedValue)));
    default: return CValue();
    }
}

// The value's own order: strings by character codes.
int CSortKeyOrder::CompareTexts(const CValue& a, const CValue& b)
{
    if (a == b)
        return 0;
    return a > b ? 1 : -1;
}

}  // namespace Ostrel::GUI
