// What a tooltip goes on with after the host's code ran while it was being shown: the host's text
// provider asked whether the cell has a tooltip and for its text, the host's editing protocol asked
// whether a click would edit the cell, the host's custom draw asked for the cell's painter. The host may delete the cell's row or its data object, take its
// column away, add a row, start or stop an edit there: a tooltip whose cell went shows nothing, one
// whose cell stands shows. The mouse moves are sent to the grid, with both kinds shown at once.
// Objects and columns are poisoned once deleted, rows by the test support.
#include "GUI/Edit/EditTestSupport.h"

#include <Ostrel/GUI/CustomDraw.h>
#include <Ostrel/GUI/Tooltip.h>
#include <Ostrel/GUI/TooltipCtrl.h>
#include <Ostrel/GUI/TooltipSettings.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace EditTest;

// Where the host's code acts on the cell under the cursor, once per move.
enum class ActsIn
{
    CanShow,            // the provider asked, before the tooltip is shown, whether the cell has one
    GetText,            // the provider asked for the text by the window that shows it
    CanBeginEdit,       // the protocol asked whether a click would edit the cell (the in-place tooltip)
    GetCellPaintFormat  // the custom draw asked for the cell's painter (the in-place window measuring)
};

// The host's text provider: the library's answers, and the action done at the second CanShow of a
// move (the first only tells the tracking that the cell has a tooltip) or at the first GetText of a
// window.
class ActingText : public CTooltip
{
public:
    ActingText() : CTooltip(false) {}

    bool CanShow(const CGrid& grid, const CGridCell& cell) const override
    {
        ++m_inCanShow;
        const bool answer = CTooltip::CanShow(grid, cell);
        --m_inCanShow;
        if (++m_canShows == 2)
            once.At(ActsIn::CanShow);
        return answer;
    }
    StlString GetText(const CGrid& grid, const CGridCell& cell) override
    {
        const StlString text = CTooltip::GetText(grid, cell);
        if (m_inCanShow == 0)
            once.At(ActsIn::GetText);
        return text;
    }

    COnceAt<ActsIn> once;

private:
    mutable int m_inCanShow = 0;
    mutable int m_canShows = 0;
};

// The host's protocol, which acts at its first CanBeginEdit once armed and edits nothing by a click.
class ActingEditing : public CEditInPlace
{
public:
    bool CanBeginEdit(const CEditInPlaceContext& context, StartReason reason) const override
    {
        once.At(ActsIn::CanBeginEdit);
        return reason == StartOnNavigation && CEditInPlace::CanBeginEdit(context, reason);
    }

    COnceAt<ActsIn> once;
};

// The host's custom draw: the library's, which acts at the first GetCellPaintFormat once armed.
class ActingDraw : public CCustomDraw
{
public:
    const ICellPaintFormat& GetCellPaintFormat(const CColumn* column, const Ostrel::Common::CDataObject* object,
                                               CGridItem* item, ContextType context, int row) const override
    {
        const ICellPaintFormat& format = CCustomDraw::GetCellPaintFormat(column, object, item, context, row);
        once.At(ActsIn::GetCellPaintFormat);
        return format;
    }

    COnceAt<ActsIn> once;
};

class TooltipCellLife : public EditGridTest
{
protected:
    // A grid with the poisoned columns kFid and 2, rows of poisoned objects whose texts are far too long
    // for their cells, both tooltips shown at once on a move, and the tooltip window the library's.
    CGrid& TooltipGrid()
    {
        CGrid& grid = MakeGrid({});
        for (long fid : {kFid, 2L})
            grid.GetHeader()->Add(NewEditableColumn(fid, true));
        for (int row = 0; row < 4; ++row) {
            CEditSample& object = PoisonedObject();
            object.SetStlString(kFid, Text("a text far too long for the cell it is shown in"));
            object.SetStlString(2, Text("another text far too long for its cell"));
            m_rows.push_back(AddRow(grid, object));
        }
        grid.GetTooltipSettings().SetMode(CTooltipSettings::ModeImmediate);
        grid.GetInPlaceTooltipSettings().SetMode(CTooltipSettings::ModeImmediate);
        grid.SetTooltipCtrl(new CTooltipCtrl(true));
        grid.UpdateWindow();
        return grid;
    }

    // The object of a row of the test's grid, as the actions take it.
    std::unique_ptr<CDynamicObject>& OwnerOf(const Ostrel::Common::CDataObject* object)
    {
        for (std::unique_ptr<CDynamicObject>& owned : m_owned)
            if (owned.get() == object)
                return owned;
        static std::unique_ptr<CDynamicObject> none;
        return none;
    }

    static bool Shows(const ITooltipCtrl* window)
    {
        const CWnd* wnd = dynamic_cast<const CWnd*>(window);
        return wnd != nullptr && ::IsWindowVisible(wnd->GetSafeHwnd());
    }

    std::vector<CGridItem*> m_rows;
};

TEST_F(TooltipCellLife, ATooltipWhoseCellWentWhileTheHostWasAskedShowsNothing)
{
    struct Where
    {
        const char* name;
        ActsIn actsIn;
        bool tooltip;   // the tooltip shows, else the in-place one
    };
    const Where places[] = {
        {"the provider's CanShow of the tooltip", ActsIn::CanShow, true},
        {"the provider's GetText of the tooltip window", ActsIn::GetText, true},
        {"the protocol's CanBeginEdit of the in-place tooltip", ActsIn::CanBeginEdit, false},
        {"the provider's GetText of the in-place window", ActsIn::GetText, false},
        {"the custom draw's GetCellPaintFormat of the in-place window", ActsIn::GetCellPaintFormat, false},
    };
    for (const Where& where : places) {
        for (const CellAction& action : CellActions()) {
            SCOPED_TRACE(std::string(where.name) + ", " + action.name);
            m_rows.clear();
            CGrid& grid = TooltipGrid();
            ActingText text;
            ActingEditing editing;
            ActingDraw draw;
            grid.SetCustomDraw(&draw);
            grid.UpdateWindow();
            // The cell under the cursor.
            CGridItem* row = m_rows[1];
            const std::function<void()> act = [&] { action.act(grid, row, OwnerOf(grid.GetDataObject(row))); };
            text.once.Arm(where.actsIn, act);
            editing.once.Arm(where.actsIn, act);
            draw.once.Arm(where.actsIn, act);
            grid.SetTooltip(&text);
            grid.SetEditInPlace(&editing);
            grid.EnableTooltip(where.tooltip);

            const CPoint point = grid.GetCellVisibleRect(row, kFid).CenterPoint();
            grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
            const ITooltipCtrl* window = where.tooltip ? grid.GetTooltipCtrl() : grid.GetInPlaceTooltipCtrl();
            EXPECT_EQ(!action.cellGoes, Shows(window));
            OstrelTest::PumpPending();

            grid.StopEditInPlace(IEditInPlace::StopOnEscape, false);
            grid.SetTooltip(nullptr);
            grid.SetEditInPlace(nullptr);
            grid.SetCustomDraw(nullptr);
            DropGrids();
        }
    }
}

}  // namespace
