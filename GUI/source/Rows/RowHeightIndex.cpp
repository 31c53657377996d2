#include "Rows/RowHeightIndex.h"

#include <Ostrel/GUI/GridItem.h>

#include <algorithm>
#include <map>

namespace Ostrel::GUI {

namespace {

// The tops are summed this many rows at a time when a lookup by offset has to go on past the valid
// part: far enough that a lookup rarely takes two steps, short enough that a lookup near the top of a
// long list does not sum it all.
constexpr int kSumStep = 256;

// Up to this many distinct heights are searched in order.
constexpr size_t kShortCounts = 8;

// A height below 0 (a host may set any) takes no room.
int RoomOf(int height) { return std::max(height, 0); }

int HeightAt(const CRowHeightIndex::RowList& rows, int row) { return RoomOf(rows[row]->GetItem()->GetHeight()); }

}  // namespace

CRowHeightIndex::CRowHeightIndex(const RowList& rows) : m_rows(rows), m_counted(0), m_validThrough(0) {}

std::vector<CRowHeightIndex::CHeightCount>::iterator CRowHeightIndex::FindCount(int height)
{
    if (m_counts.size() > kShortCounts)
        return std::lower_bound(m_counts.begin(), m_counts.end(), height,
                                [](const CHeightCount& count, int value) { return count.height < value; });
    auto found = m_counts.begin();
    while (found != m_counts.end() && found->height < height)
        ++found;
    return found;
}

void CRowHeightIndex::AddRow(int height)
{
    auto found = FindCount(height);
    if (found != m_counts.end() && found->height == height)
        ++found->rows;
    else
        m_counts.insert(found, CHeightCount{height, 1});
    ++m_counted;
}

void CRowHeightIndex::RemoveRow(int height)
{
    auto found = FindCount(height);
    ASSERT(found != m_counts.end() && found->height == height);
    if (found == m_counts.end() || found->height != height)
        return;
    if (--found->rows == 0)
        m_counts.erase(found);
    --m_counted;
}

void CRowHeightIndex::ChangeHeight(int from, int to)
{
    if (from == to)
        return;
    RemoveRow(from);
    AddRow(to);
}

void CRowHeightIndex::Recount()
{
    m_counts.clear();
    m_counted = 0;
    for (CGridRowBridge* bridge : m_rows)
        AddRow(bridge->GetItem()->GetHeight());
    m_validThrough = 0;
}

// The counts may lag behind the list while a block of rows enters or leaves it (the list changes
// first, then each handle reports): only counts that cover exactly the list's rows are trusted.
int CRowHeightIndex::GetUniformHeight() const
{
    if (m_counts.size() != 1 || m_counted != m_rows.size())
        return -1;
    return RoomOf(m_counts.front().height);
}

int CRowHeightIndex::GetRowCount() const { return m_rows.size(); }

int CRowHeightIndex::GetRowHeight(int row) const
{
    ASSERT(row >= 0 && row < m_rows.size());
    return HeightAt(m_rows, row);
}

void CRowHeightIndex::ExtendThrough(int position) const
{
    const int count = m_rows.size();
    ASSERT(position >= 0 && position <= count);
    // The list may have shrunk below the mark: what lies beyond it is summed again.
    m_validThrough = std::min(m_validThrough, count);
    if (position <= m_validThrough && !m_tops.empty())
        return;
    m_tops.resize(static_cast<size_t>(count) + 1);
    long long top = m_tops[static_cast<size_t>(m_validThrough)];
    for (int row = m_validThrough; row < position; ++row) {
        top += HeightAt(m_rows, row);
        m_tops[static_cast<size_t>(row) + 1] = top;
    }
    m_validThrough = std::max(m_validThrough, position);
}

long long CRowHeightIndex::GetRowTop(int position) const
{
    ASSERT(position >= 0 && position <= m_rows.size());
    const int uniform = GetUniformHeight();
    if (uniform >= 0)
        return static_cast<long long>(position) * uniform;
    ExtendThrough(position);
    return m_tops[static_cast<size_t>(position)];
}

int CRowHeightIndex::GetRowAt(long long offset) const
{
    ASSERT(offset >= 0);
    const int count = m_rows.size();
    const int uniform = GetUniformHeight();
    if (uniform > 0)
        return static_cast<int>(std::min<long long>(offset / uniform, count));
    if (uniform == 0 || count == 0)
        return count;
    // The tops are summed on until they pass the offset or reach the end; the answer lies in the
    // valid part then.
    ExtendThrough(0);
    while (m_validThrough < count && m_tops[static_cast<size_t>(m_validThrough)] <= offset)
        ExtendThrough(std::min(count, m_validThrough + kSumStep));
    const auto valid = m_tops.begin() + m_validThrough + 1;
    return static_cast<int>(std::upper_bound(m_tops.begin(), valid, offset) - m_tops.begin()) - 1;
}

std::string CRowHeightIndex::Check() const
{
    std::map<int, int> counted;
    for (CGridRowBridge* bridge : m_rows)
        ++counted[bridge->GetItem()->GetHeight()];
    if (static_cast<int>(counted.size()) != static_cast<int>(m_counts.size()) || m_counted != m_rows.size())
        return "the index of row heights counts other heights than the rows have";
    for (const CHeightCount& count : m_counts) {
        auto found = counted.find(count.height);
        if (found == counted.end() || found->second != count.rows)
            return "the index of row heights counts another number of rows of a height than are shown";
    }
    if (m_tops.empty())
        return std::string();
    long long top = 0;
    for (int row = 0; row <= std::min(m_validThrough, m_rows.size()); ++row) {
        if (m_tops[static_cast<size_t>(row)] != top)
            return "the index of row heights keeps a stale top below its mark";
        if (row < m_rows.size())
            top += HeightAt(m_rows, row);
    }
    return std::string();
}

}  // namespace Ostrel::GUI
