// The grid's archive: its exact bytes item by item, a round trip, the header object a load keeps or
// replaces, archives that are refused (newer, foreign, damaged) without any change to the grid, and
// archives stored and loaded from another thread.
#include "GUI/Header/HeaderTestSupport.h"
#include "GridTestSupport.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/CopyPasteSettings.h>
#include <Ostrel/GUI/DragDropSettings.h>
#include <Ostrel/GUI/EditInPlaceSettings.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/HighlightSettings.h>
#include <Ostrel/GUI/TooltipSettings.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace GridPersistenceTest {

// A header class of a host, counting its live objects.
class CCountedHeader : public Ostrel::GUI::CHeader
{
    // The MFC serial macros give the class a runtime class that an archive can name and create,
    // which lets a load build one from its stored class tag.
    DECLARE_SERIAL(CCountedHeader)

public:
    // s_live counts the live objects. Tests compare it before and after a load to see that headers
    // made or replaced by the load are destroyed.
    CCountedHeader() { ++s_live; }
    ~CCountedHeader() override { --s_live; }
    static int s_live;
};

int CCountedHeader::s_live = 0;
using Ostrel::GUI::CHeader;
// Schema 1, derived from CHeader.
IMPLEMENT_SERIAL(CCountedHeader, CHeader, 1)

// The helpers are named apart from those of the other grid tests, with which they share a unity batch.

using namespace HeaderTest;
using namespace OstrelTest;
using GridTest::RunOnWorker;
using Ostrel::GUI::AllContexts;
using Ostrel::GUI::CGrid;
using Ostrel::GUI::CSortInfo;
using Ostrel::GUI::FixedContext;
using Ostrel::GUI::ScrollableContext;

#ifdef _UNICODE
// FontBytes writes the raw LOGFONT: 28 bytes of numbers plus a 32-character face name, which is 28
// + 64 = 92 bytes with UTF-16 characters.
static_assert(sizeof(LOGFONT) == 92, "the UTF-16 builds store a 92-byte LOGFONT");
#else
// 28 + 32 one-byte characters = 60.
static_assert(sizeof(LOGFONT) == 60, "the 8-bit builds store a 60-byte LOGFONT");
#endif

// One item of the archive: its name and its bytes.
struct Item
{
    std::string name;
    Bytes bytes;
};

// The bytes the record writes through its own Serialize, so the grid's archive is checked against
// the record's own layout, not a copy of it.
template <typename Record>
Bytes RecordBytes(Record& record)
{
    return Store([&record](CArchive& ar) { record.Serialize(ar); });
}

// The class tag comes first, then the header's data, which is the order the grid's "header class
// and header" item must follow.
Bytes HeaderBytes(CHeader& header)
{
    return Store([&header](CArchive& ar) {
        ar.WriteClass(header.GetRuntimeClass());
        header.Serialize(ar);
    });
}

// A 32-bit 1 and then the raw structure: 96 bytes in UTF-16 builds. An absent font is a 32-bit 0
// alone.
Bytes FontBytes(const LOGFONT& font)
{
    const BYTE* raw = reinterpret_cast<const BYTE*>(&font);
    return Int32Bytes(1) + Bytes(raw, raw + sizeof font);
}

