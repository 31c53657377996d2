// The grid's side of copy and paste: which rows a copy or a cut takes with the selection, and where
// the paste without arguments puts rows, by the focused row and the settings.
#include "ExchangeTestSupport.h"
#include "Poisoned.h"

#include <Ostrel/GUI/CopyPaste.h>
#include <Ostrel/GUI/CopyPasteSettings.h>
#include <Ostrel/GUI/PasteTarget.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ExchangeTest;

// A format that records the rows it is prepared with and offers nothing.
class RecordingFormat : public IClipboardFormat
{
public:
    // The string belongs to the test. Each Prepare overwrites it with the names of the rows it is
    // handed, so a test reads from it which rows a copy or a cut took.
    explicit RecordingFormat(std::string* rows) : m_rows(rows) {}
    void Prepare(const std::vector<CGridItem*>& handles, const CHeader&) override { *m_rows = Names(handles); }
    // The format writes no bytes and restores nothing: only the rows handed to Prepare are
    // observed.
    long GetSerializationSize() const override { return 0; }
    void Serialize(void*, const CGrid&, ContextType, long) const override {}
    void Clear() override {}
    int GetFormatId() const override { return 0; }
    bool Deserialize(const void*, long, const IObjectImporter*, RestoredInfo&) override { return false; }

private:
    std::string* m_rows;
};

// Records where the grid asked it to paste.
class RecordingCopyPaste : public ICopyPaste
{
public:
    bool AutoDelete() const override { return false; }
    bool Copy(CGrid&) override { return false; }
    bool Cut(CGrid&) override { return false; }
    // It stores where the target points and always answers true, so a false from m_grid.Paste()
    // comes from the grid's own checks and not from the recorder.
    bool Paste(CPasteTarget& target) override
    {
        parent = target.GetPasteParent();
        position = target.GetPastePosition();
        return true;
    }
    // Both are reset to null before each case, so a value left by an earlier paste cannot pass a
    // check.
    CGridItem* parent = nullptr;
    CGridItem* position = nullptr;
};

class GridCopyPaste : public ExchangeGridTest
{
};

TEST_F(GridCopyPaste, ACopyTakesTheChildrenTheSettingsAllowAndACutTakesNone)
{
    // Only a shown row can be selected (a row that is not answers true and stays unselected): the rows
    // come expanded.
    const SelectedWithChildren rowsWithChildren = AddRowsWithChildren();
    std::string rows;
    CCopyPaste handler(false);
    handler.RegisterFormat(new RecordingFormat(&rows));
    // Grandchild lies under parent, so it ends the run of parent's children that a copy may take;
    // next starts a run of its own.
    for (CGridItem* selected : {rowsWithChildren.parent, rowsWithChildren.grandchild, rowsWithChildren.next})
        ASSERT_TRUE(m_grid.Select(selected, true)) << NameOf(selected->GetDataObject());
    ASSERT_EQ("parent grandchild next", Names(m_grid.GetSelection(AllContexts)));
    // The filter decides which children count as filtered for EnableCopyFilteredChildren.
    HiddenRowsFilter filter;
    m_grid.SetFilter(&filter);

    // Each case sets both flags, and the names the format was prepared with must match the taken
    // list for that pair.
    for (const TakenChildrenCase& test : kTakenChildren) {
        m_grid.GetCopyPasteSettings().EnableCopyNonSelectedChildren(test.nonSelected);
        m_grid.GetCopyPasteSettings().EnableCopyFilteredChildren(test.filtered);
        // Cleared so that a Copy which prepares nothing leaves an empty string rather than the
        // last case's rows.
        rows.clear();
        handler.Copy(m_grid);
        EXPECT_EQ(test.taken, rows) << test.nonSelected << test.filtered;
    }
    // The flags of the last case are still set, yet a cut must take the three selected rows alone.
    handler.Cut(m_grid);
    EXPECT_EQ("parent grandchild next", rows) << "a cut takes the selection alone";
    // The filter is a local of this test, so the grid must let go of it before it is destroyed.
    m_grid.SetFilter(nullptr);
}

