#pragma once

// Printing of one grid: the grid's own print information, which printing and the preview use when
// the caller gives none, and the print previews open on the grid, which go with its window. It asks
// the grid through IPrintSource, which it hands on to the print code (the pages, the walk of vertical
// pages and the preview find a live grid's printing through the map of grids). The grid's public
// Print and PrintPreview name its members; the grid closes the previews when its window goes.
#include "Print/PrintSource.h"

#include <afxext.h>

#include <memory>
#include <vector>

namespace Ostrel::GUI {

class CGrid;
class CPrintSettings;

class CGridPrinting final
{
public:
    // The printing of that grid, asking that source; both must outlive it. A grid that cannot have
    // its own print information still works: printing then needs the caller's.
    CGridPrinting(CGrid& grid, IPrintSource& source);
    ~CGridPrinting();

    IPrintSource& GetSource() { return m_source; }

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

    CGrid& m_grid;
    IPrintSource& m_source;
    std::unique_ptr<CPrintInfo> m_printInfo;   // null when it could not be made
    std::vector<CWnd*> m_previews;
};

}  // namespace Ostrel::GUI
