// The check box value editor in a real grid: one click toggles a bool cell once, a start by
// navigation writes nothing by itself.
#include "EditTestSupport.h"

#include "SyntheticInput.h"

#include <Ostrel/Common/Format.h>
#include <Ostrel/GUI/CheckBoxReflector.h>
#include <Ostrel/GUI/EditInPlaceFactory.h>

#include <gtest/gtest.h>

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

}  // namespace
