#include <Ostrel/GUI/EditInPlaceHelper.h>

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/Common/Format.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/Header.h>

#include "Edit/EditDefaults.h"
#include "Edit/LiveWindow.h"
#include "Paint/CellRecords.h"
#include "Paint/DefaultFont.h"
#include "Paint/CellWatch.h"
#include "Support/NumberTypes.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CDataObject;
using Common::CFormat;

namespace {

// At most this many cells are tried before a search gives up.
constexpr int kMaxNavigationPasses = 1000;

CFont* FontOf(const CGrid& grid)
{
    CFont* font = grid.GetFont();
    return font != nullptr ? font : DefaultFont::Get();
}

// The nearest editable visible column on one side of the column with that fid: walking towards it
// from the far end, the last editable column passed. Null when there is none.
const CColumn* NearestEditable(const CHeader& header, long fid, bool leftwards)
{
    const int count = header.GetVisibleColumnCount();
    const CColumn* found = nullptr;
    for (int step = 0; step < count; ++step) {
        const CColumn* column = header.GetVisibleColumnByIndex(leftwards ? step : count - 1 - step);
        if (column == nullptr)
            continue;
        if (column->GetFid() == fid)
            break;
        if (column->IsEditable())
            found = column;
    }
    return found;
}

// The first (or last) editable visible column.
const CColumn* EndEditable(const CHeader& header, bool first)
{
    const int count = header.GetVisibleColumnCount();
    for (int step = 0; step < count; ++step) {
        const CColumn* column = header.GetVisibleColumnByIndex(first ? step : count - 1 - step);
        if (column != nullptr && column->IsEditable())
            return column;
    }
    return nullptr;
}

}  // namespace

CEditInPlaceHelper::CEditInPlaceHelper() {}

const CFormat* CEditInPlaceHelper::GetAppropriateFormat(const CDataObject* dataObject, const CColumn* column)
{
    if (dataObject == nullptr || column == nullptr)
        return nullptr;
    // The cell's text format as it is painted, else the default format of the field's type.
    const long fid = column->GetFid();
    if (const CFormat* format = CCellRecords::TextFormatOf(column, dataObject, fid))
        return format;
    return &CFormat::GetDefaultFormat(dataObject->GetFieldType(fid));
}

