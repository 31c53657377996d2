// Invalidations gathered in a batch reach the window once the batch ends, as the union of what was
// gathered; without a batch at once; a nested batch hands over its own; a window gone meanwhile is
// passed over. The batch is compiled into this program, so that its thread's state is its own.
#include "WindowTest.h"

#include "Support/DeferredInvalidation.cpp"
#undef new

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

namespace Deferred = Ostrel::GUI::DeferredInvalidation;

class DeferredInvalidation : public OstrelTest::WindowTest
{
protected:
    void SetUp() override
    {
        OstrelTest::WindowTest::SetUp();
        ASSERT_TRUE(m_window.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), Host(), 3));
        m_window.UpdateWindow();
        ASSERT_TRUE(Valid());
    }
    void TearDown() override
    {
        if (m_window.GetSafeHwnd())
            m_window.DestroyWindow();
        OstrelTest::WindowTest::TearDown();
    }

    bool Valid() { return !::GetUpdateRect(m_window.GetSafeHwnd(), NULL, FALSE); }

    // Whether the window's update region is exactly the union of the rectangles.
    bool UpdateRegionIs(const std::vector<CRect>& rects)
    {
        CRgn expected, region, one;
        expected.CreateRectRgn(0, 0, 0, 0);
        region.CreateRectRgn(0, 0, 0, 0);
        for (const CRect& rect : rects) {
            one.DeleteObject();
            one.CreateRectRgnIndirect(&rect);
            expected.CombineRgn(&expected, &one, RGN_OR);
        }
        ::GetUpdateRgn(m_window.GetSafeHwnd(), region, FALSE);
        return region.EqualRgn(&expected) != FALSE;
    }

    CWnd m_window;
};

TEST_F(DeferredInvalidation, WithoutABatchTheWindowIsInvalidatedAtOnce)
{
    EXPECT_FALSE(Deferred::IsBatching());
    Deferred::Invalidate(m_window.GetSafeHwnd(), CRect(10, 10, 30, 20));
    EXPECT_TRUE(UpdateRegionIs({CRect(10, 10, 30, 20)}));
}

// Cells of two rows, one of them twice, a row holding a cell gathered before it, and a cell within a
// row gathered before it.
TEST_F(DeferredInvalidation, ABatchHandsOverTheUnionOfWhatItGatheredWhenItEnds)
{
    const std::vector<CRect> gathered = {CRect(0, 0, 40, 10),  CRect(80, 20, 120, 30), CRect(0, 0, 40, 10),
                                         CRect(0, 40, 40, 50), CRect(0, 40, 200, 50),  CRect(60, 40, 90, 50),
                                         CRect(150, 0, 190, 10)};
    {
        Deferred::CBatch batch;
        EXPECT_TRUE(Deferred::IsBatching());
        for (const CRect& rect : gathered)
            Deferred::Invalidate(m_window.GetSafeHwnd(), rect);
        EXPECT_TRUE(UpdateRegionIs({CRect(0, 0, 1, 1)}))
            << "only a pixel of the first rectangle reaches the window while the batch runs";
    }
    EXPECT_FALSE(Deferred::IsBatching());
    EXPECT_TRUE(UpdateRegionIs(gathered));
}

TEST_F(DeferredInvalidation, ANestedBatchHandsOverOnlyItsOwnWhenItEnds)
{
    {
        Deferred::CBatch outer;
        Deferred::Invalidate(m_window.GetSafeHwnd(), CRect(0, 0, 10, 10));
        {
            Deferred::CBatch inner;
            EXPECT_EQ(&inner, Deferred::CBatch::Current());
            Deferred::Invalidate(m_window.GetSafeHwnd(), CRect(50, 50, 60, 60));
        }
        EXPECT_EQ(&outer, Deferred::CBatch::Current());
        EXPECT_TRUE(UpdateRegionIs({CRect(0, 0, 1, 1), CRect(50, 50, 60, 60)}));
    }
    EXPECT_TRUE(UpdateRegionIs({CRect(0, 0, 10, 10), CRect(50, 50, 60, 60)}));
}

TEST_F(DeferredInvalidation, AWindowGoneBeforeTheBatchEndsIsPassedOver)
{
    CWnd other;
    ASSERT_TRUE(other.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 100, 200, 200), Host(), 4));
    {
        Deferred::CBatch batch;
        Deferred::Invalidate(other.GetSafeHwnd(), CRect(0, 0, 10, 10));
        Deferred::Invalidate(m_window.GetSafeHwnd(), CRect(5, 5, 15, 15));
        ASSERT_TRUE(other.DestroyWindow());
    }
    EXPECT_TRUE(UpdateRegionIs({CRect(5, 5, 15, 15)}));
}

// A batch that never ends keeps no more than a bounded number of rectangles: beyond that it hands
// them over early.
TEST_F(DeferredInvalidation, AFloodOfDistinctRectanglesIsHandedOverBeforeTheBatchEnds)
{
    Deferred::CBatch batch;
    for (int i = 0; i < 5000; ++i)
        Deferred::Invalidate(m_window.GetSafeHwnd(), CRect(i % 200, (i / 200) % 100, i % 200 + 1, (i / 200) % 100 + 1));
    EXPECT_FALSE(Valid());
}

}  // namespace
