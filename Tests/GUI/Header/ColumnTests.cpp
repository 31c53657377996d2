// CColumn: properties and their notices, format ownership, copies, caption lifetime, persistence.
#include "HeaderTestSupport.h"

#include <Ostrel/Common/BoolFormat.h>
#include <Ostrel/GUI/CellPaintFormat.h>
#include <Ostrel/GUI/ColumnPaintFormat.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace HeaderTest;
using namespace OstrelTest;
using Ostrel::Common::CBoolFormat;
using Ostrel::Common::CFormat;
using Ostrel::GUI::CCellPaintFormat;
using Ostrel::GUI::CColumnPaintFormat;
using Ostrel::GUI::ICellPaintFormat;

// Stored as not serializable: a column holding it stores no text format.
class UnstoredFormat : public CBoolFormat
{
public:
    // IsSerializableType returning false makes a column skip this format when storing. Clone
    // returns the same subclass, so a copied column still holds a format that is not stored.
    bool IsSerializableType() const override { return false; }
    CFormat* Clone() const override { return new UnstoredFormat; }
};

// A cell painter whose IsSerializableType reports 0, so a stored column leaves it out and the
// round trip test expects a null cell paint format after loading.
class UnstoredCellPaintFormat : public CCellPaintFormat
{
public:
    int IsSerializableType() const override { return 0; }
};

// Checks the state of a column made through its runtime class, which is the object Serialize loads
// into. Then checks that the full constructor keeps each argument as given.
TEST(Column, DefaultsAndConstructorArguments)
{
    // The unique_ptr owns the CObject, so the column is freed even when the ASSERT below ends the
    // test early.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CColumn)->CreateObject());
    CColumn* empty = dynamic_cast<CColumn*>(made.get());
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(-2, empty->GetFid());
    EXPECT_EQ(StlString(), empty->GetName());
    EXPECT_EQ(0, empty->GetWidth());
    EXPECT_EQ(CColumn::AlignLeft, empty->GetAlignment());
    EXPECT_EQ(-1, empty->GetCellImageId());
    EXPECT_EQ(-1, empty->GetColumnImageId());
    EXPECT_TRUE(empty->IsVisible());
    EXPECT_FALSE(empty->IsEditable());
    EXPECT_EQ(CColumn::ImageAlignLeft, empty->GetImageAlignement());
    EXPECT_EQ(nullptr, empty->GetTextFormat());

    // The column takes this format over. The test never deletes it, and GetTextFormat must return
    // this same pointer.
    CBoolFormat* format = new CBoolFormat;
    CColumn column(7, _T("Name"), -5, CColumn::AlignCenter, true, 3, 4, format, nullptr, nullptr, _T("About"));
    EXPECT_EQ(7, column.GetFid());
    EXPECT_EQ(StlString(_T("Name")), column.GetName());
    // Unlike SetWidth, which refuses 0 and -3 in the next test, the constructor keeps a negative
    // width.
    EXPECT_EQ(-5, column.GetWidth()) << "the constructor validates nothing";
    EXPECT_EQ(CColumn::AlignCenter, column.GetAlignment());
    EXPECT_TRUE(column.IsEditable());
    EXPECT_EQ(3, column.GetCellImageId());
    EXPECT_EQ(4, column.GetColumnImageId());
    EXPECT_EQ(format, column.GetTextFormat());
    EXPECT_EQ(StlString(_T("About")), column.GetDescription());
}

