// The library's text provider of a grid's tooltips (CTooltip). The folder's map opens CellTooltips.h.
#include <Ostrel/GUI/Tooltip.h>

#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridLine.h>

#include <afxwin.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CTooltip::CTooltip(bool autoDelete) : m_autoDelete(autoDelete) {}
CTooltip::CTooltip(const CTooltip& other) : ITooltip(other), m_autoDelete(other.m_autoDelete) {}

CTooltip& CTooltip::operator=(const CTooltip& other)
{
    ITooltip::operator=(other);
    m_autoDelete = other.m_autoDelete;
    return *this;
}

CTooltip::~CTooltip() {}

bool CTooltip::AutoDelete() const { return m_autoDelete; }

bool CTooltip::CanShow(const CGrid& grid, const CGridCell& cell) const
{
    if (cell.GetColumn() == NULL || cell.GetGridLine().GetItem() == NULL)
        return false;
    // GetText is not const; a provider's text may be made on demand.
    return !const_cast<CTooltip*>(this)->GetText(grid, cell).empty();
}

Common::StlString CTooltip::GetText(const CGrid&, const CGridCell& cell)
{
    if (cell.GetColumn() == NULL || cell.GetGridLine().GetItem() == NULL)
        return Common::StlString();
    return cell.GetFormattedStlString();
}

}  // namespace Ostrel::GUI
