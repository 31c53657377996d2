// A row handle outside any grid reads its data object through its own accessors (the row model's
// tests in Rows/ read rows through the model).
#include "Rows/RowNode.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::StlString;

TEST(GridRows, ARowReadsItsObjectAndIsEmptyWithoutOne)
{
    CGridContext context(nullptr, NoContext);
    CDynamicObject object(false);
    ASSERT_TRUE(object.SetLong(5, 42));
    const std::unique_ptr<CGridItem> made(CRowNode::Make(&context, &object));
    const std::unique_ptr<CGridItem> madeEmpty(CRowNode::Make(&context, nullptr));
    CGridItem& row = *made;
    CGridItem& empty = *madeEmpty;
    EXPECT_EQ(&object, row.GetDataObject());
    EXPECT_EQ(42L, static_cast<long>(row.GetValue(5)));
    EXPECT_EQ(StlString(_T("42")), row.GetFormattedStlString(5, nullptr));
    EXPECT_EQ(CString(_T("42")), row.GetFormattedMfcString(5, nullptr));
    EXPECT_EQ(Ostrel::Common::TypeEmpty, empty.GetValue(5).GetType());
    EXPECT_TRUE(empty.GetFormattedStlString(5, nullptr).empty());
    EXPECT_FALSE(row.IsSelected());
    EXPECT_FALSE(row.IsVisible());
    EXPECT_TRUE(row.GetChildren().empty());
}

}  // namespace
