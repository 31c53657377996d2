// The embedded combo box paints its field flat, in the window colour, with the drop-down button at
// its right end.
#include <Ostrel/GUI/EmbeddedCombo.h>

#include "PixelImage.h"
#include "WindowTest.h"

#include <gtest/gtest.h>

namespace {

using Ostrel::GUI::CEmbeddedCombo;

class EmbeddedCombo : public OstrelTest::WindowTest
{
};

TEST_F(EmbeddedCombo, AFieldWithoutSelectionIsEmptyWithTheButtonAtItsRightEnd)
{
    CEmbeddedCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 120, 200), Host(), 1));
    combo.AddString(_T("one"));
    combo.UpdateWindow();
    CRect client;
    combo.GetClientRect(&client);
    const OstrelTest::PixelImage image = OstrelTest::PixelImage::FromWindow(combo.GetSafeHwnd());
    const int middle = client.Height() / 2;
    // The field: the window colour from the left edge (no border) to the button.
    for (int x : {0, 2, 40, static_cast<int>(client.right - client.Height() - 1)})
        EXPECT_EQ(::GetSysColor(COLOR_WINDOW), image.GetPixel(x, middle)) << x;
    // The button's face, inside its edges and away from the arrow.
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), image.GetPixel(client.right - client.Height() + 4, 4));
}

TEST_F(EmbeddedCombo, TheSelectionIsDrawnAsText)
{
    CEmbeddedCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 120, 200), Host(), 1));
    combo.AddString(_T("MMMM"));
    combo.SetCurSel(0);
    combo.UpdateWindow();
    CRect client;
    combo.GetClientRect(&client);
    const OstrelTest::PixelImage image = OstrelTest::PixelImage::FromWindow(combo.GetSafeHwnd());
    int text = 0;
    for (int x = 0; x < client.right - client.Height(); ++x)
        for (int y = 0; y < client.bottom; ++y)
            text += image.GetPixel(x, y) == ::GetSysColor(COLOR_WINDOWTEXT) ? 1 : 0;
    EXPECT_GT(text, 10);
}

}  // namespace
