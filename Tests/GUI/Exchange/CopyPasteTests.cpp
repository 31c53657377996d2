// Copy, cut and paste through the system clipboard: what a copy puts there, copies that duplicate
// rows, cuts that move them, the rows a paste skips or refuses, and rows of another process that are
// rebuilt only while importing is allowed.
#include "ExchangeTestSupport.h"

#include <Ostrel/GUI/CopyPaste.h>
#include <Ostrel/GUI/CopyPasteSettings.h>
#include <Ostrel/GUI/CutCopySource.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridNotification.h>
#include <Ostrel/GUI/GridFilter.h>
#include <Ostrel/GUI/LocalDataFormat.h>
#include <Ostrel/GUI/PasteTarget.h>
#include <Ostrel/GUI/RemoteDataFormat.h>
#include <Ostrel/GUI/TextClipboardFormat.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace ExchangeTest;

// The bytes the clipboard holds in a format; empty when it has none.
std::string ClipboardBytes(UINT format)
{
    std::string bytes;
    if (!::OpenClipboard(NULL))
        return bytes;
    if (HGLOBAL block = ::GetClipboardData(format)) {
        if (const void* data = ::GlobalLock(block)) {
            bytes.assign(static_cast<const char*>(data), ::GlobalSize(block));
            ::GlobalUnlock(block);
        }
    }
    ::CloseClipboard();
    return bytes;
}

size_t DetachedRows() { return CGridContext::GetDetachedContext()->GetItemCount(); }

class ClipboardCopyPaste : public ExchangeGridTest
{
protected:
    void SetUp() override
    {
        ExchangeGridTest::SetUp();
        CreateGrid(m_other, 8);
        m_handler.RegisterFormat(new CLocalDataFormat);
        m_handler.RegisterFormat(new CTextClipboardFormat);
    }
    void TearDown() override
    {
        m_other.DestroyWindow();
        m_handler.RemoveImportedObjects(true);
        ExchangeGridTest::TearDown();
    }

    bool Write(CGrid& grid, std::vector<CGridItem*> rows, ICopyPaste::OperationType operation,
               CCopyPaste* handler = nullptr)
    {
        CCopyPaste& used = handler != nullptr ? *handler : m_handler;
        CCutCopySource source(grid, grid.GetHeader(), ScrollableContext, rows, used.GetFormats(), operation);
        return used.DoCustomCutCopy(source);
    }

    bool PasteInto(CGrid& grid, CGridItem* parent, CGridItem* position, CCopyPaste* handler = nullptr)
    {
        CPasteTarget target(grid, parent, position);
        return (handler != nullptr ? *handler : m_handler).Paste(target);
    }

    CGrid m_other;
    CCopyPaste m_handler{false};
};

TEST_F(ClipboardCopyPaste, CopyDuplicatesTheRowsOnTheirObjectsAndCutMovesThem)
{
    CGridItem* a = Add("a");
    CGridItem* b = Add("b");
    CGridItem* b1 = Add("b1", b);
    ASSERT_TRUE(Write(m_grid, {a}, ICopyPaste::OperationCopy));
    EXPECT_EQ(std::string("a\t\t", 4), ClipboardBytes(CF_TEXT).substr(0, 4));
    ASSERT_TRUE(PasteInto(m_other, ScrollableRootHandle, LastPositionHandle));
    EXPECT_EQ("a b", Rows(ScrollableContext));
    ASSERT_EQ("a", Rows(ScrollableContext, &m_other));
    CGridItem* pasted = m_other.GetItem(0, ScrollableContext);
    EXPECT_NE(a, pasted) << "a new row";
    EXPECT_EQ(a->GetDataObject(), pasted->GetDataObject()) << "on the same object";
    EXPECT_TRUE(pasted->IsSelected());
    ASSERT_TRUE(PasteInto(m_other, ScrollableRootHandle, LastPositionHandle)) << "a copy pastes again";
    EXPECT_EQ("a a", Rows(ScrollableContext, &m_other));

    ASSERT_TRUE(Write(m_grid, {b, b1}, ICopyPaste::OperationCut));
    EXPECT_EQ("a b", Rows(ScrollableContext)) << "cutting removes nothing yet";
    ASSERT_TRUE(PasteInto(m_other, ScrollableRootHandle, FirstPositionHandle));
    EXPECT_EQ("a", Rows(ScrollableContext));
    EXPECT_EQ("b a a", Rows(ScrollableContext, &m_other));
    EXPECT_EQ(b, m_other.GetItem(0, ScrollableContext)) << "the very row moved";
    EXPECT_EQ(b, b1->GetParent()) << "with its child";
    EXPECT_EQ(0u, DetachedRows());
}

