#pragma once

#include <Ostrel/Common/Export.h>
#include <Ostrel/GUI/ContextType.h>

#include <afxwin.h>

namespace Ostrel::GUI {

class CGridItem;

// What the selection component (Rows/RowSelection.h) asks of the grid window: the notices to the
// parent, where rows lie on screen, and repaints. The grid implementation answers through its layout
// and painting; the row model's tests answer with a recording fake that lays rows out at their own
// heights, so that the selection's repaints are checked without a window.
class ISelectionView
{
public:
    // The parent window hears of a row whose selected state changed, and of the rows that lost and
    // got the focus.
    virtual void NotifySelectionChanged(CGridItem* item) = 0;
    virtual void NotifyFocusChanged(CGridItem* item) = 0;
    // The visible band of a row across its context's area, in client coordinates; empty when the row
    // is not in view (or does not exist).
    virtual CRect GetRowRect(ContextType context, int row) = 0;
    // The area of the context's rows; empty for any other value than FixedContext or
    // ScrollableContext.
    virtual CRect GetContextRect(ContextType context) = 0;
    // The height of the band drawn between the fixed and the scrollable rows; 0 when none is drawn.
    virtual int GetSeparatorHeight() = 0;
    // Invalidates without erasing: a rectangle of the client area (nothing for an empty one), or the
    // whole window.
    virtual void Invalidate(const CRect& rect) = 0;
    virtual void InvalidateAll() = 0;

protected:
    ~ISelectionView() = default;
};

// The view of a selection without a window: it tells nobody, shows no row and repaints nothing.
class OSTREL_API CNoSelectionView final : public ISelectionView
{
public:
    static CNoSelectionView& Instance();

    void NotifySelectionChanged(CGridItem*) override {}
    void NotifyFocusChanged(CGridItem*) override {}
    CRect GetRowRect(ContextType, int) override { return CRect(0, 0, 0, 0); }
    CRect GetContextRect(ContextType) override { return CRect(0, 0, 0, 0); }
    int GetSeparatorHeight() override { return 0; }
    void Invalidate(const CRect&) override {}
    void InvalidateAll() override {}
};

}  // namespace Ostrel::GUI
