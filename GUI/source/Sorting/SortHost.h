#pragma once

namespace Ostrel::GUI {

class CGrid;
class CHeader;

// What the grid's sorting and filtering (CSortControl) asks of the grid beyond its rows and their
// selection, which it takes directly. The grid's implementation answers (CGridSortHost); every member
// is called on the grid's thread only (the filter's question also on the dispatcher's thread while it
// applies an update).
class ISortHost
{
public:
    // The grid that the filter is asked about.
    virtual CGrid& GetGrid() = 0;
    // The header, which owns the sort levels; NULL without one.
    virtual CHeader* GetHeader() = 0;
    // Invalidates the whole window, with or without erasing; nothing without one.
    virtual void Repaint(bool erase) = 0;
    // The rows' layout is recomputed (gathered into one posted request).
    virtual void RequestRelayout() = 0;

protected:
    ~ISortHost() = default;
};

}  // namespace Ostrel::GUI
