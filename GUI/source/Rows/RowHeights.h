#pragma once

namespace Ostrel::GUI {

// The heights of one context's shown rows, in row-list order, as the layout reads them: each row's own
// height, and where each row begins, as the offset of its top from the top of row 0. Both directions
// (row to offset, offset to row) answer in logarithmic time or better, whatever the heights are.
class IRowHeights
{
public:
    virtual int GetRowCount() const = 0;
    // Pixels; row lies in [0, GetRowCount()).
    virtual int GetRowHeight(int row) const = 0;
    // The summed height of the rows before the position, which lies in [0, GetRowCount()]: the top of
    // that row, or for the row count the bottom of the last row.
    virtual long long GetRowTop(int position) const = 0;
    // The last position whose top lies at or above the offset (an offset of 0 or more): the row whose
    // band holds the offset, rows without height passed over; the row count for an offset at or below
    // the bottom of the last row.
    virtual int GetRowAt(long long offset) const = 0;

protected:
    ~IRowHeights() = default;
};

}  // namespace Ostrel::GUI
