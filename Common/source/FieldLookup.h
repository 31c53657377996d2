#pragma once

// How the data object's own access operations find a field. They go through the virtual GetField,
// except where that call would only reach CDataObject::GetField itself: its few lines then run in
// place. A host object's typed get or set otherwise makes four indirect calls in a row (the access
// operation, GetField, GetFieldMap and the accessor) against one for a direct call of the accessor,
// and the call of GetField is the one that no class but a redirecting one needs.
//
// In place, a typed access takes the accessor from the index slot that the lookup lands on (see
// CFieldIndex) rather than from the field, so the accessor is called one dependent load earlier.
#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/FieldMap.h>

#include "FieldAccess.h"
#include "FieldIndex.h"

#include <cstdint>
#include <cstring>

namespace Ostrel::Common {

// GCC guesses the target of a virtual call from the overriders it sees, and the only override of
// GetFieldMap in this library is the dynamic object's: it would test for that one before calling.
// The guess never holds here (the dynamic object answers GetField itself), and the test and the
// registers it needs cost every host object's field access about a tenth of its time. Every
// function that calls GetFieldMap on an access path carries this, the inline ones of this header
// too: the guess is made before they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#define OSTREL_NO_SPECULATIVE_DEVIRTUALIZATION __attribute__((optimize("no-devirtualize-speculatively")))
#define OSTREL_FIELD_LOOKUP_OUT_OF_LINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define OSTREL_NO_SPECULATIVE_DEVIRTUALIZATION
#define OSTREL_FIELD_LOOKUP_OUT_OF_LINE __declspec(noinline)
#else
#define OSTREL_NO_SPECULATIVE_DEVIRTUALIZATION
#define OSTREL_FIELD_LOOKUP_OUT_OF_LINE
#endif

namespace FieldLookup {

#if defined(__GNUC__) && !defined(__clang__) && (defined(__x86_64__) || defined(__i386__))

// The function that an import stub jumps to, when code is one, else null. A module that calls or
// names a function of a DLL gets a stub of one instruction, a jump through a pointer cell that the
// loader fills (FF 25 and a 32-bit operand: on x86-64 the cell's offset from the next instruction, on
// x86 its address). A host class's virtual table names the library's functions through its own
// module's stubs, never directly. The bytes are read in steps, each only once the bytes before it
// have shown that the instruction reaches that far, so nothing past the function's first instruction
// is read.
inline const void* ImportStubTarget(const void* code)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(code);
    if (bytes[0] != 0xFF || bytes[1] != 0x25)
        return nullptr;
    std::int32_t operand;
    std::memcpy(&operand, bytes + 2, sizeof operand);
#if defined(__x86_64__)
    const unsigned char* cell = bytes + 6 + operand;
#else
    const unsigned char* cell =
        reinterpret_cast<const unsigned char*>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(operand)));
#endif
    const void* target;
    std::memcpy(&target, cell, sizeof target);
    return target;
}

// Whether a virtual call of GetField on object reaches CDataObject::GetField, directly or through an
// import stub. It relies on an extension of GCC (hence -Wpmf-conversions): a pointer to member
// function converts to the address of code; &Class::Member to that function's own code, and the
// pointer bound to an object to the final overrider that a virtual call on the object would reach,
// read from the object's virtual table as the call would. The answer holds for the virtual table the
// object has now: an object under construction or destruction is asked again on its next access.
// Under another compiler the call is always made.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
inline bool ReachesOwnGetField(const CDataObject& object)
{
    const void* const own = reinterpret_cast<const void*>(&CDataObject::GetField);
    const void* const target = reinterpret_cast<const void*>(object.*(&CDataObject::GetField));
    return target == own || ImportStubTarget(target) == own;
}
#pragma GCC diagnostic pop

#else

inline bool ReachesOwnGetField(const CDataObject&)
{
    return false;
}

#endif

// What object.GetField(fid) answers. The part in place repeats CDataObject::GetField and must stay
// the same as it.
OSTREL_NO_SPECULATIVE_DEVIRTUALIZATION
inline CDataObject::FieldEntry Find(const CDataObject& object, long fid)
{
    if (!ReachesOwnGetField(object))
        return object.GetField(fid);
    const CFieldMap* map = object.GetFieldMap();
    if (!map)
        return CDataObject::FieldEntry(nullptr, nullptr);
    return CDataObject::FieldEntry(map->GetField(fid), const_cast<CDataObject*>(&object));
}

// The typed accesses other than through a home slot, out of line so that the common path keeps few
// registers and its callers stay small.
template <typename T>
OSTREL_FIELD_LOOKUP_OUT_OF_LINE T ReadThroughGetField(const CDataObject& object, long fid)
{
    return ReadField<T>(object.GetField(fid));
}

template <typename T>
OSTREL_FIELD_LOOKUP_OUT_OF_LINE bool WriteThroughGetField(CDataObject& object, long fid, const T& value)
{
    return WriteField<T>(object.GetField(fid), value);
}

template <typename T>
OSTREL_FIELD_LOOKUP_OUT_OF_LINE T ReadFurther(const CDataObject& object, long fid, const CFieldMap& map)
{
    return ReadField<T>(CDataObject::FieldEntry(map.GetField(fid), const_cast<CDataObject*>(&object)));
}

template <typename T>
OSTREL_FIELD_LOOKUP_OUT_OF_LINE bool WriteFurther(CDataObject& object, long fid, const CFieldMap& map, const T& value)
{
    return WriteField<T>(CDataObject::FieldEntry(map.GetField(fid), &object), value);
}

// A typed read in place, for an object whose GetField is CDataObject's: map is what its GetFieldMap
// answered and index that map's index (both null or neither). The same answer as ReadField of Find.
template <typename T>
T Read(const CDataObject& object, long fid, const CFieldMap* map, const CFieldIndex* index)
{
    if (!map)
        return T();
    const CFieldIndex::Accessors* accessors;
    if (!index->FindAtHome(fid, accessors))
        return ReadFurther<T>(object, fid, *map);
    if (!accessors || accessors->getterType != FieldAccessors<T>::kType)
        return T();
    typename FieldAccessors<T>::GetMethod getter;
    std::memcpy(&getter, accessors->getter.bytes, sizeof getter);
    return (object.*getter)();
}

// A typed write in place, as Read; the same answer as WriteField of Find.
template <typename T>
bool Write(CDataObject& object, long fid, const CFieldMap* map, const CFieldIndex* index, const T& value)
{
    if (!map)
        return false;
    const CFieldIndex::Accessors* accessors;
    if (!index->FindAtHome(fid, accessors))
        return WriteFurther<T>(object, fid, *map, value);
    if (!accessors || accessors->setterType != FieldAccessors<T>::kType)
        return false;
    typename FieldAccessors<T>::SetMethod setter;
    std::memcpy(&setter, accessors->setter.bytes, sizeof setter);
    (object.*setter)(value);
    return true;
}

}  // namespace FieldLookup

}  // namespace Ostrel::Common