TEST(Column, EachSetterNotifiesItsCodeOnlyWhenTheValueChanges)
{
    std::unique_ptr<CColumn> column(MakeColumn(1, 50));
    ColumnRecorder recorder;
    column->Subscribe(&recorder);
    // The second Subscribe must not add a second entry. Otherwise every case below would record
    // its code twice and the vector comparison would fail.
    column->Subscribe(&recorder);   // once only

    struct Case
    {
        std::function<void(CColumn&)> change;
        std::function<void(CColumn&)> same;
        CColumn::NotificationType code;
    };
    // Each case calls a setter with a new value and then again with that same value, and exactly
    // one code is expected. The width case also requires SetWidth to return true when the width is
    // positive but unchanged.
    const Case cases[] = {
        {[](CColumn& c) { c.SetName(_T("Other")); }, [](CColumn& c) { c.SetName(_T("Other")); }, CColumn::NameChanged},
        {[](CColumn& c) { c.SetWidth(60); }, [](CColumn& c) { EXPECT_TRUE(c.SetWidth(60)); }, CColumn::WidthChanged},
        {[](CColumn& c) { c.SetAlignment(CColumn::AlignRight); }, [](CColumn& c) { c.SetAlignment(CColumn::AlignRight); },
         CColumn::AlignmentChanged},
        {[](CColumn& c) { c.SetDescription(_T("d")); }, [](CColumn& c) { c.SetDescription(_T("d")); }, CColumn::DescriptionChanged},
        {[](CColumn& c) { c.SetCellImageId(2); }, [](CColumn& c) { c.SetCellImageId(2); }, CColumn::CellImageChanged},
        {[](CColumn& c) { c.SetColumnImageId(2); }, [](CColumn& c) { c.SetColumnImageId(2); }, CColumn::ColumnImageChanged},
        {[](CColumn& c) { c.SetVisible(false); }, [](CColumn& c) { c.SetVisible(false); }, CColumn::VisibilityChanged},
        {[](CColumn& c) { c.SetEditable(true); }, [](CColumn& c) { c.SetEditable(true); }, CColumn::EditableChanged},
    };
    // All cases run in order on one column. Each change value therefore has to differ from the
    // MakeColumn defaults (name "Column", width 50, left, images -1, visible, not editable) for
    // its notice to appear.
    for (const Case& test : cases) {
        recorder.codes.clear();
        test.change(*column);
        test.same(*column);
        EXPECT_EQ(std::vector<int>{test.code}, recorder.codes) << "code " << test.code;
    }

    recorder.codes.clear();
    // SetWidth returns false for 0 and for negatives and keeps the previous width, which is the 60
    // set by the width case.
    EXPECT_FALSE(column->SetWidth(0));
    EXPECT_FALSE(column->SetWidth(-3));
    EXPECT_EQ(60, column->GetWidth());
    // The image alignment setter has no notification code, so this change must leave the cleared
    // vector empty.
    column->SetImageAlignement(CColumn::ImageAlignRight);
    EXPECT_EQ(CColumn::ImageAlignRight, column->GetImageAlignement());
    EXPECT_TRUE(recorder.codes.empty()) << "refused widths and the image alignment notify nothing";

    // After Unsubscribe, a real name change reaches no listener.
    column->Unsubscribe(&recorder);
    column->SetName(_T("Again"));
    EXPECT_TRUE(recorder.codes.empty());
}

TEST(Column, FormatSettersSwapOwnership)
{
    ColumnRecorder recorder;
    CBoolFormat* first = new CBoolFormat;
    std::unique_ptr<CColumn> column(MakeColumn(1, 50));
    column->Subscribe(&recorder);

    // MakeColumn gives no text format, so the first set returns null and records one
    // TextFormatChanged.
    EXPECT_EQ(nullptr, column->SetTextFormat(first));
    // Setting the pointer the column already holds returns that pointer without notifying. The
    // column still owns it, so the test must not free it here.
    EXPECT_EQ(first, column->SetTextFormat(first)) << "the same pointer comes back and stays owned";
    EXPECT_EQ(std::vector<int>{CColumn::TextFormatChanged}, recorder.codes);

    // The unique_ptr now owns first and deletes it at the end of the test. This replacement
    // records the second TextFormatChanged.
    std::unique_ptr<const CFormat> returned(column->SetTextFormat(new CBoolFormat));
    EXPECT_EQ(first, returned.get()) << "the caller owns the previous format now";

    // The column had no cell painter, so the previous value handed back is null.
    std::unique_ptr<const ICellPaintFormat> noPainter(column->SetCellPaintFormat(new CCellPaintFormat));
    EXPECT_EQ(nullptr, noPainter);
    // The previous column paint format is null from MakeColumn, and deleting null does nothing.
    // The notice is still recorded because the value changed.
    delete column->SetColumnPaintFormat(new CColumnPaintFormat);
    EXPECT_EQ((std::vector<int>{CColumn::TextFormatChanged, CColumn::TextFormatChanged, CColumn::CellPaintFormatChanged,
                                CColumn::ColumnPaintFormatChanged}),
              recorder.codes);
}

