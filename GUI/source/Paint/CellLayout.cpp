/*
 * Decides whether a cell is indented for the hierarchy and how wide its image is. Both answer
 * false when the cell gives that part no room, and width is written only on true.
 */
#include "CellLayout.h"
#include "PaintPassState.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/PaintFilter.h>

#include <afxcmn.h>

namespace Ostrel::GUI::Drawing {

bool ShowsHierarchy(const CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    const CColumn* column = cell.GetColumn();
    if (!(flags & PaintHierarchy) || cell.GetGridLine().GetItem() == NULL || context.GetHeader() == NULL ||
        column == NULL)
        return false;
    // A FidNone answer means there is no hierarchical column, so no cell matches, even one whose
    // column's fid is FidNone.
    const long hierarchical = IPaintPassState::Of(context).GetHierarchicalFid(context.GetGrid());
    return hierarchical != Common::FidNone && hierarchical == column->GetFid();
}

bool CellImageWidth(const CGridCell& cell, unsigned int flags, int& width)
{
    CImageList* images = cell.GetImageList();
    const int id = cell.GetImageId();
    if (!(flags & PaintCellImage) || cell.GetGridLine().GetItem() == NULL || images == NULL || id < 0 ||
        id >= images->GetImageCount())
        return false;
    IMAGEINFO info = {};
    if (!images->GetImageInfo(id, &info))
        return false;
    const CRect image(info.rcImage);
    if (image.IsRectEmpty())
        return false;
    const int h = cell.GetPaintInfo().GetVirtualRect().Height();
    // A 16x16 image in a 20-pixel row takes 20 either way (16 * 20 / 16 when stretched); a 32x16
    // image takes 40 when stretched.
    width = cell.GetStretchImage() ? image.Width() * h / image.Height() : h;
    return true;
}

}  // namespace Ostrel::GUI::Drawing
