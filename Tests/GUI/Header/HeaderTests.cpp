// CHeader without a grid: columns, visibility, fixed columns, moves, sort levels and notices.
#include "HeaderTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace HeaderTest;
using Ostrel::GUI::CSortInfo;

// Each test gets a fresh fixture; tests that need a different start, such as Moves and SortLevels,
// build their own CHeader inside the test.
class HeaderFixture : public testing::Test
{
protected:
    // Three visible columns 1, 2, 3 of widths 50, 60, 70; the recorder listens from here on.
    void SetUp() override
    {
        // The widths are 40 + 10 * fid, so column 1 is 50, column 2 is 60 and column 3 is 70.
        // Later widths are sums of these, such as 50 + 60 = 110.
        for (long fid = 1; fid <= 3; ++fid)
            header.Add(MakeColumn(fid, 40 + 10 * fid));
        // Because the subscription comes after the adds, the three ColumnAdded notices are not
        // recorded. Every test can then expect exact code sequences from an empty list.
        header.Subscribe(&recorder);
    }

    // Walks every column by its index, hidden ones included, so the result is the full order and
    // not only the visible one.
    std::vector<long> Order() const
    {
        std::vector<long> fids;
        for (int i = 0; i < header.GetColumnCount(); ++i)
            fids.push_back(header.GetColumnByIndex(i)->GetFid());
        return fids;
    }

    // Members are destroyed in reverse order of declaration, so declaring this before the header
    // is what keeps it alive longer.
    HeaderRecorder recorder;   // outlives the header, which tells it of its columns' removal
    CHeader header;
};

// A refused Add must notify nothing. A hidden column still blocks its field id.
TEST_F(HeaderFixture, AddRefusesNullReservedAndHeldFieldIds)
{
    // The columns Add refuses stay with the test, so they are held in unique_ptr and freed here.
    std::unique_ptr<CColumn> allFields(MakeColumn(-1, 10));
    std::unique_ptr<CColumn> noField(MakeColumn(-2, 10));
    std::unique_ptr<CColumn> twin(MakeColumn(2, 10));
    header.HideColumn(2);
    // Hiding column 2 sent a notice, so the list is cleared to check only what the Add calls send.
    recorder.codes.clear();
    EXPECT_FALSE(header.Add(nullptr));
    EXPECT_FALSE(header.Add(allFields.get()));
    EXPECT_FALSE(header.Add(noField.get()));
    EXPECT_FALSE(header.Add(twin.get())) << "a hidden column's field id is taken too";
    EXPECT_TRUE(recorder.codes.empty());

    CColumn* added = MakeColumn(9, 10);
    EXPECT_TRUE(header.Add(added));
    EXPECT_EQ(std::vector<int>{CHeader::ColumnAdded}, recorder.codes);
    EXPECT_EQ(added, recorder.columns.back());
    EXPECT_EQ(&header, recorder.headers.back());
    EXPECT_EQ(added, header.GetColumnByFid(9));
    // Index 3 among all columns, because the new column is appended after 1, 2 and 3.
    EXPECT_EQ(3, header.GetColumnIndex(9));
    // The visible order is 1, 3, 9, since hidden column 2 is skipped, so column 9 is at visible
    // index 2.
    EXPECT_EQ(2, header.GetVisibleColumnIndex(9));
    EXPECT_EQ(nullptr, header.GetVisibleColumnByFid(2));
    EXPECT_EQ(-1, header.GetVisibleColumnIndex(2));
    // With four columns, index 4 is past the end, and index -1 on the next line is before the
    // start; both give null.
    EXPECT_EQ(nullptr, header.GetColumnByIndex(4));
    EXPECT_EQ(nullptr, header.GetVisibleColumnByIndex(-1));
}

