#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/HighlightSettings.h>

#include <afxwin.h>

namespace Ostrel::GUI {

// Colours, rectangles, font and text offsets of one line or cell being painted, with the grid's
// highlight settings. Copied into every line and every cell: a painter that changes a cell's record
// changes neither its line nor the other cells.
//
// The visible rect is the part on screen (scrollable cells are cut at the fixed columns), the virtual
// rect the whole line or cell, the clip rect the visible rect within the area being painted. The font
// is not owned; null draws with the font selected in the device context.
class OSTREL_API CPaintInfo
{
public:
    // Black on white, empty rectangles, no font, text offsets 2 and 2, default highlight settings.
    CPaintInfo();
    CPaintInfo(COLORREF fore, COLORREF back, CRect visible, CRect virtualRect, CRect clip, CFont* font,
               int leftOffset, int rightOffset, const CHighlightSettings& highlight);
    CPaintInfo(const CPaintInfo& other);
    CPaintInfo& operator=(const CPaintInfo& other);

    COLORREF GetForeColor() const { return m_foreColor; }
    COLORREF GetBackColor() const { return m_backColor; }
    const CRect& GetVisibleRect() const { return m_visibleRect; }
    const CRect& GetVirtualRect() const { return m_virtualRect; }
    const CRect& GetClipRect() const { return m_clipRect; }
    CFont* GetFont() const { return m_font; }
    int GetLeftTextOffset() const { return m_leftTextOffset; }
    int GetRightTextOffset() const { return m_rightTextOffset; }
    const CHighlightSettings& GetHighlightSettings() const { return m_highlight; }

    void SetForeColor(COLORREF color) { m_foreColor = color; }
    void SetBackColor(COLORREF color) { m_backColor = color; }
    void SetVisibleRect(const CRect& rect) { m_visibleRect = rect; }
    void SetVirtualRect(const CRect& rect) { m_virtualRect = rect; }
    void SetClipRect(const CRect& rect) { m_clipRect = rect; }
    void SetFont(CFont* font) { m_font = font; }
    void SetLeftTextOffset(int offset) { m_leftTextOffset = offset; }
    void SetRightTextOffset(int offset) { m_rightTextOffset = offset; }
    void SetHighlightSettings(const CHighlightSettings& highlight) { m_highlight = highlight; }

private:
    COLORREF m_foreColor;
    COLORREF m_backColor;
    CRect m_visibleRect;
    CRect m_virtualRect;
    CRect m_clipRect;
    CFont* m_font;
    int m_leftTextOffset;
    int m_rightTextOffset;
    CHighlightSettings m_highlight;
};

}  // namespace Ostrel::GUI
