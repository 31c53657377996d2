#pragma once

// Tooltip tests: a grid window on the test host with a header and rows of dynamic objects, cells built
// as the grid paints them, and a tooltip window that records what the grid asks of it.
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

// A tooltip window that records the calls it receives ("attach", "detach", "activate", "desactivate")
// and counts its destruction.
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
    bool Activate(const CGrid&, CGridCell&) override
    {
        calls.push_back("activate");
        return true;
    }
    void Desactivate() override { calls.push_back("desactivate"); }
    const ITooltip& GetDefaultToolip() const override { return m_provider; }

    std::vector<std::string> calls;
    CGrid* attachedTo = nullptr;

private:
    bool m_autoDelete;
    int* m_destroyed;
    CTooltip m_provider{false};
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
