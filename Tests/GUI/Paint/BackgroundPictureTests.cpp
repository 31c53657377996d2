// The picture behind the rows, drawn once at the client size: centred below the header strip,
// stretched over the area below it, or tiled from its top left corner.
#include "Paint/BackgroundPicture.h"

#include "PixelAsserts.h"

#include <gtest/gtest.h>

namespace {

using Ostrel::GUI::CBackgroundImage;
using Ostrel::GUI::DrawBackgroundPicture;
using OstrelTest::Canvas;
using OstrelTest::kBlue;
using OstrelTest::kRed;
using OstrelTest::kWhite;
using OstrelTest::PixelImage;
using OstrelTest::PixelsAre;

// A 4 x 3 red picture with a blue top left pixel, drawn into a 20 x 16 client with a 4 pixel header.
class BackgroundPicture : public testing::Test
{
protected:
    BackgroundPicture() : m_source(4, 3, kRed), m_target(20, 16, kWhite)
    {
        ::SetPixel(m_source.GetDC(), 0, 0, kBlue);
    }

    CRect Draw(CBackgroundImage::Mode mode)
    {
        return DrawBackgroundPicture(*CDC::FromHandle(m_target.GetDC()), *CDC::FromHandle(m_source.GetDC()),
                                     CSize(4, 3), mode, CSize(20, 16), 4);
    }

    Canvas m_source;
    Canvas m_target;
};

TEST_F(BackgroundPicture, CentredItKeepsItsSizeBelowTheHeader)
{
    EXPECT_EQ(CRect(8, 8, 12, 11), Draw(CBackgroundImage::BackgroundCenter));
    const PixelImage image = m_target.Read();
    EXPECT_TRUE(PixelsAre(image, {{8, 8, kBlue}, {11, 10, kRed}, {7, 8, kWhite}, {8, 11, kWhite}, {12, 10, kWhite}}));
}

TEST_F(BackgroundPicture, StretchedItCoversTheAreaBelowTheHeader)
{
    EXPECT_EQ(CRect(0, 0, 20, 16), Draw(CBackgroundImage::BackgroundStretch));
    const PixelImage image = m_target.Read();
    EXPECT_TRUE(PixelsAre(image, {{0, 4, kBlue}, {4, 7, kBlue}, {5, 4, kRed}, {19, 15, kRed}, {0, 3, kWhite}}));
}

TEST_F(BackgroundPicture, TiledItRepeatsFromTheTopLeftBelowTheHeader)
{
    EXPECT_EQ(CRect(0, 0, 20, 16), Draw(CBackgroundImage::BackgroundTile));
    const PixelImage image = m_target.Read();
    EXPECT_TRUE(PixelsAre(image, {{0, 4, kBlue}, {4, 4, kBlue}, {16, 13, kBlue}, {1, 4, kRed}, {19, 15, kRed},
                                  {0, 3, kWhite}}));
}

}  // namespace
