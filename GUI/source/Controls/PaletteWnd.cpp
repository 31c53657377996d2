#include "Controls/PaletteWnd.h"

#include <Ostrel/GUI/ColorPicker.h>
#include <Ostrel/GUI/ExcludedRect.h>

#include <afxdlgs.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

const UINT g_colorPickerMessage = ::RegisterWindowMessage(_T("Ostrel.ColorPicker"));

const COLORREF PaletteColors[kPaletteRows * kPaletteColumns] = {
    0x000000, 0x002AA5, 0x404000, 0x005500, 0x5E0000, 0x8B0000, 0x82004B, 0x282828,
    0x00008B, 0x2068FF, 0x008B8B, 0x009300, 0x8E8E38, 0xFF0000, 0xC07B7B, 0x666666,
    0x0000FF, 0x5BADFF, 0x32CD32, 0x71B33C, 0xD4FF7F, 0xC09E7D, 0x800080, 0x7F7F7F,
    0xCBC0FF, 0x00D7FF, 0x00FFFF, 0x00FF00, 0xD0E040, 0xFFFFC0, 0x480048, 0xC0C0C0,
    0xE1E4FF, 0x8CB4D2, 0xE0FFFF, 0x98FB98, 0xEEEEAF, 0x8B8368, 0xFAE6E6, 0xFFFFFF,
};

namespace {

// The room around the cells and the bar.
constexpr int kMargin = 2;
constexpr int kCellCount = kPaletteRows * kPaletteColumns;

// Shrinks a rectangle by the four amounts.
CRect Shrunk(CRect rect, int left, int top, int right, int bottom)
{
    rect.left += left;
    rect.top += top;
    rect.right -= right;
    rect.bottom -= bottom;
    return rect;
}

// The bar is one row high plus 6 pixels; the rows above it share the rest of the inner height.
int RowHeight(const CRect& client) { return (client.Height() - 2 * kMargin - 6) / (kPaletteRows + 1); }
int BarHeight(const CRect& client) { return RowHeight(client) + 6; }
int CellWidth(const CRect& client) { return (client.Width() - 2 * kMargin) / kPaletteColumns; }
int CellHeight(const CRect& client)
{
    return (client.Height() - 2 * kMargin - BarHeight(client)) / kPaletteRows;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPaletteWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CPaletteWnd::CPaletteWnd(CColorPicker* picker, COLORREF color) : m_picker(picker), m_color(color) {}

CPaletteWnd::~CPaletteWnd() {}

LPCTSTR CPaletteWnd::ClassName()
{
    // The framework keeps the generated name only until its next registration: kept here for the
    // library's life.
    static const CString name = AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW, 0,
                                                    reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), 0);
    return name;
}

void CPaletteWnd::Discard()
{
    if (::IsWindow(m_hWnd))
        DestroyWindow();
    if (m_handlerDepth > 0)
        m_deletePending = true;
    else
        delete this;
}

LRESULT CPaletteWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    ++m_handlerDepth;
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    --m_handlerDepth;
    if (m_handlerDepth == 0 && m_deletePending)
        delete this;
    return result;
}

CRect CPaletteWnd::CellRect(const CRect& client, int index)
{
    if (index < 0 || index >= kCellCount)
        return CRect();
    const int width = CellWidth(client);
    const int height = CellHeight(client);
    const int left = kMargin + (index % kPaletteColumns) * width;
    const int top = kMargin + (index / kPaletteColumns) * height;
    return CRect(left, top, left + width, top + height);
}

CRect CPaletteWnd::BarRect(const CRect& client)
{
    const int top = kMargin + kPaletteRows * RowHeight(client);
    return CRect(kMargin, top, client.Width() - kMargin, top + BarHeight(client));
}

