// The tooltip window: attaching to a grid, measuring, placing beside the cursor and painting.
#include <Ostrel/GUI/TooltipCtrl.h>

#include "Paint/DefaultFont.h"
#include "Paint/CellWatch.h"
#include "Tooltip/TooltipPlacement.h"

#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/Tooltip.h>
#include <Ostrel/GUI/TooltipSettings.h>

#include <memory>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW: shown where it is put, never taking the focus.
const UINT kShowFlags = 0x54;

}  // namespace

// The control's state, held through one pointer that the constructors allocate and the destructor
// deletes.
struct CTooltipCtrl::Data
{
    explicit Data(bool autoDelete) : autoDelete(autoDelete) {}

    CGrid* grid = nullptr;   // null while detached
    // Set by Activate from the text provider and drawn by PaintTooltip; hiding the window leaves
    // it in place.
    CString currentText;
    bool autoDelete;
    std::unique_ptr<CFont> ownFont;   // made from each WM_SETFONT
};

// WM_SETFONT and WM_GETFONT are caught so that the font handed over by Attach is kept as the
// control's own copy and answered back from it.
BEGIN_MESSAGE_MAP(CTooltipCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SETFONT, &ThisClass::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &ThisClass::OnGetFont)
END_MESSAGE_MAP()

CTooltipCtrl::CTooltipCtrl(bool autoDelete) : m_data(new Data(autoDelete)) {}

// The copy takes only the auto-delete flag: it has no window, grid, text or own font.
CTooltipCtrl::CTooltipCtrl(const CTooltipCtrl& other)
    : IAutoDelete(other), CWnd(), ITooltipCtrl(other), m_data(new Data(other.m_data->autoDelete))
{
}

CTooltipCtrl& CTooltipCtrl::operator=(const CTooltipCtrl&) { return *this; }

CTooltipCtrl::~CTooltipCtrl()
{
    delete m_data;
    m_data = nullptr;
}

bool CTooltipCtrl::AutoDelete() const { return m_data->autoDelete; }

// Attach succeeds once: the control must have no window yet and hold no grid, and the grid must
// have a window. The grid is recorded only after creation succeeds, so a failed attach leaves the
// control detached and may be retried.
bool CTooltipCtrl::Attach(CGrid& grid)
{
    if (::IsWindow(m_hWnd) || m_data->grid != nullptr || !::IsWindow(grid.GetSafeHwnd()))
        return false;
    LPCTSTR windowClass = AfxRegisterWndClass(CS_CLASSDC | CS_HREDRAW | CS_VREDRAW);
    // A hidden popup owned by the grid, created with an empty rectangle off the screen; Activate
    // gives it its size and place.
    if (!CreateEx(0, windowClass, _T(""), WS_POPUP, CRect(-100, -100, -100, -100), &grid, 0))
        return false;
    CFont* font = grid.GetFont();
    SetFont(font != NULL ? font : DefaultFont::Get(), TRUE);
    m_data->grid = &grid;
    return true;
}

// The window is destroyed only while attached, and the grid is cleared in every case so that
// Attach may run again.
void CTooltipCtrl::Detach()
{
    if (m_data->grid != nullptr && ::IsWindow(m_hWnd))
        DestroyWindow();
    m_data->grid = nullptr;
}

// Stores the provider's text, measures it, puts the window beside the cursor and repaints it.
// Returns false when there is no window or when the cell's item or column has left the header
// after either call to the provider.
bool CTooltipCtrl::Activate(const CGrid& grid, CGridCell& cell)
{
    // A window that could not be attached shows nothing and says so.
    if (!::IsWindow(m_hWnd))
        return false;
    // The text provider is the host's, and measuring asks it again: the cell may go meanwhile.
    const CCellWatch watch(cell.GetGridLine().GetItem(), cell.GetColumn());
    SetCurrentText(TextProvider(grid).GetText(grid, cell).c_str());
    // Leaving here, the new text is already stored, but the window keeps its old place and
    // visibility.
    if (!watch.Stands(grid.GetHeader()))
        return false;
    const CSize size = GetSize(grid, cell);
    if (!watch.Stands(grid.GetHeader()))
        return false;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // For example, cursor (500, 300), size 120 x 20, position above and offset (0, 4) give a
    // window at (440, 276); KeepOnScreen then shifts it back if it crosses the virtual screen's
    // edges.
    const CRect placed =
        KeepOnScreen(PlaceTooltip(cursor, size, grid.GetTooltipSettings(), TooltipCursorSize()), VirtualScreenRect());
    SetWindowPos(NULL, placed.left, placed.top, placed.Width(), placed.Height(), kShowFlags);
    Invalidate(FALSE);
    return true;
}

void CTooltipCtrl::Desactivate()
{
    if (::IsWindow(m_hWnd))
        ShowWindow(SW_HIDE);
}

const ITooltip& CTooltipCtrl::GetDefaultToolip() const
{
    // One provider for every control, built on first use and not auto-deleted; its text is the
    // cell's formatted string, empty without a column or item.
    static CTooltip defaultTooltip(false);
    return defaultTooltip;
}

