// The check box value editor in a real grid: one click toggles a bool cell once, a start by
// navigation writes nothing by itself, and the box and the text stand where the alignment says.
#include "EditTestSupport.h"

#include "PixelImage.h"
#include "SyntheticInput.h"

#include <Ostrel/Common/Format.h>
#include <Ostrel/GUI/CheckBoxReflector.h>
#include <Ostrel/GUI/EditInPlaceFactory.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace EditTest;
using namespace Ostrel::Common;

class CheckBoxReflector : public EditGridTest
{
protected:
    CGridItem* BoolCell(bool value)
    {
        CGrid& grid = MakeGrid({kFid});
        CEditSample& object = Object();
        object.SetBool(kFid, value);
        return AddRow(grid, object);
    }
    CGrid& Grid() { return *m_grids.back(); }
};

TEST_F(CheckBoxReflector, BoolCellsAreCheckBoxesOfTheDefaultList)
{
    IControlReflector* reflector = CEditInPlaceFactory::GetReflector(&CFormat::GetDefaultFormat(TypeBool));
    ASSERT_NE(nullptr, dynamic_cast<CCheckBoxReflector*>(reflector));
    EXPECT_TRUE(reflector->Match(&CFormat::GetDefaultFormat(TypeBool)));
    EXPECT_FALSE(reflector->Match(&CFormat::GetDefaultFormat(TypeLong)));
    EXPECT_FALSE(reflector->Match(nullptr));
}

TEST_F(CheckBoxReflector, OneClickTogglesTheValueOnce)
{
    CGridItem* row = BoolCell(true);
    Grid().UpdateWindow();
    const CRect cell = Grid().GetCellVisibleRect(row, kFid);
    ASSERT_FALSE(cell.IsRectEmpty());
    OstrelTest::Input::Click(Grid().GetSafeHwnd(), cell.CenterPoint());
    ASSERT_TRUE(OstrelTest::PumpUntil([&] { return Grid().GetValue(row, kFid) == CValue(false); }));
    OstrelTest::PumpPending();
    EXPECT_EQ(CValue(false), Grid().GetValue(row, kFid));
    EXPECT_EQ(nullptr, Grid().GetEditInPlaceControl());
    // The edit is over: the next click toggles again.
    OstrelTest::Input::Click(Grid().GetSafeHwnd(), cell.CenterPoint());
    ASSERT_TRUE(OstrelTest::PumpUntil([&] { return Grid().GetValue(row, kFid) == CValue(true); }));
}

TEST_F(CheckBoxReflector, AStartByNavigationTogglesNothingUntilTheEditIsStopped)
{
    CGridItem* row = BoolCell(true);
    ASSERT_TRUE(Grid().StartEditInPlace(row, kFid, IEditInPlace::StartOnNavigation));
    OstrelTest::PumpPending();
    EXPECT_EQ(CValue(true), Grid().GetValue(row, kFid));
    Grid().StopEditInPlace(IEditInPlace::StopOnEscape, false);
    EXPECT_EQ(CValue(true), Grid().GetValue(row, kFid));
}

// The dark pixels of a cell (the box's inner edge, its check mark and the text) span from the box to
// the end of the text.
TEST_F(CheckBoxReflector, TheBoxAndItsTextStandWhereTheAlignmentSays)
{
    struct Case
    {
        CCheckBoxReflector::Alignement alignment;
        const char* name;
    };
    const Case cases[] = {{CCheckBoxReflector::CheckBoxLeft, "left"},
                          {CCheckBoxReflector::CheckBoxRight, "right"},
                          {CCheckBoxReflector::CheckBoxCenter, "centre"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCheckBoxReflector reflector(c.alignment);
        CProtocolWith protocol(reflector);
        CGridItem* row = BoolCell(true);
        // The protocol's paint flags leave the cell's own text out.
        Grid().SetEditInPlace(&protocol);
        ::SetCursorPos(1000, 700);
        Grid().Invalidate();
        Grid().UpdateWindow();
        const CRect cell = Grid().GetCellVisibleRect(row, kFid);
        const OstrelTest::PixelImage image = OstrelTest::PixelImage::FromWindow(Grid().GetSafeHwnd());
        int first = cell.right, last = cell.left - 1;
        for (int x = cell.left; x < cell.right; ++x) {
            for (int y = cell.top; y < cell.bottom; ++y) {
                const COLORREF pixel = image.GetPixel(x, y);
                if (GetRValue(pixel) < 0x50 && GetGValue(pixel) < 0x50 && GetBValue(pixel) < 0x50) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        const int side = cell.Height();
        ASSERT_LT(first, last);
        switch (c.alignment) {
        case CCheckBoxReflector::CheckBoxLeft:
            EXPECT_LT(first, cell.CenterPoint().x);
            EXPECT_GT(last, first + side);   // the text right of the box
            break;
        case CCheckBoxReflector::CheckBoxRight:
            EXPECT_GT(last, cell.right - side - 2);
            EXPECT_LT(first, last - side);   // the text left of the box
            break;
        default:
            // The box alone, away from the left end.
            EXPECT_LT(last - first, side);
            EXPECT_GT(first, cell.left + side);
            break;
        }
        Grid().SetEditInPlace(nullptr);
        // The next case's grid takes the same place.
        Grid().DestroyWindow();
    }
}

}  // namespace
