#include <Ostrel/GUI/EmbeddedControlAdapter.h>

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/PaintContext.h>

#include <memory>
#include <set>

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

// The copies of the last paint: the cell refers to the line copy, so the line is replaced first.
class CEmbeddedControlAdapter::CImpl
{
public:
    CWnd* control;  // not owned
    CRect initialRect;
    CEmbeddedControlParams params;
    std::set<ISink*> sinks;
    std::unique_ptr<CGridLine> line;
    std::unique_ptr<CGridCell> cell;
    std::unique_ptr<CPaintContext> context;
    unsigned int flags = 0;

    bool IsWindow() const { return control != NULL && ::IsWindow(control->GetSafeHwnd()); }

    CRect Placement() const
    {
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof placement;
        control->GetWindowPlacement(&placement);
        return CRect(placement.rcNormalPosition);
    }
};

CEmbeddedControlAdapter::CEmbeddedControlAdapter(CWnd* control, const CEmbeddedControlParams& params)
    : m_pImpl(new CImpl)
{
    m_pImpl->control = control;
    m_pImpl->params = params;
    if (m_pImpl->IsWindow())
        m_pImpl->initialRect = m_pImpl->Placement();
}

CEmbeddedControlAdapter::~CEmbeddedControlAdapter()
{
    // The cell copy refers to the line copy: it goes first.
    m_pImpl->cell.reset();
    delete m_pImpl;
}

void CEmbeddedControlAdapter::MoveControl(const CRect& cell)
{
    if (!m_pImpl->IsWindow())
        return;
    const CEmbeddedControlParams& params = m_pImpl->params;
    const unsigned int anchor = params.GetAnchor();
    const int width = m_pImpl->initialRect.Width(), height = m_pImpl->initialRect.Height();
    CRect place;
    const bool left = (anchor & CEmbeddedControlParams::AnchorLeft) != 0;
    const bool right = (anchor & CEmbeddedControlParams::AnchorRight) != 0;
    if (!left && !right) {
        place.left = cell.left + params.GetLeftOffset();
        place.right = place.left + width;
    } else {
        place.left = left ? cell.left + params.GetLeftOffset() : cell.right - width;
        place.right = right ? cell.right + params.GetRightOffset() : place.left + width;
    }
    const bool top = (anchor & CEmbeddedControlParams::AnchorTop) != 0;
    const bool bottom = (anchor & CEmbeddedControlParams::AnchorBottom) != 0;
    if (!top && !bottom) {
        place.top = cell.top + params.GetTopOffset();
        place.bottom = place.top + height;
    } else {
        place.top = top ? cell.top + params.GetTopOffset() : cell.bottom - height;
        place.bottom = bottom ? cell.bottom + params.GetBottomOffset() : place.top + height;
    }
    if (place == m_pImpl->Placement())
        return;  // a repaint of an unchanged cell never moves the window
    m_pImpl->control->MoveWindow(&place, TRUE);
}

CWnd* CEmbeddedControlAdapter::GetControl() const
{
    return m_pImpl->control;
}

bool CEmbeddedControlAdapter::PaintControl(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    // The text format as the overlays will need it: the column's, else the data object's for the field.
    const CColumn* column = cell.GetColumn();
    std::unique_ptr<CGridLine> line(new CGridLine(cell.GetGridLine()));
    const Common::CFormat* format = NULL;
    if (column != NULL) {
        format = column->GetTextFormat();
        if (format == NULL && line->GetDataObject() != NULL)
            format = line->GetDataObject()->GetFormat(column->GetFid());
    }
    std::unique_ptr<CGridCell> copy(new CGridCell(cell.GetPaintInfo(), *line, column, cell.GetImageList(),
                                                  cell.GetImageId(), cell.GetStretchImage(), format));
    m_pImpl->cell.reset();
    m_pImpl->line = std::move(line);
    m_pImpl->cell = std::move(copy);
    m_pImpl->context.reset(new CPaintContext(context));
    m_pImpl->flags = flags;
    return true;
}

void CEmbeddedControlAdapter::MoveAway()
{
    if (!m_pImpl->IsWindow())
        return;
    CRect place = m_pImpl->Placement();
    m_pImpl->control->MoveWindow(-10000, -10000, place.Width(), place.Height(), TRUE);
}

void CEmbeddedControlAdapter::HideControl()
{
    if (m_pImpl->IsWindow())
        m_pImpl->control->ShowWindow(SW_HIDE);
}

void CEmbeddedControlAdapter::ShowControl()
{
    if (m_pImpl->IsWindow())
        m_pImpl->control->ShowWindow(SW_SHOW);
}

void CEmbeddedControlAdapter::AddSink(ISink* sink)
{
    if (sink != NULL)
        m_pImpl->sinks.insert(sink);
}

void CEmbeddedControlAdapter::RemoveSink(ISink* sink)
{
    if (sink != NULL)
        m_pImpl->sinks.erase(sink);
}

const CEmbeddedControlParams& CEmbeddedControlAdapter::GetParams() const
{
    return m_pImpl->params;
}

bool CEmbeddedControlAdapter::AutoDelete() const
{
    return true;
}

}  // namespace Ostrel::GUI
