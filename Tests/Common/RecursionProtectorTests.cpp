/*
 * Checks CRecursionProtector, which admits one Enter until the matching Leave, and its per-thread
 * variant CThreadRecursionProtector. It also checks CRecursionChecker, which enters in its
 * constructor and leaves in its destructor. Thrown turns a call into the message of the
 * CRecursionException it throws, so each step can be compared as text.
 */
#include "Signal.h"

#include <Ostrel/Common/RecursionProtector.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

using namespace Ostrel::Common;
using OstrelTest::Signal;

namespace {

typedef CRecursionProtector::CRecursionException CRecursionException;

// The message of the exception f throws, or "none".
template <typename F>
std::string Thrown(F f)
{
    // Only CRecursionException is caught; any other exception escapes and fails the test.
    try {
        f();
    } catch (const CRecursionException& e) {
        return e.what();
    }
    return "none";
}

const std::string kRecursion = "Recursion occurred";

}  // namespace

TEST(RecursionProtector, APlainGuardAdmitsOneEntryAtATime)
{
    CRecursionProtector guard;
    EXPECT_EQ("Leave() is called without Enter() calling in the recursion protector", Thrown([&] { guard.Leave(); }));
    guard.Enter();
    EXPECT_EQ(kRecursion, Thrown([&] { guard.Enter(); }));
    guard.Leave();   // the failed Enter changed nothing
    guard.Enter();
    guard.Leave();
}

TEST(RecursionProtector, AThreadGuardStopsOnlyTheThreadThatComesBack)
{
    CThreadRecursionProtector guard;
    const std::string leaveWithoutEnter = "Leave() function is called without enter in the recursion protector";
    // bEntered makes sure B is inside before A tries to re-enter, and bMayLeave keeps B inside
    // while A's own Leave calls are checked.
    Signal bEntered, aDone, bMayLeave;
    std::string bLeaveOfA;
    guard.Enter();   // thread A
    std::thread b([&] {
        guard.Enter();
        bEntered.Set();
        bMayLeave.Wait();
        guard.Leave();
    });
    ASSERT_TRUE(bEntered.Wait());
    // A is still inside, so its second Enter is refused even though B entered meanwhile; the
    // per-thread guard tracks each thread's entry separately.
    EXPECT_EQ(kRecursion, Thrown([&] { guard.Enter(); }));
    guard.Leave();
    // A is outside while B is still inside.
    EXPECT_EQ(leaveWithoutEnter, Thrown([&] { guard.Leave(); }));
    bMayLeave.Set();
    b.join();
    // B's exit does not change A's state: A is still outside, so its Leave is still refused.
    EXPECT_EQ(leaveWithoutEnter, Thrown([&] { guard.Leave(); }));
    guard.Enter();
    guard.Leave();
}

TEST(RecursionProtector, ACheckerLeavesWhatItEntered)
{
    for (int kind = 0; kind < 2; ++kind) {
        CRecursionProtector plain;
        CThreadRecursionProtector perThread;
        CRecursionProtector& guard = kind == 0 ? plain : static_cast<CRecursionProtector&>(perThread);
        {
            CRecursionChecker outer(guard);
            // Refused: the guard stays entered by the outer checker alone.
            EXPECT_EQ(kRecursion, Thrown([&] { CRecursionChecker inner(guard); }));
        }
        // Left by the outer checker: entering works again.
        EXPECT_EQ("none", Thrown([&] { CRecursionChecker again(guard); }));
        // A checker's destructor passes on what Leave throws.
        EXPECT_NE("none", Thrown([&] {
            CRecursionChecker checker(guard);
            guard.Leave();
        }));
    }
}

TEST(RecursionProtector, TheExceptionCopiesItsMessage)
{
    CRecursionException original("first");
    CRecursionException copy(original);
    CRecursionException assigned("other");
    assigned = original;
    EXPECT_STREQ("first", copy.what());
    EXPECT_STREQ("first", assigned.what());
    const CommonException& base = copy;
    EXPECT_STREQ("first", base.what());
}