TEST_F(ClipboardCopyPaste, APasteSkipsARowOntoItselfAndRefusesAParentIntoItsChild)
{
    CGridItem* a = Add("a");
    CGridItem* p = Add("p");
    CGridItem* c = Add("c", p);
    ASSERT_TRUE(Write(m_grid, {a}, ICopyPaste::OperationCut));
    EXPECT_TRUE(PasteInto(m_grid, ScrollableRootHandle, a));
    EXPECT_EQ("a p", Rows(ScrollableContext)) << "a row pasted onto itself stays";
    EXPECT_TRUE(a->IsSelected()) << "and is selected again";

    ASSERT_TRUE(Write(m_grid, {p}, ICopyPaste::OperationCut));
    EXPECT_FALSE(PasteInto(m_grid, c, LastPositionHandle)) << "a paste that places no row answers false";
    EXPECT_EQ(p, c->GetParent());
    EXPECT_EQ(m_grid.GetItem(1, ScrollableContext), p) << "the parent stays where it was";

    ASSERT_TRUE(Write(m_grid, {p}, ICopyPaste::OperationCopy));
    EXPECT_TRUE(PasteInto(m_grid, p, LastPositionHandle));
    const std::vector<CGridItem*> children = m_grid.GetChildren(p, false);
    EXPECT_EQ("c p", Names(children)) << "a copy under itself pastes the duplicate";
    EXPECT_EQ(0u, DetachedRows());
}

// Where the rows cannot go is known before any leaves its grid: a row that cannot be placed stays
// where it was, never becomes the place of the next one, and the answer says whether any was placed.
TEST_F(ClipboardCopyPaste, ACutRowThatCannotBePlacedStaysWhereItWas)
{
    CGridItem* a = Add("a");
    CGridItem* b = Add("b");
    CGridItem* c = Add("c");
    ASSERT_TRUE(Write(m_grid, {a, b}, ICopyPaste::OperationCut));
    EXPECT_FALSE(PasteInto(m_other, c, LastPositionHandle)) << "under a row of another grid";
    EXPECT_FALSE(PasteInto(m_other, ScrollableRootHandle, c)) << "after a row of another grid";
    EXPECT_EQ("a b c", Rows(ScrollableContext));
    EXPECT_EQ(0u, DetachedRows());

    // The host moved one cut row to a third grid before the paste: that row stays there, and the
    // other is placed all the same.
    CGrid third;
    CreateGrid(third, 9);
    ASSERT_TRUE(m_grid.Detach(a));
    ASSERT_TRUE(third.Attach(a, ScrollableRootHandle, LastPositionHandle));
    Add("x", ScrollableRootHandle, &m_other);
    EXPECT_TRUE(PasteInto(m_other, ScrollableRootHandle, LastPositionHandle));
    EXPECT_EQ("a", Rows(ScrollableContext, &third));
    EXPECT_EQ("x b", Rows(ScrollableContext, &m_other));
    EXPECT_EQ("c", Rows(ScrollableContext));
    EXPECT_EQ(0u, DetachedRows());
    third.DeleteAll(AllContexts);
    third.DestroyWindow();
}

