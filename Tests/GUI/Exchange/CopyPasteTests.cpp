// Copy, cut and paste through the system clipboard: what a copy puts there, copies that duplicate
// rows, cuts that move them, the rows a paste skips or refuses, and rows of another process that are
// rebuilt only while importing is allowed.
#include "ExchangeTestSupport.h"

#include <Ostrel/GUI/CopyPaste.h>
#include <Ostrel/GUI/CopyPasteSettings.h>
#include <Ostrel/GUI/CutCopySource.h>
#include <Ostrel/GUI/GridContext.h>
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

void PutOnClipboard(UINT format, const std::string& bytes)
{
    ASSERT_TRUE(::OpenClipboard(NULL));
    ::EmptyClipboard();
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    memcpy(::GlobalLock(block), bytes.data(), bytes.size());
    ::GlobalUnlock(block);
    EXPECT_NE(HANDLE(NULL), ::SetClipboardData(format, block));
    ::CloseClipboard();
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
    EXPECT_TRUE(PasteInto(m_grid, c, LastPositionHandle)) << "a paste whose rows are all refused is still true";
    EXPECT_EQ(p, c->GetParent());
    EXPECT_EQ(m_grid.GetItem(1, ScrollableContext), p) << "the parent stays where it was";

    ASSERT_TRUE(Write(m_grid, {p}, ICopyPaste::OperationCopy));
    EXPECT_TRUE(PasteInto(m_grid, p, LastPositionHandle));
    const std::vector<CGridItem*> children = m_grid.GetChildren(p, false);
    EXPECT_EQ("c p", Names(children)) << "a copy under itself pastes the duplicate";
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

    EXPECT_TRUE(PasteInto(m_other, ScrollableRootHandle, LastPositionHandle, &handler));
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
