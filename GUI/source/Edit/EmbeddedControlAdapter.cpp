#include <Ostrel/GUI/EmbeddedControlAdapter.h>

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/Appearance.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/Header.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/PaintFilter.h>
#include <Ostrel/GUI/PaintHelper.h>

#include "Controls/HookWnd.h"
#include "Paint/DrawingTools.h"
#include "Paint/PaintPassState.h"

#include <memory>
#include <set>
#include <vector>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

CEmbeddedControlParams::CEmbeddedControlParams()
    : m_anchor(AnchorLeft | AnchorTop | AnchorRight | AnchorBottom),
      m_left(0),
      m_top(0),
      m_right(0),
      m_bottom(0),
      m_invalidate(true)
{
}

CEmbeddedControlParams::CEmbeddedControlParams(unsigned int anchor, int left, int top, int right, int bottom,
                                               bool invalidate)
    : m_anchor(anchor), m_left(left), m_top(top), m_right(right), m_bottom(bottom), m_invalidate(invalidate)
{
}

CEmbeddedControlParams::CEmbeddedControlParams(const CEmbeddedControlParams& other) = default;

CEmbeddedControlParams& CEmbeddedControlParams::operator=(const CEmbeddedControlParams& other) = default;

CEmbeddedControlAdapter::ISink::~ISink() {}

void CEmbeddedControlAdapter::ISink::OnEmbeddedControlMessage(CEmbeddedControlAdapter*, UINT, WPARAM, LPARAM) {}

class CEmbeddedControlAdapter::CImpl : public CHookWnd
{
public:
    CImpl(CEmbeddedControlAdapter* owner, CWnd* control, const CEmbeddedControlParams& params)
        : m_owner(owner), m_control(control), m_params(params)
    {
        if (HasWindow()) {
            m_initialRect = Placement();
            HookWindow(m_control);  // a failure leaves the adapter without message path
        }
    }

    CWnd* GetControl() const { return m_control; }
    const CEmbeddedControlParams& GetParams() const { return m_params; }
    bool HasWindow() const { return m_control != NULL && ::IsWindow(m_control->GetSafeHwnd()); }

    // Placement ------------------------------------------------------------------------------------

    void MoveControl(const CRect& cell)
    {
        if (!HasWindow())
            return;
        const CRect place = PlaceInCell(cell);
        if (place == Placement())
            return;  // a repaint of an unchanged cell never moves the window
        // A combo box keeps the height of its selection field whatever its new window height. It is
        // set again only when the move changed it: setting an unchanged height is not neutral on
        // every system (some grow the field by a border each time).
        CComboBox* combo = m_control->IsKindOf(RUNTIME_CLASS(CComboBox)) ? static_cast<CComboBox*>(m_control) : NULL;
        const int fieldHeight = combo != NULL ? combo->GetItemHeight(-1) : 0;
        m_control->MoveWindow(&place, TRUE);
        if (fieldHeight > 0 && combo->GetItemHeight(-1) != fieldHeight)
            combo->SetItemHeight(-1, static_cast<UINT>(fieldHeight));
    }

    void MoveAway()
    {
        if (!HasWindow())
            return;
        const CRect place = Placement();
        m_control->MoveWindow(-10000, -10000, place.Width(), place.Height(), TRUE);
    }

    void Show(bool show)
    {
        if (HasWindow())
            m_control->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }

    // Observers ------------------------------------------------------------------------------------

    void AddSink(ISink* sink)
    {
        if (sink != NULL)
            m_sinks.insert(sink);
    }

    void RemoveSink(ISink* sink)
    {
        if (sink != NULL)
            m_sinks.erase(sink);
    }

    // The last paint -------------------------------------------------------------------------------

