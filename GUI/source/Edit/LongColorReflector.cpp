#include <Ostrel/GUI/LongColorReflector.h>

#include "Controls/PaletteWnd.h"
#include "Edit/EditedControl.h"
#include "Edit/LiveWindow.h"
#include "Edit/ThumbRules.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/GUI/ColorPicker.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/PaintFilter.h>

#include <memory>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CFormat;
using Common::CValue;

namespace {

// The control id of every picker laid over a cell.
constexpr UINT kPickerId = 100;
// A button of type 3; the picker turns itself owner-drawn.
constexpr DWORD kPickerStyle = WS_CHILD | WS_VISIBLE | 3;

bool IsColorType(Common::EnType type) { return type == Common::TypeLong || type == Common::TypeULong; }
}  // namespace

// The running edit: the picker (made and destroyed here) with the grid it runs on for as long as the
// picker lives, and, while a pick is still to end the edit, the cell's adapter, on which this object
// listens, and the grid to stop.
class CLongColorReflector::Impl : public CEmbeddedControlAdapter::ISink
{
public:
    void OnEmbeddedControlMessage(CEmbeddedControlAdapter*, UINT msg, WPARAM, LPARAM) override
    {
        if (msg == g_colorPickerMessage && grid != nullptr)
            grid->StopEditInPlace(IEditInPlace::StopOnSelEndOk, true);
    }

    // Stops listening: from now on a pick ends nothing by itself.
    void Leave()
    {
        if (adapter != nullptr)
            adapter->RemoveSink(this);
        adapter = nullptr;
        grid = nullptr;
    }

    // The grid takes the cell's adapter away (and deletes it) before the picker is destroyed: it is
    // only forgotten here.
    bool DestroyPicker()
    {
        adapter = nullptr;
        grid = nullptr;
        return picker.Destroy();
    }

    CEditedControl<CColorPicker> picker;
    CEmbeddedControlAdapter* adapter = nullptr;
    CGrid* grid = nullptr;
};

CLongColorReflector::CLongColorReflector() : m_impl(new Impl) {}

CLongColorReflector::~CLongColorReflector() { delete m_impl; }

bool CLongColorReflector::Match(const CFormat* format) const
{
    return format != nullptr && IsColorType(format->GetType());
}

bool CLongColorReflector::CreateAndAttachControl(CEditInPlaceContext& context, const CFormat* format,
                                                 IEditInPlace::StartReason)
{
    CGrid& grid = context.GetGrid();
    CGridItem* item = context.GetItem();
    Common::CDataObject* dataObject = context.GetDataObject();
    const CColumn* column = context.GetColumn();
    if (!IsLiveWindow(&grid) || item == nullptr || dataObject == nullptr || column == nullptr || format == nullptr)
        return false;
    if (!m_impl->picker.MakeFree(grid, [this] { m_impl->DestroyPicker(); }))
        return false;
    const long fid = column->GetFid();
    const CValue value = dataObject->GetValue(fid);
    if (!IsColorType(value.GetType()))
        return false;

    std::unique_ptr<CColorPicker> picker(new CColorPicker);
    if (!picker->Create(_T(""), kPickerStyle, CRect(-100, -200, 0, 0), &grid, kPickerId))
        return false;
    picker->SetCurrentColor(value.GetType() == Common::TypeLong
                                ? static_cast<unsigned long>(static_cast<long>(value))
                                : static_cast<unsigned long>(value));
    m_impl->picker.Take(picker.release(), grid);
    CEmbeddedControlAdapter* adapter =
        grid.AttachControl(m_impl->picker.Get(), item, fid, CEmbeddedControlParams(15, 0, 0, 0, 0, false));
    if (adapter == nullptr) {
        // A picker the grid refuses to take has no edit to live for.
        m_impl->DestroyPicker();
        return false;
    }
    m_impl->grid = &grid;
    m_impl->adapter = adapter;
    adapter->AddSink(m_impl);
    m_impl->picker->ExpandColorPalette();
    return true;
}

void CLongColorReflector::ShowControl() {}

bool CLongColorReflector::CanStopEdit(const CEditInPlaceContext& context, IEditInPlace::StopReason) const
{
    // The picker itself had a say in the edit (a key, a click, the wheel, a focus loss): a pick no
    // longer ends it.
    if (!m_impl->picker.ServesOtherGrid(context.GetGrid()))
        m_impl->Leave();
    return true;
}

bool CLongColorReflector::Apply(CEditInPlaceContext& context, const CFormat*)
{
    if (!m_impl->picker.MayApply(context))
        return false;
    CGrid& grid = context.GetGrid();
    Common::CDataObject* dataObject = context.GetDataObject();
    const long fid = context.GetColumn()->GetFid();
    const unsigned long color = m_impl->picker->GetCurrentColor();
    switch (dataObject->GetFieldType(fid)) {
    case Common::TypeLong: return grid.SetValue(context.GetItem(), fid, CValue(static_cast<long>(color)));
    case Common::TypeULong: return grid.SetValue(context.GetItem(), fid, CValue(color));
    default: return false;
    }
}

bool CLongColorReflector::DetachAndDestroyControl(CGrid& grid, CGridItem* item, const CColumn* column)
{
    return m_impl->picker.DetachAndDestroy(grid, item, column, [this] { return m_impl->DestroyPicker(); });
}

bool CLongColorReflector::CanDrawControl(CGridCell& cell, const CPaintContext& paintContext, unsigned int)
{
    return IsColorType(cell.GetValue().GetType()) && MayDrawThumb(cell, paintContext);
}

unsigned int CLongColorReflector::PrePaintCell(CGridCell& cell, const CPaintContext&, unsigned int flags) const
{
    const Common::CDataObject* dataObject = cell.GetGridLine().GetDataObject();
    const CColumn* column = cell.GetColumn();
    if (dataObject != nullptr && column != nullptr) {
        const CValue value = dataObject->GetValue(column->GetFid());
        if (value.GetType() == Common::TypeLong)
            cell.GetPaintInfo().SetBackColor(static_cast<COLORREF>(static_cast<long>(value)));
        else if (value.GetType() == Common::TypeULong)
            cell.GetPaintInfo().SetBackColor(static_cast<COLORREF>(static_cast<unsigned long>(value)));
    }
    return flags & ~static_cast<unsigned int>(PaintText);
}

void CLongColorReflector::PostPaintCell(CGridCell& cell, const CPaintContext& paintContext, unsigned int)
{
    if (cell.GetColumn() == nullptr || cell.GetGridLine().GetItem() == nullptr)
        return;
    CRect thumb = RightThumb(cell.GetPaintInfo().GetVirtualRect());
    thumb.left += 1;
    thumb.top += 1;
    paintContext.GetDC().DrawFrameControl(&thumb, DFC_SCROLL, DFCS_SCROLLDOWN);
}

bool CLongColorReflector::CanActivateOnThumbClick(const CEditInPlaceContext&, const CFormat*) const { return false; }

CWnd* CLongColorReflector::GetControl() { return m_impl->picker.Get(); }
}  // namespace Ostrel::GUI
