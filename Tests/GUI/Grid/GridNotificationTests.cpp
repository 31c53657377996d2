// The WM_NOTIFY records a grid sends to its owner, else its parent: their fields, the switch that
// silences them and the window they go to.
#include "GUI/Header/HeaderTestSupport.h"
#include "GridTestSupport.h"
#include "Notices/GridNotifier.h"
#include "Print/GridPrinting.h"
#include "Rows/RowModel.h"
#include "Poisoned.h"
#include "Watchdog.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridFilter.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridNotification.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Ostrel::GUI;
using HeaderTest::MakeColumn;
using Ostrel::Common::CDynamicObject;

// Every grid record a window receives, kept whole.
struct Received
{
    // Take copies in each record whose code is no greater than NotifyItemUpdated, the range it
    // reads as item records; the tree tests take the order of the told rows from here.
    std::vector<NM_GRIDITEM> items;
    std::vector<NM_GRIDITEM> added;   // the items of NotifyItemAdded
    std::vector<NM_GRIDCOLUMN> columns;
    std::vector<NM_GRIDSORT> sorts;
    std::vector<UINT> codes;

    // Returns false for anything but WM_NOTIFY. Otherwise it logs the code and copies the record
    // under its code's type. The first test is separate from the chain that follows, so one record
    // can land both in items and in one of the typed lists.
    bool Take(UINT message, LPARAM lParam)
    {
        if (message != WM_NOTIFY)
            return false;
        // A WM_NOTIFY lParam points at an NMHDR that begins each grid record, so the code is read
        // first to choose which struct to copy.
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        codes.push_back(header->code);
        if (header->code <= NotifyItemUpdated)
            items.push_back(*reinterpret_cast<const NM_GRIDITEM*>(lParam));
        if (header->code == NotifyItemAdded)
            added.push_back(*reinterpret_cast<const NM_GRIDITEM*>(lParam));
        else if (header->code >= NotifyColumnAdded && header->code <= NotifyColumnChanged)
            columns.push_back(*reinterpret_cast<const NM_GRIDCOLUMN*>(lParam));
        else if (header->code == NotifySortChanged)
            sorts.push_back(*reinterpret_cast<const NM_GRIDSORT*>(lParam));
        return true;
    }
};

// Each test gets a grid with id 7, a child of the test's host window, whose WM_NOTIFY records all
// pass through Take into m_host.
class GridNotifications : public OstrelTest::WindowTest
{
protected:
    void SetUp() override
    {
        OstrelTest::WindowTest::SetUp();
        // The handler is set before Create, so anything the grid sends while it is created is
        // already recorded.
        SetHostHandler([this](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            m_host.Take(message, lParam);
            return false;
        });
        ASSERT_TRUE(m_grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), Host(), 7));
    }

    CGrid m_grid;
    Received m_host;
    // One object may back several rows: the first test adds both its rows for it.
    CDynamicObject m_object{false};
    // A deque keeps the address of every earlier element when emplace_back grows it, so the
    // pointers handed to Add stay valid for the life of the grid.
    std::deque<CDynamicObject> m_objects;   // one per row, for the tests with many rows
};

// A new row starts collapsed. Its child is therefore attached but not shown, while the root-level
// row is both visible and attached.
TEST_F(GridNotifications, AnAddedRowIsReportedWithItsPlaceAndState)
{
    CGridItem* row = m_grid.Add(&m_object, ScrollableRootHandle, LastPositionHandle);
    CGridItem* hidden = m_grid.Add(&m_object, row, LastPositionHandle);
    // The visibility notice comes before the first NotifyItemAdded, and the hidden child sends no
    // visibility notice of its own.
    EXPECT_EQ((std::vector<UINT>{NotifyVisibilityChanged, NotifyItemAdded, NotifyItemAdded}), m_host.codes)
        << "the shown row entered the row list first";
    ASSERT_EQ(2u, m_host.added.size());

    const NM_GRIDITEM& shown = m_host.added[0];
    EXPECT_EQ(m_grid.GetSafeHwnd(), shown.hdr.hwndFrom);
    // The 7 given to Create as the control id.
    EXPECT_EQ(7u, shown.hdr.idFrom);
    EXPECT_EQ(static_cast<UINT>(NotifyItemAdded), shown.hdr.code);
    EXPECT_EQ(NotifyItemAdded, shown.code);
    EXPECT_EQ(&m_grid, shown.grid);
    EXPECT_EQ(row, shown.item);
    EXPECT_EQ(&m_object, shown.object);
    EXPECT_EQ(ScrollableContext, shown.context);
    // Row 0: the first shown row of the scrollable context.
    EXPECT_EQ(0, shown.row);
    EXPECT_EQ(static_cast<unsigned>(ItemVisible | ItemAttached), shown.state);

    const NM_GRIDITEM& child = m_host.added[1];
    EXPECT_EQ(hidden, child.item);
    EXPECT_EQ(-1, child.row) << "a child of a collapsed row is not shown";
    EXPECT_EQ(static_cast<unsigned>(ItemAttached), child.state);
}

