#pragma once

// Helpers of the data-exchange tests: a grid window with a header of three columns and rows of named
// dynamic objects, the rows whose selection takes children along with the filter that hides some of
// them, an importer that counts what it makes, and the bytes of blocks.
#include "WindowTest.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/Common/Field.h>
#include <Ostrel/Common/FieldMap.h>
#include <Ostrel/Common/Serializer.h>
#include <Ostrel/Common/TypeFactory.h>
#include <Ostrel/GUI/ClipboardFormat.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridFilter.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/ObjectImporter.h>
#include <Ostrel/GUI/RemoteDataFormat.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace ExchangeTest {

using namespace Ostrel::GUI;
using Ostrel::Common::CDataObject;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::StlString;

constexpr long kName = 1;
constexpr long kSecond = 2;
constexpr long kThird = 3;

inline StlString Stl(const std::string& text) { return StlString(text.begin(), text.end()); }

inline std::string NameOf(const CDataObject* object)
{
    if (object == nullptr)
        return "-";
    const StlString name = object->GetStlString(kName);
    return std::string(name.begin(), name.end());
}

// The names of the rows' objects, space-separated.
inline std::string Names(const std::vector<CGridItem*>& rows)
{
    std::string names;
    for (const CGridItem* row : rows)
        names += (names.empty() ? "" : " ") + NameOf(row->GetDataObject());
    return names;
}

// A data object with declared fields (a name and a number) and a class name the type factory knows:
// what a host's own rows travel as between processes. Counts the live ones.
class CRecord : public CDataObject
{
public:
    CRecord() { ++s_live; }
    ~CRecord() override { --s_live; }

    static const StlString& ClassName()
    {
        static const StlString name = _T("ExchangeTest.Record");
        return name;
    }
    static void Register()
    {
        static const bool registered = Ostrel::Common::CTypeFactory::RegisterClass(ClassName(), [] () -> CDataObject* {
            return new CRecord;
        });
        (void)registered;
    }
    static Ostrel::Common::CFieldMap& Map()
    {
        static Ostrel::Common::CFieldMap map;
        static const bool filled = [] {
            using Ostrel::Common::CField;
            map.AddField(kName, new CField(kName, _T("Name"),
                                           static_cast<CField::GetStlStringMethod>(&CRecord::GetName),
                                           static_cast<CField::SetStlStringMethod>(&CRecord::SetName), nullptr,
                                           nullptr, nullptr));
            map.AddField(kSecond, new CField(kSecond, _T("Number"), static_cast<CField::GetLongMethod>(&CRecord::GetNumber),
                                             static_cast<CField::SetLongMethod>(&CRecord::SetNumber), nullptr,
                                             nullptr, nullptr));
            return true;
        }();
        (void)filled;
        return map;
    }
    const Ostrel::Common::CFieldMap* GetFieldMap() const override { return &Map(); }
    const StlString& GetSerializationName() const override { return ClassName(); }

    StlString GetName() const { return m_name; }
    void SetName(const StlString& name) { m_name = name; }
    long GetNumber() const { return m_number; }
    void SetNumber(long number) { m_number = number; }

    static inline int s_live = 0;

private:
    StlString m_name;
    long m_number = 0;
};

// A dynamic object that counts the live ones.
class CountedObject : public CDynamicObject
{
public:
    CountedObject() : CDynamicObject(false) { ++s_live; }
    ~CountedObject() override { --s_live; }
    static inline int s_live = 0;
};

// Makes counted objects and records the class names it was asked for.
class CountingImporter : public IObjectImporter
{
public:
    CDataObject* ImportObject(const StlString& typeName) const override
    {
        names.push_back(std::string(typeName.begin(), typeName.end()));
        return new CountedObject;
    }
    void GetImportedObjects(std::vector<CDataObject*>&) const override {}
    void RemoveImportedObjects(bool) override {}

    mutable std::vector<std::string> names;
};

// A cross-process block as another process writes it (operation 1, a copy): depth rows, each the
// child of the one before it, each with an object of no known class and no fields. Such a block
// costs about 36 bytes a row (24 in 32-bit builds).
inline std::string NestedForeignBlock(int depth)
{
#ifdef _WIN64
    typedef __int64 Address;
#else
    typedef long Address;
#endif
    const auto address = [](int row) { return static_cast<Address>(0x10000 + 16 * static_cast<Address>(row)); };
    Ostrel::Common::CSerializer stream(Ostrel::Common::CSerializer::ModeStore);
    const CDynamicObject empty(false);
    stream << depth;
    for (int row = 0; row < depth; ++row)   // the first row's parent was not written: a top-level row
        stream << address(row) << address(row - 1) << static_cast<Address>(0x8000) << StlString() << empty;
    const size_t header = 16 + sizeof(void*);
    std::string block(header + static_cast<size_t>(stream.GetSavingSize()), '\0');
    const DWORD fields[] = {::GetCurrentProcessId() + 4, static_cast<DWORD>(ScrollableContext),
                            static_cast<DWORD>(stream.GetSavingSize()), 1};
    memcpy(&block[0], &fields[0], 4);   // the grid's address, after the process id, stays 0
    memcpy(&block[4 + sizeof(void*)], &fields[1], 12);
    stream.SaveToBuffer(&block[header]);
    return block;
}

// The block a format writes for the rows, as a drag would (operation 0).
inline std::string BlockOf(IClipboardFormat& format, const std::vector<CGridItem*>& rows, const CGrid& grid)
{
    format.Clear();
    format.Prepare(rows, *grid.GetHeader());
    std::string block(static_cast<size_t>(format.GetSerializationSize()), '\0');
    if (!block.empty())
        format.Serialize(&block[0], grid, ScrollableContext, 0);
    format.Clear();
    return block;
}

