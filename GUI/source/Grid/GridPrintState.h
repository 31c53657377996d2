#pragma once

#include <afxext.h>

#include <memory>
#include <vector>

namespace Ostrel::GUI {

// The grid's own print information, used by printing and the preview when the caller gives none
// (null when it could not be made), and the print previews open on the grid, which go with its window.
struct CGridPrintState
{
    std::unique_ptr<CPrintInfo> printInfo;
    std::vector<CWnd*> previews;
};

}  // namespace Ostrel::GUI
