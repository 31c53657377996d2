#pragma once

// A host whose painters change the grid while it is painted (or printed): a custom draw that paints as
// the default one and, once one of its calls about the subject row or column has painted, does one of
// the things a host may do there: deletes the row, its object or its column, adds a row, puts another
// header in (deleting the old one), starts or stops an edit, scrolls, paints the window at once,
// resizes it or destroys it. The same at the custom draw's
// choice of painters, at a step of the subject column's own painters (derived from the library's), and
// at the calls the library's cell painter makes to the host's editing protocol and to an embedded
// control's adapter.
//
// The objects, the columns and the headers are poisoned once deleted, and every test program keeps the
// grid's deleted rows poisoned, so that a paint going on with one that went reads the pattern. A fault
// inside a paint message is swallowed by the system's dispatcher and the program goes on, so the
// access violations raised on the test's thread are counted as well (CFaultCount).
#include "GridLayoutSupport.h"
#include "Poisoned.h"
#include "Rows/RowNode.h"

#include <Ostrel/Common/FieldId.h>
#include <Ostrel/GUI/CellPaintFormat.h>
#include <Ostrel/GUI/ColumnPaintFormat.h>
#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/EditInPlace.h>
#include <Ostrel/GUI/EditInPlaceSettings.h>
#include <Ostrel/GUI/EmbeddedControlAdapter.h>
#include <Ostrel/GUI/GridCell.h>
#include <Ostrel/GUI/GridLine.h>
#include <Ostrel/GUI/HeaderPaintInfo.h>
#include <Ostrel/GUI/ColumnPaintInfo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace GridLayoutTest {

using PoisonedObject = OstrelTest::CPoisoned<CDynamicObject>;
using PoisonedColumn = OstrelTest::CPoisoned<CColumn>;
using PoisonedHeader = OstrelTest::CPoisoned<CHeader>;

// Where the host acts: after one of these calls about the subject has done its painting.
enum class PainterCall
{
    Header,         // the custom draw's DrawHeader
    Column,         // DrawColumn of the subject column
    Line,           // DrawLine of the subject row
    Cell,           // DrawCell of the subject row's cell of the subject column
    LineFormat,     // the custom draw's GetLinePaintFormat for the subject row
    CellFormat,     // its GetCellPaintFormat for that cell (only when cells are measured)
    CellStep,       // the background step of the subject column's cell painter, for that cell
    ImageRect,      // that painter's image rectangle of that cell, asked while the text is drawn
    ForeColor,      // that painter's text colour of that cell, asked while the text is drawn
    ColumnStep,     // the background step of the subject column's column painter
    PrePaintCell,   // the editing protocol's PrePaintCell of that cell
    PostPaintCell,  // its PostPaintCell
    HotCheck,       // its CanBeginEdit of that cell, asked by PostPaintCell for the hot frame
    PlaceControl,   // MoveControl of the embedded control in that cell, as the paint places it
    PaintControl,   // PaintControl of that control, as the cell painter lets it paint
    MoveAwayControl,// MoveAway of that control, its row out of view when the paint begins
    HideControl     // the control's window told that it is hidden, its row no longer shown at a scroll
};

// What the host does there.
enum class HostAction
{
    DeleteRow,       // the subject row
    DeleteObject,    // the subject row's object
    RemoveColumn,    // the subject column
    RemoveTreeColumn,// the column that shows the tree (the first)
    AddRow,          // a row at the top
    ReplaceHeader,   // another header with the same columns; the old one deleted
    StartEdit,       // in the subject row's cell of the other column
    StopEdit,        // the edit the test started in that cell
    Scroll,          // three rows down
    PaintNow,        // the whole window invalidated and painted at once
    Resize,          // the window made larger
    DestroyWindow    // the grid's window destroyed
};