TEST(Column, ACopyClonesTheFormatsAndHasNoListeners)
{
    ColumnRecorder recorder;
    // The original owns the three formats passed to its constructor.
    CColumn original(4, _T("Four"), 40, CColumn::AlignRight, true, 1, 2, new CBoolFormat, new CCellPaintFormat,
                     new CColumnPaintFormat, _T("d"));
    original.Subscribe(&recorder);
    {
        // The copy lives in a block so that its destructor runs before the checks below.
        // Destroying the copy would reach any listener it had inherited.
        CColumn copy(original);
        EXPECT_EQ(StlString(_T("Four")), copy.GetName());
        EXPECT_EQ(40, copy.GetWidth());
        EXPECT_TRUE(copy.IsEditable());
        ASSERT_NE(nullptr, copy.GetTextFormat());
        EXPECT_NE(original.GetTextFormat(), copy.GetTextFormat());
        EXPECT_NE(original.GetCellPaintFormat(), copy.GetCellPaintFormat());
        EXPECT_NE(original.GetColumnPaintFormat(), copy.GetColumnPaintFormat());
        copy.SetWidth(41);
    }
    EXPECT_TRUE(recorder.codes.empty()) << "the copy's changes and its destruction reach no listener of the original";
    EXPECT_EQ(StlString(_T("true")), original.GetTextFormat()->FormatStl(true, nullptr)) << "the original's format is intact";

    CColumn target(9, _T("Nine"), 90, CColumn::AlignLeft, false, -1, -1, nullptr, nullptr, nullptr, StlString());
    ColumnRecorder targetRecorder;
    target.Subscribe(&targetRecorder);
    // Assignment takes the fid, values and cloned formats from original but leaves target with no
    // listeners. That is why the SetWidth(12) that follows reaches targetRecorder nothing.
    target = original;
    target.SetWidth(12);
    EXPECT_EQ(4, target.GetFid());
    EXPECT_NE(original.GetTextFormat(), target.GetTextFormat());
    EXPECT_TRUE(targetRecorder.codes.empty()) << "assignment drops the listeners and notifies nobody";
}

TEST(Column, TheDestroyedNoticeComesWhileTheColumnIsIntact)
{
    CColumn* column = MakeColumn(3, 30, _T("Three"));
    ColumnRecorder recorder;
    StlString nameSeen;
    // The listener reads the name during the notice. Because the destroyed notice is sent while
    // the column is still intact, the name comes back as "Three".
    recorder.onNotice = [&nameSeen](CColumn* c, CColumn::NotificationType) { nameSeen = c->GetName(); };
    column->Subscribe(&recorder);
    // Deleting the column sends ColumnDestroyed as the only code.
    delete column;
    EXPECT_EQ(std::vector<int>{CColumn::ColumnDestroyed}, recorder.codes);
    EXPECT_EQ(StlString(_T("Three")), nameSeen);
}

