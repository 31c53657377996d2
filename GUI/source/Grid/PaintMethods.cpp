// Painting, updates and highlight: the public methods and the steps. How the grid looks is the look's
// (Paint/GridLook.h), the paint pass and its flicker-free drawing the paint component's
// (Paint/GridPaint.h), the highlight's switch, settings and timer the highlight component's
// (Paint/GridHighlight.h); the public methods of their settings name their members, and those of a
// row's updates and update times the row model's. Here the grid coordinates them with the rows and
// the layout: which row a request means, whether it repaints now or leaves a deadline, and the paint
// pass's place among the layout's steps.
#include "GridImpl.h"
#include "Registry/Dispatcher.h"
#include "Rows/RowModel.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/Preferences.h>

#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CDataObject;
using CallBridge::Overload;
using Impl = CGrid::CGridImpl;

// --- the public methods -------------------------------------------------------------------------------

void CGrid::UpdateRow(int row, ContextType context, long fid) { m_pImpl->Post(Impl::TSUpdateRow, &CRowModel::UpdateRow, row, context, fid); }
void CGrid::UpdateItem(CGridItem* item, long fid) { m_pImpl->Post(Impl::TSUpdateRow, &CRowModel::UpdateItem, item, fid); }
int CGrid::GetTimeElapsedSinceLastUpdate(int row, ContextType context, long fid) const { return m_pImpl->Ask(Impl::TSGetTimeElapsedSinceLastUpdate, -1, Overload<int(int, ContextType, long) const>(&CRowModel::GetTimeElapsedSinceLastUpdate), row, context, fid); }
int CGrid::GetTimeElapsedSinceLastUpdate(CGridItem* item, long fid) const { return m_pImpl->Ask(Impl::TSGetTimeElapsedSinceLastUpdate, -1, Overload<int(CGridItem*, long) const>(&CRowModel::GetTimeElapsedSinceLastUpdate), item, fid); }
void CGrid::InvalidateRow(int row, ContextType context, int durationMs) { m_pImpl->Tell(Impl::TSInvalidateRow, &Impl::InvalidateRow, CRowLocator(row, context), durationMs); }
void CGrid::InvalidateRow(CGridItem* item, int durationMs) { m_pImpl->Tell(Impl::TSInvalidateRow, &Impl::InvalidateRow, CRowLocator(item), durationMs); }
void CGrid::InvalidateCell(int row, ContextType context, long fid, int durationMs) { m_pImpl->Tell(Impl::TSInvalidateCell, &Impl::InvalidateCell, CRowLocator(row, context), fid, durationMs); }
void CGrid::InvalidateCell(CGridItem* item, long fid, int durationMs) { m_pImpl->Tell(Impl::TSInvalidateCell, &Impl::InvalidateCell, CRowLocator(item), fid, durationMs); }
void CGrid::AllowHighlight(bool allow) { m_pImpl->Tell(Impl::TSAllowHighlight, &CGridHighlight::AllowHighlight, allow); }
bool CGrid::CanHighlight() const { return m_pImpl->Ask(Impl::TSCanHighlight, false, &CGridHighlight::CanHighlight); }
CHighlightSettings& CGrid::GetHighlightSettings() { return m_pImpl->Reach(Impl::TSGetHighlightSettings, &CGridHighlight::GetHighlightSettings); }
const CHighlightSettings& CGrid::GetHighlightSettings() const { return m_pImpl->Reach(Impl::TSGetHighlightSettings, &CGridHighlight::GetHighlightSettings); }
void CGrid::SetHighlightSettings(const CHighlightSettings& settings) { m_pImpl->Tell(Impl::TSSetHighlightSettings, &CGridHighlight::SetHighlightSettings, settings); }
CAppearance& CGrid::GetAppearance() { return m_pImpl->Reach(Impl::TSGetAppearance, &CGridLook::EditAppearance); }
const CAppearance& CGrid::GetAppearance() const { return m_pImpl->Reach(Impl::TSGetAppearance, &CGridLook::EditAppearance); }
void CGrid::SetAppearance(const CAppearance& appearance) { m_pImpl->Tell(Impl::TSSetAppearance, &CGridLook::SetAppearance, appearance); }
const CBackgroundImage& CGrid::GetBackgroundImage() const { return m_pImpl->Reach(Impl::TSGetBackgroundImage, &CGridLook::GetBackgroundImage); }
void CGrid::SetBackgroundImage(const CBackgroundImage& image) { m_pImpl->Tell(Impl::TSSetBackgroundImage, &CGridLook::SetBackgroundImage, image); }
CImageList* CGrid::SetImageList(CImageList* imageList, bool stretch) { return m_pImpl->Ask(Impl::TSSetImageList, nullptr, &CGridLook::SetImageList, imageList, stretch); }
CImageList* CGrid::GetImageList() const { return m_pImpl->Ask(Impl::TSGetImageList, nullptr, &CGridLook::GetImageList); }
void CGrid::AllowStretchImageInCell(bool allow) { m_pImpl->Tell(Impl::TSAllowStretchImageInCell, &CGridLook::AllowStretchImageInCell, allow); }
bool CGrid::CanStretchImageInCell() const { return m_pImpl->Ask(Impl::TSCanStretchImageInCell, false, &CGridLook::CanStretchImageInCell); }
void CGrid::SetPaintFilter(unsigned int filter) { m_pImpl->Tell(Impl::TSSetPaintFilter, &CGridLook::SetPaintFilter, filter); }
unsigned int CGrid::GetPaintFilter() const { return m_pImpl->Ask(Impl::TSGetPaintFilter, 0u, &CGridLook::GetPaintFilter); }
void CGrid::SetFlickerFreeDrawing(bool on) { m_pImpl->Tell(Impl::TSSetFlickerFreeDrawing, &CGridPaint::SetFlickerFreeDrawing, on); }
bool CGrid::GetFlickerFreeDrawing() const { return m_pImpl->Ask(Impl::TSGetFlickerFreeDrawing, false, &CGridPaint::GetFlickerFreeDrawing); }

