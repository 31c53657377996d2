// Appearance, paint settings, updates, invalidation and highlight: the public methods and the steps.
// The settings the painters read are kept here; the repaint of a row or a cell now or after a delay
// goes through the paint pass's invalidation and the highlight timer.
#include "GridImpl.h"
#include "Registry/Dispatcher.h"
#include "Rows/RowNode.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#include <utility>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CDataObject;
using Impl = CGrid::CGridImpl;

// --- the public methods -------------------------------------------------------------------------------

void CGrid::UpdateRow(int row, ContextType context, long fid) { m_pImpl->Post(Impl::TSUpdateRow, &Impl::UpdateRow, CRowLocator(row, context), fid); }
void CGrid::UpdateItem(CGridItem* item, long fid) { m_pImpl->Post(Impl::TSUpdateRow, &Impl::UpdateRow, CRowLocator(item), fid); }
int CGrid::GetTimeElapsedSinceLastUpdate(int row, ContextType context, long fid) const { return m_pImpl->Ask(Impl::TSGetTimeElapsedSinceLastUpdate, -1, &Impl::GetTimeElapsedSinceLastUpdate, CRowLocator(row, context), fid); }
int CGrid::GetTimeElapsedSinceLastUpdate(CGridItem* item, long fid) const { return m_pImpl->Ask(Impl::TSGetTimeElapsedSinceLastUpdate, -1, &Impl::GetTimeElapsedSinceLastUpdate, CRowLocator(item), fid); }
void CGrid::InvalidateRow(int row, ContextType context, int durationMs) { m_pImpl->Tell(Impl::TSInvalidateRow, &Impl::InvalidateRow, CRowLocator(row, context), durationMs); }
void CGrid::InvalidateRow(CGridItem* item, int durationMs) { m_pImpl->Tell(Impl::TSInvalidateRow, &Impl::InvalidateRow, CRowLocator(item), durationMs); }
void CGrid::InvalidateCell(int row, ContextType context, long fid, int durationMs) { m_pImpl->Tell(Impl::TSInvalidateCell, &Impl::InvalidateCell, CRowLocator(row, context), fid, durationMs); }
void CGrid::InvalidateCell(CGridItem* item, long fid, int durationMs) { m_pImpl->Tell(Impl::TSInvalidateCell, &Impl::InvalidateCell, CRowLocator(item), fid, durationMs); }
void CGrid::AllowHighlight(bool allow) { m_pImpl->Tell(Impl::TSAllowHighlight, &Impl::AllowHighlight, allow); }
bool CGrid::CanHighlight() const { return m_pImpl->Ask(Impl::TSCanHighlight, false, &Impl::CanHighlight); }
CHighlightSettings& CGrid::GetHighlightSettings() { return m_pImpl->Reach(Impl::TSGetHighlightSettings, &Impl::GetHighlightSettings); }
const CHighlightSettings& CGrid::GetHighlightSettings() const { return m_pImpl->Reach(Impl::TSGetHighlightSettings, &Impl::GetHighlightSettings); }
void CGrid::SetHighlightSettings(const CHighlightSettings& settings) { m_pImpl->Tell(Impl::TSSetHighlightSettings, &Impl::SetHighlightSettings, settings); }
CAppearance& CGrid::GetAppearance() { return m_pImpl->Reach(Impl::TSGetAppearance, &Impl::GetAppearance); }
const CAppearance& CGrid::GetAppearance() const { return m_pImpl->Reach(Impl::TSGetAppearance, &Impl::GetAppearance); }
void CGrid::SetAppearance(const CAppearance& appearance) { m_pImpl->Tell(Impl::TSSetAppearance, &Impl::SetAppearance, appearance); }
const CBackgroundImage& CGrid::GetBackgroundImage() const { return m_pImpl->Reach(Impl::TSGetBackgroundImage, &Impl::GetBackgroundImage); }
void CGrid::SetBackgroundImage(const CBackgroundImage& image) { m_pImpl->Tell(Impl::TSSetBackgroundImage, &Impl::SetBackgroundImage, image); }
CImageList* CGrid::SetImageList(CImageList* imageList, bool stretch) { return m_pImpl->Ask(Impl::TSSetImageList, nullptr, &Impl::SetImageList, imageList, stretch); }
CImageList* CGrid::GetImageList() const { return m_pImpl->Ask(Impl::TSGetImageList, nullptr, &Impl::GetImageList); }
void CGrid::AllowStretchImageInCell(bool allow) { m_pImpl->Tell(Impl::TSAllowStretchImageInCell, &Impl::AllowStretchImageInCell, allow); }
bool CGrid::CanStretchImageInCell() const { return m_pImpl->Ask(Impl::TSCanStretchImageInCell, false, &Impl::CanStretchImageInCell); }
void CGrid::SetPaintFilter(unsigned int filter) { m_pImpl->Tell(Impl::TSSetPaintFilter, &Impl::SetPaintFilter, filter); }
unsigned int CGrid::GetPaintFilter() const { return m_pImpl->Ask(Impl::TSGetPaintFilter, 0u, &Impl::GetPaintFilter); }
void CGrid::SetFlickerFreeDrawing(bool on) { m_pImpl->Tell(Impl::TSSetFlickerFreeDrawing, &Impl::SetFlickerFreeDrawing, on); }
bool CGrid::GetFlickerFreeDrawing() const { return m_pImpl->Ask(Impl::TSGetFlickerFreeDrawing, false, &Impl::GetFlickerFreeDrawing); }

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

