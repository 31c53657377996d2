// Sorting and filtering through a grid window: the header's levels reach the sorted contexts, the
// focus stays with its row, and the host's filter hides and shows rows again.
#include "InteractionTestSupport.h"

#include <Ostrel/GUI/GridFilter.h>

#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

using namespace Ostrel::GUI;
using GridTest::Names;

class GridSorting : public GridTest::Interaction
{
protected:
    Names Order(ContextType context)
    {
        Names names;
        for (int row = 0; row < static_cast<int>(grid.GetRowCount(context)); ++row)
            names.push_back(NameOf(grid.GetDataObject(row, context)));
        return names;
    }
};

class NameFilter : public IGridFilter
{
public:
    explicit NameFilter(std::function<bool(const std::string&)> hides) : m_hides(std::move(hides)) {}
    bool AutoDelete() const override { return false; }
    bool IsFiltered(CGrid&, CGridItem*, Ostrel::Common::CDataObject* object) override
    {
        return m_hides(GridTest::Interaction::NameOf(object));
    }

private:
    std::function<bool(const std::string&)> m_hides;
};

// Hides the rows with a negative number, and counts its questions about each row.
class CountingFilter : public IGridFilter
{
public:
    bool AutoDelete() const override { return false; }
    bool IsFiltered(CGrid&, CGridItem* item, Ostrel::Common::CDataObject* object) override
    {
        ++asked[item];
        return object->GetLong(GridTest::Interaction::kNumber) < 0;
    }

    std::map<const CGridItem*, int> asked;
};

// A data object that counts the reads of its number: one re-sort reads each row's key once.
class CountingObject : public Ostrel::Common::CDynamicObject
{
public:
    CountingObject() : CDynamicObject(false) {}
    Ostrel::Common::CValue GetValue(long fid) const override
    {
        if (fid == GridTest::Interaction::kNumber)
            ++reads;
        return Ostrel::Common::CDynamicObject::GetValue(fid);
    }

    mutable int reads = 0;
};

// How often each object's key was read since the last call.
std::vector<int> TakeReads(std::deque<CountingObject>& counted)
{
    std::vector<int> each;
    for (CountingObject& object : counted)
        each.push_back(std::exchange(object.reads, 0));
    return each;
}

// The header's sort notice, and plugging in a header with sort levels, re-sort the rows once.
TEST_F(GridSorting, AHeaderSortNoticeAndANewHeaderSortTheRowsOnce)
{
    std::deque<CountingObject> counted(3);
    for (size_t i = 0; i < counted.size(); ++i) {
        counted[i].SetLong(kNumber, static_cast<long>(i));
        grid.Add(&counted[i], i == 0 ? FixedRootHandle : ScrollableRootHandle, LastPositionHandle);
    }
    const auto reads = [&counted] { return TakeReads(counted); };
    reads();
    header->SetSort(0, CSortInfo(kNumber, true));
    EXPECT_EQ((std::vector<int>{1, 1, 1}), reads()) << "the sort notice";
    EXPECT_EQ(header, grid.SetHeader(nullptr));
    reads();
    EXPECT_EQ(nullptr, grid.SetHeader(header));
    EXPECT_EQ((std::vector<int>{1, 1, 1}), reads()) << "a header plugged in";
    EXPECT_EQ(2, static_cast<int>(grid.GetDataObject(0, ScrollableContext)->GetLong(kNumber))) << "descending";
    grid.DeleteAll(AllContexts);
}

