#pragma once

#include <Ostrel/GUI/PaintFormat.h>

class CDC;
class CImageList;

namespace Ostrel::GUI {

// The default painter of one column box of the header strip, registered as "GUI::CColumnPaintFormat".
// It stores no settings: stored with a column it is its name alone.
//
// A box is its background with a 3D edge (highlighted while hot), the sort mark at its right edge
// (a triangle, with level marks above it from the second sort level on), the caption and the column
// image. Header boxes are drawn in the system's button colours.
class OSTREL_API CColumnPaintFormat : public IColumnPaintFormat
{
public:
    CColumnPaintFormat();
    ~CColumnPaintFormat() override;

    void DrawColumn(CColumnPaintInfo& column, const CPaintContext& context, unsigned int flags) const override;
    // Always a plain CColumnPaintFormat, also for a derived painter.
    IColumnPaintFormat* Clone() const override;
    int IsSerializableType() const override;
    CString GetFormatName() override;

    // The width kept free at the right of a sorted column's box for the sort mark: 12.
    virtual int GetRequiredSortInfoWidth() const;
    virtual void DrawBackground(CColumnPaintInfo& column, const CPaintContext& context, unsigned int flags) const;
    virtual void DrawSort(CColumnPaintInfo& column, const CPaintContext& context, unsigned int flags) const;
    virtual void DrawText(CColumnPaintInfo& column, const CPaintContext& context, unsigned int flags) const;
    // The image scaled into the rectangle without its key colour; needs msimg32.
    virtual void DrawImage(CImageList* imageList, int image, CRect rect, CDC& dc) const;

    static CString GetFormatClassName();
    static IColumnPaintFormat* CreateFormat();
};

}  // namespace Ostrel::GUI