// A paste in the deleting notice of a row that a handler added while every row goes places nothing
// (the deletion refuses new rows there) and leaves nothing behind: the copies it made go, and a cut row
// of the grid stays where it was and goes with the others.
TEST_F(ClipboardCopyPaste, APasteThatADeletionRefusesPlacesNothingAndLeavesNothingBehind)
{
    for (ICopyPaste::OperationType operation : {ICopyPaste::OperationCopy, ICopyPaste::OperationCut}) {
        SCOPED_TRACE(operation == ICopyPaste::OperationCopy ? "copied rows" : "cut rows");
        CGridItem* a = Add("a");
        Add("b");
        ASSERT_TRUE(Write(m_grid, {a}, operation));
        CGridItem* added = nullptr;
        int pasted = -1;
        SetHostHandler([&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            if (message != WM_NOTIFY)
                return false;
            const NM_GRIDITEM& record = *reinterpret_cast<const NM_GRIDITEM*>(lParam);
            if (record.code != NotifyItemDeleting)
                return false;
            if (added == nullptr)
                added = Add("placeholder");
            else if (record.item == added && pasted < 0)
                pasted = PasteInto(m_grid, ScrollableRootHandle, LastPositionHandle) ? 1 : 0;
            return false;
        });
        m_grid.DeleteAll(AllContexts);
        SetHostHandler(nullptr);
        EXPECT_EQ(0, pasted) << "the paste answered that it placed no row";
        EXPECT_EQ(0u, m_grid.GetHandles(AllContexts).size());
        EXPECT_EQ(0u, DetachedRows());
    }
}