inline const char* NameOf(PainterCall call)
{
    static const char* const names[] = {"Header",       "Column",     "Line",          "Cell",
                                        "LineFormat",   "CellFormat", "CellStep",      "ImageRect",     "ForeColor",     "ColumnStep",
                                        "PrePaintCell", "PostPaintCell", "HotCheck", "PlaceControl", "PaintControl",
                                        "MoveAwayControl", "HideControl"};
    return names[static_cast<int>(call)];
}

inline const char* NameOf(HostAction action)
{
    static const char* const names[] = {"DeleteRow",     "DeleteObject", "RemoveColumn", "RemoveTreeColumn",
                                        "AddRow",        "ReplaceHeader", "StartEdit",   "StopEdit",
                                        "Scroll",        "PaintNow",      "Resize",      "DestroyWindow"};
    return names[static_cast<int>(action)];
}

inline void PrintTo(PainterCall call, std::ostream* os) { *os << NameOf(call); }
inline void PrintTo(HostAction action, std::ostream* os) { *os << NameOf(action); }

// A case of the tables: where the host acts, and what it does.
using PainterCase = std::tuple<PainterCall, HostAction>;

inline std::vector<HostAction> EveryHostAction()
{
    return {HostAction::DeleteRow, HostAction::DeleteObject,  HostAction::RemoveColumn, HostAction::RemoveTreeColumn,
            HostAction::AddRow,    HostAction::ReplaceHeader, HostAction::StartEdit,    HostAction::StopEdit,
            HostAction::Scroll,    HostAction::PaintNow,      HostAction::Resize,       HostAction::DestroyWindow};
}

inline std::vector<HostAction> EveryHostActionBut(HostAction left)
{
    std::vector<HostAction> actions = EveryHostAction();
    actions.erase(std::find(actions.begin(), actions.end(), left));
    return actions;
}

inline std::string CaseName(const testing::TestParamInfo<PainterCase>& info)
{
    return std::string(NameOf(std::get<0>(info.param))) + "_" + NameOf(std::get<1>(info.param));
}

// The access violations raised on any thread while the scope lives (the first one's address is kept).
class CFaultCount
{
public:
    CFaultCount() : m_handler(::AddVectoredExceptionHandler(1, &Count)) { Faults() = 0; }
    ~CFaultCount() { ::RemoveVectoredExceptionHandler(m_handler); }
    CFaultCount(const CFaultCount&) = delete;
    CFaultCount& operator=(const CFaultCount&) = delete;

    int Get() const { return Faults(); }

private:
    static std::atomic<int>& Faults()
    {
        static std::atomic<int> faults{0};
        return faults;
    }
    static LONG CALLBACK Count(EXCEPTION_POINTERS* info)
    {
        if (info->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION)
            ++Faults();
        return EXCEPTION_CONTINUE_SEARCH;
    }

    PVOID m_handler;
};

// The host's side: what the grid is painted with, and the action once the call about the subject has
// painted. The custom draw, the editing protocol and the adapter each tell it of their calls.
class CHostPainters
{
public:
    // The call and the subject where the action runs, once.
    void Arm(PainterCall call, CGridItem* row, long fid, std::function<void()> action)
    {
        m_call = call;
        m_row = row;
        m_fid = fid;
        m_action = std::move(action);
    }
    bool Acted() const { return m_acted; }

    // The field id of a column, FidNone for none.
    static long FidOf(const CColumn* column) { return column ? column->GetFid() : Ostrel::Common::FidNone; }

    // Runs paint, a painting of the cell, then tells of the call about the cell's row and field, read
    // before the painting.
    template <typename Paint>
    void PaintCell(PainterCall call, const CGridCell& cell, Paint paint)
    {
        CGridItem* row = cell.GetGridLine().GetItem();
        const long fid = FidOf(cell.GetColumn());
        paint();
        Painted(call, row, fid);
    }