// The archive of a grid with default settings, item by item; the nested records as they store
// themselves (their own layouts are tested with them), the grid's settings as literal bytes.
std::vector<Item> DefaultItems(CGrid& grid, CHeader* header, const LOGFONT* font, int rowHeight = 14)
{
    // The values are little-endian: "01000000" is the 32-bit value 1.
    std::vector<Item> items = {
        {"CGrid version", Hex("01000000")},
        {"implementation version", Hex("01000000")},
        {"header present", header ? Hex("01") : Hex("00")},
    };
    // The header item exists only when the presence byte is 01.
    if (header)
        items.push_back({"header class and header", HeaderBytes(*header)});
    // A few worked values: "FFFF0700" is 0x0007FFFF, "E8030000" is 1000, and "02000000" is a
    // separator height of 2. Each context item is a 32-bit 1 followed by its row height.
    const std::vector<Item> middle = {
        {"header visible", Hex("01")},
        {"fixed context", Int32Bytes(1) + Int32Bytes(rowHeight)},
        {"scrollable context", Int32Bytes(1) + Int32Bytes(rowHeight)},
        {"focus contexts", Hex("03000000")},
        {"appearance", RecordBytes(grid.GetAppearance())},
        {"paint filter", Hex("FFFF0700")},
        {"flicker-free", Hex("01")},
        {"font", font ? FontBytes(*font) : Hex("00000000")},
        {"stretch images", Hex("00000000")},
        {"mouse-track selection", Hex("01")},
        {"selection", Hex("01")},
        {"multiple selection", Hex("01")},
        {"selectable contexts", Hex("03000000")},
        {"highlighting", Hex("00")},
        {"highlight settings", RecordBytes(grid.GetHighlightSettings())},
        {"context separator", Hex("01")},
        {"separator height", Hex("02000000")},
        {"copy-and-paste settings", RecordBytes(grid.GetCopyPasteSettings())},
        {"copy and paste", Hex("01")},
        {"drag-and-drop settings", RecordBytes(grid.GetDragDropSettings())},
        {"drag and drop", Hex("00")},
        {"sorted contexts", Hex("03000000")},
        {"navigable contexts", Hex("03000000")},
        {"type-ahead timeout", Hex("E8030000")},
        {"edit-in-place settings", RecordBytes(grid.GetEditInPlaceSettings())},
        {"tooltip settings", RecordBytes(grid.GetTooltipSettings())},
        {"in-place tooltip settings", RecordBytes(grid.GetInPlaceTooltipSettings())},
    };
    items.insert(items.end(), middle.begin(), middle.end());
    return items;
}

Bytes Join(const std::vector<Item>& items)
{
    Bytes all;
    for (const Item& item : items)
        all = all + item.bytes;
    return all;
}

// Returns a reference so the caller can replace the item in place. A missing name records a
// failure and falls back to the first item, which always exists since the list starts with the
// versions.
Bytes& ItemBytes(std::vector<Item>& items, const std::string& name)
{
    for (Item& item : items)
        if (item.name == name)
            return item.bytes;
    ADD_FAILURE() << "no item " << name;
    return items.front().bytes;
}

// Compares item by item, so that a difference names its item.
void ExpectItems(const std::vector<Item>& items, const Bytes& bytes)
{
    size_t offset = 0;
    for (const Item& item : items) {
        // Both ends of the slice are clamped to the archive's size. A short archive then compares
        // as a short or empty slice and never reads past its end. For example, with 10 bytes and a
        // 4-byte item at offset 8, only bytes 8 and 9 are compared.
        const size_t end = std::min(bytes.size(), offset + item.bytes.size());
        EXPECT_EQ(item.bytes, Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(std::min(offset, bytes.size())),
                                    bytes.begin() + static_cast<std::ptrdiff_t>(end)))
            << item.name << " at " << offset;
        offset += item.bytes.size();
    }
    // Extra bytes after the last item fail here, since the items alone would still match.
    EXPECT_EQ(offset, bytes.size()) << "nothing follows the last item";
}

Bytes StoreGrid(CGrid& grid)
{
    return Store([&grid](CArchive& ar) { grid.Serialize(ar); });
}

void LoadGrid(CGrid& grid, const Bytes& bytes)
{
    Load(bytes, [&grid](CArchive& ar) { grid.Serialize(ar); });
}

// Returns the CArchiveException cause of the failed load, compared below with the expected codes.
int LoadGridFailure(CGrid& grid, const Bytes& bytes)
{
    return LoadFailure(bytes, [&grid](CArchive& ar) { grid.Serialize(ar); });
}