// The parent and the position a host names are looked up in the grid before anything of them is
// read: memory that cannot be read at all, named as either, pastes nothing and harms nothing.
TEST_F(ClipboardCopyPaste, APasteLooksTheParentAndThePositionUpBeforeReadingThem)
{
    CGridItem* a = Add("a");
    void* unreadable = ::VirtualAlloc(NULL, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_NE(nullptr, unreadable);
    CGridItem* noHandle = static_cast<CGridItem*>(unreadable);
    ASSERT_TRUE(Write(m_grid, {a}, ICopyPaste::OperationCut));
    EXPECT_FALSE(m_grid.Paste(noHandle, LastPositionHandle)) << "as the parent";
    EXPECT_FALSE(m_grid.Paste(ScrollableRootHandle, noHandle)) << "as the position";
    ASSERT_TRUE(Write(m_grid, {a}, ICopyPaste::OperationCopy));
    EXPECT_FALSE(m_grid.Paste(noHandle, LastPositionHandle)) << "a copy";
    EXPECT_EQ("a", Rows(ScrollableContext));
    EXPECT_EQ(0u, DetachedRows());
    ::VirtualFree(unreadable, 0, MEM_RELEASE);
}

// A block of another process may nest every row in the one before it. Pasting it, copying the tree
// it makes, pasting that copy below its deepest row, deleting the copy and destroying the grid with
// the tree in it each leave the rows right, and no walk of the tree goes as deep on the thread's stack
// as the tree is. What they cost against a shallower block is measured in Bench/GUI/NestedBlockBench.cpp.
TEST_F(ClipboardCopyPaste, ABlockNestedAHundredThousandDeepIsPastedCopiedAndDeleted)
{
    constexpr int kDepth = 100000;
    CCopyPaste handler(false);
    handler.RegisterFormat(new CLocalDataFormat);
    handler.RegisterFormat(new CRemoteDataFormat);
    PutOnClipboard(CRemoteDataFormat::RemoteClipboardFormatId(), NestedForeignBlock(kDepth));
    m_other.GetCopyPasteSettings().EnableImportDataFromAnotherApplication(true);

    ASSERT_TRUE(PasteInto(m_other, ScrollableRootHandle, LastPositionHandle, &handler));
    ASSERT_EQ(1u, m_other.GetRowCount(ScrollableContext)) << "the top row, the others collapsed below it";
    CGridItem* top = m_other.GetItem(0, ScrollableContext);
    CGridItem* deepest = top;
    for (std::vector<CGridItem*> children; !(children = m_other.GetChildren(deepest, false)).empty();)
        deepest = children.front();
    EXPECT_EQ(kDepth - 1, m_other.GetHierarchicalLevel(deepest));
    std::vector<CDataObject*> imported;
    handler.GetImportedObjects(imported);
    EXPECT_EQ(static_cast<size_t>(kDepth), imported.size());

    m_other.ClearSelection();
    ASSERT_TRUE(m_other.Select(top, true));
    ASSERT_TRUE(handler.Copy(m_other)) << "the selected row with all its descendants";
    ASSERT_TRUE(PasteInto(m_other, deepest, LastPositionHandle, &handler));
    const std::vector<CGridItem*> below = m_other.GetChildren(deepest, false);
    ASSERT_EQ(1u, below.size());
    EXPECT_EQ(top->GetDataObject(), below[0]->GetDataObject()) << "the copy of the top row";
    EXPECT_EQ(static_cast<size_t>(2 * kDepth), m_other.GetHandles(ScrollableContext).size());

    EXPECT_TRUE(m_other.Delete(below[0])) << "the copy";
    EXPECT_EQ(static_cast<size_t>(kDepth), m_other.GetHandles(ScrollableContext).size());
    // The window goes with the pasted tree in it: the grid checks its rows, then deletes them.
    m_other.DestroyWindow();
    handler.RemoveImportedObjects(true);
    EXPECT_EQ(0u, DetachedRows());
}

TEST_F(ClipboardCopyPaste, RowsOfAnotherProcessAreRebuiltOnlyWhileImportingIsAllowed)
{
    CRecord::Register();
    CCopyPaste handler(false);
    handler.RegisterFormat(new CLocalDataFormat);
    handler.RegisterFormat(new CRemoteDataFormat);
    CGridItem* parent = m_grid.Add(Record("parent", 1), ScrollableRootHandle, LastPositionHandle);
    m_grid.Add(Record("child", 2), parent, LastPositionHandle);
    ASSERT_TRUE(Write(m_grid, {parent, m_grid.GetChildren(parent, false)[0]}, ICopyPaste::OperationCopy, &handler));
    std::string block = ClipboardBytes(CRemoteDataFormat::RemoteClipboardFormatId());
    ASSERT_LT(4u, block.size());
    const DWORD otherProcess = ::GetCurrentProcessId() + 4;
    memcpy(&block[0], &otherProcess, 4);
    PutOnClipboard(CRemoteDataFormat::RemoteClipboardFormatId(), block);
    const int records = CRecord::s_live;

    EXPECT_FALSE(PasteInto(m_other, ScrollableRootHandle, LastPositionHandle, &handler)) << "no row to place";
    EXPECT_EQ("", Rows(ScrollableContext, &m_other)) << "importing is off by default";
    EXPECT_EQ(records, CRecord::s_live) << "no host object was made";

    m_other.GetCopyPasteSettings().EnableImportDataFromAnotherApplication(true);
    m_other.GetCopyPasteSettings().EnablePasteToScrollableContext(false);
    m_other.GetCopyPasteSettings().EnablePasteToFixedContext(false);
    EXPECT_FALSE(PasteInto(m_other, nullptr, nullptr, &handler)) << "nowhere to paste";
    EXPECT_EQ(records, CRecord::s_live) << "the failed paste deleted the objects it made";
    EXPECT_EQ(0u, DetachedRows()) << "and the rows";

    m_other.GetCopyPasteSettings().EnablePasteToScrollableContext(true);
    ASSERT_TRUE(PasteInto(m_other, nullptr, nullptr, &handler));
    m_other.Expand(m_other.GetItem(0, ScrollableContext), false);
    EXPECT_EQ("parent child", Rows(ScrollableContext, &m_other));
    std::vector<CDataObject*> imported;
    handler.GetImportedObjects(imported);
    ASSERT_EQ(2u, imported.size());
    EXPECT_EQ(records + 2, CRecord::s_live) << "made by the type factory";
    EXPECT_EQ(2, imported[1]->GetLong(kSecond));
    m_other.DeleteAll(AllContexts);
    handler.RemoveImportedObjects(true);
    EXPECT_EQ(records, CRecord::s_live);
}

#ifdef _UNICODE
TEST_F(ClipboardCopyPaste, UnicodeBuildsAlsoOfferTheTextAsUnicode)
{
    CDynamicObject* object = Object("x");
    object->SetStlString(kName, L"a\x4E2D" L"b");
    CGridItem* row = m_grid.Add(object, ScrollableRootHandle, LastPositionHandle);
    ASSERT_TRUE(Write(m_grid, {row}, ICopyPaste::OperationCopy));
    EXPECT_EQ(std::string("a?b\t\t", 6), ClipboardBytes(CF_TEXT).substr(0, 6));
    const std::string unicode = ClipboardBytes(CF_UNICODETEXT);
    ASSERT_LE(12u, unicode.size());
    EXPECT_EQ(std::wstring(L"a\x4E2D" L"b\t\t", 6), std::wstring(reinterpret_cast<const wchar_t*>(unicode.data()), 6));
}
#endif

}  // namespace
