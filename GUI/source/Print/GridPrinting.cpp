/*
 * Carries out the grid's printing members: printing on the caller's print information or the
 * grid's own, opening a self-deleting preview on the grid's own, and keeping the list of open
 * previews so that they close with the grid's window.
 */
#include "Print/GridPrinting.h"

#include "Print/GridPrintJob.h"
#include "Print/GridPrintPreview.h"

#include <Ostrel/GUI/Grid.h>

#include <algorithm>
#include <exception>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CGridPrinting::CGridPrinting(IGridView& view, IPrintSource& source)
    : m_view(view), m_grid(view.GetGrid()), m_source(source)
{
    try {
        // A failure here leaves m_printInfo null and is swallowed, so constructing the printing
        // never throws.
        m_printInfo.reset(new CPrintInfo);
    } catch (CException* e) {
        e->Delete();
    } catch (const std::exception&) {
    }
}

CGridPrinting::~CGridPrinting() = default;

void CGridPrinting::Print(const CPrintSettings& settings, CPrintInfo* info)
{
    // With no info from the caller and no print information of its own, a null pointer is handed
    // on.
    PrintGrid(&m_grid, settings, info ? info : m_printInfo.get());
}

void CGridPrinting::PrintPreview(const CPrintSettings& settings)
{
    if (!m_view.HasWindow())
        return;
    CGridPrintPreview* preview = new CGridPrintPreview(&m_grid, settings, m_printInfo.get(), true);
    // FALSE means the preview will not delete itself, so it is deleted here; after success it ends
    // its own life.
    if (!preview->Create())
        delete preview;
}

void CGridPrinting::AddPrintPreview(CWnd* preview) { m_previews.push_back(preview); }

void CGridPrinting::RemovePrintPreview(CWnd* preview)
{
    m_previews.erase(std::remove(m_previews.begin(), m_previews.end(), preview), m_previews.end());
}

void CGridPrinting::ClosePrintPreviews()
{
    // Each preview leaves the list as its window goes.
    const std::vector<CWnd*> previews = m_previews;
    // Walking the copy keeps the loop valid while RemovePrintPreview erases from m_previews.
    for (CWnd* preview : previews)
        preview->DestroyWindow();
}

}  // namespace Ostrel::GUI
