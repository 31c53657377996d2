// Painting where msimg32.dll is refused: translucent tints are left out, images take the plain path.
#include "TestResources.h"
#include "PixelAsserts.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/CellPaintFormat.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/MsImg32.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/PaintFilter.h>
#include <Ostrel/GUI/PaintHelper.h>

#include <afxcmn.h>

#include <gtest/gtest.h>

using namespace Ostrel::GUI;
using OstrelTest::Canvas;
using OstrelTest::PixelImage;

namespace {

using OstrelTest::kWhite;

// Paints straight onto a 60 by 40 canvas with a grid that has no header.
class PaintingWithoutMsImg32 : public testing::Test
{
protected:
    // The destructor detaches the DC so that CDC does not delete the canvas's DC.
    PaintingWithoutMsImg32() : m_canvas(60, 40, kWhite) { m_dc.Attach(m_canvas.GetDC()); }
    ~PaintingWithoutMsImg32() override { m_dc.Detach(); }

    CPaintContext Context(const CRect& mouseSelection = CRect()) const
    {
        return CPaintContext(m_grid, NULL, CRect(0, 0, 60, 40), const_cast<CDC&>(m_dc), CDropPosition(),
                             mouseSelection, NoContext, -1, NULL, false, NULL, CRect());
    }

    // The object is declared before m_grid, so it outlives the grid's row.
    Ostrel::Common::CDynamicObject m_object{false};
    CGrid m_grid;
    Canvas m_canvas;
    CDC m_dc;
};

}  // namespace

TEST_F(PaintingWithoutMsImg32, ATranslucentRubberBandDrawsOnlyItsEdges)
{
    CPaintHelper::DrawMouseTrackSelection(CRect(0, 0, 60, 40), CColorBlend(RGB(0, 0, 0), 128), RGB(0, 0, 255),
                                          Context(CRect(10, 10, 30, 30)));
    PixelImage image = m_canvas.Read();
    EXPECT_EQ(CRect(10, 10, 30, 30), image.BoundsOfAllBut(kWhite));
    // The outline of a 20 by 20 rectangle is 4 * 20 pixels, less the 4 corners counted twice,
    // which gives 76.
    EXPECT_EQ(4 * 20 - 4, image.CountOf(RGB(0, 0, 255)));
    // No pixel has the grey that blending black over white at 128 would give, so no fill was
    // drawn.
    EXPECT_EQ(0, image.CountOf(RGB(127, 127, 127), NULL, 1));
}

TEST_F(PaintingWithoutMsImg32, AStretchedImageIsDrawnAtItsOwnSize)
{
    CImageList images;
    ASSERT_TRUE(CMsImg32::Load32BitImage(images, IDB_STRIP_64X16, true, RGB(255, 0, 255)));
    CGridItem* item = m_grid.Add(&m_object, ScrollableRootHandle, LastPositionHandle);
    CPaintInfo info(0, kWhite, CRect(0, 0, 60, 40), CRect(0, 0, 60, 40), CRect(0, 0, 60, 40), NULL, 2, 2,
                    CHighlightSettings());
    CGridLine line(info, ScrollableContext, 0, item, false, false);
    CGridCell cell(info, line, NULL, &images, 2, true, NULL);
    // The image is asked to stretch into 40 by 40 but stays 16 by 16, centred at y (40 - 16) / 2 =
    // 12.
    CPaintHelper::DrawImage(cell, Context(), CRect(0, 0, 40, 40), kWhite, true);
    EXPECT_EQ(CRect(0, 12, 16, 28), m_canvas.Read().BoundsOf(RGB(0, 0, 255))) << "at the left, centred vertically";
}