TEST(Column, ListenersRunWithNoColumnLockHeld)
{
    ColumnRecorder recorder;
    std::unique_ptr<CColumn> column(MakeColumn(1, 50));
    bool unblocked = false;
    // The WidthChanged notice starts a second thread that calls SetEditable on the same column and
    // waits up to 20 seconds for it. That call notifies again, so onNotice runs once more on the
    // worker. There, SetEditable(true) finds the value already set and notifies nothing, which
    // ends the chain.
    recorder.onNotice = [&](CColumn* c, CColumn::NotificationType) {
        unblocked = RunsOnAnotherThread([c] { c->SetEditable(true); });
    };
    column->Subscribe(&recorder);
    column->SetWidth(70);
    EXPECT_TRUE(unblocked);
}

TEST(Column, AHandedOutCaptionOutlivesLaterNames)
{
    std::unique_ptr<CColumn> column(MakeColumn(1, 50, _T("First")));
    // The reference is kept across SetName and must still read "First" afterwards, so the old
    // caption storage is not released.
    const StlString& first = column->GetName();
    column->SetName(_T("Second"));
    EXPECT_EQ(StlString(_T("First")), first) << "a painter's reference never sees a freed caption";
    EXPECT_EQ(StlString(_T("Second")), column->GetName());
    // Setting "First" again yields the very same object the first reference points to.
    column->SetName(_T("First"));
    EXPECT_EQ(&first, &column->GetName()) << "equal captions share one entry";
}

// Stores only the column's own data, with no class record in front, into a byte vector.
Bytes StoreColumn(CColumn& column)
{
    return Store([&column](CArchive& ar) { column.Serialize(ar); });
}

TEST(Column, ARoundTripKeepsTheStoredPropertiesOnly)
{
    CColumn original(12, _T("Price"), 80, CColumn::AlignCenter, true, 5, 6, new CBoolFormat, new CCellPaintFormat,
                     new CColumnPaintFormat, _T("Unit price"));
    // Visibility set here survives the round trip. The image alignment comes back as its left
    // default instead.
    original.SetVisible(false);
    original.SetImageAlignement(CColumn::ImageAlignCenter);

    // The column is loaded into an object made by the default constructor, as an archive would
    // create it.
    std::unique_ptr<CColumn> loaded(static_cast<CColumn*>(RUNTIME_CLASS(CColumn)->CreateObject()));
    Load(StoreColumn(original), [&loaded](CArchive& ar) { loaded->Serialize(ar); });
    EXPECT_EQ(12, loaded->GetFid());
    EXPECT_EQ(StlString(_T("Price")), loaded->GetName());
    EXPECT_EQ(80, loaded->GetWidth());
    EXPECT_EQ(CColumn::AlignCenter, loaded->GetAlignment());
    EXPECT_EQ(5, loaded->GetCellImageId());
    EXPECT_EQ(6, loaded->GetColumnImageId());
    EXPECT_FALSE(loaded->IsVisible());
    EXPECT_TRUE(loaded->IsEditable());
    EXPECT_EQ(StlString(_T("Unit price")), loaded->GetDescription());
    EXPECT_NE(nullptr, dynamic_cast<const CBoolFormat*>(loaded->GetTextFormat()));
    EXPECT_NE(nullptr, dynamic_cast<const CCellPaintFormat*>(loaded->GetCellPaintFormat()));
    EXPECT_NE(nullptr, dynamic_cast<const CColumnPaintFormat*>(loaded->GetColumnPaintFormat()));
    EXPECT_EQ(CColumn::ImageAlignLeft, loaded->GetImageAlignement()) << "the image alignment is not stored";

    CColumn unstored(2, _T("x"), 10, CColumn::AlignLeft, false, -1, -1, new UnstoredFormat, new UnstoredCellPaintFormat,
                     nullptr, StlString());
    // Reloading into the same loaded column, which still holds the formats from the first round
    // trip, expects null for all three. Loading replaces the held formats even when the stream
    // stores none.
    Load(StoreColumn(unstored), [&loaded](CArchive& ar) { loaded->Serialize(ar); });
    EXPECT_EQ(nullptr, loaded->GetTextFormat()) << "formats that are not serializable do not come back";
    EXPECT_EQ(nullptr, loaded->GetCellPaintFormat());
    EXPECT_EQ(nullptr, loaded->GetColumnPaintFormat());
}

