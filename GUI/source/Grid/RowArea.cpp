/*
 * Measures a vertical band of rows whose heights come from an IRowHeights, given the first row
 * shown and the band's top and bottom in pixels. The methods walk the heights one row at a time
 * from the first row, so they follow the heights at call time, while the row count is the one read
 * at construction. The scroll and ensure-visible targets give a new first row, or -1 when nothing
 * should move.
 */
#include "RowArea.h"

#include <algorithm>

namespace Ostrel::GUI {

CRowArea::CRowArea(const IRowHeights& rows, int first, int top, int bottom)
    : m_rows(rows)
    , m_count(rows.GetRowCount())
    , m_first(first)
    , m_top(top)
    , m_bottom(bottom)
{
    ASSERT(first >= -1 && (first < m_count || m_count == 0));
}

// Only whole rows count: heights of 20, 20 and 20 in a 50-pixel area sum to 20 and 40, then 60
// breaks the loop, giving 2; a start row taller than the area gives 0.
int CRowArea::CountFittingRows(int start, bool downwards) const
{
    if (!Contains(start))
        return 0;
    const int height = GetHeight();
    const int step = downwards ? 1 : -1;
    int sum = 0;
    int count = 0;
    for (int row = start; Contains(row); row += step) {
        sum += m_rows.GetRowHeight(row);
        if (sum > height)
            break;
        ++count;
    }
    return count;
}

// A row cut off at the bottom still counts: with top 0, bottom 50 and rows of 20, the walk stops
// at row 2, which spans 40 to 60.
int CRowArea::GetLastVisibleRow() const
{
    if (!Contains(m_first))
        return -1;
    int row = m_first;
    int top = m_top;
    while (row + 1 < m_count) {
        top += m_rows.GetRowHeight(row);
        if (top >= m_bottom)
            break;
        ++row;
    }
    return row;
}

int CRowArea::GetPositionTop(int position) const
{
    int y = m_top;
    for (int walk = std::max(m_first, 0); walk < position && walk < m_count && y < m_bottom; ++walk)
        y += m_rows.GetRowHeight(walk);
    return std::min(y, m_bottom);
}

bool CRowArea::GetVisibleBand(int row, int& top, int& bottom) const
{
    top = bottom = 0;
    if (!Contains(row) || !Contains(m_first) || row < m_first)
        return false;
    const int y = GetPositionTop(row);
    if (y >= m_bottom)
        return false;
    top = y;
    bottom = std::min(y + m_rows.GetRowHeight(row), m_bottom);
    return true;
}

// Unlike the visible band, nothing is clipped and rows above the first get a band above the top:
// with top 0, rows of 20, first row 3 and row 1, the band runs from -40 to -20.
bool CRowArea::GetVirtualBand(int row, int& top, int& bottom) const
{
    top = bottom = 0;
    if (!Contains(row) || !Contains(m_first))
        return false;
    if (row < m_first) {
        top = m_top;
        for (int walk = row; walk < m_first; ++walk)
            top -= m_rows.GetRowHeight(walk);
        bottom = top + m_rows.GetRowHeight(row);
    } else {
        bottom = m_top;
        for (int walk = m_first; walk <= row; ++walk)
            bottom += m_rows.GetRowHeight(walk);
        top = bottom - m_rows.GetRowHeight(row);
    }
    return true;
}

// With 10 rows, of which 2 fit counting up from the last one, the last page starts at row 8.
int CRowArea::GetLastPageStart() const
{
    return m_count - CountFittingRows(m_count - 1, false);
}

int CRowArea::GetScrollTarget(UINT code, int trackPosition) const
{
    const int first = m_first;
    const int count = m_count;
    if (count == 0)
        return -1;
    switch (code) {
    case SB_LINEUP:
        return first > 0 ? first - 1 : -1;
    case SB_LINEDOWN:
        return first <= GetLastPageStart() - 1 && first + 1 < count ? first + 1 : -1;
    case SB_PAGEUP: {
        // One row of the old page stays in view.
        const int fitting = CountFittingRows(first, false);
        return std::max(first - std::max(fitting - 1, 0), 0);
    }
    case SB_PAGEDOWN: {
        const int fitting = CountFittingRows(first, true);
        return std::min(first + std::max(fitting - 1, 0), GetLastPageStart());
    }
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return trackPosition >= 0 && trackPosition < count ? trackPosition : -1;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return count >= 2 ? GetLastPageStart() : -1;
    default:
        return -1;
    }
}

// For a row below the first: with first row 0, row 7 and 3 rows fitting upward from it, the target
// is 5, so row 7 ends at the bottom; a row that is already among those fitting rows needs no
// scroll.
int CRowArea::GetEnsureVisibleTarget(int row) const
{
    if (!Contains(row) || row == m_first)
        return -1;
    if (row < m_first)
        return row;
    // A row taller than the whole area counts as fitting alone, so that it is scrolled to the top
    // rather than past it.
    const int fitting = std::max(CountFittingRows(row, false), 1);
    if (row < m_first + fitting)
        return -1;
    return row - fitting + 1;
}

}  // namespace Ostrel::GUI
