#pragma once

// Row heights given as a list, with their tops summed in advance: the answers every index of row
// heights must give, for the layout's tests without row contexts.
#include "Rows/RowHeights.h"

#include <algorithm>
#include <vector>

namespace LayoutTest {

class PlainHeights final : public Ostrel::GUI::IRowHeights
{
public:
    PlainHeights() = default;
    explicit PlainHeights(std::vector<int> heights) { Assign(std::move(heights)); }

    void Assign(std::vector<int> heights)
    {
        m_heights = std::move(heights);
        m_tops.assign(1, 0);
        for (int height : m_heights)
            m_tops.push_back(m_tops.back() + height);
    }

    int GetRowCount() const override { return static_cast<int>(m_heights.size()); }
    int GetRowHeight(int row) const override { return m_heights.at(static_cast<size_t>(row)); }
    long long GetRowTop(int position) const override { return m_tops.at(static_cast<size_t>(position)); }
    int GetRowAt(long long offset) const override
    {
        return static_cast<int>(std::upper_bound(m_tops.begin(), m_tops.end(), offset) - m_tops.begin()) - 1;
    }

private:
    std::vector<int> m_heights;
    std::vector<long long> m_tops{0};
};

}  // namespace LayoutTest
