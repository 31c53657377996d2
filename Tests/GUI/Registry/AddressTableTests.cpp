// The address table of the update queue's index: inserts, erases and lookups agree with a standard map
// through growth, shrinking and erasures inside runs of colliding addresses; the room it keeps follows
// what it was asked for and what it holds.
#include "Registry/AddressTable.h"

#include <gtest/gtest.h>

#include <functional>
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
            if (step % 20000 == 10000)   // as it is, ahead, and none
                table.KeepRoomFor(expected.size() * (step % 60000 == 10000 ? 1 : step % 60000 == 30000 ? 8 : 0));

            ASSERT_EQ(expected.size(), table.Size());
        }
        for (const auto& entry : expected)
            ASSERT_NE(nullptr, table.Find(entry.first));
        table.Clear();
        EXPECT_EQ(0u, table.Size());
        EXPECT_EQ(nullptr, table.Find(&addresses[0]));
    }
}

// Room asked for ahead stays while entries fill it and go (a flood never makes the table grow), and
// goes once it is no longer asked for; room made by inserts goes once the addresses fall well below it,
// and so does room that was asked for while the addresses filled it and is no longer asked for.
// Either way the table keeps at most four times the room its addresses need, and never less than they
// need.
TEST(AddressTable, KeepsTheRoomAskedForAndGivesBackRoomFarBeyondWhatItHolds)
{
    constexpr size_t kSmallest = 32;
    std::vector<char> addresses(16000);
    CAddressTable<int> table;
    std::unordered_map<const void*, int> expected;
    const auto fill = [&](size_t from, size_t to) {
        for (size_t index = from; index < to; ++index) {
            table.Insert(&addresses[index], int(index));
            expected[&addresses[index]] = int(index);
        }
    };
    const auto erase = [&](size_t from, size_t to) {
        for (size_t index = from; index < to; ++index) {
            table.Erase(&addresses[index]);
            expected.erase(&addresses[index]);
        }
    };
    struct Step
    {
        const char* name;
        std::function<void()> act;
        size_t leastRoom, mostRoom;
        bool roomUnchanged;
    };
    const Step steps[] = {
        {"room asked for ahead", [&] { table.KeepRoomFor(10000); }, 10000, 20000, false},
        {"filled to it", [&] { fill(0, 10000); }, 10000, 20000, true},
        {"emptied while it is asked for", [&] { erase(0, 10000); }, 10000, 20000, true},
        {"no room asked for any more", [&] { table.KeepRoomFor(0); }, 0, kSmallest, false},
        {"grown by inserts", [&] { fill(0, 16000); }, 16000, 32000, false},
        {"erased to a tenth", [&] { erase(1600, 16000); }, 1600, 6400, false},
        {"less room asked for than it holds", [&] { table.KeepRoomFor(100); }, 1600, 6400, true},
        {"emptied while room for a few is asked for", [&] { erase(0, 1600); }, 100, 400, false},
        {"no room asked for again", [&] { table.KeepRoomFor(0); }, 0, kSmallest, false},
        {"room asked for, then less", [&] { table.KeepRoomFor(16000); table.KeepRoomFor(1000); }, 1000, 4000, false},
        {"room asked for and filled to it", [&] { table.KeepRoomFor(16000); fill(0, 16000); }, 16000, 32000, false},
        {"less room asked for while it is full", [&] { table.KeepRoomFor(1000); }, 16000, 32000, true},
        {"emptied after less room was asked for", [&] { erase(0, 16000); }, 1000, 4000, false},
        {"filled beyond the room asked for and cleared",
         [&] { fill(0, 16000); table.Clear(); expected.clear(); }, 1000, 4000, false},
    };
    size_t room = table.Room();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_LE(step.leastRoom, table.Room());
        EXPECT_GE(step.mostRoom, table.Room());
        if (step.roomUnchanged) {
            EXPECT_EQ(room, table.Room());
        }
        room = table.Room();
        ASSERT_EQ(expected.size(), table.Size());
        for (const auto& entry : expected) {
            const int* found = table.Find(entry.first);
            ASSERT_NE(nullptr, found);
            ASSERT_EQ(entry.second, *found);
        }
    }
}

}  // namespace