// The dispatcher of the data-object registry carries the report to every row of the object, in every
// grid, as it comes to the grid.
// The same road as the object's own report, on the calling thread: every grid's rows of the object.
void CGrid::UpdateDataObject(const CDataObject* object, long fid) { CDispatcher::Instance().Post(fid, object); }

// --- the steps ----------------------------------------------------------------------------------------

CAppearance& Impl::GetAppearance() { return m_paint.appearance; }

void Impl::SetAppearance(const CAppearance& appearance)
{
    m_paint.appearance = appearance;
    Repaint();
}

const CBackgroundImage& Impl::GetBackgroundImage() { return m_paint.backgroundImage; }

// The prepared background follows the new image on a later message, once the caller's work is done.
void Impl::SetBackgroundImage(const CBackgroundImage& image)
{
    m_paint.backgroundImage = image;
    Defer(TSRebuildBackground, &Impl::PrepareBackground);
}

void Impl::SetPaintFilter(unsigned int filter)
{
    m_paint.paintFilter = filter;
    Repaint();
}

unsigned int Impl::GetPaintFilter() { return m_paint.paintFilter; }

void Impl::SetFlickerFreeDrawing(bool on)
{
    m_paint.flickerFree = on;
    CreateBackBuffer();
}

bool Impl::GetFlickerFreeDrawing() { return m_paint.flickerFree; }

CImageList* Impl::SetImageList(CImageList* imageList, bool stretch)
{
    CImageList* previous = std::exchange(m_paint.imageList, imageList);
    m_paint.stretchImageInCell = stretch;
    return previous;
}

CImageList* Impl::GetImageList() { return m_paint.imageList; }

void Impl::AllowStretchImageInCell(bool allow) { RepaintOnChange(m_paint.stretchImageInCell, allow); }

bool Impl::CanStretchImageInCell() { return m_paint.stretchImageInCell; }
void Impl::AllowHighlight(bool allow) { m_highlight.allowHighlight = allow; }
bool Impl::CanHighlight() { return m_highlight.allowHighlight; }
CHighlightSettings& Impl::GetHighlightSettings() { return m_highlight.settings; }

void Impl::SetHighlightSettings(const CHighlightSettings& settings)
{
    m_highlight.settings = settings;
    Repaint();
}

int Impl::GetTimeElapsedSinceLastUpdate(const CRowLocator& locator, long fid)
{
    CGridItem* item = ResolveRow(locator);
    if (item == nullptr)
        return -1;
    // All fields and no field both measure the row's own update time.
    if (fid == Common::FidAll || fid == Common::FidNone)
        return item->GetTimeSinceRowUpdate();
    return item->GetTimeSinceFieldUpdate(fid);
}

// A positive duration asks for a repaint that much later: the row or the field keeps the deadline,
// and the highlight timer repaints it when the deadline has passed while the row is in view.
void Impl::InvalidateCell(const CRowLocator& locator, long fid, int durationMs)
{
    CGridItem* item = ResolveRow(locator);
    if (item == nullptr || !GetWindow() || !item->IsVisible())
        return;
    if (durationMs <= 0) {
        InvalidateRowOrCell(item, fid);
        return;
    }
    if (fid == Common::FidAll || fid == Common::FidNone)
        CRowNode(*item).SetRowHighlight(durationMs);
    else
        CRowNode(*item).SetCellHighlight(fid, durationMs);
    ScheduleHighlight(durationMs);
}

void Impl::InvalidateRow(const CRowLocator& locator, int durationMs)
{
    ContextType context;
    int row;
    CGridItem* item = ResolveRow(locator);
    if (item == nullptr || !GetWindow() || !LocateShownRow(item, context, row))
        return;
    if (durationMs <= 0) {
        InvalidateRows(GetContext(context), row, false);
        return;
    }
    CRowNode(*item).SetRowHighlight(durationMs);
    ScheduleHighlight(durationMs);
}

// A whole-window invalidation stands until the window paints: asking the system again meanwhile
// changes nothing and costs a round trip each time, many thousand times a second while live updates
// stream in.
void Impl::Repaint(bool erase)
{
    if ((m_paint.wholeWindowInvalid && !erase) || !GetWindow())
        return;
    m_life.grid->Invalidate(erase ? TRUE : FALSE);
    m_paint.wholeWindowInvalid = true;
}

}  // namespace Ostrel::GUI
