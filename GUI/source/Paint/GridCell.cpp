/*
 * Describes the cell a painter draws: its line, its column, its image settings and its text
 * format. Its text, its value and its repaint request all go to the line's row object and the
 * column's field id. Each one answers empty, or does nothing, when either the row object or the
 * column is missing.
 */
#include <Ostrel/GUI/GridCell.h>

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridLine.h>

namespace Ostrel::GUI {

CGridCell::CGridCell(const CPaintInfo& paintInfo, const CGridLine& line, const CColumn* column,
                     CImageList* imageList, int imageId, bool stretchImage, const Common::CFormat* textFormat)
    : m_paintInfo(paintInfo),
      m_line(line),
      m_column(column),
      m_imageList(imageList),
      m_imageId(imageId),
      m_stretchImage(stretchImage),
      m_textFormat(textFormat)
{
}

CGridCell::CGridCell(const CGridCell& other) = default;

Common::StlString CGridCell::GetFormattedStlString() const
{
    CGridItem* item = m_line.GetItem();
    // Painters can ask any cell for its text; a line without a row object, or a cell without a
    // column, gets an empty string.
    if (item == NULL || m_column == NULL)
        return Common::StlString();
    // The text format is handed to the row object as it is, including when it is null.
    return item->GetFormattedStlString(m_column->GetFid(), m_textFormat);
}

CString CGridCell::GetFormattedMfcString() const
{
    CGridItem* item = m_line.GetItem();
    if (item == NULL || m_column == NULL)
        return CString();
    return item->GetFormattedMfcString(m_column->GetFid(), m_textFormat);
}

Common::CValue CGridCell::GetValue() const
{
    CGridItem* item = m_line.GetItem();
    if (item == NULL || m_column == NULL)
        return Common::CValue();
    return item->GetValue(m_column->GetFid());
}

void CGridCell::RequestNextPaint(int ms)
{
    CGridItem* item = m_line.GetItem();
    if (item == NULL || m_column == NULL)
        return;
    CGridContext* context = item->GetContext();
    // A row object outside any context, or without a grid, has nowhere to ask for a repaint, so
    // the request is dropped.
    if (context == NULL || context->GetContextType() == NoContext || context->GetGrid() == NULL)
        return;
    // The grid repaints the cell of this field ms milliseconds from now.
    context->GetGrid()->InvalidateCell(item, m_column->GetFid(), ms);
}

}  // namespace Ostrel::GUI
