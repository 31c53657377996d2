// Row operations: adding at places, deleting with notices, detaching, attaching and moving, the
// queries over rows and objects, values and texts through rows, and the two walks.
#include "RowTestSupport.h"

#include "Registry/ObjectReferences.h"

#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/FieldId.h>
#include <Ostrel/Common/IntegerFormats.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Header.h>

#include <functional>
#include <string>
#include <vector>

namespace RowsTesting {

using namespace Ostrel::GUI;
using Ostrel::Common::StlString;

namespace {

// The host's logged notice lines, in order.
typedef std::vector<std::string> Lines;
typedef RowsTest RowOperations;

}  // namespace

// Worked through: a, b, first, a1, a0, a11, after a1's child, after b, last, fixed first and fixed
// zero make the 11 added notices. Rows show only top-level rows, because a stays collapsed.
TEST_F(RowOperations, AddPlacesTheRowAsThePositionSays)
{
    CGridItem* a = Add("a");
    CGridItem* b = Add("b");
    Add("first", ScrollableRootHandle, FirstPositionHandle);
    CGridItem* a1 = Add("a1", a);
    // The parent given as the position means the first place, so a0 comes before a1.
    Add("a0", a, a);   // the parent itself: first
    // a11 is a1's child, so the new row goes after a1, the child of a that holds the position.
    Add("after a1's child", a, Add("a11", a1));   // after the child of a that holds the position
    Add("after b", ScrollableRootHandle, b);
    Add("last", m_scrollable.GetRoot(), m_scrollable.GetRoot());   // a root position appends
    Add("fixed first", FixedRootHandle, FirstPositionHandle);
    // The fixed context also takes the first place at each add, so the later row leads.
    Add("fixed zero", FixedRootHandle, FirstPositionHandle);
    EXPECT_EQ("first a b after b last", Rows(ScrollableContext));
    EXPECT_EQ("a0 a1 after a1's child", Names(m_model.GetChildren(a, false)));
    EXPECT_EQ("fixed zero fixed first", Rows(FixedContext));
    EXPECT_EQ(11u, m_host.Lines("added").size());
    EXPECT_ROWS_CONSISTENT();
}

// Each refused add must leave neither a registry entry nor an added notice.
TEST_F(RowOperations, AddRefusesForeignParentsAndPositionsAndLeavesNoRegistration)
{
    OtherGrid other;
    CGridItem* foreign = other.model.Add(Object("foreign"), ScrollableRootHandle, LastPositionHandle, nullptr, false);
    CGridItem* fixed = Add("fixed", FixedRootHandle);
    CDynamicObject* object = Object("refused");
    // The same object is offered each time; a refusal must not keep it.
    EXPECT_EQ(nullptr, m_model.Add(object, foreign, LastPositionHandle, nullptr, false)) << "a parent of another grid";
    EXPECT_EQ(nullptr, m_model.Add(object, ScrollableRootHandle, foreign, nullptr, false)) << "a position of another grid";
    EXPECT_EQ(nullptr, m_model.Add(object, ScrollableRootHandle, fixed, nullptr, false)) << "a position of another context";
    EXPECT_EQ(nullptr, m_model.Add(object, nullptr, LastPositionHandle, nullptr, false)) << "no parent";
    EXPECT_EQ(nullptr, m_model.Add(object, FirstPositionHandle, LastPositionHandle, nullptr, false));
    EXPECT_EQ(nullptr, m_model.Add(nullptr, ScrollableRootHandle, LastPositionHandle, nullptr, false));
    // No row of any grid was registered for the object. (The registry is the process's: an earlier
    // test's detached row can still name a freed object at this object's address.)
    std::vector<CGridItem*> registered;
    // Asks the process-wide registry for every handle of the object.
    CObjectReferences::Instance().GetItems(object, registered, nullptr);
    EXPECT_TRUE(registered.empty());
    EXPECT_TRUE(m_host.Lines("added refused").empty());
    EXPECT_EQ("", Rows(ScrollableContext));
}

// A sorted context ignores the given position and inserts by key.
TEST_F(RowOperations, AddToASortedContextTakesTheSortedPlaceAndTheSnapshotWithColumnTexts)
{
    // Descending on kKey, so 3, then 2, then 1.
    CGridContext::Impl::Of(m_scrollable).SetSortLevel(0, CSortInfo(kKey, true));
    AddKeyed("one", 1);
    AddKeyed("three", 3);
    m_model.Add(Object("two", 2), ScrollableRootHandle, FirstPositionHandle, nullptr, false);
    EXPECT_EQ("three two one", Rows(ScrollableContext)) << "whatever the position";

    CHeader header(false);
    header.Add(new CColumn(kKey, StlString(_T("key")), 50, CColumn::AlignLeft, false, -1, -1,
                           new Ostrel::Common::CLongFormat(Ostrel::Common::CLongFormat::StyleHex), nullptr, nullptr,
                           StlString()));
    m_host.header = &header;
    // In this mode the row takes its values from the snapshot passed to Add, not from the object.
    m_host.threadingMode = Threading::MemorizedValues;
    CDynamicObject* object = Object("memorized", 255);
    CGridItem::Snapshots snapshot;   // as taken on the calling thread: the field's own texts
    for (long fid : {kName, kKey})
        snapshot[fid] = CMemValue{object->GetValue(fid), object->GetFormattedStlString(fid, nullptr),
                                  object->GetFormattedMfcString(fid, nullptr)};
    // The object changes after the snapshot, so the row still shows 255 and sorts first in the
    // descending order.
    object->SetLong(kKey, 0);   // changed after the snapshot: the row shows the snapshot
    CGridItem* row = m_model.Add(object, ScrollableRootHandle, LastPositionHandle, &snapshot, true);
    // 255 in hex formatting can't equal "255", which shows the column's format was applied to the
    // snapshot's value.
    EXPECT_EQ(255L, static_cast<long>(m_model.GetValue(row, kKey)));
    EXPECT_NE(StlString(_T("255")), m_model.GetFormattedStlString(row, kKey, nullptr)) << "the column's hex format";
    EXPECT_EQ(m_model.GetFormattedStlString(row, kKey, nullptr), StlString(m_model.GetFormattedMfcString(row, kKey, nullptr)));
    EXPECT_EQ(StlString(_T("memorized")), m_model.GetFormattedStlString(row, kName, nullptr));
    EXPECT_EQ((Lines{"scroll-bar timer"}), m_host.Lines("scroll-bar")) << "added from another thread";
    EXPECT_EQ("memorized three two one", Rows(ScrollableContext)) << "sorted by the snapshot's key";
    m_host.header = nullptr;
    EXPECT_ROWS_CONSISTENT();
}

// Deleting a row clears the focus first, then tells of the descendants from the last back to the
// row itself.
TEST_F(RowOperations, DeleteTellsOfEveryDescendantFirstAndKeepsTheFirstVisibleRowInTheList)
{
    CGridItem* row = Add("row");
    CGridItem* first = Add("first", row);
    Add("grandchild", first);
    Add("second", row);
    Add("other");
    m_model.Expand(ScrollableRootHandle, true);
    ASSERT_EQ("row first grandchild second other", Rows(ScrollableContext));
    // The first visible row and the focus sit on row 4, the last, which the delete removes.
    m_host.SetFirstVisibleRow(4, false);
    ASSERT_TRUE(m_host.MoveFocus(4, ScrollableContext, false));
    m_host.Clear();
    EXPECT_TRUE(m_model.Delete(row));
    EXPECT_EQ((Lines{"focus -1 none repaint", "deleting second", "deleting grandchild", "deleting first", "deleting row"}),
              m_host.Lines("focus|deleting"));
    EXPECT_EQ("other", Rows(ScrollableContext));
    // With one row left, the first visible row falls back to 0.
    EXPECT_EQ(0, m_host.firstVisibleRow) << "the last row of the list";
    EXPECT_EQ((Lines{"relayout"}), m_host.Lines("relayout"));
    EXPECT_FALSE(m_model.Delete(row)) << "gone";
    // A context root can't be deleted.
    EXPECT_FALSE(m_model.Delete(m_scrollable.GetRoot())) << "a root is not deleted";
    EXPECT_ROWS_CONSISTENT();
}

TEST_F(RowOperations, DeleteByRowByObjectAndAll)
{
    Add("f0", FixedRootHandle);
    Add("f1", FixedRootHandle);
    Add("s0");
    Add("s1");
    // Deleting by index removes that row in each context: f1 and s1 go.
    EXPECT_TRUE(m_model.Delete(1, AllContexts));
    EXPECT_EQ("f0", Rows(FixedContext));
    EXPECT_EQ("s0", Rows(ScrollableContext));
    EXPECT_FALSE(m_model.Delete(5, AllContexts));
    EXPECT_FALSE(m_model.Delete(0, NoContext));

    CDynamicObject* shared = Object("shared");
    // The object has three handles: at the top, under that top, and in the fixed context.
    CGridItem* top = m_model.Add(shared, ScrollableRootHandle, LastPositionHandle, nullptr, false);
    m_model.Add(shared, top, LastPositionHandle, nullptr, false);   // goes with its parent
    m_model.Add(shared, FixedRootHandle, LastPositionHandle, nullptr, false);
    EXPECT_TRUE(m_model.Exists(shared));
    // Deleting by object returns how many rows went, 3 here.
    EXPECT_EQ(3, m_model.Delete(shared));
    EXPECT_FALSE(m_model.Exists(shared));

    CHeader header(false);
    header.Add(new CColumn(kKey, StlString(_T("key")), 50, CColumn::AlignLeft, false, -1, -1, nullptr, nullptr, nullptr,
                           StlString()));
    header.SetSort(0, CSortInfo(kKey, true));
    m_host.header = &header;
    // The fixed context gets its own sort level, which DeleteAll replaces with the header's.
    CGridContext::Impl::Of(m_fixed).SetSortLevel(0, CSortInfo(kName, false));
    Add("s1");
    m_host.Clear();
    m_model.DeleteAll(AllContexts);
    // Scrollable rows go before fixed ones, and within a context the last row goes first.
    EXPECT_EQ((Lines{"deleting s1", "deleting s0", "deleting f0"}), m_host.Lines("deleting")) << "scrollable first, last row first";
    EXPECT_EQ(0u, m_model.GetRowCount(FixedContext) + m_model.GetRowCount(ScrollableContext));
    EXPECT_EQ(-1, m_host.firstVisibleRow);
    ASSERT_EQ(1u, m_fixed.GetSortLevels().size()) << "the levels come again from the header";
    EXPECT_EQ(kKey, m_fixed.GetSortLevels()[0].GetFid());
    m_host.header = nullptr;
    EXPECT_ROWS_CONSISTENT();
}

// A detached handle keeps its object and its expanded subtree and can be attached in either
// context.
TEST_F(RowOperations, DetachAndAttachKeepTheHandleAndItsObject)
{
    CGridItem* a = Add("a");
    Add("a1", a);
    CRowNode(*a).Expand(false);
    Add("b");
    m_host.Clear();
    ASSERT_TRUE(m_model.Detach(a));
    EXPECT_EQ("b", Rows(ScrollableContext));
    EXPECT_FALSE(m_model.Exists(a));
    // A detached handle belongs to no context.
    EXPECT_EQ(NoContext, a->GetContext()->GetContextType());
    EXPECT_FALSE(m_model.Detach(a)) << "not in the grid any more";
    EXPECT_FALSE(m_model.Attach(a, a, LastPositionHandle)) << "under itself";
    ASSERT_TRUE(m_model.Attach(a, FixedRootHandle, LastPositionHandle));
    EXPECT_EQ("a a1", Rows(FixedContext)) << "with its expanded subtree";
    EXPECT_EQ(m_byName["a"], a->GetDataObject());
    // The window hears of the subtree once it has left, to let go of what it kept of its rows.
    EXPECT_EQ((Lines{"detached a", "left a", "attached a"}), m_host.Lines("detached|left|attached"));
    // Attach accepts only a free handle, one detached and not yet attached.
    EXPECT_FALSE(m_model.Attach(a, ScrollableRootHandle, LastPositionHandle)) << "not free";

    ASSERT_TRUE(m_model.Detach(a));
    CGridItem* gone = Row("b");
    EXPECT_TRUE(m_model.Delete(gone));
    EXPECT_FALSE(m_model.Attach(gone, ScrollableRootHandle, LastPositionHandle)) << "a deleted handle, never read";
    EXPECT_FALSE(m_model.Attach(LastPositionHandle, ScrollableRootHandle, LastPositionHandle));
    // Deleting the detached handle drops the object's last registration.
    delete a;   // a detached handle belongs to the caller
    EXPECT_FALSE(CObjectReferences::Instance().HasObject(m_byName["a"]));
    EXPECT_ROWS_CONSISTENT();
}

// The first two moves trace c to the front, then after b, which puts it after b's whole subtree,
// b1 included.
TEST_F(RowOperations, MovesPlaceTheRowAndRefuseItsOwnSubtree)
{
    CGridItem* a = Add("a");
    CGridItem* b = Add("b");
    CGridItem* c = Add("c");
    CGridItem* b1 = Add("b1", b);
    CRowNode(*b).Expand(false);
    m_host.Clear();
    EXPECT_TRUE(m_model.MoveBefore(c, nullptr, a));
    EXPECT_EQ("c a b b1", Rows(ScrollableContext));
    EXPECT_TRUE(m_model.MoveAfter(c, nullptr, b));
    EXPECT_EQ("a b b1 c", Rows(ScrollableContext));
    EXPECT_EQ((Lines{"detached c", "attached c", "detached c", "attached c"}), m_host.Lines("detached|attached"));
    // A move to where the row already is still takes it out and puts it back: the parent window hears
    // both and the focus is cleared; the row keeps its place.
    struct InPlace
    {
        CGridItem* row;
        bool after;
        CGridItem* position;
        const char* moved;
    };
    // Each case names the same place the row holds now.
    const InPlace inPlace[] = {
        {c, true, c, "c"},   // next to itself
        {b, false, c, "b"},
        {b, true, a, "b"},
        {a, false, FirstPositionHandle, "a"},
        {c, true, LastPositionHandle, "c"},
    };
    for (const InPlace& move : inPlace) {
        // The focus is set on each pass, so the cleared focus shows that the move took the row
        // out.
        ASSERT_TRUE(m_host.MoveFocus(0, ScrollableContext, false));
        m_host.Clear();
        EXPECT_TRUE(move.after ? m_model.MoveAfter(move.row, nullptr, move.position)
                               : m_model.MoveBefore(move.row, nullptr, move.position))
            << move.moved;
        EXPECT_EQ("a b b1 c", Rows(ScrollableContext)) << move.moved;
        EXPECT_EQ((Lines{std::string("detached ") + move.moved, std::string("attached ") + move.moved}),
                  m_host.Lines("detached|attached"));
        EXPECT_EQ(-1, m_host.focusedRow) << move.moved;
    }
    EXPECT_FALSE(m_model.MoveAfter(b, b, b1)) << "into itself";
    EXPECT_FALSE(m_model.MoveAfter(b, b1, LastPositionHandle)) << "into its own subtree";
    // The position must be a child of the target parent; here the parent is a's own, the
    // scrollable root.
    EXPECT_FALSE(m_model.MoveAfter(a, nullptr, b1)) << "not a child of the target parent";
    EXPECT_FALSE(m_model.MoveAfter(a, nullptr, nullptr));
    // b1 as the position under b puts a after b1.
    EXPECT_TRUE(m_model.MoveAfter(a, b, b1));
    EXPECT_EQ("b b1 a c", Rows(ScrollableContext));
    // Moving into the fixed context; Last with Before still appends.
    EXPECT_TRUE(m_model.MoveBefore(a, FixedRootHandle, LastPositionHandle));
    EXPECT_EQ("a", Rows(FixedContext));
    EXPECT_ROWS_CONSISTENT();
}

TEST_F(RowOperations, AMoveToWhereTheRowIsTakesItsSortedPlaceInASortedContext)
{
    // Descending by key, as the rows three two one show.
    CGridContext::Impl::Of(m_scrollable).SetSortLevel(0, CSortInfo(kKey, true));
    CGridItem* one = AddKeyed("one", 1);
    AddKeyed("two", 2);
    AddKeyed("three", 3);
    ASSERT_EQ("three two one", Rows(ScrollableContext));
    one->GetDataObject()->SetLong(kKey, 5);   // changed without a report: still at its old place
    ASSERT_EQ("three two one", Rows(ScrollableContext));
    // A move next to itself in a sorted context re-sorts the row: 5 is the largest key, so it
    // comes first.
    EXPECT_TRUE(m_model.MoveAfter(one, nullptr, one));
    EXPECT_EQ("one three two", Rows(ScrollableContext));
    EXPECT_ROWS_CONSISTENT();
}

TEST_F(RowOperations, QueriesOverRowsAndObjects)
{
    CGridItem* f = Add("f", FixedRootHandle);
    CGridItem* s = Add("s");
    CGridItem* s1 = Add("s1", s);
    EXPECT_EQ(0u, m_model.GetRowCount(AllContexts));
    EXPECT_EQ(ScrollableRootHandle, m_model.GetParent(s));
    EXPECT_EQ(FixedRootHandle, m_model.GetParent(f));
    EXPECT_EQ(s, m_model.GetParent(s1));
    EXPECT_EQ(nullptr, m_model.GetParent(nullptr));
    // s is collapsed, so s1 has no row.
    EXPECT_EQ(-1, m_model.GetRow(s1));
    EXPECT_EQ(1, m_model.GetHierarchicalLevel(s1));
    EXPECT_EQ(-1, m_model.GetHierarchicalLevel(LastPositionHandle));
    EXPECT_TRUE(m_model.HasChildren(s));
    EXPECT_TRUE(m_model.HasChildren(ScrollableRootHandle));
    // With true, only shown children are listed; s is collapsed, so there are none.
    EXPECT_EQ("", Names(m_model.GetChildren(s, true)));
    EXPECT_EQ("s1", Names(m_model.GetChildren(s, false)));
    // With true, the walk goes across contexts from the scrollable first row back to the fixed
    // last row.
    EXPECT_EQ(f, m_model.GetPreviousItem(s, true)) << "across the contexts";
    EXPECT_EQ(nullptr, m_model.GetPreviousItem(s, false));
    EXPECT_EQ(s, m_model.GetNextItem(f, true));
    // s1 is hidden, so true yields no next item from it.
    EXPECT_EQ(nullptr, m_model.GetNextItem(s1, true)) << "not shown";
    EXPECT_EQ(ScrollableContext, m_model.GetContextType(s1));
    EXPECT_EQ(NoContext, m_model.GetContextType(FixedRootHandle));

    // The handle of an object: fixed before scrollable; a hidden one (row -1) before a shown one.
    CDynamicObject* object = m_byName["s1"];
    CGridItem* shown = m_model.Add(object, ScrollableRootHandle, LastPositionHandle, nullptr, false);
    // The object's handles are s1 (hidden, row -1) and shown; the hidden one still comes first.
    EXPECT_EQ(s1, m_model.GetItem(object));
    EXPECT_FALSE(m_model.IsVisible(object));
    EXPECT_EQ(-1, m_model.GetRow(object));
    // A fixed handle is preferred over both scrollable ones.
    CGridItem* fixed = m_model.Add(object, FixedRootHandle, LastPositionHandle, nullptr, false);
    EXPECT_EQ(fixed, m_model.GetItem(object));
    EXPECT_EQ("s1 s1", Names(m_model.GetHandles(object, false, ScrollableContext)));
    EXPECT_EQ(std::vector<CGridItem*>{shown}, m_model.GetHandles(object, true, ScrollableContext));
    // All handles in order: the fixed context first, then the scrollable tree depth first.
    EXPECT_EQ("f s1 s s1 s1", Names(m_model.GetHandles(AllContexts)));

    // Expanding by object expands the object's rows.
    m_model.Expand(object, false);
    m_model.Expand(s, false);
    EXPECT_TRUE(m_model.IsExpanded(s));
    // A recursive collapse from the root reaches s.
    m_model.Collapse(ScrollableRootHandle, true);
    EXPECT_FALSE(m_model.IsExpanded(s));
    EXPECT_ROWS_CONSISTENT();
}

// Values and texts use the column's format unless a format is passed; writes go to the object.
TEST_F(RowOperations, ValuesAndTextsGoThroughTheRowAndWritesToTheObject)
{
    CGridItem* row = AddKeyed("row", 26);
    CHeader header(false);
    header.Add(new CColumn(kKey, StlString(_T("key")), 50, CColumn::AlignLeft, false, -1, -1,
                           new Ostrel::Common::CLongFormat(Ostrel::Common::CLongFormat::StyleHex), nullptr, nullptr,
                           StlString()));
    m_host.header = &header;
    const Ostrel::Common::CLongFormat decimal;
    EXPECT_EQ(26L, static_cast<long>(m_model.GetValue(row, kKey)));
    EXPECT_EQ(StlString(_T("26")), m_model.GetFormattedStlString(row, kKey, &decimal));
    EXPECT_NE(StlString(_T("26")), m_model.GetFormattedStlString(row, kKey, nullptr)) << "the column's format";
    // SetValue writes through to the object.
    EXPECT_TRUE(m_model.SetValue(row, kKey, CValue(7L)));
    EXPECT_EQ(7L, m_byName["row"]->GetLong(kKey));
    // Without a declared field the object refuses the text, and the model passes that on.
    EXPECT_FALSE(m_model.SetFormattedMfcString(row, kKey, CString(_T("12")), &decimal)) << "the object's answer: no field";
    m_byName["row"]->DeclareField(new Ostrel::Common::CField(kKey, _T("key"), Ostrel::Common::TypeLong, nullptr));
    EXPECT_TRUE(m_model.SetFormattedMfcString(row, kKey, CString(_T("12")), &decimal));
    EXPECT_EQ(12L, m_byName["row"]->GetLong(kKey));
    // The column's hex format parses "0x1F" as 31.
    EXPECT_TRUE(m_model.SetFormattedStlString(row, kKey, StlString(_T("0x1F")), nullptr)) << "through the column's format";
    EXPECT_EQ(31L, m_byName["row"]->GetLong(kKey));
    EXPECT_TRUE(m_host.Lines("updated|repaint").empty()) << "the object's own report updates the rows";

    OtherGrid other;
    CGridItem* foreign = other.model.Add(Object("foreign", 5), ScrollableRootHandle, LastPositionHandle, nullptr, false);
    // A row of another grid reads as empty and takes no write.
    EXPECT_EQ(Ostrel::Common::TypeEmpty, m_model.GetValue(foreign, kKey).GetType()) << "not a row of this grid";
    EXPECT_FALSE(m_model.SetValue(foreign, kKey, CValue(1L)));
    // A position handle gives an empty text.
    EXPECT_TRUE(m_model.GetFormattedStlString(LastPositionHandle, kKey, nullptr).empty());
    m_host.header = nullptr;
}

TEST_F(RowOperations, UpdatesOfOneRowReachOnlyThatRow)
{
    CDynamicObject* object = Object("shared");
    CGridItem* one = m_model.Add(object, ScrollableRootHandle, LastPositionHandle, nullptr, false);
    m_model.Add(object, ScrollableRootHandle, LastPositionHandle, nullptr, false);
    m_host.Clear();
    // Row 1 of the scrollable context is the second handle of the shared object, not one.
    m_model.UpdateRow(1, ScrollableContext, kKey);
    m_model.UpdateItem(one, Ostrel::Common::FidAll);
    // No row 5 exists.
    m_model.UpdateRow(5, ScrollableContext, kKey);
    EXPECT_EQ((Lines{"repaint shared 2", "updated shared", "repaint shared -1", "updated shared"}),
              m_host.Lines("repaint|updated"));
}

// A row's height and the times since its updates are read only from rows of this grid; all fields and no
// field both measure the row's own update, which a field without an update of its own goes by.
TEST_F(RowOperations, HeightsAndUpdateTimesAreReadFromRowsOfThisGrid)
{
    using Ostrel::Common::FidAll;
    using Ostrel::Common::FidNone;
    // Heights and update times come only from rows of this grid; others read as 0 and -1.
    CGridItem* low = Add("low");
    CGridItem* high = Add("high");
    low->SetHeight(11);
    high->SetHeight(23);
    OtherGrid other;
    CGridItem* foreign = other.model.Add(Object("foreign"), ScrollableRootHandle, LastPositionHandle, nullptr, false);
    foreign->SetHeight(30);
    EXPECT_EQ(11, m_model.GetItemHeight(low));
    EXPECT_EQ(23, m_model.GetItemHeight(high));
    EXPECT_EQ(0, m_model.GetItemHeight(foreign)) << "not a row of this grid";
    EXPECT_EQ(0, m_model.GetItemHeight(nullptr));

    EXPECT_EQ(-1, m_model.GetTimeElapsedSinceLastUpdate(low, FidAll)) << "never updated";
    // low gets an update of one field; row 1, which is high, gets an update of all fields.
    m_model.UpdateItem(low, kKey);
    m_model.UpdateRow(1, ScrollableContext, FidAll);
    other.model.UpdateItem(foreign, FidAll);
    struct Case
    {
        const char* what;
        CGridItem* row;
        long fid;
        bool updated;
    };
    const Case cases[] = {
        {"the field reported", low, kKey, true},
        {"a field not reported", low, kKey2, false},
        {"all fields of a row updated in one field", low, FidAll, false},
        {"no field of a row updated in one field", low, FidNone, false},
        {"all fields of a row updated as a whole", high, FidAll, true},
        {"no field of a row updated as a whole", high, FidNone, true},
        {"a field of a row updated as a whole", high, kKey2, true},
        {"a row of another grid", foreign, FidAll, false},
        {"no row", nullptr, FidAll, false},
    };
    for (const Case& each : cases) {
        const int elapsed = m_model.GetTimeElapsedSinceLastUpdate(each.row, each.fid);
        if (each.updated)
            EXPECT_GE(elapsed, 0) << each.what;
        else
            EXPECT_EQ(-1, elapsed) << each.what;
    }
    // Row 0 is low, whose kKey was reported.
    EXPECT_GE(m_model.GetTimeElapsedSinceLastUpdate(0, ScrollableContext, kKey), 0) << "by index";
    // Only rows 0 and 1 exist.
    EXPECT_EQ(-1, m_model.GetTimeElapsedSinceLastUpdate(2, ScrollableContext, FidAll)) << "no such index";
    EXPECT_ROWS_CONSISTENT();
}

// ForEach from null or from the fixed root walks both contexts' trees. From a row it walks that
// row and everything after it. ForEachVisible walks only shown rows, and from a hidden row such as
// s00 it visits nothing.
TEST_F(RowOperations, WalksVisitTheTreeOrTheShownRowsAndStopOnFalse)
{
    Add("f0", FixedRootHandle);
    Add("f1", FixedRootHandle);
    CGridItem* s0 = Add("s0");
    Add("s00", s0);
    CGridItem* s1 = Add("s1");
    struct Case
    {
        bool visible;
        CGridItem* start;
        const char* expected;
    };
    const Case cases[] = {
        {false, nullptr, "f0 f1 s0 s00 s1"},    {false, FixedRootHandle, "f0 f1 s0 s00 s1"},
        {false, ScrollableRootHandle, "s0 s00 s1"}, {false, s0, "s0 s00 s1"},
        {false, LastPositionHandle, ""},          {true, nullptr, "f0 f1 s0 s1"},
        {true, s1, "s1"},                         {true, Row("s00"), ""},
        {true, Row("f1"), "f1 s0 s1"},            {true, ScrollableRootHandle, "s0 s1"},
    };
    for (const Case& test : cases) {
        std::vector<CGridItem*> seen;
        auto visit = [&seen](CGridItem* item) {
            seen.push_back(item);
            return true;
        };
        if (test.visible)
            m_model.ForEachVisible(visit, test.start);
        else
            m_model.ForEach(visit, test.start);
        EXPECT_EQ(test.expected, Names(seen)) << (test.visible ? "visible from " : "from ") << NameOf(test.start);
    }
    // The visitor returns false on its stop-th call, and the row it was given is still recorded.
    for (const size_t stop : {3u, 4u}) {   // at a top-level row, and at a child
        std::vector<CGridItem*> seen;
        m_model.ForEach([&seen, stop](CGridItem* item) {
            seen.push_back(item);
            return seen.size() < stop;
        }, nullptr);
        EXPECT_EQ(stop == 3 ? "f0 f1 s0" : "f0 f1 s0 s00", Names(seen));
    }
}

// The visitor is the host's code and may change the rows as it goes: delete the row it is given, the
// rows of its object, its parent or a row still to come, add a row, collapse a row. Each walk visits
// every row still in the grid at its turn once, and no row that went; the tree walk visits the
// children a row has when it comes to the row, the walk of shown rows those shown when it began.
TEST_F(RowOperations, WalksVisitEachRowStillThereOnceWhateverTheVisitorChanges)
{
    // A case sets how the grid is built, where the walk starts, which visit changes the rows and
    // how, and what each walk and the rows afterwards must show.
    struct Case
    {
        const char* title;
        const char* start;   // the walk's first row; nullptr: from the top
        const char* heard;   // the row whose visit changes the rows; "" every row
        std::function<void(CGridItem* row)> act;
        const char* tree;    // the rows ForEach visits
        const char* shown;   // the rows ForEachVisible visits
        const char* left;    // the scrollable rows afterwards
    };
    // Deletes the visited row; the walk must still go on to the rows after it.
    const auto deleteRow = [this](CGridItem* row) { EXPECT_TRUE(m_model.Delete(row)); };
    // The "deleting its parent" case removes a (and a2 with it) at a1, so a2 is never visited. The
    // "collapsing" case hides a1 and a2 only from the tree walk's count, because the tree walk
    // still visits the children a row had when it reached the row.
    const Case cases[] = {
        {"deleting the row it is given", nullptr, "", deleteRow, "f0 a b c", "f0 a b c", ""},
        {"deleting the rows of its object", nullptr, "",
         [this](CGridItem* row) { EXPECT_EQ(1, m_model.Delete(row->GetDataObject())); }, "f0 a b c",
         "f0 a b c", ""},
        {"deleting the row it is given, from a child on", "a1", "", deleteRow, "a1 a2 b c", "a1 a2 b c", "a"},
        {"deleting its parent", nullptr, "a1", [this](CGridItem* row) { m_model.Delete(row->GetParent()); },
         "f0 a a1 b c c1", "f0 a a1 b c c1", "b c c1"},
        {"deleting a row still to come", nullptr, "a", [this](CGridItem*) { m_model.Delete(Row("b")); },
         "f0 a a1 a2 c c1", "f0 a a1 a2 c c1", "a a1 a2 c c1"},
        {"adding a row last", nullptr, "b", [this](CGridItem*) { Add("n"); }, "f0 a a1 a2 b c c1",
         "f0 a a1 a2 b c c1", "a a1 a2 b c c1 n"},
        {"collapsing the row it is given", nullptr, "a", [this](CGridItem* row) { m_model.Collapse(row, false); },
         "f0 a a1 a2 b c c1", "f0 a b c c1", "a b c c1"},
    };
    for (const Case& c : cases) {
        for (const bool visible : {false, true}) {
            SCOPED_TRACE(std::string(c.title) + (visible ? ", shown rows" : ", tree"));
            // Each case and walk starts from an empty grid built the same way.
            m_model.DeleteAll(AllContexts);
            Add("f0", FixedRootHandle);
            CGridItem* a = Add("a");
            Add("a1", a);
            Add("a2", a);
            Add("b");
            Add("c1", Add("c"));
            m_model.Expand(ScrollableRootHandle, true);
            ASSERT_EQ("a a1 a2 b c c1", Rows(ScrollableContext));
            std::vector<std::string> visited;
            const CRowModel::Visitor visit = [&](CGridItem* row) {
                visited.push_back(NameOf(row));
                // An empty heard name means the change is made at every visit.
                if (*c.heard == '\0' || visited.back() == c.heard)
                    c.act(row);
                return true;
            };
            CGridItem* start = c.start != nullptr ? Row(c.start) : nullptr;
            if (visible)
                m_model.ForEachVisible(visit, start);
            else
                m_model.ForEach(visit, start);
            std::string names;
            for (const std::string& name : visited)
                names += (names.empty() ? "" : " ") + name;
            EXPECT_EQ(visible ? c.shown : c.tree, names);
            EXPECT_EQ(c.left, Rows(ScrollableContext));
            EXPECT_ROWS_CONSISTENT();
        }
    }
}

}  // namespace RowsTesting
