// The byte serializer: one million mixed values written into a storing serializer, its bytes taken
// out and read back through a restoring one, against memcpy of the same values into and out of a
// plain byte buffer.
#include "Benchmark.h"

#include <Ostrel/Common/Serializer.h>

#include <cstring>
#include <vector>

using Ostrel::Common::CSerializer;

namespace SerializerBench {

// That is 125,000 rounds, so the buffer takes 125,000 × 32 = 4,000,000 bytes.
constexpr int kRounds = 1000000 / 8;   // eight values a round

volatile double g_sink;

// The field sizes add up to kRoundBytes only where long is 4 bytes, as on Windows, and bool is 1.
struct Mixed
{
    char c = 'x';
    short s = -1234;
    int i = 123456;
    long l = -7;
    __int64 i64 = 1234567890123LL;
    float f = 1.5f;
    double d = 2.25;
    bool b = true;
};

// Eight values of 1 to 8 bytes each: 32 bytes a round.
constexpr size_t kRoundBytes = 1 + 2 + 4 + 4 + 8 + 4 + 8 + 1;

// memcpy writes at any alignment, since the packed values land on odd offsets. There is no bounds
// check; the buffer must already hold every round.
template <typename T>
void Put(unsigned char*& at, T value)
{
    std::memcpy(at, &value, sizeof(T));
    at += sizeof(T);
}

template <typename T>
void Take(const unsigned char*& at, T& value)
{
    std::memcpy(&value, at, sizeof(T));
    at += sizeof(T);
}

void Baseline()
{
    const Mixed source;
    std::vector<unsigned char> buffer;
    buffer.resize(kRounds * kRoundBytes);
    unsigned char* out = buffer.data();
    for (int round = 0; round < kRounds; ++round) {
        Put(out, source.c);
        Put(out, source.s);
        // Adding the round number makes the int differ in each round.
        Put(out, source.i + round);
        Put(out, source.l);
        Put(out, source.i64);
        Put(out, source.f);
        Put(out, source.d);
        Put(out, source.b);
    }
    // The copy stands for handing the bytes on, as Reload does in the serializer benchmarks.
    std::vector<unsigned char> copy(buffer);
    const unsigned char* in = copy.data();
    double sum = 0;
    Mixed back;
    for (int round = 0; round < kRounds; ++round) {
        Take(in, back.c);
        Take(in, back.s);
        Take(in, back.i);
        Take(in, back.l);
        Take(in, back.i64);
        Take(in, back.f);
        Take(in, back.d);
        Take(in, back.b);
        // Every field read back goes into the sum, so none of the reads can be dropped.
        sum += back.c + back.s + back.i + back.l + static_cast<double>(back.i64) + back.f + back.d + back.b;
    }
    g_sink = sum;
}

void Subject()
{
    const Mixed source;
    CSerializer store(CSerializer::ModeStore);
    for (int round = 0; round < kRounds; ++round)
        store << source.c << source.s << source.i + round << source.l << source.i64 << source.f << source.d
              << source.b;
    // All rounds are stored before the bytes are taken out, matching the baseline's
    // fill-then-drain order.
    std::vector<unsigned char> bytes(static_cast<size_t>(store.GetSavingSize()));
    store.SaveToBuffer(bytes.data());

    CSerializer restore(CSerializer::ModeRestore);
    restore.LoadFromBuffer(bytes.data(), static_cast<int>(bytes.size()));
    double sum = 0;
    Mixed back;
    for (int round = 0; round < kRounds; ++round) {
        // Values are read in the order they were written, since each is read as the type written
        // at that place.
        restore >> back.c >> back.s >> back.i >> back.l >> back.i64 >> back.f >> back.d >> back.b;
        sum += back.c + back.s + back.i + back.l + static_cast<double>(back.i64) + back.f + back.d + back.b;
    }
    g_sink = sum;
}

const OstrelBench::Registration registration({"Serializer: 1M mixed values", &Baseline, &Subject, 4.0});

}  // namespace SerializerBench
