#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/DragImage.h>

#include <vector>

namespace Ostrel::GUI {

class CGrid;
class CGridItem;
class CHeader;

// What a drag of rows carries: the source grid, the context of the dragged rows, the rows (a vector
// the grid owns, referenced, not copied), the image that follows the cursor and the header. The grid
// makes one when a drag starts and deletes it when the drag has ended; it owns neither the rows nor
// the image list.
class OSTREL_API CDragSource
{
public:
    CDragSource(const CGrid& grid, ContextType context, std::vector<CGridItem*>& items, const CHeader* header);
    virtual ~CDragSource();

    const CGrid& GetGrid() const;
    ContextType GetContextType() const;
    std::vector<CGridItem*>& GetItems();
    const std::vector<CGridItem*>& GetItems() const;
    const CHeader* GetHeader() const;
    CDragImage GetDragImage() const;

    // Stores the image and answers the one stored before.
    CDragImage SetDragImage(const CDragImage& image);
    void SetContextType(ContextType context);
    void SetHeader(const CHeader* header);

private:
    CDragSource();
    CDragSource(const CDragSource&);
    CDragSource& operator=(const CDragSource&);

    struct Data;
    Data* m_data;
};

}  // namespace Ostrel::GUI