// The filter asked about the children a copy takes is the host's code, which may put another header in
// and delete the old one: the rows are written with the header the grid has afterwards.
TEST_F(GridCopyPaste, ACopyWritesWithTheHeaderTheFiltersCodeLeft)
{
    // The first time it is asked while armed, it puts a one-column header into the grid and
    // deletes the one the grid had, in the middle of the copy.
    class HeaderSwappingFilter : public IGridFilter
    {
    public:
        explicit HeaderSwappingFilter(CGrid& grid) : m_grid(grid) {}
        bool AutoDelete() const override { return false; }
        bool IsFiltered(CGrid&, CGridItem*, CDataObject*) override
        {
            if (armed) {
                armed = false;
                CHeader* header = new CHeader(true);
                header->Add(NewColumn(kName));
                delete m_grid.SetHeader(header);
            }
            // Answering false leaves the child unfiltered, so the copy takes it.
            return false;
        }
        bool armed = false;

    private:
        CGrid& m_grid;
    };
    // It also records how many columns the header given to Prepare has, to tell the old header
    // from the new one.
    class HeaderCountingFormat : public RecordingFormat
    {
    public:
        HeaderCountingFormat(std::string* rows, int* columns) : RecordingFormat(rows), m_columns(columns) {}
        void Prepare(const std::vector<CGridItem*>& handles, const CHeader& header) override
        {
            RecordingFormat::Prepare(handles, header);
            *m_columns = static_cast<int>(header.GetColumnCount());
        }

    private:
        int* m_columns;
    };

    CHeader* poisoned = new OstrelTest::CPoisoned<CHeader>(true);
    // One column per field id from kName to kThird, unlike the single column the filter swaps in.
    for (long fid = kName; fid <= kThird; ++fid)
        poisoned->Add(NewColumn(fid));
    delete m_grid.SetHeader(poisoned);
    const SelectedWithChildren rowsWithChildren = AddRowsWithChildren();
    ASSERT_TRUE(m_grid.Select(rowsWithChildren.parent, true));
    // Non-selected children are taken but filtered ones are not, so the copy must ask the filter
    // about the child, which sets off the swap.
    m_grid.GetCopyPasteSettings().EnableCopyNonSelectedChildren(true);
    m_grid.GetCopyPasteSettings().EnableCopyFilteredChildren(false);
    std::string rows;
    int columns = 0;
    CCopyPaste handler(false);
    handler.RegisterFormat(new HeaderCountingFormat(&rows, &columns));
    HeaderSwappingFilter filter(m_grid);
    m_grid.SetFilter(&filter);
    // Armed only now, so the swap happens inside Copy and not while the grid is being set up.
    filter.armed = true;
    handler.Copy(m_grid);
    m_grid.SetFilter(nullptr);
    EXPECT_FALSE(filter.armed) << "the filter was asked about a child";
    EXPECT_EQ(1, columns) << "the header the grid has after the filter";
    EXPECT_NE(std::string::npos, rows.find("parent"));
}

