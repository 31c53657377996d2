// The drag-and-drop handler on the target's side, driven directly with a data object of the test's
// own: which drags a grid accepts and as what, where dropped rows land, rows deleted while the drag
// runs, and rows of another process.
#include "ExchangeTestSupport.h"
#include "FakeDataObject.h"

#include <afxcmn.h>

#include <Ostrel/GUI/DragDrop.h>

#include <Ostrel/GUI/DragDropSettings.h>
#include <Ostrel/GUI/DragSource.h>
#include <Ostrel/GUI/DropTarget.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/LocalDataFormat.h>
#include <Ostrel/GUI/Preferences.h>
#include <Ostrel/GUI/RemoteDataFormat.h>
#include <Ostrel/GUI/SortInfo.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using namespace ExchangeTest;
using OstrelTest::FakeDataObject;

// The fixture has two grids and a drag-and-drop handler that knows the local and the remote
// format. The drag data is a FakeDataObject wrapped in m_data, so OnDragEnter, OnDragOver and
// OnDrop read whatever Drag last offered without a real OLE drag loop.
class DragDropHandler : public ExchangeGridTest
{
protected:
    void SetUp() override
    {
        ExchangeGridTest::SetUp();
        CreateGrid(m_other, 8);
        CRecord::Register();
        m_handler.RegisterFormat(new CLocalDataFormat);
        m_handler.RegisterFormat(new CRemoteDataFormat);
        m_fake = FakeDataObject::Create();
        // Attached with bAutoRelease set to FALSE, so m_data never releases the fake by itself.
        // TearDown releases the reference from Create explicitly.
        m_data.Attach(m_fake, FALSE);
    }
    void TearDown() override
    {
        // With auto-release off, this only detaches m_data. The fake's own Release on the next
        // line drops the reference that Create gave.
        m_data.Release();
        m_fake->Release();
        // Both grids lose their rows before m_other's window is destroyed and before the base
        // fixture tears down m_grid.
        m_grid.DeleteAll(AllContexts);
        m_other.DeleteAll(AllContexts);
        m_other.DestroyWindow();
        ExchangeGridTest::TearDown();
    }

    // Offers the rows of a grid as a drag of this process would; as one of another process when foreign.
    void Drag(std::vector<CGridItem*> rows, const CGrid& source, bool foreign = false)
    {
        CLocalDataFormat local;
        CRemoteDataFormat remote;
        // For a foreign drag the local format is offered empty and the remote one carries a block
        // marked as coming from another process. The handler must then rebuild the rows instead of
        // finding them in this process.
        m_fake->Offer(static_cast<CLIPFORMAT>(local.GetFormatId()), foreign ? std::string() : BlockOf(local, rows, source));
        m_fake->Offer(static_cast<CLIPFORMAT>(remote.GetFormatId()),
                      foreign ? ForeignBlock(rows, source) : BlockOf(remote, rows, source));
    }

    CDropTarget Target(CGrid& grid, const CDropPosition& position, DWORD keys = MK_LBUTTON)
    {
        // Every target uses the same m_data, drop target and point (10, 10). Only the grid, the
        // drop position and the key state vary between calls.
        return CDropTarget(grid, position, m_dropTarget, &m_data, keys, CPoint(10, 10));
    }

    // With its defaults, At(-1) means after no particular row and with no parent row, in the
    // scrollable context. The drop tests below use that for "below the last row".
    static CDropPosition At(int index, bool after = true, int parent = -1, ContextType context = ScrollableContext)
    {
        return CDropPosition(context, index, after, parent);
    }

    CGrid m_other;
    CDragDrop m_handler{false};
    COleDropTarget m_dropTarget;
    FakeDataObject* m_fake = nullptr;
    COleDataObject m_data;
};

