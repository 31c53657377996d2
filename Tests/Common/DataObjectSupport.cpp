/*
 * Builds the field maps of the test classes CSample and CDerivedSample, each filled once into a
 * function-local static CFieldMap and returned on every call. CSample declares one field per value
 * type, plus a getter-only and a setter-only long, a long with a CBracketFormat and a field of
 * type TypeEmpty. CDerivedSample's map names CSample's as its parent, so a walk up the chain
 * reaches both, declares FidLong again as a string and adds FidExtra. The macros cast member
 * pointers to CField's typed getter and setter pointer types, which picks the CField constructor
 * for that kind.
 */
#include "DataObjectSupport.h"

using namespace Ostrel::Common;

namespace OstrelTest {

// The cast fails to compile if the member's signature does not match the kind's method type.
#define OSTREL_GET(Kind, Class, Fn) static_cast<CField::Get##Kind##Method>(&Class::Fn)
#define OSTREL_SET(Kind, Class, Fn) static_cast<CField::Set##Kind##Method>(&Class::Fn)
#define OSTREL_RW(Kind, Class, Get, Set) OSTREL_GET(Kind, Class, Get), OSTREL_SET(Kind, Class, Set)

CFieldMap& CSample::Map()
{
    static CFieldMap map;
    // A static initialized by a lambda runs the filling once, even with concurrent first calls, so
    // later calls never add fields again.
    static bool filled = [] {
        struct Entry
        {
            long fid;
            CField* field;
        };
        const Entry entries[] = {
            {FidMfc, new CField(FidMfc, _T("Mfc"), OSTREL_RW(MfcString, CSample, GetMfc, SetMfc), nullptr,
                                _T("GetMfc"), _T("SetMfc"))},
            {FidStl, new CField(FidStl, _T("Stl"), OSTREL_RW(StlString, CSample, GetStl, SetStl), nullptr, nullptr,
                                nullptr)},
            {FidChar, new CField(FidChar, _T("Char"), OSTREL_RW(Char, CSample, GetCh, SetCh), nullptr, nullptr, nullptr)},
            {FidUChar,
             new CField(FidUChar, _T("UChar"), OSTREL_RW(UChar, CSample, GetUCh, SetUCh), nullptr, nullptr, nullptr)},
            {FidShort,
             new CField(FidShort, _T("Short"), OSTREL_RW(Short, CSample, GetSh, SetSh), nullptr, nullptr, nullptr)},
            {FidUShort, new CField(FidUShort, _T("UShort"), OSTREL_RW(UShort, CSample, GetUSh, SetUSh), nullptr,
                                   nullptr, nullptr)},
            {FidLong, new CField(FidLong, _T("Long"), OSTREL_RW(Long, CSample, GetL, SetL), nullptr, nullptr, nullptr)},
            {FidULong,
             new CField(FidULong, _T("ULong"), OSTREL_RW(ULong, CSample, GetUL, SetUL), nullptr, nullptr, nullptr)},
            {FidInt64,
             new CField(FidInt64, _T("Int64"), OSTREL_RW(Int64, CSample, GetI64, SetI64), nullptr, nullptr, nullptr)},
            {FidBool, new CField(FidBool, _T("Bool"), OSTREL_RW(Bool, CSample, GetB, SetB), nullptr, nullptr, nullptr)},
            {FidFloat,
             new CField(FidFloat, _T("Float"), OSTREL_RW(Float, CSample, GetF, SetF), nullptr, nullptr, nullptr)},
            {FidDouble,
             new CField(FidDouble, _T("Double"), OSTREL_RW(Double, CSample, GetD, SetD), nullptr, nullptr, nullptr)},
            {FidObject, new CField(FidObject, _T("Object"), OSTREL_RW(ObjectPtr, CSample, GetObj, SetObj), nullptr,
                                   nullptr, nullptr)},
            {FidReadOnly, new CField(FidReadOnly, _T("ReadOnly"), OSTREL_GET(Long, CSample, GetL),
                                     static_cast<CField::SetLongMethod>(nullptr), nullptr, nullptr, nullptr)},
            {FidWriteOnly, new CField(FidWriteOnly, _T("WriteOnly"), static_cast<CField::GetLongMethod>(nullptr),
                                      OSTREL_SET(Long, CSample, SetL), nullptr, nullptr, nullptr)},
            {FidBracket, new CField(FidBracket, _T("Bracket"), OSTREL_RW(Long, CSample, GetBracket, SetBracket),
                                    new CBracketFormat, nullptr, nullptr)},
            {FidNoType, new CField(FidNoType, _T("NoType"), TypeEmpty, nullptr)},
        };
        // Fields are added in the array's order.
        for (const Entry& entry : entries)
            map.AddField(entry.fid, entry.field);
        return true;
    }();
    (void)filled;
    return map;
}

CFieldMap& CDerivedSample::Map()
{
    // Built with CSample's map as parent; CSample::Map() therefore runs first.
    static CFieldMap map(&CSample::Map());
    static bool filled = [] {
        // Reuses FidLong from the parent map with another name and the string type.
        map.AddField(FidLong, new CField(FidLong, _T("Text"), OSTREL_RW(StlString, CDerivedSample, GetText, SetText),
                                         nullptr, nullptr, nullptr));
        map.AddField(FidExtra, new CField(FidExtra, _T("Extra"),
                                          OSTREL_RW(Long, CDerivedSample, GetExtra, SetExtra), nullptr, nullptr,
                                          nullptr));
        return true;
    }();
    (void)filled;
    return map;
}

}  // namespace OstrelTest
