// Typed get and set by field id on an object of 20 declared fields, against calling the same virtual
// getter and setter directly.
#include "Benchmark.h"
#include "BenchObject.h"

namespace FieldAccessBench {

using OstrelBench::CBenchObject;
using OstrelBench::Opaque;

constexpr int kRounds = 2000000;

CBenchObject g_object;
volatile long g_sink;

void Baseline()
{
    CBenchObject* object = Opaque(&g_object);
    long sum = 0;
    for (int i = 0; i < kRounds; ++i) {
        sum += object->GetF7();
        object->SetF7(i);
    }
    g_sink = sum;
}

void Subject()
{
    CBenchObject* object = Opaque(&g_object);
    long sum = 0;
    for (int i = 0; i < kRounds; ++i) {
        sum += object->GetLong(7);
        object->SetLong(7, i);
    }
    g_sink = sum;
}

const OstrelBench::Registration registration({"Data object: typed get and set by id", &Baseline, &Subject, 3.0});

}  // namespace FieldAccessBench
