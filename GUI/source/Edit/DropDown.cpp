/*
 * Runs the edit of a cell through a drop-down list box laid over it. Filling the box, reading its
 * value and the cell test come from a profile. CreateAndAttach creates the box out of sight and
 * fills it from the data object through the profile. It then lets the edit helper compute a
 * placement and hands the box to the grid. Apply reads the profile's value back and writes it. For
 * painting, CanDrawControl and DrawThumb draw a drop-down button at the cell's right edge, and
 * IsOnThumb tests the cursor against that same square.
 */
#include "Edit/DropDown.h"

#include "Edit/LiveWindow.h"
#include "Edit/ThumbRules.h"
#include "Support/InputState.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/EditInPlaceHelper.h>
#include <Ostrel/GUI/EditInPlaceSettings.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/PaintContext.h>

#include <memory>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CFormat;

namespace {

// The control id of every drop-down list laid over a cell.
constexpr UINT kComboId = 100;
}  // namespace

bool CDropDown::CreateAndAttach(CEditInPlaceContext& context, const CFormat* format)
{
    // A null format is replaced by the profile's fallback when there is one; with neither, no box
    // is made.
    if (format == nullptr && m_profile.fallback != nullptr)
        format = m_profile.fallback();
    CGrid& grid = context.GetGrid();
    CGridItem* item = context.GetItem();
    const CColumn* column = context.GetColumn();
    if (!IsLiveWindow(&grid) || item == nullptr || context.GetDataObject() == nullptr || column == nullptr ||
        format == nullptr)
        return false;
    if (!m_combo.MakeFree(grid))
        return false;

    std::unique_ptr<CEmbeddedCombo> combo(new CEmbeddedCombo);
    // Out of sight until the grid places it; its height is the height of the dropped list.
    if (!combo->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(-100, -200, 0, 0), &grid, kComboId))
        return false;
    const long fid = column->GetFid();
    // The profile fills the box from the object's field before the placement is computed.
    m_profile.fill(*combo, *format, *context.GetDataObject(), fid);
    const CEmbeddedControlParams placement = CEditInPlaceHelper::AdjustControl(context, combo.get());

    m_combo.Take(combo.release(), grid);
    if (grid.AttachControl(m_combo.Get(), item, fid, placement) != nullptr)
        return true;
    // A box the grid refuses to take has no edit to live for.
    m_combo.Destroy();
    return false;
}

void CDropDown::Show()
{
    // A box that was destroyed or never made is not shown.
    if (IsLiveWindow(m_combo.Get()))
        m_combo->ShowWindow(SW_SHOWNORMAL);
}

bool CDropDown::CanStopEdit(const CEditInPlaceContext& context, IEditInPlace::StopReason reason) const
{
    // With no box running on this grid, any stop is allowed.
    if (!m_combo.RunsOn(context.GetGrid()))
        return true;
    // Plain Up and Down move the selection inside the box.
    if (reason == IEditInPlace::StopOnKeyUp || reason == IEditInPlace::StopOnKeyDown)
        return IsKeyDown(VK_CONTROL) || IsKeyDown(VK_SHIFT);
    return true;
}

bool CDropDown::Apply(CEditInPlaceContext& context)
{
    if (!m_combo.MayApply(context))
        return false;
    Common::CValue value;
    // When the profile makes no value from the box, nothing is written.
    if (!m_profile.valueOf(*m_combo.Get(), value))
        return false;
    // Unlike the date editor, this writes the value even when it is unchanged.
    return context.GetGrid().SetValue(context.GetItem(), context.GetColumn()->GetFid(), value);
}

bool CDropDown::DetachAndDestroy(CGrid& grid, CGridItem* item, const CColumn* column)
{
    return m_combo.DetachAndDestroy(grid, item, column);
}

bool CDropDown::CanDrawControl(const CGridCell& cell, const CPaintContext& paintContext) const
{
    // owns decides whether the cell is of this drop-down's kind; the thumb rules then decide
    // whether to draw.
    return m_profile.owns(cell) && MayDrawThumb(cell, paintContext);
}

void CDropDown::DrawThumb(const CGridCell& cell, const CPaintContext& paintContext)
{
    // RightThumb gives the square at the cell's right. IsOnThumb uses the same function, so the
    // drawn area and the clicked area match.
    CRect thumb = RightThumb(cell.GetPaintInfo().GetVirtualRect());
    paintContext.GetDC().DrawFrameControl(&thumb, DFC_SCROLL, DFCS_SCROLLDOWN);
}

bool CDropDown::IsOnThumb(const CEditInPlaceContext& context)
{
    const CGrid& grid = context.GetGrid();
    const CEditInPlaceSettings& settings = grid.GetEditInPlaceSettings();
    if ((!settings.CanDrawHotThumb() && !settings.CanDrawThumbsAlways()) || context.GetColumn() == nullptr ||
        context.GetItem() == nullptr)
        return false;
    const CRect cell = CellInGrid(grid, context.GetItem(), context.GetColumn()->GetFid());
    // The cursor is taken in grid coordinates, the same space as the cell rectangle.
    return RightThumb(cell).PtInRect(CursorInGrid(grid)) != FALSE;
}
}  // namespace Ostrel::GUI
