/*
 * Defines the bench object's twenty out-of-line accessors, the counting sink, and the field map
 * that every bench object shares. The map is built once while the program loads. Each field id
 * from 0 to 19 is tied to a field that holds that id's getter and setter, cast to the method types
 * of its kind. The hash is built only after every field is added. GetFieldMap then hands the same
 * map to every object.
 */
#include "BenchObject.h"

#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/FieldMap.h>

using namespace Ostrel::Common;

namespace OstrelBench {

// Expands to a getter that returns m_N and a setter that stores into it, both out of line as the
// header declares them.
#define OSTREL_BENCH_ACCESSORS(Type, N)                 \
    Type CBenchObject::Get##N() const { return m_##N; } \
    void CBenchObject::Set##N(Type value) { m_##N = value; }
OSTREL_BENCH_ACCESSORS(long, F0)
OSTREL_BENCH_ACCESSORS(long, F1)
OSTREL_BENCH_ACCESSORS(long, F2)
OSTREL_BENCH_ACCESSORS(long, F3)
OSTREL_BENCH_ACCESSORS(long, F4)
OSTREL_BENCH_ACCESSORS(long, F5)
OSTREL_BENCH_ACCESSORS(long, F6)
OSTREL_BENCH_ACCESSORS(long, F7)
OSTREL_BENCH_ACCESSORS(long, F8)
OSTREL_BENCH_ACCESSORS(long, F9)
OSTREL_BENCH_ACCESSORS(long, F10)
OSTREL_BENCH_ACCESSORS(long, F11)
OSTREL_BENCH_ACCESSORS(double, F12)
OSTREL_BENCH_ACCESSORS(double, F13)
OSTREL_BENCH_ACCESSORS(double, F14)
OSTREL_BENCH_ACCESSORS(double, F15)
OSTREL_BENCH_ACCESSORS(bool, F16)
OSTREL_BENCH_ACCESSORS(bool, F17)
OSTREL_BENCH_ACCESSORS(bool, F18)
OSTREL_BENCH_ACCESSORS(bool, F19)
#undef OSTREL_BENCH_ACCESSORS

void CCountingSink::OnUpdate(long fid, const CDataObject*)
{
    // Adds the id of each field reported, so updates of fields 3 and 12 leave a sum of 15.
    m_sum += fid;
}

namespace {

// Built once while the program loads, as a host's static field map is; GetFieldMap only hands it out.
const CFieldMap* BuildFieldMap()
{
    // A function-local static, so the map outlives this call and the returned pointer stays valid
    // for the whole program.
    static CFieldMap map;
    {
// Registers field Fid under its accessor's suffix as text (F3 for fid 3), with that accessor's
// getter and setter cast to the Get and Set method types of Kind.
#define OSTREL_BENCH_DECLARE(Kind, N, Fid)                                                                       \
    map.AddField(Fid, new CField(Fid, _T(#N), static_cast<CField::Get##Kind##Method>(&CBenchObject::Get##N),     \
                                 static_cast<CField::Set##Kind##Method>(&CBenchObject::Set##N), nullptr, nullptr, \
                                 nullptr));
        // Ids match the accessor numbers, and the kinds follow the accessor types: 0 to 11 Long,
        // 12 to 15 Double, 16 to 19 Bool.
        OSTREL_BENCH_DECLARE(Long, F0, 0)
        OSTREL_BENCH_DECLARE(Long, F1, 1)
        OSTREL_BENCH_DECLARE(Long, F2, 2)
        OSTREL_BENCH_DECLARE(Long, F3, 3)
        OSTREL_BENCH_DECLARE(Long, F4, 4)
        OSTREL_BENCH_DECLARE(Long, F5, 5)
        OSTREL_BENCH_DECLARE(Long, F6, 6)
        OSTREL_BENCH_DECLARE(Long, F7, 7)
        OSTREL_BENCH_DECLARE(Long, F8, 8)
        OSTREL_BENCH_DECLARE(Long, F9, 9)
        OSTREL_BENCH_DECLARE(Long, F10, 10)
        OSTREL_BENCH_DECLARE(Long, F11, 11)
        OSTREL_BENCH_DECLARE(Double, F12, 12)
        OSTREL_BENCH_DECLARE(Double, F13, 13)
        OSTREL_BENCH_DECLARE(Double, F14, 14)
        OSTREL_BENCH_DECLARE(Double, F15, 15)
        OSTREL_BENCH_DECLARE(Bool, F16, 16)
        OSTREL_BENCH_DECLARE(Bool, F17, 17)
        OSTREL_BENCH_DECLARE(Bool, F18, 18)
        OSTREL_BENCH_DECLARE(Bool, F19, 19)
#undef OSTREL_BENCH_DECLARE
        map.InitHash();
    }
    return &map;
}

// Initialised while this file's statics are set up, which is the one call to BuildFieldMap.
const CFieldMap* const g_fieldMap = BuildFieldMap();

}  // namespace

// Builds nothing: it returns the pointer made at load.
const CFieldMap* CBenchObject::GetFieldMap() const
{
    return g_fieldMap;
}

}  // namespace OstrelBench
