/*
 * An owner-drawn push button that paints a colour swatch with a drop-down arrow and, when clicked,
 * opens a CPaletteWnd popup just below itself. The picker owns the popup through Data::palette,
 * and every closing path goes through DiscardPalette. A colour picked in the popup arrives as the
 * registered g_colorPickerMessage with the colour in lParam. The picker then stores the colour,
 * repaints, and sends ColorPickerChangedMessage to its owner with the colour and its control ID.
 */
#include <Ostrel/GUI/ColorPicker.h>

#include "Controls/PaletteWnd.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// The colour of a new picker.
constexpr COLORREF kInitialColor = 0x7FC87F;
// The palette opens this big, right under the picker.
constexpr int kPaletteWidth = 132;
constexpr int kPaletteHeight = 106;

}  // namespace

// The picker's state: its colour, whether it counts as expanded, and the open palette (owned).
struct CColorPicker::Data
{
    COLORREF current = kInitialColor;
    // Flips on each click, and only a flip to true opens a palette; after a failed open, the next
    // click only flips it back.
    bool expanded = false;
    CPaletteWnd* palette = nullptr;
};

IMPLEMENT_DYNAMIC(CColorPicker, CButton)

BEGIN_MESSAGE_MAP(CColorPicker, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &ThisClass::OnClick)
    ON_CONTROL_REFLECT_EX(BN_DOUBLECLICKED, &ThisClass::OnClick)
    ON_REGISTERED_MESSAGE(g_colorPickerMessage, &ThisClass::OnPopupClick)
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CColorPicker::CColorPicker() : m_data(new Data) {}

CColorPicker::~CColorPicker()
{
    // Runs before m_data is freed, because DiscardPalette reads it.
    DiscardPalette();
    delete m_data;
}

unsigned long CColorPicker::GetCurrentColor() const { return m_data->current; }

// The colour is stored even without a window; the repaint and the owner's notice happen only with
// one.
void CColorPicker::SetCurrentColor(unsigned long color)
{
    m_data->current = color;
    if (!::IsWindow(m_hWnd))
        return;
    Invalidate(FALSE);
    NotifyOwner();
}

void CColorPicker::ExpandColorPalette()
{
    // Goes through OnClick so the expanded flag flips as it does for a user click; does nothing
    // while a palette is open.
    if (::IsWindow(m_hWnd) && m_data->palette == nullptr)
        OnClick();
}

// Reports the popup itself, not the expanded flag.
bool CColorPicker::IsColorPaletteExpanded() const { return m_data->palette != nullptr; }

void CColorPicker::ClosePalette()
{
    m_data->expanded = false;
    // Last: the owner may destroy the picker when told.
    if (DiscardPalette())
        NotifyOwner();
}

void CColorPicker::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    // Owner-draw makes Windows call DrawItem for every paint.
    ModifyStyle(0, BS_OWNERDRAW | BS_PUSHLIKE);
}

void CColorPicker::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* target = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect item = lpDrawItemStruct->rcItem;
    CRect client;
    GetClientRect(&client);
    // Drawn off screen and copied at once, so that the swatch never flickers.
    CDC dc;
    CBitmap bitmap;
    // If either object cannot be made, nothing is painted.
    if (!dc.CreateCompatibleDC(target) || !bitmap.CreateCompatibleBitmap(target, client.Width(), client.Height()))
        return;
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);

    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    // Inset 2 pixels on three sides and 3 at the bottom: an item of 0,0,60,20 gives a swatch of
    // 2,2,58,17.
    CRect swatch = item;
    swatch.left += 2;
    swatch.top += 2;
    swatch.right -= 2;
    swatch.bottom -= 3;
    dc.FillSolidRect(&swatch, m_data->current);
    dc.Draw3dRect(&item, RGB(255, 255, 255), RGB(0, 0, 0));
    CRect inner = item;
    inner.DeflateRect(1, 1);
    dc.Draw3dRect(&inner, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNSHADOW));

    // A square as wide as the item is high at its right end: for a 60 by 20 item, 40..60, then
    // 41..59 after deflating.
    CRect arrow(item.right - item.Height(), item.top, item.right, item.bottom);
    arrow.DeflateRect(1, 1);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // Drawn pushed while the palette is open or while the left button is held over the client
    // area.
    const bool pressed = m_data->palette != nullptr || (::GetKeyState(VK_LBUTTON) < 0 && client.PtInRect(cursor));
    UINT state = DFCS_SCROLLDOWN;
    if (pressed)
        state |= DFCS_PUSHED;
    if ((lpDrawItemStruct->itemState & ODS_DISABLED) != 0)
        state |= DFCS_INACTIVE;
    dc.DrawFrameControl(&arrow, DFC_SCROLL, state);

    target->BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
    // The old bitmap goes back before dc and bitmap are destroyed.
    dc.SelectObject(oldBitmap);
}

BOOL CColorPicker::OnClick()
{
    m_data->expanded = !m_data->expanded;
    Invalidate(FALSE);
    if (m_data->palette != nullptr)
        DiscardPalette();
    else if (m_data->expanded && GetParent() != nullptr)
        OpenPalette();
    // FALSE lets the parent also receive the reflected click.
    return FALSE;
}

LRESULT CColorPicker::OnPopupClick(WPARAM, LPARAM lParam)
{
    // Discarded first, so the owner notified by SetCurrentColor sees a closed picker.
    DiscardPalette();
    m_data->expanded = false;
    SetCurrentColor(static_cast<COLORREF>(lParam));
    return 0;
}

void CColorPicker::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    Invalidate(FALSE);
}

void CColorPicker::OnDestroy()
{
    DiscardPalette();
    CButton::OnDestroy();
}

void CColorPicker::OpenPalette()
{
    // Right under the picker, in screen coordinates.
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    GetWindowPlacement(&placement);
    // For a child window the placement is in the parent's client coordinates, hence
    // ClientToScreen; a picker bottom at screen y 300 gives a palette spanning 300 to 406.
    CRect rect = placement.rcNormalPosition;
    GetParent()->ClientToScreen(&rect);
    rect.top = rect.bottom;
    rect.bottom = rect.top + kPaletteHeight;
    rect.right = rect.left + kPaletteWidth;

    CPaletteWnd* palette = new CPaletteWnd(this, m_data->current);
    // With the picker as its parent the popup is owned by the picker's top-level window, so it never
    // falls behind the window it drops from.
    if (!palette->CreateEx(0, CPaletteWnd::ClassName(), _T(""), WS_POPUP | WS_VISIBLE, rect, this, 0)) {
        // The failed popup is never stored, so DiscardPalette will not touch it again.
        palette->Discard();
        return;
    }
    m_data->palette = palette;
    palette->SetOwner(this);
    palette->SetFocus();
}

bool CColorPicker::DiscardPalette()
{
    CPaletteWnd* palette = m_data->palette;
    if (palette == nullptr)
        return false;
    // Cleared before Discard, so a call that re-enters finds no palette; the result says whether
    // one was open.
    m_data->palette = nullptr;
    palette->Discard();
    return true;
}

void CColorPicker::NotifyOwner()
{
    CWnd* owner = GetOwner();
    // SendMessage runs the owner's handler before returning, and that handler may destroy the
    // picker, so callers notify last.
    if (owner != nullptr && ::IsWindow(owner->GetSafeHwnd()))
        owner->SendMessage(ColorPickerChangedMessage, static_cast<WPARAM>(m_data->current),
                           static_cast<LPARAM>(GetDlgCtrlID()));
}

}  // namespace Ostrel::GUI