TEST_F(HeaderFixture, FixedColumnsFollowTheVisibleOrder)
{
    header.SetFixedColumnsCount(2);
    // The two fixed columns are 1 and 2, so 50 + 60 = 110; only column 3 (70) scrolls.
    EXPECT_EQ(110, header.GetFixedColumnWidth());
    EXPECT_EQ(70, header.GetScrollableColumnWidth());
    EXPECT_TRUE(header.IsFixed(1));
    EXPECT_TRUE(header.IsFixed(2));
    EXPECT_FALSE(header.IsFixed(3));
    EXPECT_EQ(std::vector<int>{CHeader::FixedColumnsChanged}, recorder.codes);
    // The fixed-count notice carries no column.
    EXPECT_EQ(nullptr, recorder.columns.back());

    header.SetFixedColumnsCount(2);
    EXPECT_EQ(1u, recorder.codes.size()) << "an unchanged count notifies nothing";

    // The fixed count applies to visible columns, so with 1 hidden the fixed ones are 2 and 3: 60
    // + 70 = 130.
    header.HideColumn(1);
    EXPECT_EQ(130, header.GetFixedColumnWidth());
    EXPECT_FALSE(header.IsFixed(1)) << "a hidden column is not fixed";
    EXPECT_TRUE(header.IsFixed(3));

    // The copy keeps the fixed count and all three columns, the hidden one too, but it gets column
    // objects of its own.
    CHeader copy(header);
    EXPECT_EQ(130, copy.GetFixedColumnWidth());
    EXPECT_EQ(3, copy.GetColumnCount());
    EXPECT_NE(header.GetColumnByFid(2), copy.GetColumnByFid(2)) << "the copy holds its own columns";

    // A count above the visible count makes every visible column fixed: still 130, with nothing
    // left to scroll.
    header.SetFixedColumnsCount(10);
    EXPECT_EQ(130, header.GetFixedColumnWidth());
    EXPECT_EQ(0, header.GetScrollableColumnWidth());
    // With a negative count, no width is fixed.
    header.SetFixedColumnsCount(-1);
    EXPECT_EQ(0, header.GetFixedColumnWidth());
}

// Hide and Show return true for any known field id, even when nothing changes. Only the first hide
// and the first show notify, and an unknown id gives false.
TEST_F(HeaderFixture, ShowAndHideNotifyOnceAndOnlyOnAChange)
{
    EXPECT_TRUE(header.HideColumn(2));
    EXPECT_TRUE(header.HideColumn(2));
    EXPECT_TRUE(header.ShowColumn(2));
    EXPECT_TRUE(header.ShowColumn(2));
    EXPECT_FALSE(header.ShowColumn(42));
    EXPECT_EQ((std::vector<int>{CHeader::ColumnVisibilityChanged, CHeader::ColumnVisibilityChanged}), recorder.codes);
    EXPECT_EQ(3, header.GetVisibleColumnCount());
}

TEST_F(HeaderFixture, ColumnChangesReachTheListenersAfterTheLayout)
{
    int fixedWidthSeen = 0;
    // Records the fixed width the header reports at the moment it delivers the width notice.
    recorder.onNotice = [&](CHeader* h, CColumn*, int code) {
        if (code == CHeader::ColumnWidthChanged)
            fixedWidthSeen = h->GetFixedColumnWidth();
    };
    // With one fixed column, column 1's width is the whole fixed width, so a value of 25 seen in
    // the notice shows the layout was already updated.
    header.SetFixedColumnsCount(1);
    header.GetColumnByFid(1)->SetWidth(25);
    EXPECT_EQ(25, fixedWidthSeen);
    // A rename and an edit flag both arrive as ColumnPropertyChanged for column 3.
    header.GetColumnByFid(3)->SetName(_T("Renamed"));
    header.GetColumnByFid(3)->SetEditable(true);
    EXPECT_EQ((std::vector<int>{CHeader::FixedColumnsChanged, CHeader::ColumnWidthChanged, CHeader::ColumnPropertyChanged,
                                CHeader::ColumnPropertyChanged}),
              recorder.codes);
    EXPECT_EQ(header.GetColumnByFid(3), recorder.columns.back());
}

