#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/SortInfo.h>

#include <vector>

namespace Ostrel::GUI {

class CGridItem;
class CGridRowBridge;

// One row context of a grid: a root handle that is never shown, whose children are the top-level
// rows, the row list of the shown rows in display order (a row index is a position in it), and the
// context's sort levels (at most five, level 0 first; none: unsorted). Used on the grid's thread only.
class OSTREL_API CGridContext
{
public:
    typedef std::vector<CGridRowBridge*> RowList;

    // The context of that grid implementation; the root is made expanded. An owner of NULL and
    // NoContext make the process-wide context of rows not placed in any grid.
    CGridContext(CGrid::CGridImpl* owner, ContextType type);
    ~CGridContext();

    CGrid* GetGrid();
    const CGrid* GetGrid() const;
    CGrid::CGridImpl* GetOwner();
    ContextType GetContextType();
    CGridItem* GetRoot();
    RowList* GetRowList();
    int GetRowCount();
    // NULL for a row outside the row list.
    CGridItem* GetItem(int row);

    bool IsSorted();
    std::vector<CSortInfo>& GetSortLevels();
    // Only 0 <= level < 5 and level <= the count: the count appends, a lower level replaces.
    void SetSortLevel(int level, CSortInfo info);
    void ClearSortLevels();

private:
    CGridContext(const CGridContext&) = delete;
    CGridContext& operator=(const CGridContext&) = delete;

    CGrid::CGridImpl* m_pOwner;
    CGridItem* m_pRoot;
    RowList* m_pRows;
    std::vector<CSortInfo> m_sortLevels;
    ContextType m_type;
};

}  // namespace Ostrel::GUI