    // A call about the row (null: any) and the field (FidNone: any) has painted.
    void Painted(PainterCall call, const CGridItem* row, long fid)
    {
        if (m_acted || !m_action || call != m_call || (m_row != nullptr && row != m_row) ||
            (m_fid != Ostrel::Common::FidNone && fid != m_fid))
            return;
        m_acted = true;
        m_action();
    }

private:
    PainterCall m_call = PainterCall::Header;
    CGridItem* m_row = nullptr;
    long m_fid = Ostrel::Common::FidNone;
    std::function<void()> m_action;
    bool m_acted = false;
};

// Paints as the default strategy does, then tells the host.
class CChangingDraw : public CCustomDraw
{
public:
    explicit CChangingDraw(CHostPainters& host) : m_host(host) {}

    void DrawHeader(CHeaderPaintInfo& header, const CPaintContext& context, unsigned int flags) override
    {
        CCustomDraw::DrawHeader(header, context, flags);
        m_host.Painted(PainterCall::Header, nullptr, Ostrel::Common::FidNone);
    }
    void DrawColumn(CColumnPaintInfo& column, const CPaintContext& context, unsigned int flags) override
    {
        const long fid = CHostPainters::FidOf(column.GetColumn());
        CCustomDraw::DrawColumn(column, context, flags);
        m_host.Painted(PainterCall::Column, nullptr, fid);
    }
    void DrawLine(CGridLine& line, const CPaintContext& context, unsigned int flags) override
    {
        CGridItem* row = line.GetItem();
        CCustomDraw::DrawLine(line, context, flags);
        m_host.Painted(PainterCall::Line, row, Ostrel::Common::FidNone);
    }
    void DrawCell(CGridCell& cell, const CPaintContext& context, unsigned int flags) override
    {
        m_host.PaintCell(PainterCall::Cell, cell, [&] { CCustomDraw::DrawCell(cell, context, flags); });
    }
    const ILinePaintFormat& GetLinePaintFormat(const Ostrel::Common::CDataObject* object, CGridItem* row,
                                               ContextType context, int index) const override
    {
        const ILinePaintFormat& painter = CCustomDraw::GetLinePaintFormat(object, row, context, index);
        m_host.Painted(PainterCall::LineFormat, row, Ostrel::Common::FidNone);
        return painter;
    }
    const ICellPaintFormat& GetCellPaintFormat(const CColumn* column, const Ostrel::Common::CDataObject* object,
                                               CGridItem* row, ContextType context, int index) const override
    {
        const ICellPaintFormat& painter = CCustomDraw::GetCellPaintFormat(column, object, row, context, index);
        m_host.Painted(PainterCall::CellFormat, row, CHostPainters::FidOf(column));
        return painter;
    }

private:
    CHostPainters& m_host;
};

// A column's own painters, the library's with their background steps telling the host.
class CChangingCellFormat : public CCellPaintFormat
{
public:
    explicit CChangingCellFormat(CHostPainters& host) : m_host(host) {}
    ICellPaintFormat* Clone() const override { return new CChangingCellFormat(m_host); }
    CRect GetImageRect(CGridCell& cell, const CPaintContext& context, unsigned int flags) override
    {
        CRect image;
        m_host.PaintCell(PainterCall::ImageRect, cell, [&] { image = CCellPaintFormat::GetImageRect(cell, context, flags); });
        return image;
    }
    COLORREF GetForeColor(CGridCell& cell, const CPaintContext& context, unsigned int flags) const override
    {
        COLORREF color = 0;
        m_host.PaintCell(PainterCall::ForeColor, cell, [&] { color = CCellPaintFormat::GetForeColor(cell, context, flags); });
        return color;
    }

protected:
    void OnDrawBackGround(CGridCell& cell, const CPaintContext& context, unsigned int flags) override
    {
        m_host.PaintCell(PainterCall::CellStep, cell, [&] { CCellPaintFormat::OnDrawBackGround(cell, context, flags); });
    }

private:
    CHostPainters& m_host;
};

