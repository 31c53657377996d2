// The editing protocol: when editing may start, every stop reason's rules, the search for the next
// cell to edit, and the value editor that the two paint steps of a cell find.
#include "EditTestSupport.h"

#include <Ostrel/GUI/ControlReflector.h>
#include <Ostrel/GUI/EditInPlaceFactory.h>
#include <Ostrel/GUI/EditInPlaceHelper.h>
#include <Ostrel/GUI/EditInPlaceSettings.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/LinePaintFormat.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/PaintFilter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using namespace EditTest;

// A value editor without control whose thumb is under the cursor or not, as the test says.
class CThumbReflector : public IControlReflector
{
public:
    bool thumbHit = false;
    bool Match(const Ostrel::Common::CFormat*) const override { return true; }
    bool CreateAndAttachControl(CEditInPlaceContext&, const Ostrel::Common::CFormat*, IEditInPlace::StartReason) override { return true; }
    void ShowControl() override {}
    bool CanStopEdit(const CEditInPlaceContext&, IEditInPlace::StopReason) const override { return true; }
    bool Apply(CEditInPlaceContext&, const Ostrel::Common::CFormat*) override { return false; }
    bool DetachAndDestroyControl(CGrid&, CGridItem*, const CColumn*) override { return false; }
    bool CanDrawControl(CGridCell&, const CPaintContext&, unsigned int) override { return false; }
    void PostPaintCell(CGridCell&, const CPaintContext&, unsigned int) override {}
    bool CanActivateOnThumbClick(const CEditInPlaceContext&, const Ostrel::Common::CFormat*) const override { return thumbHit; }
    CWnd* GetControl() override { return nullptr; }
};

class CThumbEditInPlace : public CEditInPlace
{
public:
    CThumbReflector reflector;
    IControlReflector* GetReflector(const CGrid&, CGridItem*, const Ostrel::Common::CDataObject*, const CColumn*,
                                    const Ostrel::Common::CFormat*) override
    {
        return &reflector;
    }
};

class EditInPlaceProtocol : public EditGridTest
{
protected:
    // A grid of columns 1 to 5 and rows f0, f1 (fixed) and s0, s1 (scrollable), every cell a long. Column
    // 2 is read-only, the field of column 3 has no setter, row s1's field 1 has none either, and cell
    // (s1, 5) carries a control of the host's.
    void MakeTable()
    {
        CGrid& grid = MakeGrid({1, 2, 3, 4, 5});
        grid.GetHeader()->GetColumnByFid(2)->SetEditable(false);
        const char* names[] = {"f0", "f1", "s0", "s1"};
        for (const char* name : names) {
            CEditSample& object = Object();
            for (long fid = 1; fid <= 5; ++fid)
                object.SetLong(fid, fid);
            object.SetReadOnly(3);
            m_rows[name] = AddRow(grid, object, name[0] == 'f' ? FixedRootHandle : ScrollableRootHandle);
            m_names[m_rows[name]] = name;
        }
        const_cast<CEditSample*>(static_cast<const CEditSample*>(grid.GetDataObject(m_rows["s1"])))->SetReadOnly(1);
        ASSERT_TRUE(m_control.Create(WS_CHILD, CRect(0, 0, 10, 10), &grid, 9));
        ASSERT_NE(nullptr, grid.AttachControl(&m_control, m_rows["s1"], 5, CEmbeddedControlParams()));
    }

    CGrid& Grid() { return *m_grids.back(); }
    const CColumn* Column(long fid) { return Grid().GetHeader()->GetColumnByFid(fid); }
    CEditInPlaceContext Context(const char* row, long fid)
    {
        return CEditInPlaceContext(Grid(), m_rows[row], Grid().GetDataObject(m_rows[row]), Column(fid));
    }

    // "s0 4", or "none".
    std::string Target(const char* row, long fid, IEditInPlace::StopReason reason)
    {
        const IEditInPlace::NavigationTarget target = CEditInPlaceHelper::FindNextNavigationTarget(Context(row, fid), reason);
        if (target.item == nullptr || target.column == nullptr)
            return "none";
        return m_names[target.item] + " " + std::to_string(target.column->GetFid());
    }

    std::map<std::string, CGridItem*> m_rows;
    std::map<CGridItem*, std::string> m_names;
    CEdit m_control;
};

