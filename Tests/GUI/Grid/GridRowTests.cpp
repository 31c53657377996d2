// Row handles and row contexts as far as the painters read them.
#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <gtest/gtest.h>

namespace {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::CValue;
using Ostrel::Common::StlString;

TEST(GridRows, ANewContextHasAnExpandedRootAndNoRows)
{
    CGridContext context(nullptr, NoContext);
    EXPECT_EQ(nullptr, context.GetGrid());
    EXPECT_EQ(NoContext, context.GetContextType());
    ASSERT_NE(nullptr, context.GetRoot());
    EXPECT_TRUE(context.GetRoot()->IsExpanded());
    EXPECT_EQ(-1, context.GetRoot()->GetHierarchicalLevel());
    EXPECT_EQ(nullptr, context.GetRoot()->GetParent());
    EXPECT_EQ(nullptr, context.GetRoot()->GetLastVisibleDescendant()) << "a root is never shown";
    EXPECT_EQ(0, context.GetRowCount());
    EXPECT_EQ(nullptr, context.GetItem(0));
    EXPECT_EQ(nullptr, context.GetItem(-1));
}

TEST(GridRows, SortLevelsAreBuiltFromZeroWithoutGaps)
{
    CGridContext context(nullptr, NoContext);
    context.SetSortLevel(1, CSortInfo(1, false));
    EXPECT_FALSE(context.IsSorted());
    for (int level = 0; level < 6; ++level)
        context.SetSortLevel(level, CSortInfo(level, false));
    EXPECT_EQ(5u, context.GetSortLevels().size());
    context.SetSortLevel(2, CSortInfo(9, true));
    EXPECT_TRUE(context.GetSortLevels()[2] == CSortInfo(9, true));
    context.ClearSortLevels();
    EXPECT_FALSE(context.IsSorted());
}

TEST(GridRows, ARowReadsItsObjectAndIsEmptyWithoutOne)
{
    CGridContext context(nullptr, NoContext);
    CDynamicObject object(false);
    ASSERT_TRUE(object.SetLong(5, 42));
    CGridItem row(&context, &object);
    CGridItem empty(&context, nullptr);
    EXPECT_EQ(&object, row.GetDataObject());
    EXPECT_TRUE(row.GetValue(5) == 42L);
    EXPECT_EQ(StlString(_T("42")), row.GetFormattedStlString(5, nullptr));
    EXPECT_EQ(CString(_T("42")), row.GetFormattedMfcString(5, nullptr));
    EXPECT_EQ(Ostrel::Common::TypeEmpty, empty.GetValue(5).GetType());
    EXPECT_TRUE(empty.GetFormattedStlString(5, nullptr).empty());
    EXPECT_FALSE(row.IsSelected());
    EXPECT_FALSE(row.IsVisible());
    EXPECT_TRUE(row.GetChildren().empty());
}

}  // namespace
