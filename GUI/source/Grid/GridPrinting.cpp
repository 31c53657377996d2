// Printing and the print preview: the public methods and their steps on the grid's thread. The work
// itself is the print job's and the preview window's (Print/).
#include "GridImpl.h"

#include "Print/GridPrintJob.h"
#include "Print/GridPrintPreview.h"

#include <algorithm>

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
void Impl::PrintPreview(const CPrintSettings& settings)
{
    if (!GetWindow())
        return;
    CGridPrintPreview* preview = new CGridPrintPreview(m_life.grid, settings, m_print.printInfo.get(), true);
    if (!preview->Create())
        delete preview;
}

void Impl::AddPrintPreview(CWnd* preview) { m_print.previews.push_back(preview); }

void Impl::RemovePrintPreview(CWnd* preview)
{
    std::vector<CWnd*>& previews = m_print.previews;
    previews.erase(std::remove(previews.begin(), previews.end(), preview), previews.end());
}

void Impl::ClosePrintPreviews()
{
    // Each preview leaves the list as its window goes.
    const std::vector<CWnd*> previews = m_print.previews;
    for (CWnd* preview : previews)
        preview->DestroyWindow();
}

}  // namespace Ostrel::GUI
