#pragma once

#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/GridNotification.h>

#include <afxole.h>
#include <afxwin.h>

namespace Ostrel::GUI {

class CDragSource;
class CDropTarget;
class CGrid;
class CGridItem;
class CHeader;
class CRowModel;
class CRowSelection;
class IGridGeometry;

// What the grid's exchange side (CGridExchange) asks of the grid, in roles. The grid's implementation
// answers them (CGridExchangeHost). Every member is called on the grid's thread only.
class IExchangeHost
{
public:
    // --- the grid and its window ---
    // The grid that handlers, paste targets, drop targets and drag sources are made for.
    virtual CGrid& GetGrid() = 0;
    // The grid's window handle while the window exists, else NULL.
    virtual HWND GetWindow() = 0;
    // The OLE drop target registered with the grid's window, which drop targets name.
    virtual COleDropTarget& GetDropTarget() = 0;

    // --- the grid's other components: where rows lie, the rows, their selection and focus ---
    virtual IGridGeometry& GetGeometry() = 0;
    virtual CRowModel& GetRows() = 0;
    virtual CRowSelection& GetSelection() = 0;
    // The grid's header, NULL without one.
    virtual CHeader* GetHeader() = 0;

    // --- painting ---
    // The font rows are painted in: the grid's own, else the preferences'.
    virtual CFont* GetGridFont() = 0;
    // Paints one shown row into band of dc as the paint pass paints its lines, with only the parts of
    // filter, the columns placed by header.
    virtual void PaintLine(int row, CGridItem* item, const CRect& band, CDC& dc, ContextType context,
                           unsigned int filter, const CHeader* header) = 0;
    // Invalidates the visible band of a row of the context.
    virtual void InvalidateRow(ContextType context, int row) = 0;

    // --- the automatic scroll of the mouse, which owns its timer ---
    // A drag over the grid scrolls it while the cursor is held beyond the rows, as the pressed mouse
    // does: the drag's entry starts the scroll, its drop stops it; the mouse's release and the scroll's
    // own tick (the button up, the cursor beside the window) end it otherwise.
    virtual void StartAutoScroll() = 0;
    virtual void StopAutoScroll() = 0;

    // --- the parent window ---
    virtual void NotifyDragDrop(GridNotification code, CDragSource* source, CDropTarget* target, DWORD effect) = 0;

protected:
    ~IExchangeHost() = default;
};

}  // namespace Ostrel::GUI
