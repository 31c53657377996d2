#pragma once

#include <Ostrel/GUI/CellPaintFormat.h>

namespace Ostrel::GUI {

// Draws an integer cell value as a bar filled from the left in place of the text: empty at or below
// the minimum, the whole text rectangle (less one pixel on every side) at or above the maximum.
// Values that are not integers, and a range whose maximum is not above its minimum, draw no bar.
// Progress cells are never highlighted.
//
// Not registered with the painter factory: it names itself as the default cell painter, and Clone
// gives a plain CCellPaintFormat, so a column copied or stored and loaded paints text again.
class OSTREL_API CProgressCellPaintFormat : public CCellPaintFormat
{
public:
    CProgressCellPaintFormat(COLORREF color, long minimum, long maximum);
    CProgressCellPaintFormat(const CProgressCellPaintFormat& other);
    CProgressCellPaintFormat& operator=(const CProgressCellPaintFormat& other);

    void DrawCell(CGridCell& cell, const CPaintContext& context, unsigned int flags) const override;

protected:
    // Draws the bar whatever the PaintText bit says.
    void OnDrawText(CGridCell& cell, const CPaintContext& context, unsigned int flags) override;

private:
    COLORREF m_color;
    long m_minimum;
    long m_maximum;
};

}  // namespace Ostrel::GUI
