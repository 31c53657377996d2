#pragma once

// The popup of a colour picker: 40 fixed colours in five rows of eight and, below them, a bar with the
// current colour that opens the system's colour dialog. It answers its picker once, with the
// registered message "Ostrel.ColorPicker" posted to the picker (lParam the colour), after a choice or
// when it loses the focus.
//
// Lifetime: the picker owns the palette and lets it go with Discard, which destroys the window at once
// and deletes the object when no message handler of the palette is running, else as soon as the
// outermost one returns (a choice closes the palette from within its own mouse handler). A palette
// that was let go no longer calls its picker, which may be gone (destroyed by its owner when told of
// the choice); it reports to the picker's window handle only.
#include <afxwin.h>

namespace Ostrel::GUI {

class CColorPicker;

// The registered message "Ostrel.ColorPicker", registered when the library is loaded.
extern const UINT g_colorPickerMessage;

// The 40 colours, row by row.
constexpr int kPaletteRows = 5;
constexpr int kPaletteColumns = 8;
extern const COLORREF PaletteColors[kPaletteRows * kPaletteColumns];

class CPaletteWnd : public CWnd
{
public:
    CPaletteWnd(CColorPicker* picker, COLORREF color);

    // The window class of every palette, registered on first use.
    static LPCTSTR ClassName();

    // Destroys the window and deletes the object (see the lifetime rule above).
    void Discard();

    // The geometry of a client area: the cell rectangles (empty outside 0 to 39), the current-colour
    // bar, and the cell under a point (-1 for none).
    static CRect CellRect(const CRect& client, int index);
    static CRect BarRect(const CRect& client);
    static int CellAt(const CRect& client, CPoint point);

    COLORREF GetColor() const { return m_color; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);

    DECLARE_MESSAGE_MAP()

private:
    ~CPaletteWnd() override;
    CPaletteWnd(const CPaletteWnd&) = delete;
    CPaletteWnd& operator=(const CPaletteWnd&) = delete;

    // Draws a cell's or the bar's edge: raised when hot (sunken while the left button is down), else
    // flat and sunken.
    void DrawFrame(CDC& dc, const CRect& rect, bool hot) const;

    CColorPicker* m_picker;   // not owned
    COLORREF m_color;         // the colour at opening, the chosen one afterwards
    int m_hotCell = -1;
    bool m_reported = false;  // the palette has answered its picker
    // Handlers of this palette running now, and whether Discard waits for them to return.
    int m_handlerDepth = 0;
    bool m_deletePending = false;
};

}  // namespace Ostrel::GUI