class CChangingColumnFormat : public CColumnPaintFormat
{
public:
    explicit CChangingColumnFormat(CHostPainters& host) : m_host(host) {}
    IColumnPaintFormat* Clone() const override { return new CChangingColumnFormat(m_host); }
    void DrawBackground(CColumnPaintInfo& column, const CPaintContext& context, unsigned int flags) const override
    {
        const long fid = CHostPainters::FidOf(column.GetColumn());
        CColumnPaintFormat::DrawBackground(column, context, flags);
        m_host.Painted(PainterCall::ColumnStep, nullptr, fid);
    }

private:
    CHostPainters& m_host;
};

// The library's protocol, which tells the host of its painting of each cell.
class CChangingProtocol : public CEditInPlace
{
public:
    explicit CChangingProtocol(CHostPainters& host) : m_host(host) {}

    unsigned int PrePaintCell(CGridCell& cell, const CPaintContext& context, unsigned int flags) override
    {
        unsigned int result = flags;
        m_host.PaintCell(PainterCall::PrePaintCell, cell,
                         [&] { result = CEditInPlace::PrePaintCell(cell, context, flags); });
        return result;
    }
    void PostPaintCell(CGridCell& cell, const CPaintContext& context, unsigned int flags) override
    {
        m_host.PaintCell(PainterCall::PostPaintCell, cell, [&] { CEditInPlace::PostPaintCell(cell, context, flags); });
    }
    bool CanBeginEdit(const CEditInPlaceContext& context, StartReason reason) const override
    {
        const bool can = CEditInPlace::CanBeginEdit(context, reason);
        m_host.Painted(PainterCall::HotCheck, context.GetItem(), CHostPainters::FidOf(context.GetColumn()));
        return can;
    }

private:
    CHostPainters& m_host;
};

// An embedded control's adapter that tells the host when it is placed and when it paints.
class CChangingAdapter : public CEmbeddedControlAdapter
{
public:
    CChangingAdapter(CWnd* control, CHostPainters& host, CGridItem* row, long fid)
        : CEmbeddedControlAdapter(control, CEmbeddedControlParams()), m_host(host), m_row(row), m_fid(fid)
    {
    }

    void MoveControl(const CRect& cell) override
    {
        CEmbeddedControlAdapter::MoveControl(cell);
        m_host.Painted(PainterCall::PlaceControl, m_row, m_fid);
    }
    bool PaintControl(CGridCell& cell, const CPaintContext& context, unsigned int flags) override
    {
        const bool kept = CEmbeddedControlAdapter::PaintControl(cell, context, flags);
        m_host.Painted(PainterCall::PaintControl, m_row, m_fid);
        return kept;
    }
    void MoveAway() override
    {
        CEmbeddedControlAdapter::MoveAway();
        m_host.Painted(PainterCall::MoveAwayControl, m_row, m_fid);
    }

private:
    CHostPainters& m_host;
    CGridItem* m_row;
    long m_fid;
};

using PoisonedAdapter = OstrelTest::CPoisoned<CChangingAdapter>;

// A control window that tells the host when it is hidden.
class CChangingControl : public CWnd
{
public:
    CChangingControl(CHostPainters& host, CGridItem* row, long fid) : m_host(host), m_row(row), m_fid(fid) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        if (message == WM_SHOWWINDOW && !wParam)
            m_host.Painted(PainterCall::HideControl, m_row, m_fid);
        return result;
    }

private:
    CHostPainters& m_host;
    CGridItem* m_row;
    long m_fid;
};

// A grid of three poisoned columns (1, 2 and 3, 60 pixels each) in a poisoned header, and rows of
// poisoned objects, painted by the changing draw with the changing protocol; the subject is a row's
// cell of column 2. The fixture deletes what the test left, and frees the poisoned memory last.
class PainterChangeGrid : public GridFixture
{
protected:
    static constexpr long kSubjectFid = 2;
    static constexpr long kEditedFid = 3;

