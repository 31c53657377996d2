/*
 * Drives the mouse over the header strip. A press on a divider starts a resize, and a press on a
 * column box becomes a column move once the mouse travels far enough. A press released without a
 * move sorts. OnPress sets m_mode and stores the operated column only as its field id m_column,
 * and OnMove and OnRelease act on them. Columns are found again by fid in the view's header on
 * each call. During a move, a drag image of the column, drawn by the custom draw, follows the
 * mouse. EndColumnOperation clears the mode, column, press point and image and repaints the strip.
 */
#include "Input/ColumnOperation.h"

#include "Header/HeaderBinding.h"
#include "Input/MouseHost.h"
#include "Layout/GridLayout.h"
#include "Sorting/SortControl.h"

#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/ColumnPaintInfo.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/DropPosition.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/HeaderPaintInfo.h>
#include <Ostrel/GUI/PaintContext.h>

#include <algorithm>
#include <cstdlib>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// A press turns into a column move once the mouse is this far from where it went down.
constexpr int kColumnMoveThreshold = 4;
// A divider can be grabbed this close to a column's right edge, and the previous column's divider
// this close right of a column's left edge.
constexpr int kDividerReach = 4;
constexpr int kPreviousDividerReach = 3;
// A column keeps at least this width while the mouse resizes it.
constexpr int kMinimumColumnWidth = 2;
// While a column moves, the header strip is repainted at least this often.
constexpr DWORD kHeaderRepaintPeriod = 200;
// Fills the drag image and is then given as the mask colour to the image list, so pixels left in
// this colour turn transparent.
constexpr COLORREF kColumnImageBack = RGB(0xED, 0xEE, 0xEA);

// A column may move when the part it is currently in, fixed or scrollable, allows moves.
bool MayMove(const CHeader& header, const CColumn& column)
{
    return header.IsFixed(column.GetFid()) ? header.CanMoveFixedColumns() : header.CanMoveScrollableColumns();
}

// The cursor shown over column dividers: two black vertical bars at columns 14 and 17 with arrow
// heads pointing left and right, hot spot in the middle. Only the AND plane draws; the XOR plane is
// empty. Four bytes per row, the leftmost pixel in the most significant bit.
HCURSOR CreateResizeCursor()
{
    struct Band
    {
        int first, last;
        BYTE bytes[4];
    };
    static const Band bands[] = {
        {8, 11, {0xFF, 0xFD, 0xBF, 0xFF}},  {12, 12, {0xFF, 0xF5, 0xAF, 0xFF}}, {13, 13, {0xFF, 0xE5, 0xA7, 0xFF}},
        {14, 14, {0xFF, 0xC5, 0xA3, 0xFF}}, {15, 16, {0xFF, 0x81, 0x81, 0xFF}}, {17, 17, {0xFF, 0xC5, 0xA3, 0xFF}},
        {18, 18, {0xFF, 0xE5, 0xA7, 0xFF}}, {19, 19, {0xFF, 0xF5, 0xAF, 0xFF}}, {20, 23, {0xFF, 0xFD, 0xBF, 0xFF}},
    };
    BYTE andPlane[32 * 4];
    BYTE xorPlane[32 * 4] = {};
    // An AND bit of 1 with an XOR bit of 0 leaves the screen pixel unchanged, so rows outside the
    // bands stay transparent. Each band then overwrites its rows first through last.
    for (BYTE& byte : andPlane)
        byte = 0xFF;
    for (const Band& band : bands)
        for (int row = band.first; row <= band.last; ++row)
            for (int i = 0; i < 4; ++i)
                andPlane[row * 4 + i] = band.bytes[i];
    // A 32 by 32 cursor with its hot spot at (16, 16).
    return ::CreateCursor(AfxGetInstanceHandle(), 16, 16, 32, 32, andPlane, xorPlane);
}

}  // namespace

CColumnOperation::CColumnOperation(IMouseHost& host, IGridView& view, CGridLayout& layout, CHeaderBinding& header,
                                   CSortControl& sorting)
    : m_host(host)
    , m_view(view)
    , m_layout(layout)
    , m_header(header)
    , m_sorting(sorting)
    , m_resizeCursor(CreateResizeCursor())
{
}

