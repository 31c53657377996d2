#include "Print/PrintPage.h"

#include "Layout/GridGeometry.h"
#include "Print/GridPrinting.h"
#include "Rows/RowModel.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/PaintFilter.h>
#include <Ostrel/GUI/PrintSettings.h>

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// The printing source of the grid while it is a live grid, else NULL; and what printing reads of it.
IPrintSource* PrintSourceOf(CGrid* grid)
{
    CGridPrinting* printing = PrintingOf(grid);
    return printing != nullptr ? &printing->GetSource() : nullptr;
}

IGridView* GridViewOf(CGrid* grid)
{
    CGridPrinting* printing = PrintingOf(grid);
    return printing != nullptr ? &printing->GetView() : nullptr;
}

// What a printed page leaves out of the grid's look: everything that belongs to the user's work with
// the grid on screen rather than to its content.
const unsigned int kScreenOnlyPaint = PaintSelection | PaintSelectionFrame | PaintSortedColumn | PaintMouseSelection |
                                      PaintFocusedRow | PaintFocusFrame | PaintHighlight | PaintDropPosition |
                                      PaintDropParentPosition | PaintEmbeddedControls;

const COLORREF kPaper = RGB(255, 255, 255);

// The header and the cells place scrollable columns by the grid's horizontal scroll position, so a page
// is drawn with the position at 0. Only the position moves, and only when it is not 0 already, so the
// range, the page and the scroll bar's visibility stay as they are: the grid's client area, and with it
// its layout, never changes for printing. Nothing is redrawn; the position comes back at the end.
class CLeftEdgeScroll
{
public:
    explicit CLeftEdgeScroll(IPrintSource& grid) : m_grid(grid), m_position(grid.GetHorizontalPosition())
    {
        if (m_position != 0)
            m_grid.SetHorizontalPosition(0);
    }
    ~CLeftEdgeScroll()
    {
        if (m_position != 0)
            m_grid.SetHorizontalPosition(m_position);
    }
    CLeftEdgeScroll(const CLeftEdgeScroll&) = delete;
    CLeftEdgeScroll& operator=(const CLeftEdgeScroll&) = delete;

private:
    IPrintSource& m_grid;
    int m_position;
};

// The visible columns in order, split into bands no wider than the page: a band takes columns while
// they fit, and a column wider than the page gets a band of its own, cut at the page's right edge
// wherever it stands (the rest of it is not printed). visit(band, source x, printed width) answers
// whether to go on.
template <typename Visit>
void WalkBands(const CHeader& header, int pageWidth, Visit visit)
{
    int start = 0;
    int width = 0;
    int band = 0;
    const long count = header.GetVisibleColumnCount();
    for (long i = 0; i < count; ++i) {
        const CColumn* column = header.GetVisibleColumnByIndex(static_cast<int>(i));
        const int columnWidth = column ? std::max(column->GetWidth(), 0) : 0;
        if (width > 0 && width + columnWidth > pageWidth) {
            if (!visit(band++, start, std::min(width, pageWidth)))
                return;
            start += width;
            width = 0;
        }
        width += columnWidth;
    }
    visit(band, start, std::min(width, pageWidth));
}

}  // namespace

// Paints each placed part of the page into the page's bitmap.
class CPrintPage::IPlacement
{
public:
    virtual void Header(CHeader* header, const CRect& area) = 0;
    virtual void Row(int row, CGridItem* item, ContextType context, const CRect& area) = 0;

protected:
    ~IPlacement() = default;
};

class CPrintPage::CPainter final : public IPlacement
{
public:
    CPainter(IPrintSource& grid, CDC& dc)
        : m_grid(grid), m_dc(dc), m_filter(grid.GetPaintFilter() & ~kScreenOnlyPaint)
    {
    }

    void Header(CHeader* header, const CRect& area) override
    {
        m_dc.FillSolidRect(&area, kPaper);
        m_grid.PaintHeader(header, area, m_dc, m_filter);
    }
    void Row(int row, CGridItem* item, ContextType context, const CRect& area) override
    {
        m_dc.FillSolidRect(&area, kPaper);
        m_grid.PaintLine(row, item, context, area, m_dc, m_filter);
    }

private:
    IPrintSource& m_grid;
    CDC& m_dc;
    unsigned int m_filter;
};

CPrintPage::CPrintPage(CGrid* grid) : m_grid(grid) {}

CPrintPage::~CPrintPage() = default;

void CPrintPage::Reset()
{
    m_layout = Layout();
    m_prepared = false;
}

void CPrintPage::ReleaseBitmap()
{
    m_bitmap.reset();
    m_bitmapSize = CSize(0, 0);
    m_prepared = false;
}

int CPrintPage::GetGridWidth() const
{
    IGridView* view = GridViewOf(m_grid);
    CHeader* header = view ? view->GetHeader() : nullptr;
    return header ? header->GetFixedColumnWidth() + header->GetScrollableColumnWidth() : 0;
}

int CPrintPage::GetHorizontalPageCount() const
{
    if (m_layout.width <= 0)
        return 0;
    IGridView* view = GridViewOf(m_grid);
    CHeader* header = view ? view->GetHeader() : nullptr;
    if (header == nullptr)
        return 1;
    int count = 0;
    WalkBands(*header, m_layout.width, [&](int, int, int) {
        ++count;
        return true;
    });
    return count;
}

bool CPrintPage::FindBand(int band, int& sourceX, int& width) const
{
    IGridView* view = GridViewOf(m_grid);
    CHeader* header = view ? view->GetHeader() : nullptr;
    if (header == nullptr || m_layout.width <= 0)
        return false;
    bool found = false;
    WalkBands(*header, m_layout.width, [&](int index, int start, int bandWidth) {
        if (index != band)
            return true;
        sourceX = start;
        width = bandWidth;
        found = true;
        return false;
    });
    return found && width >= 1;
}