// Switching notifications off drops the records; it does not queue them. Only the add made after
// they are allowed again, to the fixed root, is reported.
TEST_F(GridNotifications, NothingIsSentWhileNotificationsAreNotAllowed)
{
    m_grid.AllowNotifications(false);
    m_grid.Add(&m_object, ScrollableRootHandle, LastPositionHandle);
    m_grid.AllowNotifications(true);
    EXPECT_TRUE(m_host.codes.empty()) << "nor afterwards for what happened meanwhile";
    m_grid.Add(&m_object, FixedRootHandle, LastPositionHandle);
    ASSERT_EQ(1u, m_host.added.size());
    EXPECT_EQ(FixedContext, m_host.added[0].context);
}

TEST_F(GridNotifications, TheOwnerHearsThemRatherThanTheParent)
{
    // A popup window that logs every message through its WindowProc and then lets CWnd handle it
    // as usual.
    struct Owner : CWnd
    {
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            received.Take(message, lParam);
            return CWnd::WindowProc(message, wParam, lParam);
        }
        Received received;
    } owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), NULL, WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    m_grid.SetOwner(&owner);
    m_grid.Add(&m_object, ScrollableRootHandle, LastPositionHandle);
    EXPECT_EQ(1u, owner.received.added.size());
    EXPECT_TRUE(m_host.codes.empty());
    // The grid lets go of the owner before the owner's window is destroyed; the Owner object
    // itself ends with the test body.
    m_grid.SetOwner(nullptr);
    owner.DestroyWindow();
}

TEST_F(GridNotifications, AGridWithoutOwnerOrParentSendsNothingAndWorksAsUsual)
{
    // A top-level popup grid with neither owner nor parent: Add still returns a row and the row is
    // counted.
    CGrid alone;
    ASSERT_TRUE(alone.CreateEx(0, NULL, NULL, WS_POPUP, CRect(0, 0, 100, 100), NULL, 0));
    EXPECT_NE(nullptr, alone.Add(&m_object, ScrollableRootHandle, LastPositionHandle));
    EXPECT_EQ(1u, alone.GetRowCount(ScrollableContext));
    EXPECT_TRUE(m_host.codes.empty());
}

TEST_F(GridNotifications, ColumnAndSortChangesOfTheHeaderAreReported)
{
    CHeader* header = new CHeader;
    for (long fid = 1; fid <= 3; ++fid)
        header->Add(MakeColumn(fid, 50));
    m_grid.SetHeader(header);
    // Records sent while the header was attached are dropped, so only the changes below are
    // compared.
    m_host = Received();

    // Of the seven changes, the fixed count and the header height send nothing. The other five
    // send one record each, four of them column records and one a sort record.
    header->SetFixedColumnsCount(1);
    header->Add(MakeColumn(4, 60));
    header->SetSort(0, CSortInfo(2, true));
    header->GetColumnByFid(3)->SetWidth(70);
    header->HideColumn(3);
    header->SetHeaderHeight(30);
    header->MoveAfter(2, 4);

    EXPECT_EQ((std::vector<UINT>{NotifyColumnAdded, NotifySortChanged, NotifyColumnResized, NotifyColumnChanged,
                                 NotifyColumnMoved}),
              m_host.codes)
        << "fixed columns and the header's height are no column events";
    ASSERT_EQ(4u, m_host.columns.size());
    EXPECT_EQ(header, m_host.columns[0].header);
    EXPECT_EQ(header->GetColumnByFid(4), m_host.columns[0].column);
    // Flags as the messages name them: 0x1 visible, 0x2 fixed, 0x4 sorted. The move reports fid 2,
    // visible and sorted by the SetSort above: 0x1 | 0x4 = 0x5.
    EXPECT_EQ(0x1u, m_host.columns[0].flags) << "visible";
    EXPECT_EQ(0x0u, m_host.columns[2].flags) << "hidden";
    EXPECT_EQ(0x5u, m_host.columns[3].flags) << "visible and sorted";
    ASSERT_EQ(1u, m_host.sorts.size());
    EXPECT_EQ(header, m_host.sorts[0].header);
    EXPECT_EQ(&m_grid, m_host.sorts[0].grid);

    m_host = Received();
    // Changing the fixed count again sends nothing. Resizing fid 1, now within the first two
    // columns, gives 0x1 | 0x2 = 0x3.
    header->SetFixedColumnsCount(2);
    header->GetColumnByFid(1)->SetWidth(55);
    ASSERT_EQ(1u, m_host.columns.size());
    EXPECT_EQ(0x3u, m_host.columns[0].flags) << "visible and fixed";
}

