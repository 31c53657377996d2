#pragma once

#include "Rows/RowBridge.h"
#include "Rows/RowHeights.h"

#include <Ostrel/Common/Export.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Ostrel::GUI {

// The index of the row heights of one context, kept beside its row list by the row structures (a row
// entering or leaving the list, a block of rows moving, the bridges handed out again after a sort, a
// shown row's height changing) and read by the layout. Each row is as high as its handle says
// (CGridItem::GetHeight); the index only remembers what it summed.
//
// Two parts:
// - the number of shown rows of each height, kept on every change. While all shown rows share one
//   height every question is plain arithmetic, and the second part is neither read nor kept.
// - the rows' tops (sums of the heights before each row), valid from row 0 up to a mark. A change
//   only lowers the mark to the first row whose top it may move; a question extends the sums from the
//   mark as far as it needs, so a burst of changes between two paints costs one walk over the rows
//   below the highest change. Lookups are halving searches over the valid part.
//
// Cost of a change: one comparison for the mark, and a search among the distinct heights (in order
// while they are few, mostly a single one; by halving else), with an insertion or erasure only when a
// height appears or disappears.
// Memory: 8 bytes a row for the tops, allocated only once heights differ; a few words per distinct
// height.
class OSTREL_API CRowHeightIndex final : public IRowHeights
{
public:
    typedef CRowList RowList;

    // The index of that row list, which must outlive it; empty like a new list.
    explicit CRowHeightIndex(const RowList& rows);

    // What the row structures report as they change the list. A row of that height entered or left
    // the list:
    void AddRow(int height);
    void RemoveRow(int height);
    // a shown row's height changed:
    void ChangeHeight(int from, int to);
    // the rows from the position on moved, came, went or changed height (the position's own top stays,
    // those below it are summed again when asked);
    void Invalidate(int position) { m_validThrough = std::min(m_validThrough, std::max(position, 0)); }
    // every shown row's height may have changed (the context gave all its rows a new one): counted
    // again from the list.
    void Recount();

    // The height that every shown row has; -1 while the heights differ or no row is shown.
    int GetUniformHeight() const;

    int GetRowCount() const override;
    int GetRowHeight(int row) const override;
    long long GetRowTop(int position) const override;
    int GetRowAt(long long offset) const override;

    // An empty string when the counts agree with the heights of the rows in the list and the valid
    // tops with their sums; else what disagrees. For the row checker.
    std::string Check() const;

private:
    CRowHeightIndex(const CRowHeightIndex&) = delete;
    CRowHeightIndex& operator=(const CRowHeightIndex&) = delete;

    struct CHeightCount
    {
        int height;
        int rows;
    };

    // Makes the tops valid through the position (at most the row count).
    void ExtendThrough(int position) const;
    // The count of the height, or where it would go; a short list (the usual one) is searched in
    // order, a long one by halving.
    std::vector<CHeightCount>::iterator FindCount(int height);

    const RowList& m_rows;
    std::vector<CHeightCount> m_counts;   // ascending by height; no entry without rows
    int m_counted;                        // the rows counted in m_counts
    // m_tops[p] is the top of position p for every p up to m_validThrough; m_tops[0] is 0.
    mutable std::vector<long long> m_tops;
    mutable int m_validThrough;
};

}  // namespace Ostrel::GUI