void CPrintPage::Measure(int width, int height, bool headerWanted, int firstRow, ContextType context,
                         const CPrintSettings& settings)
{
    Reset();
    const double zoom = settings.GetZoomFactor();
    if (!(zoom > 0) || PrintSourceOf(m_grid) == nullptr)
        return;
    m_layout.width = static_cast<int>(width / zoom);
    m_layout.height = static_cast<int>(height / zoom);
    Place(headerWanted, firstRow, context, settings, nullptr);
}

void CPrintPage::Prepare(int width, int height, bool headerWanted, int firstRow, ContextType context,
                         const CPrintSettings& settings)
{
    Reset();
    const double zoom = settings.GetZoomFactor();
    IPrintSource* source = PrintSourceOf(m_grid);
    if (!(zoom > 0) || source == nullptr)
        return;
    m_layout.width = static_cast<int>(width / zoom);
    m_layout.height = static_cast<int>(height / zoom);
    if (!Draw(*source, headerWanted, firstRow, context, settings)) {
        // Laid out all the same, so that the pages run on as the preview counts them.
        Place(headerWanted, firstRow, context, settings, nullptr);
    }
}

bool CPrintPage::Draw(IPrintSource& source, bool headerWanted, int firstRow, ContextType context,
                      const CPrintSettings& settings)
{
    const int gridWidth = GetGridWidth();
    IGridView& view = *GridViewOf(m_grid);
    if (gridWidth <= 0 || m_layout.height <= 0 || !view.HasWindow())
        return false;
    CClientDC window(m_grid);
    const CSize size(gridWidth, m_layout.height);
    if (!m_bitmap || m_bitmapSize != size) {
        ReleaseBitmap();
        std::unique_ptr<CBitmap> bitmap(new CBitmap);
        if (!bitmap->CreateCompatibleBitmap(&window, size.cx, size.cy))
            return false;
        m_bitmap = std::move(bitmap);
        m_bitmapSize = size;
    }
    CDC memory;
    if (!memory.CreateCompatibleDC(&window))
        return false;
    CBitmap* oldBitmap = memory.SelectObject(m_bitmap.get());
    CFont* font = view.GetGridFont();
    CFont* oldFont = font ? memory.SelectObject(font) : nullptr;
    {
        CLeftEdgeScroll leftEdge(source);
        CPainter painter(source, memory);
        Place(headerWanted, firstRow, context, settings, &painter);
    }
    if (oldFont)
        memory.SelectObject(oldFont);
    memory.SelectObject(oldBitmap);
    m_prepared = true;
    return true;
}

void CPrintPage::Place(bool headerWanted, int firstRow, ContextType context, const CPrintSettings& settings,
                       IPlacement* painter)
{
    IGridView* view = GridViewOf(m_grid);
    ASSERT(view != nullptr);
    const int gridWidth = GetGridWidth();
    int y = 0;
    CHeader* header = view->GetHeader();
    if (headerWanted && header && settings.GetPrintHeader()) {
        const int headerHeight = header->GetHeaderHeight();
        if (painter)
            painter->Header(header, CRect(0, 0, gridWidth, headerHeight));
        y = headerHeight;
    }
    // Places the rows of one context from a row on while they fit, each as high as the grid lays it
    // out; false when the page is full. Each row is painted through the host's painters, which may
    // delete or add rows: the rows are counted and taken by their index anew for each.
    IGridGeometry& geometry = view->Geometry();
    CRowModel& model = view->Rows();
    auto placeRows = [&](ContextType rows, int row) {
        const int start = row;
        const int top = y;
        for (; row < static_cast<int>(model.GetRowCount(rows)); ++row) {
            CGridItem* item = model.GetItem(row, rows);
            const int bottom = top + geometry.GetRowsHeight(rows, start, row + 1);
            if (item == nullptr || bottom > m_layout.height)
                return false;
            if (painter)
                painter->Row(row, item, rows, CRect(0, y, gridWidth, bottom));
            m_layout.lastRow = row;
            m_layout.lastContext = rows;
            y = bottom;
        }
        return true;
    };
    if (context == FixedContext && settings.GetPrintFixedRows()) {
        if (placeRows(FixedContext, std::max(firstRow, 0))) {
            context = ScrollableContext;
            firstRow = 0;
        }
    }
    if (context == ScrollableContext && settings.GetPrintScrollableRows())
        placeRows(ScrollableContext, std::max(firstRow, 0));
    m_layout.printedHeight = y;
}

void CPrintPage::Print(int band, const CRect& target, CDC& dc)
{
    if (PrintSourceOf(m_grid) == nullptr) {
        dc.FillSolidRect(&target, kPaper);
        return;
    }
    if (band < 0 || band >= GetHorizontalPageCount() || !m_bitmap || !m_prepared || m_layout.printedHeight <= 0 ||
        m_layout.height <= 0 || target.IsRectEmpty())
        return;
    int sourceX = 0;
    int bandWidth = 0;
    if (!FindBand(band, sourceX, bandWidth))
        return;
    CDC memory;
    if (!memory.CreateCompatibleDC(NULL))
        return;
    CBitmap* oldBitmap = memory.SelectObject(m_bitmap.get());
    const int width = static_cast<int>(static_cast<double>(target.Width()) * bandWidth / m_layout.width);
    const int height = static_cast<int>(static_cast<double>(target.Height()) * m_layout.printedHeight / m_layout.height);
    dc.StretchBlt(target.left, target.top, width, height, &memory, sourceX, 0, bandWidth, m_layout.printedHeight,
                  SRCCOPY);
    memory.SelectObject(oldBitmap);
}

}  // namespace Ostrel::GUI