TEST_F(DragDropHandler, TheTargetsSettingsDecideWhichDragsItTakesAndAsWhat)
{
    CGridItem* mine = Add("mine");
    Add("other-row", ScrollableRootHandle, &m_other);
    // theirs is a row of m_other, used by the cases that drag from another grid.
    CGridItem* theirs = m_other.GetItem(0, ScrollableContext);
    struct Case
    {
        const char* what;
        bool fromOtherGrid;
        bool foreign;
        DWORD keys;
        std::function<void(CDragDropSettings&)> set;
        ContextType context;
        DWORD enter;
        DWORD over;
    };
    const auto none = [](CDragDropSettings&) {};
    // In each case, enter is what OnDragEnter must answer and over is what OnDragOver must answer
    // at the same target. Ctrl asks for a copy, and the left button alone asks for a move. The
    // second case shows that a copy of the grid's own rows is first entered as a copy and then
    // refused on the next drag-over while local copies are off.
    const Case cases[] = {
        {"a move within the grid", false, false, MK_LBUTTON, none, ScrollableContext, DROPEFFECT_MOVE, DROPEFFECT_MOVE},
        {"a copy within the grid: entered, then refused", false, false, MK_LBUTTON | MK_CONTROL, none,
         ScrollableContext, DROPEFFECT_COPY, DROPEFFECT_NONE},
        {"a copy within the grid allowed", false, false, MK_CONTROL,
         [](CDragDropSettings& s) { s.EnableLocalGridCopy(true); }, ScrollableContext, DROPEFFECT_COPY, DROPEFFECT_COPY},
        {"neither move nor copy within the grid", false, false, MK_LBUTTON,
         [](CDragDropSettings& s) { s.EnableLocalGridMove(false); }, ScrollableContext, DROPEFFECT_NONE, DROPEFFECT_NONE},
        {"rows of another grid", true, false, MK_LBUTTON, none, ScrollableContext, DROPEFFECT_NONE, DROPEFFECT_NONE},
        {"rows of another grid, moves allowed", true, false, MK_LBUTTON,
         [](CDragDropSettings& s) { s.EnableRemoteGridMove(true); }, ScrollableContext, DROPEFFECT_MOVE, DROPEFFECT_MOVE},
        {"rows of another grid, copies allowed", true, false, MK_CONTROL,
         [](CDragDropSettings& s) { s.EnableRemoteGridCopy(true); }, ScrollableContext, DROPEFFECT_COPY, DROPEFFECT_COPY},
        {"rows of another process", false, true, MK_LBUTTON, none, ScrollableContext, DROPEFFECT_NONE, DROPEFFECT_NONE},
        {"rows of another process, importing allowed", false, true, MK_LBUTTON,
         [](CDragDropSettings& s) { s.EnableImportDataFromAnotherApplication(true); }, ScrollableContext,
         DROPEFFECT_COPY, DROPEFFECT_COPY},
        {"into the fixed rows, refused", false, false, MK_LBUTTON,
         [](CDragDropSettings& s) { s.EnableDropToFixedContext(false); }, FixedContext, DROPEFFECT_NONE, DROPEFFECT_NONE},
    };
    for (const Case& test : cases) {
        // Each case starts from freshly built settings, so a change made for one case never
        // carries into the next. SetDragDropSettings replaces the grid's settings with them.
        CDragDropSettings settings;
        test.set(settings);
        m_grid.SetDragDropSettings(settings);
        // Drag offers both formats again each time, so the fake holds only this case's rows: mine
        // from m_grid, or theirs from m_other, possibly marked as foreign.
        Drag({test.fromOtherGrid ? theirs : mine}, test.fromOtherGrid ? m_other : m_grid, test.foreign);
        const int records = CRecord::s_live;
        CDropTarget target = Target(m_grid, At(-1, true, -1, test.context), test.keys);
        EXPECT_EQ(test.enter, m_handler.OnDragEnter(target)) << test.what;
        EXPECT_EQ(test.over, m_handler.OnDragOver(target)) << test.what;
        // OnDragLeave ends the drag before the next case enters. The live Record count then shows
        // that reading the drag, including a foreign block, left no object behind.
        m_handler.OnDragLeave(m_grid);
        EXPECT_EQ(records, CRecord::s_live) << test.what << ": nothing read stays";
    }
}

