// The rule by which a window trusts the parameter of a registered message, and who frees a posted
// record: the registry is compiled into this program, so that its records can be counted.
#include <gtest/gtest.h>

#include <atomic>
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
    explicit CountedRecord(std::atomic<int>* destroyed) : m_destroyed(destroyed) {}
    ~CountedRecord() override { ++*m_destroyed; }
    std::atomic<int>* m_destroyed;
};

LPARAM ParameterOf(const void* record) { return reinterpret_cast<LPARAM>(record); }

// Two receivers: only their addresses matter.
int g_receiver;
int g_otherReceiver;

TEST(PendingRecords, ASentRecordIsClaimedOnceAndOnlyByItsReceiverAndCode)
{
    CPendingRecords& registry = CPendingRecords::Instance();
    std::atomic<int> destroyed(0);
    CountedRecord record(&destroyed);
    {
        CPendingRecords::CSent pending(static_cast<CPendingRecord&>(record), &g_receiver, 35);
        EXPECT_FALSE(registry.Claim(ParameterOf(&record), &g_otherReceiver, 35)) << "another receiver";
        EXPECT_FALSE(registry.Claim(ParameterOf(&record), &g_receiver, 36)) << "another code";
        CPendingRecords::CClaim claim = registry.Claim(ParameterOf(&record), &g_receiver, 35);
        EXPECT_EQ(static_cast<CPendingRecord*>(&record), claim.Get());
        EXPECT_FALSE(registry.Claim(ParameterOf(&record), &g_receiver, 35)) << "a second delivery of the same record";
        EXPECT_EQ(1u, registry.CountPending(&g_receiver)) << "the sender withdraws it, not the receiver";
    }
    EXPECT_EQ(0u, registry.CountPending(&g_receiver));
    EXPECT_FALSE(registry.Claim(ParameterOf(&record), &g_receiver, 35)) << "no longer pending";
    EXPECT_EQ(0, destroyed.load()) << "a sent record belongs to its sender";
}

TEST(PendingRecords, AnythingElseIsIgnored)
{
    CPendingRecords& registry = CPendingRecords::Instance();
    std::atomic<int> destroyed(0);
    CountedRecord stranger(&destroyed);
    for (LPARAM parameter : {LPARAM(0), LPARAM(1), LPARAM(0x1234), LPARAM(-1), ParameterOf(&stranger), ParameterOf(&registry)})
        EXPECT_FALSE(registry.Claim(parameter, &g_receiver, 35)) << parameter;
}

TEST(PendingRecords, APostedRecordIsFreedExactlyOnceWhoeverEndsIt)
{
    CPendingRecords& registry = CPendingRecords::Instance();
    struct Case
    {
        const char* how;
        void (*end)(CPendingRecords& registry, CPendingRecord* record);
    };
    const Case cases[] = {
        {"claimed by its receiver",
         [](CPendingRecords& r, CPendingRecord* record) { EXPECT_TRUE(r.Claim(ParameterOf(record), &g_receiver, 82)); }},
        {"withdrawn by its sender", [](CPendingRecords& r, CPendingRecord* record) { r.Withdraw(record); }},
        {"dropped with its window", [](CPendingRecords& r, CPendingRecord*) { r.DropAll(&g_receiver); }},
    };
    for (const Case& c : cases) {
        std::atomic<int> destroyed(0);
        CountedRecord* record = new CountedRecord(&destroyed);
        registry.AddPosted(std::unique_ptr<CPendingRecord>(record), &g_receiver, 82);
        EXPECT_EQ(0, destroyed.load()) << c.how;
        c.end(registry, record);
        EXPECT_EQ(1, destroyed.load()) << c.how;
        // Every other way out finds nothing left to free.
        EXPECT_FALSE(registry.Claim(ParameterOf(record), &g_receiver, 82)) << c.how;
        EXPECT_EQ(nullptr, registry.Withdraw(record)) << c.how;
        registry.DropAll(&g_receiver);
        EXPECT_EQ(1, destroyed.load()) << c.how;
    }
}

TEST(PendingRecords, DroppingAReceiversRecordsLeavesTheOthersAndTheSentOnes)
{
    CPendingRecords& registry = CPendingRecords::Instance();
    std::atomic<int> mine(0), others(0), sentDestroyed(0);
    registry.AddPosted(std::unique_ptr<CPendingRecord>(new CountedRecord(&mine)), &g_receiver, 1);
    registry.AddPosted(std::unique_ptr<CPendingRecord>(new CountedRecord(&mine)), &g_receiver, 49);
    CountedRecord* theirs = new CountedRecord(&others);
    registry.AddPosted(std::unique_ptr<CPendingRecord>(theirs), &g_otherReceiver, 49);
    CountedRecord sent(&sentDestroyed);
    CPendingRecords::CSent pending(static_cast<CPendingRecord&>(sent), &g_receiver, 35);
    registry.DropAll(&g_receiver);
    EXPECT_EQ(2, mine.load());
    EXPECT_EQ(0, others.load());
    EXPECT_EQ(0, sentDestroyed.load());
    EXPECT_TRUE(registry.Claim(ParameterOf(&sent), &g_receiver, 35)) << "a sent record stays until its send returns";
    EXPECT_TRUE(registry.Claim(ParameterOf(theirs), &g_otherReceiver, 49));
    EXPECT_EQ(1, others.load());
}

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
