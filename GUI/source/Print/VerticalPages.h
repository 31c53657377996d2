#pragma once

// The vertical pages of a printed grid, from the top, as printing and the preview both walk them: the
// fixed rows first, then the scrollable ones, each page beginning at the row after the last one the
// page before placed; the header on the first page, and on the others only when it is repeated.
//
// They differ only for a grid without rows to print: the printed document then has no page, while the
// preview shows one page with only the header (its first page is laid out from the first kind of row
// the settings print, whether the grid has such rows or not).
#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ContextType.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class CGrid;
class CPrintPage;
class CPrintSettings;

class OSTREL_API CVerticalPages
{
public:
    // Where the walk begins.
    enum Start
    {
        FirstPrintedRow = 0,       // printing: no page without a row to print
        FirstPrintedContext = 1    // the preview: a first page in any case, the header alone without rows
    };

    // The walk over the grid's rows for pages of that area (screen pixels at zoom 1). The settings are
    // held by reference and must outlive the walk.
    CVerticalPages(CGrid* grid, const CPrintSettings& settings, CSize area, Start start = FirstPrintedRow);

    // Lays the next vertical page out into page, drawn or only measured; false when no page is left.
    bool Next(CPrintPage& page, bool draw);
    // The vertical pages laid out so far.
    int GetCount() const { return m_count; }

private:
    CGrid* m_grid;
    const CPrintSettings& m_settings;
    CSize m_area;
    int m_nextRow = 0;
    ContextType m_nextContext = NoContext;   // NoContext: the walk is over
    int m_count = 0;
};

}  // namespace Ostrel::GUI
