// Copy, paste, drag and drop: the public methods, each naming a member of the grid's exchange side
// (Exchange/GridExchange.h), which runs on the grid's thread; and the drag callbacks of the grid's
// OLE drop target, which the exchange side handles.
#include "GridImpl.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

bool CGrid::Copy() { return m_pImpl->Ask(Impl::TSCopy, false, &CGridExchange::Copy); }
bool CGrid::Cut() { return m_pImpl->Ask(Impl::TSCut, false, &CGridExchange::Cut); }
bool CGrid::Paste() { return m_pImpl->Ask(Impl::TSPasteAtFocus, false, &CGridExchange::PasteAtFocus); }
bool CGrid::Paste(CGridItem* parent, CGridItem* position) { return m_pImpl->Ask(Impl::TSPaste, false, &CGridExchange::Paste, parent, position); }
ICopyPaste* CGrid::SetCopyPaste(ICopyPaste* copyPaste) { return m_pImpl->Ask(Impl::TSSetCopyPaste, nullptr, &CGridExchange::SetCopyPaste, copyPaste); }
ICopyPaste* CGrid::GetCopyPaste() const { return m_pImpl->Ask(Impl::TSGetCopyPaste, nullptr, &CGridExchange::GetCopyPaste); }
const CCopyPasteSettings& CGrid::GetCopyPasteSettings() const { return m_pImpl->Reach(Impl::TSGetCopyPasteSettings, &CGridExchange::GetCopyPasteSettings); }
CCopyPasteSettings& CGrid::GetCopyPasteSettings() { return m_pImpl->Reach(Impl::TSGetCopyPasteSettings, &CGridExchange::GetCopyPasteSettings); }
void CGrid::SetCopyPasteSettings(const CCopyPasteSettings& settings) { m_pImpl->Tell(Impl::TSSetCopyPasteSettings, &CGridExchange::SetCopyPasteSettings, settings); }
void CGrid::AllowCopyPaste(bool allow) { m_pImpl->Tell(Impl::TSAllowCopyPaste, &CGridExchange::AllowCopyPaste, allow); }
bool CGrid::IsCopyPasteAllowed() const { return m_pImpl->Ask(Impl::TSIsCopyPasteAllowed, false, &CGridExchange::IsCopyPasteAllowed); }
CDragImage CGrid::CreateDragImage(const std::vector<CGridItem*>& items, ContextType context, const CHeader* header) const { return m_pImpl->Ask(Impl::TSCreateDragImage, CDragImage(), &CGridExchange::CreateDragImage, items, context, header); }
IDragDrop* CGrid::SetDragDrop(IDragDrop* dragDrop) { return m_pImpl->Ask(Impl::TSSetDragDrop, nullptr, &CGridExchange::SetDragDrop, dragDrop); }
IDragDrop* CGrid::GetDragDrop() const { return m_pImpl->Ask(Impl::TSGetDragDrop, nullptr, &CGridExchange::GetDragDrop); }
const CDragDropSettings& CGrid::GetDragDropSettings() const { return m_pImpl->Reach(Impl::TSGetDragDropSettings, &CGridExchange::GetDragDropSettings); }
CDragDropSettings& CGrid::GetDragDropSettings() { return m_pImpl->Reach(Impl::TSGetDragDropSettings, &CGridExchange::GetDragDropSettings); }
void CGrid::SetDragDropSettings(const CDragDropSettings& settings) { m_pImpl->Tell(Impl::TSSetDragDropSettings, &CGridExchange::SetDragDropSettings, settings); }
void CGrid::AllowDragAndDrop(bool allow) { m_pImpl->Tell(Impl::TSAllowDragAndDrop, &CGridExchange::AllowDragAndDrop, allow); }
bool CGrid::IsDragAndDropAllowed() const { return m_pImpl->Ask(Impl::TSIsDragAndDropAllowed, false, &CGridExchange::IsDragAndDropAllowed); }

// OLE calls the drop target from outside the window procedure (a drag of another grid or process): each
// callback is a step of the grid for its whole length, since the exchange side sends notices and calls
// the drag handler, and goes on with the grid afterwards.
DROPEFFECT Impl::OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point)
{
    const CStep step(*this, CStep::EntryPoint());
    return m_exchange.DragEnter(window, data, keyState, point);
}

DROPEFFECT Impl::OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point)
{
    const CStep step(*this, CStep::EntryPoint());
    return m_exchange.DragOver(window, data, keyState, point);
}

BOOL Impl::OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT dropEffect, CPoint point)
{
    const CStep step(*this, CStep::EntryPoint());
    return m_exchange.Drop(window, data, dropEffect, point);
}

void Impl::OnDragLeave(CWnd* window)
{
    const CStep step(*this, CStep::EntryPoint());
    m_exchange.DragLeave(window);
}

}  // namespace Ostrel::GUI