TEST_F(DragDropHandler, DroppedRowsLandAfterOrBeforeTheDropRow)
{
    struct Case
    {
        const char* what;
        CDropPosition position;
        DWORD effect;
        const char* rows;
    };
    // The grid holds a b c d and a is dragged. At(2) drops after c, giving b c a d. At(2, false)
    // drops before c, which places a after b, the row above c, giving b a c d. At(0, false) keeps
    // a first. At(-1) puts a after d. A copy after c keeps a and adds its duplicate after c.
    const Case cases[] = {
        {"after c", At(2), DROPEFFECT_MOVE, "b c a d"},
        {"before c: after the row above it", At(2, false), DROPEFFECT_MOVE, "b a c d"},
        {"before the first row", At(0, false), DROPEFFECT_MOVE, "a b c d"},
        {"below the last row", At(-1), DROPEFFECT_MOVE, "b c d a"},
        {"a copy after c", At(2), DROPEFFECT_COPY, "a b c a d"},
    };
    for (const Case& test : cases) {
        // Each case rebuilds the four rows, because the previous drop reordered or duplicated
        // them.
        m_grid.DeleteAll(AllContexts);
        CGridItem* a = Add("a");
        for (const char* name : {"b", "c", "d"})
            Add(name);
        Drag({a}, m_grid);
        // Local copies are allowed in every case. The key state then chooses the effect: no key
        // for a move, Ctrl for a copy.
        m_grid.GetDragDropSettings().EnableLocalGridCopy(true);
        CDropTarget target = Target(m_grid, test.position, test.effect == DROPEFFECT_COPY ? MK_CONTROL : 0);
        ASSERT_NE(DROPEFFECT_NONE, m_handler.OnDragEnter(target)) << test.what;
        EXPECT_TRUE(m_handler.OnDrop(target, test.effect)) << test.what;
        EXPECT_EQ(test.rows, Rows(ScrollableContext)) << test.what;
    }
    m_grid.DeleteAll(AllContexts);
    // With all rows deleted, an empty detached context shows the duplicate from the copy case was
    // attached to the grid, not left detached.
    EXPECT_EQ(0u, CGridContext::GetDetachedContext()->GetItemCount()) << "no duplicate stays behind";
}

