// A framework window that paints rectangles, shapes and texts in OnPaint through CPaintDC, then reads
// its own picture back and saves it as a PNG file.
//   PaintWindowU.exe [picture.png]      (default: paint-window.png in the current folder)
#include <afxwin.h>

#include "PixelImage.h"

#include <cstdio>

namespace {

const COLORREF kBackground = RGB(255, 255, 255);

class CPaintWindow : public CWnd
{
public:
    int m_nPaints = 0;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintWindow, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CPaintWindow::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;  // OnPaint covers the whole client area
}

void CPaintWindow::OnPaint()
{
    CPaintDC dc(this);
    ++m_nPaints;
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.FillSolidRect(&rcClient, kBackground);

    // A header strip of three column boxes with captions.
    CFont font;
    font.CreatePointFont(90, _T("Tahoma"), &dc);
    CFont* pOldFont = dc.SelectObject(&font);
    int nOldMode = dc.SetBkMode(TRANSPARENT);
    COLORREF clrOldText = dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    const TCHAR* captions[] = {_T("Name"), _T("Price"), _T("Change")};
    const UINT aligns[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    for (int i = 0; i < 3; ++i) {
        CRect rcBox(10 + 100 * i, 10, 110 + 100 * i, 32);
        dc.FillSolidRect(&rcBox, ::GetSysColor(COLOR_BTNFACE));
        dc.Draw3dRect(&rcBox, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        rcBox.DeflateRect(4, 0);
        dc.DrawText(captions[i], -1, &rcBox, aligns[i] | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }

    // Rows: a selected one, grid lines dotted as the grid draws them.
    dc.FillSolidRect(10, 32, 300, 18, RGB(51, 153, 255));
    LOGBRUSH logBrush = {BS_SOLID, RGB(160, 160, 160), 0};
    CPen dotted(PS_GEOMETRIC | PS_DOT, 1, &logBrush);
    CPen* pOldPen = dc.SelectObject(&dotted);
    for (int y = 49; y < 32 + 18 * 5; y += 18) {
        dc.MoveTo(10, y);
        dc.LineTo(310, y);
    }
    dc.SelectObject(pOldPen);
    CRect rcText(14, 32, 110, 50);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.DrawText(CString(_T("Selected row")), &rcText, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    dc.SetTextColor(RGB(0, 0, 0));
    rcText.OffsetRect(0, 18);
    dc.DrawText(CString(_T("Plain row")), &rcText, DT_LEFT | DT_SINGLELINE | DT_VCENTER);

    // Shapes in pens and brushes.
    CPen pen(PS_SOLID, 2, RGB(0, 100, 0));
    CBrush brush(RGB(120, 220, 120));
    pOldPen = dc.SelectObject(&pen);
    CBrush* pOldBrush = dc.SelectObject(&brush);
    dc.Rectangle(20, 140, 90, 190);
    dc.Ellipse(110, 140, 180, 190);
    const POINT triangle[] = {{200, 190}, {235, 140}, {270, 190}};
    dc.Polygon(triangle, 3);
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);

    dc.SetTextColor(clrOldText);
    dc.SetBkMode(nOldMode);
    dc.SelectObject(pOldFont);
}

}  // namespace

int main(int argc, char** argv)
{
    CString strPath = argc > 1 ? CString(argv[1]) : CString(_T("paint-window.png"));

    CPaintWindow wnd;
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(NULL, IDC_ARROW));
    if (!wnd.CreateEx(0, lpszClass, _T("Paint window"), WS_POPUP | WS_VISIBLE, CRect(40, 40, 360, 240), NULL, 0)) {
        std::printf("paint-window: the window could not be created\n");
        return 1;
    }
    wnd.UpdateWindow();  // WM_PAINT now, through the message map

    OstrelTest::PixelImage image = OstrelTest::PixelImage::FromWindow(wnd.GetSafeHwnd());
    bool bSaved = image.SavePng(strPath);
    std::printf("paint-window: painted %d time(s), read %d x %d pixels, %s %s\n", wnd.m_nPaints, image.GetWidth(),
                image.GetHeight(), bSaved ? "saved" : "could not save", CStringA(strPath).GetString());
    wnd.DestroyWindow();
    return bSaved && wnd.m_nPaints > 0 ? 0 : 1;
}