// The block the remote format writes for rows of a grid, as another process offers it (operation 0, a
// drag): the reader rebuilds the rows with new objects.
inline std::string ForeignBlock(const std::vector<CGridItem*>& rows, const CGrid& grid)
{
    CRemoteDataFormat format;
    format.Prepare(rows, *grid.GetHeader());
    std::string block(static_cast<size_t>(format.GetSerializationSize()), '\0');
    if (block.empty())
        return block;
    format.Serialize(&block[0], grid, ScrollableContext, 0);
    const DWORD otherProcess = ::GetCurrentProcessId() + 4;
    memcpy(&block[0], &otherProcess, 4);
    return block;
}

// Puts the bytes on the clipboard, alone, in the format (for the tests of the shared desktop only).
inline void PutOnClipboard(UINT format, const std::string& bytes)
{
    ASSERT_TRUE(::OpenClipboard(NULL));
    ::EmptyClipboard();
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    memcpy(::GlobalLock(block), bytes.data(), bytes.size());
    ::GlobalUnlock(block);
    EXPECT_NE(HANDLE(NULL), ::SetClipboardData(format, block));
    ::CloseClipboard();
}

// Hides the rows whose name starts with "hidden".
class HiddenRowsFilter : public IGridFilter
{
public:
    bool AutoDelete() const override { return false; }
    bool IsFiltered(CGrid&, CGridItem*, CDataObject* object) override { return NameOf(object).rfind("hidden", 0) == 0; }
};

// The rows of RowsWithChildren that a copy or a drag starts from: each has children, and "grandchild"
// is a child's child. The rows are expanded, so that all three can be selected.
//   parent: child, hidden (hidden-grandchild), between (grandchild, after)
//   next: next-child
struct SelectedWithChildren
{
    CGridItem* parent;
    CGridItem* grandchild;
    CGridItem* next;
};

// What a copy or a drag of those three selected rows takes, by its two settings of the children: the
// children not selected, and the children hidden by HiddenRowsFilter. The walk of a child list ends
// at the next selected row: "after", behind the selected grandchild in its list, belongs to neither
// selected row.
struct TakenChildrenCase
{
    bool nonSelected;
    bool filtered;
    const char* taken;
};
inline const TakenChildrenCase kTakenChildren[] = {
    {true, true, "parent child hidden hidden-grandchild between grandchild next next-child"},
    {true, false, "parent child between grandchild next next-child"},
    {false, true, "parent child hidden hidden-grandchild between grandchild next next-child"},
    {false, false, "parent grandchild next"},
};

inline CColumn* NewColumn(long fid)
{
    return new CColumn(fid, _T("Column"), 60, CColumn::AlignLeft, false, -1, -1, nullptr, nullptr, nullptr, StlString());
}

// A grid window on the host, with a header of the columns 1 to 3.
class ExchangeGridTest : public OstrelTest::WindowTest
{
protected:
    void SetUp() override
    {
        OstrelTest::WindowTest::SetUp();
        CreateGrid(m_grid, 7);
    }

    void TearDown() override
    {
        m_grid.DestroyWindow();
        OstrelTest::WindowTest::TearDown();
    }

    void CreateGrid(CGrid& grid, UINT id, const CRect& place = CRect(0, 0, 300, 200))
    {
        ASSERT_TRUE(grid.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, place, Host(), id));
        CHeader* header = new CHeader(true);
        for (long fid = kName; fid <= kThird; ++fid)
            header->Add(NewColumn(fid));
        grid.SetHeader(header);
    }

    CDynamicObject* Object(const std::string& name)
    {
        m_objects.emplace_back(false);
        m_objects.back().SetStlString(kName, Stl(name));
        return &m_objects.back();
    }

    // A record, as a host's own class.
    CRecord* Record(const std::string& name, long number = 0)
    {
        m_records.emplace_back();
        m_records.back().SetName(Stl(name));
        m_records.back().SetNumber(number);
        return &m_records.back();
    }

    CGridItem* Add(const std::string& name, CGridItem* parent = ScrollableRootHandle, CGrid* grid = nullptr)
    {
        return (grid != nullptr ? *grid : m_grid).Add(Object(name), parent, LastPositionHandle);
    }

    // The rows above, added to the grid's scrollable rows.
    SelectedWithChildren AddRowsWithChildren()
    {
        CGridItem* parent = Add("parent");
        Add("child", parent);
        CGridItem* hidden = Add("hidden", parent);
        Add("hidden-grandchild", hidden);
        CGridItem* between = Add("between", parent);
        CGridItem* grandchild = Add("grandchild", between);
        Add("after", between);
        CGridItem* next = Add("next");
        Add("next-child", next);
        m_grid.Expand(parent, true);
        m_grid.Expand(next, true);
        return SelectedWithChildren{parent, grandchild, next};
    }

    // The names of the rows of a context in display order.
    std::string Rows(ContextType context, CGrid* grid = nullptr)
    {
        CGrid& g = grid != nullptr ? *grid : m_grid;
        std::vector<CGridItem*> rows;
        for (unsigned int i = 0; i < g.GetRowCount(context); ++i)
            rows.push_back(g.GetItem(static_cast<int>(i), context));
        return Names(rows);
    }

    std::deque<CDynamicObject> m_objects;   // outlive the window's rows
    std::deque<CRecord> m_records;
    CGrid m_grid;
};

}  // namespace ExchangeTest