// A copy-drop makes the copies the selection through the grid's selection, so only as its rule lets
// them be selected: none in a context that may not hold a selection, only the first while several may
// not be; and no row keeps the focus.
TEST_F(DragDropHandler, ACopyDropSelectsTheCopiesAsTheSelectionRuleLets)
{
    // selectable is passed to AllowSelectContext. With ScrollableContext alone, the fixed context,
    // where the copies land, may hold no selection.
    struct Case
    {
        const char* what;
        bool multi;
        ContextType selectable;
        std::string selected;
    };
    const Case cases[] = {
        {"as they are", true, AllContexts, "a b"},
        {"only the first without multi-selection", false, AllContexts, "a"},
        {"none where the context may hold none", true, ScrollableContext, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        m_grid.DeleteAll(AllContexts);
        m_grid.AllowMultiSelection(test.multi);
        m_grid.AllowSelectContext(test.selectable);
        CGridItem* a = Add("a");
        CGridItem* b = Add("b");
        Drag({a, b}, m_grid);
        m_grid.GetDragDropSettings().EnableLocalGridCopy(true);
        // At(-1) in the fixed context drops the two copies below any fixed rows, with Ctrl asking
        // for a copy.
        CDropTarget target = Target(m_grid, At(-1, true, -1, FixedContext), MK_CONTROL);
        ASSERT_EQ(DROPEFFECT_COPY, m_handler.OnDragEnter(target));
        ASSERT_TRUE(m_handler.OnDrop(target, DROPEFFECT_COPY));
        ASSERT_EQ("a b", Rows(FixedContext)) << "the copies";
        EXPECT_EQ(test.selected, Names(m_grid.GetSelection(AllContexts)));
        // -1 is what GetFocusedRow answers when no row has the focus.
        EXPECT_EQ(-1, m_grid.GetFocusedRow());
    }
    // Puts back multi-selection and selection in all contexts, which the last case had changed.
    m_grid.AllowMultiSelection(true);
    m_grid.AllowSelectContext(AllContexts);
}

// p has a child c and is expanded, and q follows. The visible indexes are therefore p 0, c 1, q 2,
// so At(i, true, i) drops under the row at index i.
TEST_F(DragDropHandler, ARowIsNeverDroppedIntoItselfAndKeepsItsParentWhenTheSettingsSaySo)
{
    CGridItem* p = Add("p");
    CGridItem* c = Add("c", p);
    m_grid.Expand(p, false);
    Add("q");
    Drag({p, c}, m_grid);
    EXPECT_EQ(DROPEFFECT_MOVE, m_handler.OnDragEnter(Target(m_grid, At(0))));
    EXPECT_FALSE(m_handler.CanDrop(Target(m_grid, At(1, true, 1)))) << "under its own child";
    EXPECT_FALSE(m_handler.CanDrop(Target(m_grid, At(0, true, 0)))) << "under itself";
    // With the default level-keeping, dropping p and c under q would move p from the top level
    // down one level, so the drop is refused.
    EXPECT_FALSE(m_handler.CanDrop(Target(m_grid, At(2, true, 2)))) << "under q the rows would not keep their level";
    EXPECT_TRUE(m_handler.CanDrop(Target(m_grid, At(2)))) << "at the top level they do";
    m_grid.GetDragDropSettings().SetKeepLevel(false);
    EXPECT_TRUE(m_handler.CanDrop(Target(m_grid, At(2, true, 2)))) << "under q, with no level to keep";
    m_grid.GetDragDropSettings().EnableLocalGridCopy(true);
    // With Ctrl and local copies allowed, the drop under p's own child is accepted, because the
    // check against placing a row into itself is made only for moves.
    EXPECT_TRUE(m_handler.CanDrop(Target(m_grid, At(1, true, 1), MK_CONTROL))) << "a copy is not placed-checked";
    m_handler.OnDragLeave(m_grid);

    m_grid.GetDragDropSettings().EnableLocalGridCopy(false);
    // With KeepParent set, the dragged child c may land only under p, at index 0, and not under q
    // or at the top level.
    m_grid.GetDragDropSettings().SetKeepParent(true);
    Drag({c}, m_grid);
    EXPECT_EQ(DROPEFFECT_MOVE, m_handler.OnDragEnter(Target(m_grid, At(0))));
    EXPECT_TRUE(m_handler.CanDrop(Target(m_grid, At(1, true, 0)))) << "under its own parent";
    EXPECT_FALSE(m_handler.CanDrop(Target(m_grid, At(2, true, 2)))) << "under another row";
    EXPECT_FALSE(m_handler.CanDrop(Target(m_grid, At(2)))) << "at the top level";
    m_handler.OnDragLeave(m_grid);
}

// a and b are dragged, then b is deleted before the drop. Only a is placed. At(1) now names c, the
// second of a and c, so a lands after it.
TEST_F(DragDropHandler, RowsDeletedWhileTheDragRunsAreLeftOutOfTheDrop)
{
    CGridItem* a = Add("a");
    CGridItem* b = Add("b");
    Add("c");
    Drag({a, b}, m_grid);
    CDropTarget target = Target(m_grid, At(2));
    ASSERT_EQ(DROPEFFECT_MOVE, m_handler.OnDragEnter(target));
    m_grid.Delete(b);
    EXPECT_EQ(DROPEFFECT_MOVE, m_handler.OnDragOver(Target(m_grid, At(1))));
    EXPECT_TRUE(m_handler.OnDrop(Target(m_grid, At(1)), DROPEFFECT_MOVE));
    EXPECT_EQ("c a", Rows(ScrollableContext));
}

TEST_F(DragDropHandler, RowsOfAnotherProcessAreRebuiltAndTheirObjectsKeptForTheHost)
{
    CGridItem* parent = m_other.Add(Record("parent", 1), ScrollableRootHandle, LastPositionHandle);
    CGridItem* child = m_other.Add(Record("child", 2), parent, LastPositionHandle);
    // The parent and child of m_other are offered as a foreign block, so the drop must rebuild
    // them as new objects.
    Drag({parent, child}, m_other, true);
    m_grid.GetDragDropSettings().EnableImportDataFromAnotherApplication(true);
    const int records = CRecord::s_live;
    {
        // A handler of its own in an inner scope, so its destructor runs before the final count of
        // live Records.
        CDragDrop handler(false);
        handler.RegisterFormat(new CLocalDataFormat);
        handler.RegisterFormat(new CRemoteDataFormat);
        CDropTarget target = Target(m_grid, At(-1));
        // Rows of another process are entered as a copy even with only the left button down, as in
        // the import case of the first test.
        ASSERT_EQ(DROPEFFECT_COPY, handler.OnDragEnter(target));
        EXPECT_TRUE(handler.OnDrop(target, DROPEFFECT_COPY));
        ASSERT_EQ(1u, m_grid.GetRowCount(ScrollableContext));
        // Only the rebuilt parent is top-level; the rebuilt child is placed under it.
        EXPECT_EQ("child", Names(m_grid.GetChildren(m_grid.GetItem(0, ScrollableContext), false)));
        std::vector<CDataObject*> imported;
        handler.GetImportedObjects(imported);
        EXPECT_EQ(2u, imported.size());
        EXPECT_EQ(records + 2, CRecord::s_live);
        // The rows go while the handler still exists. Its destructor then frees the objects it
        // imported, which the check after the scope confirms.
        m_grid.DeleteAll(AllContexts);
    }
    EXPECT_EQ(records, CRecord::s_live) << "the handler deletes the objects it still holds";
}

// A row the host moved to a third grid while the drag ran cannot leave the grid the drag came from;
// it stays where the host put it, and the other dropped row is placed all the same.
TEST_F(DragDropHandler, ADroppedRowThatCannotBePlacedStaysWhereItWas)
{
    CGridItem* a = Add("a");
    Add("b");
    CGridItem* b = m_grid.GetItem(1, ScrollableContext);
    Add("x", ScrollableRootHandle, &m_other);
    // m_other is a different grid from the one the drag came from, so moves from another grid must
    // be allowed there.
    m_other.GetDragDropSettings().EnableRemoteGridMove(true);
    Drag({a, b}, m_grid);
    CDropTarget target = Target(m_other, At(-1));
    ASSERT_EQ(DROPEFFECT_MOVE, m_handler.OnDragEnter(target));
    CGrid third;
    CreateGrid(third, 9);
    // After the drag has entered and before the drop, a is detached from m_grid and attached to a
    // third grid.
    ASSERT_TRUE(m_grid.Detach(a));
    ASSERT_TRUE(third.Attach(a, ScrollableRootHandle, LastPositionHandle));
    EXPECT_TRUE(m_handler.OnDrop(target, DROPEFFECT_MOVE));
    EXPECT_EQ("a", Rows(ScrollableContext, &third));
    EXPECT_EQ("x b", Rows(ScrollableContext, &m_other));
    // m_grid ends empty: b moved to m_other, and a had already gone to the third grid.
    EXPECT_EQ("", Rows(ScrollableContext));
    // The detached context is empty, so the row that could not be moved was not left detached.
    EXPECT_EQ(0u, CGridContext::GetDetachedContext()->GetItemCount());
    third.DeleteAll(AllContexts);
    third.DestroyWindow();
}

// In the memorized-values mode each copy reads its object as it is made: a getter that throws there ends
// the drop, and the copies made before it go.
TEST_F(DragDropHandler, ACopyDropWhoseReadingThrowsLeavesNoCopyBehind)
{
    // GetValue throws only while refuse is set. The object can therefore be added and dragged
    // normally, and fail only while the drop reads it.
    class RefusingObject : public CDynamicObject
    {
    public:
        RefusingObject() : CDynamicObject(false) { SetStlString(kName, _T("refusing")); }
        Ostrel::Common::CValue GetValue(long fid) const override
        {
            if (refuse)
                throw std::runtime_error("the object is being updated");
            return CDynamicObject::GetValue(fid);
        }
        bool refuse = false;
    };
    struct Case
    {
        const char* what;
        // Each case places the refusing object either as a's child or as a second top-level row.
        bool child;   // the refusing row is the other's child, else the next top-level row
        const char* rows;
    };
    const Case cases[] = {
        {"a row after another", false, "a refusing"},
        {"a child after its parent", true, "a refusing"},
    };
    // This mode makes each copy read its object as it is made. It is set through a static call, so
    // it is put back at the end of the test.
    CPreferences::SetThreadingMode(CPreferences::MemorizedValues);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        m_grid.DeleteAll(AllContexts);
        RefusingObject refusing;
        CGridItem* a = Add("a");
        CGridItem* other = m_grid.Add(&refusing, test.child ? a : ScrollableRootHandle, LastPositionHandle);
        // Expanded, so in the child case the refusing row is visible too and Rows lists it.
        m_grid.Expand(a, false);
        Drag({a, other}, m_grid);
        m_grid.GetDragDropSettings().EnableLocalGridCopy(true);
        CDropTarget target = Target(m_grid, At(-1), MK_CONTROL);
        ASSERT_EQ(DROPEFFECT_COPY, m_handler.OnDragEnter(target));
        // Set only after OnDragEnter, so only the reading done by OnDrop throws.
        refusing.refuse = true;
        EXPECT_FALSE(m_handler.OnDrop(target, DROPEFFECT_COPY));
        refusing.refuse = false;
        // "a refusing" is expected in both cases: the originals are untouched, and neither the
        // copy of a nor any other copy was placed.
        EXPECT_EQ(test.rows, Rows(ScrollableContext)) << "no copy placed";
        EXPECT_EQ(0u, CGridContext::GetDetachedContext()->GetItemCount()) << "no copy left";
        m_grid.DeleteAll(AllContexts);
    }
    CPreferences::SetThreadingMode(CPreferences::DirectAccess);
}

