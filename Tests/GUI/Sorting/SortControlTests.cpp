// The grid's sorting and filtering control without a window: it turns the header's levels into the
// order of a row model and asks the rest of the grid through its host, whose calls are written into the
// rows' log. A re-sort puts the rows in the header's order and repaints once, and only with a header;
// a level set without update changes the header alone; a reset keeps the rows' order; a new filter is
// asked about every row, with the host's grid, and then the layout follows and the focus goes.
#include "GUI/Rows/RowTestSupport.h"
#include "Sorting/SortControl.h"
#include "Sorting/SortHost.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridFilter.h>
#include <Ostrel/GUI/Header.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace RowsTesting;
using namespace Ostrel::GUI;
using Lines = std::vector<std::string>;

// The grid as the sorting control sees it: the test decides whether it has a header; its repaints and
// layout requests are written to the log as "host ...".
class RecordingSortHost final : public ISortHost, public IGridView
{
public:
    RecordingSortHost(CGrid& grid, Lines& log) : m_grid(grid), m_log(log) {}

    CGrid& GetGrid() override { return m_grid; }
    CHeader* GetHeader() override { return header; }
    bool HasWindow() override { return false; }
    int GetHeaderStripHeight() override { throw std::logic_error("the sorting draws nothing"); }
    ICustomDraw& GetCustomDraw() override { throw std::logic_error("the sorting draws nothing"); }
    IGridGeometry& Geometry() override { throw std::logic_error("the sorting places nothing"); }
    CRowModel& Rows() override { throw std::logic_error("the sorting takes its rows directly"); }
    CRowSelection& Selection() override { throw std::logic_error("the sorting takes the selection directly"); }
    CFont* GetGridFont() override { throw std::logic_error("the sorting draws nothing"); }
    void Repaint(bool erase) override { m_log.push_back(erase ? "host repaint erase" : "host repaint"); }
    void RequestRelayout() override { m_log.push_back("host relayout"); }

    CHeader* header = nullptr;

private:
    CGrid& m_grid;
    Lines& m_log;
};

// Hides the rows whose key is above the limit; writes each question with its row to the log.
class KeyFilter final : public IGridFilter
{
public:
    KeyFilter(long limit, Lines& log) : m_limit(limit), m_log(log) {}

    bool AutoDelete() const override { return false; }
    bool IsFiltered(CGrid& grid, CGridItem*, Ostrel::Common::CDataObject* object) override
    {
        const Ostrel::Common::StlString name = object->GetStlString(kName);
        m_log.push_back("filter? " + std::string(name.begin(), name.end()));
        grids.push_back(&grid);
        return object->GetLong(kKey) > m_limit;
    }

    std::vector<const CGrid*> grids;   // that each question named

private:
    long m_limit;
    Lines& m_log;
};

// The scrollable rows c (3), a (1), d (4), b (2) and the fixed row f, under a header of the name and
// the key, whose rows the row model sorts (its host names the same header). The control answers the
// rows' question about the filter, as the grid's row host lets it.
class SortControl : public RowsTest
{
protected:
    SortControl()
    {
        m_header.Add(new CColumn(kName, _T("Name"), 60, CColumn::AlignLeft, false, -1, -1, nullptr, nullptr, nullptr,
                                 Ostrel::Common::StlString()));
        m_header.Add(new CColumn(kKey, _T("Key"), 60, CColumn::AlignLeft, false, -1, -1, nullptr, nullptr, nullptr,
                                 Ostrel::Common::StlString()));
        m_host.header = &m_header;
        m_sortHost.header = &m_header;
        m_host.filter = [this](CGridItem* item) { return m_sort.IsFiltered(item); };
        m_model.Add(Object("f", 9), FixedRootHandle, LastPositionHandle, nullptr, false);
        for (const auto& [name, key] : std::vector<std::pair<const char*, long>>{{"c", 3}, {"a", 1}, {"d", 4}, {"b", 2}})
            AddKeyed(name, key);
        m_host.firstVisibleRow = 0;
        m_host.Clear();
    }

    CGrid m_grid;   // without a window: the filter is asked about it
    CHeader m_header{false};
    RecordingSortHost m_sortHost{m_grid, m_host.lines};
    CSortControl m_sort{m_sortHost, m_sortHost, m_model, m_selection};
};

// The sorted contexts take the header's levels, the focus stays on its row, and the window is
// repainted once, without erasing (the rows cover it). Without a header the rows lose their levels
// and nothing is repainted.
TEST_F(SortControl, UpdateSortPutsTheRowsInTheHeadersOrderAndRepaintsOnce)
{
    ASSERT_TRUE(m_selection.MoveFocus(1, ScrollableContext, false));   // a
    m_header.SetSort(0, CSortInfo(kKey, false));
    m_host.Clear();
    m_sort.UpdateSort();
    EXPECT_EQ("a b c d", Rows(ScrollableContext));
    EXPECT_EQ("f", Rows(FixedContext));
    EXPECT_EQ("a", NameOf(m_selection.GetFocusedItem())) << "the focus stays on its row";
    EXPECT_EQ(Lines({"host repaint"}), m_host.Lines("host"));
    EXPECT_ROWS_CONSISTENT();

    // The header's levels changed, but the host has no header any more.
    m_header.SetSort(0, CSortInfo(kKey, true));
    m_sortHost.header = nullptr;
    m_host.header = nullptr;
    m_host.Clear();
    m_sort.UpdateSort();
    EXPECT_EQ(Lines(), m_host.Lines("host"));
    EXPECT_EQ("a b c d", Rows(ScrollableContext)) << "no levels: the order stays";
    AddKeyed("e", 0);
    EXPECT_EQ("a b c d e", Rows(ScrollableContext)) << "no levels: a new row goes where it is added";
    EXPECT_ROWS_CONSISTENT();
}