CHeader* MakeHeader(CHeader* header)
{
    // Column ids 1, 2 and 3 get widths 50, 60 and 70.
    for (long fid = 1; fid <= 3; ++fid)
        header->Add(MakeColumn(fid, 40 + 10 * fid));
    header->SetFixedColumnsCount(1);
    header->SetSort(0, CSortInfo(2, true));
    // Returns its argument so the call can be passed straight to SetHeader.
    return header;
}

LOGFONT TestFont()
{
    // Zeroing the whole structure keeps the face name's unused bytes fixed, so the raw bytes and
    // the memcmp at the check are repeatable.
    LOGFONT font = {};
    font.lfHeight = -13;
    font.lfWeight = FW_BOLD;
    _tcscpy(font.lfFaceName, _T("Arial"));
    return font;
}

// Every setting away from its default.
void ChangeEverySetting(CGrid& grid)
{
    grid.HideHeader();
    grid.AllowFocusContext(FixedContext);
    grid.GetAppearance().SetBackOddColor(RGB(1, 2, 3));
    grid.SetPaintFilter(0x1234);
    grid.SetFlickerFreeDrawing(false);
    grid.AllowStretchImageInCell(true);
    grid.AllowMouseTrackSelection(false);
    grid.AllowSelection(false);
    grid.AllowMultiSelection(false);
    grid.AllowSelectContext(ScrollableContext);
    grid.AllowHighlight(true);
    grid.GetHighlightSettings().SetHighlightPeriod(777);
    grid.AllowDrawContextSeparator(false);
    grid.SetContextSeparatorHeight(5);
    grid.AllowCopyPaste(false);
    grid.AllowDragAndDrop(true);
    grid.SetSortedContext(FixedContext);
    grid.AllowNavigation(ScrollableContext);
    grid.GetTooltipSettings().SetDelay(123);
    grid.GetInPlaceTooltipSettings().SetDelay(321);
}

class GridPersistence : public WindowTest
{
protected:
    void CreateGrid(CGrid& grid)
    {
        // A real window is needed for the font and for the cross-thread cases; 7 is the control
        // id.
        ASSERT_TRUE(grid.Create(_T("Whatever"), NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), Host(), 7));
    }

    // Gives the window's grid a font of its own.
    static void SetGridFont(CGrid& grid, CFont& font, const LOGFONT& description)
    {
        ASSERT_TRUE(font.CreateFontIndirect(&description));
        // In Win32 a window does not own a font given by WM_SETFONT, so the caller's CFont must
        // outlive the grid's use of it. FALSE asks for no redraw.
        grid.SetFont(&font, FALSE);
    }
};

TEST_F(GridPersistence, TheBytesOfADefaultGridItemByItem)
{
    // With no window, header or font, the archive holds the presence byte 00 and the font item
    // "00000000".
    CGrid bare;
    ExpectItems(DefaultItems(bare, nullptr, nullptr), StoreGrid(bare));

    CGrid withHeaderAndFont;
    CreateGrid(withHeaderAndFont);
    CHeader* header = MakeHeader(new CHeader);
    withHeaderAndFont.SetHeader(header);
    const LOGFONT description = TestFont();
    CFont font;
    SetGridFont(withHeaderAndFont, font, description);
    LOGFONT stored = {};
    // GetObject returns the number of bytes written, which must be a whole LOGFONT.
    ASSERT_EQ(static_cast<int>(sizeof stored), ::GetObject(withHeaderAndFont.GetFont()->GetSafeHandle(), sizeof stored, &stored));
    ASSERT_EQ(0, std::memcmp(&description, &stored, sizeof stored)) << "the grid's font keeps the description";
    // The grid font sets the rows' height.
    const int rowHeight = withHeaderAndFont.GetOptimalRowHeight(ScrollableContext);
    ExpectItems(DefaultItems(withHeaderAndFont, header, &description, rowHeight), StoreGrid(withHeaderAndFont));
}

