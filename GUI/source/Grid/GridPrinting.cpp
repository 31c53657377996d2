// Printing and the print preview: the public methods and the steps, which come with printing and do
// nothing until then.
#include "GridImpl.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

void CGrid::Print(const CPrintSettings& settings, CPrintInfo* info) { m_pImpl->Tell(Impl::TSPrint, &Impl::Print, settings, info); }
void CGrid::PrintPreview(const CPrintSettings& settings) { m_pImpl->Tell(Impl::TSPrintPreview, &Impl::PrintPreview, settings); }

void Impl::Print(const CPrintSettings&, CPrintInfo*) {}
void Impl::PrintPreview(const CPrintSettings&) {}

}  // namespace Ostrel::GUI
