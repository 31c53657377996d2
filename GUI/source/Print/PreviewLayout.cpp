/*
 * Works out the preview's geometry from the mode, page count, printable size and view area. The
 * fitted modes centre equal boxes in columns, and each vertical position is one view of pages. The
 * magnified modes scale one page, centre it where it fits, and let each page span a stride of
 * scroll positions.
 */
#include "Print/PreviewLayout.h"

#include <algorithm>
#include <cmath>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// One scale per ViewMode in enum order; the fitted modes keep 1.0 because their boxes are sized to
// the view.
const double kScales[CPreviewLayout::ViewModeCount] = {1.0, 1.0, 1.0, 0.33, 0.5, 0.75, 1.0, 2.0, 4.0};

// Truncates toward zero: 0.33 * 850 = 280.5 gives 280.
int Scaled(double scale, int length) { return static_cast<int>(scale * length); }

}  // namespace

// An out-of-range mode falls back to 1.0.
double CPreviewLayout::Scale(int mode) { return mode >= 0 && mode < ViewModeCount ? kScales[mode] : 1.0; }

CPreviewLayout::CPreviewLayout(int mode, int pageCount, CSize printable, const CRect& view)
    : m_mode(mode), m_pageCount(std::max(pageCount, 0)), m_printable(printable), m_view(view)
{
    ASSERT(mode >= 0 && mode < ViewModeCount);
}

int CPreviewLayout::GetPagesOnView() const
{
    if (m_pageCount == 0)
        return 0;
    if (m_pageCount == 1 || m_mode == OnePage || !IsFitted(m_mode))
        return 1;
    return std::min(m_pageCount, m_mode == TwoPages ? 2 : 3);
}

int CPreviewLayout::GetFirstPage(int verticalPosition) const
{
    // Fitted with ThreePages and 7 pages, position 2 gives first page 6; magnified, each page
    // takes a stride of positions.
    return IsFitted(m_mode) ? verticalPosition * GetPagesOnView() : verticalPosition / GetVerticalStride();
}

std::vector<CRect> CPreviewLayout::GetPageBoxes(int verticalPosition, int horizontalPosition) const
{
    std::vector<CRect> boxes;
    const int pages = GetPagesOnView();
    // Zero printable sizes or an empty view give no boxes, which also keeps the divisions below
    // from dividing by zero.
    if (pages == 0 || m_printable.cx <= 0 || m_printable.cy <= 0 || m_view.IsRectEmpty())
        return boxes;
    if (IsFitted(m_mode)) {
        // The largest box of the page's proportions inside each column less the gap.
        const double columnWidth = static_cast<double>(m_view.Width()) / pages;
        const double room = columnWidth - 2 * kGap;
        double height = m_view.Height() - 2 * kGap;
        // Example: view 900x600 in TwoPages with printable 850x1100: column 450, room 410, height
        // 560, width 432.7 is too wide, so width becomes 410 and height 530.6.
        double width = height * m_printable.cx / m_printable.cy;
        if (width > room) {
            width = room;
            height = width * m_printable.cy / m_printable.cx;
        }
        if (width < 1 || height < 1)
            return boxes;
        for (int i = 0; i < pages; ++i) {
            const double left = m_view.left + columnWidth * i + (columnWidth - width) / 2;
            const double top = m_view.top + (m_view.Height() - height) / 2;
            boxes.push_back(CRect(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                                  static_cast<int>(std::lround(left + width)), static_cast<int>(std::lround(top + height))));
        }
        return boxes;
    }
    const double scale = Scale(m_mode);
    const CSize size(Scaled(scale, m_printable.cx), Scaled(scale, m_printable.cy));
    CPoint origin(m_view.left + kGap, m_view.top + kGap);
    // A page that does not fit starts at the gap and is reached by scrolling.
    if (size.cx < m_view.Width() - 2 * kGap)
        origin.x = m_view.left + (m_view.Width() - size.cx) / 2;
    if (size.cy < m_view.Height() - 2 * kGap)
        origin.y = m_view.top + (m_view.Height() - size.cy) / 2;
    origin.x -= horizontalPosition;
    // The remainder is the offset within the current page.
    origin.y -= verticalPosition % GetVerticalStride();
    boxes.push_back(CRect(origin, size));
    return boxes;
}

CRect CPreviewLayout::GetPrintedRect(const CRect& box, const CRect& inside) const
{
    if (m_printable.cx <= 0 || m_printable.cy <= 0)
        return CRect(0, 0, 0, 0);
    const double sx = static_cast<double>(box.Width()) / m_printable.cx;
    const double sy = static_cast<double>(box.Height()) / m_printable.cy;
    return CRect(box.left + Scaled(sx, inside.left), box.top + Scaled(sy, inside.top), box.left + Scaled(sx, inside.right),
                 box.top + Scaled(sy, inside.bottom));
}

int CPreviewLayout::GetVerticalStride() const
{
    // The scaled page plus gaps beyond the view height: Zoom200 with cy 1100 and a view height of
    // 600 gives 2200 + 40 - 600 = 1640.
    const int stride = Scaled(Scale(m_mode), m_printable.cy) + 2 * kGap - m_view.Height();
    return stride > 0 ? stride : 1;
}

int CPreviewLayout::GetHorizontalStride() const
{
    const int stride = Scaled(Scale(m_mode), m_printable.cx) + 2 * kGap - m_view.Width();
    return stride > 0 ? stride : 1;
}

int CPreviewLayout::GetVerticalMax() const
{
    if (IsFitted(m_mode)) {
        const int pages = GetPagesOnView();
        // For 7 pages at three per view this is 2, giving positions 0 to 2.
        return pages > 0 && m_pageCount > pages ? (m_pageCount - 1) / pages : 0;
    }
    // Each page spans one stride: 3 pages at stride 1640 give a maximum of 4919.
    return m_pageCount > 0 ? GetVerticalStride() * m_pageCount - 1 : 0;
}

int CPreviewLayout::GetHorizontalMax() const
{
    return IsFitted(m_mode) || m_pageCount == 0 ? 0 : GetHorizontalStride() - 1;
}

}  // namespace Ostrel::GUI