TEST_F(GridPersistence, ARoundTripGivesTheSameSettingsHeaderAndFontWithTheFocusCleared)
{
    CGrid original;
    CreateGrid(original);
    original.SetHeader(MakeHeader(new CHeader));
    CFont font;
    SetGridFont(original, font, TestFont());
    ChangeEverySetting(original);
    const Bytes bytes = StoreGrid(original);

    CGrid copy;
    CreateGrid(copy);
    Ostrel::Common::CDynamicObject object(false);
    // A focused row is set before the load so the check below can see that the load clears the
    // focus.
    copy.Add(&object, Ostrel::GUI::ScrollableRootHandle, Ostrel::GUI::LastPositionHandle);
    ASSERT_TRUE(copy.SetFocusedRow(0, ScrollableContext));
    LoadGrid(copy, bytes);

    // Storing the loaded grid must give back exactly the archive it was loaded from.
    EXPECT_EQ(bytes, StoreGrid(copy));
    EXPECT_EQ(-1, copy.GetFocusedRow());
    EXPECT_FALSE(copy.IsHeaderVisible());
    EXPECT_EQ(0x1234u, copy.GetPaintFilter());
    EXPECT_FALSE(copy.CanSelect());
    EXPECT_EQ(777, copy.GetHighlightSettings().GetHighlightPeriod());
    EXPECT_EQ(321, copy.GetInPlaceTooltipSettings().GetDelay());
    ASSERT_NE(nullptr, copy.GetHeader());
    EXPECT_EQ(3, copy.GetHeader()->GetColumnCount());
    EXPECT_EQ(1, copy.GetSortLevels()) << "the header's sort levels reach the contexts";
    ASSERT_NE(nullptr, copy.GetFont());
    LOGFONT loaded = {};
    copy.GetFont()->GetLogFont(&loaded);
    EXPECT_EQ(CString(_T("Arial")), CString(loaded.lfFaceName));

    // The type-ahead timeout has no setter: an archive brings it, and the next store writes it again.
    std::vector<Item> items = DefaultItems(copy, nullptr, nullptr);
    // 250 differs from the default 1000, so the equal store proves that the value came from the
    // archive.
    ItemBytes(items, "type-ahead timeout") = Int32Bytes(250);
    CGrid fresh;
    LoadGrid(fresh, Join(items));
    EXPECT_EQ(Join(items), StoreGrid(fresh));
}

TEST_F(GridPersistence, TheHeaderObjectIsKeptOnlyForExactlyItsStoredClass)
{
    CGrid source;
    source.SetHeader(MakeHeader(new CHeader));
    const Bytes plain = StoreGrid(source);

    CGrid grid;
    CreateGrid(grid);
    // The grid is given a header of the exact class the archive stores.
    CHeader* same = new CHeader;
    grid.SetHeader(same);
    LoadGrid(grid, plain);
    EXPECT_EQ(same, grid.GetHeader()) << "the same class: read into the same object";
    EXPECT_EQ(3, same->GetColumnCount());

    const int live = CCountedHeader::s_live;
    grid.SetHeader(new CCountedHeader);
    // The test deletes the replaced header itself once the grid holds the counted one.
    delete same;
    LoadGrid(grid, plain);
    // The counted header the grid held is destroyed when the load puts a plain CHeader in its
    // place.
    EXPECT_EQ(live, CCountedHeader::s_live) << "a derived class is not the stored one: replaced and deleted";
    ASSERT_NE(nullptr, grid.GetHeader());
    EXPECT_EQ(RUNTIME_CLASS(CHeader), grid.GetHeader()->GetRuntimeClass());
}

