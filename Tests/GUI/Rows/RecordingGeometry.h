#pragma once

// The recording host's layout as the grid's geometry, for the components that ask where rows lie
// (editing, the drop position of the exchange) in tests without a window: the rows lie where the
// recording host lays them out, at their own heights, the fixed ones from the top and the scrollable
// ones from the first visible row. There is no header, so no cell has a rectangle; the questions about
// the empty rows and the rows out of view answer as for a grid without a window (empty, -1).
#include "RecordingHost.h"

#include "Layout/GridGeometry.h"
#include "Rows/RowModel.h"

#include <algorithm>

namespace RowsTesting {

class CRecordingGeometry final : public Ostrel::GUI::IGridGeometry
{
public:
    // The host lays out the rows of its model, which must be set.
    explicit CRecordingGeometry(CRecordingHost& host) : m_host(host) {}

    CRect GetContextRect(ContextType context) override { return m_host.GetContextRect(context); }
    CRect GetSeparatorRect() override
    {
        const CRect fixed = GetContextRect(Ostrel::GUI::FixedContext);
        const CRect scrollable = GetContextRect(Ostrel::GUI::ScrollableContext);
        return CRect(scrollable.left, fixed.bottom, scrollable.right, scrollable.top);
    }
    CRect GetEmptyRowsRect() override { return CRect(); }

    ContextType GetContextAt(CPoint point) override
    {
        if (GetContextRect(Ostrel::GUI::ScrollableContext).PtInRect(point))
            return Ostrel::GUI::ScrollableContext;
        return GetContextRect(Ostrel::GUI::FixedContext).PtInRect(point) ? Ostrel::GUI::FixedContext
                                                                          : Ostrel::GUI::NoContext;
    }
    int GetRowAt(CPoint point, ContextType& context) override
    {
        context = GetContextAt(point);
        if (context == Ostrel::GUI::NoContext)
            return -1;
        for (int row = std::max(GetFirstShownRow(context), 0); row <= GetLastVisibleRow(context); ++row)
            if (GetRowRect(context, row).PtInRect(point))
                return row;
        return -1;
    }
    int GetNearestRow(ContextType, int) override { return -1; }

    int GetFirstShownRow(ContextType context) override
    {
        if (Count(context) == 0)
            return -1;
        return context == Ostrel::GUI::ScrollableContext ? std::max(m_host.firstVisibleRow, 0) : 0;
    }
    int GetLastVisibleRow(ContextType context) override
    {
        int last = -1;
        for (int row = std::max(GetFirstShownRow(context), 0); row < Count(context); ++row)
            if (!GetRowRect(context, row).IsRectEmpty())
                last = row;
        return last;
    }

    CRect GetRowRect(ContextType context, int row) override { return m_host.GetRowRect(context, row); }
    CRect GetRowVirtualRect(ContextType, int) override { return CRect(); }
    int GetRowsHeight(ContextType, int, int) override { return 0; }
    CRect GetLineVisibleRect(CGridItem* item) override
    {
        const Ostrel::GUI::CRowModel& model = *m_host.model;
        return model.Exists(item) ? GetRowRect(model.GetContextType(item), model.GetRow(item)) : CRect();
    }
    CRect GetLineVirtualRect(CGridItem*) override { return CRect(); }
    CRect GetCellVisibleRect(CGridItem*, long) override { return CRect(); }
    CRect GetCellVirtualRect(CGridItem*, long) override { return CRect(); }

private:
    int Count(ContextType context) const { return static_cast<int>(m_host.model->GetRowCount(context)); }

    CRecordingHost& m_host;
};

}  // namespace RowsTesting
