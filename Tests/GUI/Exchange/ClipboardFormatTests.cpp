// The clipboard formats: the in-process, cross-process and text blocks, byte for byte, read back in
// this process and as another process would, and refused when short, lying or foreign.
#include "ExchangeTestSupport.h"
#include "Rows/RowNode.h"

#include <Ostrel/GUI/ClipboardFormat.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/LocalDataFormat.h>
#include <Ostrel/GUI/RemoteDataFormat.h>
#include <Ostrel/GUI/TextClipboardFormat.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace ExchangeTest;
typedef IClipboardFormat::RestoredInfo RestoredInfo;

// A pointer's width, the size every address field in a block takes.
constexpr size_t kAddress = sizeof(void*);
// The header is a 4-byte process id, the grid's address, then three 32-bit fields: context, count
// and operation. That is 4 + kAddress + 12 bytes, e.g. 24 bytes with 8-byte pointers.
constexpr size_t kHeader = 16 + kAddress;

// Reads and writes fields at any byte offset through memcpy, so unaligned offsets are fine. The
// caller keeps each offset plus the field width within the block.
struct Block : std::vector<BYTE>
{
    using std::vector<BYTE>::vector;
    DWORD At32(size_t offset) const
    {
        DWORD value = 0;
        memcpy(&value, data() + offset, 4);
        return value;
    }
    UINT_PTR AtAddress(size_t offset) const
    {
        UINT_PTR value = 0;
        memcpy(&value, data() + offset, kAddress);
        return value;
    }
    void Put32(size_t offset, DWORD value) { memcpy(data() + offset, &value, 4); }
    // As another process would have written it.
    Block& Foreign()
    {
        // Puts a process id other than the current one at offset 0. It changes the block in place
        // and returns it, so it can be used inline in a case list.
        Put32(0, ::GetCurrentProcessId() + 4);
        return *this;
    }
};

Block Write(IClipboardFormat& format, const std::vector<CGridItem*>& rows, const CHeader& header, const CGrid& grid,
            ContextType context, long operation)
{
    // Clearing before Prepare and again after Serialize keeps rows prepared by an earlier call out
    // of this block and the next one.
    format.Clear();
    format.Prepare(rows, header);
    Block block(static_cast<size_t>(format.GetSerializationSize()));
    // When the format reports a size of zero, Serialize is never called and the empty block is
    // returned.
    if (!block.empty())
        format.Serialize(block.data(), grid, context, operation);
    format.Clear();
    return block;
}

bool Read(IClipboardFormat& format, const Block& block, RestoredInfo& info, const IObjectImporter* importer = nullptr)
{
    // Passes the block's own size as the length, so a cut Block is exactly what the format is told
    // it may read.
    return format.Deserialize(block.data(), static_cast<long>(block.size()), importer, info);
}

// Gives up what a foreign read made.
void Discard(RestoredInfo& info)
{
    // Children are unhooked without deleting them before any handle is deleted. Each handle is
    // then deleted once, whether or not it had a parent among the handles.
    for (CGridItem* handle : info.m_handles)
        CRowNode(*handle).RemoveAllChildren(false);
    for (CGridItem* handle : info.m_handles)
        delete handle;
    for (CDataObject* object : info.m_importedObjects)
        delete object;
}

class ClipboardFormats : public ExchangeGridTest
{
protected:
    const CHeader& Header() { return *m_grid.GetHeader(); }
};

TEST_F(ClipboardFormats, TheLocalBlockHoldsTheHeaderAndOnePairPerRow)
{
    CGridItem* a = Add("a");
    CGridItem* b = Add("b");
    CLocalDataFormat format;
    const Block block = Write(format, {a, b}, Header(), m_grid, ScrollableContext, 2);
    // Two rows of one row address and one object address each: kHeader + 4 * kAddress, e.g. 24 +
    // 32 = 56 bytes with 8-byte pointers. The second row's pair starts at kHeader + 2 * kAddress.
    ASSERT_EQ(kHeader + 2 * 2 * kAddress, block.size());
    EXPECT_EQ(::GetCurrentProcessId(), block.At32(0));
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(&m_grid), block.AtAddress(4));
    // ScrollableContext is expected to be stored as 2 here.
    EXPECT_EQ(2u, block.At32(4 + kAddress)) << "context";
    EXPECT_EQ(2u, block.At32(8 + kAddress)) << "count of pairs";
    EXPECT_EQ(2u, block.At32(12 + kAddress)) << "operation";
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(b), block.AtAddress(kHeader + 2 * kAddress));
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(b->GetDataObject()), block.AtAddress(kHeader + 3 * kAddress));

    RestoredInfo info;
    ASSERT_TRUE(Read(format, block, info));
    EXPECT_EQ(&m_grid, info.m_pSourceGrid);
    EXPECT_EQ(ScrollableContext, info.m_contextType);
    EXPECT_EQ(2, info.m_nOperation);
    EXPECT_EQ(CLocalDataFormat::LocalDataFormatFormatId(), info.m_nFormatId);
    // A read in the writing process hands back the grid's own rows rather than new ones.
    EXPECT_FALSE(info.m_bNewHandles);
    EXPECT_EQ("a b", Names(info.m_handles));
    // With no rows the local format writes no block at all.
    EXPECT_EQ(0, Write(format, {}, Header(), m_grid, ScrollableContext, 1).size()) << "no rows, no block";
}