TEST_F(GridPersistence, RefusedArchivesLeaveTheGridAsItWas)
{
    CGrid source;
    source.SetHeader(MakeHeader(new CCountedHeader));
    // The archive of source is checked to match the expected items exactly before items are
    // damaged below.
    std::vector<Item> items = DefaultItems(source, source.GetHeader(), nullptr);
    ASSERT_EQ(Join(items), StoreGrid(source));

    struct Case
    {
        const char* name;
        const char* item;   // replaced by bytes, or the whole archive when null
        Bytes bytes;
        int cause;
    };
    // Class items use the MFC tag layout: FFFF marks a new class, followed by schema 1, a name
    // length of 7 and the name. A tag of 0000 is the null class. "FFFFFFFF" is a row height of -1.
    // "F3FFFFFF" is -13, the font's first field.
    const Case cases[] = {
        {"a newer grid", nullptr, Hex("02000000"), CArchiveException::badSchema},
        {"a newer implementation", "implementation version", Hex("02000000"), CArchiveException::badSchema},
        {"a newer appearance", "appearance", Hex("02000000"), CArchiveException::badSchema},
        {"a newer in-place tooltip record", "in-place tooltip settings", Hex("02000000"), CArchiveException::badSchema},
        {"a class that is no header", "header class and header", Hex("FFFF 0100 0700 'CColumn'"),
         CArchiveException::badClass},
        {"a null class", "header class and header", Hex("0000"), CArchiveException::badClass},
        {"an unknown class", "header class and header", Hex("FFFF 0100 0700 'CNoSuch'"), CArchiveException::badClass},
        {"a default row height of 0", "scrollable context", Hex("01000000 00000000"),
         CArchiveException::genericException},
        {"a negative default row height", "fixed context", Hex("01000000 FFFFFFFF"),
         CArchiveException::genericException},
        {"the last record cut short", "in-place tooltip settings", Hex("01000000"), CArchiveException::endOfFile},
        {"a font cut short", "font", Hex("01000000 F3FFFFFF"), CArchiveException::endOfFile},
    };

    // The target grid differs from every archive: its header lacks column 3 and every setting is
    // changed. A load that changed anything before failing would alter before.
    CGrid grid;
    CreateGrid(grid);
    CHeader* header = MakeHeader(new CHeader);
    header->Remove(3);
    grid.SetHeader(header);
    ChangeEverySetting(grid);
    const Bytes before = StoreGrid(grid);
    const int live = CCountedHeader::s_live;

    for (const Case& c : cases) {
        std::vector<Item> damaged = items;
        Bytes bytes = c.bytes;
        if (c.item) {
            Bytes& item = ItemBytes(damaged, c.item);
            // A short replacement stands for the start of the record, the rest of the archive is cut.
            const bool cut = std::string(c.name).find("cut") != std::string::npos;
            item = c.bytes;
            bytes = Join(damaged);
            // end sums the item sizes up to and including the replaced item, and the archive is
            // cut there.
            if (cut) {
                size_t end = 0;
                for (const Item& each : damaged) {
                    end += each.bytes.size();
                    if (each.name == c.item)
                        break;
                }
                bytes.resize(end);
            }
        }
        EXPECT_EQ(c.cause, LoadGridFailure(grid, bytes)) << c.name;
        EXPECT_EQ(header, grid.GetHeader()) << c.name;
        EXPECT_EQ(before, StoreGrid(grid)) << c.name;
        // A header the load creates from the archive and then abandons must be freed.
        EXPECT_EQ(live, CCountedHeader::s_live) << c.name << ": a header made for the load is freed";
    }

    // Every shorter archive is refused the same way.
    const Bytes whole = Join(items);
    // Each prefix of the archive, from 0 bytes up to one byte short, must fail with endOfFile.
    // ASSERT stops at the first failing prefix instead of reporting hundreds.
    for (size_t size = 0; size < whole.size(); ++size) {
        ASSERT_EQ(CArchiveException::endOfFile, LoadGridFailure(grid, Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size))))
            << size;
        ASSERT_EQ(before, StoreGrid(grid)) << size;
        ASSERT_EQ(live, CCountedHeader::s_live) << size;
    }
}

