#include <Ostrel/GUI/EmbeddedCombo.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

namespace {

// The text sits this far right of the field's left edge.
constexpr int kTextIndent = 2;

}  // namespace

IMPLEMENT_DYNAMIC(CEmbeddedCombo, CComboBox)

BEGIN_MESSAGE_MAP(CEmbeddedCombo, CComboBox)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, &ThisClass::OnSelchange)
END_MESSAGE_MAP()

CEmbeddedCombo::CEmbeddedCombo() {}

CEmbeddedCombo::~CEmbeddedCombo() {}

LRESULT CEmbeddedCombo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
    case WM_NCPAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    default:
        return CComboBox::WindowProc(message, wParam, lParam);
    }
}

void CEmbeddedCombo::OnNcPaint() { OnPaint(); }

void CEmbeddedCombo::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const bool focused = ::GetFocus() == m_hWnd;
    const COLORREF oldText = dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    const COLORREF oldBack = dc.GetBkColor();
    const int oldMode = dc.SetBkMode(OPAQUE);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
    // Drawn opaque: a focused control shows its text on the highlight colour, the rest of the field
    // stays in the window colour.
    dc.SetBkColor(::GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_WINDOW));

    const HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    CFont* oldFont = font != NULL ? dc.SelectObject(CFont::FromHandle(font)) : nullptr;
    CString text;
    const int selection = GetCurSel();
    if (selection != CB_ERR)
        GetLBText(selection, text);
    CRect textRect = client;
    textRect.left += kTextIndent;
    dc.DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (oldFont != nullptr)
        dc.SelectObject(oldFont);

    // The button: a square as high as the field at its right end, never reaching left of the field.
    CRect button(client.right - client.Height(), client.top, client.right, client.bottom);
    if (button.left < client.left)
        button.left = client.left;
    button.left += 1;
    button.top += 1;
    button.right -= 1;
    dc.DrawFrameControl(&button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (GetDroppedState() ? DFCS_PUSHED : 0));

    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
}

int CEmbeddedCombo::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CComboBox::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CEmbeddedCombo::OnSize(UINT nType, int cx, int cy) { CComboBox::OnSize(nType, cx, cy); }

void CEmbeddedCombo::OnSetFocus(CWnd* pOldWnd)
{
    CComboBox::OnSetFocus(pOldWnd);
    Invalidate(TRUE);
}

void CEmbeddedCombo::OnKillFocus(CWnd* pNewWnd)
{
    CComboBox::OnKillFocus(pNewWnd);
    Invalidate(TRUE);
}

BOOL CEmbeddedCombo::OnSelchange()
{
    Invalidate(TRUE);
    return FALSE;
}

}  // namespace Ostrel::GUI
