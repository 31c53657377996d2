// The stored header: its exact bytes, a round trip, and archives that are damaged or foreign.
#include "HeaderTestSupport.h"

#include <Ostrel/Common/BoolFormat.h>
#include <Ostrel/GUI/CellPaintFormat.h>

#include <gtest/gtest.h>

#include <memory>

namespace HeaderArchiveTest {

// A column class of a host, counting its live objects.
class CCountedColumn : public Ostrel::GUI::CColumn
{
    // DECLARE_SERIAL lets an archive create this class from its stored name. A loaded header
    // therefore rebuilds CCountedColumn objects rather than plain columns.
    DECLARE_SERIAL(CCountedColumn)

public:
    // s_live rises in each constructor and falls in each destructor, so a leak or double delete
    // shows up as a wrong count.
    CCountedColumn() { ++s_live; }
    ~CCountedColumn() override { --s_live; }
    static int s_live;
};

int CCountedColumn::s_live = 0;
using Ostrel::GUI::CColumn;
// Registers the class with base CColumn and schema 1, which is what the archive reads back by
// name.
IMPLEMENT_SERIAL(CCountedColumn, CColumn, 1)

}  // namespace HeaderArchiveTest

namespace {

using namespace HeaderTest;
using namespace OstrelTest;
using HeaderArchiveTest::CCountedColumn;
using Ostrel::Common::CBoolFormat;
using Ostrel::GUI::CCellPaintFormat;
using Ostrel::GUI::CSortInfo;

// As the grid stores its header: the class, then the header's own data.
Bytes StoreHeader(CHeader& header)
{
    // The class record is written before the data, so LoadHeader must read it back with ReadClass
    // before calling Serialize.
    return Store([&header](CArchive& ar) {
        ar.WriteClass(header.GetRuntimeClass());
        header.Serialize(ar);
    });
}

void LoadHeader(const Bytes& bytes, CHeader& header)
{
    Load(bytes, [&header](CArchive& ar) {
        // In MFC, ReadClass with a requested class throws badClass when the stored class does not
        // derive from CHeader.
        ar.ReadClass(RUNTIME_CLASS(CHeader));
        header.Serialize(ar);
    });
}

// Unlike LoadHeader, the stream here starts directly with the header's own data, and the
// CArchiveException cause is returned instead of loading.
int LoadHeaderFailure(const Bytes& bytes, CHeader& header)
{
    return LoadFailure(bytes, [&header](CArchive& ar) { header.Serialize(ar); });
}

TEST(HeaderArchive, TheBytesOfAHeaderWithTwoColumns)
{
    CHeader header;
    header.Add(new CColumn(1, _T("Name"), 100, CColumn::AlignLeft, false, -1, -1, new CBoolFormat, new CCellPaintFormat,
                           nullptr, StlString()));
    header.Add(new CColumn(2, _T("Qty"), 50, CColumn::AlignRight, true, 3, -1, nullptr, nullptr, nullptr, _T("n")));
    // One fixed column and one sort level on fid 2 become part of the stored bytes.
    header.SetFixedColumnsCount(1);
    header.SetSort(0, CSortInfo(2, true));
    header.AllowScrollableColumnMove(false);

    // Written out byte for byte. Any change in how the header, columns, formats or sort levels are
    // stored fails this comparison.
    const Bytes expected =
        Hex("FFFF 0100 0700 'CHeader'  01000000 02000000") +
        Hex("FFFF 0100 0700 'CColumn'  01000000 01000000") + StoredString("Name") +
        Hex("64000000 01000000 FFFFFFFF FFFFFFFF 01 00") + StoredString("") +
        Hex("01") + StoredString("Common::CBoolFormat") + Hex("04000000 01000000") +
        Hex("01000000") + StoredString("GUI::CCellPaintFormat") + Hex("00000000") +
        Hex("0280  01000000 02000000") + StoredString("Qty") +
        Hex("32000000 02000000 03000000 FFFFFFFF 01 01") + StoredString("n") + Hex("00 00000000 00000000") +
        Hex("01000000 14000000 01 01 01000000  01000000 02000000 01  01 00 01 00000000");
    const Bytes bytes = StoreHeader(header);
    EXPECT_EQ(expected, bytes);

    CHeader loaded;
    LoadHeader(bytes, loaded);
    // Storing the loaded header again must yield identical bytes, so every stored field is read
    // back in the same order.
    EXPECT_EQ(bytes, StoreHeader(loaded)) << "what is read stores the same bytes again";
}

TEST(HeaderArchive, ARoundTripReplacesTheColumnsAndReappliesTheSort)
{
    CHeader original;
    for (long fid = 1; fid <= 3; ++fid)
        original.Add(MakeColumn(fid, 10 * fid));
    original.SetFixedColumnsCount(1);
    original.SetHeaderHeight(24);
    original.SetSort(0, CSortInfo(3, false));
    original.SetSort(1, CSortInfo(1, true));
    original.AllowFixedColumnMove(false);
    original.SetNavigationColumn(2);

    HeaderRecorder recorder;
    CHeader loaded;
    // loaded starts with its own column, hierarchical column and font. This shows what Serialize
    // replaces and what it keeps.
    loaded.Add(MakeColumn(7, 70));
    loaded.SetHierarchicalColumn(7);
    // The pointer is only compared, never used as a font.
    CFont* font = reinterpret_cast<CFont*>(&loaded);   // never dereferenced
    loaded.SetFont(font);
    loaded.Subscribe(&recorder);
    LoadHeader(StoreHeader(original), loaded);

    // Loading removes the one existing column, adds the three stored ones, and reapplies both sort
    // levels, each with its own notice, in this order.
    EXPECT_EQ((std::vector<int>{CHeader::ColumnRemoved, CHeader::ColumnAdded, CHeader::ColumnAdded, CHeader::ColumnAdded,
                                CHeader::SortChanged, CHeader::SortChanged}),
              recorder.codes);
    ASSERT_EQ(3, loaded.GetColumnCount());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(i + 1, loaded.GetColumnByIndex(i)->GetFid());
    // The widths are 10 * fid. The one fixed column gives 10, and the scrollable columns give 20 +
    // 30 = 50.
    EXPECT_EQ(10, loaded.GetFixedColumnWidth());
    EXPECT_EQ(50, loaded.GetScrollableColumnWidth());
    EXPECT_EQ(24, loaded.GetHeaderHeight());
    EXPECT_TRUE(loaded.GetSort(1) == CSortInfo(1, true));
    EXPECT_FALSE(loaded.CanMoveFixedColumns());
    EXPECT_TRUE(loaded.CanMoveScrollableColumns());
    EXPECT_EQ(2, loaded.GetNavigationColumn());
    EXPECT_EQ(font, loaded.GetFont()) << "the font is not stored";
    // Column 7, the hierarchical column, went away with the old columns. The getter then falls
    // back to the first visible column, fid 1.
    EXPECT_EQ(loaded.GetColumnByFid(1), loaded.GetHierarchicalColumn()) << "no hierarchical column: the first visible";
}

TEST(HeaderArchive, DamagedOrForeignArchivesFailAsArchiveExceptions)
{
    const Bytes columnData = Hex("01000000 05000000") + StoredString("x") +
                             Hex("0A000000 01000000 FFFFFFFF FFFFFFFF 01 00") + StoredString("") + Hex("00 00000000 00000000");
    struct Case
    {
        const char* what;
        Bytes bytes;
        int cause;
    };
    // Each stream is the header's own data without a class record, as LoadHeaderFailure reads it.
    const Case cases[] = {
        {"newer header", Hex("02000000"), CArchiveException::badSchema},
        {"a header where a column belongs", Hex("01000000 01000000 FFFF 0100 0700 'CHeader'"), CArchiveException::badClass},
        {"an unknown class", Hex("01000000 01000000 FFFF 0100 0700 'CNobody'"), CArchiveException::badClass},
        {"an object reference where a class belongs", Hex("01000000 01000000 0100"), CArchiveException::badIndex},
        {"newer sort level", Hex("01000000 00000000 00000000 14000000 01 01 01000000 02000000"), CArchiveException::badSchema},
        {"cut short", Hex("01000000 02000000 FFFF 0100 0700 'CColumn'") + columnData + Hex("0180 01000000"),
         CArchiveException::endOfFile},
    };
    for (const Case& test : cases) {
        CHeader header;
        EXPECT_EQ(test.cause, LoadHeaderFailure(test.bytes, header)) << test.what;
    }

    CHeader cut;
    // The cut case is loaded again into a fresh header to check what survives the failure: the one
    // column read before the end.
    EXPECT_EQ(CArchiveException::endOfFile, LoadHeaderFailure(cases[5].bytes, cut));
    EXPECT_EQ(1, cut.GetColumnCount()) << "what was loaded before the failure stays";

    CHeader unchanged;
    unchanged.Add(MakeColumn(4, 40));
    // As with a column, a version below 1 stops reading, so the column added before stays.
    Load(Hex("00000000 FFFFFFFF"), [&unchanged](CArchive& ar) { unchanged.Serialize(ar); });
    EXPECT_EQ(1, unchanged.GetColumnCount()) << "a version below 1 reads nothing more";
}

TEST(HeaderArchive, ReadersStayInStepOverNullClassesAndSurplusSortLevels)
{
    const Bytes column = Hex("01000000 05000000") + StoredString("x") + Hex("0A000000 01000000 FFFFFFFF FFFFFFFF 01 00") +
                         StoredString("") + Hex("00 00000000 00000000");
    Bytes levels;
    // Seven sort levels for fids 1 to 7, all in the same layout.
    for (int fid = 1; fid <= 7; ++fid)
        levels = levels + Hex("01000000") + Bytes{static_cast<BYTE>(fid), 0, 0, 0} + Hex("00");
    // The first column follows a null class record and the second a CColumn class record. The
    // seven levels follow the columns.
    const Bytes bytes = Hex("01000000 02000000 0000") + column + Hex("FFFF 0100 0700 'CColumn'") + column +
                        Hex("00000000 14000000 01 01 07000000") + levels + Hex("01 01 01 03000000");
    CHeader header;
    Load(bytes, [&header](CArchive& ar) { header.Serialize(ar); });
    EXPECT_EQ(1, header.GetColumnCount()) << "the column behind a NULL class is read and dropped";
    // Five levels are kept, and the fifth (index 4) is fid 5. Levels six and seven are still read,
    // which keeps the fields after them aligned so the navigation column reads as 3.
    EXPECT_EQ(5, header.GetSortLevels()) << "seven stored levels are read, five kept";
    EXPECT_EQ(5, header.GetSort(4).GetFid());
    EXPECT_EQ(3, header.GetNavigationColumn()) << "the fields after the levels are read in step";
}

TEST(HeaderArchive, HostColumnClassesComeBackAndFailedLoadsLeakNothing)
{
    {
        CHeader original;
        for (long fid = 1; fid <= 2; ++fid) {
            CCountedColumn* column = new CCountedColumn;
            // The counted column is assigned through the CColumn operator=, which gives it the fid
            // and name while keeping its class. plain is a CColumn, so its destruction leaves the
            // counter alone.
            CColumn plain(fid, _T("c"), 10, CColumn::AlignLeft, false, -1, -1, nullptr, nullptr, nullptr, StlString());
            *static_cast<CColumn*>(column) = plain;
            original.Add(column);
        }
        const Bytes bytes = StoreHeader(original);
        // Both counted columns are held by original.
        EXPECT_EQ(2, CCountedColumn::s_live);

        CHeader loaded;
        LoadHeader(bytes, loaded);
        // Loading creates two more CCountedColumn objects from the stored class name.
        EXPECT_EQ(4, CCountedColumn::s_live);
        EXPECT_NE(nullptr, dynamic_cast<CCountedColumn*>(loaded.GetColumnByFid(2)));

        // Dropping the last 30 bytes makes the load fail with endOfFile partway through.
        const Bytes cut(bytes.begin(), bytes.end() - 30);
        CHeader partial;
        EXPECT_EQ(CArchiveException::endOfFile, LoadFailure(cut, [&partial](CArchive& ar) {
                      ar.ReadClass(RUNTIME_CLASS(CHeader));
                      partial.Serialize(ar);
                  }));
        // Only the columns partial kept may add to the count. A column being read when the failure
        // hit must already be freed.
        EXPECT_EQ(4 + partial.GetColumnCount(), CCountedColumn::s_live) << "a column cut short is freed";
    }
    // Leaving the block destroys all three headers. Zero shows that each header deletes the
    // columns it holds.
    EXPECT_EQ(0, CCountedColumn::s_live);
}

}  // namespace
