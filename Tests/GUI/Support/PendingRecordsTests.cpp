// The rule by which a window trusts the parameter of a registered message, and who frees a posted
// record: the registry is compiled into this program, so that its records can be counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

#include "Support/PendingRecords.cpp"
#undef new

namespace {

using Ostrel::GUI::CPendingRecord;
using Ostrel::GUI::CPendingRecords;

// Counts its own destructions.
struct CountedRecord : CPendingRecord
{
    // The counter lives outside the record so the test can read it after the record is gone; it is
    // atomic because the threaded test frees records from four threads at once.
    explicit CountedRecord(std::atomic<int>* destroyed) : m_destroyed(destroyed) {}
    ~CountedRecord() override { ++*m_destroyed; }
    std::atomic<int>* m_destroyed;
};

// Claim sees only this number, as a message's parameter would carry it, so the registry has to
// recognise a record by its address alone.
LPARAM ParameterOf(const void* record) { return reinterpret_cast<LPARAM>(record); }

// Two receivers: only their addresses matter.
int g_receiver;
// Only the two addresses are used, as two distinct receivers; their values never matter.
int g_otherReceiver;

// A sent record is registered for as long as its CSent lives: claiming hands it out once but
// leaves it counted as pending, and only the end of the CSent withdraws it.
TEST(PendingRecords, ASentRecordIsClaimedOnceAndOnlyByItsReceiverAndCode)
{
    CPendingRecords& registry = CPendingRecords::Instance();
    std::atomic<int> destroyed(0);
    CountedRecord record(&destroyed);
    {
        // Registers the stack record for this receiver and code 35; the record stays owned by the
        // test, which is why nothing is destroyed at the end.
        CPendingRecords::CSent pending(static_cast<CPendingRecord&>(record), &g_receiver, 35);
        EXPECT_FALSE(registry.Claim(ParameterOf(&record), &g_otherReceiver, 35)) << "another receiver";
        EXPECT_FALSE(registry.Claim(ParameterOf(&record), &g_receiver, 36)) << "another code";
        // Only the parameter, receiver and code 35 together match; the claim is held until the
        // scope ends, and the next claim fails while it is held.
        CPendingRecords::CClaim claim = registry.Claim(ParameterOf(&record), &g_receiver, 35);
        EXPECT_EQ(static_cast<CPendingRecord*>(&record), claim.Get());
        EXPECT_FALSE(registry.Claim(ParameterOf(&record), &g_receiver, 35)) << "a second delivery of the same record";
        EXPECT_EQ(1u, registry.CountPending(&g_receiver)) << "the sender withdraws it, not the receiver";
    }
    // The CSent's destructor has run here, so the receiver has nothing pending.
    EXPECT_EQ(0u, registry.CountPending(&g_receiver));
    EXPECT_FALSE(registry.Claim(ParameterOf(&record), &g_receiver, 35)) << "no longer pending";
    EXPECT_EQ(0, destroyed.load()) << "a sent record belongs to its sender";
}

TEST(PendingRecords, AnythingElseIsIgnored)
{
    CPendingRecords& registry = CPendingRecords::Instance();
    std::atomic<int> destroyed(0);
    CountedRecord stranger(&destroyed);
    // Small numbers, -1, a live record that was never added and the registry's own address: a
    // parameter counts only while it is registered, so each one is refused.
    for (LPARAM parameter : {LPARAM(0), LPARAM(1), LPARAM(0x1234), LPARAM(-1), ParameterOf(&stranger), ParameterOf(&registry)})
        EXPECT_FALSE(registry.Claim(parameter, &g_receiver, 35)) << parameter;
}

// AddPosted takes ownership of the record; each of the three endings must destroy it exactly once,
// and the other two then find nothing to free.
TEST(PendingRecords, APostedRecordIsFreedExactlyOnceWhoeverEndsIt)
{
    CPendingRecords& registry = CPendingRecords::Instance();
    struct Case
    {
        const char* how;
        void (*end)(CPendingRecords& registry, CPendingRecord* record, const CPendingRecords::CTicket& ticket);
    };
    const Case cases[] = {
        {"claimed by its receiver",
         [](CPendingRecords& r, CPendingRecord* record, const CPendingRecords::CTicket&) {
             // The CClaim is a temporary, destroyed at the end of this statement, and the count is
             // expected to be 1 right after it.
             EXPECT_TRUE(r.Claim(ParameterOf(record), &g_receiver, 82));
         }},
        {"withdrawn by its sender",
         [](CPendingRecords& r, CPendingRecord*, const CPendingRecords::CTicket& ticket) { r.Withdraw(ticket); }},
        {"dropped with its window",
         [](CPendingRecords& r, CPendingRecord*, const CPendingRecords::CTicket&) { r.DropAll(&g_receiver); }},
    };
    for (const Case& c : cases) {
        std::atomic<int> destroyed(0);
        CountedRecord* record = new CountedRecord(&destroyed);
        const CPendingRecords::CTicket ticket = registry.AddPosted(std::unique_ptr<CPendingRecord>(record), &g_receiver, 82);
        ASSERT_TRUE(ticket) << c.how;
        EXPECT_EQ(0, destroyed.load()) << c.how;
        c.end(registry, record, ticket);
        EXPECT_EQ(1, destroyed.load()) << c.how;
        // Every other way out finds nothing left to free.
        EXPECT_FALSE(registry.Claim(ParameterOf(record), &g_receiver, 82)) << c.how;
        // Withdraw gives back nullptr when its ticket no longer names a pending record.
        EXPECT_EQ(nullptr, registry.Withdraw(ticket)) << c.how;
        registry.DropAll(&g_receiver);
        EXPECT_EQ(1, destroyed.load()) << c.how;
    }
}

// Every one is made in the same place, as the heap may make a new record where a freed one was.
struct SamePlaceRecord : CountedRecord
{
    using CountedRecord::CountedRecord;
    // Every record is placed in the same static buffer, so a new one takes the address of the one
    // freed before it; the check ensures the type fits in the buffer.
    static void* operator new(size_t size)
    {
        EXPECT_LE(size, sizeof(s_place));
        return s_place;
    }
    // Freeing does nothing, since the buffer is static and is reused for the next record.
    static void operator delete(void*) {}
    alignas(std::max_align_t) static inline unsigned char s_place[64];
};

// A sender whose post failed withdraws its record after the receiver's window freed it (the window
// went meanwhile), when another record of that receiver is pending at the same address: that one
// stays, and runs when its own message comes.
TEST(PendingRecords, ALateWithdrawLeavesTheRecordMadeSinceAtTheSameAddress)
{
    // After the first record is freed, a second record for the same receiver and code lands at the
    // same address, so the old ticket must tell the two apart by more than the address.
    CPendingRecords& registry = CPendingRecords::Instance();
    struct Case
    {
        const char* how;
        void (*free)(CPendingRecords& registry);
    };
    const Case cases[] = {
        {"its window went, and a new one came",
         [](CPendingRecords& r) {
             // Close and then Open stand for the receiver's window going away and a new one coming
             // for the same receiver.
             r.Close(&g_receiver);
             r.Open(&g_receiver);
         }},
        {"its receiver went, and a new one came at its address", [](CPendingRecords& r) { r.DropAll(&g_receiver); }},
    };
    for (const Case& c : cases) {
        std::atomic<int> firstDestroyed(0), secondDestroyed(0);
        CPendingRecord* first = new SamePlaceRecord(&firstDestroyed);
        const CPendingRecords::CTicket ticket = registry.AddPosted(std::unique_ptr<CPendingRecord>(first), &g_receiver, 82);
        ASSERT_TRUE(ticket) << c.how;
        c.free(registry);
        ASSERT_EQ(1, firstDestroyed.load()) << c.how;
        CPendingRecord* second = new SamePlaceRecord(&secondDestroyed);
        // Without the same address this case would test nothing, so the test stops here if the
        // addresses differ.
        ASSERT_EQ(first, second);
        ASSERT_TRUE(registry.AddPosted(std::unique_ptr<CPendingRecord>(second), &g_receiver, 82)) << c.how;
        EXPECT_EQ(nullptr, registry.Withdraw(ticket)) << c.how;
        EXPECT_EQ(0, secondDestroyed.load()) << c.how;
        EXPECT_TRUE(registry.Claim(ParameterOf(second), &g_receiver, 82)) << c.how << ": the new record is still pending";
        EXPECT_EQ(1, secondDestroyed.load()) << c.how;
    }
}

TEST(PendingRecords, DroppingAReceiversRecordsLeavesTheOthersAndTheSentOnes)
{
    CPendingRecords& registry = CPendingRecords::Instance();
    std::atomic<int> mine(0), others(0), sentDestroyed(0);
    // Two posted records of this receiver, with codes 1 and 49, plus one record of the other
    // receiver: DropAll is expected to free only the first two.
    registry.AddPosted(std::unique_ptr<CPendingRecord>(new CountedRecord(&mine)), &g_receiver, 1);
    registry.AddPosted(std::unique_ptr<CPendingRecord>(new CountedRecord(&mine)), &g_receiver, 49);
    CountedRecord* theirs = new CountedRecord(&others);
    registry.AddPosted(std::unique_ptr<CPendingRecord>(theirs), &g_otherReceiver, 49);
    CountedRecord sent(&sentDestroyed);
    // A sent record of the same receiver, which DropAll must leave in place while its CSent lives.
    CPendingRecords::CSent pending(static_cast<CPendingRecord&>(sent), &g_receiver, 35);
    registry.DropAll(&g_receiver);
    EXPECT_EQ(2, mine.load());
    EXPECT_EQ(0, others.load());
    EXPECT_EQ(0, sentDestroyed.load());
    EXPECT_TRUE(registry.Claim(ParameterOf(&sent), &g_receiver, 35)) << "a sent record stays until its send returns";
    EXPECT_TRUE(registry.Claim(ParameterOf(theirs), &g_otherReceiver, 49));
    EXPECT_EQ(1, others.load());
}

// All four threads try to claim every one of the 2000 records; the total number of successes must
// equal the number of records, so each record is claimed by exactly one thread and freed once.
TEST(PendingRecords, ThreadsClaimEachRecordOnce)
{
    CPendingRecords& registry = CPendingRecords::Instance();
    constexpr int kRecords = 2000;
    std::atomic<int> destroyed(0);
    std::vector<CPendingRecord*> records;
    for (int i = 0; i < kRecords; ++i) {
        records.push_back(new CountedRecord(&destroyed));
        registry.AddPosted(std::unique_ptr<CPendingRecord>(records.back()), &g_receiver, 82);
    }
    // Each thread writes only its own counter, and the counters are summed only after every join,
    // so the threads share no counter.
    int claims[4] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (CPendingRecord* record : records)
                claims[t] += registry.Claim(ParameterOf(record), &g_receiver, 82) ? 1 : 0;
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(kRecords, claims[0] + claims[1] + claims[2] + claims[3]);
    EXPECT_EQ(kRecords, destroyed.load());
}

}  // namespace
