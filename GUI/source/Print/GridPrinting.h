#pragma once

// Printing of one grid: the grid's own print information, which printing and the preview use when
// the caller gives none, and the print previews open on the grid, which go with its window. It reads
// the grid through its view (IGridView) and asks it through IPrintSource, both of which it hands on to
// the print code (the pages, the walk of vertical pages and the preview reach a live grid's printing
// through the grid itself, PrintingOf). The grid's public Print and PrintPreview name its members; the
// grid closes the previews when its window goes.
#include "Print/PrintSource.h"
#include "Support/GridView.h"

#include <Ostrel/Common/Export.h>

#include <afxext.h>

#include <memory>
#include <vector>

namespace Ostrel::GUI {

class CGrid;
class CPrintSettings;

class CGridPrinting final
{
public:
    // The printing of the grid of that view, asking that source; both must outlive it. A grid that
    // cannot have its own print information still works: printing then needs the caller's.
    CGridPrinting(IGridView& view, IPrintSource& source);
    ~CGridPrinting();

    IPrintSource& GetSource() { return m_source; }
    IGridView& GetView() { return m_view; }

    // Prints on the printer of info, else of the grid's own print information.
    void Print(const CPrintSettings& settings, CPrintInfo* info);
    // Opens a modeless preview on the grid's own print information, while the grid has a window.
    void PrintPreview(const CPrintSettings& settings);

    // The previews open on the grid: each enters when its window is made and leaves when it goes.
    void AddPrintPreview(CWnd* preview);
    void RemovePrintPreview(CWnd* preview);
    // The grid's window goes: so do the previews' windows.
    void ClosePrintPreviews();

private:
    CGridPrinting(const CGridPrinting&) = delete;
    CGridPrinting& operator=(const CGridPrinting&) = delete;

    IGridView& m_view;
    CGrid& m_grid;
    IPrintSource& m_source;
    std::unique_ptr<CPrintInfo> m_printInfo;   // null when it could not be made
    std::vector<CWnd*> m_previews;
};

// The printing of the grid at that address while it is one of this process's live grids
// (Support/LiveGrids.h), read through the grid's own pointer to its implementation; NULL for any
// other address, which is never followed (the grid of a page or a preview that outlived it). Defined
// with the grid's print source; only on the grid's thread.
OSTREL_API CGridPrinting* PrintingOf(const CGrid* grid);

}  // namespace Ostrel::GUI