// The overloads by data object act on every row of the object, each through its own call.
void CGrid::InvalidateRow(const CDataObject* object, int durationMs)
{
    for (CGridItem* handle : GetHandles(object, false, AllContexts))
        InvalidateRow(handle, durationMs);
}

void CGrid::InvalidateCell(const CDataObject* object, long fid, int durationMs)
{
    for (CGridItem* handle : GetHandles(object, false, AllContexts))
        InvalidateCell(handle, fid, durationMs);
}

// The same road as the object's own report: the dispatcher carries it from the calling thread to every
// row of the object, in every grid, as it comes to the grid.
void CGrid::UpdateDataObject(const CDataObject* object, long fid) { CDispatcher::Instance().Post(fid, object); }

// --- the steps ----------------------------------------------------------------------------------------

void Impl::OnPaint()
{
    m_layout.AllowImmediateEnsureVisible();
    m_paint.OnPaint();
    TellShownObjects();
    CDispatcher::Instance().OnPaintPassEnded();
}

// A positive duration asks for a repaint that much later: the row or the field keeps the deadline,
// and the highlight timer repaints it when the deadline has passed while the row is in view.
void Impl::InvalidateCell(const CRowLocator& locator, long fid, int durationMs)
{
    CGridItem* item = ResolveRow(locator);
    if (item == nullptr || !GetWindow() || !item->IsVisible())
        return;
    if (durationMs <= 0)
        m_paint.InvalidateRowOrCell(item, fid);
    else
        m_highlight.RepaintLater(item, fid, durationMs);
}

void Impl::InvalidateRow(const CRowLocator& locator, int durationMs)
{
    ContextType context;
    int row;
    CGridItem* item = ResolveRow(locator);
    if (item == nullptr || !GetWindow() || !LocateShownRow(item, context, row))
        return;
    if (durationMs <= 0)
        m_paint.InvalidateRows(m_rows.model->GetContext(context), row, row, false);
    else
        m_highlight.RepaintLater(item, Common::FidAll, durationMs);
}

}  // namespace Ostrel::GUI