// SetSort with an update re-sorts the rows once: through the header's notice when the level changes,
// by itself when the header already had that level.
TEST_F(GridSorting, SetSortWithAnUpdateSortsTheRowsOnce)
{
    std::deque<CountingObject> counted(3);
    for (size_t i = 0; i < counted.size(); ++i) {
        counted[i].SetLong(kNumber, static_cast<long>(i));
        grid.Add(&counted[i], ScrollableRootHandle, LastPositionHandle);
    }
    const auto reads = [&counted] { return TakeReads(counted); };
    reads();
    grid.SetSort(0, CSortInfo(kNumber, true), true);
    EXPECT_EQ((std::vector<int>{1, 1, 1}), reads()) << "a new level";
    EXPECT_EQ(2, static_cast<int>(grid.GetDataObject(0, ScrollableContext)->GetLong(kNumber))) << "descending";
    counted[0].SetLong(kNumber, 5);
    reads();
    grid.SetSort(0, CSortInfo(kNumber, true), true);
    EXPECT_EQ((std::vector<int>{1, 1, 1}), reads()) << "the level the header had";
    EXPECT_EQ(5, static_cast<int>(grid.GetDataObject(0, ScrollableContext)->GetLong(kNumber))) << "sorted again";
    grid.DeleteAll(AllContexts);
}

TEST_F(GridSorting, UpdateSortKeepsTheFocusOnItsRow)
{
    Add("c", ScrollableRootHandle, 3);
    Add("a", ScrollableRootHandle, 1);
    Add("b", ScrollableRootHandle, 2);
    grid.SetFocusedRow(0, ScrollableContext);
    grid.SetSort(0, CSortInfo(kNumber, false), true);
    EXPECT_EQ((Names{"a", "b", "c"}), Order(ScrollableContext));
    EXPECT_EQ("c", Focus());
    EXPECT_EQ(2, grid.GetFocusedRow());
    header->SetSort(0, CSortInfo(kNumber, true));
    EXPECT_EQ((Names{"c", "b", "a"}), Order(ScrollableContext)) << "a sort change of the header re-sorts";
    EXPECT_EQ(0, grid.GetFocusedRow());
}

// A row that an update moves repaints the rows between its old place and its new one, as one band a
// pixel into the rows around it (a selection frame reaches there), and nothing else.
TEST_F(GridSorting, AMovedRowRepaintsTheBandFromItsOldRowToItsNewOne)
{
    for (int number = 1; number <= 6; ++number)
        Add("r" + std::to_string(number), ScrollableRootHandle, number);
    grid.SetSort(0, CSortInfo(kNumber, false), true);
    grid.UpdateWindow();
    CRect bounds;
    ASSERT_FALSE(grid.GetUpdateRect(&bounds, FALSE));
    const CRect from = grid.GetLineVisibleRect(Row("r2"));
    const CRect to = grid.GetLineVisibleRect(Row("r4"));
    objects[1]->SetLong(kNumber, 5);   // r2 goes after r4, before r5 with the same key
    grid.UpdateItem(Row("r2"), kNumber);
    EXPECT_EQ((Names{"r1", "r3", "r4", "r2", "r5", "r6"}), Order(ScrollableContext));
    const CRect band(from.left, from.top - 1, from.right, to.bottom + 1);
    grid.GetUpdateRect(&bounds, FALSE);
    EXPECT_EQ(band, bounds);
    CRgn region, expected;
    region.CreateRectRgn(0, 0, 0, 0);
    expected.CreateRectRgn(band.left, band.top, band.right, band.bottom);
    grid.GetUpdateRgn(&region, FALSE);
    EXPECT_NE(FALSE, region.EqualRgn(&expected)) << "one band, no other rectangle";
}

TEST_F(GridSorting, OnlyTheSortedContextsTakeTheLevels)
{
    Add("f2", FixedRootHandle, 2);
    Add("f1", FixedRootHandle, 1);
    Add("s2", ScrollableRootHandle, 2);
    Add("s1", ScrollableRootHandle, 1);
    grid.SetSortedContext(ScrollableContext);
    grid.SetSort(0, CSortInfo(kNumber, false), true);
    EXPECT_EQ((Names{"f2", "f1"}), Order(FixedContext));
    EXPECT_EQ((Names{"s1", "s2"}), Order(ScrollableContext));
    Add("f0", FixedRootHandle, 0);
    EXPECT_EQ((Names{"f2", "f1", "f0"}), Order(FixedContext)) << "the fixed context has no levels";
}

