#pragma once

// Helpers of the stream tests: the bytes a storing serializer holds, and a restoring serializer over
// given bytes.
#include <Ostrel/Common/Serializer.h>

#include <vector>

namespace OstrelTest {

typedef std::vector<unsigned char> Bytes;

inline Bytes BytesOf(const Ostrel::Common::CSerializer& store)
{
    Bytes bytes(static_cast<size_t>(store.GetSavingSize()));
    if (!bytes.empty())
        store.SaveToBuffer(bytes.data());
    return bytes;
}

inline void LoadBytes(Ostrel::Common::CSerializer& restore, const Bytes& bytes)
{
    restore.LoadFromBuffer(bytes.data(), static_cast<int>(bytes.size()));
}

// The bytes of a 32-bit little-endian number, to build streams by hand.
inline Bytes Int32Bytes(int value)
{
    unsigned u = static_cast<unsigned>(value);
    return {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8), static_cast<unsigned char>(u >> 16),
            static_cast<unsigned char>(u >> 24)};
}

inline Bytes operator+(const Bytes& a, const Bytes& b)
{
    // Built into a fresh vector: GCC 12 at -O2 warns falsely (-Warray-bounds) on an insert at the end of a
    // 4-byte vector that it has inlined.
    Bytes sum;
    sum.reserve(a.size() + b.size());
    for (const Bytes* part : {&a, &b})
        for (unsigned char byte : *part)
            sum.push_back(byte);
    return sum;
}

}  // namespace OstrelTest
