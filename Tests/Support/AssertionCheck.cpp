#include "AssertionCheck.h"

#include <ostrel_afx_test.h>

#include <gtest/gtest.h>

namespace OstrelTest {

#ifdef _DEBUG

namespace {

// Assertions of the running test that it has declared (expected or taken).
long g_nForgiven = 0;
// The count when the running test started.
long g_nAtStart = 0;

long SinceStart()
{
    return OstrelAfx::GetAssertionFailureCount() - g_nAtStart;
}

class AssertionListener : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        g_nAtStart = OstrelAfx::GetAssertionFailureCount();
        g_nForgiven = 0;
    }

    // Runs before the result printer's OnTestEnd (end events go to listeners in reverse order), so
    // a failure added here is reported with the test.
    void OnTestEnd(const testing::TestInfo&) override
    {
        long nUnexpected = SinceStart() - g_nForgiven;
        EXPECT_EQ(0, nUnexpected) << "failed framework assertions during the test (reported on stderr above)";
    }
};

}  // namespace

ExpectAssertions::ExpectAssertions(long nCount)
    : m_nExpected(nCount), m_nStart(OstrelAfx::GetAssertionFailureCount())
{
}

ExpectAssertions::~ExpectAssertions()
{
    long nSeen = OstrelAfx::GetAssertionFailureCount() - m_nStart;
    EXPECT_EQ(m_nExpected, nSeen) << "failed framework assertions in this scope";
    g_nForgiven += nSeen;
}

long InDebugBuilds(long nCount)
{
    return nCount;
}

long TakeAssertionCount()
{
    long nTaken = SinceStart() - g_nForgiven;
    g_nForgiven += nTaken;
    return nTaken;
}

void InstallAssertionListener()
{
    testing::UnitTest::GetInstance()->listeners().Append(new AssertionListener);
}

#else

ExpectAssertions::ExpectAssertions(long nCount) : m_nExpected(nCount), m_nStart(0)
{
}

ExpectAssertions::~ExpectAssertions()
{
}

long InDebugBuilds(long)
{
    return 0;
}

long TakeAssertionCount()
{
    return 0;
}

void InstallAssertionListener()
{
}

#endif

}  // namespace OstrelTest