// Rows of another process dropped where nothing can be placed (with Ctrl, outside both contexts) go
// with their objects at once: none stays in the detached context, and the host is given none.
TEST_F(DragDropHandler, RowsOfAnotherProcessThatADropDoesNotPlaceLeaveNothingBehind)
{
    CGridItem* parent = m_other.Add(Record("parent", 1), ScrollableRootHandle, LastPositionHandle);
    CGridItem* child = m_other.Add(Record("child", 2), parent, LastPositionHandle);
    Drag({parent, child}, m_other, true);
    m_grid.GetDragDropSettings().EnableImportDataFromAnotherApplication(true);
    const int records = CRecord::s_live;
    // With no context and Ctrl, the drag is entered as a copy, but the drop has nowhere to place
    // the rows.
    CDropTarget target = Target(m_grid, At(-1, true, -1, NoContext), MK_CONTROL);
    ASSERT_EQ(DROPEFFECT_COPY, m_handler.OnDragEnter(target));
    EXPECT_FALSE(m_handler.OnDrop(target, DROPEFFECT_COPY));
    EXPECT_EQ(0u, CGridContext::GetDetachedContext()->GetItemCount());
    std::vector<CDataObject*> imported;
    m_handler.GetImportedObjects(imported);
    EXPECT_EQ(0u, imported.size());
    // The live count is back to what it was, so the objects rebuilt for the refused drop were
    // deleted at once instead of being handed to the host.
    EXPECT_EQ(records, CRecord::s_live);
}

