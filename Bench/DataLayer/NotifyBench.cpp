// NotifyUpdate to one sink, against calling the sink's virtual slot directly.
#include "Benchmark.h"
#include "BenchObject.h"

namespace NotifyBench {

using Ostrel::Common::CDataObject;
using OstrelBench::CBenchObject;
using OstrelBench::CCountingSink;
using OstrelBench::Opaque;

constexpr int kRounds = 2000000;

// Here g_sink is a sink object, not a result variable.
CBenchObject g_object;
CCountingSink g_sink;

void Baseline()
{
    CDataObject::ISink* sink = Opaque<CDataObject::ISink>(&g_sink);
    for (int i = 0; i < kRounds; ++i)
        sink->OnUpdate(i & 15, &g_object);
}

void Subject()
{
    // The initializer of a static local runs only on the first call, so repeated runs add the sink
    // just once.
    static bool subscribed = (g_object.AddSink(&g_sink), true);
    (void)subscribed;
    CBenchObject* object = Opaque(&g_object);
    for (int i = 0; i < kRounds; ++i)
        object->NotifyUpdate(i & 15);
}

const OstrelBench::Registration registration({"Data object: NotifyUpdate to one sink", &Baseline, &Subject, 5.0});

}  // namespace NotifyBench