    // Neither the column, its text format nor the header is kept: the host may remove the column or
    // replace the header before the control paints again. The overlays look the column up by its
    // field id in the grid's header as it is then.
    bool KeepPaint(CGridCell& cell, const CPaintContext& context, unsigned int flags)
    {
        if (!HasWindow())
            return false;
        std::unique_ptr<CGridLine> line(new CGridLine(cell.GetGridLine()));
        std::unique_ptr<CGridCell> copy(new CGridCell(cell.GetPaintInfo(), *line, nullptr, cell.GetImageList(),
                                                      cell.GetImageId(), cell.GetStretchImage(), nullptr));
        m_paint.cell.reset();  // it refers to the line it replaces
        m_paint.line = std::move(line);
        m_paint.cell = std::move(copy);
        m_paint.fid = cell.GetColumn() != NULL ? cell.GetColumn()->GetFid() : Common::FidNone;
        m_paint.context.reset(new CPaintContext(
            context.GetGrid(), nullptr, context.GetClipRect(), context.GetDC(), context.GetDropPosition(),
            context.GetMouseSelection(), context.GetFocusedContext(), context.GetFocusedRow(), context.GetImageList(),
            context.GetStretchImage(), context.GetBackgroundImage(), context.GetBackgroundImageRc()));
        IPaintPassState::Hand(*m_paint.context, IPaintPassState::Of(context));
        m_paint.flags = flags;
        m_paint.grid = &context.GetGrid();
        m_paint.gridWindow = context.GetGrid().GetSafeHwnd();
        return true;
    }

    // The message path -----------------------------------------------------------------------------

    // The adapter goes. While a message of the control runs through this object (a sink, or the
    // control's own handler, deleted the adapter's row), the object lives on until the message has
    // returned, and only passes messages on meanwhile.
    void Release()
    {
        if (m_running > 0)
            m_released = true;
        else
            delete this;
    }

    LRESULT HookedWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (m_released)
            return CHookWnd::HookedWindowProc(msg, wParam, lParam);
        ++m_running;
        CRect update(0, 0, 0, 0);
        const bool overlays = msg == WM_PAINT && CanDrawOverlays();
        if (overlays)
            m_control->GetUpdateRect(&update, FALSE);  // before the control validates it

        // No sink hears of the message after the adapter is gone: the adapter it would be told is. A
        // sink may remove (and destroy) another one: each is called only while it is still in the set;
        // one added meanwhile hears from the next message on.
        const std::vector<ISink*> sinks(m_sinks.begin(), m_sinks.end());
        for (ISink* sink : sinks) {
            if (m_released)
                break;
            if (m_sinks.count(sink) != 0)
                sink->OnEmbeddedControlMessage(m_owner, msg, wParam, lParam);
        }

        const LRESULT result = CHookWnd::HookedWindowProc(msg, wParam, lParam);

        if (m_released) {
            if (--m_running == 0)
                delete this;
            return result;
        }
        --m_running;
        if (msg == WM_KILLFOCUS && CanDrawOverlays())
            m_control->InvalidateRect(NULL, FALSE);  // the focus tints change with the focus
        else if (overlays && CanDrawOverlays() && !update.IsRectEmpty())
            DrawOverlays(update);
        return result;
    }

