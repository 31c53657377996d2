#include "Layout/RowArea.h"

#include <algorithm>
#include <climits>

namespace Ostrel::GUI {

CRowArea::CRowArea(const IRowHeights& rows, int first, int top, int bottom)
    : m_rows(rows)
    , m_count(rows.GetRowCount())
    , m_first(first)
    , m_top(top)
    , m_bottom(bottom)
    , m_firstTop(0)
{
    ASSERT(first >= -1 && (first < m_count || m_count == 0));
    if (Contains(first))
        m_firstTop = rows.GetRowTop(first);
}

// Rows far above or below the view lie outside what client coordinates can hold: they are kept at the
// edge, where nothing is ever painted.
int CRowArea::ClientY(long long offset) const
{
    const long long y = m_top + (offset - m_firstTop);
    return static_cast<int>(std::max<long long>(INT_MIN / 2, std::min<long long>(y, INT_MAX / 2)));
}

// Downwards, the rows from start fit up to the last position whose top lies within the height below
// start's top; upwards, they fit from the first position whose top lies within the height above the
// bottom of start.
int CRowArea::CountFittingRows(int start, bool downwards) const
{
    const int height = GetHeight();
    if (!Contains(start) || height < 0)
        return 0;
    if (downwards) {
        const int end = m_rows.GetRowAt(m_rows.GetRowTop(start) + height);
        return std::max(end - start, 0);
    }
    const long long limit = m_rows.GetRowTop(start + 1) - height;
    const int begin = limit <= 0 ? 0 : m_rows.GetRowAt(limit - 1) + 1;
    return std::max(start + 1 - begin, 0);
}

// The last row whose top lies above the area's bottom, but at least the first shown row.
int CRowArea::GetLastVisibleRow() const
{
    if (!Contains(m_first))
        return -1;
    const long long bottom = OffsetAt(m_bottom);
    if (bottom <= m_firstTop)
        return m_first;
    return std::min(std::max(m_rows.GetRowAt(bottom - 1), m_first), m_count - 1);
}

int CRowArea::GetPositionTop(int position) const
{
    if (!Contains(m_first) || position <= m_first)
        return std::min(m_top, m_bottom);
    return std::min(ClientY(m_rows.GetRowTop(std::min(position, m_count))), m_bottom);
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

bool CRowArea::GetVirtualBand(int row, int& top, int& bottom) const
{
    top = bottom = 0;
    if (!Contains(row) || !Contains(m_first))
        return false;
    top = ClientY(m_rows.GetRowTop(row));
    bottom = top + m_rows.GetRowHeight(row);
    return true;
}

int CRowArea::GetRowAt(int y) const
{
    if (!Contains(m_first) || y < m_top || y >= m_bottom)
        return -1;
    const int row = m_rows.GetRowAt(OffsetAt(y));
    return row < m_count ? row : -1;
}

int CRowArea::GetNearestRow(int y) const
{
    if (m_count == 0)
        return -1;
    const long long offset = OffsetAt(y);
    if (offset < 0)
        return 0;
    return std::min(m_rows.GetRowAt(offset), m_count - 1);
}

int CRowArea::GetRowsHeight(int from, int to) const
{
    from = std::max(std::min(from, m_count), 0);
    to = std::max(std::min(to, m_count), 0);
    if (to <= from)
        return 0;
    return static_cast<int>(std::min<long long>(m_rows.GetRowTop(to) - m_rows.GetRowTop(from), INT_MAX));
}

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
