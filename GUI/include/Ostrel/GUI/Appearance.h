#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ColorBlend.h>

#include <afx.h>

namespace Ostrel::GUI {

// The colour scheme of a grid: text and back colours of the rows, grid-line colours and switches, and
// the tints laid over selected rows, the focused row, sorted columns and the rubber band.
//
// Rows of even index (the first, third, ... of a context) take the "odd" colours and rows of odd index
// the "even" ones; the painters read them through the row's paint info.
//
// Archive layout: int version (1); six DWORD colours (text even, text odd, back even, back odd,
// vertical lines, horizontal lines); four CColorBlend layouts (selected line, focused line, sorted
// column, mouse selection); int vertical lines enabled; int horizontal lines enabled. 72 bytes.
class OSTREL_API CAppearance
{
public:
    CAppearance();
    CAppearance(const CAppearance& other);
    CAppearance& operator=(const CAppearance& other);

    COLORREF GetTextEvenColor() const { return m_textEven; }
    COLORREF GetTextOddColor() const { return m_textOdd; }
    COLORREF GetBackEvenColor() const { return m_backEven; }
    COLORREF GetBackOddColor() const { return m_backOdd; }
    COLORREF GetVerticalLinesColor() const { return m_verticalLines; }
    COLORREF GetHorizontalLinesColor() const { return m_horizontalLines; }
    CColorBlend GetSelectedLineColor() const { return m_selectedLine; }
    CColorBlend GetFocusedLineColor() const { return m_focusedLine; }
    CColorBlend GetSortedColumnColor() const { return m_sortedColumn; }
    CColorBlend GetMouseSelectionColor() const { return m_mouseSelection; }
    bool IsVerticalLinesEnabled() const { return m_verticalLinesEnabled; }
    bool IsHorizontalLinesEnabled() const { return m_horizontalLinesEnabled; }

    void SetTextEvenColor(COLORREF color) { m_textEven = color; }
    void SetTextOddColor(COLORREF color) { m_textOdd = color; }
    void SetBackEvenColor(COLORREF color) { m_backEven = color; }
    void SetBackOddColor(COLORREF color) { m_backOdd = color; }
    void SetVerticalLinesColor(COLORREF color) { m_verticalLines = color; }
    void SetHorizontalLinesColor(COLORREF color) { m_horizontalLines = color; }
    void SetSelectedLineColor(CColorBlend blend) { m_selectedLine = blend; }
    void SetFocusedLineColor(CColorBlend blend) { m_focusedLine = blend; }
    void SetSortedColumnColor(CColorBlend blend) { m_sortedColumn = blend; }
    void SetMouseSelectionColor(CColorBlend blend) { m_mouseSelection = blend; }
    void EnableVerticalLines(bool enable) { m_verticalLinesEnabled = enable; }
    void EnableHorizontalLines(bool enable) { m_horizontalLinesEnabled = enable; }

    static int GetSerializeVertion();
    // A newer stored version (of the appearance or of one of its blends) throws
    // CArchiveException::badSchema and leaves the appearance as it was.
    void Serialize(CArchive& ar);

private:
    COLORREF m_textEven;
    COLORREF m_textOdd;
    COLORREF m_backEven;
    COLORREF m_backOdd;
    COLORREF m_verticalLines;
    COLORREF m_horizontalLines;
    CColorBlend m_selectedLine;
    CColorBlend m_focusedLine;
    CColorBlend m_sortedColumn;
    CColorBlend m_mouseSelection;
    bool m_verticalLinesEnabled;
    bool m_horizontalLinesEnabled;
};

}  // namespace Ostrel::GUI
