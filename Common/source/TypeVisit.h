#pragma once

// Runs one piece of generic code for the C++ type of a value-type code, so that the thirteen typed
// branches of an operation are written once.
#include <Ostrel/Common/ValueType.h>

#include <afx.h>

namespace Ostrel::Common {

class CDataObject;

template <typename T>
struct TypeTag
{
    typedef T Type;
};

// Calls visit(TypeTag<T>()) for the type of codes 1 to 13 and returns its answer; any other code
// returns otherwise.
template <typename Result, typename Visitor>
Result VisitType(EnType type, Visitor visit, Result otherwise)
{
    switch (type) {
    case TypeMfcString: return visit(TypeTag<CString>());
    case TypeStlString: return visit(TypeTag<StlString>());
    case TypeChar: return visit(TypeTag<char>());
    case TypeUChar: return visit(TypeTag<unsigned char>());
    case TypeShort: return visit(TypeTag<short>());
    case TypeUShort: return visit(TypeTag<unsigned short>());
    case TypeLong: return visit(TypeTag<long>());
    case TypeULong: return visit(TypeTag<unsigned long>());
    case TypeInt64: return visit(TypeTag<__int64>());
    case TypeBool: return visit(TypeTag<bool>());
    case TypeFloat: return visit(TypeTag<float>());
    case TypeDouble: return visit(TypeTag<double>());
    case TypeObjectPtr: return visit(TypeTag<CDataObject*>());
    default: return otherwise;
    }
}

}  // namespace Ostrel::Common
