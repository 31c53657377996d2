// Small drawing tools shared by the painters (private to the library).
#pragma once

#include <Ostrel/GUI/ColorBlend.h>
#include <Ostrel/GUI/MsImg32.h>

#include <afxcmn.h>
#include <afxwin.h>

namespace Ostrel::GUI::Drawing {

// Dotted lines start on an even coordinate so that the dots of neighbouring cells line up; the
// remainder keeps the sign of c, so -3 becomes -4.
inline int Even(int c)
{
    return c + c % 2;
}

// Puts back the pen and brush that were selected when it was made.
class CSelectionKeeper
{
public:
    explicit CSelectionKeeper(CDC& dc) : m_dc(dc), m_pen(dc.GetCurrentPen()), m_brush(dc.GetCurrentBrush()) {}
    ~CSelectionKeeper()
    {
        m_dc.SelectObject(m_pen);
        m_dc.SelectObject(m_brush);
    }
    CSelectionKeeper(const CSelectionKeeper&) = delete;
    CSelectionKeeper& operator=(const CSelectionKeeper&) = delete;

private:
    CDC& m_dc;
    CPen* m_pen;
    CBrush* m_brush;
};

// Lays the blend's colour over the area at the blend's opacity; nothing at opacity 0.
inline void LayOver(CDC& dc, const CRect& area, const CColorBlend& blend)
{
    if (blend.GetOpacity() != 0)
        CMsImg32::AlphaBlend(dc, area, blend.GetColor(), blend.GetOpacity());
}

// PS_SOLID, one pixel wide.
inline bool MakeSolidPen(CPen& pen, COLORREF color)
{
    return pen.CreatePen(PS_SOLID, 1, color) != FALSE;
}

// A geometric dotted pen, one unit wide, whose colour comes from a solid brush.
inline bool MakeDottedPen(CPen& pen, COLORREF color)
{
    LOGBRUSH brush = {BS_SOLID, color, 0};
    return pen.CreatePen(PS_GEOMETRIC | PS_DOT, 1, &brush) != FALSE;
}

// A pen of its own, solid or dotted, selected into the device context for the life of the guard; the
// pen and brush selected before are put back afterwards, before the pen is deleted. When the pen cannot
// be made nothing is selected and the guard is false: the caller draws nothing. A brush the caller
// selects as well must be made before the guard, so that it is deselected before it goes.
class CPenSelection
{
public:
    enum Style
    {
        Solid,
        Dotted
    };

    CPenSelection(CDC& dc, Style style, COLORREF color)
        : m_keeper(dc), m_made(style == Dotted ? MakeDottedPen(m_pen, color) : MakeSolidPen(m_pen, color))
    {
        if (m_made)
            dc.SelectObject(&m_pen);
    }
    CPenSelection(const CPenSelection&) = delete;
    CPenSelection& operator=(const CPenSelection&) = delete;

    explicit operator bool() const { return m_made; }

private:
    CPen m_pen;   // before the keeper: deleted after the keeper has put the previous pen back
    CSelectionKeeper m_keeper;
    bool m_made;
};

inline void Line(CDC& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

// Selects the font for the life of the guard, and the previous one back afterwards; nothing when the
// font is null or selected already (the grid selects its font into the device context for the whole
// pass, so cells in that font select nothing).
class CFontSelection
{
public:
    CFontSelection(CDC& dc, CFont* font) : m_dc(dc), m_previous(NULL)
    {
        HDC attributes = dc.m_hAttribDC != NULL ? dc.m_hAttribDC : dc.m_hDC;
        if (font != NULL && ::GetCurrentObject(attributes, OBJ_FONT) != font->GetSafeHandle())
            m_previous = dc.SelectObject(font);
    }
    ~CFontSelection()
    {
        if (m_previous != NULL)
            m_dc.SelectObject(m_previous);
    }
    CFontSelection(const CFontSelection&) = delete;
    CFontSelection& operator=(const CFontSelection&) = delete;

private:
    CDC& m_dc;
    CFont* m_previous;
};

// Text in the colour over a transparent background for the life of the guard; the previous colour
// and background mode are put back afterwards.
class CTransparentText
{
public:
    CTransparentText(CDC& dc, COLORREF color)
        : m_dc(dc), m_previousColor(dc.SetTextColor(color)), m_previousMode(dc.SetBkMode(TRANSPARENT))
    {
    }
    ~CTransparentText()
    {
        m_dc.SetBkMode(m_previousMode);
        m_dc.SetTextColor(m_previousColor);
    }
    CTransparentText(const CTransparentText&) = delete;
    CTransparentText& operator=(const CTransparentText&) = delete;

private:
    CDC& m_dc;
    COLORREF m_previousColor;
    int m_previousMode;
};

// FillRect with a solid brush of the colour: the device context's own DC brush, which needs no brush
// made per cell; its colour is set only when it differs, and put back afterwards. Stock objects live
// as long as the process, so the brush's handle is read once.
inline void FillSolidBrush(CDC& dc, const CRect& rect, COLORREF color)
{
    static const HBRUSH dcBrush = static_cast<HBRUSH>(::GetStockObject(DC_BRUSH));
    const HDC hdc = dc.GetSafeHdc();
    const COLORREF previous = ::GetDCBrushColor(hdc);
    if (previous == color) {
        ::FillRect(hdc, &rect, dcBrush);
        return;
    }
    ::SetDCBrushColor(hdc, color);
    ::FillRect(hdc, &rect, dcBrush);
    ::SetDCBrushColor(hdc, previous);
}

// FillSolidRect, with the device context's back colour put back afterwards.
inline void FillSolid(CDC& dc, const CRect& rect, COLORREF color)
{
    const COLORREF back = dc.GetBkColor();
    dc.FillSolidRect(&rect, color);
    dc.SetBkColor(back);
}

// The key colour of image copies: pixels of it are left out when the copy is laid into its target.
const COLORREF kImageKeyColor = 0xEAEEED;

// Draws the image at its own size onto a scratch bitmap filled with fill, then scales that into target
// without the pixels of the key colour. Answers TransparentBlt's result: 0 when nothing was copied (no
// scratch bitmap, or the system drawing library is missing).
inline int CopyImageWithoutKey(CDC& dc, CImageList& images, int image, const CSize& size, const CRect& target,
                               COLORREF fill)
{
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, size.cx, size.cy))
        return 0;
    CBitmap* previous = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, size.cx, size.cy, fill);
    images.Draw(&memory, image, CPoint(0, 0), ILD_TRANSPARENT);
    const int copied = CMsImg32::TransparentBlt(dc.GetSafeHdc(), target.left, target.top, target.Width(),
                                                target.Height(), memory.GetSafeHdc(), 0, 0, size.cx, size.cy,
                                                kImageKeyColor);
    memory.SelectObject(previous);
    return copied;
}

}  // namespace Ostrel::GUI::Drawing