CColumnOperation::~CColumnOperation()
{
    if (m_resizeCursor)
        ::DestroyCursor(m_resizeCursor);
}

// Answers null while the strip is hidden, even with a header plugged in, so hidden strips take no
// mouse operations.
CHeader* CColumnOperation::ShownHeader() { return m_header.IsHeaderVisible() ? m_view.GetHeader() : nullptr; }

bool CColumnOperation::IsHeaderStrip(CPoint point)
{
    CHeader* header = ShownHeader();
    return header != nullptr && point.y < header->GetHeaderHeight();
}

CColumn* CColumnOperation::ColumnDividerHitTest(int x, int y)
{
    CHeader* header = m_view.GetHeader();
    if (header == nullptr)
        return nullptr;
    const CGrid& grid = m_view.GetGrid();
    CColumn* column = header->HitTest(grid, CPoint(x, y));
    if (column == nullptr)
        return nullptr;
    // A point up to 3 pixels right of a column's left edge grabs the previous visible column's
    // divider. The point is then a hit when it lies strictly within 4 pixels of that column's
    // right edge. With A at 40..100 and B at 100..180, x 102 gives A (96 < 102 < 104), while x 150
    // gives null.
    if (x <= header->GetVirtualRect(grid, column->GetFid()).left + kPreviousDividerReach) {
        const int index = header->GetVisibleColumnIndex(column->GetFid());
        if (index > 0)
            column = header->GetVisibleColumnByIndex(index - 1);
    }
    const int right = header->GetVirtualRect(grid, column->GetFid()).right;
    return right - kDividerReach < x && x < right + kDividerReach ? column : nullptr;
}

void CColumnOperation::RepaintHeaderStrip()
{
    CHeader* header = ShownHeader();
    if (!m_view.HasWindow() || header == nullptr)
        return;
    CRect strip = m_host.GetClientRect();
    // Only the strip's band at the top of the client area is invalidated, not the rows.
    strip.bottom = strip.top + header->GetHeaderHeight();
    m_host.Invalidate(strip);
}

void CColumnOperation::ReleaseDragImage()
{
    if (!m_dragImage)
        return;
    CImageList::EndDrag();
    m_dragImage.reset();
}

void CColumnOperation::EndColumnOperation()
{
    m_mode = MouseIdle;
    m_column = Common::FidNone;
    ReleaseDragImage();
    m_pressPoint = CPoint(0, 0);
    RepaintHeaderStrip();
}

void CColumnOperation::CreateColumnDragImage(const CColumn* column)
{
    ReleaseDragImage();
    CHeader* header = m_view.GetHeader();
    if (column == nullptr || header == nullptr || !m_view.HasWindow())
        return;
    CGrid& grid = m_view.GetGrid();
    const CRect box = header->GetVirtualRect(grid, column->GetFid());
    // The image has the size of the column's header box. With an empty box, or when the DC or
    // bitmap cannot be made, m_dragImage stays empty and a move goes on without an image.
    const CRect image(0, 0, box.Width(), box.Height());
    if (image.IsRectEmpty())
        return;
    CClientDC windowDC(&grid);
    CDC dc;
    CBitmap bitmap;
    if (!dc.CreateCompatibleDC(&windowDC) || !bitmap.CreateCompatibleBitmap(&windowDC, image.Width(), image.Height()))
        return;
    CBitmap* previous = dc.SelectObject(&bitmap);
    dc.FillSolidRect(&image, kColumnImageBack);
    CFont* gridFont = m_view.GetGridFont();
    // The header's own font is used when it has one, and otherwise the grid's font.
    CFont* headerFont = header->GetFont() ? header->GetFont() : gridFont;
    const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
    CHeaderPaintInfo headerInfo(nullptr, nullptr, CHeaderPaintInfo::DropNone, false, headerFont, header->GetImageList(), text);
    CColumnPaintInfo info(headerInfo, column, image, image, 1, gridFont, column->GetColumnImageId(), text);
    const CPaintContext context(grid, header, image, dc, CDropPosition(), CRect(0, 0, 0, 0), NoContext, -1, nullptr,
                                false, nullptr, CRect(0, 0, 0, 0));
    m_view.GetCustomDraw().DrawColumn(info, context, m_host.GetPaintFilter());
    // The bitmap leaves the memory DC before the image list copies it.
    dc.SelectObject(previous);
    std::unique_ptr<CImageList> list(new CImageList);
    if (list->Create(image.Width(), image.Height(), ILC_MASK | ILC_COLOR32, 0, 1) && list->Add(&bitmap, kColumnImageBack) >= 0)
        m_dragImage = std::move(list);
}

