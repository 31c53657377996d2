// CImageList: images cut from a strip, masks by colour and by bitmap, drawing and the wrapper maps.
#include <afxwin.h>
#include <afxcmn.h>

#include "PixelAsserts.h"

#include <gtest/gtest.h>

using OstrelTest::Canvas;
using OstrelTest::PixelImage;
using OstrelTest::PixelsAre;

namespace {

using OstrelTest::kWhite;
using OstrelTest::kRed;
using OstrelTest::kGreen;
using OstrelTest::kBlue;
// The key colour passed to Add; pixels of exactly this colour become transparent.
const COLORREF kMaskColour = RGB(255, 0, 255);

// A 32-bit strip of two 16 x 16 images: red with a mask-coloured 4 x 4 hole at (4, 4), and blue.
void MakeStrip(CBitmap& strip)
{
    BITMAPINFO info;
    ZeroMemory(&info, sizeof info);
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // Width 32 holds the two 16-pixel images side by side, and Add later cuts them apart. The
    // negative height makes the DIB top-down, so y = 0 is the top row.
    info.bmiHeader.biWidth = 32;
    info.bmiHeader.biHeight = -16;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    // A NULL handle makes Attach fail. ASSERT_TRUE then returns from MakeStrip only, not from the
    // calling test.
    ASSERT_TRUE(strip.Attach(::CreateDIBSection(NULL, &info, DIB_RGB_COLORS, &pBits, NULL, 0)));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    CBitmap* pOld = dc.SelectObject(&strip);
    dc.FillSolidRect(0, 0, 16, 16, kRed);
    // This makes the hole at (4, 4)-(8, 8) inside the red image.
    dc.FillSolidRect(4, 4, 4, 4, kMaskColour);
    dc.FillSolidRect(16, 0, 16, 16, kBlue);
    dc.SelectObject(pOld);
}

class ImageListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        MakeStrip(m_strip);
        // 16 x 16 images with 32-bit colour and a mask, starting empty and growing one image at a
        // time.
        ASSERT_TRUE(m_list.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1));
    }

    CBitmap m_strip;
    CImageList m_list;
};

TEST_F(ImageListTest, AddCutsTheStripAndMasksTheKeyColour)
{
    // Add returns the index of the first image it added; the 32-pixel strip yields images 0 and 1.
    EXPECT_EQ(m_list.Add(&m_strip, kMaskColour), 0);
    EXPECT_EQ(m_list.GetImageCount(), 2);
    IMAGEINFO info;
    ASSERT_TRUE(m_list.GetImageInfo(1, &info));
    EXPECT_EQ(CRect(info.rcImage).Size(), CSize(16, 16));
    // Only indices 0 and 1 exist, so index 2 fails.
    EXPECT_FALSE(m_list.GetImageInfo(2, &info));

    // Image 0 is drawn at (2, 2) and covers (2..17, 2..17), so its hole lands at (6..9, 6..9).
    // Image 1 is drawn at (20, 2).
    Canvas canvas(40, 20, kGreen);
    CDC* pDC = CDC::FromHandle(canvas.GetDC());
    EXPECT_TRUE(m_list.Draw(pDC, 0, CPoint(2, 2), ILD_TRANSPARENT));
    EXPECT_TRUE(m_list.Draw(pDC, 1, CPoint(20, 2), ILD_TRANSPARENT));
    PixelImage image = canvas.Read();
    // (6, 6) and (9, 9) are the hole's corners and (10, 10) is just past it. (18, 2) lies in the
    // gap between the two images.
    EXPECT_TRUE(PixelsAre(image, {{2, 2, kRed}, {17, 17, kRed}, {6, 6, kGreen}, {9, 9, kGreen}, {10, 10, kRed},
                                  {20, 2, kBlue}, {35, 17, kBlue}, {18, 2, kGreen}}));
    // 16 * 16 = 256 pixels minus the 4 * 4 = 16 transparent ones leaves 240 red.
    EXPECT_EQ(image.CountOf(kRed), 16 * 16 - 16);
    EXPECT_EQ(image.CountOf(kBlue), 16 * 16);
}

TEST_F(ImageListTest, AddWithAMaskBitmapHidesItsSetBits)
{
    // Monochrome mask: a set bit is transparent. Rows of 32 pixels are 4 bytes, word-aligned.
    BYTE maskBits[16 * 4] = {};
    // Each row takes 4 bytes. Byte 0 holds pixels 0 to 7 with the leftmost pixel in the highest
    // bit, so 0xFF sets all eight, in rows 0 to 7.
    for (int y = 0; y < 8; ++y)
        maskBits[y * 4] = 0xFF;  // the left 8 pixels of the top 8 rows of image 0
    CBitmap mask;
    ASSERT_TRUE(mask.CreateBitmap(32, 16, 1, 1, maskBits));
    EXPECT_EQ(m_list.Add(&m_strip, &mask), 0);

    Canvas canvas(20, 20, kWhite);
    EXPECT_TRUE(m_list.Draw(CDC::FromHandle(canvas.GetDC()), 0, CPoint(0, 0), ILD_TRANSPARENT));
    PixelImage image = canvas.Read();
    // (7, 7) is the last masked pixel; (8, 0) and (0, 8) lie just outside the masked block.
    EXPECT_TRUE(PixelsAre(image, {{0, 0, kWhite}, {7, 7, kWhite}, {8, 0, kRed}, {0, 8, kRed}, {15, 15, kRed}}));
}

