// A thread's pointer in a slot of the system's thread storage: a value written is read back on its
// thread, also when the system has no slot left to give and after the slot's destructor (a use from a
// static destructor that runs later), and a slot given back is never read or written again.
#include <gtest/gtest.h>

#include "Support/ThreadSlot.h"

#include <new>
#include <thread>
#include <vector>

namespace {

using Ostrel::GUI::CThreadSlot;

// One type per test: a slot without an index of its own keeps the values in its type's spare.
struct Watch
{
};
struct Steps
{
};

TEST(ThreadSlot, AUseAfterItsDestructorKeepsTheThreadsValueAndTouchesNoSlotItGaveBack)
{
    alignas(CThreadSlot<Watch>) unsigned char place[sizeof(CThreadSlot<Watch>)];
    CThreadSlot<Watch>* slot = new (place) CThreadSlot<Watch>;
    Watch mine, later, theirs;
    slot->Set(&mine);
    ASSERT_EQ(&mine, slot->Get());
    slot->~CThreadSlot<Watch>();

    // Another library takes a slot now: the system hands out the one just given back.
    const DWORD other = ::TlsAlloc();
    ASSERT_NE(TLS_OUT_OF_INDEXES, other);
    ASSERT_TRUE(::TlsSetValue(other, &theirs));
    EXPECT_EQ(&mine, slot->Get()) << "the value this thread wrote";
    slot->Set(&later);
    EXPECT_EQ(&later, slot->Get());
    EXPECT_EQ(&theirs, ::TlsGetValue(other)) << "the other library's slot";
    ::TlsFree(other);
}

TEST(ThreadSlot, WithNoSlotLeftInTheSystemEachThreadStillReadsWhatItWrote)
{
    std::vector<DWORD> taken;
    for (DWORD index = ::TlsAlloc(); index != TLS_OUT_OF_INDEXES; index = ::TlsAlloc()) {
        taken.push_back(index);
        ASSERT_LT(taken.size(), 100000u) << "the system never runs out of slots";
    }
    {
        CThreadSlot<Steps> slot;
        Steps mine, theirs;
        EXPECT_EQ(nullptr, slot.Get()) << "never written";
        slot.Set(&mine);
        const Steps* theirsFirst = &mine;
        const Steps* theirsThen = nullptr;
        std::thread([&] {
            theirsFirst = slot.Get();
            slot.Set(&theirs);
            theirsThen = slot.Get();
        }).join();
        EXPECT_EQ(&mine, slot.Get());
        EXPECT_EQ(nullptr, theirsFirst) << "another thread's value before it wrote one";
        EXPECT_EQ(&theirs, theirsThen) << "and after";
        slot.Set(nullptr);
        EXPECT_EQ(nullptr, slot.Get());
    }
    for (DWORD index : taken)
        ::TlsFree(index);
}

}  // namespace