bool CColumnOperation::OnPress(CPoint point)
{
    if (!IsHeaderStrip(point))
        return false;
    CHeader& header = *m_view.GetHeader();
    // Dividers are tested before boxes, so a press near a column's edge resizes it instead of
    // starting a sort or a move.
    if (CColumn* divider = header.CanResizeColumn() ? ColumnDividerHitTest(point.x, point.y) : nullptr) {
        ::SetCursor(m_resizeCursor);
        m_mode = MouseColumnResize;
        m_column = divider->GetFid();
        return true;
    }
    if (CColumn* column = header.HitTest(m_view.GetGrid(), point)) {
        m_mode = MouseHeaderPress;
        m_column = column->GetFid();
        m_pressPoint = point;
        return true;
    }
    return false;
}

// The cases follow each other, so that a press that turns into a move is moved at once.
bool CColumnOperation::OnMove(CPoint point, bool leftDown)
{
    CHeader* shown = ShownHeader();
    if (shown == nullptr)
        return false;
    CHeader& header = *shown;
    const CGrid& grid = m_view.GetGrid();
    // A press point of (0, 0) means no pending press. The move starts when either axis differs by
    // more than 4 pixels; for example, a press at (50,10) and a mouse at (55,10) differ by 5. The
    // mode drops to idle first, so a press that cannot become a move is dropped. The column under
    // the current point is moved, not the pressed one.
    if (m_mode == MouseHeaderPress && m_pressPoint != CPoint(0, 0) &&
        (std::abs(point.x - m_pressPoint.x) > kColumnMoveThreshold ||
         std::abs(point.y - m_pressPoint.y) > kColumnMoveThreshold)) {
        m_mode = MouseIdle;
        CColumn* column = header.HitTest(grid, point);
        if (column != nullptr && MayMove(header, *column)) {
            m_mode = MouseColumnMove;
            m_column = column->GetFid();
            m_dragPoint = point;
            RepaintHeaderStrip();
            // The strip is painted before the image is drawn, so the image is taken while the move
            // is already shown.
            m_host.UpdateWindow();
            // The paint and the image are the custom draw's, a host's code that may take the column
            // or the header away: the move goes on only with the column found again in its header.
            const CColumn* moved = FindOperated(shown);
            if (moved != nullptr)
                CreateColumnDragImage(moved);
            // Drawing the image ran the custom draw again, so the column is looked up once more
            // before the move goes on.
            if (moved == nullptr || FindOperated(shown) == nullptr) {
                EndColumnOperation();
                return false;
            }
            if (m_dragImage) {
                const CRect box = header.GetVirtualRect(grid, m_column);
                // The drag image's hot spot is the point's offset inside the column box, so the
                // image stays under the mouse where it grabbed the column.
                m_dragImage->BeginDrag(0, point - box.TopLeft());
                CImageList::DragEnter(nullptr, m_host.ClientToScreen(point));
            }
        }
    }
    if (m_mode == MouseColumnResize) {
        CColumn* column = header.GetVisibleColumnByFid(m_column);
        // A resize ends once the button is up, the column is hidden or gone, or resizing is no
        // longer allowed.
        if (!leftDown || column == nullptr || !header.CanResizeColumn()) {
            EndColumnOperation();
            return false;
        }
        ::SetCursor(m_resizeCursor);
        const CRect box = header.GetVirtualRect(grid, column->GetFid());
        // The new right edge follows the mouse but stays at least 2 pixels right of the left edge.
        // With a box of 100..180 and the mouse at 90, the width becomes 2. Nothing is set while
        // the edge has not moved.
        const int right = std::max<int>(point.x, box.left + kMinimumColumnWidth);
        if (right != box.right) {
            column->SetWidth(right - box.left);
            m_host.RepaintAll();
            m_layout.OnRelayoutHandled();
        }
        return true;
    }
    if (m_mode == MouseColumnMove)
        m_dragPoint = point;
    if (m_mode == MouseColumnMove && m_dragImage) {
        int slot = -1;
        if (CColumn* column = header.HitTest(grid, point)) {
            const CRect box = header.GetVisibleRect(grid, column->GetFid());
            // The drop slot is the visible index of the column under the mouse, plus one in its
            // right half. A column at index 2 spanning 200..300 gives slot 3 at x 260. Outside any
            // column the slot is -1.
            slot = header.GetVisibleColumnIndex(column->GetFid()) + (point.x >= box.left + box.Width() / 2 ? 1 : 0);
        }
        if (slot != m_lastDropSlot)
            RepaintHeaderStrip();
        const DWORD now = ::GetTickCount();
        // Apart from slot changes, the strip is repainted whenever more than 200 ms have passed
        // since the last timed repaint.
        if (static_cast<DWORD>(std::labs(static_cast<long>(now - m_lastTimedRepaint))) > kHeaderRepaintPeriod) {
            RepaintHeaderStrip();
            m_lastTimedRepaint = now;
        }
        CImageList::DragShowNolock(TRUE);
        CImageList::DragMove(m_host.ClientToScreen(point));
        m_lastDropSlot = slot;
    }
    // While idle with the button up, hovering over a divider shows the resize cursor without
    // starting anything.
    if (m_mode == MouseIdle && IsHeaderStrip(point) && !leftDown && header.CanResizeColumn() &&
        ColumnDividerHitTest(point.x, point.y) != nullptr)
        ::SetCursor(m_resizeCursor);
    return false;
}

