// The index of row heights beside a context's row list: it answers the rows' tops and the row at an
// offset as a walk over the shown rows' own heights would, after every kind of change of the list and
// of the heights, and it knows when all shown rows share one height.
#include "RowTestSupport.h"

#include "Rows/RowHeightIndex.h"

#include <Ostrel/Common/FieldId.h>

namespace RowsTesting {

using namespace Ostrel::GUI;

namespace {

class RowHeightIndexTest : public RowsTest
{
protected:
    CRowHeightIndex& Heights() { return CGridContext::Impl::Of(m_scrollable).GetRowHeights(); }

    // Every top and the row at every offset, against the heights of the shown rows added up in order;
    // and the row checker, which compares the index's counts and kept sums with the rows.
    void ExpectAgreesWithTheRows(const std::string& step)
    {
        SCOPED_TRACE(step);
        EXPECT_ROWS_CONSISTENT();
        const int count = m_scrollable.GetRowCount();
        ASSERT_EQ(count, Heights().GetRowCount());
        long long top = 0;
        for (int row = 0; row < count; ++row) {
            const int height = m_scrollable.GetItem(row)->GetHeight();
            ASSERT_EQ(top, Heights().GetRowTop(row)) << "row " << row;
            ASSERT_EQ(height, Heights().GetRowHeight(row)) << "row " << row;
            if (height > 0) {
                ASSERT_EQ(row, Heights().GetRowAt(top)) << "the top of row " << row;
                ASSERT_EQ(row, Heights().GetRowAt(top + height - 1)) << "the bottom of row " << row;
            }
            top += height;
        }
        EXPECT_EQ(top, Heights().GetRowTop(count));
        EXPECT_EQ(count, Heights().GetRowAt(top)) << "below the last row";
        EXPECT_EQ(std::string(), CheckRows(m_model)) << "after the sums were kept";
    }
};

}  // namespace

TEST_F(RowHeightIndexTest, RowsOfOneHeightAreCountedAsSuch)
{
    EXPECT_EQ(-1, Heights().GetUniformHeight()) << "no rows";
    for (const char* name : {"a", "b", "c"})
        Add(name);
    EXPECT_EQ(14, Heights().GetUniformHeight());
    EXPECT_EQ(28, Heights().GetRowTop(2));
    EXPECT_EQ(2, Heights().GetRowAt(41));
    EXPECT_EQ(3, Heights().GetRowAt(42));
    Row("b")->SetHeight(20);
    EXPECT_EQ(-1, Heights().GetUniformHeight());
    ExpectAgreesWithTheRows("one row higher");
    Row("b")->SetHeight(14);
    EXPECT_EQ(14, Heights().GetUniformHeight()) << "back to one height";
    CGridItem* hidden = Add("child", Row("a"));
    hidden->SetHeight(50);
    EXPECT_EQ(14, Heights().GetUniformHeight()) << "a hidden row's height does not count";
    CRowNode(*Row("a")).Expand(false);
    EXPECT_EQ(-1, Heights().GetUniformHeight()) << "until it is shown";
    ExpectAgreesWithTheRows("a high child shown");
}

TEST_F(RowHeightIndexTest, TopsFollowEveryChangeOfTheRowList)
{
    for (int i = 0; i < 40; ++i)
        Add("r" + std::to_string(i))->SetHeight(10 + i % 7);
    ExpectAgreesWithTheRows("forty rows of mixed heights");
    Add("first", ScrollableRootHandle, FirstPositionHandle)->SetHeight(33);
    ExpectAgreesWithTheRows("a row inserted at the top");
    CGridItem* parent = Row("r5");
    for (int i = 0; i < 6; ++i)
        Add("c" + std::to_string(i), parent)->SetHeight(3 + i);
    CRowNode(*parent).Expand(false);
    ExpectAgreesWithTheRows("a block of children shown");
    Row("r20")->SetHeight(70);
    ExpectAgreesWithTheRows("a shown row higher");
    CRowNode(*parent).Collapse(false);
    ExpectAgreesWithTheRows("the block hidden");
    ASSERT_TRUE(m_model.Delete(Row("r2")));
    ExpectAgreesWithTheRows("a row deleted");
    ASSERT_TRUE(m_model.MoveAfter(Row("r30"), nullptr, Row("r3")));
    ExpectAgreesWithTheRows("a row moved up");
    Row("r7")->SetHeight(0);
    ExpectAgreesWithTheRows("a row without height");
    m_scrollable.SetRowHeight(18, true);
    EXPECT_EQ(18, Heights().GetUniformHeight()) << "the context gave every row its new height";
    ExpectAgreesWithTheRows("one height again");
    m_model.DeleteAll(AllContexts);
    EXPECT_EQ(-1, Heights().GetUniformHeight());
    ExpectAgreesWithTheRows("no rows");
}

// A sorted context moves a row's block when its key changes and hands the bridges out again when it
// sorts anew; the tops move with the rows.
TEST_F(RowHeightIndexTest, TopsFollowSortedMovesAndResorts)
{
    CGridContext::Impl::Of(m_scrollable).SetSortLevel(0, CSortInfo(kKey, false));
    for (int i = 0; i < 30; ++i)
        AddKeyed("k" + std::to_string(i), i)->SetHeight(5 + i % 4 * 6);
    ExpectAgreesWithTheRows("sorted rows");
    SetKey("k3", kKey, CValue(100L));
    m_model.UpdateItem(Row("k3"), kKey);
    ExpectAgreesWithTheRows("a row moved to the end by its key");
    SetKey("k25", kKey, CValue(-5L));
    m_model.UpdateItem(Row("k25"), kKey);
    ExpectAgreesWithTheRows("a row moved to the top by its key");
    CGridContext::Impl::Of(m_scrollable).SetSortLevel(0, CSortInfo(kKey, true));
    CGridContext::Impl::Of(m_scrollable).Resort();
    ExpectAgreesWithTheRows("sorted the other way");
}

}  // namespace RowsTesting
