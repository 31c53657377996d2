/*
 * Holds the grid, parent row and position a paste goes to, in a heap-allocated Data that the
 * target owns and deletes; the getters return only what the constructor was given.
 */
#include <Ostrel/GUI/PasteTarget.h>

#include <afx.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

struct CPasteTarget::Data
{
    CGrid& grid;
    CGridItem* parent;
    CGridItem* position;
};

CPasteTarget::CPasteTarget(CGrid& grid, CGridItem* parent, CGridItem* position)
    : m_data(new Data{grid, parent, position})
{
}

CPasteTarget::~CPasteTarget() { delete m_data; }

CGrid& CPasteTarget::GetGrid() const { return m_data->grid; }
CGridItem* CPasteTarget::GetPastePosition() const { return m_data->position; }
CGridItem* CPasteTarget::GetPasteParent() const { return m_data->parent; }

}  // namespace Ostrel::GUI
