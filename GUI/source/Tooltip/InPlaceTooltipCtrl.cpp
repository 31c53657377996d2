// The in-place tooltip: a truncated cell's text laid over the cell, measured and drawn in the grid's
// font.
#include <Ostrel/GUI/TooltipCtrl.h>

#include "Paint/DefaultFont.h"
#include "Paint/PaintDefaults.h"
#include "Paint/CellWatch.h"

#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/DropPosition.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/PaintFormat.h>
#include <Ostrel/GUI/Tooltip.h>
#include <Ostrel/GUI/TooltipSettings.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW.
const UINT kInPlaceShowFlags = 0x54;

CFont* GridFont(const CGrid& grid)
{
    CFont* font = grid.GetFont();
    return font != NULL ? font : DefaultFont::Get();
}

// The grid's device context, released when it goes.
class CGridDC
{
public:
    explicit CGridDC(const CGrid& grid) : m_window(grid.GetSafeHwnd()), m_hdc(::GetDC(m_window)) {}
    ~CGridDC()
    {
        if (m_hdc != NULL)
            ::ReleaseDC(m_window, m_hdc);
    }
    CDC* Get() const { return m_hdc != NULL ? CDC::FromHandle(m_hdc) : NULL; }

private:
    CGridDC(const CGridDC&) = delete;
    CGridDC& operator=(const CGridDC&) = delete;

    HWND m_window;
    HDC m_hdc;
};

// The cell's text rectangle as the grid paints it, in screen coordinates; empty without a device
// context, and when the cell went while the custom draw (the host's) chose the cell's format.
CRect CellTextRect(const CGrid& grid, CGridCell& cell, const CCellWatch& watch)
{
    CGridDC gridDC(grid);
    CDC* dc = gridDC.Get();
    if (dc == NULL)
        return CRect(0, 0, 0, 0);
    CFont* previous = dc->SelectObject(GridFont(grid));
    const ICustomDraw* customDraw = grid.GetCustomDraw();
    if (customDraw == nullptr)
        customDraw = &PaintDefaults::GetCustomDraw();
    const CGridLine& line = cell.GetGridLine();
    // A format measures; GetTextRect is not const only because a format may cache what it measured.
    ICellPaintFormat& format = const_cast<ICellPaintFormat&>(customDraw->GetCellPaintFormat(
        cell.GetColumn(), line.GetDataObject(), line.GetItem(), line.GetContextType(), line.GetRow()));
    if (!watch.Stands(grid.GetHeader())) {
        dc->SelectObject(previous);
        return CRect(0, 0, 0, 0);
    }
    CRect client;
    grid.GetClientRect(&client);
    const CPaintContext context(grid, grid.GetHeader(), client, *dc, CDropPosition(), CRect(0, 0, 0, 0), NoContext,
                                -1, grid.GetImageList(), grid.CanStretchImageInCell(), NULL, CRect(0, 0, 0, 0));
    CRect rect = format.GetTextRect(cell, context, grid.GetPaintFilter());
    dc->SelectObject(previous);
    grid.ClientToScreen(&rect);
    return rect;
}

}  // namespace

BEGIN_MESSAGE_MAP(CInPlaceTooltipCtrl, CTooltipCtrl)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CInPlaceTooltipCtrl::CInPlaceTooltipCtrl(bool autoDelete) : CTooltipCtrl(autoDelete) {}

CInPlaceTooltipCtrl::~CInPlaceTooltipCtrl() {}

bool CInPlaceTooltipCtrl::Activate(const CGrid& grid, CGridCell& cell)
{
    // A window that could not be attached shows nothing and says so.
    if (!::IsWindow(m_hWnd))
        return false;
    // The text provider is the host's, and measuring asks it again: the cell may go meanwhile, and is
    // then neither measured nor handed to the custom draw (also the host's).
    const CCellWatch watch(cell.GetGridLine().GetItem(), cell.GetColumn());
    m_currentText = TextProvider(grid).GetText(grid, cell).c_str();
    if (m_currentText.IsEmpty() || !watch.Stands(grid.GetHeader()))
        return false;
    const CSize size = GetSize(grid, cell);
    if (!watch.Stands(grid.GetHeader()))
        return false;
    CRect rect = CellTextRect(grid, cell, watch);
    if (rect.IsRectEmpty())
        return false;
    const CSize margin = grid.GetTooltipSettings().GetTextMargin();
    if (size.cx - 2 * margin.cx <= rect.Width())
        return false;
    rect.right = rect.left + size.cx;
    SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), kInPlaceShowFlags);
    Invalidate(FALSE);
    // The pop-up lies over the grid: the mouse leaving it means nothing to the tooltip.
    TRACKMOUSEEVENT track = {sizeof track, TME_CANCEL | TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&track);
    return true;
}

CString CInPlaceTooltipCtrl::GetCurrentText() { return m_currentText; }

CSize CInPlaceTooltipCtrl::GetSize(const CGrid& grid, const CGridCell& cell)
{
    CGridDC gridDC(grid);
    CDC* dc = gridDC.Get();
    if (dc == NULL)
        return CSize(0, 0);
    const CString text(TextProvider(grid).GetText(grid, cell).c_str());
    CFont* previous = dc->SelectObject(GridFont(grid));
    CRect measured(0, 0, 0, 0);
    dc->DrawText(text, &measured, DT_CALCRECT);
    dc->SelectObject(previous);
    const CSize margin = grid.GetTooltipSettings().GetTextMargin();
    CSize size(measured.Width() + 2 * margin.cx, measured.Height() + 2 * margin.cy);
    const int cellHeight = cell.GetPaintInfo().GetVirtualRect().Height();
    if (cellHeight > size.cy)
        size.cy = cellHeight;
    return size;
}

void CInPlaceTooltipCtrl::OnPaint()
{
    CPaintDC dc(this);
    const CGrid* grid = GetGrid();
    if (grid != nullptr && ::IsWindow(grid->GetSafeHwnd()))
        PaintTooltip(dc, GridFont(*grid));
}

}  // namespace Ostrel::GUI