TEST_F(ClipboardFormats, RowsDeletedOrReboundSinceTheCopyAreLeftOut)
{
    CGridItem* a = Add("a");
    CGridItem* b = Add("b");
    CGridItem* c = Add("c");
    CLocalDataFormat local;
    CRemoteDataFormat remote;
    const Block localBlock = Write(local, {a, b, c}, Header(), m_grid, ScrollableContext, 1);
    const Block remoteBlock = Write(remote, {a, b, c}, Header(), m_grid, ScrollableContext, 1);
    // b is deleted and c is bound to another object after the copy. Both must drop out of the
    // read, leaving only a.
    m_grid.Delete(b);
    CRowNode(*c).SetDataObject(Object("other"));
    // Both blocks still carry this process's id, so both formats resolve the rows in place and
    // never call the importer.
    for (IClipboardFormat* format : {static_cast<IClipboardFormat*>(&local), static_cast<IClipboardFormat*>(&remote)}) {
        CountingImporter importer;
        RestoredInfo info;
        ASSERT_TRUE(Read(*format, format == &local ? localBlock : remoteBlock, info, &importer));
        EXPECT_EQ("a", Names(info.m_handles));
        EXPECT_FALSE(info.m_bNewHandles);
        EXPECT_TRUE(importer.names.empty()) << "rows of this process are never rebuilt";
    }
    m_grid.Delete(a);
    RestoredInfo stale;
    // Even with every row gone, the read succeeds with an empty list rather than being refused.
    EXPECT_TRUE(Read(local, localBlock, stale)) << "a block whose rows are all gone is still this format's";
    EXPECT_TRUE(stale.m_handles.empty());
}

TEST_F(ClipboardFormats, ShortLyingAndForeignBlocksAreRefusedUnread)
{
    CGridItem* a = Add("a");
    CLocalDataFormat local;
    CRemoteDataFormat remote;
    const Block localBlock = Write(local, {a}, Header(), m_grid, ScrollableContext, 1);
    const Block remoteBlock = Write(remote, {a}, Header(), m_grid, ScrollableContext, 1);
    struct Case
    {
        const char* what;
        IClipboardFormat* format;
        Block block;
    };
    Block lyingLocal = localBlock;
    // Claims 0x7FFFFFFF row pairs, far more than the one pair the block holds.
    lyingLocal.Put32(8 + kAddress, 0x7FFFFFFF);
    Block lyingRemote = remoteBlock;
    // Makes the stored stream length one byte more than what follows the header.
    lyingRemote.Put32(8 + kAddress, static_cast<DWORD>(remoteBlock.size() - kHeader + 1));
    // A copy, so that Foreign in the case list changes it and not localBlock.
    Block foreignLocal = localBlock;
    const Case cases[] = {
        {"local, 16 bytes", &local, Block(localBlock.begin(), localBlock.begin() + 16)},
        {"remote, 16 bytes", &remote, Block(remoteBlock.begin(), remoteBlock.begin() + 16)},
        {"local, shorter than its header", &local, Block(localBlock.begin(), localBlock.begin() + kHeader - 1)},
        {"remote, shorter than its header", &remote, Block(remoteBlock.begin(), remoteBlock.begin() + kHeader - 1)},
        {"local, more pairs than the block holds", &local, lyingLocal},
        {"remote, a stream longer than the block", &remote, lyingRemote},
        {"remote, cut inside its stream", &remote, Block(remoteBlock.begin(), remoteBlock.end() - 1)},
        {"local, from another process", &local, foreignLocal.Foreign()},
    };
    for (const Case& test : cases) {
        CountingImporter importer;
        RestoredInfo info;
        EXPECT_FALSE(Read(*test.format, test.block, info, &importer)) << test.what;
        EXPECT_TRUE(info.m_handles.empty()) << test.what;
        EXPECT_TRUE(info.m_importedObjects.empty()) << test.what;
    }
    // The refused reads must not leave any imported object alive.
    EXPECT_EQ(0, CountedObject::s_live) << "nothing a refused read made stays";
}