CString CTooltipCtrl::GetCurrentText() { return m_data->currentText; }

// Measures with the font PaintTooltip draws with and adds the margin on each side: a text measured
// 80 x 16 with margin (1, 1) gives 82 x 18. Answers 0 x 0 without a window.
CSize CTooltipCtrl::GetSize(const CGrid& grid, const CGridCell& cell)
{
    // GetDC of no window would answer the screen's.
    HDC hdc = ::IsWindow(m_hWnd) ? ::GetDC(m_hWnd) : NULL;
    if (hdc == NULL)
        return CSize(0, 0);
    // Asked of the provider again rather than taken from the stored text.
    const CString text(TextProvider(grid).GetText(grid, cell).c_str());
    CDC* dc = CDC::FromHandle(hdc);
    CFont* previous = dc->SelectObject(GetOwnFont());
    CRect measured(0, 0, 0, 0);
    dc->DrawText(text, &measured, DT_CALCRECT);
    dc->SelectObject(previous);
    ::ReleaseDC(m_hWnd, hdc);
    const CSize margin = grid.GetTooltipSettings().GetTextMargin();
    return CSize(measured.Width() + 2 * margin.cx, measured.Height() + 2 * margin.cy);
}

const CGrid* CTooltipCtrl::GetGrid() const { return m_data->grid; }

ITooltip& CTooltipCtrl::TextProvider(const CGrid& grid) const
{
    // The provider's GetText is not const: a grid's or a window's provider may make its text on demand.
    const ITooltip* provider = grid.GetTooltip();
    return const_cast<ITooltip&>(provider != nullptr ? *provider : GetDefaultToolip());
}

void CTooltipCtrl::SetCurrentText(const CString& text) { m_data->currentText = text; }

CFont* CTooltipCtrl::GetOwnFont() const
{
    return m_data->ownFont ? m_data->ownFont.get() : DefaultFont::Get();
}

// Needs an attached grid, which OnPaint checks. One Rectangle call draws the border and fills the
// client area with the back colour; the text follows transparently from the margin, and DT_NOCLIP
// keeps a text larger than the client area from being cut.
void CTooltipCtrl::PaintTooltip(CDC& dc, CFont* font)
{
    const CTooltipSettings& settings = m_data->grid->GetTooltipSettings();
    CRect client;
    GetClientRect(&client);
    CFont* previousFont = dc.SelectObject(font);
    CPen pen(PS_SOLID, 0, settings.GetBorderColor());
    CBrush brush(settings.GetBackColor());
    CPen* previousPen = dc.SelectObject(&pen);
    CBrush* previousBrush = dc.SelectObject(&brush);
    dc.Rectangle(&client);
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF previousColor = dc.SetTextColor(settings.GetTextColor());
    const CSize margin = settings.GetTextMargin();
    CRect text(margin.cx, margin.cy, client.right, client.bottom);
    dc.DrawText(GetCurrentText(), &text, DT_NOCLIP);
    // Every setting and selected object is put back before the function ends, so the local pen and
    // brush are no longer selected when they are destroyed.
    dc.SetBkMode(previousMode);
    dc.SetTextColor(previousColor);
    dc.SelectObject(previousFont);
    dc.SelectObject(previousPen);
    dc.SelectObject(previousBrush);
}

void CTooltipCtrl::OnPaint()
{
    // The paint DC is made even when nothing is drawn, so the update region is validated and
    // WM_PAINT does not repeat.
    CPaintDC dc(this);
    if (m_data->grid != nullptr && ::IsWindow(m_data->grid->GetSafeHwnd()))
        PaintTooltip(dc, GetOwnFont());
}

// Nothing is erased: PaintTooltip covers the whole client area itself.
BOOL CTooltipCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CTooltipCtrl::OnDestroy() { CWnd::OnDestroy(); }

LRESULT CTooltipCtrl::OnSetFont(WPARAM wParam, LPARAM)
{
    // Default handling first; then the handle's LOGFONT is copied into a font the control owns, so
    // it no longer depends on the sender's handle. A null or unreadable handle, or a failed
    // creation, keeps the previous own font.
    const LRESULT result = Default();
    HFONT handle = reinterpret_cast<HFONT>(wParam);
    LOGFONT logFont;
    if (handle != NULL && ::GetObject(handle, sizeof logFont, &logFont) == sizeof logFont) {
        std::unique_ptr<CFont> font(new CFont);
        if (font->CreateFontIndirect(&logFont))
            m_data->ownFont = std::move(font);
    }
    return result;
}

LRESULT CTooltipCtrl::OnGetFont(WPARAM, LPARAM)
{
    // NULL while there is no own font, although painting then uses the default font.
    return reinterpret_cast<LRESULT>(m_data->ownFont ? static_cast<HFONT>(*m_data->ownFont) : NULL);
}

}  // namespace Ostrel::GUI