TEST_F(GridSorting, ResetSortKeepsTheOrderAndSortsNothingLater)
{
    Add("b", ScrollableRootHandle, 2);
    Add("a", ScrollableRootHandle, 1);
    grid.SetSort(0, CSortInfo(kNumber, false), true);
    grid.ResetSort(false);
    EXPECT_EQ(0, grid.GetSortLevels());
    Add("0", ScrollableRootHandle, 0);
    EXPECT_EQ((Names{"a", "b", "0"}), Order(ScrollableContext));
}

TEST_F(GridSorting, TheFilterHidesRowsAndItsRemovalShowsThemAgain)
{
    CGridItem* parent = Add("parent");
    Add("child", parent);
    Add("x1");
    Add("keep");
    grid.Expand(parent, false);
    grid.SetFocusedRow(1, ScrollableContext);
    NameFilter filter([](const std::string& name) { return name != "parent" && name != "keep"; });
    EXPECT_EQ(nullptr, grid.SetFilter(&filter));
    EXPECT_EQ((Names{"parent", "keep"}), Order(ScrollableContext));
    EXPECT_EQ(-1, grid.GetFocusedRow()) << "a new filter clears the focus";
    Add("x2");
    EXPECT_EQ((Names{"parent", "keep"}), Order(ScrollableContext)) << "an added row is asked too";
    EXPECT_EQ(&filter, grid.SetFilter(nullptr));
    EXPECT_EQ((Names{"parent", "child", "x1", "keep", "x2"}), Order(ScrollableContext));
    EXPECT_EQ(nullptr, grid.GetFilter());
}

// An update asks the host's filter about its row once: that answer places the row and fills the
// state of every record the update sends about it. The filter here hides rows with a negative number.
TEST_F(GridSorting, AnUpdateAsksTheFilterOnceAndItsNoticesCarryThatAnswer)
{
    struct Case
    {
        const char* name;
        long before;
        long after;
        bool shownAfter;
        std::vector<UINT> codes;   // the records about the row, in order
    };
    const UINT updated = NotifyItemUpdated, filtered = NotifyFilterChanged, visibility = NotifyVisibilityChanged;
    const Case cases[] = {
        {"a row that stays shown", 1, 2, true, {updated}},
        {"a row the update hides", 1, -1, false, {visibility, filtered, updated}},
        {"a row the update shows again", -1, 1, true, {visibility, filtered, updated}},
        {"a row that stays hidden", -1, -2, false, {updated}},
    };
    CountingFilter filter;
    grid.SetFilter(&filter);
    CGridItem* row = nullptr;
    std::vector<std::pair<UINT, unsigned>> records;   // the code and state of each record about the row
    SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
        const NM_GRIDITEM& record = *reinterpret_cast<const NM_GRIDITEM*>(lParam);
        if (message == WM_NOTIFY && record.hdr.code <= NotifyItemUpdated && record.item == row)
            records.emplace_back(record.hdr.code, record.state);
        return false;
    });
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        row = Add(test.name, ScrollableRootHandle, test.before);
        records.clear();
        filter.asked.clear();
        static_cast<Ostrel::Common::CDynamicObject*>(row->GetDataObject())->SetLong(kNumber, test.after);
        grid.UpdateItem(row, kNumber);
        ASSERT_TRUE(OstrelTest::PumpUntil([&] { return !records.empty() && records.back().first == NotifyItemUpdated; }));
        EXPECT_EQ(1, filter.asked[row]) << "the filter was asked once about the row";
        EXPECT_EQ(test.shownAfter, grid.IsVisible(row));
        std::vector<UINT> codes;
        for (const auto& record : records)
            codes.push_back(record.first);
        EXPECT_EQ(test.codes, codes);
        for (const auto& [code, state] : records)
            EXPECT_EQ(test.shownAfter ? 0u : static_cast<unsigned>(ItemFiltered), state & ItemFiltered) << "record " << code;
    }
    grid.SetFilter(nullptr);
}

}  // namespace