TEST_F(ClipboardFormats, AnotherProcessRebuildsTheTreesWithNewRowsAndObjects)
{
    // The trees: parent over child, and alone-parent over orphan, with child and orphan sharing
    // one object. Copying parent, child and orphan leaves out orphan's parent.
    CGridItem* parent = m_grid.Add(Record("parent"), ScrollableRootHandle, LastPositionHandle);
    CRecord* shared = Record("shared", 42);
    CGridItem* child = m_grid.Add(shared, parent, LastPositionHandle);
    CGridItem* alone = Add("alone-parent");
    CGridItem* orphan = m_grid.Add(shared, alone, LastPositionHandle);
    CRemoteDataFormat format;
    Block block = Write(format, {parent, child, orphan}, Header(), m_grid, ScrollableContext, 1);
    CountingImporter importer;
    RestoredInfo info;
    // Foreign changes the block in place, so the read at the end of this test also sees a foreign
    // block.
    ASSERT_TRUE(Read(format, block.Foreign(), info, &importer));
    EXPECT_TRUE(info.m_bNewHandles);
    EXPECT_EQ(nullptr, info.m_pSourceGrid);
    EXPECT_EQ(CRemoteDataFormat::RemoteClipboardFormatId(), info.m_nFormatId);
    ASSERT_EQ(3u, info.m_handles.size());
    ASSERT_EQ(3u, info.m_importedObjects.size()) << "one new object per row, also for a shared object";
    EXPECT_EQ("parent shared shared", Names(info.m_handles));
    EXPECT_EQ((std::vector<std::string>{"ExchangeTest.Record", "ExchangeTest.Record", "ExchangeTest.Record"}),
              importer.names);
    EXPECT_EQ(info.m_handles[0], info.m_handles[1]->GetParent()) << "the child comes under the new parent";
    // orphan's parent was not copied, so its new row has no parent.
    EXPECT_EQ(nullptr, info.m_handles[2]->GetParent()) << "a row without its parent is a top-level row";
    // The shared object is rebuilt once per row, so the two rows get different objects. Each still
    // carries the stored value 42.
    EXPECT_NE(info.m_handles[1]->GetDataObject(), info.m_handles[2]->GetDataObject());
    EXPECT_EQ(42, info.m_handles[2]->GetDataObject()->GetLong(kSecond));
    EXPECT_EQ(CGridContext::GetDetachedContext(), info.m_handles[0]->GetContext());
    Discard(info);
    EXPECT_EQ(0, CountedObject::s_live);

    RestoredInfo refused;
    // A foreign block read with no importer still succeeds but yields no rows and no objects.
    ASSERT_TRUE(Read(format, block, refused, nullptr)) << "without an importer the rows are dropped";
    EXPECT_TRUE(refused.m_handles.empty());
    EXPECT_TRUE(refused.m_importedObjects.empty());
}

TEST_F(ClipboardFormats, AStreamWithLyingCountsIsRefusedAndLeavesNothingBehind)
{
    CGridItem* a = Add("a");
    CGridItem* b = Add("b");
    CRemoteDataFormat format;
    Block block = Write(format, {a, b}, Header(), m_grid, ScrollableContext, 1);
    // The block is made foreign once, so every case below goes through the rebuilding path.
    block.Foreign();
    struct Case
    {
        const char* what;
        size_t offset;   // in the stream
        DWORD value;
    };
    const Case cases[] = {
        {"more rows than written", 0, 3},
        {"a huge row count", 0, 0x7FFFFFFF},
        {"a negative row count", 0, 0x80000000},
        {"a class name longer than the stream", 4 + 3 * kAddress, 0x10000},
    };
    for (const Case& test : cases) {
        Block lying = block;
        lying.Put32(kHeader + test.offset, test.value);
        CountingImporter importer;
        RestoredInfo info;
        const bool read = Read(format, lying, info, &importer);
        // 0x80000000 is the negative row count. It is read as no rows, so the read succeeds and
        // builds nothing.
        if (test.value == 0x80000000) {
            EXPECT_TRUE(read) << test.what << ": no rows to read";
        } else {
            EXPECT_FALSE(read) << test.what;
        }
        EXPECT_TRUE(info.m_handles.empty()) << test.what;
        EXPECT_TRUE(info.m_importedObjects.empty()) << test.what;
        EXPECT_EQ(0, CountedObject::s_live) << test.what;
    }
}

