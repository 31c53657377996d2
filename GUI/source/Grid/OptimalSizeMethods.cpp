// The optimal sizes: the public methods, which name the members of what the custom draw measures as
// the grid paints (Paint/OptimalSizes.h), and the rows' height to come.
#include "GridImpl.h"
#include "Rows/RowModel.h"

#include <Ostrel/GUI/GridContext.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

// --- the public methods -------------------------------------------------------------------------------

int CGrid::GetOptimalHeaderHeight() const { return m_pImpl->Ask(Impl::TSGetOptimalHeaderHeight, 0, &COptimalSizes::GetHeaderHeight); }
int CGrid::GetOptimalRowHeight(ContextType context) const { return m_pImpl->Ask(Impl::TSGetOptimalRowHeight, 0, &COptimalSizes::GetRowHeight, context); }
void CGrid::SetOptimalRowHeight(ContextType contexts, int height) { m_pImpl->SetOptimalRowHeight(contexts, height); }
int CGrid::GetOptimalCellWidth(int row, ContextType contexts, long fid) const { return m_pImpl->Ask(Impl::TSGetOptimalCellWidth, 0, &COptimalSizes::GetCellWidth, row, contexts, fid); }
int CGrid::GetOptimalColumnWidth(ContextType contexts, long fid) const { return GetOptimalCellWidth(-1, contexts, fid); }

// --- the steps ----------------------------------------------------------------------------------------

// Runs on the calling thread: only rows added later take the height, and nothing is laid out again.
void Impl::SetOptimalRowHeight(ContextType contexts, int height)
{
    for (ContextType context : {FixedContext, ScrollableContext}) {
        if (contexts & context)
            m_rows.model->GetContext(context)->SetRowHeight(height, false);
    }
}

}  // namespace Ostrel::GUI