TEST_F(HeaderFixture, Moves)
{
    struct Case
    {
        const char* what;
        std::function<bool(CHeader&)> move;
        bool result;
        std::vector<long> order;
    };
    // MoveBefore(a, b) and MoveAfter(a, b) place a beside b. Moving a column onto itself fails,
    // but moving it to where it already stands succeeds. MoveToPosition accepts indexes up to the
    // count, where 3 puts column 1 last; 4 is refused. MoveToVisiblePosition(1, 2) gives 2, 1, 3.
    const Case cases[] = {
        {"onto itself", [](CHeader& h) { return h.MoveBefore(1, 1); }, false, {1, 2, 3}},
        {"before", [](CHeader& h) { return h.MoveBefore(3, 1); }, true, {3, 1, 2}},
        {"after", [](CHeader& h) { return h.MoveAfter(1, 3); }, true, {2, 3, 1}},
        {"to its own place", [](CHeader& h) { return h.MoveAfter(1, 2) && h.MoveBefore(1, 3); }, true, {2, 1, 3}},
        {"absent target", [](CHeader& h) { return h.MoveBefore(1, 42); }, false, {1, 2, 3}},
        {"to the count", [](CHeader& h) { return h.MoveToPosition(1, 3); }, true, {2, 3, 1}},
        {"to an index", [](CHeader& h) { return h.MoveToPosition(3, 0); }, true, {3, 1, 2}},
        {"beyond the count", [](CHeader& h) { return h.MoveToPosition(1, 4); }, false, {1, 2, 3}},
        {"to a visible index", [](CHeader& h) { return h.MoveToVisiblePosition(1, 2); }, true, {2, 1, 3}},
        {"to the visible count", [](CHeader& h) { return h.MoveToVisiblePosition(1, 3); }, true, {2, 3, 1}},
    };
    for (const Case& test : cases) {
        HeaderRecorder moves;
        // Each case gets a fresh header in the order 1, 2, 3, so moves never build on an earlier
        // case; the widths play no part.
        CHeader fresh;
        for (long fid = 1; fid <= 3; ++fid)
            fresh.Add(MakeColumn(fid, 10));
        fresh.Subscribe(&moves);
        EXPECT_EQ(test.result, test.move(fresh)) << test.what;
        std::vector<long> order;
        for (int i = 0; i < fresh.GetColumnCount(); ++i)
            order.push_back(fresh.GetColumnByIndex(i)->GetFid());
        EXPECT_EQ(test.order, order) << test.what;
        // A successful move must end with ColumnMoved; a failed one must not leave that as its
        // last notice.
        EXPECT_EQ(test.result, !moves.codes.empty() && moves.codes.back() == CHeader::ColumnMoved) << test.what;
    }
}

TEST_F(HeaderFixture, MovePermissionsApplyToVisibleColumnsOnly)
{
    header.SetFixedColumnsCount(1);
    header.AllowFixedColumnMove(false);
    // Column 1 is fixed and fixed moves are off, so it may not leave its place.
    EXPECT_FALSE(header.MoveAfter(1, 3)) << "a fixed column stays, also towards a scrollable target";
    EXPECT_FALSE(header.MoveBefore(3, 1)) << "nor may another column take its place";
    // Columns 2 and 3 are both scrollable, so this move is allowed and leaves the order 1, 3, 2.
    EXPECT_TRUE(header.MoveAfter(2, 3));

    header.AllowScrollableColumnMove(false);
    header.HideColumn(3);   // now 1 fixed, 2 scrollable, 3 hidden
    // Hidden column 3 aimed at visible scrollable column 2 is refused while scrollable moves are
    // off.
    EXPECT_FALSE(header.MoveBefore(3, 2)) << "a hidden column still needs the visible target's permission";
    header.AllowScrollableColumnMove(true);
    // With permission, 3 is already before 2 in 1, 3, 2, so this is a move to its own place and
    // returns true.
    EXPECT_TRUE(header.MoveBefore(3, 2));
    header.AllowScrollableColumnMove(false);
    header.HideColumn(2);
    // With 2 and 3 both hidden, the move succeeds although scrollable moves are off, giving 1, 2,
    // 3.
    EXPECT_TRUE(header.MoveAfter(3, 2)) << "between hidden columns no permission is asked";
    EXPECT_EQ((std::vector<long>{1, 2, 3}), Order());
}

