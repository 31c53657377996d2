// Streaming an object of 20 fields out and back in, against writing and reading the same bytes with
// the serializer directly (the same ids and values, through the object's own getters and setters).
#include "Benchmark.h"
#include "BenchObject.h"

#include <Ostrel/Common/Serializer.h>
#include <Ostrel/Common/Value.h>

#include <vector>

namespace ObjectStreamBench {

using Ostrel::Common::CSerializer;
using Ostrel::Common::CValue;
using OstrelBench::CBenchObject;
using OstrelBench::Opaque;

constexpr int kRounds = 20000;

// Hands the stored bytes to a reading serializer, as a receiver gets them.
void Reload(const CSerializer& store, std::vector<unsigned char>& bytes, CSerializer& restore)
{
    bytes.resize(static_cast<size_t>(store.GetSavingSize()));
    store.SaveToBuffer(bytes.data());
    restore.LoadFromBuffer(bytes.data(), static_cast<int>(bytes.size()));
}

CBenchObject g_source;
CBenchObject g_target;

void Baseline()
{
    CBenchObject* source = Opaque(&g_source);
    CBenchObject* target = Opaque(&g_target);
    std::vector<unsigned char> bytes;
    for (int round = 0; round < kRounds; ++round) {
        CSerializer store(CSerializer::ModeStore);
        // This header is the 1 and 20 that the read side takes back as version and count.
        store << 1 << 20;
// Each field is written as its id followed by its getter's value wrapped in a CValue.
#define OSTREL_BENCH_WRITE(N, Fid) store << Fid << CValue(source->Get##N());
        OSTREL_BENCH_WRITE(F0, 0) OSTREL_BENCH_WRITE(F1, 1) OSTREL_BENCH_WRITE(F2, 2) OSTREL_BENCH_WRITE(F3, 3)
        OSTREL_BENCH_WRITE(F4, 4) OSTREL_BENCH_WRITE(F5, 5) OSTREL_BENCH_WRITE(F6, 6) OSTREL_BENCH_WRITE(F7, 7)
        OSTREL_BENCH_WRITE(F8, 8) OSTREL_BENCH_WRITE(F9, 9) OSTREL_BENCH_WRITE(F10, 10) OSTREL_BENCH_WRITE(F11, 11)
        OSTREL_BENCH_WRITE(F12, 12) OSTREL_BENCH_WRITE(F13, 13) OSTREL_BENCH_WRITE(F14, 14)
        OSTREL_BENCH_WRITE(F15, 15) OSTREL_BENCH_WRITE(F16, 16) OSTREL_BENCH_WRITE(F17, 17)
        OSTREL_BENCH_WRITE(F18, 18) OSTREL_BENCH_WRITE(F19, 19)
#undef OSTREL_BENCH_WRITE
        CSerializer restore(CSerializer::ModeRestore);
        Reload(store, bytes, restore);
        int version = 0, count = 0, fid = 0;
        CValue value;
        restore >> version >> count;
// Each read takes the id, which is discarded, and the value, casts the value to the field's type
// and sets the field. The calls must run in write order: F0 to F11 are long, F12 to F15 double and
// F16 to F19 bool.
#define OSTREL_BENCH_READ(N, Type) \
    restore >> fid >> value;       \
    target->Set##N(static_cast<Type>(value));
        OSTREL_BENCH_READ(F0, long) OSTREL_BENCH_READ(F1, long) OSTREL_BENCH_READ(F2, long)
        OSTREL_BENCH_READ(F3, long) OSTREL_BENCH_READ(F4, long) OSTREL_BENCH_READ(F5, long)
        OSTREL_BENCH_READ(F6, long) OSTREL_BENCH_READ(F7, long) OSTREL_BENCH_READ(F8, long)
        OSTREL_BENCH_READ(F9, long) OSTREL_BENCH_READ(F10, long) OSTREL_BENCH_READ(F11, long)
        OSTREL_BENCH_READ(F12, double) OSTREL_BENCH_READ(F13, double) OSTREL_BENCH_READ(F14, double)
        OSTREL_BENCH_READ(F15, double) OSTREL_BENCH_READ(F16, bool) OSTREL_BENCH_READ(F17, bool)
        OSTREL_BENCH_READ(F18, bool) OSTREL_BENCH_READ(F19, bool)
#undef OSTREL_BENCH_READ
    }
}

void Subject()
{
    CBenchObject* source = Opaque(&g_source);
    CBenchObject* target = Opaque(&g_target);
    std::vector<unsigned char> bytes;
    for (int round = 0; round < kRounds; ++round) {
        CSerializer store(CSerializer::ModeStore);
        // The object streams itself through its own operators, in one call each way.
        store << *source;
        CSerializer restore(CSerializer::ModeRestore);
        Reload(store, bytes, restore);
        restore >> *target;
    }
}

const OstrelBench::Registration registration({"Data object: stream 20 fields out and in", &Baseline, &Subject, 1.5});

}  // namespace ObjectStreamBench
