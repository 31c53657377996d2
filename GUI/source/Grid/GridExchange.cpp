// Copy, paste, drag and drop: the public methods and the steps. Copy, cut and paste run through the
// grid's copy-and-paste handler, else the shared default of the preferences; the paste without
// arguments takes its parent and position from the focused row. Drag images wait for the painting of
// single lines, and answer an empty image until then.
#include "GridImpl.h"

#include <Ostrel/GUI/CopyPaste.h>
#include <Ostrel/GUI/DragDrop.h>
#include <Ostrel/GUI/GridContext.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/PasteTarget.h>
#include <Ostrel/GUI/Preferences.h>

#include <utility>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Impl = CGrid::CGridImpl;

// --- the public methods -------------------------------------------------------------------------------

bool CGrid::Copy() { return m_pImpl->Ask(Impl::TSCopy, false, &Impl::Copy); }
bool CGrid::Cut() { return m_pImpl->Ask(Impl::TSCut, false, &Impl::Cut); }
bool CGrid::Paste() { return m_pImpl->Ask(Impl::TSPasteAtFocus, false, &Impl::PasteAtFocus); }
bool CGrid::Paste(CGridItem* parent, CGridItem* position) { return m_pImpl->Ask(Impl::TSPaste, false, &Impl::Paste, parent, position); }
ICopyPaste* CGrid::SetCopyPaste(ICopyPaste* copyPaste) { return m_pImpl->Ask(Impl::TSSetCopyPaste, nullptr, &Impl::SetCopyPaste, copyPaste); }
ICopyPaste* CGrid::GetCopyPaste() const { return m_pImpl->Ask(Impl::TSGetCopyPaste, nullptr, &Impl::GetCopyPaste); }
const CCopyPasteSettings& CGrid::GetCopyPasteSettings() const { return m_pImpl->Reach(Impl::TSGetCopyPasteSettings, &Impl::GetCopyPasteSettings); }
CCopyPasteSettings& CGrid::GetCopyPasteSettings() { return m_pImpl->Reach(Impl::TSGetCopyPasteSettings, &Impl::GetCopyPasteSettings); }
void CGrid::SetCopyPasteSettings(const CCopyPasteSettings& settings) { m_pImpl->Tell(Impl::TSSetCopyPasteSettings, &Impl::SetCopyPasteSettings, settings); }
void CGrid::AllowCopyPaste(bool allow) { m_pImpl->Tell(Impl::TSAllowCopyPaste, &Impl::AllowCopyPaste, allow); }
bool CGrid::IsCopyPasteAllowed() const { return m_pImpl->Ask(Impl::TSIsCopyPasteAllowed, false, &Impl::IsCopyPasteAllowed); }
CDragImage CGrid::CreateDragImage(const std::vector<CGridItem*>& items, ContextType context, const CHeader* header) const { return m_pImpl->Ask(Impl::TSCreateDragImage, CDragImage(), &Impl::CreateDragImage, items, context, header); }
IDragDrop* CGrid::SetDragDrop(IDragDrop* dragDrop) { return m_pImpl->Ask(Impl::TSSetDragDrop, nullptr, &Impl::SetDragDrop, dragDrop); }
IDragDrop* CGrid::GetDragDrop() const { return m_pImpl->Ask(Impl::TSGetDragDrop, nullptr, &Impl::GetDragDrop); }
const CDragDropSettings& CGrid::GetDragDropSettings() const { return m_pImpl->Reach(Impl::TSGetDragDropSettings, &Impl::GetDragDropSettings); }
CDragDropSettings& CGrid::GetDragDropSettings() { return m_pImpl->Reach(Impl::TSGetDragDropSettings, &Impl::GetDragDropSettings); }
void CGrid::SetDragDropSettings(const CDragDropSettings& settings) { m_pImpl->Tell(Impl::TSSetDragDropSettings, &Impl::SetDragDropSettings, settings); }
void CGrid::AllowDragAndDrop(bool allow) { m_pImpl->Tell(Impl::TSAllowDragAndDrop, &Impl::AllowDragAndDrop, allow); }
bool CGrid::IsDragAndDropAllowed() const { return m_pImpl->Ask(Impl::TSIsDragAndDropAllowed, false, &Impl::IsDragAndDropAllowed); }

