// The address table of the update queue's index: inserts, erases and lookups agree with a standard map
// through growth and through erasures inside runs of colliding addresses.
#include "Registry/AddressTable.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

namespace {

using Ostrel::GUI::CAddressTable;

TEST(AddressTable, AgreesWithAStandardMapOverARepeatableMixOfInsertsErasesAndReservations)
{
    // Neighbouring addresses, as objects of one allocation have; few enough that runs collide often.
    std::vector<char> addresses(3000);
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        CAddressTable<int> table;
        std::unordered_map<const void*, int> expected;
        for (int step = 0; step < 200000; ++step) {
            const void* key = &addresses[random() % addresses.size()];
            // Grow to about two thousand keys, then keep around that size.
            const bool insert = random() % 100 < (expected.size() < 2000 ? 70u : 50u);
            int* found = table.Find(key);
            ASSERT_EQ(expected.count(key) != 0, found != nullptr) << "step " << step;
            if (found != nullptr) {
                ASSERT_EQ(expected[key], *found) << "step " << step;
            }
            if (insert && found == nullptr) {
                table.Insert(key, step);
                expected[key] = step;
            } else if (!insert) {
                table.Erase(key);
                expected.erase(key);
            }
            if (step % 20000 == 10000)
                table.Reserve(expected.size() * (step % 40000 == 10000 ? 1 : 8));   // as it is, and ahead

            ASSERT_EQ(expected.size(), table.Size());
        }
        for (const auto& entry : expected)
            ASSERT_NE(nullptr, table.Find(entry.first));
        table.Clear();
        EXPECT_EQ(0u, table.Size());
        EXPECT_EQ(nullptr, table.Find(&addresses[0]));
    }
}

}  // namespace
