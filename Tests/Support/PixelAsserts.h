#pragma once

// GoogleTest assertions over PixelImage that say which pixel was wrong and what it was:
//   EXPECT_TRUE(PixelIs(image, 3, 4, RGB(255, 0, 0)));
//   EXPECT_TRUE(PixelsAre(image, {{3, 4, RGB(255, 0, 0)}, {9, 4, RGB(0, 0, 255)}}));
//   EXPECT_TRUE(MatchesReference(image, IDR_SHAPES_WINDOW_PNG, "shapes-window", 8));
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
    return testing::PrintToString(rc);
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

// Whether the two images have one size and every pixel within nTolerance in each channel; a failure
// says how many pixels differ and where the first one is.
testing::AssertionResult ImagesMatch(const PixelImage& actual, const PixelImage& expected, int nTolerance = 0);

// Whether the image matches the reference picture stored in the program as the PNG resource nID (see
// TestResources.rc). On a mismatch the image is saved as <program>-<name>.png in the temporary folder, and the
// failure names the file: look at it, and when it is right, make it the new reference.
testing::AssertionResult MatchesReference(const PixelImage& actual, UINT nID, const char* pszName,
                                          int nTolerance = 0);

}  // namespace OstrelTest
