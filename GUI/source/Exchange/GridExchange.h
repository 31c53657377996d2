#pragma once

// The grid's exchange side: copy, cut and paste of its rows, the grid as the source of a drag of its
// selected rows, and the grid as the target of drops. It owns the plugged-in copy-and-paste
// and drag-and-drop handlers with their settings and switches, the rows and the source of a drag
// started here, the drag-over state and the drop position whose marker the paint pass draws. What it
// needs of the grid it asks through IExchangeHost; the grid's public methods name its members, the
// grid's OLE drop target (the implementation, registered with the window) hands it the drag
// callbacks, and the mouse, the layout and the paint pass read its drag state.
//
// The work itself is the handlers' (CCopyPaste, CDragDrop or the host's own): this side decides only
// where a paste without arguments goes, which rows a drag carries, where a drop would land, and when
// the handlers and the parent window hear of it.
//
// Call flow:
//   CGrid::Paste() -> PasteAtFocus (parent and position from the focused row and the settings)
//     -> Paste -> the handler's Paste on a CPasteTarget
//   a left press decides to drag -> DragRows -> drag source with the selected rows and the children
//     the settings take -> NotifyDragStarted -> the handler's DoDrag (modal) -> NotifyDragFinished
//   OLE over the window -> DragEnter / DragOver (drop position, marker, the handler's answer)
//     -> Drop (NotifyBeforeDrop, the handler's OnDrop, NotifyAfterDrop) or DragLeave
#include "Exchange/ExchangeHost.h"
#include "Support/GridView.h"

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/CopyPasteSettings.h>
#include <Ostrel/GUI/DragDropSettings.h>
#include <Ostrel/GUI/DragImage.h>
#include <Ostrel/GUI/DragSource.h>
#include <Ostrel/GUI/DropPosition.h>

#include <afxole.h>

#include <memory>
#include <vector>

namespace Ostrel::GUI {

class ICopyPaste;
class IDragDrop;

class OSTREL_API CGridExchange final
{
public:
    // What the grid stores in its archive of this side, as it is kept.
    struct CSettings
    {
        CCopyPasteSettings copyPaste;
        bool copyPasteAllowed = true;
        CDragDropSettings dragDrop;
        bool dragAndDropAllowed = false;
    };

    // The exchange side asking that host, which must outlive it.
    CGridExchange(IExchangeHost& host, IGridView& view);
    // The source of a drag still running goes; the handlers are the grid's to release (ReleasePlugins).
    ~CGridExchange();

    // --- handlers and settings ---
    // A setter answers the handler set before and deletes nothing; null means the preferences' default.
    ICopyPaste* SetCopyPaste(ICopyPaste* copyPaste);
    ICopyPaste* GetCopyPaste() const { return m_copyPaste; }
    CCopyPasteSettings& GetCopyPasteSettings() { return m_settings.copyPaste; }
    void SetCopyPasteSettings(const CCopyPasteSettings& settings) { m_settings.copyPaste = settings; }
    void AllowCopyPaste(bool allow) { m_settings.copyPasteAllowed = allow; }
    bool IsCopyPasteAllowed() const { return m_settings.copyPasteAllowed; }
    IDragDrop* SetDragDrop(IDragDrop* dragDrop);
    IDragDrop* GetDragDrop() const { return m_dragDrop; }
    CDragDropSettings& GetDragDropSettings() { return m_settings.dragDrop; }
    void SetDragDropSettings(const CDragDropSettings& settings) { m_settings.dragDrop = settings; }
    void AllowDragAndDrop(bool allow) { m_settings.dragAndDropAllowed = allow; }
    bool IsDragAndDropAllowed() const { return m_settings.dragAndDropAllowed; }
    const CSettings& GetSettings() const { return m_settings; }
    // Takes the settings over as they are (a loaded archive).
    void TakeSettings(const CSettings& settings) { m_settings = settings; }
    // The drag-and-drop handler, then the copy-and-paste handler leave: each deleted when it asks for
    // it, else left to its owner.
    void ReleasePlugins();

    // --- copy, cut and paste ---
    bool Copy();
    bool Cut();
    // The parent and position of a paste come from the focused row and the paste type of the
    // settings, or, without a focused row, from the settings' paste when nothing has the focus.
    bool PasteAtFocus();
    bool Paste(CGridItem* parent, CGridItem* position);

    // --- the grid as drag source ---
    // The rows shown on screen, up to the first of items that is not, painted as the grid paints them
    // without lines and frames; the image list is the caller's.
    CDragImage CreateDragImage(const std::vector<CGridItem*>& items, ContextType context, const CHeader* header);
    // The drag of the selected rows of a context, once the left button's press has decided to drag one
    // of them and selected it: runs the modal OLE drag and answers its drop effect (none for a drag
    // that dropped nothing).
    DWORD DragRows(ContextType context);
    // Frees the dragged rows, the source's drag image list and the source.
    void ReleaseDragSource();

    // --- the grid as drop target ---
    // True while a drag is over the window: a scroll then repaints instead of blitting.
    bool IsDragOver() const { return m_dragOver; }
    // A button released over the window ends any drag-over state that OLE did not end.
    void ForgetDragOver() { m_dragOver = false; }
    // Where a drop would land now; the paint pass draws its marker.
    const CDropPosition& GetDropPosition() const { return m_dropPosition; }

    // The framework's drop-target callbacks of the grid's window. Without drag and drop allowed, or
    // outside the rows' areas, the framework's defaults of the grid's drop target answer.
    DROPEFFECT DragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
    DROPEFFECT DragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
    BOOL Drop(CWnd* window, COleDataObject* data, DROPEFFECT dropEffect, CPoint point);
    void DragLeave(CWnd* window);

private:
    CGridExchange(const CGridExchange&) = delete;
    CGridExchange& operator=(const CGridExchange&) = delete;

    // The grid's own handler, else the preferences' default.
    ICopyPaste& ActiveCopyPaste();
    IDragDrop& ActiveDragDrop();
    // A new current drag source of the context's rows, after releasing the previous one.
    CDragSource* CreateDragSource(ContextType context);
    CDropPosition GetDropPositionFromPoint(int x, int y);
    // True when the stored position changed.
    bool UpdateDropPosition(int x, int y, COleDataObject* data, DWORD keyState);
    void ClearDropPosition();
    // Invalidates where the position's marker is drawn: the drop row's edges and the parent row.
    void InvalidateDropMarker(const CDropPosition& position);
    // The window lets go of the mouse it captured when the drag entered: at the drop. A drag that
    // leaves keeps it, so that the window sees the button's release wherever it happens.
    void ReleaseDragCapture();

    IExchangeHost& m_host;
    IGridView& m_view;
    CSettings m_settings;
    ICopyPaste* m_copyPaste = nullptr;   // plug-in; null: the preferences' default
    IDragDrop* m_dragDrop = nullptr;     // plug-in; null: the preferences' default
    std::unique_ptr<std::vector<CGridItem*>> m_draggedRows;   // the rows of a drag started from this grid
    std::unique_ptr<CDragSource> m_dragSource;                 // refers to m_draggedRows; released first
    bool m_dragOver = false;
    CDropPosition m_dropPosition;
};

}  // namespace Ostrel::GUI