private:
    // The window placement's normal position, in the parent's client coordinates.
    CRect Placement() const
    {
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof placement;
        m_control->GetWindowPlacement(&placement);
        return CRect(placement.rcNormalPosition);
    }

    // Each axis alike: an edge the control is anchored to follows the cell's edge plus its offset; a
    // free edge keeps the initial width (height) from the other one; with neither edge anchored the
    // control keeps its initial size at the cell's left (top) plus the offset.
    CRect PlaceInCell(const CRect& cell) const
    {
        const unsigned int anchor = m_params.GetAnchor();
        CRect place;
        PlaceAxis(place.left, place.right, cell.left, cell.right, m_initialRect.Width(), m_params.GetLeftOffset(),
                  m_params.GetRightOffset(), (anchor & CEmbeddedControlParams::AnchorLeft) != 0,
                  (anchor & CEmbeddedControlParams::AnchorRight) != 0);
        PlaceAxis(place.top, place.bottom, cell.top, cell.bottom, m_initialRect.Height(), m_params.GetTopOffset(),
                  m_params.GetBottomOffset(), (anchor & CEmbeddedControlParams::AnchorTop) != 0,
                  (anchor & CEmbeddedControlParams::AnchorBottom) != 0);
        return place;
    }

    static void PlaceAxis(LONG& low, LONG& high, int cellLow, int cellHigh, int size, int lowOffset,
                          int highOffset, bool anchorLow, bool anchorHigh)
    {
        if (!anchorLow && !anchorHigh) {
            low = cellLow + lowOffset;
            high = low + size;
            return;
        }
        low = anchorLow ? cellLow + lowOffset : cellHigh - size;
        high = anchorHigh ? cellHigh + highOffset : low + size;
    }

    // Whether the records of a last paint are there to draw from, with the control's window. The
    // records of a grid that went are dropped here, before anything of that grid is read.
    bool CanDrawOverlays()
    {
        if (!m_paint.cell || !m_paint.context)
            return false;
        if (PaintedGrid() == nullptr) {
            ForgetPaint();
            return false;
        }
        return HasWindow();
    }

    // The grid of the last paint while it is still there, else null. A grid's window goes before the
    // grid does (the grid destroys it), so the window handle kept with the records is asked first:
    // while it still names a window whose framework object is that very grid, the grid lives. The
    // grid's object is not read to find this out: the adapter may outlive it (in a row the host
    // detached, or as the host's own adapter).
    const CGrid* PaintedGrid() const
    {
        if (m_paint.gridWindow == NULL || !::IsWindow(m_paint.gridWindow))
            return nullptr;
        const CGrid* grid = dynamic_cast<const CGrid*>(CWnd::FromHandlePermanent(m_paint.gridWindow));
        return grid != nullptr && grid == m_paint.grid ? grid : nullptr;
    }

    // The cell refers to the line: it goes first.
    void ForgetPaint()
    {
        m_paint.cell.reset();
        m_paint.line.reset();
        m_paint.context.reset();
        m_paint.grid = nullptr;
        m_paint.gridWindow = NULL;
    }

    // The tints and frames of the last paint over the control's update rectangle. The stored records
    // are in the grid's client coordinates; they are turned into the control's by way of the screen.
    // Only after CanDrawOverlays: the grid of the records is there.
    void DrawOverlays(const CRect& update)
    {
        const CPaintContext& stored = *m_paint.context;
        const CGrid& grid = stored.GetGrid();
        CRect gridClient, shown;
        grid.GetClientRect(&gridClient);
        const CRect placement = Placement();
        if (!shown.IntersectRect(&gridClient, &placement))
            return;  // the control is out of the grid's sight

        CPoint offset(0, 0);
        grid.ClientToScreen(&offset);
        m_control->ScreenToClient(&offset);
        CRect controlClient;
        m_control->GetClientRect(&controlClient);
        CClientDC dc(m_control);

        CGridLine line(*m_paint.line);
        CPaintInfo& lineInfo = line.GetPaintInfo();
        lineInfo.SetVisibleRect(lineInfo.GetVisibleRect() + offset);
        lineInfo.SetVirtualRect(lineInfo.GetVirtualRect() + offset);
        lineInfo.SetClipRect(lineInfo.GetVisibleRect());
        // The grid's header and column as they are now; a column gone since the last paint leaves the
        // cell without column. The overlays draw no text: the cell needs no format (the row's data
        // object, which would give it, may be gone by now).
        const CHeader* header = grid.GetHeader();
        const CColumn* column = header != NULL ? header->GetColumnByFid(m_paint.fid) : NULL;
        CGridCell cell(lineInfo, line, column, m_paint.cell->GetImageList(), m_paint.cell->GetImageId(),
                       m_paint.cell->GetStretchImage(), NULL);
        cell.GetPaintInfo().SetVisibleRect(controlClient);
        cell.GetPaintInfo().SetVirtualRect(controlClient);
        cell.GetPaintInfo().SetClipRect(controlClient);
        // The painters read the grid as the paint they repeat did.
        CPaintContext context(grid, header, controlClient, dc, stored.GetDropPosition(),
                              stored.GetMouseSelection() + offset, stored.GetFocusedContext(), stored.GetFocusedRow(),
                              stored.GetImageList(), stored.GetStretchImage(), stored.GetBackgroundImage(),
                              stored.GetBackgroundImageRc());
        IPaintPassState::Hand(context, IPaintPassState::Of(stored));

        // The update highlight of changed cells is not drawn over controls.
        const unsigned int flags = m_paint.flags;
        Drawing::LayOver(dc, update, CPaintHelper::GetSortedColumnColorBlend(cell, context, flags));
        Drawing::LayOver(dc, update, CPaintHelper::GetSelectionColorBlend(cell, context, flags));
        Drawing::LayOver(dc, update, CPaintHelper::GetFocusedRowColorBlend(cell, context, flags));

        const CAppearance& appearance = grid.GetAppearance();
        if (flags & PaintMouseSelection) {
            const CColorBlend band = appearance.GetMouseSelectionColor();
            CPaintHelper::DrawMouseTrackSelection(cell.GetPaintInfo().GetClipRect(), band, band.GetColor(), context);
        }
        // Row frames only over a control as high as its row: a shorter one would show a frame's piece.
        const CRect& row = lineInfo.GetVirtualRect();
        const bool rowHigh = row.top == controlClient.top && row.bottom == controlClient.bottom;
        if ((flags & PaintFocusFrame) && rowHigh)
            CPaintHelper::DrawFocus(cell, appearance.GetFocusedLineColor().GetColor(), context);
        if ((flags & PaintSelectionFrame) && rowHigh && line.IsRowSelected())
            CPaintHelper::DrawSelectionFrame(cell, appearance.GetSelectedLineColor().GetColor(), context);
    }

    // The control, not owned, and how it sits in its cell.
    CEmbeddedControlAdapter* m_owner;  // handed to the sinks
    CWnd* m_control;
    CRect m_initialRect;  // only its size is used
    CEmbeddedControlParams m_params;

    // The observers, each once, not owned.
    std::set<ISink*> m_sinks;

    // The control's messages running through this object, nested; and whether the adapter went
    // meanwhile.
    int m_running = 0;
    bool m_released = false;

    // Copies of the last paint of the cell, null until the first; the cell refers to the line, which
    // is therefore declared (and destroyed) first. The copies of the cell and of the paint context
    // hold no column, format or header: the field id names the column. The grid that painted, and its
    // window then, tell whether that grid is still there (PaintedGrid); the grid is never read through
    // them.
    struct LastPaint
    {
        std::unique_ptr<CGridLine> line;
        std::unique_ptr<CGridCell> cell;
        long fid = Common::FidNone;
        std::unique_ptr<CPaintContext> context;  // its device context is gone after the pass: never used
        unsigned int flags = 0;
        const CGrid* grid = nullptr;
        HWND gridWindow = NULL;
    } m_paint;
};

