#pragma once

// Calling a field's typed getter and setter on its owner, for the data objects' generic code.
#include "TypeVisit.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/Field.h>

namespace Ostrel::Common {

// The accessor pair of a field for one C++ type (null unless the field has that type), the type's
// code and the accessors' own types.
template <typename T>
struct FieldAccessors;

#define OSTREL_FIELD_ACCESSORS(T, Name)                                           \
    template <>                                                                   \
    struct FieldAccessors<T>                                                      \
    {                                                                             \
        static constexpr EnType kType = Type##Name;                               \
        typedef CField::Get##Name##Method GetMethod;                              \
        typedef CField::Set##Name##Method SetMethod;                              \
        static GetMethod Getter(const CField& f) { return f.PfnGet##Name(); }     \
        static SetMethod Setter(const CField& f) { return f.PfnSet##Name(); }     \
    };
OSTREL_FIELD_ACCESSORS(CString, MfcString)
OSTREL_FIELD_ACCESSORS(StlString, StlString)
OSTREL_FIELD_ACCESSORS(char, Char)
OSTREL_FIELD_ACCESSORS(unsigned char, UChar)
OSTREL_FIELD_ACCESSORS(short, Short)
OSTREL_FIELD_ACCESSORS(unsigned short, UShort)
OSTREL_FIELD_ACCESSORS(long, Long)
OSTREL_FIELD_ACCESSORS(unsigned long, ULong)
OSTREL_FIELD_ACCESSORS(__int64, Int64)
OSTREL_FIELD_ACCESSORS(bool, Bool)
OSTREL_FIELD_ACCESSORS(float, Float)
OSTREL_FIELD_ACCESSORS(double, Double)
OSTREL_FIELD_ACCESSORS(CDataObject*, ObjectPtr)
#undef OSTREL_FIELD_ACCESSORS

// The getter's result, or the zero of T when the entry lacks a field, an owner or a getter of T.
template <typename T>
T ReadField(const CDataObject::FieldEntry& entry)
{
    if (!entry.first || !entry.second)
        return T();
    auto getter = FieldAccessors<T>::Getter(*entry.first);
    return getter ? (entry.second->*getter)() : T();
}

// Calls the setter of T; false when the entry lacks a field, an owner or a setter of T.
template <typename T>
bool WriteField(const CDataObject::FieldEntry& entry, const T& value)
{
    if (!entry.first || !entry.second)
        return false;
    auto setter = FieldAccessors<T>::Setter(*entry.first);
    if (!setter)
        return false;
    (entry.second->*setter)(value);
    return true;
}

}  // namespace Ostrel::Common