// --- the steps ----------------------------------------------------------------------------------------

ICopyPaste* Impl::SetCopyPaste(ICopyPaste* copyPaste) { return std::exchange(m_exchange.copyPaste, copyPaste); }

ICopyPaste* Impl::GetCopyPaste() { return m_exchange.copyPaste; }
CCopyPasteSettings& Impl::GetCopyPasteSettings() { return m_exchange.copyPasteSettings; }
void Impl::SetCopyPasteSettings(const CCopyPasteSettings& settings) { m_exchange.copyPasteSettings = settings; }
void Impl::AllowCopyPaste(bool allow) { m_exchange.copyPasteAllowed = allow; }
bool Impl::IsCopyPasteAllowed() { return m_exchange.copyPasteAllowed; }

IDragDrop* Impl::SetDragDrop(IDragDrop* dragDrop) { return std::exchange(m_exchange.dragDrop, dragDrop); }

IDragDrop* Impl::GetDragDrop() { return m_exchange.dragDrop; }
CDragDropSettings& Impl::GetDragDropSettings() { return m_exchange.dragDropSettings; }
void Impl::SetDragDropSettings(const CDragDropSettings& settings) { m_exchange.dragDropSettings = settings; }
void Impl::AllowDragAndDrop(bool allow) { m_exchange.dragAndDropAllowed = allow; }
bool Impl::IsDragAndDropAllowed() { return m_exchange.dragAndDropAllowed; }
void Impl::ReleaseDragSource() { m_exchange.draggedRows.reset(); }
DWORD Impl::DragRows(ContextType) { return DROPEFFECT_NONE; }

ICopyPaste& Impl::ActiveCopyPaste()
{
    return m_exchange.copyPaste != nullptr ? *m_exchange.copyPaste : CPreferences::GetDefaultCopyPaste();
}

bool Impl::Copy() { return ActiveCopyPaste().Copy(*m_life.grid); }
bool Impl::Cut() { return ActiveCopyPaste().Cut(*m_life.grid); }

bool Impl::Paste(CGridItem* parent, CGridItem* position)
{
    CPasteTarget target(*m_life.grid, parent, position);
    return ActiveCopyPaste().Paste(target);
}

bool Impl::PasteAtFocus()
{
    const CCopyPasteSettings& settings = m_exchange.copyPasteSettings;
    if (!m_exchange.copyPasteAllowed || (!settings.CanPasteToFixedContext() && !settings.CanPasteToScrollableContext()))
        return false;
    CGridItem* parent = nullptr;
    CGridItem* position = nullptr;
    if (CGridItem* focused = GetFocusedItem()) {
        const ContextType context = GetFocusedContext();
        const bool allowed = context == ScrollableContext ? settings.CanPasteToScrollableContext()
                                                          : settings.CanPasteToFixedContext();
        CGridItem* contextRoot = context == ScrollableContext ? ScrollableRootHandle : FixedRootHandle;
        if (allowed) {
            switch (settings.GetPasteType()) {
            case CCopyPasteSettings::PasteFirstChild:
                parent = focused;
                position = FirstPositionHandle;
                break;
            case CCopyPasteSettings::PasteLastChild:
                parent = focused;
                position = LastPositionHandle;
                break;
            case CCopyPasteSettings::PasteRootLevel:
                parent = contextRoot;
                position = focused;
                break;
            case CCopyPasteSettings::PasteSibling:
                parent = focused->GetParent();
                if (parent != nullptr && parent == GetContext(context)->GetRoot())
                    parent = contextRoot;
                position = focused;
                break;
            }
        }
    } else if (settings.CanPasteWhenNoFocus()) {
        parent = settings.CanPasteToScrollableContext() ? ScrollableRootHandle : FixedRootHandle;
        position = settings.CanPasteWhenNoFocusToEnd() ? LastPositionHandle : FirstPositionHandle;
    }
    if (parent == nullptr || position == nullptr)
        return false;
    return Paste(parent, position);
}
CDragImage Impl::CreateDragImage(const std::vector<CGridItem*>&, ContextType, const CHeader*) { return CDragImage(); }

}  // namespace Ostrel::GUI