TEST_F(ClipboardFormats, TheRemoteFormatWritesNothingWithoutAVisibleColumn)
{
    CGridItem* a = Add("a");
    CHeader empty;
    CRemoteDataFormat format;
    // A header with no visible column makes the remote block empty, and so does an empty row list.
    EXPECT_EQ(0u, Write(format, {a}, empty, m_grid, ScrollableContext, 1).size());
    EXPECT_EQ(0u, Write(format, {}, Header(), m_grid, ScrollableContext, 1).size());
}

TEST_F(ClipboardFormats, TextIsOneLinePerRowAndOneFieldPerVisibleColumn)
{
    CDynamicObject* first = Object("a");
    first->SetStlString(kThird, _T("c"));
    CDynamicObject* second = Object("d");
    second->SetStlString(kSecond, _T("e"));
    second->SetStlString(kThird, _T("f"));
    CGridItem* rows[] = {m_grid.Add(first, ScrollableRootHandle, LastPositionHandle),
                         m_grid.Add(second, ScrollableRootHandle, LastPositionHandle)};
    CHeader header;
    header.Add(NewColumn(kName));
    // Column 99 is added and then hidden, so it must not show up as a field.
    header.Add(NewColumn(99));
    header.Add(NewColumn(kSecond));
    header.Add(NewColumn(kThird));
    header.HideColumn(99);
    CTextClipboardFormat format;
    const Block block = Write(format, {rows[0], rows[1]}, header, m_grid, ScrollableContext, 1);
    // Visible columns are kName, kSecond and kThird, with tabs between fields and CRLF between
    // rows. The first row has no kSecond, hence the empty field in "a\t\tc". The 11 visible
    // characters plus a terminating zero make 12 bytes, with no line break after the last row.
    EXPECT_EQ(std::string("a\t\tc\r\nd\te\tf", 12), std::string(block.begin(), block.end()));
    EXPECT_EQ(CF_TEXT, format.GetFormatId());
    RestoredInfo info;
    EXPECT_FALSE(Read(format, block, info)) << "text is never read back";

    CHeader single;
    single.Add(NewColumn(kSecond));
    // A single empty cell gives a block of zero bytes, not even a terminating zero.
    EXPECT_EQ(0u, Write(format, {rows[0]}, single, m_grid, ScrollableContext, 1).size()) << "one empty cell";
}

#ifdef _UNICODE
TEST_F(ClipboardFormats, ACharacterTheCodePageLacksBecomesAQuestionMarkNotTheEnd)
{
    CDynamicObject* object = Object("x");
    object->SetStlString(kName, L"a\x4E2D" L"b");
    CGridItem* row = m_grid.Add(object, ScrollableRootHandle, LastPositionHandle);
    CHeader header;
    header.Add(NewColumn(kName));
    CTextClipboardFormat format;
    format.Prepare({row}, header);
    // GetText keeps the wide character unchanged, as three characters plus a terminating zero.
    EXPECT_EQ(std::wstring(L"a\x4E2D" L"b", 4), std::wstring(format.GetText().begin(), format.GetText().end()));
    const Block block = Write(format, {row}, header, m_grid, ScrollableContext, 1);
    // The serialized block replaces the character it cannot encode with '?' and keeps going, so
    // "b" and the terminating zero still follow.
    EXPECT_EQ(std::string("a?b", 4), std::string(block.begin(), block.end()));
}
#endif

TEST_F(ClipboardFormats, NewHandlesAreFreeRowsOfTheDetachedContext)
{
    CDynamicObject* object = Object("free");
    CGridItem* parent = IClipboardFormat::CreateHandle(object, nullptr);
    CGridItem* child = IClipboardFormat::CreateHandle(object, parent);
    CGridItem* second = IClipboardFormat::CreateHandle(object, parent);
    EXPECT_EQ(nullptr, parent->GetParent());
    EXPECT_EQ(CGridContext::GetDetachedContext(), parent->GetContext());
    EXPECT_EQ(parent, second->GetParent());
    // child was appended first at index 0, so second sits at index 1.
    EXPECT_EQ(1, CRowNode(*parent).FindChild(second)) << "appended last";
    {
        // The info goes out of scope here, and the check below shows its handles are left
        // untouched.
        RestoredInfo info;
        info.m_handles = {parent, child, second};
        info.m_importedObjects = {object};
    }
    EXPECT_EQ(parent, child->GetParent()) << "a record deletes nothing it points to";
    // Frees the children together with parent.
    CRowNode(*parent).RemoveAllChildren(true);
    delete parent;
}

}  // namespace
