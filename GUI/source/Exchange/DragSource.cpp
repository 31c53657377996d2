/*
 * Describes one drag: the source grid, the context, the dragged rows, the drag image and the
 * header. The rows are a reference to the caller's vector, so when DoCustomDrag prunes deleted
 * rows through GetItems, the caller sees the change. The image starts empty.
 */
#include <Ostrel/GUI/DragSource.h>

#include <afx.h>

#include <utility>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

struct CDragSource::Data
{
    const CGrid& grid;
    ContextType context;
    std::vector<CGridItem*>& items;
    CDragImage image;
    const CHeader* header;
};

CDragSource::CDragSource(const CGrid& grid, ContextType context, std::vector<CGridItem*>& items, const CHeader* header)
    : m_data(new Data{grid, context, items, CDragImage(), header})
{
}

CDragSource::~CDragSource() { delete m_data; }

const CGrid& CDragSource::GetGrid() const { return m_data->grid; }
ContextType CDragSource::GetContextType() const { return m_data->context; }
std::vector<CGridItem*>& CDragSource::GetItems() { return m_data->items; }
const std::vector<CGridItem*>& CDragSource::GetItems() const { return m_data->items; }
const CHeader* CDragSource::GetHeader() const { return m_data->header; }
CDragImage CDragSource::GetDragImage() const { return m_data->image; }
// Returns the replaced image, so DoCustomDrag can end the drag and delete the old image list after
// swapping in an empty one.
CDragImage CDragSource::SetDragImage(const CDragImage& image) { return std::exchange(m_data->image, image); }
void CDragSource::SetContextType(ContextType context) { m_data->context = context; }
void CDragSource::SetHeader(const CHeader* header) { m_data->header = header; }

}  // namespace Ostrel::GUI
