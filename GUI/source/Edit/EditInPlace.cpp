#include <Ostrel/GUI/EditInPlace.h>

#include "Edit/EditOwner.h"
#include "Edit/ThumbRules.h"
#include "Paint/PaintMoment.h"
#include "Paint/PaintSubject.h"
#include "Paint/CellWatch.h"
#include "Support/InputState.h"
#include "Support/StringConversion.h"

#include <Ostrel/Common/DataObject.h>
#include <Ostrel/GUI/Column.h>
#include <Ostrel/GUI/ControlReflector.h>
#include <Ostrel/GUI/EditInPlaceFactory.h>
#include <Ostrel/GUI/EditInPlaceHelper.h>
#include <Ostrel/GUI/EditInPlaceSettings.h>
#include <Ostrel/GUI/Grid.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridItem.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/PaintContext.h>

#include <utility>

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

namespace Ostrel::GUI {

using Common::CDataObject;
using Common::CFormat;

IEditInPlace::~IEditInPlace() {}

namespace {

// Whether a stop for the reason is accepted: always, never, or only when the search finds the next
// cell. Values outside the enumeration (the grid's 0 when its window goes) are never accepted.
enum class StopRule
{
    Always,
    Never,
    IfTarget
};

StopRule RuleOf(IEditInPlace::StopReason reason)
{
    switch (reason) {
    case IEditInPlace::StopOnReturn:
    case IEditInPlace::StopOnEscape:
    case IEditInPlace::StopOnRButtonDown:
    case IEditInPlace::StopOnLButtonDblClk:
    case IEditInPlace::StopOnRButtonDblClk:
    case IEditInPlace::StopOnSelEndOk:
    case IEditInPlace::StopOnSelEndCancel:
    case IEditInPlace::StopOnKillFocus:
    case IEditInPlace::StopOnCommit:
        return StopRule::Always;
    case IEditInPlace::StopOnKeyUp:
    case IEditInPlace::StopOnKeyDown:
    case IEditInPlace::StopOnKeyLeft:
    case IEditInPlace::StopOnKeyRight:
    case IEditInPlace::StopOnTab:
    case IEditInPlace::StopOnShiftTab:
    case IEditInPlace::StopOnWheelUp:
    case IEditInPlace::StopOnWheelDown:
        return StopRule::IfTarget;
    default:
        return StopRule::Never;
    }
}

// The value editor that PrePaintCell found for a cell, for the PostPaintCell of the same cell: a
// cell's painter calls both, and finding the editor asks every editor of the factory in turn. Kept
// per thread, as painting happens on the threads of the grids, and taken by the one PostPaintCell
// that matches the cell, so that a later cell never meets an editor found for a format that has
// gone since.
struct PaintedCellEditor
{
    const CEditInPlace* editor;
    const CGrid* grid;
    const CGridItem* item;
    const CColumn* column;
    const CFormat* format;
    IControlReflector* reflector;
};

thread_local PaintedCellEditor g_paintedCellEditor = {};

}  // namespace

// The running edit: the value editor chosen for it (not owned) and the grid it runs on.
struct CEditInPlace::Data
{
    bool autoDelete;
    IControlReflector* activeReflector = nullptr;
    CGrid* grid = nullptr;
};

CEditInPlace::CEditInPlace(bool autoDelete) : m_data(new Data{autoDelete}) {}

CEditInPlace::~CEditInPlace()
{
    delete m_data;
}

bool CEditInPlace::AutoDelete() const
{
    return m_data->autoDelete;
}

bool CEditInPlace::CanBeginEdit(const CEditInPlaceContext& context, StartReason reason) const
{
    CGridItem* item = context.GetItem();
    const CDataObject* dataObject = context.GetDataObject();
    const CColumn* column = context.GetColumn();
    if (item == nullptr || dataObject == nullptr || column == nullptr || !column->IsEditable())
        return false;
    const CGrid& grid = context.GetGrid();
    const long fid = column->GetFid();
    // A copy: the activation type's getter is not const.
    CEditInPlaceSettings settings = grid.GetEditInPlaceSettings();
    if (grid.HasControl(item, fid) || !settings.IsEnabled() || !dataObject->HasGetMethod(fid) ||
        !dataObject->HasSetMethod(fid))
        return false;
    if (reason == StartOnNavigation)
        return settings.CanUseNavigation();
    switch (settings.GetActivationType()) {
    case CEditInPlaceSettings::ActivateOnDoubleClick: {
        if (reason == StartOnDoubleClick)
            return true;
        if (!settings.CanActivateOnThumbClick())
            return false;
        // Choosing a value editor changes nothing: the chooser is not const only so that a derived
        // class may keep its own editors.
        const CFormat* format = CEditInPlaceHelper::GetAppropriateFormat(dataObject, column);
        IControlReflector* reflector =
            const_cast<CEditInPlace*>(this)->GetReflector(grid, item, dataObject, column, format);
        return reflector != nullptr && reflector->CanActivateOnThumbClick(context, format);
    }
    case CEditInPlaceSettings::ActivateOnClick:
        return reason == StartOnClick;
    default:
        return true;
    }
}

bool CEditInPlace::AttachControl(CEditInPlaceContext& context, StartReason reason, const CFormat* format)
{
    CGridItem* item = context.GetItem();
    CDataObject* dataObject = context.GetDataObject();
    const CColumn* column = context.GetColumn();
    if (item == nullptr || dataObject == nullptr || column == nullptr)
        return false;
    CGrid& grid = context.GetGrid();
    if (m_data->activeReflector != nullptr) {
        // Still held by another grid afterwards: its edit could not be ended, and its control stays
        // its own. Or that grid's stop took this start's cell away (a handler of its notice).
        if (StartGivesWay(m_data->grid, grid, [this] { return m_data->activeReflector != nullptr; }))
            return false;
        // Held for this grid, which edits nothing now (it is starting), or for a grid that is gone:
        // what is left of an edit that was never ended through this object.
        m_data->activeReflector = nullptr;
        m_data->grid = nullptr;
    }
    if (format == nullptr)
        format = CEditInPlaceHelper::GetAppropriateFormat(dataObject, column);
    IControlReflector* reflector = GetReflector(grid, item, dataObject, column, format);
    if (reflector == nullptr || !reflector->CreateAndAttachControl(context, format, reason))
        return false;
    m_data->activeReflector = reflector;
    m_data->grid = &grid;
    return true;
}

bool CEditInPlace::CanStopEdit(const CEditInPlaceContext& context, StopReason reason) const
{
    const CGrid& grid = context.GetGrid();
    IControlReflector* reflector = m_data->grid == &grid ? m_data->activeReflector : nullptr;
    if (reflector != nullptr) {
        // The value editor may be the host's: a cell it took away has no edit left to stop, and no
        // next cell is searched from it.
        const CCellWatch cell(context.GetItem(), context.GetColumn());
        if (!reflector->CanStopEdit(context, reason) || !cell.Stands(grid.GetHeader()))
            return false;
    }
    if (reason == StopOnKeyUp || reason == StopOnKeyDown) {
        // A combo box keeps plain Up and Down for moving its selection.
        CWnd* control = grid.GetEditInPlaceControl();
        if (control != nullptr && control->IsKindOf(RUNTIME_CLASS(CComboBox)) && !IsKeyDown(VK_CONTROL) &&
            !IsKeyDown(VK_SHIFT))
            return false;
    }
    switch (RuleOf(reason)) {
    case StopRule::Always:
        return true;
    case StopRule::IfTarget: {
        const NavigationTarget target = CEditInPlaceHelper::FindNextNavigationTarget(context, reason);
        return target.item != nullptr && target.column != nullptr;
    }
    default:
        return false;
    }
}

void CEditInPlace::OnBeginEdit(const CEditInPlaceContext& context, CWnd*)
{
    if (m_data->activeReflector != nullptr && m_data->grid == &context.GetGrid())
        m_data->activeReflector->ShowControl();
}

void CEditInPlace::OnEndEdit(CEditInPlaceContext& context, StopReason reason, CWnd* control, const CFormat* format)
{
    CGrid& grid = context.GetGrid();
    CGridItem* item = context.GetItem();
    CDataObject* dataObject = context.GetDataObject();
    const CColumn* column = context.GetColumn();
    if (IControlReflector* reflector = m_data->activeReflector) {
        if (format == nullptr)
            format = CEditInPlaceHelper::GetAppropriateFormat(dataObject, column);
        // The editor serves another grid's edit now: this grid's edit was taken from it, and it has
        // nothing of this edit left to write or destroy.
        if (m_data->grid != &grid)
            return;
        if (dataObject != nullptr && column != nullptr && CanApply(reason)) {
            // Writing runs the host's code (the value editor, the data object's setter): the control
            // is destroyed with what is left of the cell.
            const CCellWatch cell(item, column);
            reflector->Apply(context, format);
            item = cell.LiveRow();
            column = cell.LiveColumn(grid.GetHeader());
        }
        const bool hadControl = reflector->GetControl() != nullptr;
        const bool destroyed = reflector->DetachAndDestroyControl(grid, item, column);
        ASSERT(destroyed || !hadControl);
        (void)destroyed;
        (void)hadControl;
        m_data->activeReflector = nullptr;
        m_data->grid = nullptr;
        return;
    }
    // A control that a derived class attached itself. Its own handlers of the move and of the read of
    // its text are the host's code, which may take the cell away (the row, its object, the column and
    // its format) or destroy the control: each step goes on only with what they left.
    if (control == nullptr || !::IsWindow(control->GetSafeHwnd()))
        return;
    const HWND window = control->GetSafeHwnd();
    const auto controlStays = [control, window] {
        return ::IsWindow(window) && CWnd::FromHandlePermanent(window) == control;
    };
    const CCellWatch cell(item, column);
    const auto cellStands = [&] {
        return item != nullptr && dataObject != nullptr && cell.Stands(grid.GetHeader()) &&
               item->GetDataObject() == dataObject;
    };
    control->MoveWindow(-1000, -1000, 0, 0);
    if (!controlStays())
        return;
    if (CanApply(reason) && column != nullptr && cellStands()) {
        CString text;
        control->GetWindowText(text);
        if (!controlStays())
            return;
        if (cellStands()) {
            if (format == nullptr)
                format = CEditInPlaceHelper::GetAppropriateFormat(dataObject, column);
            dataObject->SetFormattedStlString(column->GetFid(), ToStl(text), format);
            if (!controlStays())
                return;
        }
    }
    control->DestroyWindow();
}

bool CEditInPlace::Navigate(CEditInPlaceContext& context, StopReason reason)
{
    const NavigationTarget target = CEditInPlaceHelper::FindNextNavigationTarget(context, reason);
    if (target.item == nullptr || target.column == nullptr)
        return false;
    return context.GetGrid().StartEditInPlace(target.item, target.column->GetFid(), StartOnNavigation);
}

unsigned int CEditInPlace::PrePaintCell(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    const CGridLine& line = cell.GetGridLine();
    const CDataObject* dataObject = line.GetDataObject();
    const CFormat* format = CEditInPlaceHelper::GetAppropriateFormat(dataObject, cell.GetColumn());
    IControlReflector* reflector = GetReflector(context.GetGrid(), line.GetItem(), dataObject, cell.GetColumn(), format);
    g_paintedCellEditor = {this, &context.GetGrid(), line.GetItem(), cell.GetColumn(), format, reflector};
    return reflector != nullptr ? reflector->PrePaintCell(cell, context, flags) : flags;
}

void CEditInPlace::PostPaintCell(CGridCell& cell, const CPaintContext& context, unsigned int flags)
{
    const CGridLine& line = cell.GetGridLine();
    CGridItem* item = line.GetItem();
    const CColumn* column = cell.GetColumn();
    if (item == nullptr || column == nullptr)
        return;
    const CGrid& grid = context.GetGrid();
    const CDataObject* dataObject = line.GetDataObject();
    const CFormat* format = CEditInPlaceHelper::GetAppropriateFormat(dataObject, column);
    const PaintedCellEditor found = std::exchange(g_paintedCellEditor, PaintedCellEditor{});
    IControlReflector* reflector =
        found.editor == this && found.grid == &grid && found.item == item && found.column == column && found.format == format
            ? found.reflector
            : GetReflector(grid, item, dataObject, column, format);
    if (reflector == nullptr)
        return;
    // A copy: the activation type's getter is not const.
    CEditInPlaceSettings settings = grid.GetEditInPlaceSettings();
    // Whether the cell is hot matters only for the frame. The tests that ask the window system come
    // last: the cursor only for cells that could be edited, the mouse buttons only for the one cell
    // under the cursor.
    const StartReason reason =
        settings.GetActivationType() == CEditInPlaceSettings::ActivateOnDoubleClick ? StartOnDoubleClick : StartOnClick;
    bool hot = false;
    if (settings.CanDrawHotFrame() && grid.GetEditInPlaceControl() == nullptr) {
        // The grid's protocol, and the value editor it asks, may be the host's, whose code may delete
        // the row or its object, remove the column or end the paint: the cell is then painted no further.
        const CPaintSubject subject(context, item, column);
        const bool editable = grid.CanStartEditInPlace(item, column->GetFid(), reason);
        if (!subject.Stays())
            return;
        hot = editable && cell.GetPaintInfo().GetVisibleRect().PtInRect(CursorInPaint(context)) &&
              !IsKeyDown(VK_LBUTTON) && !IsKeyDown(VK_RBUTTON);
    }
    if (hot) {
        const COLORREF color = settings.GetFrameColor();
        context.GetDC().Draw3dRect(&cell.GetPaintInfo().GetVirtualRect(), color, color);
    }
    if (reflector->CanDrawControl(cell, context, flags))
        reflector->PostPaintCell(cell, context, flags);
}

bool CEditInPlace::CanApply(StopReason reason) const
{
    switch (reason) {
    case StopOnReturn:
    case StopOnKeyUp:
    case StopOnKeyDown:
    case StopOnKeyLeft:
    case StopOnKeyRight:
    case StopOnTab:
    case StopOnShiftTab:
    case StopOnCtrlTab:
    case StopOnLButtonDblClk:
    case StopOnSelEndOk:
    case StopOnKillFocus:
    case StopOnCommit:
        return true;
    default:
        return false;
    }
}

// The factory's editor of the format; a paint moment asks the factory once for each format it meets,
// as every cell's painting comes here.
IControlReflector* CEditInPlace::GetReflector(const CGrid&, CGridItem*, const CDataObject*, const CColumn*,
                                              const CFormat* format)
{
    return format != nullptr ? CPaintMoment::FindReflector(format) : nullptr;
}

}  // namespace Ostrel::GUI
