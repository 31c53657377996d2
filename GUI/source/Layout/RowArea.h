#pragma once

#include "Rows/RowHeights.h"

#include <Ostrel/Common/Export.h>

#include <afxwin.h>

namespace Ostrel::GUI {

// One context's rows laid out in its band of the client area: the rows stand one under the other
// from the first shown row (row 0 of the fixed rows, the first visible row of the scrollable ones) at
// the area's top, each as high as it is; what lies below the area's bottom is cut off. Everything
// vertical of the layout is counted here, on plain numbers, so that it runs without a window.
//
// Nothing walks the rows: every question is a lookup of tops and rows in the heights (IRowHeights),
// so its cost does not grow with the number of rows, nor with the number of rows in view.
class OSTREL_API CRowArea
{
public:
    // first: the first shown row, -1 for an empty list; top and bottom: the area's band in client
    // coordinates (bottom excluded).
    CRowArea(const IRowHeights& rows, int first, int top, int bottom);

    int GetFirst() const { return m_first; }
    int GetCount() const { return m_count; }
    int GetHeight() const { return m_bottom - m_top; }

    // The number of whole rows that fit in the area's height, counted from start towards the last row
    // (downwards) or towards row 0: a row counts while the running sum of heights stays within the
    // height. 0 when start names no row.
    int CountFittingRows(int start, bool downwards) const;
    // The last row at least partly in the area; -1 for an empty list.
    int GetLastVisibleRow() const;
    // Where the row at that position of the list begins in the area: the area's top for a position
    // at or above the first shown row, the bottom for one at or below the bottom. The position may be
    // the row count: the place after the last row.
    int GetPositionTop(int position) const;
    // The row's band in the area, cut off at the bottom: false (and an empty band) for a row outside
    // the list, above the first shown row or beginning at or below the area's bottom.
    bool GetVisibleBand(int row, int& top, int& bottom) const;
    // The row's whole band, also above the first shown row or below the area, placed by the heights
    // of the rows in between. False for a row outside the list.
    bool GetVirtualBand(int row, int& top, int& bottom) const;
    // The row whose visible band holds the client y: -1 outside the area and in the room below the
    // last row.
    int GetRowAt(int y) const;
    // The row whose whole band holds the client y, counted on above and below the area: row 0 above
    // the first row, the last row below the last one; -1 for an empty list.
    int GetNearestRow(int y) const;
    // The summed height of the rows from `from` up to `to` (excluded); both are kept inside the list
    // and 0 comes back when `to` is not after `from`.
    int GetRowsHeight(int from, int to) const;

    // The first visible row that a vertical scroll-bar code asks for; -1 when the code moves
    // nothing. trackPosition is the thumb's position for the thumb codes.
    int GetScrollTarget(UINT code, int trackPosition) const;
    // The first row of the last full page: the last row and the rows above it that fit with it.
    int GetLastPageStart() const;
    // The first visible row that brings the row into view, -1 when it is in view already (or outside
    // the list): a row above the view becomes the first; a row below it becomes the last whole row.
    int GetEnsureVisibleTarget(int row) const;

private:
    bool Contains(int row) const { return row >= 0 && row < m_count; }
    // The offset from the top of row 0 that lies at the client y, and back.
    long long OffsetAt(int y) const { return m_firstTop + (y - m_top); }
    int ClientY(long long offset) const;

    const IRowHeights& m_rows;
    int m_count;
    int m_first;
    int m_top;
    int m_bottom;
    long long m_firstTop;   // the first shown row's offset from the top of row 0
};

}  // namespace Ostrel::GUI
