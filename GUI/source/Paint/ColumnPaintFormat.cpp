/*
 * Paints a grid header's column box in three steps (background, sort marks, caption), then the
 * column's image when asked. DrawColumn runs the steps in that order through member pointers;
 * DrawSort and DrawText both find the column's sort level with FindSortLevel, so the caption
 * leaves room for the marks exactly when they are drawn. The class enters the paint format factory
 * under GetFormatClassName when the library loads.
 */
#include <Ostrel/GUI/ColumnPaintFormat.h>

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/ColumnPaintInfo.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/PaintFilter.h>
#include <Ostrel/GUI/PaintFormatFactory.h>
#include <Ostrel/GUI/SortInfo.h>

#include <afxcmn.h>

#include "DrawingTools.h"
#include "PaintSubject.h"

#include <typeinfo>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// Enters the class into the paint format factory while the library loads.
const bool g_columnFormatRegistered =
    CPaintFormatFactory::RegisterColumnFormat(CColumnPaintFormat::GetFormatClassName(),
                                              &CColumnPaintFormat::CreateFormat);

const UINT kCaptionFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;

// The sort level of the column's field (0 for the first) and its direction; false when the column is
// not sorted.
bool FindSortLevel(const CHeader& header, long fid, int& level, bool& descending)
{
    // The header's GetSort is called through a non-const reference.
    CHeader& readable = const_cast<CHeader&>(header);
    const int levels = header.GetSortLevels();
    for (int k = 0; k < levels; ++k) {
        const CSortInfo sort = readable.GetSort(k);
        if (sort.GetFid() == fid) {
            level = k;
            descending = sort.GetReverseSort();
            return true;
        }
    }
    return false;
}

}  // namespace

CColumnPaintFormat::CColumnPaintFormat() {}
CColumnPaintFormat::~CColumnPaintFormat() {}

void CColumnPaintFormat::DrawColumn(CColumnPaintInfo& column, const CPaintContext& context, unsigned int flags) const
{
    // The steps of a painter derived from this one are code of the host's, which may remove the column
    // or change the header: the box ends as soon as one of them went. This painter's own steps run none.
    const CPaintSubject subject(context, NULL, column.GetColumn());
    // Compares exact dynamic types, so any derived class gets the Stays check after each step,
    // even one that overrides nothing.
    const bool ownSteps = typeid(*this) == typeid(CColumnPaintFormat);
    using Step = void (CColumnPaintFormat::*)(CColumnPaintInfo&, const CPaintContext&, unsigned int) const;
    for (Step step : {&CColumnPaintFormat::DrawBackground, &CColumnPaintFormat::DrawSort, &CColumnPaintFormat::DrawText}) {
        (this->*step)(column, context, flags);
        if (!ownSteps && !subject.Stays())
            return;
    }
    const CHeader* header = context.GetHeader();
    if ((flags & PaintColumnImage) && header != NULL && column.GetColumn() != NULL) {
        // A square of the box's height at its left edge, inset by 2: a box at left 100, top 0,
        // bottom 20 gives 100..120, then 102,2 to 118,18.
        CRect square(column.GetVirtualRect());
        square.right = square.left + square.Height();
        square.DeflateRect(2, 2);
        DrawImage(header->GetImageList(), column.GetColumn()->GetColumnImageId(), square, context.GetDC());
    }
}

IColumnPaintFormat* CColumnPaintFormat::Clone() const
{
    return new CColumnPaintFormat;
}

int CColumnPaintFormat::IsSerializableType() const
{
    return 1;
}

CString CColumnPaintFormat::GetFormatName()
{
    return GetFormatClassName();
}

// Room for the sort marks: the four level marks end 9 pixels past the reserved strip's left edge
// and the triangle spans 8.
int CColumnPaintFormat::GetRequiredSortInfoWidth() const
{
    return 12;
}