TEST_F(EditInPlaceProtocol, TheSearchSkipsCellsThatCannotBeEditedAndCrossesRowsAndContexts)
{
    MakeTable();
    struct Case
    {
        const char* row;
        long fid;
        IEditInPlace::StopReason reason;
        const char* target;
    };
    const Case cases[] = {
        {"f0", 4, IEditInPlace::StopOnTab, "f0 5"},
        {"f0", 5, IEditInPlace::StopOnTab, "f1 1"},          // across the row's end
        {"f1", 5, IEditInPlace::StopOnTab, "s0 1"},          // from the fixed rows to the scrollable ones
        {"s0", 1, IEditInPlace::StopOnShiftTab, "f1 5"},     // and back
        {"s0", 1, IEditInPlace::StopOnTab, "s0 4"},          // read-only and setter-less columns skipped
        {"s0", 4, IEditInPlace::StopOnShiftTab, "s0 1"},
        {"s0", 1, IEditInPlace::StopOnKeyRight, "s0 4"},
        {"s0", 4, IEditInPlace::StopOnKeyLeft, "s0 1"},
        {"s0", 1, IEditInPlace::StopOnKeyLeft, "none"},      // Left does not wrap
        {"f0", 5, IEditInPlace::StopOnKeyRight, "none"},
        {"s1", 4, IEditInPlace::StopOnTab, "none"},          // the control cell, then nothing after the last cell
        {"s0", 5, IEditInPlace::StopOnKeyDown, "none"},      // the control cell below
        {"f0", 1, IEditInPlace::StopOnKeyUp, "none"},
        {"f0", 1, IEditInPlace::StopOnKeyDown, "f1 1"},
        {"f1", 4, IEditInPlace::StopOnWheelDown, "s0 4"},
        {"s0", 4, IEditInPlace::StopOnWheelUp, "f1 4"},
        {"s0", 4, IEditInPlace::StopOnHome, "s0 1"},
        {"s0", 1, IEditInPlace::StopOnEnd, "s0 5"},
        {"s1", 4, IEditInPlace::StopOnHome, "none"},         // its first editable cell refuses, again and again
        {"s0", 4, IEditInPlace::StopOnPageDown, "none"},
        {"s0", 4, IEditInPlace::StopOnReturn, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.target, Target(c.row, c.fid, c.reason)) << c.row << " " << c.fid << " reason " << c.reason;

    // Without navigation nothing is found.
    Grid().GetEditInPlaceSettings().SetUseNavigation(false);
    EXPECT_EQ("none", Target("f0", 4, IEditInPlace::StopOnTab));
}

TEST_F(EditInPlaceProtocol, EveryStopReasonHasItsRules)
{
    // A 3 x 3 table of editable longs, edited in the middle cell.
    CGrid& grid = MakeGrid({1, 2, 3});
    std::vector<CGridItem*> rows;
    for (int row = 0; row < 3; ++row) {
        CEditSample& object = Object();
        for (long fid = 1; fid <= 3; ++fid)
            object.SetLong(fid, 1);
        rows.push_back(AddRow(grid, object));
    }
    struct Case
    {
        int reason;
        bool stops;
        bool applies;
        int row;   // where editing goes on (-1: it does not)
        long fid;
    };
    const Case cases[] = {
        {0, false, false, -1, 0},  {1, true, true, -1, 0},    {2, true, false, -1, 0},   {3, true, true, 0, 2},
        {4, true, true, 2, 2},     {5, true, true, 1, 1},     {6, true, true, 1, 3},     {7, false, false, -1, 0},
        {8, false, false, -1, 0},  {9, false, false, 1, 1},   {10, false, false, 1, 3},  {11, false, false, -1, 0},
        {12, true, true, 1, 3},    {13, true, true, 1, 1},    {14, false, true, -1, 0},  {15, true, false, 0, 2},
        {16, true, false, 2, 2},   {17, true, false, -1, 0},  {18, false, false, -1, 0}, {19, true, true, -1, 0},
        {20, true, false, -1, 0},  {21, true, true, -1, 0},   {22, true, false, -1, 0},  {23, true, true, -1, 0},
        {24, true, true, -1, 0},   {25, false, false, -1, 0},
    };
    CEditInPlace protocol;
    const CEditInPlaceContext middle(grid, rows[1], grid.GetDataObject(rows[1]), grid.GetHeader()->GetColumnByFid(2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const auto reason = static_cast<IEditInPlace::StopReason>(c.reason);
        EXPECT_EQ(c.stops, protocol.CanStopEdit(middle, reason));
        EXPECT_EQ(c.applies, protocol.CanApply(reason));
        ASSERT_TRUE(grid.StartEditInPlace(rows[1], 2, IEditInPlace::StartOnDoubleClick));
        grid.GetEditInPlaceControl()->SetWindowText(_T("5"));
        m_notices.clear();
        grid.StopEditInPlace(reason, false);
        EXPECT_EQ(c.applies ? 5L : 1L, static_cast<long>(grid.GetValue(rows[1], 2)));
        if (c.row < 0) {
            EXPECT_EQ(nullptr, grid.GetEditInPlaceControl());
        } else {
            ASSERT_EQ(2u, m_notices.size());
            EXPECT_EQ((EditNotice{NotifyEditStarted, rows[c.row], c.fid, IEditInPlace::StartOnNavigation, 0, true}),
                      m_notices[1]);
        }
        grid.StopEditInPlace(IEditInPlace::StopOnEscape, false);
        grid.SetValue(rows[1], 2, Ostrel::Common::CValue(1L));
    }
}

TEST_F(EditInPlaceProtocol, TheActivationTypeChoosesTheStartReasons)
{
    CGrid& grid = MakeGrid({1});
    CEditSample& object = Object();
    object.SetLong(1, 1);
    CGridItem* row = AddRow(grid, object);
    CThumbEditInPlace protocol;
    const CEditInPlaceContext context(grid, row, &object, grid.GetHeader()->GetColumnByFid(1));
    struct Case
    {
        int activation;
        bool thumbClick;
        bool thumbHit;
        IEditInPlace::StartReason reason;
        bool starts;
    };
    const auto click = IEditInPlace::StartOnClick, dbl = IEditInPlace::StartOnDoubleClick,
               nav = IEditInPlace::StartOnNavigation;
    const Case cases[] = {
        {0, true, true, click, true},   {0, true, true, dbl, false},   {0, false, false, nav, true},
        {1, true, false, click, false}, {1, true, true, click, true},  {1, false, true, click, false},
        {1, true, false, dbl, true},    {1, false, false, nav, true},  {2, false, false, click, true},
        {2, false, false, dbl, true},   {7, false, false, click, true}, {7, false, false, nav, true},
    };
    for (const Case& c : cases) {
        grid.GetEditInPlaceSettings().SetActivationType(static_cast<CEditInPlaceSettings::ActivationType>(c.activation));
        grid.GetEditInPlaceSettings().SetActivateOnThumbClick(c.thumbClick);
        protocol.reflector.thumbHit = c.thumbHit;
        EXPECT_EQ(c.starts, protocol.CanBeginEdit(context, c.reason))
            << "activation " << c.activation << " thumb " << c.thumbClick << c.thumbHit << " reason " << c.reason;
    }
    // Navigation follows its own flag alone.
    grid.GetEditInPlaceSettings().SetUseNavigation(false);
    EXPECT_FALSE(protocol.CanBeginEdit(context, nav));
    grid.GetEditInPlaceSettings().SetUseNavigation(true);
    // Nothing starts while editing is disabled.
    grid.GetEditInPlaceSettings().SetEnabled(false);
    EXPECT_FALSE(protocol.CanBeginEdit(context, IEditInPlace::StartOnDoubleClick));
}

TEST_F(EditInPlaceProtocol, CellsThatCannotBeWrittenNeverStart)
{
    MakeTable();
    CEditInPlace protocol;
    struct Case
    {
        const char* row;
        long fid;
        bool starts;
    };
    const Case cases[] = {{"s0", 1, true}, {"s0", 2, false}, {"s0", 3, false}, {"s1", 1, false}, {"s1", 5, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.starts, protocol.CanBeginEdit(Context(c.row, c.fid), IEditInPlace::StartOnDoubleClick))
            << c.row << " " << c.fid;
    EXPECT_FALSE(protocol.CanBeginEdit(CEditInPlaceContext(Grid(), nullptr, nullptr, Column(1)),
                                       IEditInPlace::StartOnDoubleClick));
}

// A value editor per column (by field id), each counting the cells it was asked to draw.
class CColumnEditInPlace : public CEditInPlace
{
public:
    CThumbReflector reflectors[6];
    int lookups = 0;
    IControlReflector* GetReflector(const CGrid&, CGridItem*, const Ostrel::Common::CDataObject*, const CColumn* column,
                                    const Ostrel::Common::CFormat*) override
    {
        ++lookups;
        return &reflectors[column->GetFid()];
    }
};

// The painter calls PrePaintCell and PostPaintCell for each cell: the editor found for the first serves
// the second of the same cell only; any other call looks again.
TEST_F(EditInPlaceProtocol, ThePaintStepsOfACellFindItsEditorOnce)
{
    MakeTable();
    CColumnEditInPlace protocol;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    const CRect rect(0, 0, 50, 14);
    const CPaintContext context(Grid(), Grid().GetHeader(), rect, dc, CDropPosition(), CRect(), NoContext, -1, nullptr,
                                false, nullptr, CRect());
    const CPaintInfo info(0, 0xFFFFFF, rect, rect, rect, nullptr, 2, 2, Grid().GetHighlightSettings());
    const CGridLine line(info, ScrollableContext, 0, m_rows["s0"], false, false);
    CGridCell first(info, line, Column(1), nullptr, -1, false, nullptr);
    CGridCell fourth(info, line, Column(4), nullptr, -1, false, nullptr);

    protocol.PrePaintCell(first, context, PaintAll);
    protocol.PostPaintCell(first, context, PaintAll);
    EXPECT_EQ(1, protocol.lookups) << "one cell, one search";
    protocol.PostPaintCell(first, context, PaintAll);
    EXPECT_EQ(2, protocol.lookups) << "the found editor serves one PostPaintCell";
    protocol.PrePaintCell(first, context, PaintAll);
    protocol.PostPaintCell(fourth, context, PaintAll);
    EXPECT_EQ(4, protocol.lookups) << "another cell looks for its own";
    CEditInPlace other;
    protocol.PrePaintCell(fourth, context, PaintAll);
    other.PostPaintCell(fourth, context, PaintAll);
    EXPECT_EQ(5, protocol.lookups) << "another protocol's search is not taken";
}

// A value editor put ahead of the factory's list for the life of the object; it declines every format
// and counts the formats it was shown.
class CDecliningFactoryReflector : public CThumbReflector
{
public:
    CDecliningFactoryReflector()
    {
        std::vector<IControlReflector*>& list = CEditInPlaceFactory::GetReflectors();
        list.insert(list.begin(), this);
    }
    ~CDecliningFactoryReflector() override
    {
        std::vector<IControlReflector*>& list = CEditInPlaceFactory::GetReflectors();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    bool Match(const Ostrel::Common::CFormat*) const override
    {
        ++questions;
        return false;
    }
    mutable int questions = 0;
};

// The library's protocol as a host's override that still leaves the choice to it, counting the cells.
class CCountingEditInPlace : public CEditInPlace
{
public:
    int lookups = 0;
    IControlReflector* GetReflector(const CGrid& grid, CGridItem* item, const Ostrel::Common::CDataObject* object,
                                    const CColumn* column, const Ostrel::Common::CFormat* format) override
    {
        ++lookups;
        return CEditInPlace::GetReflector(grid, item, object, column, format);
    }
};

// Each cell's painting asks the grid's protocol for the cell's editor, and a host's override is asked
// for every cell; behind it the factory tries its editors once for each format a painted line meets.
// Outside a line each question searches the factory anew.
TEST_F(EditInPlaceProtocol, ALinesPaintAsksTheFactoryOnceForEachFormat)
{
    MakeTable();
    CCountingEditInPlace protocol;
    Grid().SetEditInPlace(&protocol);
    const CDecliningFactoryReflector declining;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    const CRect rect(0, 0, 300, 14);
    const CPaintContext context(Grid(), Grid().GetHeader(), rect, dc, CDropPosition(), CRect(), NoContext, -1, nullptr,
                                false, nullptr, CRect());
    const CPaintInfo info(0, 0xFFFFFF, rect, rect, rect, nullptr, 2, 2, Grid().GetHighlightSettings());
    CGridLine line(info, ScrollableContext, 0, m_rows["s0"], false, false);

    CLinePaintFormat().DrawLine(line, context, PaintAll, nullptr);
    EXPECT_EQ(5, protocol.lookups) << "the host's choice is asked for each of the five cells";
    EXPECT_EQ(1, declining.questions) << "five cells of one format: one search of the factory";

    CGridCell cell(info, line, Column(4), nullptr, -1, false, nullptr);
    declining.questions = 0;
    protocol.PrePaintCell(cell, context, PaintAll);
    protocol.PrePaintCell(cell, context, PaintAll);
    EXPECT_EQ(2, declining.questions) << "a cell painted alone is no moment";
    Grid().SetEditInPlace(nullptr);
}

}  // namespace