CEmbeddedControlAdapter::CEmbeddedControlAdapter(CWnd* control, const CEmbeddedControlParams& params)
    : m_pImpl(new CImpl(this, control, params))
{
}

CEmbeddedControlAdapter::~CEmbeddedControlAdapter()
{
    m_pImpl->Release();  // unhooks the control's window, once a message running through the hook returned
}

void CEmbeddedControlAdapter::MoveControl(const CRect& cell)
{
    m_pImpl->MoveControl(cell);
}

CWnd* CEmbeddedControlAdapter::GetControl() const
{
    return m_pImpl->GetControl();
}

bool CEmbeddedControlAdapter::PaintControl(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    return m_pImpl->KeepPaint(cell, context, flags);
}

void CEmbeddedControlAdapter::MoveAway()
{
    m_pImpl->MoveAway();
}

void CEmbeddedControlAdapter::HideControl()
{
    m_pImpl->Show(false);
}

void CEmbeddedControlAdapter::ShowControl()
{
    m_pImpl->Show(true);
}

void CEmbeddedControlAdapter::AddSink(ISink* sink)
{
    m_pImpl->AddSink(sink);
}

void CEmbeddedControlAdapter::RemoveSink(ISink* sink)
{
    m_pImpl->RemoveSink(sink);
}

const CEmbeddedControlParams& CEmbeddedControlAdapter::GetParams() const
{
    return m_pImpl->GetParams();
}

bool CEmbeddedControlAdapter::AutoDelete() const
{
    return true;
}

}  // namespace Ostrel::GUI
