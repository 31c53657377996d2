#pragma once

// The baseline of the painting benchmarks: a page of cells painted with bare GDI calls, each cell filled
// and its text written, as the cheapest painting of the same texts can be.
#include <Ostrel/Common/ValueType.h>

#include <windows.h>

#include <vector>

namespace OstrelBench {

inline void PaintBareCells(HDC hdc, HBRUSH brush, const std::vector<Ostrel::Common::StlString>& texts, int rows,
                           int columns, int top, int columnWidth, int rowHeight)
{
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int y = top + row * rowHeight;
            const RECT cell = {column * columnWidth, y, (column + 1) * columnWidth, y + rowHeight};
            ::FillRect(hdc, &cell, brush);
            const Ostrel::Common::StlString& text = texts[static_cast<size_t>(row * columns + column)];
            ::ExtTextOut(hdc, cell.left + 2, cell.top, ETO_CLIPPED, &cell, text.c_str(), static_cast<UINT>(text.size()),
                         NULL);
        }
    }
}

}  // namespace OstrelBench
