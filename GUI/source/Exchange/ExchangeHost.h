#pragma once

#include <Ostrel/GUI/ContextType.h>
#include <Ostrel/GUI/GridNotification.h>

#include <afxole.h>
#include <afxwin.h>

namespace Ostrel::GUI {

class CDragSource;
class CDropTarget;
class CGridItem;
class CHeader;

// What the grid's exchange side (CGridExchange) asks of the grid, in roles, beyond what it reads through
// the grid's view (Support/GridView.h): the grid that handlers, paste targets, drop targets and drag
// sources are made for, its window, where rows lie, the rows, their selection and focus, the header and
// the font rows are painted in. The grid's implementation answers them (CGridExchangeHost). Every member is called on the grid's thread only.
class IExchangeHost
{
public:
    // --- the grid's window ---
    // The OLE drop target registered with the grid's window, which drop targets name.
    virtual COleDropTarget& GetDropTarget() = 0;

    // --- painting ---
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
