// Printing and the print preview: the public methods. Each names a member of the grid's printing
// (Print/GridPrinting.h), which runs on the grid's thread.
#include "GridImpl.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

void CGrid::Print(const CPrintSettings& settings, CPrintInfo* info) { m_pImpl->Tell(Impl::TSPrint, &CGridPrinting::Print, settings, info); }
void CGrid::PrintPreview(const CPrintSettings& settings) { m_pImpl->Tell(Impl::TSPrintPreview, &CGridPrinting::PrintPreview, settings); }

}  // namespace Ostrel::GUI