// A block of another process may nest every row in the one before it: its drop into a sorted grid
// (whose rows are sorted at every level), and then a move of the whole tree within the grid (whose
// placement check looks at every row's level), place every row, and no walk of the tree goes as deep on
// the thread's stack as the tree is. What they cost against a shallower block is measured in
// Bench/GUI/NestedBlockBench.cpp.
TEST_F(DragDropHandler, ABlockNestedAHundredThousandDeepDropsAndMoves)
{
    // The foreign block nests each of kDepth rows in the one before it.
    constexpr int kDepth = 100000;
    Add("first");
    m_grid.SetSort(0, CSortInfo(kName, false), true);
    m_grid.GetDragDropSettings().EnableImportDataFromAnotherApplication(true);
    m_fake->Offer(static_cast<CLIPFORMAT>(CRemoteDataFormat::RemoteClipboardFormatId()), NestedForeignBlock(kDepth));
    CDropTarget target = Target(m_grid, At(-1));
    ASSERT_EQ(DROPEFFECT_COPY, m_handler.OnDragEnter(target));
    ASSERT_EQ(DROPEFFECT_COPY, m_handler.OnDragOver(target));
    ASSERT_TRUE(m_handler.OnDrop(target, DROPEFFECT_COPY));
    ASSERT_EQ(2u, m_grid.GetRowCount(ScrollableContext));
    const int topRow = NameOf(m_grid.GetDataObject(0, ScrollableContext)) == "first" ? 1 : 0;
    CGridItem* top = m_grid.GetItem(topRow, ScrollableContext);
    // GetHandles lists every scrollable row: the whole tree plus "first", kDepth + 1 in all.
    std::vector<CGridItem*> tree = m_grid.GetHandles(ScrollableContext);
    ASSERT_EQ(static_cast<size_t>(kDepth + 1), tree.size());
    // Removes "first": it is taken from index 0 when it sorts before the tree, and from index
    // kDepth when it sorts after. The next assertion checks that the tree then starts with its top
    // row.
    tree.erase(tree.begin() + (topRow == 1 ? 0 : kDepth));   // "first"
    ASSERT_EQ(top, tree.front());

    // Drags every row of the tree, so the move check has to look at each of them.
    Drag(tree, m_grid);
    // At(0, false) drops before the first row, at the top level.
    CDropTarget before = Target(m_grid, At(0, false));
    ASSERT_EQ(DROPEFFECT_MOVE, m_handler.OnDragEnter(before));
    EXPECT_EQ(DROPEFFECT_MOVE, m_handler.OnDragOver(before)) << "every row below the top one goes along with it";
    EXPECT_TRUE(m_handler.OnDrop(before, DROPEFFECT_MOVE));
    // After the move, top is still a top-level row and the tree still holds every row.
    EXPECT_EQ(ScrollableRootHandle, m_grid.GetParent(top));
    EXPECT_EQ(static_cast<size_t>(kDepth + 1), m_grid.GetHandles(ScrollableContext).size());
    m_grid.DeleteAll(AllContexts);
    m_handler.RemoveImportedObjects(true);
    EXPECT_EQ(0u, CGridContext::GetDetachedContext()->GetItemCount());
}

