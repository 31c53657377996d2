#pragma once

// GoogleTest assertions over PixelImage that say which pixel was wrong and what it was:
//   EXPECT_TRUE(PixelIs(image, 3, 4, RGB(255, 0, 0)));
//   EXPECT_TRUE(PixelsAre(image, {{3, 4, RGB(255, 0, 0)}, {9, 4, RGB(0, 0, 255)}}));
#include "PixelImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>

namespace OstrelTest {

struct ExpectedPixel
{
    int x;
    int y;
    COLORREF clr;
};

inline std::string ColorText(COLORREF clr)
{
    char sz[16];
    _snprintf(sz, sizeof sz, "0x%06lX", static_cast<unsigned long>(clr));
    sz[sizeof sz - 1] = '\0';
    return sz;
}

inline std::string RectText(const RECT& rc)
{
    char sz[64];
    _snprintf(sz, sizeof sz, "(%ld, %ld, %ld, %ld)", static_cast<long>(rc.left), static_cast<long>(rc.top),
              static_cast<long>(rc.right), static_cast<long>(rc.bottom));
    sz[sizeof sz - 1] = '\0';
    return sz;
}

inline testing::AssertionResult PixelIs(const PixelImage& image, int x, int y, COLORREF clr, int nTolerance = 0)
{
    COLORREF clrActual = image.GetPixel(x, y);
    if (ColorsMatch(clrActual, clr, nTolerance))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << ColorText(clrActual)
                                       << ", expected " << ColorText(clr);
}

inline testing::AssertionResult PixelsAre(const PixelImage& image, std::initializer_list<ExpectedPixel> expected,
                                          int nTolerance = 0)
{
    testing::AssertionResult result = testing::AssertionSuccess();
    bool bFailed = false;
    for (const ExpectedPixel& pixel : expected) {
        testing::AssertionResult one = PixelIs(image, pixel.x, pixel.y, pixel.clr, nTolerance);
        if (!one) {
            if (!bFailed)
                result = testing::AssertionFailure();
            result << one.message() << "; ";
            bFailed = true;
        }
    }
    return result;
}

}  // namespace OstrelTest

// Lets GoogleTest print a CRect in failure messages.
inline void PrintTo(const CRect& rc, std::ostream* os)
{
    *os << OstrelTest::RectText(rc);
}