// The painters' form: a part of the image at a point, with every colour left to the list.
TEST_F(ImageListTest, DrawIndirectDrawsTheRequestedPart)
{
    ASSERT_EQ(m_list.Add(&m_strip, kMaskColour), 0);
    Canvas canvas(20, 20, kGreen);
    // This draws a 5 x 4 part of image 1, taken from its (0, 0), at (3, 3). The blue bounds are
    // therefore right 3 + 5 = 8 and bottom 3 + 4 = 7.
    EXPECT_TRUE(m_list.DrawIndirect(CDC::FromHandle(canvas.GetDC()), 1, CPoint(3, 3), CSize(5, 4), CPoint(0, 0),
                                    ILD_TRANSPARENT, SRCCOPY, CLR_DEFAULT, CLR_DEFAULT, ILS_NORMAL, 0,
                                    CLR_DEFAULT));
    EXPECT_EQ(canvas.Read().BoundsOf(kBlue), CRect(3, 3, 8, 7));
}

TEST_F(ImageListTest, RemoveReplaceAndCopy)
{
    ASSERT_EQ(m_list.Add(&m_strip, kMaskColour), 0);
    // A NULL mask is accepted here, and replacing an image leaves the count unchanged.
    EXPECT_TRUE(m_list.Replace(0, &m_strip, NULL));
    EXPECT_EQ(m_list.GetImageCount(), 2);
    CImageList copy;
    // Create(&m_list) builds a second list from m_list's images, so later removals on m_list leave
    // it at 2.
    ASSERT_TRUE(copy.Create(&m_list));
    EXPECT_EQ(copy.GetImageCount(), 2);
    EXPECT_TRUE(m_list.Remove(0));
    EXPECT_EQ(m_list.GetImageCount(), 1);
    // Index -1 removes every remaining image.
    EXPECT_TRUE(m_list.Remove(-1));
    EXPECT_EQ(m_list.GetImageCount(), 0);
    EXPECT_EQ(copy.GetImageCount(), 2) << "the copy is independent";
}

TEST_F(ImageListTest, OwnedAndForeignListsInTheMap)
{
    // m_list is the permanent wrapper for its own handle, so both look-ups return it.
    HIMAGELIST hOwned = m_list.GetSafeHandle();
    EXPECT_EQ(CImageList::FromHandle(hOwned), &m_list);
    EXPECT_EQ(CImageList::FromHandlePermanent(hOwned), &m_list);

    // A list made straight through the API has no permanent wrapper. FromHandle makes a temporary
    // one, and FromHandlePermanent finds nothing.
    HIMAGELIST hForeign = ::ImageList_Create(8, 8, ILC_COLOR32, 0, 1);
    CImageList* pTemporary = CImageList::FromHandle(hForeign);
    ASSERT_NE(pTemporary, nullptr);
    EXPECT_NE(pTemporary, &m_list);
    EXPECT_EQ(static_cast<HIMAGELIST>(*pTemporary), hForeign);
    EXPECT_EQ(CImageList::FromHandlePermanent(hForeign), nullptr);
    // This frees the temporary wrapper only; the handle still answers the API call below and is
    // then destroyed by hand.
    CImageList::DeleteTempMap();
    EXPECT_EQ(::ImageList_GetImageCount(hForeign), 0) << "the list outlives its temporary wrapper";
    EXPECT_TRUE(::ImageList_Destroy(hForeign));

    // Detach drops the permanent map entry and leaves m_list without a handle. DeleteImageList
    // then has nothing to delete and returns FALSE.
    HIMAGELIST hDetached = m_list.Detach();
    EXPECT_EQ(CImageList::FromHandlePermanent(hDetached), nullptr);
    EXPECT_FALSE(m_list.DeleteImageList());
    EXPECT_TRUE(::ImageList_Destroy(hDetached));

    CImageList* volatile pNone = NULL;
    EXPECT_EQ(pNone->GetSafeHandle(), nullptr);
}

TEST_F(ImageListTest, ImageDragStartsMovesAndEnds)
{
    ASSERT_EQ(m_list.Add(&m_strip, kMaskColour), 0);
    // The drag image is built from image 0 with its hot spot at (0, 0); GetDragImage reports it as
    // a list of one image.
    ASSERT_TRUE(m_list.BeginDrag(0, CPoint(0, 0)));
    CPoint pt, ptHotSpot;
    CImageList* pDragImage = CImageList::GetDragImage(&pt, &ptHotSpot);
    ASSERT_NE(pDragImage, nullptr);
    EXPECT_EQ(pDragImage->GetImageCount(), 1);
    // DragEnter and DragLeave are given the same window, and EndDrag closes the drag begun by
    // BeginDrag. DeleteTempMap then clears the temporary wrappers made during the test.
    ASSERT_TRUE(CImageList::DragEnter(CWnd::GetDesktopWindow(), CPoint(5, 5)));
    EXPECT_TRUE(CImageList::DragMove(CPoint(10, 10)));
    EXPECT_TRUE(CImageList::DragShowNolock(FALSE));
    EXPECT_TRUE(CImageList::DragShowNolock(TRUE));
    EXPECT_TRUE(CImageList::DragLeave(CWnd::GetDesktopWindow()));
    CImageList::EndDrag();
    CImageList::DeleteTempMap();
}

}  // namespace
