#pragma once

// Tooltip tests: a grid window on the test host with a header and rows of dynamic objects, cells built
// as the grid paints them, and a tooltip window and a text provider that record what the grid asks of
// them.
//
// Rows are kRowHeight pixels high; row r of the scrollable context lies at y = r * kRowHeight.
#include "WindowTest.h"

#include <Ostrel/Common/DynamicObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/Tooltip.h>
#include <Ostrel/GUI/TooltipCtrl.h>

#include <memory>
#include <string>
#include <vector>

namespace TooltipTest {

using namespace Ostrel::GUI;
using Ostrel::Common::CDynamicObject;
using Ostrel::Common::StlString;

const int kRowHeight = 14;

// "r<row> c<fid>": the row index and the column of a cell.
inline std::string CellName(const CGridCell& cell)
{
    return "r" + std::to_string(cell.GetGridLine().GetRow()) + " c" +
           std::to_string(cell.GetColumn() != NULL ? cell.GetColumn()->GetFid() : -1);
}

// A text provider that answers as the default one does (a cell with a text has a tooltip), or as
// answer says when it is 0 or 1, and records each cell it is asked about.
class RecordingTooltipText : public CTooltip
{
public:
    RecordingTooltipText() : CTooltip(false) {}

    bool CanShow(const CGrid& grid, const CGridCell& cell) const override
    {
        asked.push_back(CellName(cell));
        return answer < 0 ? CTooltip::CanShow(grid, cell) : answer != 0;
    }

    int answer = -1;
    mutable std::vector<std::string> asked;
};

// A tooltip window that records the calls it receives ("attach", "detach", "activate", "desactivate")
// and the cells it was asked to show, answers Activate as activates says, offers a recording default
// text provider and counts its destruction.
class RecordingTooltipCtrl : public ITooltipCtrl
{
public:
    explicit RecordingTooltipCtrl(bool autoDelete, int* destroyed = nullptr)
        : m_autoDelete(autoDelete), m_destroyed(destroyed)
    {
    }
    ~RecordingTooltipCtrl() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }

    bool AutoDelete() const override { return m_autoDelete; }
    bool Attach(CGrid& grid) override
    {
        calls.push_back("attach");
        attachedTo = &grid;
        return ::IsWindow(grid.GetSafeHwnd()) != FALSE;
    }
    void Detach() override
    {
        calls.push_back("detach");
        attachedTo = nullptr;
    }
    bool Activate(const CGrid&, CGridCell& cell) override
    {
        calls.push_back("activate");
        shown.push_back(CellName(cell));
        return activates;
    }
    void Desactivate() override { calls.push_back("desactivate"); }
    const ITooltip& GetDefaultToolip() const override { return text; }

    std::vector<std::string> calls;
    std::vector<std::string> shown;   // the cells of the activations
    CGrid* attachedTo = nullptr;
    bool activates = true;
    RecordingTooltipText text;        // the default provider

private:
    bool m_autoDelete;
    int* m_destroyed;
};

class TooltipFixture : public OstrelTest::WindowTest
{
protected:
    TooltipFixture();
    ~TooltipFixture() override;
    void SetUp() override;
    void TearDown() override;

    CColumn* AddColumn(long fid, int width);
    // A new scrollable row for a new dynamic object whose field 1 holds the text.
    CGridItem* AddRow(const StlString& text);
    CDynamicObject& ObjectOf(CGridItem* item) { return *static_cast<CDynamicObject*>(item->GetDataObject()); }
    // The row's line across the grid, at its row index.
    CGridLine Line(CGridItem* item) const;
    // The cell of the column in the line, with the column's box as its rectangles.
    CGridCell Cell(const CGridLine& line, long fid);

    std::vector<std::unique_ptr<CDynamicObject>> m_objects;   // outlive the grid's rows
    CGrid m_grid;
    CHeader* m_header;   // the grid's
};

}  // namespace TooltipTest
