/*
 * Builds the paint records of a row and its cells from the grid's look and highlight settings.
 * Paint information is made first, then a line that carries it, then cells of that line, each cell
 * taking its text format from TextFormatOf.
 */
#include "Paint/CellRecords.h"

#include "Paint/GridLook.h"
#include "Paint/GridHighlight.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/GUI/Column.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CPaintInfo CCellRecords::MakeRowPaintInfo(int row, const CRect& visible, const CRect& virtualRect,
                                          const CRect& clip) const
{
    const CAppearance& appearance = m_look.GetAppearance();
    // Row 0 gives false and takes the odd colours, row 1 the even ones, row 2 the odd ones again.
    const bool second = row % 2 != 0;
    return CPaintInfo(second ? appearance.GetTextEvenColor() : appearance.GetTextOddColor(),
                      second ? appearance.GetBackEvenColor() : appearance.GetBackOddColor(), visible,
                      virtualRect, clip, m_look.GetGridFont(), 2, 2, m_highlight.GetHighlightSettings());
}

CGridLine CCellRecords::MakeLine(ContextType context, int row, CGridItem* item, const CRect& visible,
                                 const CRect& virtualRect, const CRect& clip, bool previousSelected,
                                 bool nextSelected) const
{
    return CGridLine(MakeRowPaintInfo(row, visible, virtualRect, clip), context, row, item, previousSelected,
                     nextSelected);
}

CGridCell CCellRecords::MakeCell(const CGridLine& line, const CColumn* column, long fid) const
{
    return MakeCell(line, column, fid, m_look.GetImageList(), m_look.CanStretchImageInCell());
}

CGridCell CCellRecords::MakeCell(const CGridLine& line, const CColumn* column, long fid, CImageList* images,
                                 bool stretchImage)
{
    // The fid must be the column's own, since the cell's image id comes from the column while its
    // text format is looked up by fid.
    ASSERT(column == nullptr || column->GetFid() == fid);
    return CGridCell(line.GetPaintInfo(), line, column, images, column != nullptr ? column->GetCellImageId() : -1,
                     stretchImage, TextFormatOf(column, line.GetDataObject(), fid));
}

CGridCell CCellRecords::MakeRestCell(const CGridLine& line)
{
    // Image id -1 with no image list leaves the cell no image room, so its text may use the whole
    // width.
    return CGridCell(line.GetPaintInfo(), line, nullptr, nullptr, -1, false, nullptr);
}

const Common::CFormat* CCellRecords::TextFormatOf(const CColumn* column, const Common::CDataObject* dataObject,
                                                  long fid)
{
    // The column's own format wins over the data object's; with neither, or with a null data
    // object, the cell gets no format.
    if (column != nullptr) {
        if (const Common::CFormat* format = column->GetTextFormat())
            return format;
    }
    return dataObject != nullptr ? dataObject->GetFormat(fid) : nullptr;
}

}  // namespace Ostrel::GUI
