// Sorting and filtering of both contexts: the header's levels taken over and the rows re-sorted, the
// filter asked again for every row.
#include "Support/SortLevelLimit.h"
#include "Rows/GridContextImpl.h"
#include "Rows/RowModel.h"
#include "Rows/RowNode.h"
#include "Rows/RowWatch.h"

#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Header.h>

#include <algorithm>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

void CRowModel::UpdateSort()
{
    CHeader* header = m_host.GetHeader();
    if (header == nullptr) {
        ClearSortLevels();
        return;
    }
    // Each context's re-sort keeps the focus on its row.
    const int levels = std::min(header->GetSortLevels(), kMaxSortLevels);
    const ContextType sorted = m_host.GetSortedContext();
    for (CGridContext* rows : {m_pScrollable, m_pFixed}) {
        CGridContext::Impl& context = CGridContext::Impl::Of(*rows);
        context.ClearSortLevels();
        if ((sorted & context.GetContextType()) == 0)
            continue;
        for (int level = 0; level < levels; ++level)
            context.SetSortLevel(level, header->GetSort(level));
        context.Resort();
    }
}

void CRowModel::ClearSortLevels()
{
    CGridContext::Impl::Of(*m_pFixed).ClearSortLevels();
    CGridContext::Impl::Of(*m_pScrollable).ClearSortLevels();
}

void CRowModel::UpdateFilter()
{
    CGridContext::Impl::Of(*m_pFixed).RefilterAll();
    CGridContext::Impl::Of(*m_pScrollable).RefilterAll();
    // A hidden row's controls were hidden as it left the row list; this also hides those of rows that
    // never entered it.
    // Hiding a control runs its window's handler, which may delete rows still to come.
    const std::vector<CGridItem*> handles = GetHandles(AllContexts);
    CRowWatch watch(handles);
    for (CGridItem* item : handles)
        if (watch.IsAlive(item) && Exists(item) && !item->IsVisible() && item->GetControls() != nullptr)
            CRowNode(*item).ShowControls(false);
}

}  // namespace Ostrel::GUI
