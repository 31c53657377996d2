#pragma once

#include <afxext.h>

#include <memory>

namespace Ostrel::GUI {

// The grid's own print information, used by printing and the preview when the caller gives none;
// null when it could not be made.
struct CGridPrintState
{
    std::unique_ptr<CPrintInfo> printInfo;
};

}  // namespace Ostrel::GUI