TEST_F(GridPersistence, StoredBytesAreReadAsTheyCome)
{
    CGrid source;
    std::vector<Item> items = DefaultItems(source, nullptr, nullptr);
    // 02 and 80 are neither 0 nor 1, and each still loads as true.
    ItemBytes(items, "selection") = Hex("02");   // any byte but 0 is true
    ItemBytes(items, "drag and drop") = Hex("80");
    LOGFONT font = TestFont();
    // All LF_FACESIZE characters are filled, so the loaded name must be cut to 31 characters and
    // ended with a zero.
    for (TCHAR& c : font.lfFaceName)
        c = _T('A');   // no terminating zero
    ItemBytes(items, "font") = FontBytes(font);

    CGrid grid;
    CreateGrid(grid);
    grid.AllowSelection(false);
    LoadGrid(grid, Join(items));
    EXPECT_TRUE(grid.CanSelect());
    EXPECT_TRUE(grid.IsDragAndDropAllowed());
    ASSERT_NE(nullptr, grid.GetFont());
    LOGFONT loaded = {};
    grid.GetFont()->GetLogFont(&loaded);
    EXPECT_EQ(CString(_T('A'), LF_FACESIZE - 1), CString(loaded.lfFaceName)) << "the face name is cut and ended";

    CGrid older;
    older.AllowSelection(false);
    // Grid version 1 and an implementation version of 0. The load leaves selection off as it was.
    LoadGrid(older, Hex("01000000 00000000 FF"));
    EXPECT_FALSE(older.CanSelect()) << "an implementation record of version 0 holds nothing";
}

TEST_F(GridPersistence, AWorkerThreadStoresAndLoadsThroughTheGridsThread)
{
    CGrid source;
    ChangeEverySetting(source);
    const Bytes changed = StoreGrid(source);

    CGrid grid;
    CreateGrid(grid);
    const Bytes defaults = StoreGrid(grid);
    Bytes fromWorker;
    // The worker's store sees the grid as it was before the load on the same worker, and the
    // load's changes are visible afterwards on this thread.
    ASSERT_TRUE(RunOnWorker([&] {
        fromWorker = StoreGrid(grid);
        LoadGrid(grid, changed);
    }));
    EXPECT_EQ(defaults, fromWorker);
    EXPECT_EQ(changed, StoreGrid(grid));

    // After the window is gone a worker stores and loads the version only.
    grid.DestroyWindow();
    Bytes late;
    std::thread afterWindow([&] {
        late = StoreGrid(grid);
        LoadGrid(grid, defaults);
    });
    afterWindow.join();
    EXPECT_EQ(Int32Bytes(1), late);
    EXPECT_EQ(changed, StoreGrid(grid)) << "nothing loaded";

    // A grid that never had a window is every thread's own.
    CGrid windowless;
    // With no window ever created, a load on another thread goes ahead and changes the grid.
    std::thread own([&] { LoadGrid(windowless, changed); });
    own.join();
    EXPECT_EQ(changed, StoreGrid(windowless));
}

TEST_F(GridPersistence, AWindowDestroyedWhileAWorkersLoadWaitsLeavesTheGridAsItWas)
{
    CGrid source;
    ChangeEverySetting(source);
    const Bytes changed = StoreGrid(source);
    CGrid grid;
    CreateGrid(grid);
    const Bytes defaults = StoreGrid(grid);
    std::atomic<bool> loaded{false};
    // loaded is atomic because this thread polls it while the worker sets it.
    std::thread worker([&] {
        LoadGrid(grid, changed);
        loaded = true;
    });
    // The worker found the window and waits for this thread, which destroys the window first.
    const ULONGLONG deadline = ::GetTickCount64() + 20000;
    // The high word of GetQueueStatus lists the kinds of message now waiting, so this loop waits
    // for the worker's sent message. The 20-second deadline keeps the test from hanging if no
    // message comes.
    while ((HIWORD(::GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) == 0 && ::GetTickCount64() < deadline)
        ::Sleep(1);
    // The window is destroyed before the waiting message is handled.
    grid.DestroyWindow();
    // Pumping messages lets the pending sent message be handled after the destroy, which releases
    // the worker.
    ASSERT_TRUE(PumpUntil([&] { return loaded.load(); }));
    worker.join();
    EXPECT_EQ(defaults, StoreGrid(grid)) << "nothing was loaded on the worker";
}

}  // namespace GridPersistenceTest
