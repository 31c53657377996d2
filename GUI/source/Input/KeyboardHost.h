#pragma once

namespace Ostrel::GUI {

class CColumn;

// What the grid's keyboard (CKeyboardInput) asks of the grid beyond its rows and their selection,
// which it takes directly, and the grid that the key manager's slots receive, which it reads through
// the grid's view (Support/GridView.h). The grid's implementation answers (CGridKeyboardHost); every member is
// called on the grid's thread only.
class IKeyboardHost
{
public:
    // The header's visible column at its navigation index: the column the type-ahead searches; NULL
    // without a header or column.
    virtual const CColumn* GetNavigationColumn() = 0;
    // Brings a scrollable row into view.
    virtual void EnsureVisible(int row) = 0;

protected:
    ~IKeyboardHost() = default;
};

}  // namespace Ostrel::GUI