    void TearDown() override
    {
        if (m_grid.GetSafeHwnd())
            m_grid.StopEditInPlace(IEditInPlace::StopOnEscape, false);
        m_grid.SetCustomDraw(nullptr);
        m_grid.SetEditInPlace(nullptr);
        m_grid.DeleteAll(AllContexts);
        for (CDynamicObject* object : m_live)
            delete object;
        m_live.clear();
        m_grid.DestroyWindow();
        m_controls.clear();
        GridFixture::TearDown();
        PoisonedObject::FreePoisoned();
        PoisonedColumn::FreePoisoned();
        PoisonedHeader::FreePoisoned();
        PoisonedAdapter::FreePoisoned();
    }

    static CHeader* MakeHeader()
    {
        CHeader* header = new PoisonedHeader(true);
        for (long fid = 1; fid <= 3; ++fid)
            header->Add(new PoisonedColumn(fid, StlString(_T("Column")), 60, CColumn::AlignLeft, true, -1, -1, nullptr,
                                           nullptr, nullptr, StlString()));
        header->SetHeaderHeight(20);
        return header;
    }

    // The grid in a window of that client size, with `rows` scrollable rows, editing enabled.
    void MakePaintedGrid(CSize client, int rows)
    {
        ASSERT_TRUE(m_grid.Create(_T("Grid"), NULL, WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), client), Host(), 7));
        m_header = MakeHeader();
        m_grid.SetHeader(m_header);
        m_header->SetHeaderHeight(20);
        m_grid.SetOptimalRowHeight(AllContexts, m_rowHeight);
        CEditInPlaceSettings settings = m_grid.GetEditInPlaceSettings();
        settings.SetEnabled(true);
        m_grid.SetEditInPlaceSettings(settings);
        m_grid.SetEditInPlace(&m_protocol);
        for (int i = 0; i < rows; ++i)
            AddObjectRow(LastPositionHandle);
        m_grid.ResetScroll();
        m_grid.SetFirstVisibleRow(0);
        m_grid.SetCustomDraw(&m_draw);
    }

    CGridItem* AddObjectRow(CGridItem* position, CGridItem* parent = ScrollableRootHandle)
    {
        CDynamicObject* object = new PoisonedObject(false);
        for (long fid = 1; fid <= 3; ++fid)
            object->SetLong(fid, static_cast<long>(m_live.size() * 10 + fid));
        m_live.push_back(object);
        return m_grid.Add(object, parent, position);
    }

    // A static control embedded in the row's cell of that field, its window and its adapter (the
    // row's, poisoned once deleted) telling the host.
    void EmbedControl(CGridItem* row, long fid)
    {
        m_controls.emplace_back(new CChangingControl(m_host, row, fid));
        CWnd& control = *m_controls.back();
        ASSERT_TRUE(control.Create(_T("STATIC"), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_grid,
                                   static_cast<UINT>(100 + m_controls.size())));
        CRowNode(*row).SetControl(fid, new PoisonedAdapter(&control, m_host, row, fid));
    }

    // What the host does, to the subject row and column of this grid.
    std::function<void()> ActionOn(HostAction action, CGridItem* row, long fid)
    {
        switch (action) {
        case HostAction::DeleteRow:
            return [this, row] { m_grid.Delete(row); };
        case HostAction::DeleteObject:
            return [this, row] {
                CDataObject* object = row->GetDataObject();
                m_live.erase(std::remove(m_live.begin(), m_live.end(), object), m_live.end());
                delete object;
            };
        case HostAction::RemoveColumn:
            return [this, fid] { m_grid.GetHeader()->Remove(fid); };
        case HostAction::RemoveTreeColumn:
            return [this] { m_grid.GetHeader()->Remove(m_grid.GetHeader()->GetHierarchicalColumn()->GetFid()); };
        case HostAction::AddRow:
            return [this] { AddObjectRow(FirstPositionHandle); };
        case HostAction::ReplaceHeader:
            return [this] {
                m_header = MakeHeader();
                delete m_grid.SetHeader(m_header);
            };
        case HostAction::StartEdit:
            return [this, row] { m_grid.StartEditInPlace(row, kEditedFid, IEditInPlace::StartOnNavigation); };
        case HostAction::StopEdit:
            return [this] { m_grid.StopEditInPlace(IEditInPlace::StopOnEscape, false); };
        case HostAction::Scroll:
            return [this] { m_grid.SetFirstVisibleRow(3); };
        case HostAction::PaintNow:
            return [this] {
                m_grid.Invalidate(FALSE);
                m_grid.UpdateWindow();
            };
        case HostAction::Resize:
            return [this] {
                CRect frame;
                m_grid.GetWindowRect(&frame);
                m_grid.SetWindowPos(nullptr, 0, 0, frame.Width() + 40, frame.Height() + 30,
                                    SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            };
        case HostAction::DestroyWindow:
            return [this] { m_grid.DestroyWindow(); };
        }
        return nullptr;
    }

    // Arms the host for the action at the call about the subject row and field: what the action needs
    // first (the edit to stop), what the call needs (below), then the host armed, then what brings the
    // calls that need more than a paint.
    void Arm(PainterCall call, HostAction action, CGridItem* row, long fid)
    {
        if (action == HostAction::StopEdit) {
            ASSERT_TRUE(m_grid.StartEditInPlace(row, kEditedFid, IEditInPlace::StartOnNavigation));
        }
        PrepareCall(call, row, fid);
        const bool anyRow = call == PainterCall::Header || call == PainterCall::Column || call == PainterCall::ColumnStep;
        const bool anyField =
            call == PainterCall::Header || call == PainterCall::Line || call == PainterCall::LineFormat;
        m_host.Arm(call, anyRow ? nullptr : row, anyField ? Ostrel::Common::FidNone : fid, ActionOn(action, row, fid));
        if (call == PainterCall::MoveAwayControl)
            m_grid.SetFirstVisibleRow(5);
        if (call == PainterCall::HideControl)
            m_grid.SetFirstVisibleRow(2);
    }

    // The column's own painters for the steps; an embedded control placed by a paint for the control's
    // calls, moved away once a scroll takes its row out of view; for the hiding, two of them in a child row whose parent is then collapsed (which hides them),
    // shown again by the host, hidden again by the next scroll.
    void PrepareCall(PainterCall call, CGridItem* row, long fid)
    {
        switch (call) {
        case PainterCall::HotCheck:
            // A check box's value editor reads the cell's value after the hot frame's question.
            row->GetDataObject()->SetBool(fid, true);
            break;
        case PainterCall::CellStep:
        case PainterCall::ImageRect:
        case PainterCall::ForeColor:
        case PainterCall::ColumnStep: {
            CColumn* column = m_grid.GetHeader()->GetColumnByFid(fid);
            column->SetCellPaintFormat(new CChangingCellFormat(m_host));
            column->SetColumnPaintFormat(new CChangingColumnFormat(m_host));
            break;
        }
        case PainterCall::PlaceControl:
        case PainterCall::PaintControl:
            EmbedControl(row, fid);
            break;
        case PainterCall::MoveAwayControl:
            EmbedControl(row, fid);
            m_grid.Invalidate(FALSE);
            Validate();
            break;
        case PainterCall::HideControl:
            EmbedControl(row, fid);
            EmbedControl(row, kEditedFid);
            m_grid.Invalidate(FALSE);
            Validate();
            m_grid.Collapse(row->GetParent(), false);
            for (const std::unique_ptr<CChangingControl>& control : m_controls)
                control->ShowWindow(SW_SHOW);
            break;
        default:
            break;
        }
    }

    using CDataObject = Ostrel::Common::CDataObject;

    CHostPainters m_host;
    CChangingDraw m_draw{m_host};
    CChangingProtocol m_protocol{m_host};
    std::vector<CDynamicObject*> m_live;   // the objects not deleted yet
    std::vector<std::unique_ptr<CChangingControl>> m_controls;
};

}  // namespace GridLayoutTest
