// The live grids as the other folders ask them (printing, editing, the clipboard formats): a grid is
// live from its construction to its destruction, and a live grid's printing, reached through the grid
// itself, reads that grid's rows.
#include "Print/GridPrinting.h"
#include "Rows/RowModel.h"
#include "Support/LiveGrids.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Grid.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;

TEST(LiveGrids, AGridIsLiveFromItsConstructionToItsDestruction)
{
    auto grid = std::make_unique<CGrid>();
    const CGrid* address = grid.get();
    EXPECT_TRUE(IsLiveGrid(address));
    EXPECT_NE(nullptr, PrintingOf(address));

    grid.reset();
    EXPECT_FALSE(IsLiveGrid(address)) << "the address is only compared, never followed";
    EXPECT_EQ(nullptr, PrintingOf(address));

    const int notAGrid = 0;
    EXPECT_FALSE(IsLiveGrid(reinterpret_cast<const CGrid*>(&notAGrid)));
    EXPECT_FALSE(IsLiveGrid(nullptr));
    EXPECT_EQ(nullptr, PrintingOf(nullptr));
}

TEST(LiveGrids, EachGridsPrintingReadsItsOwnRows)
{
    CDynamicObject object(false);
    CGrid three;
    CGrid five;
    for (int i = 0; i < 3; ++i)
        three.Add(&object, ScrollableRootHandle, LastPositionHandle);
    for (int i = 0; i < 5; ++i)
        five.Add(&object, FixedRootHandle, LastPositionHandle);

    CGridPrinting* threePrinting = PrintingOf(&three);
    CGridPrinting* fivePrinting = PrintingOf(&five);
    ASSERT_NE(nullptr, threePrinting);
    ASSERT_NE(nullptr, fivePrinting);
    EXPECT_NE(threePrinting, fivePrinting);
    EXPECT_EQ(3u, threePrinting->GetView().Rows().GetRowCount(ScrollableContext));
    EXPECT_EQ(0u, threePrinting->GetView().Rows().GetRowCount(FixedContext));
    EXPECT_EQ(5u, fivePrinting->GetView().Rows().GetRowCount(FixedContext));
    EXPECT_FALSE(threePrinting->GetView().HasWindow());
}

}  // namespace
