#pragma once

#include <memory>

namespace Ostrel::GUI {

class CGridSelectionView;
class CRowSelection;

// The selection component of the grid's rows (selection, focus and their settings) and the window as
// it sees it; both made with the rows and gone before them.
struct CGridSelectionState
{
    CGridSelectionState();
    ~CGridSelectionState();

    std::unique_ptr<CGridSelectionView> view;
    std::unique_ptr<CRowSelection> rows;
};

}  // namespace Ostrel::GUI