TEST_F(GridNotifications, AGridWithoutAWindowSendsNothing)
{
    CHeader* header = new CHeader;
    m_grid.SetHeader(header);
    // The header stays attached, but with the window gone the column it gains is not reported.
    m_grid.DestroyWindow();
    header->Add(MakeColumn(1, 50));
    EXPECT_TRUE(m_host.codes.empty());
}

// A tree is told children before their parent and the last child first, at any depth: a chain nested
// far deeper than a thread's stack could follow one call per level is told from its deepest row up.
TEST_F(GridNotifications, ATreeIsToldChildrenFirstLastChildFirstAtAnyDepth)
{
    constexpr size_t kDepth = 100000;
    OstrelTest::SetTestTimeLimit(180);   // a debug build on a loaded machine takes a while for so many rows
    // A notifier of this grid, which answers the focused row through the grid's own selection.
    CGridNotifier notifier(m_grid, *PrintingOf(&m_grid)->GetView().Rows().GetRowSelection());
    // Each row gets its own object in m_objects.
    const auto add = [this](CGridItem* parent) {
        m_objects.emplace_back(false);
        return m_grid.Add(&m_objects.back(), parent, LastPositionHandle);
    };
    const auto told = [this] {
        std::vector<CGridItem*> items;
        for (const NM_GRIDITEM& record : m_host.items)
            items.push_back(record.item);
        return items;
    };

    // The tree is a{a1{a11, a12}, a2}. Telling last child first and children before parents gives
    // a2, then a1's subtree as a12, a11, a1, and finally a.
    CGridItem* a = add(ScrollableRootHandle);
    CGridItem* a1 = add(a);
    CGridItem* a11 = add(a1);
    CGridItem* a12 = add(a1);
    CGridItem* a2 = add(a);
    // Drops the add records, so only the deletion notices are compared.
    m_host = Received();
    notifier.NotifyItemTree(NotifyItemDeleting, a);
    EXPECT_EQ((std::vector<CGridItem*>{a2, a12, a11, a1, a}), told());

    // Each row is the only child of the one before it, and chain.front() is the root.
    std::vector<CGridItem*> chain{add(ScrollableRootHandle)};
    while (chain.size() < kDepth)
        chain.push_back(add(chain.back()));
    m_host = Received();
    notifier.NotifyItemTree(NotifyItemDeleting, chain.front());
    const std::vector<CGridItem*> items = told();
    ASSERT_EQ(kDepth, items.size());
    // Record i must be chain[kDepth - 1 - i]: record 0 is the deepest row, chain[99999], and the
    // last record is the root.
    for (size_t index = 0; index < kDepth; ++index)
        ASSERT_EQ(chain[kDepth - 1 - index], items[index]) << "record " << index;
}