// A level set without update is the header's alone: the rows keep their order and nothing is
// repainted until a level is set with update. Without a header a level is set nowhere and the
// questions answer as for a grid without sorting.
TEST_F(SortControl, ALevelSetWithoutUpdateChangesOnlyTheHeader)
{
    m_sort.SetSort(0, CSortInfo(kKey, false), false);
    EXPECT_EQ(1, m_sort.GetSortLevels());
    EXPECT_EQ("c a d b", Rows(ScrollableContext));
    EXPECT_EQ(Lines(), m_host.Lines("host"));

    m_sort.SetSort(0, CSortInfo(kKey, true), true);
    EXPECT_EQ("d c b a", Rows(ScrollableContext)) << "reversed";
    EXPECT_EQ(Lines({"host repaint"}), m_host.Lines("host"));

    m_sortHost.header = nullptr;
    m_host.Clear();
    m_sort.SetSort(1, CSortInfo(kName, false), true);
    EXPECT_EQ(Lines(), m_host.Lines("host"));
    EXPECT_EQ(1, m_header.GetSortLevels()) << "the header the host no longer names is left alone";
    EXPECT_EQ(0, m_sort.GetSortLevels());
    EXPECT_EQ(Ostrel::Common::FidNone, m_sort.GetSort(0).GetFid());
    EXPECT_FALSE(m_sort.CanSort());
    EXPECT_FALSE(m_sort.ToggleSort(kKey, false));
}

// A reset takes the header's levels and the rows' levels away but leaves the rows where the last sort
// put them; the window is repainted, with erasing, only when asked.
TEST_F(SortControl, AResetKeepsTheRowsOrderAndRepaintsOnlyWhenAsked)
{
    for (bool repaint : {false, true}) {
        SCOPED_TRACE(repaint ? "repainted" : "not repainted");
        // The second time z, added with the lowest key, is among the rows.
        const std::string sorted = repaint ? "z a b c d" : "a b c d";
        m_sort.SetSort(0, CSortInfo(kKey, false), true);
        ASSERT_EQ(sorted, Rows(ScrollableContext));
        m_host.Clear();
        m_sort.ResetSort(repaint);
        EXPECT_EQ(0, m_header.GetSortLevels());
        EXPECT_EQ(repaint ? Lines({"host repaint erase"}) : Lines(), m_host.Lines("host"));
        EXPECT_EQ(sorted, Rows(ScrollableContext)) << "the order stays";
        if (!repaint) {
            AddKeyed("z", 0);
            EXPECT_EQ("a b c d z", Rows(ScrollableContext)) << "no levels: a new row goes where it is added";
        }
        EXPECT_ROWS_CONSISTENT();
    }
}

// A new filter is asked about every row of both contexts, with the host's grid and the row's object;
// the rows it hides leave the row lists, the layout is requested and the focus goes, since the focused
// row's place no longer means what it did. Taking the filter out again shows them, and each setter
// answers the filter set before.
TEST_F(SortControl, ANewFilterIsAskedAboutEveryRowThenTheLayoutFollowsAndTheFocusGoes)
{
    ASSERT_TRUE(m_selection.MoveFocus(1, ScrollableContext, false));   // a, which stays shown
    m_host.Clear();
    KeyFilter filter(2, m_host.lines);
    EXPECT_EQ(nullptr, m_sort.SetFilter(&filter));
    EXPECT_EQ("", Rows(FixedContext)) << "f's key is 9";
    EXPECT_EQ("a b", Rows(ScrollableContext));
    Lines asked = m_host.Lines("filter?");
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(Lines({"filter? a", "filter? b", "filter? c", "filter? d", "filter? f"}), asked);
    EXPECT_EQ(std::vector<const CGrid*>(5, &m_grid), filter.grids);
    EXPECT_EQ(Lines({"host relayout"}), m_host.Lines("host"));
    EXPECT_EQ(nullptr, m_selection.GetFocusedItem()) << "the focus goes, wherever the rows left it";
    EXPECT_ROWS_CONSISTENT();

    m_host.Clear();
    EXPECT_EQ(&filter, m_sort.SetFilter(nullptr));
    EXPECT_EQ("f", Rows(FixedContext));
    EXPECT_EQ("c a d b", Rows(ScrollableContext));
    EXPECT_EQ(Lines(), m_host.Lines("filter?")) << "no filter, no question";
    EXPECT_EQ(1u, m_host.Lines("host relayout").size());
    EXPECT_ROWS_CONSISTENT();
}

}  // namespace