TEST_F(GridCopyPaste, ThePasteWithoutArgumentsFollowsTheFocusAndTheSettings)
{
    RecordingCopyPaste recorder;
    m_grid.SetCopyPaste(&recorder);
    // The destructor unplugs the recorder, a local, even when an ASSERT below leaves the test
    // early.
    struct Unplug
    {
        CGrid& grid;
        ~Unplug() { grid.SetCopyPaste(nullptr); }
    } unplug{m_grid};
    CCopyPasteSettings& settings = m_grid.GetCopyPasteSettings();
    // With no focused row and the default settings, the paste goes to the end of the scrollable
    // rows.
    EXPECT_TRUE(m_grid.Paste());
    EXPECT_EQ(ScrollableRootHandle, recorder.parent) << "no focus: the scrollable rows";
    EXPECT_EQ(LastPositionHandle, recorder.position);
    // With both settings off, the paste goes to the start of the fixed rows instead.
    settings.EnablePasteWhenNoFocusToEnd(false);
    settings.EnablePasteToScrollableContext(false);
    EXPECT_TRUE(m_grid.Paste());
    EXPECT_EQ(FixedRootHandle, recorder.parent);
    EXPECT_EQ(FirstPositionHandle, recorder.position);
    settings.EnablePasteWhenNoFocus(false);
    EXPECT_FALSE(m_grid.Paste());
    settings.EnablePasteWhenNoFocus(true);
    // Only the call without arguments is refused; an explicit parent and position still reach the
    // recorder.
    m_grid.AllowCopyPaste(false);
    EXPECT_FALSE(m_grid.Paste()) << "the flag gates only the paste without arguments";
    EXPECT_TRUE(m_grid.Paste(ScrollableRootHandle, LastPositionHandle));
    m_grid.AllowCopyPaste(true);
    settings.EnablePasteToScrollableContext(true);

    CGridItem* top = Add("top");
    CGridItem* child = Add("child", top);
    m_grid.Expand(top, false);
    Add("fixed", FixedRootHandle);
    // Top is row 0 of the scrollable context, and once it is expanded its child is row 1, as the
    // next line checks.
    ASSERT_TRUE(m_grid.SetFocusedRow(1, ScrollableContext));
    ASSERT_EQ(child, m_grid.GetItem(m_grid.GetFocusedRow(), m_grid.GetFocusedContext())) << "the focus is on the child";
    struct Case
    {
        CCopyPasteSettings::PasteType type;
        CGridItem* parent;
        CGridItem* position;
    };
    // First and last child go under the focused child itself; a sibling goes under its parent,
    // top, after it; the root level goes under the scrollable pseudo root, after the focused row.
    const Case cases[] = {
        {CCopyPasteSettings::PasteFirstChild, child, FirstPositionHandle},
        {CCopyPasteSettings::PasteLastChild, child, LastPositionHandle},
        {CCopyPasteSettings::PasteSibling, top, child},
        {CCopyPasteSettings::PasteRootLevel, ScrollableRootHandle, child},
    };
    for (const Case& test : cases) {
        settings.SetPasteType(test.type);
        recorder.parent = recorder.position = nullptr;
        EXPECT_TRUE(m_grid.Paste()) << test.type;
        EXPECT_EQ(test.parent, recorder.parent) << test.type;
        EXPECT_EQ(test.position, recorder.position) << test.type;
    }
    settings.SetPasteType(CCopyPasteSettings::PasteSibling);
    // The focus moves to top, whose parent is the pseudo root.
    ASSERT_TRUE(m_grid.SetFocusedRow(0, ScrollableContext));
    EXPECT_TRUE(m_grid.Paste());
    EXPECT_EQ(ScrollableRootHandle, recorder.parent) << "a top-level sibling goes under the pseudo root";
    // The focus moves to the fixed row added above, in a context the settings now forbid.
    ASSERT_TRUE(m_grid.SetFocusedRow(0, FixedContext));
    settings.EnablePasteToFixedContext(false);
    EXPECT_FALSE(m_grid.Paste()) << "the focused row's context may not be pasted to";
}

// The pasted rows become the selection through the grid's selection, so only as its rule lets them be
// selected: none in a context that may not hold a selection, only the first while several may not be.
TEST_F(GridCopyPaste, ThePastedRowsAreSelectedAsTheSelectionRuleLets)
{
    struct Case
    {
        const char* what;
        bool multi;
        ContextType selectable;
        CGridItem* parent;
        std::string selected;
    };
    const Case cases[] = {
        {"as they are", true, AllContexts, FixedRootHandle, "a b"},
        {"only the first without multi-selection", false, AllContexts, FixedRootHandle, "a"},
        {"none where the context may hold none", true, ScrollableContext, FixedRootHandle, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case starts from an empty grid, so the rows and selection of the previous case
        // cannot leak into this one.
        m_grid.DeleteAll(AllContexts);
        m_grid.AllowMultiSelection(test.multi);
        m_grid.AllowSelectContext(test.selectable);
        IClipboardFormat::RestoredInfo info;
        info.m_pSourceGrid = &m_grid;
        // The grid's own rows serve as the source of a copy, pasted at the end of the fixed rows.
        info.m_handles = {Add("a"), Add("b")};
        info.m_nOperation = ICopyPaste::OperationCopy;
        CPasteTarget target(m_grid, test.parent, LastPositionHandle);
        CCopyPaste handler(false);
        ASSERT_TRUE(handler.DoCustomPaste(target, info, ICopyPaste::OperationCopy));
        ASSERT_EQ("a b", Rows(FixedContext)) << "the copies";
        // In the last case only the scrollable context may hold a selection, and the copies sit in
        // the fixed one, so none are selected.
        EXPECT_EQ(test.selected, Names(m_grid.GetSelection(AllContexts)));
    }
    // The grid is left empty, with multi-selection on and every context selectable.
    m_grid.DeleteAll(AllContexts);
    m_grid.AllowMultiSelection(true);
    m_grid.AllowSelectContext(AllContexts);
}

}  // namespace
