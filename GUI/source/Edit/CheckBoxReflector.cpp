/*
 * Shows a boolean cell as a check box drawn over the cell and toggles the value when it is edited,
 * with no control window of its own. Match takes Bool formats. An edit started by a click or
 * double click asks the grid at once to stop with a commit, and Apply flips the stored value. For
 * painting, PrePaintCell suppresses the grid's text. PostPaintCell then draws the box and, unless
 * centring is set or the text is empty, the formatted text beside it.
 */
#include <Ostrel/GUI/CheckBoxReflector.h>

#include <Ostrel/Common/Format.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/PaintContext.h>
#include <Ostrel/GUI/PaintFilter.h>
#include <Ostrel/GUI/PaintHelper.h>

#include <algorithm>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CFormat;

namespace {

// The area keeps this much room on its left and right, and the text this much from the box.
constexpr int kAreaMargin = 2;
constexpr int kTextGap = 2;

}  // namespace

// The alignment chooses where the box sits and whether text is drawn at all.
CCheckBoxReflector::CCheckBoxReflector(Alignement alignment) : m_alignment(alignment) {}

CCheckBoxReflector::~CCheckBoxReflector() {}

bool CCheckBoxReflector::Match(const CFormat* format) const
{
    return format != nullptr && format->GetType() == Common::TypeBool;
}

bool CCheckBoxReflector::CreateAndAttachControl(CEditInPlaceContext& context, const CFormat*,
                                                IEditInPlace::StartReason reason)
{
    // A start by navigation stays open, without control, until something else stops it.
    if (context.GetColumn() != nullptr &&
        (reason == IEditInPlace::StartOnClick || reason == IEditInPlace::StartOnDoubleClick))
        context.GetGrid().StopEditInPlace(IEditInPlace::StopOnCommit, true);
    return true;
}

void CCheckBoxReflector::ShowControl() {}

// Every stop reason is accepted, since there is no control whose state could be lost.
bool CCheckBoxReflector::CanStopEdit(const CEditInPlaceContext&, IEditInPlace::StopReason) const { return true; }

bool CCheckBoxReflector::Apply(CEditInPlaceContext& context, const CFormat*)
{
    const CColumn* column = context.GetColumn();
    // Without a column there is no field to toggle, so it answers true and changes nothing.
    if (column == nullptr)
        return true;
    CGrid& grid = context.GetGrid();
    const Common::CValue value = grid.GetValue(context.GetItem(), column->GetFid());
    // Only a value already of Bool type is flipped. An empty or differently typed value is left as
    // it is rather than set to true.
    if (value.GetType() == Common::TypeBool)
        grid.SetValue(context.GetItem(), column->GetFid(), Common::CValue(!static_cast<bool>(value)));
    return true;
}

bool CCheckBoxReflector::DetachAndDestroyControl(CGrid&, CGridItem*, const CColumn*) { return true; }

bool CCheckBoxReflector::CanDrawControl(CGridCell& cell, const CPaintContext&, unsigned int)
{
    // The box is drawn only for cells holding a Bool value, whatever the column's format.
    return cell.GetValue().GetType() == Common::TypeBool;
}

unsigned int CCheckBoxReflector::PrePaintCell(CGridCell&, const CPaintContext&, unsigned int flags) const
{
    // Clears only the PaintText bit, so the grid still paints background and frame while this
    // reflector draws the text later, beside the box.
    return flags & ~static_cast<unsigned int>(PaintText);
}

void CCheckBoxReflector::PostPaintCell(CGridCell& cell, const CPaintContext& paintContext, unsigned int flags)
{
    CGridItem* item = cell.GetGridLine().GetItem();
    const CColumn* column = cell.GetColumn();
    if (item == nullptr || column == nullptr)
        return;
    const Common::StlString text = cell.GetFormattedStlString();
    // Centring wins over text: with CheckBoxCenter set, or with an empty text, the box is drawn
    // alone.
    const bool withText = (m_alignment & CheckBoxCenter) == 0 && !text.empty();

    CRect area = CPaintHelper::GetCellPaintableRectangle(cell, paintContext, flags);
    area.left += kAreaMargin;
    area.right -= kAreaMargin;
    // The box is square, with a side equal to the area's height; an area 40 wide and 16 high gives
    // a 16-pixel box.
    const int side = area.Height();
    CRect box = area;
    CRect textRect = area;
    if (!withText) {
        // Centred box: with width 40 and side 16, left moves by (40-16)/2 = 12. When the area is
        // narrower than the side, max keeps left at the area's edge and min clips the right.
        box.left = std::max(area.left, area.left + (area.Width() - side) / 2);
        box.right = std::min(box.left + side, area.right);
    } else if (m_alignment == CheckBoxRight) {
        // Box at the right. The text ends kTextGap before the box but never left of the area.
        box.left = std::max(area.left, area.right - side);
        textRect.right = std::max(area.left, box.left - kTextGap);
    } else {
        // Box at the left for any other alignment. The text starts kTextGap after the box but
        // never past the area.
        box.right = std::min(area.left + side, area.right);
        textRect.left = std::min(box.right + kTextGap, area.right);
    }

    const Common::CValue value = cell.GetValue();
    if (value.GetType() != Common::TypeBool)
        return;
    // DrawFrameControl draws a classic check box, ticked when the value is true.
    paintContext.GetDC().DrawFrameControl(&box, DFC_BUTTON,
                                          DFCS_BUTTONCHECK | (static_cast<bool>(value) ? DFCS_CHECKED : 0));
    if (!withText)
        return;
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    switch (column->GetAlignment()) {
    case CColumn::AlignRight: format |= DT_RIGHT; break;
    case CColumn::AlignCenter: format |= DT_CENTER; break;
    // With an automatic column alignment, the text is right-justified unless the box is on the
    // left, so it lines up against a box on the right.
    case CColumn::AlignAuto: format |= m_alignment != CheckBoxLeft ? DT_RIGHT : 0; break;
    default: break;
    }
    CPaintHelper::DrawText(text, CPaintHelper::GetResultingTextColor(cell, paintContext, flags), textRect, format,
                           cell.GetPaintInfo(), paintContext);
}

bool CCheckBoxReflector::CanActivateOnThumbClick(const CEditInPlaceContext&, const CFormat*) const { return true; }

// No window ever exists for this editor.
CWnd* CCheckBoxReflector::GetControl() { return nullptr; }

}  // namespace Ostrel::GUI