// Checks the plain accessors of a drag source built with no rows and a null format list, and the
// defaults of a drop position.
TEST(DragValues, ADragSourceHoldsNeitherItsRowsNorItsImage)
{
    CGrid grid;
    std::vector<CGridItem*> rows;
    CImageList* images = new CImageList;
    {
        CDragSource source(grid, FixedContext, rows, nullptr);
        // SetDragImage returns the image it replaced. At first that image has no image list and an
        // offset of 0.
        const CDragImage first = source.SetDragImage(CDragImage{images, 3, 4});
        EXPECT_EQ(nullptr, first.m_pImageList);
        EXPECT_EQ(0, first.m_nOffsetX);
        EXPECT_EQ(3, source.GetDragImage().m_nOffsetX);
        // GetItems returns the very vector passed to the constructor, not a copy of it.
        EXPECT_EQ(&rows, &source.GetItems());
    }
    // The test deletes the image list after the source is gone.
    delete images;
    // A default CDropPosition matches At(-1) except that its context is NoContext.
    const CDropPosition position;
    EXPECT_EQ(NoContext, position.GetDropContext());
    EXPECT_EQ(-1, position.GetDropIndex());
    EXPECT_TRUE(position.GetDropAfter());
    EXPECT_EQ(-1, position.GetDropParentIndex());
}

}  // namespace
