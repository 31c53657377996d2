#pragma once

// Hands values to the typed operations of the formats: the payload of a value read by its own tag,
// or a local of a given type to parse into and assign to a value.
#include <Ostrel/Common/Value.h>

namespace Ostrel::Common::ValueDispatch {

// Calls convert with the value's payload read as the type of its tag; Text() for an empty value or
// a tag outside 1 to 13.
template <typename Text, typename Convert>
Text ByTag(const CValue& value, Convert convert)
{
    switch (value.GetType()) {
    case TypeMfcString: return convert(static_cast<const CString&>(value));
    case TypeStlString: return convert(static_cast<const StlString&>(value));
    case TypeChar: return convert(static_cast<char>(value));
    case TypeUChar: return convert(static_cast<unsigned char>(value));
    case TypeShort: return convert(static_cast<short>(value));
    case TypeUShort: return convert(static_cast<unsigned short>(value));
    case TypeLong: return convert(static_cast<long>(value));
    case TypeULong: return convert(static_cast<unsigned long>(value));
    case TypeInt64: return convert(static_cast<__int64>(value));
    case TypeBool: return convert(static_cast<bool>(value));
    case TypeFloat: return convert(static_cast<float>(value));
    case TypeDouble: return convert(static_cast<double>(value));
    case TypeObjectPtr: return convert(static_cast<CDataObject*>(value));
    default: return Text();
    }
}

// Lets parse fill a local of the given type (starting at zero, false, NULL or an empty string) and,
// when it answers true, assigns the local to the value by the typed assignment, which takes effect
// only when the value is empty or already of that type. False for a type outside 1 to 13.
template <typename Parse>
bool IntoType(EnType type, CValue& value, Parse parse)
{
    auto into = [&](auto local) {
        if (!parse(local))
            return false;
        value = local;
        return true;
    };
    switch (type) {
    case TypeMfcString: return into(CString());
    case TypeStlString: return into(StlString());
    case TypeChar: return into(char(0));
    case TypeUChar: return into(static_cast<unsigned char>(0));
    case TypeShort: return into(short(0));
    case TypeUShort: return into(static_cast<unsigned short>(0));
    case TypeLong: return into(0L);
    case TypeULong: return into(0UL);
    case TypeInt64: return into(static_cast<__int64>(0));
    case TypeBool: return into(false);
    case TypeFloat: return into(0.0f);
    case TypeDouble: return into(0.0);
    case TypeObjectPtr: return into(static_cast<CDataObject*>(nullptr));
    default: return false;
    }
}

}  // namespace Ostrel::Common::ValueDispatch