TEST_F(HeaderFixture, RemovalKeepsTheSettingsAndClearsTheHierarchicalColumn)
{
    header.SetFixedColumnsCount(1);
    header.SetSort(0, CSortInfo(2, false));
    EXPECT_TRUE(header.SetHierarchicalColumn(2));
    EXPECT_EQ(header.GetColumnByFid(2), header.GetHierarchicalColumn());
    header.HideColumn(2);
    // The getter falls back to the first visible column while the chosen one is hidden, and
    // returns the chosen one again once it is shown.
    EXPECT_EQ(header.GetColumnByFid(1), header.GetHierarchicalColumn()) << "a hidden one gives way to the first visible";
    header.ShowColumn(2);
    EXPECT_EQ(header.GetColumnByFid(2), header.GetHierarchicalColumn());

    recorder.codes.clear();
    EXPECT_FALSE(header.Remove(-2));
    EXPECT_FALSE(header.Remove(42));
    EXPECT_TRUE(header.Remove(2));
    EXPECT_EQ(std::vector<int>{CHeader::ColumnRemoved}, recorder.codes);
    // After column 2 is removed, the hierarchical column falls back to the first visible one.
    EXPECT_EQ(header.GetColumnByFid(1), header.GetHierarchicalColumn());
    EXPECT_FALSE(header.SetHierarchicalColumn(42));

    // RemoveAll sends one ColumnRemoved for each of the two remaining columns, making three with
    // the earlier removal. The fixed count and the sort level survive, though the sort level names
    // removed column 2.
    header.RemoveAll();
    EXPECT_EQ(0, header.GetColumnCount());
    EXPECT_EQ(nullptr, header.GetHierarchicalColumn());
    EXPECT_EQ(1, header.GetFixedColumnsCount());
    EXPECT_EQ(1, header.GetSortLevels());
    EXPECT_EQ((std::vector<int>{CHeader::ColumnRemoved, CHeader::ColumnRemoved, CHeader::ColumnRemoved}), recorder.codes);
}

TEST_F(HeaderFixture, AColumnDeletedElsewhereLeavesTheHeader)
{
    CColumn* column = header.GetColumnByFid(2);
    header.SetHierarchicalColumn(2);
    // Deleting the column object directly makes the header drop it and notify, passing the deleted
    // pointer.
    delete column;
    EXPECT_EQ(std::vector<int>{CHeader::ColumnRemoved}, recorder.codes);
    EXPECT_EQ(column, recorder.columns.back());
    EXPECT_EQ(nullptr, header.GetColumnByFid(2));
    EXPECT_EQ(2, header.GetColumnCount());
    // No fixed count was set, so the remaining columns 1 and 3 all scroll: 50 + 70.
    EXPECT_EQ(50 + 70, header.GetScrollableColumnWidth());
    // The hierarchical column, removed by the delete, falls back to column 1.
    EXPECT_EQ(header.GetColumnByFid(1), header.GetHierarchicalColumn());
}

TEST_F(HeaderFixture, FontAndImageListAlwaysNotify)
{
    CFont* font = reinterpret_cast<CFont*>(&recorder);   // never dereferenced
    // SetFont returns the previous font: null at first, then the same pointer. Both calls notify
    // even though the font is unchanged.
    EXPECT_EQ(nullptr, header.SetFont(font));
    EXPECT_EQ(font, header.SetFont(font));
    EXPECT_EQ(nullptr, header.SetImageList(nullptr));
    // Height 20 is the default (see the last test), so only the change to 24 notifies.
    header.SetHeaderHeight(20);
    header.SetHeaderHeight(24);
    EXPECT_EQ((std::vector<int>{CHeader::FontChanged, CHeader::FontChanged, CHeader::ImageListChanged,
                                CHeader::HeaderHeightChanged}),
              recorder.codes);
    EXPECT_EQ(24, header.GetHeaderHeight());
}

