#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/Common/Value.h>
#include <Ostrel/Common/ValueType.h>
#include <Ostrel/GUI/PaintInfo.h>

class CImageList;

namespace Ostrel::Common {
class CFormat;
}

namespace Ostrel::GUI {

class CColumn;
class CGridLine;

// One cell being painted: a copy of its paint info (starting as the line's), the line it belongs to,
// its column (null for the area after the last column), the grid's cell images and this cell's image,
// and the format that turns its value into text (null lets the data object choose).
//
// The cell refers to its line, which must outlive it; hence no assignment.
class OSTREL_API CGridCell
{
public:
    CGridCell(const CPaintInfo& paintInfo, const CGridLine& line, const CColumn* column, CImageList* imageList,
              int imageId, bool stretchImage, const Common::CFormat* textFormat);
    CGridCell(const CGridCell& other);

    CPaintInfo& GetPaintInfo() { return m_paintInfo; }
    const CPaintInfo& GetPaintInfo() const { return m_paintInfo; }
    const CGridLine& GetGridLine() const { return m_line; }
    const CColumn* GetColumn() const { return m_column; }
    CImageList* GetImageList() const { return m_imageList; }
    int GetImageId() const { return m_imageId; }
    bool GetStretchImage() const { return m_stretchImage; }
    const Common::CFormat* CetTextFormat() const { return m_textFormat; }

    void SetTextFormat(const Common::CFormat* format) { m_textFormat = format; }
    void SetImageList(CImageList* imageList) { m_imageList = imageList; }
    void SetImageId(int imageId) { m_imageId = imageId; }
    void SetStretchImage(bool stretch) { m_stretchImage = stretch; }

    // The row's text for the column's field in the cell's text format, as painted; empty without a
    // row handle or a column.
    Common::StlString GetFormattedStlString() const;
    CString GetFormattedMfcString() const;
    // The row's value for the column's field; empty without a row handle or a column.
    Common::CValue GetValue() const;
    // Repaints the cell once (ms <= 0) or highlights it for ms milliseconds, through the grid of the
    // row's context. Nothing for a line without row handle, a row not placed in a context, or a cell
    // without column.
    void RequestNextPaint(int ms);

private:
    CGridCell& operator=(const CGridCell&) = delete;

    CPaintInfo m_paintInfo;
    const CGridLine& m_line;
    const CColumn* m_column;
    CImageList* m_imageList;
    int m_imageId;
    bool m_stretchImage;
    const Common::CFormat* m_textFormat;
};

}  // namespace Ostrel::GUI
