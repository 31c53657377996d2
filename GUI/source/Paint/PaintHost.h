#pragma once

#include <Ostrel/GUI/ContextType.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class CDropPosition;
class CEditInPlaceSettings;
class CGridItem;
class IEditInPlace;

// What the grid's paint component (CGridPaint) asks of the grid beyond what it reads of the grid as a
// whole (Support/GridView.h: among it the focus), in roles: a shown row found by its handle, the state
// of the concerns above the paint that the paint records carry, and where the painters' requests for
// a later repaint go. The grid's implementation answers (CGridPaintHost). Every member is called on
// the grid's thread only.
class IPaintHost
{
public:
    // --- the rows ---
    // The context and row of a shown row of this grid; false for anything else.
    virtual bool LocateShownRow(CGridItem* item, ContextType& context, int& row) = 0;

    // --- what the records carry of the other concerns ---
    virtual const CDropPosition& GetDropPosition() = 0;
    // The rubber band of a mouse track selection as it is drawn; empty while none is.
    virtual CRect GetTrackSelection() = 0;
    // The header column the mouse works on (resized, pressed or moved); FidNone for none.
    virtual long GetOperationColumn() = 0;
    // While a column is moved: true, with where the mouse last moved (the drop marker).
    virtual bool GetColumnMove(CPoint& point) = 0;
    // Whether the image of a moved column is shown over the window.
    virtual bool IsShowingColumnImage() = 0;
    virtual const CEditInPlaceSettings& GetEditSettings() = 0;
    virtual IEditInPlace* GetEditInPlace() = 0;
    virtual bool IsEditRunning() = 0;

    // --- the painters' reports ---
    // The row's cell of that field (FidAll, FidNone: the row) wants to be painted again ms from now.
    virtual void RequestRepaint(CGridItem* item, long fid, int ms) = 0;

protected:
    ~IPaintHost() = default;
};

}  // namespace Ostrel::GUI