TEST_F(HeaderFixture, SortLevels)
{
    struct Case
    {
        const char* what;
        std::function<void(CHeader&)> act;
        // The expected sort level count, and the expected number of notices, all of them
        // SortChanged.
        int levels;
        int notices;
    };
    // Level 2 with only level 0 set is refused, and so is a sixth level or a negative one. Setting
    // an equal level again does not notify. Turning multi-sort off with two levels clears both in
    // one notice; with one level it changes nothing. Turning sort off clears the levels and
    // refuses new ones. A second ResetSort does not notify.
    const Case cases[] = {
        {"primary", [](CHeader& h) { h.SetSort(0, CSortInfo(1, false)); }, 1, 1},
        {"gap", [](CHeader& h) { h.SetSort(0, CSortInfo(1, false)); h.SetSort(2, CSortInfo(2, false)); }, 1, 1},
        {"same level again", [](CHeader& h) { h.SetSort(0, CSortInfo(1, false)); h.SetSort(0, CSortInfo(1, false)); }, 1, 1},
        {"reversed", [](CHeader& h) { h.SetSort(0, CSortInfo(1, false)); h.SetSort(0, CSortInfo(1, true)); }, 1, 2},
        {"five at most", [](CHeader& h) { for (int l = 0; l < 6; ++l) h.SetSort(l, CSortInfo(l, false)); }, 5, 5},
        {"multi-sort off", [](CHeader& h) { h.AllowMultiSort(false); h.SetSort(0, CSortInfo(1, false)); h.SetSort(1, CSortInfo(2, false)); }, 1, 1},
        {"multi-sort off clears two", [](CHeader& h) { h.SetSort(0, CSortInfo(1, false)); h.SetSort(1, CSortInfo(2, false)); h.AllowMultiSort(false); }, 0, 3},
        {"multi-sort off keeps one", [](CHeader& h) { h.SetSort(0, CSortInfo(1, false)); h.AllowMultiSort(false); }, 1, 1},
        {"sort off", [](CHeader& h) { h.SetSort(0, CSortInfo(1, false)); h.AllowSort(false); h.SetSort(0, CSortInfo(1, false)); }, 0, 2},
        {"sort off without levels", [](CHeader& h) { h.AllowSort(false); }, 0, 0},
        {"reset", [](CHeader& h) { h.SetSort(0, CSortInfo(1, false)); h.ResetSort(); h.ResetSort(); }, 0, 2},
        {"negative level", [](CHeader& h) { h.SetSort(-1, CSortInfo(1, false)); }, 0, 0},
    };
    for (const Case& test : cases) {
        HeaderRecorder sorts;
        // The fresh header has no columns, yet SetSort accepts field ids without them.
        CHeader fresh;
        fresh.Subscribe(&sorts);
        test.act(fresh);
        EXPECT_EQ(test.levels, fresh.GetSortLevels()) << test.what;
        EXPECT_EQ(std::vector<int>(static_cast<size_t>(test.notices), CHeader::SortChanged), sorts.codes) << test.what;
    }
    header.SetSort(0, CSortInfo(3, true));
    EXPECT_TRUE(header.GetSort(0) == CSortInfo(3, true));
    // A level past the set ones, or a negative one, reads back as CSortInfo(-2, false).
    EXPECT_TRUE(header.GetSort(1) == CSortInfo(-2, false));
    EXPECT_TRUE(header.GetSort(-1) == CSortInfo(-2, false));
}

TEST_F(HeaderFixture, ListenersRunWithNoHeaderLockHeldAndMayLeaveDuringDelivery)
{
    bool unblocked = false;
    recorder.onNotice = [&](CHeader* h, CColumn*, int) {
        // The other thread's SetWidth raises a second notice that this listener must not hear.
        h->Unsubscribe(&recorder);   // first, so that the change below does not come back here
        // The test expects true, which requires the other thread's calls on the header to finish
        // while this notice is still being delivered.
        unblocked = RunsOnAnotherThread([h] { h->SetNavigationColumn(1); h->GetColumnByFid(1)->SetWidth(11); });
    };
    HeaderRecorder second;
    header.Subscribe(&second);
    header.GetColumnByFid(2)->SetWidth(61);
    EXPECT_TRUE(unblocked);
    EXPECT_EQ(1, header.GetNavigationColumn());
    EXPECT_EQ(std::vector<int>{CHeader::ColumnWidthChanged}, recorder.codes) << "unsubscribed during its own notice";
    EXPECT_EQ((std::vector<int>{CHeader::ColumnWidthChanged, CHeader::ColumnWidthChanged}), second.codes)
        << "the second listener hears both the change and the one made from the other thread";
    // The second recorder is local to this test, so it leaves before the fixture's header can
    // notify it after it is gone.
    header.Unsubscribe(&second);
}

// The flag follows the constructor argument; the copy takes its flag from the second argument, not
// from the header it copies.
TEST(Header, TheAutoDeleteFlagComesFromTheConstructor)
{
    CHeader owned;
    CHeader kept(false);
    CHeader copy(kept, true);
    EXPECT_TRUE(owned.AutoDelete());
    EXPECT_FALSE(kept.AutoDelete());
    EXPECT_TRUE(copy.AutoDelete());
    // MFC dynamic creation uses the default constructor, so the object auto-deletes and has a
    // header height of 20.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CHeader)->CreateObject());
    ASSERT_NE(nullptr, dynamic_cast<CHeader*>(made.get()));
    EXPECT_TRUE(dynamic_cast<CHeader*>(made.get())->AutoDelete());
    EXPECT_EQ(20, dynamic_cast<CHeader*>(made.get())->GetHeaderHeight());
}

}  // namespace
