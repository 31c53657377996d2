#include "GridImpl.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

// The settings records are handed out by reference; on another thread the address of the member comes
// back, and without a window the member itself is answered.

const CAppearance& CGrid::GetAppearance() const
{
    CGridImpl* impl = m_pImpl;
    const CAppearance* member = &impl->m_appearance;
    return *impl->Call(CGridImpl::TSGetAppearance, member, [member] { return member; });
}

CAppearance& CGrid::GetAppearance()
{
    CGridImpl* impl = m_pImpl;
    CAppearance* member = &impl->m_appearance;
    return *impl->Call(CGridImpl::TSGetAppearance, member, [member] { return member; });
}

void CGrid::SetAppearance(const CAppearance& appearance)
{
    CGridImpl* impl = m_pImpl;
    impl->Call(CGridImpl::TSSetAppearance, [impl, &appearance] {
        impl->m_appearance = appearance;
        impl->Repaint();
    });
}

const CHighlightSettings& CGrid::GetHighlightSettings() const
{
    CGridImpl* impl = m_pImpl;
    const CHighlightSettings* member = &impl->m_highlightSettings;
    return *impl->Call(CGridImpl::TSGetHighlightSettings, member, [member] { return member; });
}

CHighlightSettings& CGrid::GetHighlightSettings()
{
    CGridImpl* impl = m_pImpl;
    CHighlightSettings* member = &impl->m_highlightSettings;
    return *impl->Call(CGridImpl::TSGetHighlightSettings, member, [member] { return member; });
}

void CGrid::SetHighlightSettings(const CHighlightSettings& settings)
{
    CGridImpl* impl = m_pImpl;
    impl->Call(CGridImpl::TSSetHighlightSettings, [impl, &settings] {
        impl->m_highlightSettings = settings;
        impl->Repaint();
    });
}

const CBackgroundImage& CGrid::GetBackgroundImage() const
{
    CGridImpl* impl = m_pImpl;
    const CBackgroundImage* member = &impl->m_backgroundImage;
    return *impl->Call(CGridImpl::TSGetBackgroundImage, member, [member] { return member; });
}

void CGrid::SetBackgroundImage(const CBackgroundImage& image)
{
    CGridImpl* impl = m_pImpl;
    impl->Call(CGridImpl::TSSetBackgroundImage, [impl, &image] {
        impl->m_backgroundImage = image;
        impl->Repaint();
    });
}

const CDragDropSettings& CGrid::GetDragDropSettings() const
{
    CGridImpl* impl = m_pImpl;
    const CDragDropSettings* member = &impl->m_dragDropSettings;
    return *impl->Call(CGridImpl::TSGetDragDropSettings, member, [member] { return member; });
}

CDragDropSettings& CGrid::GetDragDropSettings()
{
    CGridImpl* impl = m_pImpl;
    CDragDropSettings* member = &impl->m_dragDropSettings;
    return *impl->Call(CGridImpl::TSGetDragDropSettings, member, [member] { return member; });
}

int CGrid::GetTimeElapsedSinceLastUpdate(int row, ContextType context, long fid) const
{
    CGridImpl* impl = m_pImpl;
    return impl->Call(CGridImpl::TSGetTimeElapsedSinceLastUpdate, -1, [impl, row, context, fid] {
        return impl->GetTimeElapsedSinceLastUpdate(impl->GetItem(row, context), fid);
    });
}

void CGrid::InvalidateCell(int row, ContextType context, long fid, int ms)
{
    CGridImpl* impl = m_pImpl;
    impl->Call(CGridImpl::TSInvalidateCell,
               [impl, row, context, fid, ms] { impl->InvalidateCell(impl->GetItem(row, context), fid, ms); });
}

void CGrid::InvalidateCell(CGridItem* item, long fid, int ms)
{
    CGridImpl* impl = m_pImpl;
    impl->Call(CGridImpl::TSInvalidateCell, [impl, item, fid, ms] { impl->InvalidateCell(item, fid, ms); });
}

IEditInPlace* CGrid::SetEditInPlace(IEditInPlace* editInPlace)
{
    CGridImpl* impl = m_pImpl;
    return impl->Call(CGridImpl::TSSetEditInPlace, static_cast<IEditInPlace*>(nullptr), [impl, editInPlace] {
        IEditInPlace* previous = impl->m_pEditInPlace;
        impl->m_pEditInPlace = editInPlace;
        return previous;
    });
}

IEditInPlace* CGrid::GetEditInPlace() const
{
    CGridImpl* impl = m_pImpl;
    return impl->Call(CGridImpl::TSGetEditInPlace, static_cast<IEditInPlace*>(nullptr),
                      [impl] { return impl->m_pEditInPlace; });
}

const CEditInPlaceSettings& CGrid::GetEditInPlaceSettings() const
{
    CGridImpl* impl = m_pImpl;
    const CEditInPlaceSettings* member = &impl->m_editInPlaceSettings;
    return *impl->Call(CGridImpl::TSGetEditInPlaceSettings, member, [member] { return member; });
}

CEditInPlaceSettings& CGrid::GetEditInPlaceSettings()
{
    CGridImpl* impl = m_pImpl;
    CEditInPlaceSettings* member = &impl->m_editInPlaceSettings;
    return *impl->Call(CGridImpl::TSGetEditInPlaceSettings, member, [member] { return member; });
}

void CGrid::SetEditInPlaceSettings(const CEditInPlaceSettings& settings)
{
    CGridImpl* impl = m_pImpl;
    impl->Call(CGridImpl::TSSetEditInPlaceSettings, [impl, &settings] {
        impl->m_editInPlaceSettings = settings;
        impl->Repaint();
    });
}

int CGrid::CGridImpl::GetTimeElapsedSinceLastUpdate(CGridItem* item, long fid) const
{
    if (item == nullptr)
        return -1;
    // All fields and no field both measure the row's own update time.
    if (fid == Common::FidAll || fid == Common::FidNone)
        return item->GetTimeSinceRowUpdate();
    return item->GetTimeSinceFieldUpdate(fid);
}

// A highlight records the cell's deadline; the grid's highlight timer, which repaints the cell when the
// deadline passes, and the repaint of a single cell come with the grid's layout and timers: until
// then the whole window is repainted.
void CGrid::CGridImpl::InvalidateCell(CGridItem* item, long fid, int ms)
{
    if (item == nullptr || item->GetContext() == nullptr || item->GetContext()->GetGrid() != m_pGrid)
        return;
    if (ms > 0)
        item->SetCellHighlight(fid, ms);
    else
        Repaint();
}

}  // namespace Ostrel::GUI
