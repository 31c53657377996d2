// Printing and the print preview: the public methods and their steps on the grid's thread. The work
// itself is the print job's and the preview window's (Print/).
#include "GridImpl.h"

#include "Print/GridPrintJob.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

void CGrid::Print(const CPrintSettings& settings, CPrintInfo* info) { m_pImpl->Tell(Impl::TSPrint, &Impl::Print, settings, info); }
void CGrid::PrintPreview(const CPrintSettings& settings) { m_pImpl->Tell(Impl::TSPrintPreview, &Impl::PrintPreview, settings); }

void Impl::Print(const CPrintSettings& settings, CPrintInfo* info)
{
    PrintGrid(m_life.grid, settings, info ? info : m_print.printInfo.get());
}
void Impl::PrintPreview(const CPrintSettings&) {}

}  // namespace Ostrel::GUI
