// Debug support: assertions report and go on, VERIFY always evaluates, DEBUG_NEW allocates.
#include "AssertionCheck.h"

#include <afx.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts each AssertValid call before passing on to CObject, so a test can see whether
// ASSERT_VALID reached the object; the counter is mutable because AssertValid is const.
class CChecked : public CObject
{
public:
    mutable int m_nChecks = 0;
    void AssertValid() const override
    {
        ++m_nChecks;
        CObject::AssertValid();
    }
};

TEST(Debug, AFailedAssertionIsCountedAndExecutionGoesOn)
{
    int nEvaluated = 0;
    bool bAfter = false;
    {
        OstrelTest::ExpectAssertions expected(1);
        // The increment is the evidence of evaluation: a debug build runs it, making 1, so 1 == 2
        // fails once; a release build drops the whole expression and nEvaluated stays 0.
        ASSERT(++nEvaluated == 2);
        bAfter = true;
    }
    EXPECT_TRUE(bAfter);
#ifdef _DEBUG
    EXPECT_EQ(1, nEvaluated);
#else
    EXPECT_EQ(0, nEvaluated) << "release builds do not evaluate ASSERT";
#endif
    ASSERT(nEvaluated >= 0);  // a passing assertion counts nothing
}

TEST(Debug, VerifyEvaluatesInEveryBuild)
{
    int nEvaluated = 0;
    // VERIFY keeps its expression in every build, so the increment happens in release as well, and
    // 1 == 1 passes.
    VERIFY(++nEvaluated == 1);
    EXPECT_EQ(1, nEvaluated);
}

TEST(Debug, TakeAssertionCountAnswersAndForgives)
{
    // Both assertions fail outside any ExpectAssertions scope, so a debug build leaves two on the
    // count; the second TakeAssertionCount then answers 0, which shows that taking the count
    // resets it.
    ASSERT(false);
    ASSERT(1 + 1 == 3);
#ifdef _DEBUG
    EXPECT_EQ(2, OstrelTest::TakeAssertionCount());
#else
    EXPECT_EQ(0, OstrelTest::TakeAssertionCount());
#endif
    EXPECT_EQ(0, OstrelTest::TakeAssertionCount());
}

TEST(Debug, AssertValidChecksTheObject)
{
    CChecked checked;
    ASSERT_VALID(&checked);
#ifdef _DEBUG
    EXPECT_EQ(1, checked.m_nChecks);
#endif
    OstrelTest::ExpectAssertions expected(1);
    ASSERT_VALID(static_cast<CObject*>(NULL));
}

TEST(Debug, DebugNewAllocatesObjectsAndArrays)
{
// new is redefined only around these three lines, covering a CObject class, an array and a class
// outside CObject, and is undefined again before any other code.
#define new DEBUG_NEW
    std::unique_ptr<CChecked> object(new CChecked);
    std::unique_ptr<int[]> array(new int[16]);
    std::unique_ptr<CString> plain(new CString(_T("x")));
#undef new
    EXPECT_EQ(0, object->m_nChecks);
    array[15] = 1;
    EXPECT_EQ(1, plain->GetLength());
}

}  // namespace
