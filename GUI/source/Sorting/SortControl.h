#pragma once

// The grid's sorting and filtering control. The sort levels are the header's; this control keeps
// which contexts receive them and the host's row filter, and turns the public sort methods and a
// click on a column's box into changes of the header's levels. Sorting and filtering themselves (the
// comparisons, the sorted places, the rows hidden and shown) are the row model's work.
//
// It owns the sorted contexts and the filter (not the filter's life: the grid releases it when it
// goes). It reaches the rows and their selection directly and the rest of the grid through ISortHost.
// The public sort and filter methods name its members directly; the row model asks it which contexts
// are sorted and whether a row is filtered (through the grid's row host); the mouse sets off
// ToggleSort.
//
//   SetSort(update), a header sort notice, DeleteAll, a load -> UpdateSort: the row model copies the
//     header's first levels into the sorted contexts and re-sorts them (the focus stays on its
//     handle), the window is repainted; SetSort re-sorts only when the header's notice did not (the
//     level was already set)
//   SetFilter -> UpdateFilter: the row model asks the filter again for every row (the controls of the
//     rows it hides are hidden with them), the layout follows, the focus goes
#include "Support/GridView.h"

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/SortInfo.h>

namespace Ostrel::GUI {

class CGridItem;
class CRowModel;
class CRowSelection;
class IGridFilter;
class ISortHost;

class OSTREL_API CSortControl final
{
public:
    // What the grid stores in its archive, as kept (the mask as ContextType bits).
    struct CSettings
    {
        int sortedContexts = AllContexts;
    };

    // The host, the rows and their selection must outlive the control.
    CSortControl(ISortHost& host, IGridView& view, CRowModel& rows, CRowSelection& selection);

    // --- sorting ---
    // Stores the mask; nothing is re-sorted until the next UpdateSort.
    void SetSortedContext(ContextType contexts) { m_settings.sortedContexts = contexts; }
    ContextType GetSortedContext() const { return static_cast<ContextType>(m_settings.sortedContexts); }
    const CSettings& GetSettings() const { return m_settings; }
    // As loaded: nothing is re-sorted.
    void TakeSettings(const CSettings& settings) { m_settings = settings; }
    // Forwarded to the header; without one the setters do nothing and the questions answer false.
    void AllowSort(bool allow);
    bool CanSort();
    void AllowMultiSort(bool allow);
    bool CanMultiSort();
    // The header's levels go and both contexts' levels are emptied; the rows keep their present order.
    void ResetSort(bool repaint);
    // The header's level (which the header's rules may refuse), then with update UpdateSort.
    void SetSort(int level, const CSortInfo& info, bool update);
    CSortInfo GetSort(int level);
    int GetSortLevels();
    // The sorted contexts take the header's levels and re-sort; without a header both contexts only
    // lose their levels.
    void UpdateSort();
    // A click on the column's header box that was neither a drag nor a resize; multi while Ctrl was
    // held. True when a level was set.
    bool ToggleSort(long fid, bool multi);

    // --- filtering ---
    // Stores the filter (NULL removes filtering) and applies it; answers the previous one.
    IGridFilter* SetFilter(IGridFilter* filter);
    IGridFilter* GetFilter() { return m_filter; }
    void UpdateFilter();
    // The filter hides the row.
    bool IsFiltered(CGridItem* item);
    // The filter leaves the grid: deleted when it asks for it.
    void ReleaseFilter();

private:
    CSortControl(const CSortControl&) = delete;
    CSortControl& operator=(const CSortControl&) = delete;

    ISortHost& m_host;
    IGridView& m_view;
    CRowModel& m_rows;
    CRowSelection& m_selection;
    CSettings m_settings;
    IGridFilter* m_filter = nullptr;   // plug-in
    unsigned m_sorts = 0;              // the re-sorts so far, so that SetSort sorts once
};

}  // namespace Ostrel::GUI
