// The map of grids as the other folders ask it (printing, editing, the clipboard formats): a grid is
// known from its construction to its destruction, and a known grid's printing reads that grid's rows.
#include "Grid/GridLookup.h"
#include "Print/GridPrinting.h"
#include "Rows/RowModel.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Grid.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;

TEST(GridLookup, AGridIsKnownFromItsConstructionToItsDestruction)
{
    auto grid = std::make_unique<CGrid>();
    const CGrid* address = grid.get();
    EXPECT_TRUE(IsKnownGrid(address));
    EXPECT_NE(nullptr, FindGridPrinting(address));

    grid.reset();
    EXPECT_FALSE(IsKnownGrid(address)) << "the address is only compared, never followed";
    EXPECT_EQ(nullptr, FindGridPrinting(address));

    const int notAGrid = 0;
    EXPECT_FALSE(IsKnownGrid(reinterpret_cast<const CGrid*>(&notAGrid)));
    EXPECT_FALSE(IsKnownGrid(nullptr));
    EXPECT_EQ(nullptr, FindGridPrinting(nullptr));
}

TEST(GridLookup, EachGridsPrintingReadsItsOwnRows)
{
    CDynamicObject object(false);
    CGrid three;
    CGrid five;
    for (int i = 0; i < 3; ++i)
        three.Add(&object, ScrollableRootHandle, LastPositionHandle);
    for (int i = 0; i < 5; ++i)
        five.Add(&object, FixedRootHandle, LastPositionHandle);

    CGridPrinting* threePrinting = FindGridPrinting(&three);
    CGridPrinting* fivePrinting = FindGridPrinting(&five);
    ASSERT_NE(nullptr, threePrinting);
    ASSERT_NE(nullptr, fivePrinting);
    EXPECT_NE(threePrinting, fivePrinting);
    EXPECT_EQ(3u, threePrinting->GetSource().GetRows().GetRowCount(ScrollableContext));
    EXPECT_EQ(0u, threePrinting->GetSource().GetRows().GetRowCount(FixedContext));
    EXPECT_EQ(5u, fivePrinting->GetSource().GetRows().GetRowCount(FixedContext));
    EXPECT_FALSE(threePrinting->GetSource().HasWindow());
}

}  // namespace