void CColumnPaintFormat::DrawBackground(CColumnPaintInfo& column, const CPaintContext& context, unsigned int) const
{
    CDC& dc = context.GetDC();
    // FillSolidRect changes the background colour, so the caller's colour is put back at the end.
    const COLORREF back = dc.GetBkColor();
    CRect area;
    // Only the part that is both visible and inside the clip rect is filled; state 0 uses the
    // button face colour, any other state the highlight.
    if (area.IntersectRect(&column.GetVisibleRect(), &context.GetClipRect()))
        dc.FillSolidRect(&area, ::GetSysColor(column.GetState() == 0 ? COLOR_BTNFACE : COLOR_BTNHIGHLIGHT));
    // Highlight on the top and left edges, shadow on the bottom and right: a raised edge over the
    // whole box.
    dc.Draw3dRect(&column.GetVirtualRect(), ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    dc.SetBkColor(back);
}

void CColumnPaintFormat::DrawSort(CColumnPaintInfo& column, const CPaintContext& context, unsigned int) const
{
    const CHeader* header = context.GetHeader();
    if (column.GetColumn() == NULL || header == NULL)
        return;
    int level = 0;
    bool descending = false;
    if (!FindSortLevel(*header, column.GetColumn()->GetFid(), level, descending))
        return;

    CPen pen;
    if (!pen.CreatePen(PS_SOLID, 0, ::GetSysColor(COLOR_BTNSHADOW)))
        return;
    CDC& dc = context.GetDC();
    Drawing::CSelectionKeeper keeper(dc);
    dc.SelectObject(&pen);
    CBrush* shadow = CBrush::FromHandle(::GetSysColorBrush(COLOR_BTNSHADOW));

    CRect mark(column.GetVirtualRect());
    mark.left = mark.right - GetRequiredSortInfoWidth();
    // For top 0 and bottom 20, middle is 9.
    const int middle = (mark.top + mark.bottom) / 2 - 1;
    if (level > 0) {
        // One dark mark per level above the first, then white ones: four in all, overlapping by one.
        for (int i = 0; i < 4; ++i) {
            const int x = mark.left + 2 * i;
            if (i < level)
                dc.SelectObject(shadow);
            else
                dc.SelectStockObject(WHITE_BRUSH);
            dc.Rectangle(x, middle - 4, x + 3, middle);
        }
    }
    dc.SelectObject(shadow);
    // The level marks take the four pixels above middle, so a lower level pushes the triangle down
    // 4: t is 9 at level 0 and 13 otherwise.
    const int t = level == 0 ? middle : middle + 4;
    // Ascending at t 9: flat side at 7, tip at 11 (points down); descending swaps them (points
    // up).
    const int edge = descending ? t + 2 : t - 2;  // the flat side
    const int tip = descending ? t - 2 : t + 2;
    const POINT triangle[3] = {{mark.left, edge}, {mark.left + 8, edge}, {mark.left + 4, tip}};
    dc.Polygon(triangle, 3);
}

void CColumnPaintFormat::DrawText(CColumnPaintInfo& column, const CPaintContext& context, unsigned int flags) const
{
    const CHeader* header = context.GetHeader();
    const CColumn* owner = column.GetColumn();
    if (owner == NULL || header == NULL)
        return;
    CRect rect(column.GetVirtualRect());
    int level = 0;
    bool descending = false;
    // The caption gives up the sort strip only when DrawSort draws marks, so text and marks never
    // overlap.
    if (FindSortLevel(*header, owner->GetFid(), level, descending))
        rect.right -= GetRequiredSortInfoWidth();
    // The image room is reserved only when there is an image to draw, unlike DrawColumn's own
    // check.
    if ((flags & PaintColumnImage) && header->GetImageList() != NULL && owner->GetColumnImageId() >= 0)
        rect.left += rect.Height();
    // Pads 2 pixels on the left and 4 on the right.
    rect.left += 2;
    rect.right -= 4;

    // Left alignment is the default (DT_LEFT adds no bits); long captions end in an ellipsis.
    UINT format = kCaptionFormat;
    if (owner->GetAlignment() == CColumn::AlignRight)
        format |= DT_RIGHT;
    else if (owner->GetAlignment() == CColumn::AlignCenter)
        format |= DT_CENTER;

    const Common::StlString& caption = owner->GetName();
    CDC& dc = context.GetDC();
    Drawing::CTransparentText colors(dc, column.GetTextColor());
    Drawing::CFontSelection font(dc, column.GetFont());
    dc.DrawText(caption.c_str(), static_cast<int>(caption.size()), &rect, format);
}

void CColumnPaintFormat::DrawImage(CImageList* imageList, int image, CRect rect, CDC& dc) const
{
    IMAGEINFO info = {};
    // Nothing is drawn for a null list, a negative id, an empty target, or an image whose info
    // cannot be read.
    if (imageList == NULL || image < 0 || rect.IsRectEmpty() || !imageList->GetImageInfo(image, &info))
        return;
    const CRect size(info.rcImage);
    // Copies the image at its own size into rect, leaving out pixels of the key colour.
    Drawing::CopyImageWithoutKey(dc, *imageList, image, size.Size(), rect, Drawing::kImageKeyColor);
}

CString CColumnPaintFormat::GetFormatClassName()
{
    // The name the factory registers, also returned by GetFormatName.
    return CString(_T("GUI::CColumnPaintFormat"));
}

IColumnPaintFormat* CColumnPaintFormat::CreateFormat()
{
    // The creation function handed to the factory at load.
    return new CColumnPaintFormat;
}

}  // namespace Ostrel::GUI