// The stored column up to its description: fid 1, name "a", width 10, left, no images, visible.
Bytes StoredColumnStart()
{
    // The common start of the hand-built streams below. Each caller appends the text format and
    // painter data after it.
    return Hex("01000000 01000000") + StoredString("a") + Hex("0A000000 01000000 FFFFFFFF FFFFFFFF 01 00") +
           StoredString("");
}

TEST(Column, AnUnregisteredTextFormatIsSkippedAndThePaintersStillRead)
{
    // The text format names a class that is not registered, followed by its data. The reader must
    // pass over that data and still find the cell painter and the empty column painter that
    // follow.
    const Bytes bytes = StoredColumnStart() + Hex("01") + StoredString("Test::Unknown") + Hex("03000000 AABBCC") +
                        Hex("01000000") + StoredString("GUI::CCellPaintFormat") + Hex("00000000");
    std::unique_ptr<CColumn> loaded(static_cast<CColumn*>(RUNTIME_CLASS(CColumn)->CreateObject()));
    Load(bytes, [&loaded](CArchive& ar) { loaded->Serialize(ar); });
    EXPECT_EQ(nullptr, loaded->GetTextFormat());
    EXPECT_NE(nullptr, dynamic_cast<const CCellPaintFormat*>(loaded->GetCellPaintFormat()));
    EXPECT_EQ(nullptr, loaded->GetColumnPaintFormat());
}

TEST(Column, DamagedStreamsFailWithAnArchiveException)
{
    // The start of a stored bool text format. The cases below append damaged format data after it.
    const Bytes boolFormat = Hex("01") + StoredString("Common::CBoolFormat");
    // The trailing data for two painters when neither is stored, so that only the format part of
    // each case is damaged.
    const Bytes noPainters = Hex("00000000 00000000");
    struct Case
    {
        const char* what;
        Bytes bytes;
        int cause;
    };
    // Each stream differs from a valid one in one place. LoadFailure returns the CArchiveException
    // cause raised while reading it.
    const Case cases[] = {
        {"newer column", Hex("02000000"), CArchiveException::badSchema},
        {"unregistered painter", StoredColumnStart() + Hex("00 01000000") + StoredString("Test::Unknown"),
         CArchiveException::badSchema},
        {"negative byte count", StoredColumnStart() + boolFormat + Hex("FFFFFFFF") + noPainters,
         CArchiveException::genericException},
        {"byte count beyond the data", StoredColumnStart() + boolFormat + Hex("FFFFFF7F 01000000"),
         CArchiveException::endOfFile},
        {"newer format stream", StoredColumnStart() + boolFormat + Hex("04000000 02000000") + noPainters,
         CArchiveException::badSchema},
        {"format stream too short", StoredColumnStart() + boolFormat + Hex("02000000 0100") + noPainters,
         CArchiveException::genericException},
        {"truncated", StoredColumnStart() + Hex("01"), CArchiveException::endOfFile},
    };
    for (const Case& test : cases) {
        // Each case loads into a fresh column, so a partly read earlier case affects nothing.
        std::unique_ptr<CColumn> loaded(MakeColumn(1, 10));
        EXPECT_EQ(test.cause, LoadFailure(test.bytes, [&loaded](CArchive& ar) { loaded->Serialize(ar); })) << test.what;
    }

    std::unique_ptr<CColumn> unchanged(MakeColumn(5, 55, _T("Kept")));
    // As the message says, a version below 1 stops Serialize. The trailing bytes stay unread, and
    // fid 5 and the name "Kept" remain.
    Load(Hex("00000000 FFFF"), [&unchanged](CArchive& ar) { unchanged->Serialize(ar); });
    EXPECT_EQ(5, unchanged->GetFid()) << "a version below 1 reads nothing more";
    EXPECT_EQ(StlString(_T("Kept")), unchanged->GetName());
}

}  // namespace
