#pragma once

class CImageList;

namespace Ostrel::GUI {

// The image that follows the cursor during a drag of rows: image 0 of the list, its top-left corner
// at the offsets from the cursor. No list: no image. Nobody owns the list through this record.
struct CDragImage
{
    CImageList* m_pImageList = nullptr;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
};

}  // namespace Ostrel::GUI