int CPaletteWnd::CellAt(const CRect& client, CPoint point)
{
    CRect inner = client;
    inner.DeflateRect(kMargin, kMargin);
    const int width = CellWidth(client);
    const int height = CellHeight(client);
    if (!inner.PtInRect(point) || width <= 0 || height <= 0)
        return -1;
    // The bar and the pixels right of the last column belong to no cell.
    const int column = (point.x - kMargin) / width;
    const int row = (point.y - kMargin) / height;
    return column < kPaletteColumns && row < kPaletteRows ? row * kPaletteColumns + column : -1;
}

BOOL CPaletteWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CPaletteWnd::DrawFrame(CDC& dc, const CRect& rect, bool hot) const
{
    if (hot) {
        CRect edge = Shrunk(rect, 0, 0, 1, 1);
        dc.DrawEdge(&edge, ::GetKeyState(VK_LBUTTON) < 0 ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    } else {
        CRect edge = Shrunk(rect, 2, 2, 3, 3);
        dc.DrawEdge(&edge, BDR_SUNKENOUTER, BF_RECT | BF_FLAT);
    }
}

void CPaletteWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CRect bar = BarRect(client);
    bar.top += 2;
    {
        // The bar's inside keeps its colour while the background is filled.
        CExcludedRect keep(&dc, Shrunk(bar, 2, 2, 3, 3));
        dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
        for (int index = 0; index < kCellCount; ++index) {
            const CRect cell = CellRect(client, index);
            dc.FillSolidRect(Shrunk(cell, 3, 3, 4, 4), PaletteColors[index]);
            DrawFrame(dc, cell, index == m_hotCell);
        }
    }
    dc.FillSolidRect(Shrunk(bar, 3, 3, 4, 4), m_color);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    DrawFrame(dc, bar, m_hotCell < 0 && BarRect(client).PtInRect(cursor));
    dc.DrawEdge(&client, BDR_RAISEDINNER, BF_RECT);
}

void CPaletteWnd::OnMouseMove(UINT, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    const int previous = m_hotCell;
    m_hotCell = CellAt(client, point);
    InvalidateRect(CellRect(client, m_hotCell), FALSE);
    InvalidateRect(BarRect(client), FALSE);
    if (previous != m_hotCell)
        InvalidateRect(CellRect(client, previous), FALSE);
    // Held while the cursor is over the palette, so that it hears when the cursor leaves.
    if (client.PtInRect(point)) {
        if (::GetCapture() != m_hWnd)
            SetCapture();
    } else if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
    }
}

void CPaletteWnd::OnLButtonUp(UINT, CPoint point)
{
    CWnd* owner = GetOwner();
    if (owner == nullptr || !::IsWindow(owner->GetSafeHwnd()))
        return;
    m_reported = true;
    CRect client;
    GetClientRect(&client);
    const int cell = CellAt(client, point);
    COLORREF color = m_color;
    if (cell >= 0) {
        color = PaletteColors[cell];
    } else if (BarRect(client).PtInRect(point)) {
        CColorDialog dialog(m_color, CC_FULLOPEN | CC_ANYCOLOR, this);
        if (dialog.DoModal() == IDOK)
            color = dialog.GetColor();
        // Let go while the dialog ran: the choice has no palette left to report from.
        if (m_deletePending)
            return;
    } else {
        return;
    }
    // Nothing of the palette is touched once it is closed: what the report needs is taken first.
    m_color = color;
    const HWND report = owner->GetSafeHwnd();
    CColorPicker* picker = m_picker;
    if (picker != nullptr) {
        picker->SetCurrentColor(color);
        // The picker's owner is told synchronously and may have closed the palette, or destroyed the
        // picker, which lets the palette go first: a palette let go calls its picker no more.
        if (!m_deletePending)
            picker->ClosePalette();
    }
    ::PostMessage(report, g_colorPickerMessage, 0, static_cast<LPARAM>(color));
}

void CPaletteWnd::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    if (m_reported)
        return;
    m_reported = true;
    CWnd* owner = GetOwner();
    if (owner != nullptr && ::IsWindow(owner->GetSafeHwnd()))
        owner->PostMessage(g_colorPickerMessage, 0, static_cast<LPARAM>(m_color));
}

}  // namespace Ostrel::GUI
