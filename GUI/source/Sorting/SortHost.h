#pragma once

namespace Ostrel::GUI {

// What the grid's sorting and filtering (CSortControl) asks the grid to do after a re-sort or a new
// filter. It takes the rows and their selection directly, and reads the grid the filter is asked about
// and the header, which owns the sort levels, through the grid's view (Support/GridView.h). The grid's
// implementation answers (CGridSortHost); every member is called on the grid's thread only.
class ISortHost
{
public:
    // Invalidates the whole window, with or without erasing; nothing without one.
    virtual void Repaint(bool erase) = 0;
    // The rows' layout is recomputed (gathered into one posted request).
    virtual void RequestRelayout() = 0;

protected:
    ~ISortHost() = default;
};

}  // namespace Ostrel::GUI
