#pragma once

// The data object the benchmarks share: 20 declared fields (12 longs, 4 doubles, 4 bools)
// with virtual getters and setters, in a hashed field map.
#include <Ostrel/Common/DataObject.h>

namespace OstrelBench {

class CBenchObject : public Ostrel::Common::CDataObject
{
public:
    enum { kFields = 20 };

    const Ostrel::Common::CFieldMap* GetFieldMap() const override;

    // Defined apart from their callers, so that the optimiser cannot inline them into the baselines.
#define OSTREL_BENCH_FIELD(Type, N)     \
    virtual Type Get##N() const;        \
    virtual void Set##N(Type value);    \
    Type m_##N = Type();
    OSTREL_BENCH_FIELD(long, F0)
    OSTREL_BENCH_FIELD(long, F1)
    OSTREL_BENCH_FIELD(long, F2)
    OSTREL_BENCH_FIELD(long, F3)
    OSTREL_BENCH_FIELD(long, F4)
    OSTREL_BENCH_FIELD(long, F5)
    OSTREL_BENCH_FIELD(long, F6)
    OSTREL_BENCH_FIELD(long, F7)
    OSTREL_BENCH_FIELD(long, F8)
    OSTREL_BENCH_FIELD(long, F9)
    OSTREL_BENCH_FIELD(long, F10)
    OSTREL_BENCH_FIELD(long, F11)
    OSTREL_BENCH_FIELD(double, F12)
    OSTREL_BENCH_FIELD(double, F13)
    OSTREL_BENCH_FIELD(double, F14)
    OSTREL_BENCH_FIELD(double, F15)
    OSTREL_BENCH_FIELD(bool, F16)
    OSTREL_BENCH_FIELD(bool, F17)
    OSTREL_BENCH_FIELD(bool, F18)
    OSTREL_BENCH_FIELD(bool, F19)
#undef OSTREL_BENCH_FIELD
};

// A sink that adds up the field ids it is told.
class CCountingSink : public Ostrel::Common::CDataObject::ISink
{
public:
    void OnUpdate(long fid, const Ostrel::Common::CDataObject* object) override;
    long m_sum = 0;
};

// Hides a pointer from the optimiser, so that calls through it stay virtual calls.
template <typename T>
T* Opaque(T* pointer)
{
    T* volatile hidden = pointer;
    return hidden;
}

}  // namespace OstrelBench
