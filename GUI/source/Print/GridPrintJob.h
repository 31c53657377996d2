#pragma once

// One print of a grid: a document on the printer of the print information, vertical page after
// vertical page, each as many physical pages as its column bands.
#include <afxext.h>

namespace Ostrel::GUI {

class CGrid;
class CPrintSettings;

// Prints on the printer of info (the application's default printer when its dialog has none yet);
// nothing without a printer. Runs on the grid's thread and leaves the grid's view as it was.
void PrintGrid(CGrid* grid, const CPrintSettings& settings, CPrintInfo* info);

}  // namespace Ostrel::GUI
