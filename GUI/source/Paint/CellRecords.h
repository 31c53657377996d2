#pragma once

// How the records of a row and its cells are made: the row's paint information, its line, and a cell
// of the line with its image and the format that turns its value into text. The paint pass and its
// line painter, the tooltips (through the tooltip host), the measuring of optimal sizes and editing
// take them from here, so that what a cell shows, and how its text is found, is decided in one place.
//
// The paint pass's component owns one (CGridPaint::Cells), which reads the grid's look and the
// highlight settings; the line painter, which has only its paint context, makes its cells with the
// images that context carries (they are the look's).
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/PaintInfo.h>

#include <afxwin.h>

class CImageList;

namespace Ostrel::Common {
class CDataObject;
class CFormat;
}

namespace Ostrel::GUI {

class CColumn;
class CGridItem;
class CGridLook;
class CGridHighlight;

class CCellRecords final
{
public:
    // Reads the look and the highlight's settings; both must outlive it.
    CCellRecords(const CGridLook& look, CGridHighlight& highlight) : m_look(look), m_highlight(highlight) {}

    // A row's colours by its index (the first row, index 0, takes the odd colours, the second the even
    // ones, and so on; empty rows below the last one go on counting), the grid font, text offsets of
    // 2 and 2, the highlight settings, and the row's boxes.
    CPaintInfo MakeRowPaintInfo(int row, const CRect& visible, const CRect& virtualRect, const CRect& clip) const;
    // The row's line with that paint information (item: null for an empty row), and whether the rows
    // before and after it count as selected, which only the caller knows.
    CGridLine MakeLine(ContextType context, int row, CGridItem* item, const CRect& visible, const CRect& virtualRect,
                       const CRect& clip, bool previousSelected, bool nextSelected) const;
    // The line's cell of the field fid in the column (null: a field the header does not show), with the
    // look's cell images: the line's paint information, the column's cell image, the text format below.
    CGridCell MakeCell(const CGridLine& line, const CColumn* column, long fid) const;
    // The same with the cell images given.
    static CGridCell MakeCell(const CGridLine& line, const CColumn* column, long fid, CImageList* images,
                              bool stretchImage);
    // The area after the last column: a cell of the line without column, image or format.
    static CGridCell MakeRestCell(const CGridLine& line);
    // The format a cell of the field shows its value with: the column's own text format, else the data
    // object's format of the field; null for neither.
    static const Common::CFormat* TextFormatOf(const CColumn* column, const Common::CDataObject* dataObject,
                                               long fid);

private:
    CCellRecords(const CCellRecords&) = delete;
    CCellRecords& operator=(const CCellRecords&) = delete;

    const CGridLook& m_look;
    CGridHighlight& m_highlight;
};

}  // namespace Ostrel::GUI