void CColumnOperation::OnRelease(CPoint point, bool shift, bool ctrl)
{
    CHeader* shown = ShownHeader();
    if (shown == nullptr)
        return;
    CHeader& header = *shown;
    const CGrid& grid = m_view.GetGrid();
    CColumn* column = header.HitTest(grid, point);
    // A press that never became a move sorts: Shift clears every level, otherwise the column's
    // sort is toggled, Ctrl adding a level.
    if (m_mode == MouseHeaderPress && column != nullptr) {
        if (shift)
            header.ResetSort();
        else
            m_sorting.ToggleSort(column->GetFid(), ctrl);
    } else if (m_mode == MouseColumnMove && m_column != Common::FidNone && column != nullptr && MayMove(header, *column)) {
        // The drop side is the half of the target's visible box the mouse is in, the same split
        // OnMove uses for its slot.
        const CRect box = header.GetVisibleRect(grid, column->GetFid());
        if (point.x < box.left + box.Width() / 2)
            header.MoveBefore(m_column, column->GetFid());
        else
            header.MoveAfter(m_column, column->GetFid());
        m_host.RepaintAll();
    }
}

// The cells are measured by the custom draw, a host's code that may take the column or the header
// away: the width goes to the column found again in its header.
void CColumnOperation::OnDoubleClick(CPoint point)
{
    CHeader* header = ShownHeader();
    // IsHeaderStrip fails when no header is shown, so header is not null past this check.
    if (!IsHeaderStrip(point) || !header->CanResizeColumn())
        return;
    CColumn* divider = ColumnDividerHitTest(point.x, point.y);
    if (divider == nullptr)
        return;
    const long fid = divider->GetFid();
    const int width = m_host.GetOptimalColumnWidth(fid);
    // Zero widths are skipped. The width goes to the column only when the same header is still
    // shown after measuring.
    CColumn* column = ShownHeader() == header ? header->GetColumnByFid(fid) : nullptr;
    if (width > 0 && column != nullptr) {
        column->SetWidth(width);
        m_host.RepaintAll();
    }
}

const CColumn* CColumnOperation::FindOperated(CHeader* header)
{
    // Answers null when the strip shows another header or none, or when the operated column is no
    // longer visible in it.
    return header != nullptr && ShownHeader() == header ? header->GetVisibleColumnByFid(m_column) : nullptr;
}

}  // namespace Ostrel::GUI