IEditInPlace::NavigationTarget CEditInPlaceHelper::FindNextNavigationTarget(const CEditInPlaceContext& context,
                                                                            IEditInPlace::StopReason reason)
{
    const IEditInPlace::NavigationTarget none = {nullptr, nullptr};
    // The context names the grid it was built with; it is only read here, through its public calls.
    CGrid& grid = const_cast<CGrid&>(context.GetGrid());
    const CHeader* header = grid.GetHeader();
    if (context.GetItem() == nullptr || context.GetColumn() == nullptr || header == nullptr ||
        header->GetVisibleColumnCount() <= 0)
        return none;
    const int count = header->GetVisibleColumnCount();
    IEditInPlace* own = grid.GetEditInPlace();
    const IEditInPlace& editor = own != nullptr ? *own : EditDefaults::GetEditInPlace();
    // The protocol asked may be the host's: the search goes on past a refused cell only while that
    // cell and the header are still there, else it finds nothing.
    bool lost = false;
    auto accepts = [&](CGridItem* item, const CColumn* column) {
        const CCellWatch cell(item, column);
        const bool accepted = editor.CanBeginEdit(CEditInPlaceContext(grid, item, grid.GetDataObject(item), column),
                                                  IEditInPlace::StartOnNavigation);
        lost = grid.GetHeader() != header || !cell.Stands(header);
        return accepted && !lost;
    };

    CGridItem* item = context.GetItem();
    const CColumn* column = context.GetColumn();
    for (int pass = 0; pass < kMaxNavigationPasses; ++pass) {
        const CColumn* nextColumn = nullptr;
        CGridItem* nextItem = nullptr;
        switch (reason) {
        case IEditInPlace::StopOnKeyUp:
        case IEditInPlace::StopOnWheelUp:
            nextColumn = column;
            nextItem = grid.GetPreviousItem(item, true);
            break;
        case IEditInPlace::StopOnKeyDown:
        case IEditInPlace::StopOnWheelDown:
            nextColumn = column;
            nextItem = grid.GetNextItem(item, true);
            break;
        case IEditInPlace::StopOnKeyLeft:
        case IEditInPlace::StopOnShiftTab:
            nextColumn = NearestEditable(*header, column->GetFid(), true);
            nextItem = item;
            break;
        case IEditInPlace::StopOnKeyRight:
        case IEditInPlace::StopOnTab:
            nextColumn = NearestEditable(*header, column->GetFid(), false);
            nextItem = item;
            break;
        case IEditInPlace::StopOnHome:
        case IEditInPlace::StopOnEnd:
            nextColumn = EndEditable(*header, reason == IEditInPlace::StopOnHome);
            nextItem = item;
            break;
        default:
            // Page Up and Page Down have a column but never a row: nothing is found for them either.
            return none;
        }
        if (nextItem == nullptr)
            return none;
        if (nextColumn == nullptr) {
            // No editable column left in that direction: Tab and Shift+Tab go on in the next or the
            // previous row, from its first or last visible column.
            if (reason == IEditInPlace::StopOnTab) {
                nextItem = grid.GetNextItem(item, true);
                nextColumn = header->GetVisibleColumnByIndex(0);
            } else if (reason == IEditInPlace::StopOnShiftTab) {
                nextItem = grid.GetPreviousItem(item, true);
                nextColumn = header->GetVisibleColumnByIndex(count - 1);
            } else {
                return none;
            }
            if (nextItem == nullptr || nextColumn == nullptr)
                return none;
        }
        if (accepts(nextItem, nextColumn))
            return {nextItem, nextColumn};
        if (lost)
            return none;
        // Home and End name the same cell again and again: once refused, it stays refused.
        if (nextItem == item && nextColumn == column)
            return none;
        item = nextItem;
        column = nextColumn;
    }
    return none;
}

unsigned int CEditInPlaceHelper::AdjustEditBoxStyle(const CFormat* format, const CColumn* column)
{
    if (column == nullptr)
        return ES_LEFT;
    switch (column->GetAlignment()) {
    case CColumn::AlignRight: return ES_RIGHT;
    case CColumn::AlignCenter: return ES_CENTER;
    case CColumn::AlignAuto:
        if (format == nullptr)
            return ES_LEFT;
        return IsNumberType(format->GetType()) ? ES_RIGHT : ES_LEFT;
    default:
        return ES_LEFT;
    }
}

void CEditInPlaceHelper::AdjustControl(const CEditInPlaceContext& context, CEdit* edit)
{
    if (context.GetColumn() == nullptr || !IsLiveWindow(edit))
        return;
    edit->SetFont(FontOf(context.GetGrid()), TRUE);
    edit->SetFocus();
}

CEmbeddedControlParams CEditInPlaceHelper::AdjustControl(const CEditInPlaceContext& context, CComboBox* combo)
{
    if (context.GetColumn() != nullptr && IsLiveWindow(combo)) {
        combo->SetFont(FontOf(context.GetGrid()), TRUE);
        // A row too low for the frame keeps the field's own height rather than a negative one.
        const int height = context.GetGrid().GetItemHeight(context.GetItem()) - 6;
        if (height > 0)
            combo->SetItemHeight(-1, static_cast<UINT>(height));
        combo->SetFocus();
    }
    return CEmbeddedControlParams(CEmbeddedControlParams::AnchorLeft | CEmbeddedControlParams::AnchorTop |
                                      CEmbeddedControlParams::AnchorRight,
                                  0, 0, 0, 0, false);
}

}  // namespace Ostrel::GUI
