#pragma once

namespace OstrelTest {

// Every test fails when the framework layer's failed-assertion count grew while it ran (debug
// builds), unless the test declared those assertions with one of the two helpers below. Release
// builds compile assertions away: there the helpers check nothing.

// Expects exactly nCount failed assertions between construction and destruction of the scope.
class ExpectAssertions
{
public:
    explicit ExpectAssertions(long nCount);
    ~ExpectAssertions();
    ExpectAssertions(const ExpectAssertions&) = delete;
    ExpectAssertions& operator=(const ExpectAssertions&) = delete;

private:
    long m_nExpected;
    long m_nStart;
};

// The assertions that a debug build of the library under test reports where it reports nCount: nCount
// in a debug build, none in a release one. Test code is shared between the two builds of a width, so
// it asks here rather than with the preprocessor.
long InDebugBuilds(long nCount);

// The failed assertions of the current test not yet taken or expected; they no longer fail the test.
long TakeAssertionCount();

// Installs the listener that applies the rule; called once by main.
void InstallAssertionListener();

}  // namespace OstrelTest