// A handler that deletes a row of the subtree still to be told: the rows left are told, the deleted
// ones are not.
TEST_F(GridNotifications, ATreeIsToldWithoutTheRowsAHandlerDeletedMeanwhile)
{
    CGridNotifier notifier(m_grid, *PrintingOf(&m_grid)->GetView().Rows().GetRowSelection());
    const auto add = [this](CGridItem* parent) {
        m_objects.emplace_back(false);
        return m_grid.Add(&m_objects.back(), parent, LastPositionHandle);
    };
    CGridItem* a = add(ScrollableRootHandle);
    CGridItem* a1 = add(a);
    CGridItem* a11 = add(a1);
    CGridItem* a2 = add(a);
    std::vector<CGridItem*> told;
    // This handler replaces the fixture's, so m_host stays empty here. When a2 is told, it deletes
    // a1 and with it a11.
    SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == NotifyItemDeleting) {
            told.push_back(reinterpret_cast<const NM_GRIDITEM*>(lParam)->item);
            if (told.back() == a2)
                m_grid.Delete(a1);
        }
        return false;
    });
    notifier.NotifyItemTree(NotifyItemDeleting, a);
    // Removed before told and the rows it captures go out of scope.
    SetHostHandler(nullptr);
    // The deletion of a1 told of its own subtree within the handler of a2's notice.
    EXPECT_EQ((std::vector<CGridItem*>{a2, a11, a1, a}), told) << "a1's subtree was not told again";
}

// The state of a row's record asks the grid's filter, the host's code, which may delete the row (or
// its object) there: nothing is told of the row once it went.
TEST_F(GridNotifications, NothingIsToldOfARowTheFiltersCodeDeletedWhileItsRecordWasMade)
{
    using PoisonedObject = OstrelTest::CPoisoned<CDynamicObject>;
    // Calls act once, the first time it is asked about the armed row. It disarms before acting, so
    // if act leads the grid to ask about the same row again, act does not run a second time. It
    // never filters out a row.
    class CDeletingFilter : public IGridFilter
    {
    public:
        bool AutoDelete() const override { return false; }
        bool IsFiltered(CGrid&, CGridItem* item, Ostrel::Common::CDataObject*) override
        {
            if (item == armed) {
                armed = nullptr;
                act();
            }
            return false;
        }
        CGridItem* armed = nullptr;
        std::function<void()> act;
    };
    struct Case
    {
        const char* name;
        bool expand;        // else collapse
        bool deleteObject;  // else the row
    };
    // Expand and collapse, each with the row deleted and with only its object deleted.
    const Case cases[] = {
        {"expanded, the row deleted", true, false},
        {"expanded, its object deleted", true, true},
        {"collapsed, the row deleted", false, false},
        {"collapsed, its object deleted", false, true},
    };
    CDeletingFilter filter;
    m_grid.SetFilter(&filter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Allocated afresh for each case. It is deleted either by act or at the end of the
        // iteration, and FreePoisoned runs once after the loop.
        PoisonedObject* object = new PoisonedObject(false);
        CGridItem* row = m_grid.Add(object, ScrollableRootHandle, LastPositionHandle);
        // A child, so that expanding or collapsing the row changes what is shown.
        m_grid.Add(&m_object, row, LastPositionHandle);
        // New rows start collapsed, so the collapse cases first expand the row for Collapse to
        // have something to change.
        if (!c.expand)
            m_grid.Expand(row, false);
        // Captures the loop's object and row by reference and runs inside IsFiltered, while the
        // grid is still building the row's record.
        filter.act = [&] {
            if (c.deleteObject)
                delete object;
            else
                m_grid.Delete(row);
        };
        // Armed only now, so the adds and the expand above do not trigger it.
        filter.armed = row;
        m_host = Received();
        if (c.expand)
            m_grid.Expand(row, false);
        else
            m_grid.Collapse(row, false);
        // A cleared armed shows that the filter was asked about the row during the change.
        EXPECT_EQ(nullptr, filter.armed) << "asked";
        for (const NM_GRIDITEM& record : m_host.items)
            EXPECT_NE(static_cast<UINT>(NotifyExpandChanged), record.hdr.code) << "told of the row that went";
        // In every case the row is gone, including those where only its object was deleted.
        EXPECT_EQ(0u, m_grid.GetRowCount(ScrollableContext));
        if (!c.deleteObject)
            delete object;
    }
    // The filter is unset before the local it points to goes out of scope.
    m_grid.SetFilter(nullptr);
    PoisonedObject::FreePoisoned();
}

}  // namespace
