#pragma once

#include "GridImpl.h"
#include "Support/GridView.h"

namespace Ostrel::GUI {

// The one answer of the grid's implementation to what its components read of the grid as a whole
// (Support/GridView.h). Made before the components and gone after them; the components it names are
// reached only when asked, so that it may be made before them.
class CGridImplView final : public IGridView
{
public:
    explicit CGridImplView(CGrid::CGridImpl& grid) : m_grid(grid) {}

    CGrid& GetGrid() override;
    bool HasWindow() override;
    CHeader* GetHeader() override;
    int GetHeaderStripHeight() override;
    ICustomDraw& GetCustomDraw() override;
    IGridGeometry& Geometry() override;
    CRowModel& Rows() override;
    CRowSelection& Selection() override;
    CFont* GetGridFont() override;

private:
    CGrid::CGridImpl& m_grid;
};

}  // namespace Ostrel::GUI
